// The resident memory of the running application across rescans of one tree: the whole window, its
// screens, the archive save and the trends, as a user rescanning the same folder sees them.
//
// The application runs in a child process (this program with `--child`, offscreen, with temporary
// home and data folders), started as main() starts it; or alone (`--child`, its commands piped in,
// e.g. under heaptrack). The parent generates a tree of about
// `--files` files and sends the child one command a line: rescan the tree (answered once the new
// scan is published), show a screen, give back free heap (`trim`, to tell held-free memory from live),
// and report its memory: the resident size, glibc's bytes in use and held free over every arena, the
// arena count, and its own CPU time.
//
//   bench_ui_rescan_memory [--files N] [--rescans R] [--settle S] [--sections explorer,overview,…]
//                          [--dir PARENT] [--keep]
//
// Pin it (`taskset -c 6,7 bench_ui_rescan_memory`): the child inherits the processors. Goal: after
// the first few rescans, a rescan leaves the resident size where the previous one left it.

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchOptions.h"
#include "ChildCommands.h"
#include "ChildProcess.h"
#include "GeneratedTree.h"
#include "ProcessClock.h"
#include "app/AppSection.h"
#include "app/AppState.h"
#include "platform/LargeBlockReuse.h"
#include "shell/MainWindow.h"
#include "shell/TolvexApp.h"

using namespace tolvex;

namespace {

// ---- The child ---------------------------------------------------------------------------------------

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// The resident size by kind of mapping: the main arena's ([heap]), other anonymous memory (the
// threads' arenas, their stacks, the scan's own blocks) and files (the libraries' pages).
struct ResidentParts {
  double heapMB = 0, anonymousMB = 0, filesMB = 0;
};

ResidentParts residentParts() {
  ResidentParts parts;
  std::ifstream smaps("/proc/self/smaps");
  double* current = nullptr;
  for (std::string line; std::getline(smaps, line);) {
    if (line.rfind("Rss:", 0) == 0) {
      if (current) *current += std::atof(line.c_str() + 4) / 1000;  // kB
    } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
      // "start-end perms offset dev inode [path]": the path, if any, from the sixth field on.
      size_t at = 0;
      for (int field = 0; field < 5 && at != std::string::npos; ++field) at = line.find(' ', at + 1);
      const size_t path = at == std::string::npos ? std::string::npos : line.find_first_not_of(' ', at);
      const std::string name = path == std::string::npos ? std::string() : line.substr(path);
      current = name == "[heap]" ? &parts.heapMB : name.empty() || name[0] == '[' ? &parts.anonymousMB : &parts.filesMB;
    }
  }
  return parts;
}

// glibc's own account over every arena (mallinfo2 sees the main arena only): bytes taken from the
// system, held free in its bins, and the number of arenas.
struct HeapFigures {
  double systemMB = 0, freeMB = 0, mmapMB = 0;
  int arenas = 0;
};

double attribute(const std::string& text, size_t at, const char* name) {
  const size_t found = text.find(name, at);
  return found == std::string::npos ? 0 : std::atof(text.c_str() + found + std::strlen(name));
}

HeapFigures heapFigures() {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* stream = ::open_memstream(&buffer, &size);
  if (!stream) return {};
  ::malloc_info(0, stream);
  std::fclose(stream);
  const std::string xml(buffer, size);
  std::free(buffer);
  HeapFigures figures;
  for (size_t at = 0; (at = xml.find("<heap nr=", at)) != std::string::npos; ++at) ++figures.arenas;
  // The totals follow the last heap.
  const size_t totals = xml.rfind("</heap>");
  if (totals == std::string::npos) return figures;
  const size_t fast = xml.find("<total type=\"fast\"", totals), rest = xml.find("<total type=\"rest\"", totals);
  const size_t mmap = xml.find("<total type=\"mmap\"", totals), current = xml.find("<system type=\"current\"", totals);
  figures.freeMB = (attribute(xml, fast, "size=\"") + attribute(xml, rest, "size=\"")) / 1e6;
  figures.mmapMB = attribute(xml, mmap, "size=\"") / 1e6;
  figures.systemMB = attribute(xml, current, "size=\"") / 1e6;
  return figures;
}

void rescan(AppState& state, const std::string& root) {
  const int64_t before = state.revision();
  state.startScan(ScanTarget::folder(root));
  while (state.isScanning() || state.revision() == before)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs one command line; false for an unknown one.
bool runCommand(TolvexApp& tolvex, const std::string& line) {
  if (line.rfind("rescan ", 0) == 0) {
    rescan(tolvex.state(), line.substr(7));
  } else if (line.rfind("section ", 0) == 0) {
    const std::optional<AppSection> section = appSectionFromRaw(QString::fromStdString(line.substr(8)));
    if (!section) return false;
    tolvex.state().setSection(*section);
  } else if (line.rfind("settle ", 0) == 0) {  // the archive save and the screen's pictures finish
    QEventLoop loop;
    QTimer::singleShot(std::atoi(line.c_str() + 7), &loop, &QEventLoop::quit);
    loop.exec();
  } else if (line == "trim") {
    ::malloc_trim(0);
  } else if (line == "quit") {
    QCoreApplication::quit();
  } else if (line == "leave") {
    // At once, without running a destructor (static caches included): a heap profiler's "leaks" are
    // then everything the application held at this moment.
    std::fflush(stdout);
    ::_exit(0);
  } else if (line != "mem") {
    return false;
  }
  QCoreApplication::processEvents();
  const HeapFigures heap = heapFigures();
  const ResidentParts parts = residentParts();
  char text[200];
  std::snprintf(text, sizeof text, "ok rss=%.1f system=%.1f free=%.1f mmap=%.1f arenas=%d cpu=%.3f brk=%.1f anon=%.1f",
                residentMegabytes(), heap.systemMB, heap.freeMB, heap.mmapMB, heap.arenas, bench::cpuSeconds(),
                parts.heapMB, parts.anonymousMB);
  bench::reply(text);
  return true;
}

int runChild(int argc, char** argv) {
  keepLargeBlocksForReuse();
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  QApplication::setQuitOnLastWindowClosed(false);
  TolvexApp tolvex;
  tolvex.window().show();
  QCoreApplication::processEvents();
  bench::reply("ready");
  const bench::CommandReader commands([&](const std::string& line) { return runCommand(tolvex, line); });
  return app.exec();
}

// ---- The parent ----------------------------------------------------------------------------------------

struct Options {
  size_t files = 200000;
  int rescans = 20;
  double settle = 2;
  std::vector<std::string> sections{"explorer"};
  std::string parent = std::filesystem::temp_directory_path().string();
  bool keep = false;
};

Options readOptions(int argc, char** argv) {
  Options o;
  bench::applyOptions(argc, argv,
                      {bench::flagOption("--keep", o.keep), bench::valueOption("--files", o.files),
                       bench::atLeastOneOption("--rescans", o.rescans), bench::valueOption("--settle", o.settle),
                       bench::valueOption("--dir", o.parent), bench::listOption("--sections", o.sections)},
                      "bench_ui_rescan_memory [--files N] [--rescans R] [--settle S] [--sections a,b] [--dir PARENT] "
                      "[--keep]");
  return o;
}

struct Reading {
  double rss = 0, system = 0, free = 0, mmap = 0, cpu = 0, brk = 0, anonymous = 0;
  int arenas = 0;
};

Reading parseReading(const std::string& text) {
  Reading r;
  std::sscanf(text.c_str(), "ok rss=%lf system=%lf free=%lf mmap=%lf arenas=%d cpu=%lf brk=%lf anon=%lf", &r.rss,
              &r.system, &r.free, &r.mmap, &r.arenas, &r.cpu, &r.brk, &r.anonymous);
  return r;
}

void printRow(const char* what, int rescan, double wall, double cpu, const Reading& r) {
  std::printf("%-8s %4d %8.2f %8.2f %9.1f %10.1f %9.1f %8.1f %7d %9.1f %9.1f\n", what, rescan, wall, cpu, r.rss,
              r.system - r.free, r.free, r.mmap, r.arenas, r.brk, r.anonymous);
  std::fflush(stdout);
}

void runRescans(bench::ChildProcess& child, const std::string& root, const Options& options) {
  // "in use" is what glibc has not put back in its bins (the tops of its arenas and its per-thread
  // caches included); "[heap]" and "other anon" split the resident size of anonymous memory.
  std::printf("%-8s %4s %8s %8s %9s %10s %9s %8s %7s %9s %10s\n", "", "scan", "wall s", "cpu s", "RSS MB", "in use MB",
              "free MB", "mmap MB", "arenas", "[heap] MB", "other anon");
  Reading last = parseReading(child.ask("mem"));
  printRow("start", 0, 0, last.cpu, last);
  for (int rescan = 1; rescan <= options.rescans; ++rescan) {
    const double wall0 = bench::wallSeconds();
    child.ask("rescan " + root);
    const std::string& section = options.sections[static_cast<size_t>(rescan) % options.sections.size()];
    child.ask("section " + section);
    child.ask("settle " + std::to_string(static_cast<int>(options.settle * 1000)));
    const Reading now = parseReading(child.ask("mem"));
    printRow("rescan", rescan, bench::wallSeconds() - wall0, now.cpu - last.cpu, now);
    last = now;
  }
  const Reading trimmed = parseReading(child.ask("trim"));
  printRow("trimmed", options.rescans, 0, trimmed.cpu - last.cpu, trimmed);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && !std::strcmp(argv[1], "--child")) return runChild(argc, argv);
  const Options options = readOptions(argc, argv);
  const std::string root = options.parent + "/tolvex-bench-rescan-" + std::to_string(options.files);
  bench::makeGeneratedTree(root, options.files);
  const std::string home = bench::makeBenchHome("/tmp/tolvex-bench-rescan-home.XXXXXX");
  if (home.empty()) return 1;
  unsetenv("TOLVEX_NO_ANIMATIONS");
  const std::string exe = bench::ownExecutable();
  bench::ChildProcess child;
  if (exe.empty() || !child.start(exe, "--child") || child.line() != "ready") return 1;
  runRescans(child, root, options);
  child.ask("quit");
  child.finish();
  std::filesystem::remove_all(home);
  if (!options.keep) std::filesystem::remove_all(root);
  return 0;
}
