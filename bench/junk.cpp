// Times the junk search on a generated Linux home whose cache home (~/.cache) holds 100,000 files,
// against `du -s` of that ~/.cache, in one run: alternating rounds (the order flips each round), after
// one warming run of each, with the wall time and the CPU time (user + system, all threads) of each.
// The search reads every rule's folders and measures each cache entry; du walks the same tree once.
//   bench_junk [--files N] [--rounds R] [--cpus LIST] [--keep | --home HOME]
// --keep leaves the generated home in /tmp; --home measures such a home again without generating one.
// --cpus pins this process, and so du too, to the listed processors ("2,3"); run it the same way
// with `taskset -c 2,3 bench_junk` to pin the search's threads from their start.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "BenchOptions.h"
#include "BestTime.h"
#include "ProgramRun.h"
#include "engines/JunkFinder.h"
#include "model/FolderSize.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"

using namespace tolvex;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void die(const char* what) {
  std::perror(what);
  std::exit(1);
}

void writeFile(const std::string& path, size_t bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) die(path.c_str());
  const std::string data(bytes, 'x');
  if (::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) die("write");
  ::close(fd);
}

// How a real ~/.cache spreads its files: browsers' cache entries, thumbnails, shader and font caches,
// and the tool caches (pip, Hugging Face, Go), each with its own depth and fan-out.
struct CacheKind {
  const char* folder;
  double share;
  int perFolder;
  size_t bytes;
};

int64_t generate(const std::string& cache, int64_t files) {
  const CacheKind kinds[] = {
      {"mozilla/firefox/x1.default-release/cache2/entries", 0.35, 5000, 3000},
      {"google-chrome/Default/Cache/Cache_Data", 0.20, 4000, 6000},
      {"thumbnails/normal", 0.10, 2000, 9000},
      {"thumbnails/large", 0.05, 2000, 20000},
      {"mesa_shader_cache", 0.10, 200, 2000},
      {"fontconfig", 0.002, 200, 30000},
      {"pip/http-v2", 0.10, 50, 12000},
      {"huggingface/hub/models--x/blobs", 0.01, 500, 40000},
      {"go-build", 0.088, 100, 5000},
  };
  int64_t made = 0;
  for (const CacheKind& kind : kinds) {
    // The last kind takes what the rounding of the others left, so the total is exact.
    const bool last = &kind == &kinds[std::size(kinds) - 1];
    const auto count = last ? files - made : static_cast<int64_t>(static_cast<double>(files) * kind.share);
    for (int64_t i = 0; i < count; ++i) {
      const std::string folder = appendPath(appendPath(cache, kind.folder), std::to_string(i / kind.perFolder));
      if (i % kind.perFolder == 0 && !makeFolders(folder)) die(folder.c_str());
      writeFile(appendPath(folder, std::to_string(i)), kind.bytes);
      ++made;
    }
  }
  return made;
}

struct Timing {
  double wall = 0;
  double cpu = 0;
};

Timing search(const Places& places, int64_t* total) {
  rusage before{}, after{};
  ::getrusage(RUSAGE_SELF, &before);
  const auto start = Clock::now();
  const auto findings = findJunk(JunkRule::all(), places, true, 1.8e9);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  ::getrusage(RUSAGE_SELF, &after);
  *total = 0;
  for (const JunkFinding& finding : findings) *total += finding.totalSize();
  return {wall, bench::cpuSeconds(after) - bench::cpuSeconds(before)};
}

Timing du(const std::string& folder, int64_t* total) {
  const bench::ProgramRun run = bench::runProgram({"du", "-s", "--block-size=1", folder});
  if (!run.started) die("du");
  *total = std::strtoll(run.output.c_str(), nullptr, 10);
  return {run.seconds, run.cpu};
}

void pin(const std::string& list) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (const std::string& processor : bench::commaList(list)) CPU_SET(std::stoi(processor), &set);
  if (::sched_setaffinity(0, sizeof set, &set) != 0) die("sched_setaffinity");
}

int usableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  return CPU_COUNT(&set);
}

}  // namespace

int main(int argc, char** argv) {
  int64_t files = 100'000;
  int rounds = 5;
  bool keep = false;
  std::string kept;
  bench::applyOptions(argc, argv,
                      {bench::valueOption("--files", files),
                       bench::atLeastOneOption("--rounds", rounds),
                       {"--cpus", [](const std::string& v) { pin(v); }},
                       bench::flagOption("--keep", keep),
                       bench::valueOption("--home", kept)},
                      "bench_junk [--files N] [--rounds R] [--cpus LIST] [--keep | --home HOME]");
  char pattern[] = "/tmp/tolvex-bench-junk.XXXXXX";
  if (kept.empty() && !::mkdtemp(pattern)) die("mkdtemp");
  const std::string home = kept.empty() ? std::string(pattern) : kept;
  const Places places = Places::forHome(home);
  const int64_t made = kept.empty() ? generate(places.cacheHome, files) : folderSize(places.cacheHome).count;
  if (!makeFolders(places.trashFiles)) die("trash");
  keep = keep || !kept.empty();
  std::printf("home %s: %" PRId64 " files in ~/.cache; %d rounds on %d processors\n", home.c_str(), made, rounds,
              usableProcessors());

  int64_t ourTotal = 0, duTotal = 0;
  search(places, &ourTotal);  // warms the cache
  du(places.cacheHome, &duTotal);
  std::vector<double> ourWall, ourCpu, duWall, duCpu;
  for (int round = 0; round < rounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      if ((turn == 0) == (round % 2 == 0)) {
        const Timing t = search(places, &ourTotal);
        ourWall.push_back(t.wall);
        ourCpu.push_back(t.cpu);
      } else {
        const Timing t = du(places.cacheHome, &duTotal);
        duWall.push_back(t.wall);
        duCpu.push_back(t.cpu);
      }
    }
  }
  const double ow = bench::median(ourWall), oc = bench::median(ourCpu), dw = bench::median(duWall),
               dc = bench::median(duCpu);
  std::printf("junk search: wall %.3f s, CPU %.3f s (median); found %" PRId64 " bytes\n", ow, oc, ourTotal);
  std::printf("du -s ~/.cache: wall %.3f s, CPU %.3f s (median); %" PRId64 " bytes\n", dw, dc, duTotal);
  std::printf("ratio search/du: wall %.2f, CPU %.2f\n", ow / dw, oc / dc);
  if (keep)
    std::printf("kept: %s\n", home.c_str());
  else if (std::system(("rm -rf -- '" + home + "'").c_str()) != 0)
    std::printf("could not remove %s\n", home.c_str());
  return 0;
}
