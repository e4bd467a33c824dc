/*
 * Checks the table of system-data locations for a Mac and for Linux, and how
 * measureSystemDataParts sizes each row. It takes the size from a scan tree where the scan's root
 * holds the location, measures on disk otherwise, drops parts below one byte or with no file, and
 * sorts the rest largest first. MemScan builds scan trees in memory, and LinuxDisk lays out a fake
 * root in a temporary folder with its own /proc swap and mount lists. walkUnion measures the same
 * folders independently, so the test can show that the row sizes add up without double counting.
 * Further tests parse the kernel lists directly and measure as an unprivileged user.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ftw.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"
#include "support/RunAsNobody.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"
#include "system/SystemDataPart.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A scan held in memory: folders by path below a root, each with the size it is given.
struct MemScan {
  // The tree is held through a shared pointer inside the result, so the nodes handed out by add
  // and folders stay valid as long as the MemScan does.
  ScanResult scan;

  explicit MemScan(const std::string& rootPath) {
    scan.tree = std::make_shared<FileTree>();
    // The root node carries the whole root path as its name; the lookups tested below resolve
    // paths relative to it.
    scan.root = scan.tree->make(rootPath, nullptr, true, false, FileKind::other, StorageBucket::other);
    scan.rootPath = rootPath;
  }
  FileNode* add(FileNode* parent, const std::string& name, int64_t size, bool deleted = false) {
    // Children are created with StorageBucket::system, while the root keeps StorageBucket::other.
    FileNode* node = scan.tree->make(name, parent, true, false, FileKind::other, StorageBucket::system);
    set(node->size, size);
    set(node->deleted, deleted);
    return node;
  }
  // Adds the folders of `path` below the root that are missing, the last one with `size` and, unless
  // `empty`, a file below it.
  FileNode* folders(const std::string& path, int64_t size, bool empty = false) {
    // Walks the path one component at a time, reusing the first child with a matching name and
    // creating missing ones with size 0; only the last node gets the given size and a file count.
    // For example, after folders("/private/var/vm", …), a call to folders("/private/var/log", …)
    // reuses "private" and "var" and adds only "log".
    FileNode* node = scan.root;
    for (auto piece : pathComponents(path)) {
      auto& children = node->children;
      auto found = std::find_if(children.begin(), children.end(), [&](FileNode* c) { return c->name == piece; });
      node = found != children.end() ? *found : add(node, std::string(piece), 0);
    }
    set(node->size, size);
    set(node->fileCount, empty ? 0 : 1);
    return node;
  }
};

// Turns the parts into an id-to-size map, so that comparisons ignore the order of the parts.
std::map<std::string, int64_t> sizesById(const std::vector<SystemDataPart>& parts) {
  std::map<std::string, int64_t> sizes;
  for (const auto& part : parts) sizes[part.id] = part.size;
  return sizes;
}

}  // namespace

TEST(SystemDataPart, TheTableHoldsTheEightLocationsInOrder) {
  struct Expected {
    const char* id;
    const char* path;
    Risk risk;
    const char* symbol;
  };
  const Expected expected[] = {
      {"vm", "/private/var/vm", Risk::protected_, "memorychip"},
      {"tmp", "/private/var/folders", Risk::protected_, "clock.arrow.circlepath"},
      {"assets", "/System/Library/AssetsV2", Risk::protected_, "brain"},
      {"updates", "/Library/Updates", Risk::review, "arrow.down.circle"},
      {"simulators", "/Library/Developer/CoreSimulator", Risk::review, "iphone"},
      {"spotlight", "/.Spotlight-V100", Risk::protected_, "magnifyingglass"},
      {"caches", "/Library/Caches", Risk::review, "shippingbox"},
      {"logs", "/private/var/log", Risk::protected_, "doc.text"},
  };
  // all() returns a reference, which lets the last check compare addresses to show that one table
  // is built and reused.
  const auto& rows = SystemDataPart::all();
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, expected[i].id);
    EXPECT_EQ(rows[i].path, expected[i].path);
    EXPECT_EQ(rows[i].risk, expected[i].risk);
    EXPECT_EQ(rows[i].symbol, expected[i].symbol);
    EXPECT_FALSE(rows[i].title.empty() || rows[i].explanation.empty() || rows[i].advice.empty());
  }
  // Index 3 is the "updates" row; its advice text, with its U+203A separators, is compared byte
  // for byte.
  EXPECT_EQ(rows[3].advice, "Install or cancel the pending update in Settings \u203A General \u203A Software Update.");
  EXPECT_EQ(rows[1].title, "Temporary files");
  EXPECT_EQ(&SystemDataPart::all(), &rows);  // built once
}

TEST(SystemDataPart, ScannedSizeAtPathWalksLiveChildrenFromTheFoldedRoot) {
  // The scan's root is the data volume, yet lookups use system paths such as /private/var/vm,
  // which resolve below that root.
  MemScan disk("/System/Volumes/Data");
  FileNode* priv = disk.add(disk.scan.root, "private", 900);
  FileNode* var = disk.add(priv, "var", 800);
  // A deleted "vm" comes before the live one with the same name, so the lookup has to skip deleted
  // children and not just take the first match.
  disk.add(var, "vm", 100, /*deleted=*/true);
  FileNode* liveVm = disk.add(var, "vm", 200);
  FileNode* goneLog = disk.add(var, "log", 50, /*deleted=*/true);
  disk.add(goneLog, "system.log", 10);
  disk.add(disk.scan.root, "Library", 70);

  MemScan home("/home/u");
  // The child "ser" exists because a plain text prefix cut of "/home/u" from "/home/user" would
  // leave "ser"; the lookup must match whole components and return null.
  home.add(home.scan.root, "private", 5);
  home.add(home.scan.root, "ser", 5);

  struct Case {
    const char* name;
    const ScanResult* scan;
    std::string path;
    const FileNode* node;
  };
  const Case cases[] = {
      {"deleted twin skipped", &disk.scan, "/private/var/vm", liveVm},
      {"repeated slashes", &disk.scan, "//private//var/vm/", liveVm},
      {"the root itself", &disk.scan, "/", disk.scan.root},
      {"below a deleted folder", &disk.scan, "/private/var/log/system.log", nullptr},
      {"deleted folder", &disk.scan, "/private/var/log", nullptr},
      {"missing piece", &disk.scan, "/Library/Updates", nullptr},
      {"case matters", &disk.scan, "/library", nullptr},
      {"no scan", nullptr, "/private/var/vm", nullptr},
      {"outside a home scan", &home.scan, "/private/var/vm", nullptr},
      {"a sibling that shares the root's text", &home.scan, "/home/user", nullptr},
      {"inside a home scan", &home.scan, "/home/u/private", home.scan.root->children[0]},
  };
  // scannedSizeAtPath returns the node, or null, and not a number; empty components from repeated
  // or trailing slashes are ignored, and anything below a deleted folder cannot be found.
  for (const auto& c : cases) EXPECT_EQ(scannedSizeAtPath(c.path, c.scan), c.node) << c.name;
}

TEST(SystemDataPart, PartsComeFromTheScanWhereItHoldsThemAndFromDiskElsewhere) {
  // SystemDataSources::under treats this temporary folder as the file system's root, so the disk
  // measurements read only what is built here.
  TempDir disk;
  TreeBuilder tree(disk.path());
  // Only under the data volume: measured and reported there.
  tree.allocatedFile("System/Volumes/Data/Library/Updates/installer.pkg", 40960);
  tree.allocatedFile("private/var/folders/zz/cache", 81920);
  tree.allocatedFile("Library/Caches/com.apple.x/blob", 8192);
  // CoreSimulator lies both on disk and in the scan; the scan's 500,000 wins over the disk's much
  // smaller measure.
  tree.allocatedFile("Library/Developer/CoreSimulator/runtime", 8192);  // the scan's figure wins

  MemScan scan("/");
  // A scan rooted at "/" holds vm, log and CoreSimulator, so these three come from it, and every
  // other row is measured on disk.
  scan.folders("/private/var/vm", 1'000'000);
  scan.folders("/private/var/log", 0);  // below 1 byte: left out
  scan.folders("/Library/Developer/CoreSimulator", 500'000);

  // The disk figures include each folder's own allocated blocks as well as the files, as the
  // expected sums below spell out with allocatedSize of every folder on the way.
  const auto parts = measureSystemDataParts(&scan.scan, SystemDataSources::under(disk.path()));
  const std::map<std::string, int64_t> expectedSizes = {
      {"vm", 1'000'000},
      {"simulators", 500'000},
      {"tmp", allocatedSize(disk / "private/var/folders") + allocatedSize(disk / "private/var/folders/zz") + 81920},
      {"updates", allocatedSize(disk / "System/Volumes/Data/Library/Updates") + 40960},
      {"caches", allocatedSize(disk / "Library/Caches") + allocatedSize(disk / "Library/Caches/com.apple.x") + 8192},
  };
  EXPECT_EQ(sizesById(parts), expectedSizes);
  // Rows absent from both sources (assets, spotlight) and the zero-size log row do not appear at
  // all.
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_GE(parts[i - 1].size, parts[i].size) << "largest first";

  const auto find = [&](const std::string& id) {
    return *std::find_if(parts.begin(), parts.end(), [&](const SystemDataPart& p) { return p.id == id; });
  };
  // Updates exist only under System/Volumes/Data, and the part reports that data-volume path,
  // while tmp keeps its plain table path.
  EXPECT_EQ(find("updates").path, "/System/Volumes/Data/Library/Updates");
  EXPECT_EQ(find("tmp").path, "/private/var/folders");
  const SystemDataPart vm = find("vm");
  EXPECT_EQ(vm,
            (SystemDataPart{"vm", "Swap and sleep image",
                            "Virtual memory the system writes to disk when RAM is full, plus the hibernation image.",
                            "Managed by the system. Restarting the computer usually shrinks it.", 1'000'000,
                            "/private/var/vm", Risk::protected_, "memorychip"}));

  // A scan of another folder finds none of them: everything comes from disk, vm is absent there.
  MemScan home("/home/u");
  // A scan rooted at /home/u holds none of the rows, so every size comes from disk, and vm, which
  // has nothing on disk, is left out.
  const auto fromDisk = sizesById(measureSystemDataParts(&home.scan, SystemDataSources::under(disk.path())));
  EXPECT_FALSE(fromDisk.contains("vm"));
  EXPECT_EQ(fromDisk.at("simulators"), allocatedSize(disk / "Library/Developer/CoreSimulator") + 8192);
}

TEST(SystemDataPart, ALookupDecidesTheKnownSizesAndPartsBelowOneByteAreDropped) {
  // The disk is an empty folder, so the lookup alone decides which rows get a size.
  TempDir disk;
  MemScan scan("/");
  // The sizes test the lower limit: -3 and 0 are dropped, while 7 and 9 stay.
  const std::map<std::string, int64_t> known = {{"/private/var/vm", 7},
                                                {"/.Spotlight-V100", 7},
                                                {"/private/var/log", -3},
                                                {"/Library/Caches", 9},
                                                {"/Library/Updates", 0}};
  std::map<std::string, FileNode*> nodes;
  for (const auto& [path, size] : known) nodes[path] = scan.folders(path, size);
  // CoreSimulator has 4096 bytes but no file below it, and it is dropped like an empty folder.
  nodes["/Library/Developer/CoreSimulator"] = scan.folders("/Library/Developer/CoreSimulator", 4096, /*empty=*/true);
  const auto parts = measureSystemDataPartsWithLookup(
      [&](const std::string& path) -> const FileNode* { return nodes.contains(path) ? nodes[path] : nullptr; },
      SystemDataSources::under(disk.path()));
  std::vector<std::pair<std::string, int64_t>> seen;
  for (const auto& part : parts) seen.emplace_back(part.id, part.size);
  // Equal sizes keep table order.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int64_t>>{{"caches", 9}, {"vm", 7}, {"spotlight", 7}}));

  std::vector<SystemDataPart> unsorted(3);
  unsorted[0].id = "a", unsorted[0].size = 1;
  unsorted[1].id = "b", unsorted[1].size = 5;
  unsorted[2].id = "c", unsorted[2].size = 1;
  sortSystemDataParts(unsorted);
  // The sort is stable and descending: b (5) leads, and a and c, both 1, keep their order.
  EXPECT_EQ(unsorted[0].id + unsorted[1].id + unsorted[2].id, "bac");
}

// ---- A Linux system's places ----

namespace {

// Writes the text as given, creating or truncating the file.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Allocated bytes of every entry below the given folders, each inode counted once however many of
// the folders hold it: the size of their union, in one walk.
std::set<std::pair<dev_t, ino_t>>* unionSeen = nullptr;
int64_t unionBytes = 0;
// nftw takes a plain function pointer, so the captureless callback reaches the seen set and the
// running total through these globals; one walk must end before the next begins.
int64_t walkUnion(const std::vector<std::string>& paths) {
  std::set<std::pair<dev_t, ino_t>> seen;
  unionSeen = &seen;
  unionBytes = 0;
  for (const std::string& path : paths)
    ::nftw(
        path.c_str(),
        [](const char*, const struct stat* st, int, struct FTW*) {
          // Each (device, inode) pair counts once, so a hard link or a folder reached from two
          // roots adds its blocks only on first sight; st_blocks is counted in 512-byte units.
          if (unionSeen->insert({st->st_dev, st->st_ino}).second)
            unionBytes += static_cast<int64_t>(st->st_blocks) * 512;
          return 0;
        },
        16, FTW_PHYS);
  // The pointer is cleared because the set it points to ends with this call.
  unionSeen = nullptr;
  return unionBytes;
}

// A Linux disk laid out in a temporary folder with its kernel lists: every place of the table, a
// second swap area that is a partition, a swap file inside another place, a place on a tmpfs and
// one absent place.
struct LinuxDisk {
  TempDir dir;
  TreeBuilder tree{dir.path()};

  LinuxDisk() {
    // 512 KiB here matches the /swapfile line in proc/swaps, which gives the swap row a real file.
    tree.allocatedFile("swapfile", 512 * 1024);
    tree.allocatedFile("var/tmp/build-cache/blob", 40960);
    // This file is listed as a swap area but lies inside /var/tmp, which is itself a row, so it
    // must count once, with /var/tmp.
    tree.allocatedFile("var/tmp/swap two", 8192);  // a swap file already counted with /var/tmp
    tree.allocatedFile("var/cache/apt/archives/zsh_5.9_amd64.deb", 81920);
    tree.allocatedFile("var/cache/apt/archives/partial/half.deb", 16384);
    tree.allocatedFile("var/cache/apt/pkgcache.bin", 8192);                  // beside the row, not in it
    tree.allocatedFile("var/cache/PackageKit/downloads/update.deb", 24576);  // on a tmpfs here
    tree.allocatedFile("var/lib/flatpak/runtime/org.gnome.Platform/files.bin", 65536);
    // snapd is present without a snaps folder, and the test below expects no snapd row.
    tree.folder("var/lib/snapd");  // snapd without its snaps folder
    tree.allocatedFile("var/log/journal/0123abcd/system.journal", 32768);
    tree.allocatedFile("var/log/syslog", 4096);  // beside the journal, not in it
    tree.allocatedFile("var/lib/systemd/coredump/core.app.1000.zst", 12288);
    tree.allocatedFile("usr/lib/modules/6.1.0-13-amd64/kernel/fs.ko", 20480);
    tree.folder("proc/self");
    // The swap list holds a header, /swapfile twice, a partition that is no file, and a path whose
    // space is written as the octal escape \040, as the kernel writes it.
    writeText(dir / "proc/swaps",
              "Filename\t\t\t\tType\t\tSize\t\tUsed\t\tPriority\n"
              "/swapfile                               file\t\t524284\t\t0\t\t-2\n"
              "/dev/sda3                               partition\t8388604\t\t0\t\t-3\n"
              "/var/tmp/swap\\040two                    file\t\t8188\t\t0\t\t-4\n"
              "/swapfile                               file\t\t524284\t\t0\t\t-5\n");
    // The tmpfs over /var/cache/PackageKit keeps that place out, while /var/lib/flatpak on its own
    // ext4 device is still measured.
    writeText(dir / "proc/self/mounts",
              "/dev/sda2 / ext4 rw,relatime 0 0\n"
              "tmpfs /run tmpfs rw,nosuid,nodev 0 0\n"
              "tmpfs /var/cache/PackageKit tmpfs rw 0 0\n"
              "/dev/sda4 /var/lib/flatpak ext4 rw 0 0\n");
  }
  // Maps an absolute system path into the fake root by plain concatenation, so the argument must
  // begin with a slash.
  std::string path(const std::string& absolute) const { return dir.path() + absolute; }
};

}  // namespace

TEST(SystemDataPart, NoRowsOverlapInTheTable) {
  // The Mac table and the Linux table are checked together, so ids and paths must not clash even
  // between the two systems.
  std::vector<SystemDataPart::Row> rows = SystemDataPart::all();
  rows.insert(rows.end(), SystemDataPart::linuxRows().begin(), SystemDataPart::linuxRows().end());
  std::set<std::string> ids;
  for (const auto& a : rows) {
    EXPECT_TRUE(ids.insert(a.id).second) << "one id per row: " << a.id;
    EXPECT_FALSE(a.title.empty() || a.explanation.empty() || a.advice.empty()) << a.id;
    for (const auto& b : rows)
      if (&a != &b) {
        // Every ordered pair is tried, so a path inside another is caught whichever of the two
        // comes first in the table; this is what lets a sum of parts equal their union.
        EXPECT_FALSE(isSameOrInside(a.path, b.path)) << a.path << " within " << b.path;
      }
  }
  EXPECT_EQ(&SystemDataPart::linuxRows(), &SystemDataPart::linuxRows());  // built once
}

TEST(SystemDataPart, TheKernelListsGiveSwapFilesAndMemoryFileSystems) {
  // The header, the partition, the second /swapfile, the relative path and the short line are all
  // skipped; "\040" turns into a space, and a path ending in "(deleted)" is kept as it reads.
  const auto swaps = swapFileRows(
      "Filename Type Size Used Priority\n"
      "/swapfile file 10 0 -2\n"
      "/dev/dm-1 partition 10 0 -3\n"
      "/mnt/big\\040disk/swap file 10 0 -4\n"
      "/swapfile file 10 0 -5\n"
      "relative file 1 0 0\n"
      "/gone\\040(deleted) file 1 0 0\n"
      "/short\n");
  std::vector<std::pair<std::string, std::string>> seen;
  for (const auto& row : swaps) seen.emplace_back(row.id, row.path);
  // The first swap file gets the id "swap", and later ones get "swap-2", "swap-3" in order.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                      {"swap", "/swapfile"}, {"swap-2", "/mnt/big disk/swap"}, {"swap-3", "/gone (deleted)"}}));
  EXPECT_EQ(swaps.front().risk, Risk::protected_);
  EXPECT_EQ(swaps.front().symbol, "memorychip");
  EXPECT_TRUE(swapFileRows("").empty());

  // In the mount list, a later mount of the same point or one deeper below it takes over from the
  // earlier one.
  const std::string mounts =
      "/dev/sda2 / ext4 rw 0 0\n"
      "tmpfs /tmp tmpfs rw 0 0\n"
      "/dev/sdb1 /tmp/disk ext4 rw 0 0\n"
      "tmpfs /var/tmp ramfs rw 0 0\n"
      "/dev/sdc1 /var/tmp ext4 rw 0 0\n"  // mounted over it later: the later one counts
      "tmpfs /mnt/in\\040memory tmpfs rw 0 0\n";
  struct Case {
    const char* path;
    bool inMemory;
  };
  // "/tmpx" is not inside "/tmp" because matching is by whole components; "/tmp/disk/x" lies on
  // the ext4 mounted at /tmp/disk.
  for (const Case& c : {Case{"/tmp", true}, Case{"/tmp/x", true}, Case{"/tmp/disk/x", false}, Case{"/tmpx", false},
                        Case{"/var/tmp", false}, Case{"/mnt/in memory/a", true}, Case{"/usr", false}})
    EXPECT_EQ(isOnMemoryFileSystem(mounts, c.path), c.inMemory) << c.path;
  EXPECT_FALSE(isOnMemoryFileSystem("", "/tmp"));
}

TEST(SystemDataPart, ALinuxDiskShowsItsPlacesMeasuredAndTheyAddUpToTheirUnion) {
  LinuxDisk disk;
  // With no scan, every row is measured on disk in the fake root.
  const auto parts = measureSystemDataParts(nullptr, SystemDataSources::under(disk.dir.path()));
  std::map<std::string, std::string> paths;
  for (const auto& part : parts) paths[part.id] = part.path.value_or("");
  // The PackageKit folder lies on a tmpfs, snapd keeps no snaps here, the swap file in /var/tmp is
  // counted with it, the partition is no file, and a Mac's places are absent.
  EXPECT_EQ(paths, (std::map<std::string, std::string>{{"swap", "/swapfile"},
                                                       {"vartmp", "/var/tmp"},
                                                       {"packages", "/var/cache/apt/archives"},
                                                       {"runtimes", "/var/lib/flatpak"},
                                                       {"journal", "/var/log/journal"},
                                                       {"coredumps", "/var/lib/systemd/coredump"},
                                                       {"kernels", "/usr/lib/modules"}}));
  std::vector<std::string> measured;
  int64_t sum = 0;
  for (const auto& part : parts) {
    // Each part's size equals an independent walk of its folder, and nothing in the fake root is
    // unreadable, so no part is partial.
    EXPECT_EQ(part.size, walkUnion({disk.path(*part.path)})) << part.id;
    EXPECT_FALSE(part.partial) << part.id;
    measured.push_back(disk.path(*part.path));
    sum += part.size;
  }
  // The sum of the parts equals a single deduplicated walk over all their folders; for example,
  // the swap file "var/tmp/swap two" counts only once, with /var/tmp.
  EXPECT_EQ(sum, walkUnion(measured)) << "no byte is counted twice";
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_GE(parts[i - 1].size, parts[i].size);

  // Where the kernel lists are given apart from the disk, they are read from there.
  TempDir lists;
  writeText(lists / "swaps", "Filename Type Size Used Priority\n");
  writeText(lists / "mounts", "/dev/sda2 / ext4 rw 0 0\n");
  std::set<std::string> ids;
  // The three-field form gives separate swap and mount files; with an empty swap list there is no
  // swap row, and with no tmpfs listed the updateDownloads row appears.
  for (const auto& part :
       measureSystemDataParts(nullptr, SystemDataSources{disk.dir.path(), lists / "swaps", lists / "mounts"}))
    ids.insert(part.id);
  EXPECT_TRUE(ids.contains("updateDownloads"));
  EXPECT_FALSE(ids.contains("swap"));
}

TEST(SystemDataPart, AWholeDiskScanGivesTheSizesAndItsUnreadableFoldersMarkThemPartial) {
  LinuxDisk disk;
  MemScan scan("/");
  scan.folders("/var/log/journal", 7'000'000);
  FileNode* modules = scan.folders("/usr/lib/modules", 9'000'000);
  // The children of the modules folder each add 1 byte, but the kernels part keeps the folder's
  // own 9,000,000; the unreadable node below only marks it partial.
  FileNode* locked = scan.add(scan.add(modules, "6.1.0-13-amd64", 1), "private", 1);
  set(locked->unreadable, true);
  // An unreadable folder that is also deleted does not make /var/tmp partial.
  FileNode* gone = scan.add(scan.folders("/var/tmp", 5'000'000), "was-locked", 1, /*deleted=*/true);
  set(gone->unreadable, true);
  std::vector<std::pair<size_t, size_t>> progress;
  const auto parts =
      measureSystemDataParts(&scan.scan, SystemDataSources::under(disk.dir.path()),
                             [&](size_t measured, size_t total) { progress.emplace_back(measured, total); });
  std::map<std::string, std::pair<int64_t, bool>> seen;
  for (const auto& part : parts) seen[part.id] = {part.size, part.partial};
  EXPECT_EQ(seen.at("journal"), std::make_pair(int64_t{7'000'000}, false));
  EXPECT_EQ(seen.at("kernels"), std::make_pair(int64_t{9'000'000}, true));
  EXPECT_EQ(seen.at("vartmp"), std::make_pair(int64_t{5'000'000}, false));  // a deleted folder no longer counts
  // The scan holds no packages folder, so that row is walked on disk despite the scan's root being
  // "/".
  EXPECT_EQ(seen.at("packages").first, walkUnion({disk.path("/var/cache/apt/archives")}));  // not in the scan

  // One report per row, counting up to the number of rows.
  ASSERT_FALSE(progress.empty());
  const size_t total = progress.front().second;
  EXPECT_EQ(progress.size(), total);
  // The calls are numbered 1 to the total in order, with the same total each time, so the first
  // report already knows the number of rows.
  for (size_t i = 0; i < progress.size(); ++i) EXPECT_EQ(progress[i], std::make_pair(i + 1, total));
}

TEST(SystemDataPart, WhatTheUserCannotReadCountsZeroAndMarksThePartial) {
  // Only root can hand the measurement to another user and lock a folder away from them.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to measure as another user";
  LinuxDisk disk;
  // Everything readable to others, except a folder like apt's own partial one (it belongs to _apt).
  ::nftw(
      disk.dir.path().c_str(),
      [](const char* path, const struct stat* st, int, struct FTW*) {
        // Modes 0755 for folders and 0644 for files let every user read the fake root before one
        // folder is locked again.
        return ::chmod(path, S_ISDIR(st->st_mode) ? 0755 : 0644);
      },
      16, FTW_PHYS);
  // The partial folder stays owned by root with mode 0700, so the other user can see it but not
  // read inside it.
  ASSERT_EQ(::chmod(disk.path("/var/cache/apt/archives/partial").c_str(), 0700), 0);
  const std::string seen = runAsNobody([&] {
    // If the temporary folder's parents bar the other user, nothing can be measured, and the test
    // is skipped rather than failed.
    if (::access(disk.path("/var/cache/apt/archives").c_str(), R_OK | X_OK) != 0) return std::string("unreachable");
    std::string out;
    for (const auto& part : measureSystemDataParts(nullptr, SystemDataSources::under(disk.dir.path())))
      if (part.id == "packages") out = std::to_string(part.size) + (part.partial ? " partial" : " whole");
    return out;
  });
  if (seen == "unreachable") GTEST_SKIP() << "user 65534 cannot reach the temporary folder";
  // The locked folder itself can be seen; what it holds counts zero.
  const int64_t readable = allocatedSize(disk.path("/var/cache/apt/archives")) +
                           allocatedSize(disk.path("/var/cache/apt/archives/partial")) +
                           allocatedSize(disk.path("/var/cache/apt/archives/zsh_5.9_amd64.deb"));
  // The locked folder's own blocks count, half.deb inside it counts zero, and the part is marked
  // partial.
  EXPECT_EQ(seen, std::to_string(readable) + " partial");
}

TEST(SystemDataPart, LinuxRowsSwapFirstEmptyFoldersLeftOutAndNoDataVolume) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  tree.allocatedFile("swapfile", 64 * 1024);
  // A /var/tmp holding only an empty folder has bytes of its own but no file, and it is left out
  // when measured.
  tree.folder("var/tmp/empty-inside");  // holds nothing but its own blocks
  tree.allocatedFile("var/log/journal/0123abcd/system.journal", 32768);
  // A folder named like a Mac's data volume is no reason to measure a Linux row elsewhere.
  tree.allocatedFile("System/Volumes/Data/var/log/journal/other.journal", 65536);
  tree.folder("proc/self");
  writeText(dir / "proc/swaps", "Filename Type Size Used Priority\n/swapfile file 64 0 -2\n");
  writeText(dir / "proc/self/mounts", "/dev/sda2 / ext4 rw 0 0\n");
  const auto sources = SystemDataSources::under(dir.path());

  std::vector<std::string> order;
  // systemDataRows lists every row in table order before measuring, so vartmp appears here even
  // though it is dropped below.
  for (const auto& row : systemDataRows(sources))
    if (row.id == "swap" || row.id == "vartmp" || row.id == "journal") order.push_back(row.id);
  EXPECT_EQ(order, (std::vector<std::string>{"swap", "vartmp", "journal"})) << "table order";

  std::map<std::string, std::string> paths;
  for (const auto& part : measureSystemDataParts(nullptr, sources)) paths[part.id] = part.path.value_or("");
  EXPECT_EQ(paths, (std::map<std::string, std::string>{{"swap", "/swapfile"}, {"journal", "/var/log/journal"}}));

  // The same from a scan: a folder whose tree holds no file is left out.
  MemScan scan("/");
  // From a scan, the same rule holds: 8192 bytes with no file below them are dropped, and the
  // journal takes the scan's 40960.
  scan.folders("/var/tmp", 8192, /*empty=*/true);
  scan.folders("/var/log/journal", 40960);
  const auto scanned = sizesById(measureSystemDataParts(&scan.scan, sources));
  EXPECT_FALSE(scanned.contains("vartmp"));
  EXPECT_EQ(scanned.at("journal"), 40960);
}
