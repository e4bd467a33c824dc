#include "views/analysis/logic/OverviewStats.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "model/Formatting.h"
#include "platform/PlatformWords.h"
#include "app/UiText.h"

namespace tolvex {
namespace {

QString trOverviewStats(const char* text) { return QCoreApplication::translate("OverviewView", text); }

}  // namespace

QString overviewSubtitle(const QString& targetTitle, int64_t totalFiles, double duration) {
  const QString files = counted(totalFiles, trOverviewStats("file"), trOverviewStats("files"));
  // A time that was not measured is left out rather than shown as none.
  if (!std::isfinite(duration) || duration < 0) return trOverviewStats("%1 · %2").arg(targetTitle, files);
  // One decimal would show a fast scan as "0.0 s", as if it took no time.
  if (duration < 0.05) return trOverviewStats("%1 · %2 in less than 0.1 s").arg(targetTitle, files);
  return trOverviewStats("%1 · %2 in %3 s").arg(targetTitle, files, QString::asprintf("%.1f", duration));
}

QString scannedText(double finishedAt, double now) {
  return trOverviewStats("Scanned %1").arg(QString::fromStdString(relativeDateText(finishedAt, now)));
}

std::vector<OverviewStat> overviewStats(const std::optional<VolumeInfo>& volume, const ScanResult& scan) {
  std::vector<OverviewStat> tiles;
  if (volume) {
    const int64_t used = volume->used();
    tiles.push_back({trOverviewStats("Used"), bytesText(used),
                     trOverviewStats("of %1 · %2")
                         .arg(bytesText(volume->total), QString::fromStdString(percentText(used, volume->capacity()))),
                     QStringLiteral("internaldrive.fill"), Theme::indigo()});
    tiles.push_back({trOverviewStats("Free"), bytesText(volume->available), trOverviewStats("Available right now"),
                     QStringLiteral("checkmark.circle.fill"), Theme::success()});
    // Only a system that frees space on its own has any; Linux has none, and a "Zero KB" tile would
    // promise what it never does.
    if (volume->purgeable() > 0)
      tiles.push_back({trOverviewStats("Purgeable"), bytesText(volume->purgeable()),
                       trOverviewStats(TOLVEX_OS_START " frees this on its own when needed (caches)"),
                       QStringLiteral("icloud.and.arrow.down.fill"), Theme::accent()});
  }
  const int64_t rootSize = scan.root ? get(scan.root->size) : 0;
  const QString caption =
      scan.unreadableDirectories >= 1
          ? trOverviewStats("%1 without access")
                .arg(counted(scan.unreadableDirectories, trOverviewStats("folder"), trOverviewStats("folders")))
          : counted(scan.totalDirectories, trOverviewStats("folder"), trOverviewStats("folders"));
  tiles.push_back(
      {trOverviewStats("Scanned"), bytesText(rootSize), caption, QStringLiteral("magnifyingglass"), Theme::warning()});
  return tiles;
}

}  // namespace tolvex
