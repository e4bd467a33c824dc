#include "views/analysis/logic/OverviewStats.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "model/Formatting.h"
#include "platform/PlatformWords.h"
#include "app/UiText.h"

namespace tolvex {

QString overviewSubtitle(const QString& targetTitle, int64_t totalFiles, double duration) {
  //: %Ln is the number of files.
  const QString files = QCoreApplication::translate("tolvex::OverviewView", "%Ln files", nullptr, pluralCount(totalFiles));
  // A time that was not measured is left out rather than shown as none.
  if (!std::isfinite(duration) || duration < 0)
    //: %1 is a count of files ('12 files'), %2 a size.
    return QCoreApplication::translate("tolvex::OverviewView", "%1 · %2").arg(targetTitle, files);
  // One decimal would show a fast scan as "0.0 s", as if it took no time.
  if (duration < 0.05)
    //: %1 is a count of files, %2 a size.
    return QCoreApplication::translate("tolvex::OverviewView", "%1 · %2 in less than 0.1 s").arg(targetTitle, files);
  //: %1 is a count of files, %2 a size, %3 a number of seconds.
  return QCoreApplication::translate("tolvex::OverviewView", "%1 · %2 in %3 s")
      .arg(targetTitle, files, QLocale().toString(duration, 'f', 1));
}

QString scannedText(double finishedAt, double now) {
  //: %1 is a relative date ('2 days ago').
  return QCoreApplication::translate("tolvex::OverviewView", "Scanned %1")
      .arg(QString::fromStdString(relativeDateText(finishedAt, now)));
}

std::vector<OverviewStat> overviewStats(const std::optional<VolumeInfo>& volume, const ScanResult& scan) {
  std::vector<OverviewStat> tiles;
  if (volume) {
    const int64_t used = volume->used();
    //: Tile title (adjective/noun): the space used; keep it short.
    tiles.push_back({QCoreApplication::translate("tolvex::OverviewView", "Used"), bytesText(used),
                     //: Tile caption; %1 is the disk's size, %2 the share used.
                     QCoreApplication::translate("tolvex::OverviewView", "of %1 · %2")
                         .arg(bytesText(volume->total), QString::fromStdString(percentText(used, volume->capacity()))),
                     QStringLiteral("internaldrive.fill"), Theme::indigo()});
    //: Tile title (adjective/noun): the free space; keep it short.
    tiles.push_back({QCoreApplication::translate("tolvex::OverviewView", "Free"), bytesText(volume->available),
                     //: Tile caption.
                     QCoreApplication::translate("tolvex::OverviewView", "Available right now"),
                     QStringLiteral("checkmark.circle.fill"), Theme::success()});
    // Only a system that frees space on its own has any; Linux has none, and a "Zero KB" tile would
    // promise what it never does.
    if (volume->purgeable() > 0)
      tiles.push_back(
          //: Tile title (adjective): space the system can free by itself; keep it short.
          {QCoreApplication::translate("tolvex::OverviewView", "Purgeable"), bytesText(volume->purgeable()),
           QCoreApplication::translate("tolvex::OverviewView", "The system frees this on its own when needed (caches)"),
           QStringLiteral("icloud.and.arrow.down.fill"), Theme::accent()});
  }
  const int64_t rootSize = scan.root ? get(scan.root->size) : 0;
  const QString caption =
      scan.unreadableDirectories >= 1
          //: %1 is a count of folders ('3 folders').
          ? QCoreApplication::translate("tolvex::OverviewView", "%1 without access")
                //: %Ln is the number of folders.
                .arg(QCoreApplication::translate("tolvex::OverviewView", "%Ln folders", nullptr,
                                                 pluralCount(scan.unreadableDirectories)))
          : QCoreApplication::translate("tolvex::OverviewView", "%Ln folders", nullptr, pluralCount(scan.totalDirectories));
  //: Tile title (adjective/past participle): what the last scan covered; keep it short.
  tiles.push_back({QCoreApplication::translate("tolvex::OverviewView", "Scanned"), bytesText(rootSize), caption,
                   QStringLiteral("magnifyingglass"), Theme::warning()});
  return tiles;
}

}  // namespace tolvex
