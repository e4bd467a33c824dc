#include "views/cleanup/logic/HistoryRows.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <algorithm>

#include "model/JunkRule.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {

HistoryMethod historyMethod(const HistoryEntry& entry) {
  if (entry.restored) return HistoryMethod::restored;
  if (entry.trashPath) return HistoryMethod::trash;
  return entry.partial ? HistoryMethod::partlyDeleted : HistoryMethod::deleted;
}

QString historyMethodText(HistoryMethod method) {
  switch (method) {
    //: How an item was removed, later put back (adjective); a cell.
    case HistoryMethod::restored: return QCoreApplication::translate("tolvex::HistoryView", "Restored");
    //: How an item was removed: moved to the Trash (noun); a cell.
    case HistoryMethod::trash: return QCoreApplication::translate("tolvex::HistoryView", "Trash");
    //: How an item was removed: deleted for good (adjective); a cell.
    case HistoryMethod::deleted: return QCoreApplication::translate("tolvex::HistoryView", "Deleted");
    //: How an item was removed: deleted for good, though only in part (adjective); a cell.
    case HistoryMethod::partlyDeleted: return QCoreApplication::translate("tolvex::HistoryView", "Partly deleted");
  }
  return {};
}

HistoryProbe HistoryProbe::live() {
  HistoryProbe probe;
  probe.occupied = [](const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
  };
  probe.sameItem = [](const HistoryEntry& entry) {
    if (!entry.trashPath) return false;
    const auto info = readTrashInfo(*entry.trashPath);
    return info && info->path == entry.originalPath && deletionDateMatches(info->deletionDate, entry.date, 2.0);
  };
  return probe;
}

bool isRestorable(const HistoryEntry& entry, const HistoryProbe& probe) {
  if (entry.restored || !entry.trashPath) return false;
  if (!probe.occupied(*entry.trashPath)) return false;
  if (probe.occupied(entry.originalPath)) return false;
  return probe.sameItem(entry);
}

std::vector<DeletionFailure> shownFailures(const std::vector<DeletionFailure>& failures) {
  const size_t n = std::min(failures.size(), kShownFailures);
  return {failures.begin(), failures.begin() + static_cast<std::ptrdiff_t>(n)};
}

QString historyItemName(const std::string& path) {
  // An app's cache folder is named after the app, as the Junk screen lists it: every one of them is
  // called "cache" or ".cache".
  if (const auto app = appCacheName(path)) return QString::fromUtf8(*app);
  return QString::fromUtf8(lastPathComponent(path));
}

}  // namespace tolvex
