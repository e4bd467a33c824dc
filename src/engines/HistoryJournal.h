#pragma once
// The journal of removals that the history file may not hold yet. Before an item is acted on it is
// written down as pending; once it went, its history entry is written down as completed; once the
// history file holds the entry, it leaves the journal. Each change is synced to disk before the call
// returns, so a kill at any moment loses no record of a removal: at start, what the journal holds is
// recovered into the history. Safe to use from several threads.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engines/Deleter.h"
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
// can be put back; in place, nothing happened (none); gone, an entry of a removal for good.
std::optional<HistoryEntry> recoverPending(const HistoryEntry& pending, const TrashLookup& inTrash);

class HistoryJournal {
 public:
  explicit HistoryJournal(std::string path);

  // Before the act: each request's item, where it really is now, as pending (dated `now`).
  // Each call returns 0 or the errno of a failed write (also logged); the act goes on either way, as
  // a full disk is when space is freed.
  int begin(const std::vector<DeletionRequest>& requests, double now);
  // After the act: the pending items of `requests` are done, and `entries` are what went.
  int complete(const std::vector<DeletionRequest>& requests, const std::vector<HistoryEntry>& entries);
  // The history file holds these entries now.
  int settle(const std::vector<std::string>& entryIds);

  // At start: the completed entries, and the pending ones as `recoverPending` finds them.
  std::vector<HistoryEntry> recover(const TrashLookup& inTrash = findInTrash);
  // Empties the journal, once the history file holds what `recover` gave.
  int clear();

  // Where an unreadable journal was moved at load, when one was.
  const std::optional<std::string>& setAsidePath() const { return file_.setAsidePath(); }

 private:
  int write();  // with the mutex held

  std::mutex mutex_;
  StoreFile file_;
  std::vector<HistoryEntry> pending_;  // ids of the requests, trashPath empty
  std::vector<HistoryEntry> completed_;
};

}  // namespace tolvex
