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

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchOptions.h"
#include "BestTime.h"
#include "ProgramRun.h"
#include "SavedScan.h"
#include "StallProbe.h"
#include "app/AppEnvironment.h"
#include "app/AppState.h"
#include "engines/Recommendation.h"
#include "shell/MainWindow.h"
#include "shell/TolvexApp.h"

using namespace tolvex;

namespace {

// `--start`: starts on the Overview as main() does and prints the longest stall, in seconds.
int startOnce(int argc, char** argv, bool walkOnUiThread) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  TolvexApp tolvex;
  tolvex.state().setSection(AppSection::overview);
  tolvex.window().resize(1040, 680);
  tolvex.window().show();
  bench::StallProbe probe;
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
  const double stall = probe.stop();
  std::printf("stall %.6f nodes %zu\n", stall, tolvex.state().scan()->tree->nodeCount());
  std::fflush(stdout);
  return 0;
}

struct Start {
  double stall = -1, cpu = 0, wall = 0;
};

// One start in a fresh process: its longest stall, its CPU time and its wall time.
Start timedStart(const std::string& self, bool walkOnUiThread) {
  std::vector<std::string> args{self, "--start"};
  if (walkOnUiThread) args.emplace_back("--walk-on-ui-thread");
  const bench::ProgramRun run = bench::runProgram(args);
  Start start;
  if (!run.started) return start;
  start.wall = run.seconds;
  start.cpu = run.cpu;
  if (const size_t at = run.output.find("stall "); at != std::string::npos)
    start.stall = std::atof(run.output.c_str() + at + 6);
  return start;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && !std::strcmp(argv[1], "--start"))
    return startOnce(argc, argv, argc >= 3 && !std::strcmp(argv[2], "--walk-on-ui-thread"));
  bool walkOnUiThread = false;
  size_t nodes = 1'000'000;
  int rounds = 5;
  bench::applyOptions(argc, argv,
                      {bench::flagOption("--walk-on-ui-thread", walkOnUiThread), bench::valueOption("--nodes", nodes),
                       bench::atLeastOneOption("--rounds", rounds)},
                      "bench_ui_start_stall [--nodes N] [--rounds R] [--walk-on-ui-thread]");

  const std::string home = bench::makeBenchHome("/tmp/tolvex-bench-stall.XXXXXX");
  if (home.empty()) return 1;
  setenv("TOLVEX_NO_ANIMATIONS", "1", 1);
  const size_t saved = bench::saveGeneratedScan(nodes);

  const std::string self = bench::ownExecutable();
  if (self.empty()) return 1;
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
  std::printf(
      "%zu nodes%s: longest UI stall median %.1f ms, worst %.1f ms; CPU median %.2f s, wall median %.2f s "
      "(%d starts)\n",
      saved, walkOnUiThread ? ", tree walked on the UI thread" : "", bench::median(stalls),
      *std::max_element(stalls.begin(), stalls.end()), bench::median(cpu), bench::median(wall), rounds);
  std::filesystem::remove_all(home);
  return 0;
}
