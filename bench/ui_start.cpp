// Times a start of the application with a saved scan of about a million nodes: from the moment the
// process is started until the restored scan is applied and the window has handled what that
// changed (offscreen). Each start is a fresh process with its own temporary home and data folders;
// the figures are the median and the slowest of the rounds, and the CPU time the process took.
//
//   bench_ui_start [--nodes N] [--rounds R] [--keep]
//
// With --keep the temporary home stays, and the line to start the application in it once
// (`env HOME=… bench_ui_start --start`, e.g. under strace or perf) is printed.
//
// Target: the restored scan on screen within 0.3 s of the start.

#include <QApplication>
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
#include "app/AppEnvironment.h"
#include "app/ArchivePreload.h"
#include "app/AppState.h"
#include "shell/TolvexApp.h"
#include "shell/MainWindow.h"

using namespace tolvex;

namespace {

// `bench_ui_start --start`: starts the application as main() does and prints "ready" once the
// restored scan is applied and the events it caused are handled.
int startOnce(int argc, char** argv) {
  ArchivePreload::process().start(AppEnvironment::standardArchivePath());
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  TolvexApp tolvex;
  tolvex.window().show();
  while (!tolvex.state().scan()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents();
  std::printf("ready %zu\n", tolvex.state().scan()->tree->nodeCount());
  std::fflush(stdout);
  ArchivePreload::process().finish();
  return 0;
}

struct Start {
  double seconds = 0, cpu = 0;
  bool ok = false;
};

// One start in a fresh process: the time until it says "ready", and its CPU time.
Start timedStart(const std::string& self) {
  const bench::ProgramRun run = bench::runProgram({self, "--start"}, {.firstLine = true});
  Start start;
  if (!run.started) return start;
  start.seconds = run.outputSeconds;
  start.ok = run.output.starts_with("ready");
  start.cpu = run.cpu;
  return start;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && !std::strcmp(argv[1], "--start")) return startOnce(argc, argv);
  size_t nodes = 1'000'000;
  int rounds = 7;
  bool keep = false;
  bench::applyOptions(argc, argv,
                      {bench::flagOption("--keep", keep), bench::valueOption("--nodes", nodes),
                       bench::atLeastOneOption("--rounds", rounds)},
                      "bench_ui_start [--nodes N] [--rounds R] [--keep]");
  const std::string home = bench::makeBenchHome("/tmp/tolvex-bench-start.XXXXXX");
  if (home.empty()) return 1;
  setenv("TOLVEX_NO_ANIMATIONS", "1", 1);

  const size_t saved = bench::saveGeneratedScan(nodes);
  std::printf("saved scan: %zu nodes in %s\n", saved, AppEnvironment::standardArchivePath().c_str());

  const std::string self = bench::ownExecutable();
  if (self.empty()) return 1;
  std::vector<double> times, cpu;
  bool ok = true;
  for (int r = 0; r < rounds; ++r) {
    const Start start = timedStart(self);
    ok = ok && start.ok;
    times.push_back(start.seconds);
    cpu.push_back(start.cpu);
  }
  std::printf(
      "start to the restored scan applied: median %.3f s, slowest %.3f s; CPU time median %.3f s (%d starts)%s\n",
      bench::median(times), *std::max_element(times.begin(), times.end()), bench::median(cpu), rounds,
      ok ? "" : "  (A START FAILED)");
  std::printf("target: within 0.3 s: %s\n", bench::median(times) <= 0.3 ? "met" : "MISSED");
  if (keep)
    std::printf(
        "kept: env HOME=%1$s XDG_DATA_HOME=%1$s/data XDG_CONFIG_HOME=%1$s/config XDG_CACHE_HOME=%1$s/cache "
        "XDG_RUNTIME_DIR=%1$s/runtime QT_QPA_PLATFORM=offscreen TOLVEX_NO_ANIMATIONS=1 %2$s --start\n",
        home.c_str(), self.c_str());
  else
    std::filesystem::remove_all(home);
  return ok ? 0 : 1;
}
