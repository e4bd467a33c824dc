// A second program for the tests of what must hold across processes: a second launch, and the
// records of removals when the program is killed or told to end.
//   records_helper second-copy
//       starts as the application does: exits 0 once the running copy heard the request to raise its
//       window, 3 when it is the first copy itself, 4 when the request could not be delivered.
//   records_helper delete-loop APP_FOLDER SETTINGS WORK_FOLDER PREFIX
//       deletes one new file of WORK_FOLDER after another (to the Trash and for good in turn) through
//       the application state, and prints "trash PATH" or "permanent PATH" once the window would show
//       the result. Runs until it is killed or gets SIGTERM/SIGINT (then it quits as the app does).
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

#include "app/AppEnvironment.h"
#include "app/AppState.h"
#include "app/QuitOnSignals.h"
#include "app/SingleInstance.h"
#include "platform/HomeFolder.h"

using namespace tolvex;

namespace {

int secondCopy() {
  SingleInstance instance;
  if (instance.isPrimary()) return 3;
  return instance.askPrimaryToRaise() ? 0 : 4;
}

int deleteLoop(char** argv) {
  const std::string work = argv[4], prefix = argv[5];
  AppEnvironment env = AppEnvironment::forFolders(homeFolder(), argv[2], QString::fromLocal8Bit(argv[3]));
  env.readVolume = [] {
    return std::optional<VolumeInfo>(VolumeInfo{"Disk", 1000000000000, 400000000000, 400000000000});
  };
  QuitOnSignals quitOnSignals;
  AppState state(env);
  int count = 0;
  std::function<void()> next = [&] {
    const std::string path = work + "/" + prefix + "-" + std::to_string(count);
    const bool toTrash = count % 2 == 0;
    ++count;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::close(fd) != 0) std::exit(5);
    auto request = DeletionRequest::make(path, 1, toTrash ? Removal::trash : Removal::permanent);
    state.runDeletion({request}, false, [&, path, toTrash](const DeletionReport& report) {
      if (!report.deletedPaths.empty()) {
        std::printf("%s %s\n", toTrash ? "trash" : "permanent", path.c_str());
        std::fflush(stdout);
      }
      QTimer::singleShot(0, next);
    });
  };
  QTimer::singleShot(0, next);
  return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "second-copy") return secondCopy();
  if (mode == "delete-loop" && argc == 6) return deleteLoop(argv);
  std::fprintf(stderr, "usage: records_helper second-copy | delete-loop APP SETTINGS WORK PREFIX\n");
  return 2;
}
