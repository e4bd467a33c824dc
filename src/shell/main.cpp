#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>

#include "app/ArchivePreload.h"
#include "app/AppEnvironment.h"
#include "app/AppIdentity.h"
#include "app/AppState.h"
#include "app/LaunchRequest.h"
#include "platform/LargeBlockReuse.h"
#include "app/QuitOnSignals.h"
#include "app/SingleInstance.h"
#include "app/Translations.h"
#include "shell/CommandLine.h"
#include "shell/Launch.h"
#include "shell/MainWindow.h"
#include "shell/MenuBarExtra.h"
#include "shell/TolvexApp.h"

namespace {

// Prints what the command line asked for and gives the exit status; none when Tolvex is to start.
std::optional<int> answerCommandLine(const tolvex::CommandLine& line) {
  if (line.action == tolvex::CommandLine::Action::run) return std::nullopt;
  const bool failed = line.action == tolvex::CommandLine::Action::fail;
  std::fputs(line.text.toLocal8Bit().constData(), failed ? stderr : stdout);
  return failed ? 2 : 0;
}

std::string workingFolder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

}  // namespace

int main(int argc, char** argv) {
  // Help and version answer before anything else, with or without a display, and beside a running copy.
  if (argc > 1) {
    const QCoreApplication probe(argc, argv);
    tolvex::installTranslations(QLocale());
    if (std::optional<int> status = answerCommandLine(tolvex::CommandLine::read(QCoreApplication::arguments(), false)))
      return *status;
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
  // The launcher's proofs, read before the toolkit takes them for its own first window: a second copy
  // hands them to the running one, whose window is the one to come forward.
  tolvex::LaunchRequest request;
  request.activationToken = qgetenv("XDG_ACTIVATION_TOKEN");
  request.startupId = qgetenv("DESKTOP_STARTUP_ID");
  tolvex::keepLargeBlocksForReuse();
  // The saved scan is read while the toolkit and the window are set up.
  tolvex::ArchivePreload::process().start(tolvex::AppEnvironment::standardArchivePath());
  QApplication app(argc, argv);
  tolvex::installTranslations(QLocale());
  const tolvex::CommandLine line = tolvex::CommandLine::read(QApplication::arguments(), true);
  if (std::optional<int> status = answerCommandLine(line)) {
    tolvex::ArchivePreload::process().finish();
    return *status;
  }
  tolvex::AppIdentity::apply();
  // The folder's bytes as the command line held them (the toolkit's options are gone from argv too).
  if (line.folderIndex > 0 && line.folderIndex < argc) {
    const tolvex::LaunchFolder folder = tolvex::resolveLaunchFolder(QByteArray(argv[line.folderIndex]), workingFolder());
    request.folder = folder.folder;
    request.notice = folder.notice;
    if (!folder.notice.isEmpty()) std::fprintf(stderr, "%s\n", folder.notice.toLocal8Bit().constData());
  }
  QApplication::setStyle(QStringLiteral("Fusion"));
  // A second launch hands its request to the running copy instead of starting another copy, whose
  // history and settings would overwrite the first one's.
  tolvex::SingleInstance instance;
  if (!instance.isPrimary()) {
    if (const std::optional<int> status = tolvex::startBesideRunningCopy(instance, request)) {
      tolvex::ArchivePreload::process().finish();
      return *status;
    }
  }
  tolvex::QuitOnSignals quitOnSignals;  // a session's end quits as the menu does: writes finish
  tolvex::TolvexApp tolvex;
  tolvex::MainWindow& window = tolvex.window();
  window.menuBarExtra()->setReachableWithoutTray(!instance.socketPath().isEmpty());
  QObject::connect(&instance, &tolvex::SingleInstance::raiseRequested, &window,
                   [&tolvex](const tolvex::LaunchRequest& later) { tolvex::actOnLaunch(tolvex.state(), tolvex.window(), later, true); });
  tolvex::actOnLaunch(tolvex.state(), window, request, !line.background);
  if (line.background) tolvex::openUnlessTrayComes(window, request);
  const int status = app.exec();
  tolvex::ArchivePreload::process().finish();  // a read nobody took (the saved scan was not restored)
  return status;
}
