/*
 * Builds the two warning toasts about Tolvex's own files, each with a fresh id and texts
 * translated under the "tolvex::AppState" context: one naming the files that were set aside, one
 * for a setting that could not be written.
 */
#include "app/StoreNotice.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/Identifiers.h"
#include "platform/Paths.h"

namespace tolvex {

std::optional<Toast> setAsideToast(const std::vector<std::string>& setAsidePaths) {
  if (setAsidePaths.empty()) return std::nullopt;
  QStringList names;
  // Only each path's last component is shown, and the names are joined with ", " into the detail's
  // %1, so two set-aside files appear as one comma-separated list.
  for (const std::string& path : setAsidePaths) names << QString::fromStdString(lastPathComponent(path));
  Toast toast;
  toast.id = makeUUID();
  toast.message = QCoreApplication::translate("tolvex::AppState", "Some of Tolvex’s records couldn’t be read");
  //: %1 is the name the damaged file was kept under.
  toast.detail = QCoreApplication::translate("tolvex::AppState", "Kept as %1 in Tolvex’s folder. New records start now.")
                     .arg(names.join(QStringLiteral(", ")));
  toast.warning = true;
  return toast;
}

Toast unsavedSettingToast() {
  Toast toast;
  toast.id = makeUUID();
  toast.message = QCoreApplication::translate("tolvex::AppState", "A setting couldn’t be saved");
  toast.detail = QCoreApplication::translate(
      "tolvex::AppState", "Tolvex couldn’t write its settings file; the disk may be full. The change holds until Tolvex quits.");
  toast.warning = true;
  return toast;
}

}  // namespace tolvex
