// What the application costs while nobody uses it: CPU seconds per second of wall time on each
// screen while it is shown and nothing happens, then with the window hidden and minimised, and the
// work it does after the restored scan is on screen before it rests.
//
// The application runs in a child process (this program with `--child`, offscreen, with temporary
// home and data folders and a saved scan of `--nodes` nodes, 0 for none), started as main() starts
// it, animations on. The parent sends it one command a line (a screen to show, hide, show, minimise)
// and asks it for its own CPU time (its process clock, to the microsecond) before and after each
// measured stretch.
//
//   bench_ui_idle [--nodes N] [--settle S] [--window W] [--sections quickClean,overview,…] [--keep]
//
// Pin it (`taskset -c 6,7 bench_ui_idle`): the child inherits the processors. Goals: at most
// 0.02 CPU s per second on any screen shown, at most 0.005 with the window hidden or minimised.

#include <unistd.h>

#include <QApplication>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchHome.h"
#include "BenchOptions.h"
#include "ChildCommands.h"
#include "ChildProcess.h"
#include "ProcessClock.h"
#include "SavedScan.h"
#include "app/AppEnvironment.h"
#include "app/AppSection.h"
#include "app/AppState.h"
#include "app/ArchivePreload.h"
#include "platform/LargeBlockReuse.h"
#include "shell/MainWindow.h"
#include "shell/TolvexApp.h"

using namespace tolvex;
using Clock = std::chrono::steady_clock;

namespace {

// ---- The child: the application, driven by commands on its standard input -----------------------

// Runs one command line; false for an unknown one.
bool runCommand(TolvexApp& tolvex, const std::string& line) {
  MainWindow& window = tolvex.window();
  if (line.rfind("section ", 0) == 0) {
    const std::optional<AppSection> section = appSectionFromRaw(QString::fromStdString(line.substr(8)));
    if (!section) return false;
    tolvex.state().setSection(*section);
  } else if (line == "hide") {
    window.hide();
  } else if (line == "show") {
    window.showNormal();
  } else if (line == "minimize") {
    window.showMinimized();
  } else if (line == "quit") {
    QCoreApplication::quit();
  } else if (line != "cpu") {
    return false;
  }
  QCoreApplication::processEvents();
  char reply[96];
  const QWindow* handle = window.windowHandle();
  std::snprintf(reply, sizeof reply, "ok %.6f exposed=%d", bench::cpuSeconds(), handle && handle->isExposed() ? 1 : 0);
  bench::reply(reply);
  return true;
}

int runChild(int argc, char** argv, bool withScan) {
  keepLargeBlocksForReuse();
  ArchivePreload::process().start(AppEnvironment::standardArchivePath());
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setQuitOnLastWindowClosed(false);
  TolvexApp tolvex;
  tolvex.window().show();
  while (withScan && !tolvex.state().scan()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents();
  char ready[64];
  std::snprintf(ready, sizeof ready, "ready %.6f", bench::cpuSeconds());
  bench::reply(ready);
  const bench::CommandReader commands([&](const std::string& line) { return runCommand(tolvex, line); });
  const int status = app.exec();
  ArchivePreload::process().finish();
  return status;
}

// ---- The parent ------------------------------------------------------------------------------------

// The child, with the answer to a command read as its CPU seconds.
struct Child : bench::ChildProcess {
  // Sends a command; the child's CPU seconds once it has run it (negative on failure).
  double send(const std::string& command, bool* exposed = nullptr) {
    const std::string reply = ask(command);
    double cpu = -1;
    int shown = 0;
    if (std::sscanf(reply.c_str(), "ok %lf exposed=%d", &cpu, &shown) != 2) return -1;
    if (exposed) *exposed = shown != 0;
    return cpu;
  }
};

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

struct Options {
  size_t nodes = 1'000'000;
  double settle = 2, window = 4;
  std::vector<std::string> sections;
  bool keep = false;
};

// CPU seconds per second over `window` seconds of wall time, measured by the child itself.
double idleRate(Child& child, double window) {
  const double cpu0 = child.send("cpu");
  const auto t0 = Clock::now();
  sleepFor(window);
  const double cpu1 = child.send("cpu");
  return (cpu1 - cpu0) / since(t0);
}

// After the restored scan is on screen: the CPU time of each quarter second for `seconds`.
void afterRestore(Child& child, double readyCpu, double seconds) {
  std::printf("after the restored scan is on screen, CPU per 0.25 s:");
  double last = readyCpu, total = 0;
  const auto t0 = Clock::now();
  for (int slice = 1; slice * 0.25 <= seconds; ++slice) {
    sleepFor(std::max(0.0, slice * 0.25 - since(t0)));
    const double now = child.send("cpu");
    std::printf(" %.3f", now - last);
    total += now - last;
    last = now;
  }
  std::printf("\n  %.3f CPU s in the first %.1f s\n", total, seconds);
}

struct Row {
  std::string what;
  double settling = 0, rate = 0;
  bool exposed = false;
};

Row measure(Child& child, const std::string& command, const std::string& what, const Options& options) {
  Row row{what};
  const double before = child.send("cpu");
  child.send(command, &row.exposed);
  sleepFor(options.settle);
  row.settling = child.send("cpu") - before;
  row.rate = idleRate(child, options.window);
  std::printf("  %-26s %8.4f CPU s/s   (%.3f CPU s in the %.1f s after the change; window %s)\n", what.c_str(),
              row.rate, row.settling, options.settle, row.exposed ? "exposed" : "not exposed");
  std::fflush(stdout);
  return row;
}

std::vector<std::string> sectionNames(const Options& options) {
  if (!options.sections.empty()) return options.sections;
  std::vector<std::string> names;
  for (AppSection section : kAllSections) names.push_back(rawValue(section).toStdString());
  return names;
}

void runPhases(Child& child, const Options& options) {
  std::vector<Row> rows;
  std::printf("idle, each screen shown (settle %.1f s, then %.1f s measured):\n", options.settle, options.window);
  for (const std::string& name : sectionNames(options))
    rows.push_back(measure(child, "section " + name, name, options));
  const std::string first = rawValue(kAllSections.front()).toStdString();
  measure(child, "section " + first, first + " again", options);
  std::printf("window not visible (on %s):\n", first.c_str());
  const Row hidden = measure(child, "hide", "hidden", options);
  measure(child, "show", "shown again", options);
  const Row minimised = measure(child, "minimize", "minimised", options);
  child.send("show");
  double worst = 0;
  std::string worstName;
  for (const Row& row : rows)
    if (row.rate >= worst) worst = row.rate, worstName = row.what;
  const double notVisible = std::max(hidden.rate, minimised.rate);
  std::printf("goal shown ≤ 0.02 CPU s/s: %s (worst %.4f, %s); not visible ≤ 0.005: %s (worst %.4f)\n",
              worst <= 0.02 ? "met" : "MISSED", worst, worstName.c_str(), notVisible <= 0.005 ? "met" : "MISSED",
              notVisible);
}

Options readOptions(int argc, char** argv) {
  Options o;
  bench::applyOptions(argc, argv,
                      {bench::flagOption("--keep", o.keep), bench::valueOption("--nodes", o.nodes),
                       bench::valueOption("--settle", o.settle), bench::valueOption("--window", o.window),
                       bench::listOption("--sections", o.sections)},
                      "bench_ui_idle [--nodes N] [--settle S] [--window W] [--sections a,b,…] [--keep]");
  return o;
}

// A temporary home with its data, settings, cache and runtime folders, set in this process's
// environment for the child; with a saved scan of `nodes` nodes unless 0.
std::string makeHome(size_t nodes) {
  const std::string home = bench::makeBenchHome("/tmp/tolvex-bench-idle.XXXXXX");
  if (home.empty()) return {};
  unsetenv("TOLVEX_NO_ANIMATIONS");
  if (nodes > 0) {
    std::printf("saved scan: %zu nodes\n", bench::saveGeneratedScan(nodes));
  }
  return home;
}

void printLoad() {
  double load[3] = {};
  if (::getloadavg(load, 3) == 3) std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && !std::strcmp(argv[1], "--child")) return runChild(argc, argv, false);
  if (argc >= 2 && !std::strcmp(argv[1], "--child-scan")) return runChild(argc, argv, true);
  const Options options = readOptions(argc, argv);
  const std::string home = makeHome(options.nodes);
  if (home.empty()) return 1;
  printLoad();
  const std::string exe = bench::ownExecutable();
  Child child;
  if (exe.empty() || !child.start(exe, options.nodes > 0 ? "--child-scan" : "--child")) return 1;
  double readyCpu = -1;
  if (std::sscanf(child.line().c_str(), "ready %lf", &readyCpu) != 1) return 1;
  std::printf("on screen after %.3f CPU s\n", readyCpu);
  afterRestore(child, readyCpu, 3.0);
  runPhases(child, options);
  child.send("quit");
  child.finish();
  printLoad();
  if (options.keep)
    std::printf("kept: %s\n", home.c_str());
  else
    std::filesystem::remove_all(home);
  return 0;
}
