// The longest time the UI thread cannot answer while the Developer screen opens over a scan of about
// a million nodes, until its rows are on screen: each round a fresh store is given the same generated
// scan and one developer junk finding (so the findings are loaded, as the Overview leaves them), then
// the screen is built and shown. A thread beside the UI thread posts it an event every millisecond;
// the longest wait of any of them is the stall. Beside it: the UI thread's own CPU time, the process's
// CPU time and the wall time from showing the screen until its rows are there.
//
//   bench_ui_developer_stall [--nodes N] [--rounds R]
//
// Run pinned, e.g. `taskset -c 4,5 bench_ui_developer_stall`, and alternate with the other build.

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchOptions.h"
#include "BestTime.h"
#include "GeneratedScan.h"
#include "ProcessClock.h"
#include "StallProbe.h"
#include "app/AppState.h"
#include "views/cleanup/DevItemTable.h"
#include "views/cleanup/DeveloperView.h"

using namespace tolvex;

namespace {

// One developer junk finding: the rows list it beside the scan's folders.
std::vector<JunkFinding> developerFinding(const std::string& home) {
  for (const JunkRule& rule : JunkRule::all()) {
    if (rule.group != JunkGroup::developer) continue;
    JunkItem item;
    item.id = item.url = home + "/.cache/bench-developer-item";
    item.ruleID = rule.id;
    item.size = 50'000'000;
    return {JunkFinding{rule, {item}}};
  }
  return {};
}

struct Opening {
  double stall = 0, uiCpu = 0, cpu = 0, wall = 0;
};

// A fresh store over `scan`, its findings loaded; then the screen opens and is timed until `rows` rows
// are on it.
Opening openOnce(const ScanResult& scan, size_t rows) {
  AppEnvironment env = AppEnvironment::standard();
  env.readArchive = [scan](const std::string&) {
    return std::make_optional(std::make_pair(scan, ScanTarget::wholeDisk()));
  };
  env.writeArchive = [](const ScanResult&, const ScanTarget&, const std::string&) { return 0; };
  env.findJunk = [home = env.places.home](const std::vector<JunkRule>&, bool, double) {
    return developerFinding(home);
  };
  AppState state(env);
  bool loaded = false;
  state.loadJunk([&loaded] { loaded = true; });
  while (!state.scan() || !loaded) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents();

  bench::StallProbe probe;
  Opening opening;
  const double wall0 = bench::wallSeconds(), cpu0 = bench::cpuSeconds(), ui0 = bench::threadCpuSeconds();
  {
    DeveloperView view(state);
    view.resize(1100, 800);
    view.show();
    while (view.table()->rows().size() != rows) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    opening.wall = bench::wallSeconds() - wall0;
    opening.cpu = bench::cpuSeconds() - cpu0;
    opening.uiCpu = bench::threadCpuSeconds() - ui0;
    opening.stall = probe.stop();
  }
  state.waitForBackgroundWork();
  return opening;
}

}  // namespace

int main(int argc, char** argv) {
  size_t nodes = 1'000'000;
  int rounds = 5;
  bench::applyOptions(argc, argv, {bench::valueOption("--nodes", nodes), bench::atLeastOneOption("--rounds", rounds)},
                      "bench_ui_developer_stall [--nodes N] [--rounds R]");
  const std::string home = bench::makeBenchHome("/tmp/tolvex-bench-developer.XXXXXX");
  if (home.empty()) return 1;
  setenv("TOLVEX_NO_ANIMATIONS", "1", 1);
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  ::mkdir(AppEnvironment::standard().appFolder.c_str(), 0700);

  const ScanResult scan = bench::generatedScan(nodes);
  const size_t rows = findDeveloperArtifacts(&scan, developerFinding(home), home).size();
  std::vector<double> stalls, uiCpu, cpu, wall;
  for (int r = 0; r < rounds; ++r) {
    const Opening opening = openOnce(scan, rows);
    stalls.push_back(opening.stall * 1000);
    uiCpu.push_back(opening.uiCpu * 1000);
    cpu.push_back(opening.cpu * 1000);
    wall.push_back(opening.wall * 1000);
  }
  std::printf(
      "%zu nodes, %zu rows: longest UI stall median %.1f ms (worst %.1f); UI thread CPU median %.1f ms; "
      "process CPU median %.1f ms; wall until the rows show median %.1f ms (%d openings)\n",
      scan.tree->nodeCount(), rows, bench::median(stalls), *std::max_element(stalls.begin(), stalls.end()),
      bench::median(uiCpu), bench::median(cpu), bench::median(wall), rounds);
  std::filesystem::remove_all(home);
  return 0;
}
