/*
 * Derives the iCloud screen's state from an optional report and a set of ticked item paths: which
 * body to show, the header totals, the ticked files and their size, each folder's check box, and
 * the flat list of rows. A missing report means the reading is still under way, so functions
 * taking the optional return nothing or `reading` for it. Rows name folders and items by position,
 * and `prunedCloudSelection` drops paths the current report no longer lists, so both are rebuilt
 * after each new report.
 */
#include "platform/Saturating.h"
#include "views/cleanup/logic/CloudSelection.h"

#include <QCoreApplication>

#include "app/UiText.h"

namespace tolvex {

namespace {}  // namespace

// No report yet reads as `reading`; a report whose `isAvailable` is false means iCloud is not in
// use.
CloudBody cloudBody(const std::optional<CloudReport>& report) {
  if (!report) return CloudBody::reading;
  return report->isAvailable ? CloudBody::summary : CloudBody::notInUse;
}

CloudTotals cloudTotals(const CloudReport& report) {
  CloudTotals totals;
  for (const CloudFolder& folder : report.folders) {
    totals.onThisMac = saturatingAdd(totals.onThisMac, folder.localSize);
    totals.onlyInICloud += folder.cloudOnlySize;
  }
  // The freeable figure comes from `totalEvictableSize` over every folder, not from the loop
  // above.
  totals.canBeFreed = totalEvictableSize(report.folders);
  return totals;
}

std::optional<int64_t> cloudDownloadedTotal(const std::optional<CloudReport>& report) {
  if (!report) return std::nullopt;
  return cloudTotals(*report).onThisMac;
}

std::vector<CloudItem> cloudSelectedFiles(const std::optional<CloudReport>& report, const StringSet& selected) {
  std::vector<CloudItem> files;
  // An empty selection returns at once; results follow folder order, then item order within each
  // folder.
  if (!report || selected.empty()) return files;
  for (const CloudFolder& folder : report->folders)
    for (const CloudItem& item : folder.items)
      if (selected.contains(item.path)) files.push_back(item);
  return files;
}

int64_t cloudSelectedSize(const std::vector<CloudItem>& files) {
  int64_t sum = 0;
  for (const CloudItem& item : files) sum = saturatingAdd(sum, item.size);
  return sum;
}

StringSet prunedCloudSelection(const std::optional<CloudReport>& report, const StringSet& selected) {
  StringSet kept;
  for (const CloudItem& item : cloudSelectedFiles(report, selected)) kept.insert(item.path);
  return kept;
}

std::vector<size_t> cloudShownFolders(const CloudReport& report) {
  std::vector<size_t> shown;
  for (size_t i = 0; i < report.folders.size(); ++i)
    if (!report.folders[i].items.empty()) shown.push_back(i);
  return shown;
}

StringSet cloudUploadedPaths(const CloudFolder& folder) {
  StringSet paths;
  for (const CloudItem& item : folder.items)
    if (item.isUploaded) paths.insert(item.path);
  return paths;
}

// Only uploaded items count. Example: uploaded {a, b} and selected {a} gives `on` false, `faded`
// true; selected {a, b, c} gives `on` true. A folder with no uploaded item is disabled and never
// on.
CloudFolderCheck cloudFolderCheck(const CloudFolder& folder, const StringSet& selected) {
  const StringSet uploaded = cloudUploadedPaths(folder);
  CloudFolderCheck check;
  check.enabled = !uploaded.empty();
  check.on = !uploaded.empty() && stringSetIsSuperset(selected, uploaded);
  check.faded = !check.on && !stringSetIsDisjoint(selected, uploaded);
  return check;
}

// Takes the selection by value and returns the changed copy; items not yet uploaded are neither
// added nor removed.
StringSet cloudFolderToggled(const CloudFolder& folder, StringSet selected, bool on) {
  for (const std::string& path : cloudUploadedPaths(folder)) {
    if (on)
      selected.insert(path);
    else
      selected.erase(path);
  }
  return selected;
}

QString cloudFolderCaption(const CloudFolder& folder) {
  const QString count =
      //: %Ln is the number of files downloaded.
      QCoreApplication::translate("tolvex::CloudView", "%Ln downloaded files", nullptr, pluralCount(folder.items.size()));
  // A zero or negative cloud-only size leaves just the count.
  if (folder.cloudOnlySize < 1) return count;
  //: %1 is a count of files ('3 downloaded files'), %2 a size.
  return QCoreApplication::translate("tolvex::CloudView", "%1 · %2 more only in iCloud")
      .arg(count, bytesText(folder.cloudOnlySize));
}

QString cloudMoreText(int64_t count) {
  //: End of a shortened list; %Ln is the number of items not listed.
  return QCoreApplication::translate("tolvex::CloudView", "… and %Ln more", nullptr, pluralCount(count));
}

std::vector<CloudRow> cloudRows(const CloudReport& report, const StringSet& expanded) {
  std::vector<CloudRow> rows;
  for (size_t f : cloudShownFolders(report)) {
    const CloudFolder& folder = report.folders[f];
    rows.push_back({CloudRow::Kind::folder, f, 0, 0});
    if (!expanded.contains(folder.path)) continue;
    // Example: with N = kCloudShownItems and N + 5 items, an open folder gets N item rows and one
    // more row carrying 5.
    const size_t shown = std::min(folder.items.size(), kCloudShownItems);
    for (size_t i = 0; i < shown; ++i) rows.push_back({CloudRow::Kind::item, f, i, 0});
    if (folder.items.size() > kCloudShownItems)
      rows.push_back({CloudRow::Kind::more, f, 0, static_cast<int64_t>(folder.items.size() - kCloudShownItems)});
  }
  return rows;
}

}  // namespace tolvex
