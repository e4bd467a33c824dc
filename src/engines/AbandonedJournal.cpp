#include "engines/AbandonedJournal.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/StoreFile.h"

namespace tolvex {

namespace {

constexpr std::string_view kPrefix = "history-journal";
// The part `writeFileAtomically` adds to a temporary file's name after its target's: "." and six
// characters.
constexpr size_t kTemporarySuffix = 7;

// The copy a journal or lock file of `folder` belongs to: "" for the earlier versions' journal, the
// token between "history-journal-" and ".json" / ".lock" for the others; none for any other name.
std::optional<std::string> tokenOf(std::string_view name, bool journalOnly = false) {
  if (!name.starts_with(kPrefix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  if (name.ends_with(".json"))
    name.remove_suffix(5);
  else if (name.ends_with(".lock") && !journalOnly)
    name.remove_suffix(5);
  else
    return std::nullopt;
  if (name.empty()) return std::string();
  if (name.front() != '-' || name.size() == 1) return std::nullopt;
  name.remove_prefix(1);
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
  return plain ? std::optional<std::string>(name) : std::nullopt;
}

// The copy whose journal a temporary file (".history-journal-TOKEN.json.XXXXXX") was written for.
std::optional<std::string> temporaryTokenOf(std::string_view name) {
  if (!name.starts_with('.') || name.size() < 1 + kTemporarySuffix || name[name.size() - kTemporarySuffix] != '.')
    return std::nullopt;
  return tokenOf(name.substr(1, name.size() - 1 - kTemporarySuffix), true);
}

// Each copy with a journal or lock in `folder`, and the temporary files of its journal.
std::map<std::string, std::vector<std::string>> copiesIn(const std::string& folder) {
  std::map<std::string, std::vector<std::string>> copies;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return copies;
  while (dirent* entry = ::readdir(dir)) {
    if (auto token = tokenOf(entry->d_name))
      copies[*token];
    else if (auto owner = temporaryTokenOf(entry->d_name))
      copies[*owner].emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return copies;
}

// The journal of `token` when its copy is gone: its lock taken, or, when its lock name holds what no
// copy of ours locks, that set aside and a lock of ours made in its place.
std::optional<AbandonedJournal> claim(const std::string& folder, const std::string& token,
                                      std::vector<std::string>& leftovers) {
  const std::string lockPath = journalLockPath(folder, token);
  JournalLock lock = lockJournal(lockPath);
  std::optional<std::string> setAside;
  if (lock.state == JournalLockState::notOurs) {
    // Moved, never removed: whatever it is stays for the user to look at.
    setAside = setAsideUnreadable(lockPath, nowSince1970());
    if (!setAside) return std::nullopt;
    // Another start may have set it aside first and hold a new lock by now.
    lock = lockJournal(lockPath);
  }
  if (lock.state != JournalLockState::taken) return std::nullopt;
  AbandonedJournal journal(folder, token, std::move(lock.fd), std::move(leftovers));
  if (setAside) journal.setLockSetAsidePath(std::move(*setAside));
  return journal;
}

}  // namespace

AbandonedJournal::AbandonedJournal(std::string folder, std::string token, Fd lock, std::vector<std::string> leftovers)
    : folder_(std::move(folder)),
      token_(std::move(token)),
      lock_(std::move(lock)),
      leftovers_(std::move(leftovers)),
      journal_(std::make_unique<HistoryJournal>(journalFilePath(folder_, token_))) {}

void AbandonedJournal::discard() {
  ::unlink(journalFilePath(folder_, token_).c_str());
  // What its copy was writing when it stopped: found when the folder was read, as no copy writes this
  // journal any more.
  if (Fd dir{::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)}) {
    for (const std::string& name : leftovers_) {
      struct stat st {};
      if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        ::unlinkat(dir.get(), name.c_str(), 0);
    }
  }
  // The lock file goes while it is held, so that no copy takes a lock on it in between.
  ::unlink(journalLockPath(folder_, token_).c_str());
  lock_.reset();
}

std::vector<AbandonedJournal> findAbandonedJournals(const std::string& folder) {
  std::vector<AbandonedJournal> found;
  // A running copy holds its journal's lock (ours too, through another open file): it is skipped.
  for (auto& [token, leftovers] : copiesIn(folder))
    if (auto journal = claim(folder, token, leftovers)) found.push_back(std::move(*journal));
  return found;
}

AbandonedRemovals findAbandonedRemovals(const std::string& folder) {
  AbandonedRemovals found;
  found.journals = findAbandonedJournals(folder);
  const TrashLookup inTrash = indexedTrashLookup();
  for (AbandonedJournal& journal : found.journals) {
    if (journal.lockSetAsidePath()) found.setAside.push_back(*journal.lockSetAsidePath());
    if (journal.setAsidePath()) found.setAside.push_back(*journal.setAsidePath());
    for (HistoryEntry& entry : journal.recover(inTrash)) found.entries.push_back(std::move(entry));
  }
  return found;
}

void AbandonedRemovals::discard() {
  for (AbandonedJournal& journal : journals) journal.discard();
  journals.clear();
}

}  // namespace tolvex
