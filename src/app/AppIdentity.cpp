#include "app/AppIdentity.h"

#include <QGuiApplication>

// The drawing lives in a static library: referencing the resource's initialiser keeps it linked in.
static void initAppIconResource() { Q_INIT_RESOURCE(appicon); }

namespace tolvex::AppIdentity {

QIcon icon() {
  static const bool loaded = [] {
    initAppIconResource();
    return true;
  }();
  (void)loaded;
  return QIcon(QStringLiteral(":/appicon/%1.svg").arg(QLatin1String(kDesktopId)));
}

void apply() {
  QGuiApplication::setApplicationName(QStringLiteral("Tolvex"));
  QGuiApplication::setOrganizationName(QStringLiteral("Tolvex"));
  QGuiApplication::setApplicationVersion(QStringLiteral(TOLVEX_VERSION));
  QGuiApplication::setDesktopFileName(QLatin1String(kDesktopId));
  QGuiApplication::setWindowIcon(icon());
}

}  // namespace tolvex::AppIdentity
