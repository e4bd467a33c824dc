#include "engines/HistoryJournal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

#include "model/FolderSize.h"
#include "model/SafetyVerdict.h"
#include "platform/Fd.h"
#include "platform/FileLocks.h"
#include "platform/Paths.h"
#include "platform/Trash.h"

namespace tolvex {

namespace {

// Dates of the Trash have whole seconds, and our clock may run a little apart from the act's.
constexpr double kDateSlack = 2.0;

bool existsUnfollowed(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Where the item really is: the path in its plain form with the links of its folders resolved, as the
// deleter records it.
std::string realLocation(const std::string& path) {
  const std::string plain = pathForJudging(path).value_or(path);
  char resolved[PATH_MAX];
  if (!realpath(parentPath(plain).c_str(), resolved)) return plain;
  return appendPath(resolved, lastPathComponent(plain));
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

std::optional<std::vector<HistoryEntry>> listAt(const nlohmann::json& object, const char* key) {
  auto list = object.find(key);
  if (list == object.end()) return std::nullopt;
  return decodeHistory(list->dump());
}

// A name no other copy uses: our process id, and a random part for a process id used again.
std::string freshToken() {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  static constexpr char digits[] = "0123456789abcdef";
  std::string token = std::to_string(::getpid()) + "-";
  for (int i = 0; i < 12; ++i) token += digits[engine() % 16];
  return token;
}

Fd takeLock(const std::string& lockPath, int createFlags) {
  Fd fd(::open(lockPath.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | createFlags, 0600));
  if (!fd || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return Fd();
  // A holder removes the file before letting go of it: a lock on a file no longer at its name counts
  // for nothing.
  struct stat held {}, named{};
  if (::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode) || ::lstat(lockPath.c_str(), &named) != 0 ||
      held.st_dev != named.st_dev || held.st_ino != named.st_ino)
    return Fd();
  return fd;
}

}  // namespace

std::string journalFilePath(const std::string& folder, const std::string& token) {
  return appendPath(folder, token.empty() ? "history-journal.json" : "history-journal-" + token + ".json");
}

std::string journalLockPath(const std::string& folder, const std::string& token) {
  return appendPath(folder, token.empty() ? "history-journal.lock" : "history-journal-" + token + ".lock");
}

JournalLock lockJournal(const std::string& lockPath) {
  struct stat named {};
  if (::lstat(lockPath.c_str(), &named) != 0) {
    if (errno != ENOENT) return {};
    // No lock file: no copy holds it. One made now is ours, unless another start made it first.
    if (Fd fd = takeLock(lockPath, O_CREAT | O_EXCL)) return {JournalLockState::taken, std::move(fd)};
    if (::lstat(lockPath.c_str(), &named) != 0) return {};
  }
  // A copy of ours only ever locks a regular file: anything else is opened by no one, as a FIFO or a
  // device could do something on open.
  if (!S_ISREG(named.st_mode)) return {JournalLockState::notOurs, Fd()};
  Fd fd(::open(lockPath.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) {
    if (errno == ELOOP || errno == EISDIR || errno == ENXIO) return {JournalLockState::notOurs, Fd()};
    // A file of another user (left by a copy run as root): held only if the kernel lists a lock on it.
    if (errno == EACCES || errno == EPERM)
      return {inodeLockedByAnyProcess(named.st_ino) ? JournalLockState::held : JournalLockState::notOurs, Fd()};
    return {};
  }
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return {JournalLockState::held, Fd()};
    if (errno != EINTR) return {};
  }
  // A holder removes the file before letting go of it: a lock on a file no longer at its name counts
  // for nothing.
  struct stat held {}, now{};
  if (::fstat(fd.get(), &held) != 0 || ::lstat(lockPath.c_str(), &now) != 0 || held.st_dev != now.st_dev ||
      held.st_ino != now.st_ino)
    return {};
  if (!S_ISREG(held.st_mode)) return {JournalLockState::notOurs, Fd()};
  return {JournalLockState::taken, std::move(fd)};
}

std::optional<TrashedItem> findInTrash(const std::string& originalPath, double notBefore) {
  std::optional<TrashedItem> found;
  for (const std::string& trash : trashFoldersFor(originalPath)) {
    for (const std::string& infoName : namesIn(trash + "/info")) {
      if (!infoName.ends_with(".trashinfo")) continue;
      const std::string item = trash + "/files/" + infoName.substr(0, infoName.size() - 10);
      auto info = readTrashInfo(item);
      if (!info || info->path != originalPath || !existsUnfollowed(item)) continue;
      auto date = trashDeletionDate(info->deletionDate);
      if (!date || *date < notBefore || (found && found->date <= *date)) continue;
      found = TrashedItem{item, *date};
    }
  }
  return found;
}

TrashLookup indexedTrashLookup() {
  // Per Trash folder: the items of each original path, as their .trashinfo files name them.
  using ByPath = std::unordered_map<std::string, std::vector<TrashedItem>>;
  auto trashes = std::make_shared<std::unordered_map<std::string, ByPath>>();
  return [trashes](const std::string& originalPath, double notBefore) -> std::optional<TrashedItem> {
    std::optional<TrashedItem> found;
    for (const std::string& trash : trashFoldersFor(originalPath)) {
      auto [at, fresh] = trashes->try_emplace(trash);
      if (fresh) {
        for (const std::string& infoName : namesIn(trash + "/info")) {
          if (!infoName.ends_with(".trashinfo")) continue;
          std::string item = trash + "/files/" + infoName.substr(0, infoName.size() - 10);
          auto info = readTrashInfo(item);
          auto date = info ? trashDeletionDate(info->deletionDate) : std::nullopt;
          if (date) at->second[info->path].push_back(TrashedItem{std::move(item), *date});
        }
      }
      auto items = at->second.find(originalPath);
      if (items == at->second.end()) continue;
      for (const TrashedItem& item : items->second)
        if (item.date >= notBefore && (!found || item.date < found->date) && existsUnfollowed(item.trashPath))
          found = item;
    }
    return found;
  };
}

std::optional<HistoryEntry> recoverPending(const HistoryEntry& pending, const TrashLookup& inTrash, Removal removal) {
  // The Trash first: something new at the old place does not undo a move to the Trash.
  if (auto trashed = inTrash(pending.originalPath, pending.date - kDateSlack)) {
    HistoryEntry entry = pending;
    entry.date = trashed->date;
    entry.trashPath = trashed->trashPath;
    return entry;
  }
  HistoryEntry entry = pending;
  entry.trashPath.reset();
  if (!existsUnfollowed(pending.originalPath)) return entry;
  if (removal == Removal::trash) return std::nullopt;
  // A removal for good cut short leaves the item in place with part of it gone. What stands there is
  // measured as the item's remains: a link there counts as the link, never as what it leads to.
  const int64_t remains = folderSize(pending.originalPath).bytes;
  if (remains >= pending.size) return std::nullopt;
  entry.size = pending.size - remains;
  entry.partial = true;
  return entry;
}

HistoryJournal::HistoryJournal(std::string path)
    : file_(std::move(path), StoreFile::kDefaultLimit, StoreFile::Writers::thisProcess) {
  auto bytes = file_.read();
  if (!bytes) return;
  nlohmann::json object = nlohmann::json::parse(*bytes, nullptr, false);
  auto pending = object.is_object() ? listAt(object, "pending") : std::nullopt;
  auto completed = object.is_object() ? listAt(object, "completed") : std::nullopt;
  if (!pending || !completed) {
    file_.reject();
    return;
  }
  pending_ = std::move(*pending);
  completed_ = std::move(*completed);
  // Ids that are not text are no ids of ours: their items are taken as removed for good.
  if (auto toTrash = object.find("toTrash"); toTrash != object.end() && toTrash->is_array())
    for (const nlohmann::json& id : *toTrash)
      if (id.is_string()) toTrash_.insert(id.get<std::string>());
}

std::shared_ptr<HistoryJournal> HistoryJournal::ownIn(const std::string& folder) {
  std::string token = freshToken();
  Fd lock;
  for (int attempt = 0; attempt < 8 && !lock; ++attempt) {
    if (attempt > 0) token = freshToken();
    lock = takeLock(journalLockPath(folder, token), O_CREAT | O_EXCL);
  }
  // Without a lock (a folder we cannot write) the journal is still ours by its name; its writes fail
  // as the lock did, and say so.
  std::shared_ptr<HistoryJournal> journal(new HistoryJournal(journalFilePath(folder, token)));
  if (lock) journal->lockPath_ = journalLockPath(folder, token);
  journal->lock_ = std::move(lock);
  return journal;
}

HistoryJournal::~HistoryJournal() {
  if (!lock_ || !pending_.empty() || !completed_.empty()) return;  // kept for the next start
  ::unlink(file_.path().c_str());
  ::unlink(lockPath_.c_str());  // before the lock goes with the descriptor
}

int HistoryJournal::begin(const std::vector<DeletionRequest>& requests, double now) {
  if (requests.empty()) return 0;
  std::lock_guard lock(mutex_);
  for (const DeletionRequest& request : requests) {
    pending_.push_back(HistoryEntry{request.id, now, realLocation(request.path), std::nullopt, request.size, false});
    if (request.removal == Removal::trash) toTrash_.insert(request.id);
  }
  return write();
}

int HistoryJournal::complete(const std::vector<DeletionRequest>& requests, const std::vector<HistoryEntry>& entries) {
  if (requests.empty() && entries.empty()) return 0;
  std::lock_guard lock(mutex_);
  std::unordered_set<std::string> done;
  for (const DeletionRequest& request : requests) done.insert(request.id);
  std::erase_if(pending_, [&](const HistoryEntry& entry) { return done.contains(entry.id); });
  for (const std::string& id : done) toTrash_.erase(id);
  completed_.insert(completed_.end(), entries.begin(), entries.end());
  return write();
}

int HistoryJournal::settle(const std::vector<std::string>& entryIds) {
  std::lock_guard lock(mutex_);
  const std::unordered_set<std::string> settled(entryIds.begin(), entryIds.end());
  const size_t before = completed_.size();
  std::erase_if(completed_, [&](const HistoryEntry& entry) { return settled.contains(entry.id); });
  return completed_.size() == before ? 0 : write();
}

std::vector<HistoryEntry> HistoryJournal::recover(const TrashLookup& inTrash) {
  std::lock_guard lock(mutex_);
  std::vector<HistoryEntry> entries = completed_;
  for (const HistoryEntry& pending : pending_) {
    const Removal removal = toTrash_.contains(pending.id) ? Removal::trash : Removal::permanent;
    if (auto entry = recoverPending(pending, inTrash, removal)) entries.push_back(std::move(*entry));
  }
  return entries;
}

int HistoryJournal::clear() {
  std::lock_guard lock(mutex_);
  if (pending_.empty() && completed_.empty()) return 0;
  pending_.clear();
  completed_.clear();
  toTrash_.clear();
  return write();
}

int HistoryJournal::write() {
  // A journal that holds nothing is no file: no copy has anything to recover from it.
  if (pending_.empty() && completed_.empty()) return ::unlink(file_.path().c_str()) == 0 || errno == ENOENT ? 0 : errno;
  std::string bytes;
  try {
    nlohmann::json toTrash = nlohmann::json::array();
    for (const HistoryEntry& pending : pending_)
      if (toTrash_.contains(pending.id)) toTrash.push_back(pending.id);
    bytes = "{\"pending\":" + encodeHistory(pending_) + ",\"completed\":" + encodeHistory(completed_) +
            ",\"toTrash\":" + toTrash.dump() + "}";
  } catch (const std::exception&) {
    return EINVAL;
  }
  // The journal is this copy's alone: what it holds in memory is the whole of it.
  const int error = file_.write(bytes, [&bytes](std::string_view) { return std::optional<std::string>(bytes); });
  if (error) logUnsavedStore(file_.path(), error);
  return error;
}

}  // namespace tolvex
