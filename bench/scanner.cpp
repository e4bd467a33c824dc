// Times Scanner::walk, on one thread and in parallel, against a bare parallel walker, du, ncdu and gdu
// on the same trees in one run: two generated home folders, then each folder named on the command line
// (/usr when none is). The first home is an ordinary one of about a million entries; the "deep" one
// (1.15 million) has the shape that costs a walk the most memory per node: one entry in eight a
// folder, names of 17 bytes on average, folder chains 80 deep, hard links and symbolic links spread
// over the tree. Every contender runs as its own process, in alternating order round by round; the
// figures are the median wall time and CPU time, their ratios to du's and to the bare walker's,
// entries per second and the peak resident memory of the process. Walks in this process then give
// the memory the tree takes per node, and the result on one thread is checked folder by folder
// against the parallel one and against `du -x --block-size=1`. Fresh processes give how far a walk
// grows at its peak, per node, with the fixed cost of any walk (measured on a small tree) apart.
//
//   bench_scanner [--base DIR] [--entries N] [--rounds R] [--keep] [--shape home|deep] [--no-home]
//                 [FOLDER...]
//
// The homes are generated under DIR (default $TMPDIR or /tmp) and removed afterwards (`--keep`
// leaves them, to be measured again as a FOLDER with `--no-home`). A peer that is not installed is
// left out. Run it pinned (`taskset -c 2-7 bench_scanner ...`): every contender then has the same
// processors, and our walk takes as many threads as it has. Targets: our walk on one thread at most
// 0.75 x du; in parallel at most 0.2 x du and 1.15 x the bare walker's CPU time, and a peak growth of
// at most 130 bytes per node on a tree of a million entries or more.

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "BestTime.h"
#include "ProgramRun.h"
#include "model/Scanner.h"
#include "platform/LargeBlockReuse.h"
#include "platform/TreeWalk.h"

using namespace tolvex;
using Clock = std::chrono::steady_clock;

namespace {

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "bench_scanner: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

// ---------------------------------------------------------------------------------------------
// The generated home folder

class Generator {
 public:
  explicit Generator(uint64_t seed) : random_(seed) {}

  int64_t entries = 0, folders = 0, largeFiles = 0, hardLinks = 0, symlinks = 0, allocatedBytes = 0;
  int64_t largeSpan = 15 * 524288;      // a large file takes 0.5 MB plus up to this much
  bool longNames = false;               // `fill` names entries with `longName`
  std::vector<std::string>* folderPaths = nullptr;  // where `fill` notes every folder it makes

  int mkdirAt(int parent, const std::string& name) {
    if (::mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST) die("mkdir " + name);
    int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) die("open " + name);
    ++entries;
    ++folders;
    return fd;
  }

  // A file of the usual kind: most are small (many sparse, some with a few real blocks); one in
  // `largeEvery` is large (0.5 to 8 MB, allocated with fallocate).
  void file(int dir, const std::string& name, int largeEvery) {
    int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) die("create " + name);
    const uint64_t roll = random_();
    if (largeEvery > 0 && roll % static_cast<uint64_t>(largeEvery) == 0) {
      const int64_t bytes = 524288 + static_cast<int64_t>((roll >> 20) % static_cast<uint64_t>(largeSpan));
      if (::fallocate(fd, 0, 0, bytes) != 0) die("fallocate " + name);
      allocatedBytes += bytes;
      ++largeFiles;
    } else if (roll % 4 == 1) {
      const int64_t bytes = 4096 * static_cast<int64_t>(1 + (roll >> 8) % 4);
      if (::fallocate(fd, 0, 0, bytes) != 0) die("fallocate " + name);
      allocatedBytes += bytes;
    } else {
      if (::ftruncate(fd, static_cast<off_t>(1 + (roll >> 8) % 8000)) != 0) die("truncate " + name);
    }
    ::close(fd);
    ++entries;
  }

  void link(const std::string& target, int dir, const std::string& name) {
    if (::linkat(AT_FDCWD, target.c_str(), dir, name.c_str(), 0) != 0) die("link " + name);
    ++entries;
    ++hardLinks;
  }

  void symlink(const std::string& target, int dir, const std::string& name) {
    if (::symlinkat(target.c_str(), dir, name.c_str()) != 0) die("symlink " + name);
    ++entries;
    ++symlinks;
  }

  // Fills a folder with about `budget` entries: `perFolder` files here, the rest spread over
  // `fanout` subfolders.
  void fill(int dir, const std::string& path, int64_t budget, int perFolder, int fanout,
            const std::vector<const char*>& names, int largeEvery) {
    const int64_t here = std::min<int64_t>(budget, perFolder);
    for (int64_t i = 0; i < here; ++i) {
      const std::string suffix = "-" + std::to_string(i) + ext();
      file(dir, longNames ? longName(suffix) : std::string(names[random_() % names.size()]) + suffix, largeEvery);
    }
    budget -= here;
    if (budget <= 0) return;
    // Each subfolder gets at least a folder's worth of files, so that no empty folders pile up.
    const int64_t folders = std::max<int64_t>(1, std::min<int64_t>(fanout, budget / (perFolder + 1)));
    const int64_t share = (budget - folders) / folders;
    for (int64_t f = 0; f < folders; ++f) {
      const std::string name =
          longNames ? longName("_" + std::to_string(f)) : std::string(names[random_() % names.size()]) + std::to_string(f);
      int sub = mkdirAt(dir, name);
      if (folderPaths) folderPaths->push_back(path + "/" + name);
      const int64_t extra = f == 0 ? (budget - folders) - share * folders : 0;
      fill(sub, path + "/" + name, share + extra, perFolder, fanout, names, largeEvery);
      ::close(sub);
    }
  }

  // A name of 8 to 26 bytes (17 on average), words joined by dashes, ending in `suffix` (which keeps
  // it unique in its folder).
  std::string longName(const std::string& suffix) {
    static const char* const words[] = {"vendor", "chunk", "module", "render", "thumbnail", "cache", "store", "plugin",
                                        "locale", "worker", "bundle", "shader", "session", "palette", "index"};
    const size_t length = 8 + random_() % 19;
    std::string name = words[random_() % (sizeof words / sizeof words[0])];
    while (name.size() + suffix.size() < length) name += std::string("-") + words[random_() % (sizeof words / sizeof words[0])];
    name.resize(std::min(name.size(), std::max<size_t>(3, length > suffix.size() ? length - suffix.size() : 0)));
    return name + suffix;
  }

  std::string ext() {
    static const char* const exts[] = {".js", ".json", ".md",  ".txt", ".jpg", ".png", ".py",  ".c",
                                       "",    ".html", ".css", ".ts",  ".mp3", ".pdf", ".log", ".zip"};
    return exts[random_() % (sizeof exts / sizeof exts[0])];
  }

  uint64_t roll() { return random_(); }

 private:
  std::mt19937_64 random_;
};

// A home folder of about `target` entries.
int64_t generateHome(const std::string& home, int64_t target, Generator& gen) {
  if (::mkdir(home.c_str(), 0755) != 0) die("mkdir " + home);
  int root = ::open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::vector<const char*> docNames = {"report", "notes", "draft", "scan", "invoice", "photo", "IMG", "song"};
  const std::vector<const char*> moduleNames = {"index", "lib",  "dist",   "src",     "package", "utils",
                                                "types", "test", "README", "LICENSE", "core",    "helpers"};
  const std::vector<const char*> cacheNames = {"a0", "b1", "c2", "d3", "e4", "f5", "entry", "blob"};

  auto share = [&](double part) { return static_cast<int64_t>(static_cast<double>(target) * part); };
  struct Area {
    const char* path;
    double part;
    int perFolder, fanout;
    const std::vector<const char*>* names;
    int largeEvery;
  };
  const Area areas[] = {
      {"Documents", 0.06, 30, 6, &docNames, 400},      {"Pictures", 0.04, 60, 5, &docNames, 150},
      {"Music", 0.02, 20, 8, &docNames, 100},          {"Downloads", 0.003, 40, 4, &docNames, 8},
      {".cache", 0.15, 40, 16, &cacheNames, 3000},     {".local/share", 0.05, 25, 8, &cacheNames, 2000},
      {"Library/Caches", 0.02, 30, 8, &cacheNames, 0},
  };
  for (const Area& area : areas) {
    int dir = root;
    std::string path = home;
    for (std::string rest = area.path; !rest.empty();) {
      size_t slash = rest.find('/');
      std::string name = rest.substr(0, slash);
      int sub = gen.mkdirAt(dir, name);
      if (dir != root) ::close(dir);
      dir = sub;
      path += "/" + name;
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    }
    gen.fill(dir, path, share(area.part), area.perFolder, area.fanout, *area.names, area.largeEvery);
    ::close(dir);
  }

  // A store whose files are hard-linked into the projects' node_modules, as pnpm does.
  const std::string store = home + "/.pnpm-store";
  int storeFd = gen.mkdirAt(root, ".pnpm-store");
  std::vector<std::string> storeFiles;
  for (int i = 0; i < 2000; ++i) {
    std::string name = "s" + std::to_string(i) + ".js";
    gen.file(storeFd, name, 0);
    storeFiles.push_back(store + "/" + name);
  }
  ::close(storeFd);

  // Projects, most of their entries in node_modules, one of which nests 40 levels deep.
  int projects = gen.mkdirAt(root, "Projects");
  const int64_t projectBudget = target - gen.entries;
  const int projectCount = 20;
  for (int p = 0; p < projectCount && gen.entries < target; ++p) {
    const std::string name = "app" + std::to_string(p);
    int project = gen.mkdirAt(projects, name);
    const std::string path = home + "/Projects/" + name;
    // The project's share, less its own folders, links and the deep chain.
    const int64_t share = projectBudget / projectCount - 3 - 250 - 51 - (p == 0 ? 160 : 0);
    int src = gen.mkdirAt(project, "src");
    gen.fill(src, path + "/src", share / 20, 20, 4, moduleNames, 0);
    ::close(src);
    int modules = gen.mkdirAt(project, "node_modules");
    gen.fill(modules, path + "/node_modules", share - share / 20, 8, 6, moduleNames, 5000);
    for (int l = 0; l < 250; ++l)
      gen.link(storeFiles[gen.roll() % storeFiles.size()], modules, "linked" + std::to_string(l) + ".js");
    int bin = gen.mkdirAt(modules, ".bin");
    for (int s = 0; s < 50; ++s) gen.symlink("../lib" + std::to_string(s) + "/cli.js", bin, "tool" + std::to_string(s));
    ::close(bin);
    if (p == 0) {
      int deep = modules;
      for (int level = 0; level < 40; ++level) {
        int pkg = gen.mkdirAt(deep, "pkg" + std::to_string(level));
        gen.file(pkg, "index.js", 0);
        gen.file(pkg, "package.json", 0);
        int next = gen.mkdirAt(pkg, "node_modules");
        if (deep != modules) ::close(deep);
        ::close(pkg);
        deep = next;
      }
      if (deep != modules) ::close(deep);
    }
    ::close(modules);
    ::close(project);
  }
  ::close(projects);
  ::close(root);
  return gen.entries;
}

// A home folder of the shape that costs a walk the most memory per node: about `target` entries, one
// in eight a folder, names of 17 bytes on average, folder chains 80 deep, 5,000 more names of
// hard-linked files (one in ten large) spread over the tree, 4,400 symbolic links, and four folders of
// 25,000 files each (a thumbnail cache, a mail folder), whose entries a walk holds before they are laid out.
int64_t generateDeepHome(const std::string& home, int64_t target, Generator& gen) {
  constexpr int kChains = 40, kChainDepth = 80, kLinkTargets = 1000, kLinks = 5000, kSymlinks = 4400;
  constexpr int kFlatFolders = 4, kFlatFiles = 25000;
  if (::mkdir(home.c_str(), 0755) != 0) die("mkdir " + home);
  int root = ::open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) die("open " + home);
  std::vector<std::string> folders{home};
  gen.longNames = true;
  gen.largeSpan = 2 * 524288;
  gen.folderPaths = &folders;
  const int64_t extra =
      kChains * kChainDepth * 3 + kLinkTargets + kLinks + kSymlinks + kFlatFolders * (kFlatFiles + 1);
  gen.fill(root, home, target - extra, 7, 6, {"unused"}, 500);
  gen.folderPaths = nullptr;
  ::close(root);
  auto anyFolder = [&] { return folders[gen.roll() % folders.size()]; };

  for (int c = 0; c < kChains; ++c) {
    int dir = ::open(anyFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) die("open a chain's start");
    for (int level = 0; level < kChainDepth; ++level) {
      gen.file(dir, gen.longName("-c" + std::to_string(level) + ".js"), 0);
      gen.file(dir, gen.longName("-c.json"), 0);
      int sub = gen.mkdirAt(dir, gen.longName("-d" + std::to_string(level)));
      ::close(dir);
      dir = sub;
    }
    ::close(dir);
  }
  for (int f = 0; f < kFlatFolders; ++f) {
    int dir = ::open(anyFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) die("open a flat folder's parent");
    int flat = gen.mkdirAt(dir, gen.longName("_flat" + std::to_string(f)));
    for (int i = 0; i < kFlatFiles; ++i) gen.file(flat, gen.longName("-" + std::to_string(i) + ".png"), 0);
    ::close(flat);
    ::close(dir);
  }
  std::vector<std::string> targets;
  for (int t = 0; t < kLinkTargets; ++t) {
    targets.push_back(anyFolder() + "/" + gen.longName("-t" + std::to_string(t) + ".bin"));
    gen.file(AT_FDCWD, targets.back(), 10);
  }
  for (int l = 0; l < kLinks; ++l)
    gen.link(targets[gen.roll() % targets.size()], AT_FDCWD, anyFolder() + "/" + gen.longName("-h" + std::to_string(l)));
  for (int l = 0; l < kSymlinks; ++l)
    gen.symlink("../" + gen.longName(".so"), AT_FDCWD, anyFolder() + "/" + gen.longName("-s" + std::to_string(l)));
  gen.longNames = false;
  gen.largeSpan = 15 * 524288;
  return gen.entries;
}

// ---------------------------------------------------------------------------------------------
// Measuring

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int64_t residentBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<int64_t>(resident) * ::sysconf(_SC_PAGESIZE);
}

bool installed(const std::string& program) {
  for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
    if (::access((dir + program).c_str(), X_OK) == 0) return true;
  return false;
}

// One run of a program with its output thrown away: wall time and peak resident memory.
struct Run {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system time of the process and its threads
  int64_t peakBytes = 0;
  bool ok = false;
};

Run timed(const std::vector<std::string>& argv, std::string* out = nullptr) {
  bench::ProgramRun program = bench::runProgram(argv, {.quiet = true});
  if (out) out->append(program.output);
  return {program.seconds, program.cpu, program.peakBytes, program.succeeded()};
}

std::string selfPath();

// `bench_scanner --measure PROGRAM ARGS...`: runs the program (its output thrown away) and prints its
// wall time and peak resident memory. A fresh, small process, so that the program's peak is its own:
// a spawned child's peak starts from its parent's size.
int measureOnce(char** argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return 1;
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const double took = seconds(Clock::now() - start);
  const double cpu = bench::cpuSeconds(usage);
  std::printf("%.6f %.6f %ld\n", took, cpu, usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

// One measured run of a contender.
Run measured(const std::vector<std::string>& argv) {
  std::vector<std::string> helper{selfPath(), "--measure"};
  helper.insert(helper.end(), argv.begin(), argv.end());
  std::string out;
  Run run = timed(helper, &out);
  double took = 0, cpu = 0;
  long peakKiB = 0;
  run.ok = run.ok && std::sscanf(out.c_str(), "%lf %lf %ld", &took, &cpu, &peakKiB) == 3;
  run.seconds = took;
  run.cpuSeconds = cpu;
  run.peakBytes = static_cast<int64_t>(peakKiB) * 1024;
  return run;
}

std::string selfPath() {
  std::string self = bench::ownExecutable();
  if (self.empty()) die("readlink /proc/self/exe");
  return self;
}

// The process's resident memory now and at its peak so far, from /proc/self/status.
struct Resident {
  int64_t now = 0, peak = 0;
};
Resident residentStatus() {
  Resident r;
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return r;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    long kib = 0;
    if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) r.now = static_cast<int64_t>(kib) * 1024;
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) r.peak = static_cast<int64_t>(kib) * 1024;
  }
  std::fclose(f);
  return r;
}

// `bench_scanner --walk ROOT THREADS`: one scan in a fresh process; prints the root's size, the
// number of nodes and how far the process grew at its peak during the walk (in bytes).
int walkOnce(const std::string& root, unsigned threads) {
  keepLargeBlocksForReuse();  // as the application does
  const int64_t before = residentStatus().now;
  Scanner scanner(std::chrono::duration<double>(0.08), threads);
  auto result = scanner.walk(root, {}, [](int64_t, int64_t, const std::string&) {});
  if (!result) return 1;
  std::printf("%" PRId64 " %zu %" PRId64 "\n", get(result->root->size), result->tree->nodeCount(),
              residentStatus().peak - before);
  return 0;
}

// `bench_scanner --bare ROOT THREADS`: the least a parallel walk has to do, the floor our walk's CPU
// time is compared with: each folder opened through its parent's descriptor and listed with
// getdents64, every entry examined with fstatat, on THREADS threads that take folders from one
// stack, nothing kept. Prints the entries seen and their allocated bytes (hard links counted at
// every path).
class BareWalk {
 public:
  int run(const std::string& root, unsigned threads) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
      limit.rlim_cur = limit.rlim_max;
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    struct stat st;
    if (::lstat(root.c_str(), &st) != 0) return 1;
    device_ = st.st_dev;
    stack_.push_back({nullptr, root});
    pending_ = 1;
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < std::max(threads, 1u); ++i) helpers.emplace_back([this] { work(); });
    work();
    for (std::thread& helper : helpers) helper.join();
    std::printf("%" PRId64 " %" PRId64 "\n", entries_.load(), bytes_.load());
    return 0;
  }

 private:
  struct Folder {
    int fd;
    std::atomic<int> users;
  };
  struct Task {
    Folder* parent;
    std::string name;
  };

  void work() {
    std::vector<char> buffer(size_t{64} << 10);
    std::vector<Task> found;
    int64_t entries = 0, bytes = 0;
    for (;;) {
      Task task;
      {
        std::unique_lock<std::mutex> guard(lock_);
        ready_.wait(guard, [&] { return !stack_.empty() || pending_ == 0; });
        if (stack_.empty()) break;
        task = std::move(stack_.back());
        stack_.pop_back();
      }
      const int fd = ::openat(task.parent ? task.parent->fd : AT_FDCWD, task.name.c_str(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      release(task.parent);
      auto* folder = new Folder{fd, {1}};
      found.clear();
      for (ssize_t n; fd >= 0 && (n = ::getdents64(fd, buffer.data(), buffer.size())) > 0;) {
        for (ssize_t at = 0; at < n;) {
          const auto* record = reinterpret_cast<const struct dirent64*>(buffer.data() + at);
          at += record->d_reclen;
          const char* name = record->d_name;
          if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
          struct stat st;
          if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
          ++entries;
          bytes += st.st_blocks * 512;
          if (S_ISDIR(st.st_mode) && st.st_dev == device_) found.push_back({folder, name});
        }
      }
      folder->users.fetch_add(static_cast<int>(found.size()));
      bool last;
      {
        std::lock_guard<std::mutex> guard(lock_);
        pending_ += found.size();
        for (size_t i = found.size(); i-- > 0;) stack_.push_back(std::move(found[i]));
        last = --pending_ == 0;
      }
      if (found.size() > 1 || last)
        ready_.notify_all();
      else if (found.size() == 1)
        ready_.notify_one();
      release(folder);
    }
    entries_ += entries;
    bytes_ += bytes;
  }

  static void release(Folder* folder) {
    if (!folder || folder->users.fetch_sub(1) != 1) return;
    if (folder->fd >= 0) ::close(folder->fd);
    delete folder;
  }

  dev_t device_ = 0;
  std::mutex lock_;
  std::condition_variable ready_;
  std::vector<Task> stack_;
  size_t pending_ = 0;  // folders pushed and not yet listed
  std::atomic<int64_t> entries_{0}, bytes_{0};
};

// The peak growth of a fresh process during a walk and the tree's node count (medians of `rounds`).
struct Growth {
  double bytes = -1;
  double nodes = 0;
};
Growth peakGrowth(const std::string& root, unsigned threads, int rounds) {
  std::vector<double> growth, nodeCounts;
  for (int r = 0; r < rounds; ++r) {
    std::string out;
    if (!timed({selfPath(), "--walk", root, std::to_string(threads)}, &out).ok) return {};
    long long size = 0, bytes = 0;
    size_t nodes = 0;
    if (std::sscanf(out.c_str(), "%lld %zu %lld", &size, &nodes, &bytes) != 3 || nodes == 0) return {};
    growth.push_back(static_cast<double>(bytes));
    nodeCounts.push_back(static_cast<double>(nodes));
  }
  return {median(growth), median(nodeCounts)};
}

// Two trees are the same, folder by folder: names, order, sizes and counts. Returns the number of
// nodes that differ, and prints the first few.
int64_t treeDifferences(const FileNode* a, const FileNode* b) {
  int64_t differences = 0;
  std::vector<std::pair<const FileNode*, const FileNode*>> stack{{a, b}};
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    const bool same = x->name.view() == y->name.view() && x->isDirectory == y->isDirectory &&
                      get(x->size) == get(y->size) && get(x->logicalSize) == get(y->logicalSize) &&
                      get(x->fileCount) == get(y->fileCount) && get(x->smallFilesSize) == get(y->smallFilesSize) &&
                      get(x->smallFilesCount) == get(y->smallFilesCount) && get(x->modified) == get(y->modified) &&
                      get(x->unreadable) == get(y->unreadable) && x->children.size() == y->children.size();
    if (!same) {
      if (++differences <= 5) std::printf("  differs: %s\n", x->path().c_str());
      continue;
    }
    for (size_t i = 0; i < x->children.size(); ++i) stack.emplace_back(x->children[i], y->children[i]);
  }
  return differences;
}

// Each folder's size against du's (`du -x --block-size=1`, which lists every folder). Returns the
// folders that differ or that only one of the two lists, and prints the first few.
int64_t duDifferences(const std::string& root, const FileNode* tree) {
  std::string out;
  if (!timed({"du", "-x", "--block-size=1", root}, &out).ok) std::printf("  (du reported errors)\n");
  std::unordered_map<std::string, int64_t> du;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    const size_t tab = out.find('\t', at);
    if (tab < end) du.emplace(out.substr(tab + 1, end - tab - 1), std::strtoll(out.c_str() + at, nullptr, 10));
    at = end + 1;
  }
  int64_t differences = 0, folders = 0;
  std::vector<const FileNode*> stack{tree};
  while (!stack.empty()) {
    const FileNode* node = stack.back();
    stack.pop_back();
    if (!node->isDirectory) continue;
    ++folders;
    const std::string path = node->path();
    const auto it = du.find(path);
    if (it == du.end() || it->second != get(node->size)) {
      if (++differences <= 5)
        std::printf("  differs from du: %s: ours %" PRId64 ", du %" PRId64 "\n", path.c_str(), get(node->size),
                    it == du.end() ? int64_t{-1} : it->second);
    }
    for (FileNode* child : node->children) stack.push_back(child);
  }
  return differences + std::max<int64_t>(0, static_cast<int64_t>(du.size()) - folders);
}

// A small tree (a few dozen folders) in a fresh folder: what a walk costs whatever the tree's size.
std::string makeSmallTree(const std::string& base) {
  std::string work = base + "/tolvex-bench-small.XXXXXX";
  if (!::mkdtemp(work.data())) die("mkdtemp in " + base);
  int dir = ::open(work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Generator gen(7);
  gen.fill(dir, work, 64 * 9, 8, 8, {"small"}, 0);
  ::close(dir);
  return work;
}

struct Contender {
  Contender(std::string name_, std::vector<std::string> argv_) : name(std::move(name_)), argv(std::move(argv_)) {}
  std::string name;
  std::vector<std::string> argv;
  std::vector<double> times, cpu;
  int64_t peakBytes = 0;
  bool failed = false;
};

// Our walk on one thread and in parallel, in this process: the tree's memory, and the result folder by
// folder against each other and against du. Returns the number of entries.
int64_t checkResults(const std::string& root) {
  const int64_t residentBefore = residentBytes();
  Scanner scanner(std::chrono::duration<double>(0.08), 1);
  auto first = scanner.walk(root, {}, nullptr);
  if (!first) die("walk " + root);
  const int64_t residentGrowth = residentBytes() - residentBefore;
  Scanner parallelScanner;
  auto parallel = parallelScanner.walk(root, {}, nullptr);
  if (!parallel) die("parallel walk " + root);
  const int64_t nodes = static_cast<int64_t>(first->tree->nodeCount());
  const int64_t held = static_cast<int64_t>(first->tree->memoryBytes() + first->files.capacity() * sizeof(FileNode*));
  const int64_t entries =
      first->totalFiles + first->totalDirectories + first->hardLinksSkipped + first->unreadableDirectories;
  std::printf("entries %" PRId64 " (files %" PRId64 ", folders %" PRId64 ", hard links skipped %" PRId64
              ", unreadable %" PRId64 "); nodes %" PRId64 " (file nodes %zu)\n",
              entries, first->totalFiles, first->totalDirectories, first->hardLinksSkipped,
              first->unreadableDirectories, nodes, first->files.size());
  const bool sameTotals = first->totalFiles == parallel->totalFiles &&
                          first->hardLinksSkipped == parallel->hardLinksSkipped &&
                          first->totalDirectories == parallel->totalDirectories;
  const int64_t againstParallel = treeDifferences(first->root, parallel->root) + (sameTotals ? 0 : 1);
  const int64_t againstDu = duDifferences(root, first->root);
  std::printf("folder by folder: 1 thread against parallel %s, against du %s (%" PRId64 " folders)\n",
              againstParallel == 0 ? "equal" : (std::to_string(againstParallel) + " DIFFERENT").c_str(),
              againstDu == 0 ? "equal" : (std::to_string(againstDu) + " DIFFERENT").c_str(), first->totalDirectories);
  std::printf(
      "tree memory: %.1f MB = %.1f bytes/node (nodes %zu bytes each, names, file list); resident growth "
      "%.1f MB = %.1f bytes/node\n",
      static_cast<double>(held) / 1e6, static_cast<double>(held) / static_cast<double>(nodes), sizeof(FileNode),
      static_cast<double>(residentGrowth) / 1e6, static_cast<double>(residentGrowth) / static_cast<double>(nodes));
  return entries;
}

// Peak memory: how far a fresh process grows during a walk, per node (target: at most 130 bytes per
// node in parallel on a tree of a million entries or more). What any walk costs (threads, buffers,
// measured on a small tree) is given apart, and per node without it, which is the figure that
// matters on a smaller tree.
void reportGrowth(const std::string& root, const std::string& smallTree, int rounds) {
  for (unsigned threads : {1u, walkThreads()}) {
    const Growth whole = peakGrowth(root, threads, rounds);
    const Growth fixed = peakGrowth(smallTree, threads, rounds);
    std::printf("peak growth, %u thread%s (median of %d): %.1f MB = %.1f bytes/node; fixed cost %.2f MB, "
                "without it %.1f bytes/node\n",
                threads, threads == 1 ? "" : "s", rounds, whole.bytes / 1e6, whole.bytes / whole.nodes,
                fixed.bytes / 1e6, (whole.bytes - fixed.bytes) / whole.nodes);
  }
}

void compare(const std::string& label, const std::string& root, const std::string& smallTree, int rounds) {
  std::printf("\n== %s: %s\n", label.c_str(), root.c_str());
  timed({"du", "-s", "-x", "--block-size=1", root});  // warms the cache
  const int64_t entries = checkResults(root);
  reportGrowth(root, smallTree, rounds);

  const std::string self = selfPath();
  const std::string threads = std::to_string(walkThreads());
  std::vector<Contender> contenders = {
      {"ours, 1 thread", {self, "--walk", root, "1"}},
      {"ours, parallel", {self, "--walk", root, threads}},
      {"bare walker, parallel", {self, "--bare", root, threads}},
      {"du -s -x", {"du", "-s", "-x", root}},
  };
  if (installed("ncdu"))
    contenders.push_back({"ncdu -0 -o /dev/null", {"ncdu", "-0", "-o", "/dev/null", root}});
  else
    std::printf("(ncdu is not installed: left out)\n");
  if (installed("gdu"))
    contenders.push_back({"gdu -n -p", {"gdu", "-n", "-p", root}});
  else
    std::printf("(gdu is not installed: left out)\n");

  for (int r = 0; r < rounds; ++r) {
    // Each round starts with another contender, so none always runs on another's warm-up.
    for (size_t i = 0; i < contenders.size(); ++i) {
      Contender& c = contenders[(i + static_cast<size_t>(r)) % contenders.size()];
      const Run run = measured(c.argv);
      c.failed = c.failed || !run.ok;
      c.times.push_back(run.seconds);
      c.cpu.push_back(run.cpuSeconds);
      c.peakBytes = std::max(c.peakBytes, run.peakBytes);
    }
  }
  const double du = median(contenders[3].times), bareCpu = median(contenders[2].cpu);
  std::printf("%-22s %10s %8s %10s %9s %12s %10s   (%d rounds, %s threads)\n", "", "median s", "x du", "CPU s",
              "x bare", "entries/s", "peak MB", rounds, threads.c_str());
  for (const Contender& c : contenders) {
    const double t = median(c.times), cpu = median(c.cpu);
    std::printf("%-22s %10.3f %8.3f %10.3f %9.3f %12.0f %10.1f%s\n", c.name.c_str(), t, t / du, cpu, cpu / bareCpu,
                static_cast<double>(entries) / t, static_cast<double>(c.peakBytes) / 1e6, c.failed ? "  (FAILED)" : "");
  }
}

}  // namespace

namespace {

// Generates one of the two homes in a fresh folder under `base`, measures it and removes it unless
// it is to be kept.
void generatedTree(const std::string& shape, const std::string& base, int64_t target, bool keep,
                   const std::string& smallTree, int rounds) {
  std::string work = base + "/tolvex-bench.XXXXXX";
  if (!::mkdtemp(work.data())) die("mkdtemp in " + base);
  const std::string path = work + "/home";
  Generator gen(42);
  const auto start = Clock::now();
  if (shape == "deep")
    generateDeepHome(path, target, gen);
  else
    generateHome(path, target, gen);
  ::sync();
  std::printf("\ngenerated %s (%s): %" PRId64 " entries (%" PRId64 " folders, %" PRId64 " large files, %" PRId64
              " hard links, %" PRId64 " symbolic links, %.2f GB allocated) in %.1f s\n",
              path.c_str(), shape.c_str(), gen.entries, gen.folders, gen.largeFiles, gen.hardLinks, gen.symlinks,
              static_cast<double>(gen.allocatedBytes) / 1e9, seconds(Clock::now() - start));
  compare(shape == "deep" ? "generated deep home" : "generated home", path, smallTree, rounds);
  if (!keep) timed({"rm", "-rf", "--one-file-system", work});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--walk")
    return walkOnce(argv[2], static_cast<unsigned>(std::atoi(argv[3])));
  if (argc == 4 && std::string(argv[1]) == "--bare")
    return BareWalk().run(argv[2], static_cast<unsigned>(std::atoi(argv[3])));
  if (argc >= 3 && std::string(argv[1]) == "--measure") return measureOnce(argv + 2);
  std::string base;
  int64_t target = 0;
  int rounds = 5;
  bool keep = false;
  std::vector<std::string> shapes{"home", "deep"}, folders;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--entries" && i + 1 < argc)
      target = std::atoll(argv[++i]);
    else if (arg == "--rounds" && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--base" && i + 1 < argc)
      base = argv[++i];
    else if (arg == "--keep")
      keep = true;
    else if (arg == "--no-home")
      shapes.clear();
    else if (arg == "--shape" && i + 1 < argc)
      shapes = {argv[++i]};
    else
      folders.push_back(arg);
  }
  if (folders.empty()) folders.push_back("/usr");
  if (base.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp && *tmp ? tmp : "/tmp";
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes, also into a file
  std::printf("processors: %ld, walk threads: %u\n", ::sysconf(_SC_NPROCESSORS_ONLN), walkThreads());
  const std::string smallTree = makeSmallTree(base);
  for (const std::string& shape : shapes)
    generatedTree(shape, base, target > 0 ? target : shape == "deep" ? 1150000 : 1000000, keep, smallTree, rounds);
  for (const std::string& folder : folders) compare("folder", folder, smallTree, rounds);
  timed({"rm", "-rf", "--one-file-system", smallTree});
  return 0;
}
