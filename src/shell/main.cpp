#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/ArchivePreload.h"
#include "app/AppEnvironment.h"
#include "app/AppIdentity.h"
#include "platform/LargeBlockReuse.h"
#include "app/QuitOnSignals.h"
#include "app/SingleInstance.h"
#include "app/Translations.h"
#include "shell/CommandLine.h"
#include "shell/MainWindow.h"
#include "shell/TolvexApp.h"

namespace {

// Prints what the command line asked for and gives the exit status; none when Tolvex is to start.
std::optional<int> answerCommandLine(const QStringList& arguments, bool strict) {
  const tolvex::CommandLine line = tolvex::CommandLine::read(arguments, strict);
  if (line.action == tolvex::CommandLine::Action::run) return std::nullopt;
  const bool failed = line.action == tolvex::CommandLine::Action::fail;
  std::fputs(line.text.toLocal8Bit().constData(), failed ? stderr : stdout);
  return failed ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Help and version answer before anything else, with or without a display, and beside a running copy.
  if (argc > 1) {
    const QCoreApplication probe(argc, argv);
    tolvex::installTranslations(QLocale());
    if (std::optional<int> status = answerCommandLine(QCoreApplication::arguments(), false)) return *status;
  }
  const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
  if (!hasDisplay) {
    std::fprintf(stderr,
                 "Tolvex needs a display. Without one, run it as:\n"
                 "  xvfb-run -a %s\n"
                 "or set QT_QPA_PLATFORM=offscreen.\n",
                 argv[0]);
    return 2;
  }
  tolvex::keepLargeBlocksForReuse();
  // The saved scan is read while the toolkit and the window are set up.
  tolvex::ArchivePreload::process().start(tolvex::AppEnvironment::standardArchivePath());
  QApplication app(argc, argv);
  tolvex::installTranslations(QLocale());
  if (std::optional<int> status = answerCommandLine(QApplication::arguments(), true)) {
    tolvex::ArchivePreload::process().finish();
    return *status;
  }
  tolvex::AppIdentity::apply();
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
