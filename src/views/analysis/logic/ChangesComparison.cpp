/*
 * Builds what the changes card shows from the trend store. The root comes from the scan if there
 * is one, otherwise from the newest stored snapshot. Its snapshots then decide the card's face: a
 * first-use text with none, a saved-on text with one, or, with two or more, a comparison of the
 * latest against a chosen baseline, with a total, bucket chips and folder rows. The rows' bars are
 * sized against the largest change in the list, and small helpers give the tint and the drawn bar
 * width.
 */
#include "views/analysis/logic/ChangesComparison.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/DisplayPath.h"
#include "model/Formatting.h"
#include "platform/Paths.h"
#include "platform/Saturating.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {

std::optional<std::string> changesRoot(const std::optional<std::string>& scanRootPath,
                                       const std::vector<ScanSnapshot>& stored) {
  // A scan's root path wins and is passed through foldedPath(); stored snapshot roots are returned
  // as they are.
  if (scanRootPath) return foldedPath(*scanRootPath);
  const ScanSnapshot* newest = nullptr;
  for (const ScanSnapshot& snapshot : stored)
    if (!newest || snapshot.date > newest->date) newest = &snapshot;
  if (!newest) return std::nullopt;
  return newest->root;
}

std::optional<ChangesComparison> ChangesComparison::make(std::vector<ScanSnapshot> snapshots,
                                                         const std::optional<std::string>& baselineID) {
  // Fewer than two snapshots leave nothing to compare.
  if (snapshots.size() < 2) return std::nullopt;
  ChangesComparison comparison;
  // The first snapshot is taken as the latest and the rest as earlier ones, so the list is
  // expected newest first.
  comparison.latest = std::move(snapshots.front());
  comparison.earlier.assign(std::make_move_iterator(snapshots.begin() + 1), std::make_move_iterator(snapshots.end()));
  auto chosen = std::find_if(comparison.earlier.begin(), comparison.earlier.end(),
                             [&](const ScanSnapshot& s) { return baselineID && s.id == *baselineID; });
  // A missing or unknown baseline ID falls back to the first earlier snapshot.
  comparison.baseline = chosen != comparison.earlier.end() ? *chosen : comparison.earlier.front();
  return comparison;
}

// Latest minus baseline, saturating instead of overflowing; a shrink is negative.
int64_t ChangesComparison::totalChange() const { return saturatingSub(latest.total, baseline.total); }

int64_t largestChange(const std::vector<FolderChange>& changes) {
  // An empty list gives 1 rather than 0, so shares computed against it never divide by zero.
  if (changes.empty()) return 1;
  int64_t largest = 0;
  for (const FolderChange& change : changes) largest = std::max(largest, saturatingMagnitude(change.change()));
  return largest;
}

ChangeRowContent changeRowContent(const FolderChange& change, int64_t largest, std::string_view home) {
  ChangeRowContent row;
  const int64_t delta = change.change();
  const QString name = QString::fromUtf8(lastPathComponent(change.path));
  row.id = QString::fromUtf8(change.id());
  //: %1 is a folder's name.
  row.title = change.isRemainder ? QCoreApplication::translate("tolvex::ChangeRow", "Other items in %1").arg(name) : name;
  // Remainder rows are never marked new or removed, and get no size text.
  row.isNew = !change.isRemainder && change.before == 0;
  row.isRemoved = !change.isRemainder && change.after == 0;
  row.pathText = QString::fromUtf8(displayPath(change.path, home));
  row.deltaText = QString::fromStdString(signedSizeText(delta));
  row.sizeText = change.isRemainder ? QString() : bytesText(change.after);
  // A change of zero counts as not grown and takes the downward arrow.
  row.grew = delta > 0;
  row.symbol = row.grew ? QStringLiteral("arrow.up.right") : QStringLiteral("arrow.down.right");
  // The bar is this change's magnitude over the largest; for example −50 MB against a largest of
  // 200 MB gives 0.25. The max() guards against a largest of 0.
  const double share =
      static_cast<double>(saturatingMagnitude(delta)) / static_cast<double>(std::max<int64_t>(largest, 1));
  row.barShare = std::clamp(share, 0.0, 1.0);
  return row;
}

ChangesCardContent changesCardContent(const std::optional<std::string>& scanRootPath, const TrendStore& trends,
                                      const std::optional<std::string>& baselineID, double now, std::string_view home) {
  ChangesCardContent content;
  const std::optional<std::string> root = changesRoot(scanRootPath, trends.snapshots());
  std::vector<ScanSnapshot> snapshots = root ? trends.snapshotsForRoot(*root) : std::vector<ScanSnapshot>{};
  // No snapshots, including no root at all, shows the first-use text.
  if (snapshots.empty()) {
    content.firstText = QCoreApplication::translate(
        "tolvex::ChangesCard",
        "Tolvex remembers each scan. After the second one you’ll see exactly which folders grew in between.");
    return content;
  }
  if (snapshots.size() == 1) {
    content.face = ChangesCardContent::Face::oneSnapshot;
    content.firstText =
        //: %1 is a date.
        QCoreApplication::translate(
            "tolvex::ChangesCard",
            "First measurement saved %1. Scan again another day and Tolvex will show exactly which folders grew.")
            .arg(QString::fromStdString(relativeDateText(snapshots.front().date, now)));
    return content;
  }
  // Dereferencing is sound here, as at least two snapshots remain and make() only declines below
  // two.
  const ChangesComparison comparison = *ChangesComparison::make(std::move(snapshots), baselineID);
  const ScanSnapshot& baseline = comparison.baseline;
  const ScanSnapshot& latest = comparison.latest;
  content.face = ChangesCardContent::Face::comparison;
  //: %1 is the date of the earlier scan.
  content.sinceText = QCoreApplication::translate("tolvex::ChangesCard", "Since %1")
                          .arg(QString::fromStdString(relativeDateText(baseline.date, now)));
  // Every earlier snapshot is offered as a baseline, in the order the store gave them.
  for (const ScanSnapshot& earlier : comparison.earlier)
    content.baselines.emplace_back(earlier.id, shortDateTimeText(earlier.date));
  content.baselineID = baseline.id;
  const int64_t total = comparison.totalChange();
  content.totalText = QString::fromStdString(signedSizeText(total));
  content.totalGrew = total > 0;
  //: %1 and %2 are the sizes scanned at the earlier and the latest scan.
  content.fromToText = QCoreApplication::translate("tolvex::ChangesCard", "from %1 to %2 scanned")
                           .arg(bytesText(baseline.total), bytesText(latest.total));
  content.chips = bucketChanges(baseline, latest, kChangedBucketMinimum);
  // Only the first kChangedBucketChips chips are kept.
  if (content.chips.size() > kChangedBucketChips) content.chips.resize(kChangedBucketChips);
  content.changes = folderChanges(baseline, latest, kChangedFolderMinimum, kChangedFolderLimit);
  // The largest is taken over the folder changes alone, so the biggest row's bar fills its track.
  const int64_t largest = largestChange(content.changes);
  for (const FolderChange& change : content.changes) content.rows.push_back(changeRowContent(change, largest, home));
  return content;
}

// Growth is tinted as a warning; a shrink, or no change, as a success.
ThemeColor changeTint(bool grew) { return grew ? Theme::warning() : Theme::success(); }

double changeBarWidth(double share, double track) {
  // A non-finite share draws nothing, yet every bar gets at least 3 pixels; for example a share of
  // 0.001 on a 200 pixel track gives 0.2, drawn as 3.
  const double width = std::isfinite(share) ? track * share : 0;
  return std::max(width, 3.0);
}

}  // namespace tolvex
