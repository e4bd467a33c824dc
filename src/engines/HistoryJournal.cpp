#include "engines/HistoryJournal.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unordered_set>

#include "model/SafetyVerdict.h"
#include "platform/Fd.h"
#include "platform/Paths.h"
#include "platform/Trash.h"

namespace tolvex {

namespace {

// Dates of the Trash have whole seconds, and our clock may run a little apart from the act's.
constexpr double kDateSlack = 2.0;

bool exists(const std::string& path) {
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

}  // namespace

std::optional<TrashedItem> findInTrash(const std::string& originalPath, double notBefore) {
  std::optional<TrashedItem> found;
  for (const std::string& trash : trashFoldersFor(originalPath)) {
    for (const std::string& infoName : namesIn(trash + "/info")) {
      if (!infoName.ends_with(".trashinfo")) continue;
      const std::string item = trash + "/files/" + infoName.substr(0, infoName.size() - 10);
      auto info = readTrashInfo(item);
      if (!info || info->path != originalPath || !exists(item)) continue;
      auto date = trashDeletionDate(info->deletionDate);
      if (!date || *date < notBefore || (found && found->date <= *date)) continue;
      found = TrashedItem{item, *date};
    }
  }
  return found;
}

std::optional<HistoryEntry> recoverPending(const HistoryEntry& pending, const TrashLookup& inTrash) {
  // The Trash first: something new at the old place does not undo a move to the Trash.
  if (auto trashed = inTrash(pending.originalPath, pending.date - kDateSlack)) {
    HistoryEntry entry = pending;
    entry.date = trashed->date;
    entry.trashPath = trashed->trashPath;
    return entry;
  }
  if (exists(pending.originalPath)) return std::nullopt;
  HistoryEntry entry = pending;
  entry.trashPath.reset();
  return entry;
}

HistoryJournal::HistoryJournal(std::string path) : file_(std::move(path)) {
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
}

int HistoryJournal::begin(const std::vector<DeletionRequest>& requests, double now) {
  if (requests.empty()) return 0;
  std::lock_guard lock(mutex_);
  for (const DeletionRequest& request : requests)
    pending_.push_back(HistoryEntry{request.id, now, realLocation(request.path), std::nullopt, request.size, false});
  return write();
}

int HistoryJournal::complete(const std::vector<DeletionRequest>& requests, const std::vector<HistoryEntry>& entries) {
  if (requests.empty() && entries.empty()) return 0;
  std::lock_guard lock(mutex_);
  std::unordered_set<std::string> done;
  for (const DeletionRequest& request : requests) done.insert(request.id);
  std::erase_if(pending_, [&](const HistoryEntry& entry) { return done.contains(entry.id); });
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
  for (const HistoryEntry& pending : pending_)
    if (auto entry = recoverPending(pending, inTrash)) entries.push_back(std::move(*entry));
  return entries;
}

int HistoryJournal::clear() {
  std::lock_guard lock(mutex_);
  if (pending_.empty() && completed_.empty()) return 0;
  pending_.clear();
  completed_.clear();
  return write();
}

int HistoryJournal::write() {
  std::string bytes;
  try {
    bytes = "{\"pending\":" + encodeHistory(pending_) + ",\"completed\":" + encodeHistory(completed_) + "}";
  } catch (const std::exception&) {
    return EINVAL;
  }
  // The journal is this program's alone: what it holds in memory is the whole of it.
  const int error = file_.write(bytes, [&bytes](std::string_view) { return std::optional<std::string>(bytes); });
  if (error) logUnsavedStore(file_.path(), error);
  return error;
}

}  // namespace tolvex
