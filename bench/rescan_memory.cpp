// The resident memory of repeated rescans of one tree, as the application does them: a new walk with a
// new scanner, its snapshot taken, the previous result let go once the new one is in place. Generates
// a tree of about N files (eight to a folder) and prints the resident size after each rescan, with
// glibc's count of bytes in use and held free in the main arena, and the CPU time of the release.
//   bench_rescan_memory [--files N] [--rescans R] [--dir PARENT] [--keep]
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "BenchOptions.h"
#include "GeneratedTree.h"
#include "model/ScanResult.h"
#include "model/Scanner.h"
#include "ProcessClock.h"
#include "platform/LargeBlockReuse.h"
#include "system/ScanSnapshot.h"

using namespace tolvex;
using tolvex::bench::cpuSeconds;

namespace {

struct Options {
  size_t files = 200000;
  int rescans = 20;
  std::string parent = std::filesystem::temp_directory_path().string();
  bool keep = false;
};

Options parse(int argc, char** argv) {
  Options o;
  bench::applyOptions(argc, argv,
                      {bench::valueOption("--files", o.files), bench::atLeastOneOption("--rescans", o.rescans),
                       bench::valueOption("--dir", o.parent), bench::flagOption("--keep", o.keep)},
                      "bench_rescan_memory [--files N] [--rescans R] [--dir PARENT] [--keep]");
  return o;
}

double residentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  keepLargeBlocksForReuse();  // as the application starts
  const std::string root = options.parent + "/tolvex-bench-rescan-" + std::to_string(options.files);
  bench::makeGeneratedTree(root, options.files);

  std::printf("%7s %9s %10s %10s %10s %9s\n", "rescan", "folders", "RSS MB", "in use MB", "free MB", "cpu ms");
  std::optional<ScanResult> current;
  for (int rescan = 0; rescan <= options.rescans; ++rescan) {
    Scanner scanner;
    std::optional<ScanResult> result = scanner.walk(root, {}, [](int64_t, int64_t, const std::string&) {});
    if (!result) {
      std::fprintf(stderr, "the walk failed\n");
      return 1;
    }
    const ScanSnapshot snapshot = ScanSnapshot::fromScan(*result, 0);
    const double cpu0 = cpuSeconds();
    std::optional<ScanResult> previous = std::move(current);
    current = std::move(result);
    previous.reset();
    const double releaseMs = (cpuSeconds() - cpu0) * 1e3;
    const struct mallinfo2 info = mallinfo2();
    std::printf("%7d %9zu %10.1f %10.1f %10.1f %9.1f\n", rescan, static_cast<size_t>(current->totalDirectories), residentMB(),
                static_cast<double>(info.uordblks) / 1e6, static_cast<double>(info.fordblks) / 1e6, releaseMs);
  }
  if (!options.keep) std::filesystem::remove_all(root);
  return 0;
}
