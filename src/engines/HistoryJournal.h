#pragma once
// The journal of removals that the history file may not hold yet. Before an item is acted on it is
// written down as pending; once it went, its history entry is written down as completed; once the
// history file holds the entry, it leaves the journal. Each change is synced to disk before the call
// returns, so a kill at any moment loses no record of a removal: at start, what the journal holds is
// recovered into the history. Safe to use from several threads.
//
// Every running copy of the program writes a journal of its own in the app folder
// ("history-journal-TOKEN.json") and holds an advisory lock on "history-journal-TOKEN.lock" for as long
// as it runs: a journal whose lock nobody holds belongs to a copy that is gone, and only such a journal is
// recovered by another copy (see AbandonedJournal.h). So no copy ever rewrites or clears what another
// copy wrote down.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engines/Deleter.h"
#include "platform/Fd.h"
#include "platform/StoreFile.h"

namespace tolvex {

// An item found in a Trash: where it lies and when it was put there (seconds since 1970).
struct TrashedItem {
  std::string trashPath;
  double date = 0;
};

// Finds the item that was at `originalPath` and went to a Trash no earlier than `notBefore`.
using TrashLookup = std::function<std::optional<TrashedItem>(const std::string& originalPath, double notBefore)>;

// The Trash folders of `trashFoldersFor`, searched through their .trashinfo files: the earliest
// match whose item is still there.
std::optional<TrashedItem> findInTrash(const std::string& originalPath, double notBefore);

// What became of an item that was pending when the program stopped: in a Trash, a normal entry that
// can be put back; gone, an entry of a removal for good. Still at its place (whatever stands there, a
// link included, is measured as it is): on its way to the Trash, nothing happened (none), as a move to
// the Trash is one rename; being removed for good, an entry of a partial removal when something of it
// went, its size the recorded size less what is still there (measured without following links and
// without entering mount points), and none when nothing went. Measuring a big folder takes a while:
// run off the user-interface thread.
std::optional<HistoryEntry> recoverPending(const HistoryEntry& pending, const TrashLookup& inTrash, Removal removal);

// The journal and lock files of the copy named `token` in `folder`; the empty token names the one
// journal earlier versions wrote ("history-journal.json").
std::string journalFilePath(const std::string& folder, const std::string& token);
std::string journalLockPath(const std::string& folder, const std::string& token);

// What became of an attempt to take a journal's lock.
enum class JournalLockState {
  taken,    // ours now: its copy is gone
  held,     // another open file holds it: its copy still runs
  notOurs,  // the name holds something no copy of ours locks (a link, a folder, a FIFO, a file we
            // cannot open that nobody holds): no running copy is behind it
  failed,   // nothing can be told (the folder is gone, no descriptor left, the file was replaced
            // while it was being locked): left for the next start
};

struct JournalLock {
  JournalLockState state = JournalLockState::failed;
  Fd fd = Fd();  // when taken
};

// Takes the advisory lock at `lockPath` (made when missing), never through a link and never opening
// anything but a regular file. Only a lock call that would block says a copy still runs; a file we may
// not open is held only when the kernel's lock table says so.
JournalLock lockJournal(const std::string& lockPath);

// The Trash lookup a start uses for many journals at once: each Trash folder's .trashinfo files are
// read once, at its first search, and only the items' presence is checked at each look-up after that.
TrashLookup indexedTrashLookup();

class HistoryJournal {
 public:
  // The journal in the file at `path`, read now.
  explicit HistoryJournal(std::string path);
  // This process's own journal in `folder`: a name no other copy uses, and its lock held while the
  // journal lives. Its file goes, with the lock, whenever it holds nothing.
  static std::shared_ptr<HistoryJournal> ownIn(const std::string& folder);
  ~HistoryJournal();
  HistoryJournal(const HistoryJournal&) = delete;
  HistoryJournal& operator=(const HistoryJournal&) = delete;

  const std::string& path() const { return file_.path(); }

  // Before the act: each request's item, where it really is now, as pending (dated `now`).
  // Each call returns 0 or the errno of a failed write (also logged); the act goes on either way, as
  // a full disk is when space is freed.
  int begin(const std::vector<DeletionRequest>& requests, double now);
  // After the act: the pending items of `requests` are done, and `entries` are what went.
  int complete(const std::vector<DeletionRequest>& requests, const std::vector<HistoryEntry>& entries);
  // The history file holds these entries now.
  int settle(const std::vector<std::string>& entryIds);

  // At start: the completed entries, and the pending ones as `recoverPending` finds them. Blocking.
  std::vector<HistoryEntry> recover(const TrashLookup& inTrash = findInTrash);
  // Empties the journal (its file goes), once the history file holds what `recover` gave.
  int clear();

  // Where an unreadable journal was moved at load, when one was.
  const std::optional<std::string>& setAsidePath() const { return file_.setAsidePath(); }

 private:
  int write();  // with the mutex held

  std::mutex mutex_;
  StoreFile file_;
  Fd lock_;  // for our own journal
  std::string lockPath_;
  std::vector<HistoryEntry> pending_;  // ids of the requests, trashPath empty
  // The pending items on their way to the Trash, under a key of their own ("toTrash", a list of ids)
  // that earlier versions neither write nor read. Every other pending item is taken as one removed for
  // good, those of earlier versions' journals too: a move to the Trash is one rename, so measuring
  // such an item costs only time, while taking a removal for good for a move could lose its record.
  std::unordered_set<std::string> toTrash_;
  std::vector<HistoryEntry> completed_;
};

}  // namespace tolvex
