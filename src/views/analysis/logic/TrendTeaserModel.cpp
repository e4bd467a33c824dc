#include "views/analysis/logic/TrendTeaserModel.h"

#include <QCoreApplication>
#include <cstdint>

#include "model/DisplayPath.h"
#include "model/Formatting.h"
#include "platform/Saturating.h"

namespace tolvex {

std::string TrendTeaserModel::rootKey(const std::string& rootPath) { return foldedPath(rootPath); }

std::optional<TrendTeaserModel> TrendTeaserModel::make(const std::vector<ScanSnapshot>& snapshots, double now) {
  if (snapshots.size() < 2) return std::nullopt;
  TrendTeaserModel model;
  // Totals come from a file on disk: a difference beyond 64 bits saturates.
  model.delta = saturatingSub(snapshots[0].total, snapshots[1].total);
  //: %1 is a relative date, %2 a change in size ('+1.2 GB').
  model.text = QCoreApplication::translate("tolvex::TrendTeaser", "Since the scan %1: %2")
                   .arg(QString::fromStdString(relativeDateText(snapshots[1].date, now)),
                        QString::fromStdString(signedSizeText(model.delta)));
  return model;
}

}  // namespace tolvex
