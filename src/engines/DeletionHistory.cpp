/*
 * Turns history entries into JSON and back, merges two lists by id, and keeps the
 * DeletionHistory's list in memory and in its file. The constructor loads the file; `record` or
 * `add` puts new entries in front and trims to the limit; `saveTask` encodes the entries at once
 * and returns a task that writes through the StoreFile. That task shares `adopted_` with the
 * history under its mutex, so entries another writer put in the file are merged into this write
 * and every later one. `restoreUnsaved` checks the Trash's own record before moving an item back,
 * then marks its entry.
 */
#include "engines/DeletionHistory.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/FailureReason.h"
#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "platform/Utf8.h"
#include "model/LocalText.h"

namespace tolvex {

namespace {

void putPath(nlohmann::ordered_json& object, const char* key, const std::string& path) {
  if (isValidUtf8(path)) {
    object[key] = path;
  } else {
    object[key] = utf8WithReplacements(path);
    object[std::string(key) + "Bytes"] = percentEncodePath(path);
  }
}

// The bytes key wins over the text key. A bytes key that is not a string fails the entry rather
// than falling back to the text. With neither key usable the result is empty, which `decodeEntry`
// treats as a bad entry.
std::optional<std::string> takePath(const nlohmann::json& object, const char* key) {
  std::optional<std::string> path;
  auto bytes = object.find(std::string(key) + "Bytes");
  if (bytes != object.end()) {
    if (!bytes->is_string()) return std::nullopt;
    path = percentDecodePath(bytes->get_ref<const std::string&>());
  } else if (auto text = object.find(key); text != object.end() && text->is_string()) {
    path = text->get<std::string>();
  }
  // A NUL byte would cut the path short at the first system call: it names another file.
  if (path && path->find('\0') != std::string::npos) return std::nullopt;
  return path;
}

// Hex digits of either case are accepted, with hyphens at offsets 8, 13, 18 and 23, as in
// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
bool isUUID(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

std::string uppercased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::optional<HistoryEntry> decodeEntry(const nlohmann::json& object) {
  if (!object.is_object()) return std::nullopt;
  HistoryEntry entry;
  auto id = object.find("id");
  if (id == object.end() || !id->is_string() || !isUUID(id->get_ref<const std::string&>())) return std::nullopt;
  // Stored upper-cased, so an id written in lower case by another writer still matches the same
  // entry in `mergeHistories`.
  entry.id = uppercased(id->get<std::string>());
  auto date = object.find("date");
  if (date == object.end() || !date->is_number()) return std::nullopt;
  // The file counts seconds from 2001; the entry counts from 1970.
  entry.date = fromReferenceDate(date->get<double>());
  auto original = takePath(object, "originalPath");
  if (!original) return std::nullopt;
  entry.originalPath = std::move(*original);
  // A Trash key that is present but malformed rejects the entry; it is not read as a permanent
  // removal.
  if (object.contains("trashPath") || object.contains("trashPathBytes")) {
    auto trash = takePath(object, "trashPath");
    if (!trash) return std::nullopt;
    entry.trashPath = std::move(*trash);
  }
  auto size = object.find("size");
  if (size == object.end()) return std::nullopt;
  // The JSON library holds non-negative integers as unsigned. One above the int64_t maximum, such
  // as 18446744073709551615, is refused, and so is any non-integer such as 1.5.
  if (size->is_number_unsigned()) {
    if (size->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    entry.size = static_cast<int64_t>(size->get<uint64_t>());
  } else if (size->is_number_integer()) {
    entry.size = size->get<int64_t>();
  } else {
    return std::nullopt;
  }
  auto restored = object.find("restored");
  if (restored == object.end() || !restored->is_boolean()) return std::nullopt;
  entry.restored = restored->get<bool>();
  auto partial = object.find("partial");
  // Absent means false, since the encoder writes the key only when it is true.
  if (partial != object.end()) {
    if (!partial->is_boolean()) return std::nullopt;
    entry.partial = partial->get<bool>();
  }
  return entry;
}

}  // namespace

std::string encodeHistory(const std::vector<HistoryEntry>& entries) {
  // `ordered_json` keeps the keys in the order they are set here, so the file's key order stays
  // fixed.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const HistoryEntry& entry : entries) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["id"] = entry.id;
    object["date"] = toReferenceDate(entry.date);
    putPath(object, "originalPath", entry.originalPath);
    if (entry.trashPath) putPath(object, "trashPath", *entry.trashPath);
    object["size"] = entry.size;
    object["restored"] = entry.restored;
    if (entry.partial) object["partial"] = true;
    list.push_back(std::move(object));
  }
  // Every string is valid UTF-8 by now; replace anything else rather than throw.
  return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::vector<HistoryEntry>> decodeHistory(std::string_view json) {
  // Parsing without exceptions: malformed text comes back as a discarded value instead of
  // throwing.
  nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
  if (list.is_discarded() || !list.is_array()) return std::nullopt;
  std::vector<HistoryEntry> entries;
  entries.reserve(list.size());
  for (const auto& object : list) {
    auto entry = decodeEntry(object);
    // One bad entry rejects the whole list, and `load` then sets the file aside.
    if (!entry) return std::nullopt;
    entries.push_back(std::move(*entry));
  }
  return entries;
}

std::vector<HistoryEntry> mergeHistories(const std::vector<HistoryEntry>& ours,
                                         const std::vector<HistoryEntry>& theirs) {
  // For an id found in both lists, our fields are kept and only `restored` is OR-ed. For example,
  // ours {A, not restored} and theirs {A restored, B} give A restored plus B. A duplicate id
  // within `theirs` is taken once: the first one wins.
  std::vector<HistoryEntry> merged = ours;
  std::unordered_map<std::string, size_t> at;
  for (size_t i = 0; i < merged.size(); ++i) at.emplace(merged[i].id, i);
  for (const HistoryEntry& entry : theirs) {
    if (auto found = at.find(entry.id); found != at.end()) {
      merged[found->second].restored = merged[found->second].restored || entry.restored;
    } else {
      at.emplace(entry.id, merged.size());
      merged.push_back(entry);
    }
  }
  // A stable sort keeps entries of equal date in their order, ours before theirs, before the
  // oldest are cut.
  std::stable_sort(merged.begin(), merged.end(),
                   [](const HistoryEntry& a, const HistoryEntry& b) { return a.date > b.date; });
  if (merged.size() > DeletionHistory::kLimit) merged.resize(DeletionHistory::kLimit);
  return merged;
}

std::string historyNotSavedReason(int error) {
  std::string why = localText("Reason", failureReason(error).c_str());
  // A period is added so the reason reads as a full sentence in front of the next one.
  if (!why.ends_with('.')) why += '.';
  //: %1 is the reason the history could not be saved (a sentence).
  return fillIn(localText("Reason", TOLVEX_TR_NOOP("Reason",
                                                          "The history could not be saved: %1 The items "
                                                          "just removed can't be put back after Tolvex quits.")),
                why);
}

DeletionHistory::DeletionHistory(std::string fileURL) : file_(std::move(fileURL)) { load(); }

void DeletionHistory::load() {
  auto bytes = file_.read();
  // No file yet means an empty history. A file that does not decode is rejected (set aside) and
  // the entries stay empty.
  if (!bytes) return;
  if (auto decoded = decodeHistory(*bytes))
    entries_ = std::move(*decoded);
  else
    file_.reject();
}

void DeletionHistory::changed() {
  if (observer_) observer_();
}

void DeletionHistory::setEntries(std::vector<HistoryEntry> entries) {
  entries_ = std::move(entries);
  {
    std::lock_guard lock(adopted_->mutex);
    adopted_->entries.clear();  // what the user cleared stays cleared
  }
  changed();
}

void DeletionHistory::merge(const std::vector<HistoryEntry>& entries) {
  if (entries.empty()) return;
  entries_ = mergeHistories(entries_, entries);
  changed();
}

int DeletionHistory::record(const std::vector<HistoryEntry>& newEntries) {
  add(newEntries);
  return save();
}

void DeletionHistory::add(const std::vector<HistoryEntry>& newEntries) {
  entries_.insert(entries_.begin(), newEntries.begin(), newEntries.end());
  // The new entries come before the old ones, so the trim drops the oldest first.
  if (entries_.size() > kLimit) entries_.resize(kLimit);  // the oldest go; one change is published
  changed();
}

int DeletionHistory::save() const { return saveTask()(); }

std::function<int()> DeletionHistory::saveTask() const {
  std::string json;
  try {
    json = encodeHistory(entries_);
  } catch (const std::exception&) {
    // An encoding failure still yields a task; it reports EINVAL when run instead of throwing.
    return [] { return EINVAL; };
  }
  // The file is copied (copies share what they know of it), and the copy keeps the task whole after
  // the history is gone.
  return [file = file_, json = std::move(json), adopted = adopted_] {
    // Our own JSON is decoded again so the adopted entries can be merged into it. If that fails,
    // the `value_or` below writes ours alone.
    auto withEntries = [&json](const std::vector<HistoryEntry>& others) -> std::optional<std::string> {
      auto ours = decodeHistory(json);
      if (!ours) return std::nullopt;
      return encodeHistory(mergeHistories(*ours, others));
    };
    // A copy, so that clearing the history never waits on a write going on.
    auto others = [&adopted] {
      std::lock_guard lock(adopted->mutex);
      return adopted->entries;
    };
    // Entries adopted by earlier writes are merged in before the first try, so they survive even
    // when the file has not changed since.
    const std::vector<HistoryEntry> adoptedBefore = others();
    const std::string bytes = adoptedBefore.empty() ? json : withEntries(adoptedBefore).value_or(json);
    // The callback gets what is on disk now. Returning none leaves the file alone. Otherwise the
    // disk's entries join `adopted` under the lock, so later writes keep them too, and the merged
    // bytes are written.
    return file.write(bytes, [&](std::string_view onDisk) -> std::optional<std::string> {
      auto theirs = decodeHistory(onDisk);
      if (!theirs) return std::nullopt;
      {
        std::lock_guard lock(adopted->mutex);
        adopted->entries = mergeHistories(adopted->entries, *theirs);
      }
      return withEntries(others());
    });
  };
}

std::optional<RestoreFailure> DeletionHistory::restore(const HistoryEntry& entry) {
  auto failure = restoreUnsaved(entry);
  // Only a restore that was done changes the entries; nothing done, nothing written.
  if (!failure && entry.trashPath) {
    [[maybe_unused]] const int unsaved = save();
  }
  return failure;
}

std::optional<RestoreFailure> DeletionHistory::restoreUnsaved(const HistoryEntry& entry) {
  if (!entry.trashPath) return std::nullopt;
  const std::string& trashPath = *entry.trashPath;
  struct stat st {};
  // `lstat` does not follow a link, so a link in the Trash counts as present and its target is
  // never looked at.
  if (::lstat(trashPath.c_str(), &st) != 0) return RestoreFailure{errno, failureReason(errno)};
  // Only the item this entry moved to the Trash goes back: the Trash's own record of it must name the
  // same place and the same moment.
  auto info = readTrashInfo(trashPath);
  if (!info || info->path != entry.originalPath || !deletionDateMatches(info->deletionDate, entry.date, 2.0))
    return RestoreFailure{ESTALE, kRestoreNotTheSameReason};
  // A dangling link at the original path also counts as occupied, because `lstat` sees the link
  // itself.
  if (::lstat(entry.originalPath.c_str(), &st) == 0) return RestoreFailure{EEXIST, kRestoreOccupiedReason};
  int error = restoreFromTrash(trashPath, entry.originalPath);
  // The administrator path is tried only for a permission refusal, only when a handler is set, and
  // only when the parent folder's owner is another user.
  if ((error == EACCES || error == EPERM) && administratorRestore_) {
    struct stat folder {};
    // Only a folder that is not ours needs an administrator: one of ours that refuses is told as it is.
    if (::stat(parentPath(entry.originalPath).c_str(), &folder) == 0 && folder.st_uid != ::getuid())
      error = administratorRestore_(trashPath, entry.originalPath);
  }
  if (error) {
    // An occupied place or a changed folder found during the move is reported with the same
    // reasons as the checks above.
    if (error == EEXIST) return RestoreFailure{EEXIST, kRestoreOccupiedReason};
    if (error == ELOOP) return RestoreFailure{ELOOP, kRestoreFolderChangedReason};
    return RestoreFailure{error, failureReason(error)};
  }
  // Only the stored entry with this id is marked. An entry that is not in the list is still put
  // back, but nothing is marked and no observer is told.
  for (HistoryEntry& stored : entries_) {
    if (stored.id == entry.id) {
      stored.restored = true;
      changed();
      break;
    }
  }
  return std::nullopt;
}

}  // namespace tolvex
