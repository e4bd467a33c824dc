#include "views/cleanup/logic/SystemDataContent.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

#include "app/UiText.h"
#include "platform/Saturating.h"
#include "views/analysis/logic/NodeLists.h"
#include "views/cleanup/logic/ReviewGroups.h"

namespace tolvex {

namespace {
// Dates up to a day after 1970 stand for "no date" throughout the application.
constexpr double kNoDateBefore = 86'400;

// Sums saturate rather than wrap: a corrupt size must not turn the total negative.
}  // namespace

int64_t measuredBytes(const std::vector<SystemDataPart>& parts) {
  int64_t sum = 0;
  for (const SystemDataPart& part : parts) sum = saturatingAdd(sum, part.size);
  return std::max<int64_t>(sum, 0);
}

int64_t systemDataBarScale(const std::vector<SystemDataPart>& parts) {
  if (parts.empty()) return 1;
  return std::max<int64_t>(parts.front().size, 1);
}

int barPermille(int64_t size, int64_t scale) {
  if (size <= 0 || scale <= 0) return 0;
  if (size >= scale) return 1000;
  return static_cast<int>(static_cast<long double>(size) * 1000 / static_cast<long double>(scale));
}

SystemDataTiles systemDataTiles(const VolumeInfo& volume, size_t snapshotCount,
                                const std::vector<SystemDataPart>& parts) {
  const int64_t purgeable = volume.purgeable();
  return {purgeable > 0 ? std::optional(bytesText(purgeable)) : std::nullopt, QString::number(snapshotCount),
          bytesText(measuredBytes(parts))};
}

std::optional<QString> snapshotDeletionMessage(const std::optional<std::string>& failure) {
  if (!failure) return std::nullopt;
  if (failure->empty()) return QCoreApplication::translate("SystemDataView", kCouldNotDeleteSnapshotMessage);
  // The general line is this screen's own text; any other is the core's reason.
  const QString text = QCoreApplication::translate("SystemDataView", failure->c_str());
  return text != QString::fromStdString(*failure) ? text : reasonText(*failure);
}

QString snapshotRowTitle(const LocalSnapshot& snapshot) {
  if (snapshot.date && *snapshot.date > kNoDateBefore) return shortDateTimeText(*snapshot.date);
  return QString::fromStdString(snapshot.name);
}

}  // namespace tolvex
