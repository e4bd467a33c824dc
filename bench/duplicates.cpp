// Duplicate finder benchmark: generates a tree of real files (about 100,000 by default: small files,
// a few percent of large ones, with exact duplicates, same-size files that differ early or late, and a
// few very large ones), then times findDuplicates over its scan against rdfind and jdupes on the same
// tree in the same run, checks that all three find the same groups, and prints the ratios.
//
//   bench_duplicates [--files N] [--rounds R] [--dir PARENT] [--keep] [--tree FOLDER]
//
// The tree is written under PARENT (default $TMPDIR or /tmp) and removed afterwards unless --keep.
// With --tree it is written to FOLDER once and kept; a later run with the same FOLDER and N finds it
// there (FOLDER.complete marks it written) and only works out what it holds, so several runs, of
// two builds say, can alternate on one tree.
// Every tool runs on a warm page cache: one untimed round first, then R timed rounds; medians are
// reported. The peers get the finder's minimum size (1 MiB), so all three compare the same files.
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BenchOptions.h"
#include "BestTime.h"
#include "engines/DuplicateFinder.h"
#include "platform/Process.h"
#include "model/Scanner.h"

using namespace tolvex;
using Clock = std::chrono::steady_clock;
using Groups = std::set<std::set<std::string>>;

namespace {

constexpr int64_t kMinimum = 1 << 20;

struct SplitMix {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int64_t range(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(next() % static_cast<uint64_t>(high - low));
  }
};

std::string contentFor(uint64_t seed, size_t length) {
  SplitMix random{seed};
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; i += 8) {
    const uint64_t value = random.next();
    std::memcpy(bytes.data() + i, &value, std::min<size_t>(8, length - i));
  }
  return bytes;
}

void writeFile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      std::perror(path.c_str());
      std::exit(1);
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

struct Tree {
  std::string root;
  int64_t files = 0;
  int64_t bytes = 0;
  int64_t largeFiles = 0;
  int64_t hashedBytes = 0;  // the first 64 KiB of every colliding file, and all of those that match there
  Groups expected;          // the duplicate groups of files of at least 1 MiB
};

Tree generate(const std::string& root, int64_t fileCount, bool write) {
  Tree tree;
  tree.root = root;
  SplitMix random{20240601};
  const int folders = 1000;
  for (int d = 0; d < 100; ++d) {
    char name[64];
    std::snprintf(name, sizeof name, "%s/d%02d", root.c_str(), d);
    ::mkdir(name, 0755);
    for (int e = 0; e < folders / 100; ++e) {
      std::snprintf(name, sizeof name, "%s/d%02d/e%02d", root.c_str(), d, e);
      ::mkdir(name, 0755);
    }
  }
  auto place = [&](const std::string& name) {
    char folder[64];
    std::snprintf(folder, sizeof folder, "/d%02d/e%02d/", static_cast<int>(random.range(0, 100)),
                  static_cast<int>(random.range(0, folders / 100)));
    return root + folder + name;
  };
  auto add = [&](const std::string& path, const std::string& bytes) {
    if (write) writeFile(path, bytes);
    tree.files += 1;
    tree.bytes += static_cast<int64_t>(bytes.size());
    if (static_cast<int64_t>(bytes.size()) >= kMinimum) tree.largeFiles += 1;
  };
  const auto scale = [&](int64_t count) { return std::max<int64_t>(1, count * fileCount / 100000); };
  uint64_t seed = 1;

  // Large files: unique sizes, duplicate groups, same-size pairs that differ early or late, very large ones.
  for (int64_t i = 0; i < scale(1000); ++i)
    add(place("unique-" + std::to_string(i) + ".bin"),
        contentFor(seed++, static_cast<size_t>(random.range(kMinimum, kMinimum + (kMinimum >> 3)))));
  for (int64_t g = 0; g < scale(200); ++g) {
    const auto length = static_cast<size_t>(random.range(kMinimum + (kMinimum >> 3), 2 * kMinimum));
    const std::string bytes = contentFor(seed++, length);
    std::set<std::string> group;
    const int64_t copies = random.range(2, 5);
    for (int64_t c = 0; c < copies; ++c) {
      const std::string path = place("dup-" + std::to_string(g) + "-" + std::to_string(c) + ".bin");
      add(path, bytes);
      group.insert(path);
      tree.hashedBytes += 65536 + static_cast<int64_t>(length);
    }
    tree.expected.insert(group);
  }
  for (int64_t p = 0; p < scale(150); ++p) {
    const auto length = static_cast<size_t>(random.range(2 * kMinimum, 3 * kMinimum));
    std::string bytes = contentFor(seed++, length);
    add(place("pair-" + std::to_string(p) + "-a.bin"), bytes);
    const bool late = p % 2 == 0;
    const auto at =
        static_cast<size_t>(late ? random.range(65536, static_cast<int64_t>(length)) : random.range(0, 65536));
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    add(place("pair-" + std::to_string(p) + "-b.bin"), bytes);
    tree.hashedBytes += 2 * 65536 + (late ? 2 * static_cast<int64_t>(length) : 0);
  }
  {
    const size_t big = 64u << 20;
    const std::string same = contentFor(seed++, big);
    std::set<std::string> group;
    for (int c = 0; c < 2; ++c) {
      const std::string path = place("big-same-" + std::to_string(c) + ".bin");
      add(path, same);
      group.insert(path);
    }
    tree.expected.insert(group);
    std::string other = contentFor(seed++, big + 4096);
    add(place("big-end-a.bin"), other);
    other.back() = static_cast<char>(other.back() ^ 1);
    add(place("big-end-b.bin"), other);
    tree.hashedBytes += 2 * (65536 + static_cast<int64_t>(big)) + 2 * (65536 + static_cast<int64_t>(big) + 4096);
  }

  // Small files, some of them copies of each other (below the minimum: nobody compares them).
  std::string previous;
  for (int64_t i = 0; tree.files < fileCount; ++i) {
    std::string bytes = (i % 33 == 1) ? previous : contentFor(seed++, static_cast<size_t>(random.range(0, 8192)));
    add(place("small-" + std::to_string(i) + ".dat"), bytes);
    previous = std::move(bytes);
  }
  return tree;
}

// Runs a program with an argument vector (no shell); its standard output, or none on failure.
std::optional<std::string> run(const std::vector<std::string>& argv) {
  auto result = runProcess(argv);
  if (!result || result->exitStatus != 0) return std::nullopt;
  return std::move(result->output);
}

bool have(const std::string& program) { return run({program, "--version"}) || run({program, "-v"}); }

Groups fromRdfind(const std::string& results) {
  std::map<long, std::set<std::string>> byId;
  std::istringstream in(results);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string type, depth, size, device, inode, priority;
    long id = 0;
    fields >> type >> id >> depth >> size >> device >> inode >> priority;
    std::string name;
    std::getline(fields >> std::ws, name);
    byId[std::labs(id)].insert(name);
  }
  Groups groups;
  for (auto& [id, files] : byId)
    if (files.size() > 1) groups.insert(files);
  return groups;
}

Groups fromJdupes(const std::string& output) {
  Groups groups;
  std::set<std::string> current;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      if (current.size() > 1) groups.insert(current);
      current.clear();
    } else {
      current.insert(line);
    }
  }
  if (current.size() > 1) groups.insert(current);
  return groups;
}

Groups fromFinder(const std::vector<DuplicateGroup>& found) {
  Groups groups;
  for (const auto& group : found) {
    std::set<std::string> files;
    for (const FileNode* file : group.files) files.insert(file->path());
    groups.insert(files);
  }
  return groups;
}

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// User and system time so far of this process (all its threads) or of its waited-for children.
double cpuSeconds(int who) {
  struct rusage usage {};
  ::getrusage(who, &usage);
  return bench::cpuSeconds(usage);
}

using bench::median;

struct Options {
  int64_t fileCount = 100000;
  int rounds = 3;
  bool keep = false;
  std::string fixedTree;
  std::string parent;
};

Options readOptions(int argc, char** argv) {
  Options o;
  const char* tmp = std::getenv("TMPDIR");
  o.parent = tmp && *tmp ? tmp : "/tmp";
  bench::applyOptions(argc, argv,
                      {bench::valueOption("--files", o.fileCount), bench::atLeastOneOption("--rounds", o.rounds),
                       bench::valueOption("--dir", o.parent), bench::flagOption("--keep", o.keep),
                       bench::valueOption("--tree", o.fixedTree)},
                      "bench_duplicates [--files N] [--rounds R] [--dir PARENT] [--keep] [--tree FOLDER]");
  return o;
}

// What each contender took over the warm rounds, and the groups each found in the last one.
struct Timings {
  std::vector<double> scan, finder, rdfind, jdupes, finderCpu, jdupesCpu;
  Groups finderGroups, rdfindGroups, jdupesGroups;
  bool haveRdfind = false, haveJdupes = false;
};

// rdfind's groups of `root` (a dry run that writes its results to `results`), and its time.
double runRdfind(const std::string& root, const std::string& results, Groups& groups) {
  const auto start = Clock::now();
  auto out = run({"rdfind", "-dryrun", "true", "-minsize", std::to_string(kMinimum), "-makeresultsfile", "true",
                  "-outputname", results, root});
  const double took = seconds(start);
  std::string text;
  if (FILE* file = std::fopen(results.c_str(), "r")) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
  }
  if (!out) std::printf("  rdfind failed\n");
  groups = fromRdfind(text);
  return took;
}

// jdupes' groups of `root`, its time and its CPU time.
std::pair<double, double> runJdupes(const std::string& root, Groups& groups) {
  const auto start = Clock::now();
  const double childStart = cpuSeconds(RUSAGE_CHILDREN);
  auto out = run({"jdupes", "-r", "-q", "-X", "size+=:1M", root});
  const std::pair<double, double> took{seconds(start), cpuSeconds(RUSAGE_CHILDREN) - childStart};
  if (!out) std::printf("  jdupes failed\n");
  groups = fromJdupes(out.value_or(""));
  return took;
}

// Scan and findDuplicates, then each peer, `rounds` times after a round that warms every cache.
std::optional<Timings> timeRounds(const std::string& root, int rounds, const std::string& rdfindResults) {
  Timings t;
  t.haveRdfind = have("rdfind");
  t.haveJdupes = have("jdupes");
  if (!t.haveRdfind) std::printf("  rdfind is not installed (apt-get install rdfind): left out\n");
  if (!t.haveJdupes) std::printf("  jdupes is not installed (apt-get install jdupes): left out\n");
  for (int round = 0; round <= rounds; ++round) {  // round 0 is not counted
    auto start = Clock::now();
    Scanner scanner;
    auto scan = scanner.walk(root, {}, nullptr);
    const double scanTime = seconds(start);
    if (!scan) {
      std::fprintf(stderr, "the scan failed\n");
      return std::nullopt;
    }
    start = Clock::now();
    const double cpuStart = cpuSeconds(RUSAGE_SELF);
    const auto groups = findDuplicates(*scan, kMinimum, nullptr);
    const double finderTime = seconds(start), finderCpuTime = cpuSeconds(RUSAGE_SELF) - cpuStart;
    t.finderGroups = fromFinder(groups);
    const double rdfindTime = t.haveRdfind ? runRdfind(root, rdfindResults, t.rdfindGroups) : 0;
    const auto jdupes = t.haveJdupes ? runJdupes(root, t.jdupesGroups) : std::pair<double, double>{0, 0};
    if (round == 0) continue;
    t.scan.push_back(scanTime);
    t.finder.push_back(finderTime);
    t.rdfind.push_back(rdfindTime);
    t.jdupes.push_back(jdupes.first);
    t.finderCpu.push_back(finderCpuTime);
    t.jdupesCpu.push_back(jdupes.second);
  }
  return t;
}

// SHA-256 through hashFile on one large file already in the page cache, in MB/s.
double hashRate(const Tree& tree) {
  std::string bigFile;
  for (const auto& group : tree.expected)
    for (const auto& path : group)
      if (path.find("big-same") != std::string::npos) bigFile = path;
  std::vector<double> hashTimes;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    hashFile(bigFile);
    hashTimes.push_back(seconds(start));
  }
  return (64.0 * (1 << 20) / 1e6) / median(hashTimes);
}

// Prints whether the contenders agree, their medians and the ratios; returns whether all agree.
bool report(const Tree& tree, const Timings& t, int rounds) {
  const double scanTime = median(t.scan), finderTime = median(t.finder);
  std::printf("\nagreement (groups of files of at least 1 MiB):\n");
  std::printf("  findDuplicates %zu groups: %s the generated ones\n", t.finderGroups.size(),
              t.finderGroups == tree.expected ? "same as" : "DIFFERENT FROM");
  if (t.haveRdfind)
    std::printf("  rdfind         %zu groups: %s findDuplicates\n", t.rdfindGroups.size(),
                t.rdfindGroups == t.finderGroups ? "same as" : "DIFFERENT FROM");
  if (t.haveJdupes)
    std::printf("  jdupes         %zu groups: %s findDuplicates\n", t.jdupesGroups.size(),
                t.jdupesGroups == t.finderGroups ? "same as" : "DIFFERENT FROM");

  std::printf("\nmedian of %d warm rounds:\n", rounds);
  std::printf("  scan (Scanner::walk)          %8.3f s\n", scanTime);
  std::printf("  findDuplicates over the scan  %8.3f s   (CPU %.3f s; %.0f MB of colliding contents, %.0f MB/s)\n",
              finderTime, median(t.finderCpu), static_cast<double>(tree.hashedBytes) / 1e6,
              static_cast<double>(tree.hashedBytes) / 1e6 / finderTime);
  std::printf("  scan + findDuplicates         %8.3f s\n", scanTime + finderTime);
  double fastest = 0;
  if (t.haveRdfind) {
    fastest = median(t.rdfind);
    std::printf("  rdfind -dryrun true           %8.3f s\n", fastest);
  }
  if (t.haveJdupes) {
    const double jdupes = median(t.jdupes);
    std::printf("  jdupes -r -q                  %8.3f s   (CPU %.3f s)\n", jdupes, median(t.jdupesCpu));
    fastest = fastest > 0 ? std::min(fastest, jdupes) : jdupes;
  }
  std::printf("  SHA-256 (hashFile, 64 MiB cached) %.0f MB/s\n", hashRate(tree));
  if (fastest > 0) {
    std::printf("\nratios (the faster peer's time / ours; above 1 means we are faster):\n");
    if (t.haveRdfind) std::printf("  rdfind / findDuplicates          %.2f\n", median(t.rdfind) / finderTime);
    if (t.haveJdupes) std::printf("  jdupes / findDuplicates          %.2f\n", median(t.jdupes) / finderTime);
    std::printf("  faster peer / findDuplicates     %.2f\n", fastest / finderTime);
    std::printf("  faster peer / (scan + find)      %.2f\n", fastest / (scanTime + finderTime));
  }
  return t.finderGroups == tree.expected && (!t.haveRdfind || t.rdfindGroups == t.finderGroups) &&
         (!t.haveJdupes || t.jdupesGroups == t.finderGroups);
}

}  // namespace

int main(int argc, char** argv) {
  Options o = readOptions(argc, argv);
  std::string root = o.fixedTree.empty() ? o.parent + "/tolvex-bench-dupes.XXXXXX" : o.fixedTree;
  if (o.fixedTree.empty() ? !::mkdtemp(root.data()) : ::mkdir(root.c_str(), 0755) != 0 && errno != EEXIST) {
    std::perror(root.c_str());
    return 1;
  }
  const std::string completeMark = root + ".complete";
  const bool written = !o.fixedTree.empty() && ::access(completeMark.c_str(), F_OK) == 0;
  std::printf("%s %lld files under %s ...\n", written ? "reusing" : "generating", static_cast<long long>(o.fileCount),
              root.c_str());
  const auto start = Clock::now();
  const Tree tree = generate(root, o.fileCount, !written);
  ::sync();
  if (!o.fixedTree.empty()) {
    o.keep = true;
    writeFile(completeMark, "");
  }
  std::printf("  %lld files, %.2f GB, %lld of at least 1 MiB, %zu duplicate groups (%.1f s)\n",
              static_cast<long long>(tree.files), static_cast<double>(tree.bytes) / 1e9,
              static_cast<long long>(tree.largeFiles), tree.expected.size(), seconds(start));

  const std::string rdfindResults = root + ".rdfind.txt";
  const std::optional<Timings> timings = timeRounds(root, o.rounds, rdfindResults);
  if (!timings) return 1;
  const bool agree = report(tree, *timings, o.rounds);

  ::unlink(rdfindResults.c_str());
  if (!o.keep)
    nftw(
        root.c_str(), [](const char* path, const struct stat*, int, FTW*) { return ::remove(path), 0; }, 64,
        FTW_DEPTH | FTW_PHYS);
  return agree ? 0 : 1;
}
