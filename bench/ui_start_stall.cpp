// The longest time the UI thread cannot answer while the application starts on the Overview with a
// saved scan of about a million nodes: from the window shown until the restored scan is applied and
// everything it set off has settled (the Overview built, its junk search and recommendations done,
// then another two seconds). A thread beside the UI thread posts it an event every millisecond; the
// longest wait of any of them is the stall. Each start is a fresh process with its own temporary home.
//
//   bench_ui_start_stall [--nodes N] [--rounds R] [--walk-on-ui-thread]
//
// --walk-on-ui-thread also walks the tree for the recommendations on the UI thread as the scan is
// applied, as the Overview once did: the same work, to compare the stall with against the same build.
// Run pinned, e.g. `taskset -c 4,5 bench_ui_start_stall`, and alternate with the other build.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchHome.h"
#include "BestTime.h"
#include "GeneratedScan.h"
#include "app/AppEnvironment.h"
#include "app/AppState.h"
#include "engines/Recommendation.h"
#include "model/ScanArchive.h"
#include "shell/MainWindow.h"
#include "shell/TolvexApp.h"

extern char** environ;

using namespace tolvex;
using Clock = std::chrono::steady_clock;

namespace {

// An event stamped when it was posted.
class Stamp : public QEvent {
 public:
  static QEvent::Type kind() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  Stamp() : QEvent(kind()), posted(Clock::now()) {}
  Clock::time_point posted;
};

class StallMeter : public QObject {
 public:
  double longest = 0;
  bool event(QEvent* e) override {
    if (e->type() != Stamp::kind()) return QObject::event(e);
    longest = std::max(longest, std::chrono::duration<double>(Clock::now() - static_cast<Stamp*>(e)->posted).count());
    return true;
  }
};

// `--start`: starts on the Overview as main() does and prints the longest stall, in seconds.
int startOnce(int argc, char** argv, bool walkOnUiThread) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  TolvexApp tolvex;
  tolvex.state().setSection(AppSection::overview);
  tolvex.window().resize(1040, 680);
  tolvex.window().show();
  StallMeter meter;
  std::atomic<bool> probing{true};
  std::thread probe([&] {
    while (probing) {
      QCoreApplication::postEvent(&meter, new Stamp);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  while (!tolvex.state().scan()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (walkOnUiThread) {
    const ScanResult& scan = *tolvex.state().scan();
    const std::string home = tolvex.state().environment().places.home;
    const std::vector<DevItem> developer = findDeveloperArtifacts(&scan, tolvex.state().junk(), home);
    const RecommendationInputs inputs{tolvex.state().junk(), &scan, developer, home, 0};
    std::printf("rows %zu\n", buildRecommendations(inputs, {}).size());
  }
  // What the scan set off settles (the junk search, the cards), then two seconds more.
  while (tolvex.state().junkLoading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QTimer::singleShot(2000, &app, &QCoreApplication::quit);
  app.exec();
  probing = false;
  probe.join();
  QCoreApplication::sendPostedEvents(&meter);
  std::printf("stall %.6f nodes %zu\n", meter.longest, tolvex.state().scan()->tree->nodeCount());
  std::fflush(stdout);
  return 0;
}

struct Start {
  double stall = -1, cpu = 0, wall = 0;
};

// One start in a fresh process: its longest stall, its CPU time and its wall time.
Start timedStart(const std::string& self, bool walkOnUiThread) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> args{const_cast<char*>(self.c_str()), const_cast<char*>("--start")};
  if (walkOnUiThread) args.push_back(const_cast<char*>("--walk-on-ui-thread"));
  args.push_back(nullptr);
  const auto t0 = Clock::now();
  pid_t pid;
  const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  Start start;
  if (error != 0) return start;
  std::string out;
  char buffer[256];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  start.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  start.cpu = bench::cpuSeconds(usage);
  if (const size_t at = out.find("stall "); at != std::string::npos) start.stall = std::atof(out.c_str() + at + 6);
  return start;
}

}  // namespace

int main(int argc, char** argv) {
  bool walkOnUiThread = false;
  size_t nodes = 1'000'000;
  int rounds = 5;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--walk-on-ui-thread"))
      walkOnUiThread = true;
    else if (!std::strcmp(argv[i], "--nodes") && i + 1 < argc)
      nodes = std::strtoull(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
  }
  if (argc >= 2 && !std::strcmp(argv[1], "--start")) return startOnce(argc, argv, walkOnUiThread);

  const std::string home = bench::makeBenchHome("/tmp/tolvex-bench-stall.XXXXXX");
  if (home.empty()) return 1;
  setenv("TOLVEX_NO_ANIMATIONS", "1", 1);
  const AppEnvironment env = AppEnvironment::standard();
  ::mkdir(env.appFolder.c_str(), 0700);
  const ScanResult scan = bench::generatedScan(nodes);
  writeScanArchive(scan, ScanTarget::wholeDisk(), env.archivePath());

  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return 1;
  const std::string self(exe, static_cast<size_t>(n));
  std::vector<double> stalls, cpu, wall;
  for (int r = 0; r < rounds; ++r) {
    const Start start = timedStart(self, walkOnUiThread);
    if (start.stall < 0) {
      std::printf("a start failed\n");
      return 1;
    }
    stalls.push_back(start.stall * 1000);
    cpu.push_back(start.cpu);
    wall.push_back(start.wall);
  }
  std::printf("%zu nodes%s: longest UI stall median %.1f ms, worst %.1f ms; CPU median %.2f s, wall median %.2f s "
              "(%d starts)\n",
              scan.tree->nodeCount(), walkOnUiThread ? ", tree walked on the UI thread" : "", bench::median(stalls),
              *std::max_element(stalls.begin(), stalls.end()), bench::median(cpu), bench::median(wall), rounds);
  std::filesystem::remove_all(home);
  return 0;
}
