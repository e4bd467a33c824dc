/*
 * Texts and list edits for the settings pane: the titles of the low-space choices, the last
 * auto-clean line, and the exclusion list with a chosen folder added or the selected entry
 * removed, the latter as newline-joined text.
 */
#include "shell/logic/SettingsChoices.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <algorithm>

#include "model/Formatting.h"
#include "model/DisplayPath.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {

QString lowSpaceTitle(int gigabytes) {
  //: Low-space warning choice: never warn (adverb).
  if (gigabytes == 0) return QCoreApplication::translate("tolvex::AutomationSettings", "Never");
  // Any non-zero value reads as a localised number of GB, e.g. 20 as "20 GB".
  return QCoreApplication::translate("Formatting", "%1 GB").arg(QLocale().toString(gigabytes));
}

QString lastRunText(const QDateTime& lastClean, int64_t bytes, double now) {
  const double date = static_cast<double>(lastClean.toMSecsSinceEpoch()) / 1000.0;
  // A negative byte count shows as 0, after the relative date and a middle dot.
  return QString::fromStdString(relativeDateText(date, now)) + QStringLiteral(" \u00B7 ") +
         QString::fromStdString(formatBytes(std::max<int64_t>(bytes, 0)));
}

std::optional<QString> exclusionsAdding(const std::vector<std::string>& current, const std::string& chosen) {
  const std::string folded = foldedPath(chosen);
  // A folded path that cannot be stored as an exclusion leaves the list unchanged, shown by no
  // result.
  if (!canStoreExclusion(folded)) return std::nullopt;
  return exclusionsWith(current, folded);
}

QString exclusionsRemoving(const std::vector<std::string>& current, const std::optional<std::string>& selection) {
  QStringList kept;
  for (const std::string& path : current)
    if (!selection || path != *selection) kept << QString::fromStdString(path);
  return kept.join(QLatin1Char('\n'));
}

}  // namespace tolvex
