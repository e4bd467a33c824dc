#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/ArchivePreload.h"
#include "app/AppEnvironment.h"
#include "app/QuitOnSignals.h"
#include "app/SingleInstance.h"
#include "shell/MainWindow.h"
#include "shell/TolvexApp.h"

int main(int argc, char** argv) {
  const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
  if (!hasDisplay) {
    std::fprintf(stderr,
                 "Tolvex needs a display. Without one, run it as:\n"
                 "  xvfb-run -a %s\n"
                 "or set QT_QPA_PLATFORM=offscreen.\n",
                 argv[0]);
    return 2;
  }
  // The saved scan is read while the toolkit and the window are set up.
  tolvex::ArchivePreload::process().start(tolvex::AppEnvironment::standardArchivePath());
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvex"));
  QApplication::setOrganizationName(QStringLiteral("Tolvex"));
  QApplication::setApplicationVersion(QStringLiteral(TOLVEX_VERSION));
  QApplication::setStyle(QStringLiteral("Fusion"));
  // A second launch brings the running copy's window forward instead of starting another copy, whose
  // history and settings would overwrite the first one's.
  tolvex::SingleInstance instance;
  if (!instance.isPrimary() && (instance.askPrimaryToRaise() || !instance.isPrimary())) {
    tolvex::ArchivePreload::process().finish();
    return 0;
  }
  tolvex::QuitOnSignals quitOnSignals;  // a session's end quits as the menu does: writes finish
  tolvex::TolvexApp tolvex;
  QObject::connect(&instance, &tolvex::SingleInstance::raiseRequested, &tolvex.window(), [&tolvex] {
    tolvex.window().show();
    tolvex.window().setWindowState(tolvex.window().windowState() & ~Qt::WindowMinimized);
    tolvex.window().raise();
    tolvex.window().activateWindow();
  });
  tolvex.window().show();
  const int status = app.exec();
  tolvex::ArchivePreload::process().finish();  // a read nobody took (the saved scan was not restored)
  return status;
}
