/*
 * Builds a table of locations the system fills on disk and measures each one into a part.
 * `systemDataRows` reads the kernel's swap list and mount table from the sources. It puts the
 * swap-file rows between the Mac rows and the Linux rows, then drops every row that lies on a
 * memory file system. `measureSystemDataPartsWithLookup` first asks the lookup (normally the scan)
 * about each row on the calling thread. It then measures the rows in parallel, either taking the
 * scan's size or walking the disk, and sorts the parts it keeps, largest first. The two fixed
 * tables are function-local statics: each is built once and then only read.
 */
#include "system/SystemDataPart.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

#include "model/DisplayPath.h"
#include "model/FolderSize.h"
#include "platform/Translatable.h"
#include "platform/ParallelFor.h"
#include "platform/Paths.h"
#include "platform/PlatformWords.h"

namespace tolvex {

namespace {
// Passed to `parallelFor` as its thread count; each row's measurement is one task, so this bounds
// how many disk walks run at once.
constexpr unsigned kMeasureThreads = 8;  // the walks of the parts not in the scan

// The kernel's lists are a few lines; anything far longer is not one of them.
constexpr std::streamsize kKernelListLimit = 1 << 20;

// A file that cannot be opened gives empty text, which the callers treat as an empty list: no swap
// rows, and no row counts as being in memory.
std::string readKernelList(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // The buffer is sized to the limit and then cut to what was actually read, so any text past 1
  // MiB is dropped.
  std::string text(static_cast<size_t>(kKernelListLimit), '\0');
  in.read(text.data(), kKernelListLimit);
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

// The kernel writes a space, tab, line feed or backslash in a path of its lists as "\" and three
// octal digits.
std::string unescapedKernelPath(std::string_view field) {
  // Example: the field "/swap\040file" becomes "/swap file", since 0·64 + 4·8 + 0 = 32, a space.
  std::string path;
  path.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    const auto octal = [&](size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
    // The bounds check inside `octal` keeps a backslash near the end from reading past the field;
    // a backslash not followed by three octal digits is copied as it is.
    if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      path += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      // Skips the three digits here; the loop's own increment then moves past the last of them.
      i += 3;
    } else {
      path += field[i];
    }
  }
  return path;
}

// The whitespace-separated fields of each line.
std::vector<std::vector<std::string>> fieldsByLine(std::string_view text) {
  // Splitting on any whitespace keeps a path as one field, because the kernel escapes the spaces
  // inside it. An empty line gives an empty field list, which every caller skips through its size
  // check.
  std::vector<std::vector<std::string>> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    lines.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
  }
  return lines;
}

// Returns `given` when it is set; otherwise the fallback is moved into `storage` and a reference
// to it is returned. `storage` must therefore outlive the reference, so the caller declares it
// first.
const std::string& sourceOr(const std::string& given, std::string fallback, std::string& storage) {
  if (!given.empty()) return given;
  storage = std::move(fallback);
  return storage;
}
}  // namespace

// The static is initialised once, on the first call, and that initialisation is thread-safe. Every
// call returns the same vector.
const std::vector<SystemDataPart::Row>& SystemDataPart::all() {
  static const std::vector<Row> rows = {
      {"vm", "/private/var/vm", TOLVEX_TR_NOOP("SystemDataPart", "Swap and sleep image"),
       TOLVEX_TR_NOOP("SystemDataPart",
                      "Virtual memory the system writes to disk when RAM is full, plus the hibernation image."),
       TOLVEX_TR_NOOP("SystemDataPart", "Managed by the system. Restarting the computer usually shrinks it."),
       Risk::protected_, "memorychip"},
      {"tmp", "/private/var/folders", TOLVEX_TR_NOOP("SystemDataPart", "Temporary files"),
       TOLVEX_TR_NOOP("SystemDataPart", "Per-app temporary files and caches kept by the system."),
       TOLVEX_TR_NOOP("SystemDataPart",
                      "Cleared automatically on restart. Don't delete by hand while apps are running."),
       Risk::protected_, "clock.arrow.circlepath"},
      {"assets", "/System/Library/AssetsV2", TOLVEX_TR_NOOP("SystemDataPart", "Downloaded system assets"),
       TOLVEX_TR_NOOP("SystemDataPart",
                      "Apple Intelligence models, voices, dictionaries, fonts and other components the system "
                      "downloads on demand."),
       TOLVEX_TR_NOOP(
           "SystemDataPart",
           "Disable features you don't use (Apple Intelligence, extra voices) in Settings to reclaim space."),
       Risk::protected_, "brain"},
      {"updates", "/Library/Updates", TOLVEX_TR_NOOP("SystemDataPart", "System update downloads"),
       TOLVEX_TR_NOOP("SystemDataPart", "Installers for pending system updates."),
       TOLVEX_TR_NOOP("SystemDataPart",
                      "Install or cancel the pending update in Settings \u203A General \u203A Software Update."),
       Risk::review, "arrow.down.circle"},
      {"simulators", "/Library/Developer/CoreSimulator", TOLVEX_TR_NOOP("SystemDataPart", "iOS Simulator runtimes"),
       TOLVEX_TR_NOOP("SystemDataPart", "Simulator runtimes installed by Xcode (several GB each)."),
       TOLVEX_TR_NOOP("SystemDataPart", "Remove unused runtimes in Xcode \u203A Settings \u203A Components."),
       Risk::review, "iphone"},
      {"spotlight", "/.Spotlight-V100", TOLVEX_TR_NOOP("SystemDataPart", "Spotlight index"),
       TOLVEX_TR_NOOP("SystemDataPart", "The search index for this disk."),
       TOLVEX_TR_NOOP("SystemDataPart", "Rebuild it from Settings \u203A Spotlight if it seems too large."),
       Risk::protected_, "magnifyingglass"},
      {"caches", "/Library/Caches", TOLVEX_TR_NOOP("SystemDataPart", "Shared caches"),
       TOLVEX_TR_NOOP("SystemDataPart", "Caches shared by all users and system services."),
       TOLVEX_TR_NOOP("SystemDataPart",
                      "Usually safe to let the system manage. Tolvex's Junk view covers your own caches."),
       Risk::review, "shippingbox"},
      {"logs", "/private/var/log", TOLVEX_TR_NOOP("SystemDataPart", "System logs"),
       TOLVEX_TR_NOOP("SystemDataPart", "Diagnostic logs written by the system."),
       TOLVEX_TR_NOOP("SystemDataPart", "The system rotates them automatically."), Risk::protected_, "doc.text"},
  };
  return rows;
}

// The ids and paths are distinct from the Mac rows, which `inFixedRow` and the header's no-overlap
// promise rely on.
const std::vector<SystemDataPart::Row>& SystemDataPart::linuxRows() {
  // Each is a place the system itself fills; the user's own caches belong to the Junk screen.
  static const std::vector<Row> rows = {
      {"vartmp", "/var/tmp", TOLVEX_TR_NOOP("SystemDataPart", "Temporary files kept across restarts"),
       TOLVEX_TR_NOOP("SystemDataPart", "Temporary files that programs keep between restarts."),
       TOLVEX_TR_NOOP(
           "SystemDataPart",
           "Unlike /tmp, nothing empties this folder at restart, and on Debian nothing removes old files here. "
           "Remove only what the program that left it no longer needs."),
       Risk::review, "clock.arrow.circlepath"},
      {"packages", "/var/cache/apt/archives", TOLVEX_TR_NOOP("SystemDataPart", "Downloaded packages"),
       TOLVEX_TR_NOOP("SystemDataPart", "Package files (.deb) that apt kept after installing them."),
       TOLVEX_TR_NOOP("SystemDataPart",
                      "\u201Csudo apt-get clean\u201D in a terminal removes them; apt downloads a package again when "
                      "it needs it."),
       Risk::review, "shippingbox"},
      {"updateDownloads", "/var/cache/PackageKit", TOLVEX_TR_NOOP("SystemDataPart", "Update downloads"),
       TOLVEX_TR_NOOP("SystemDataPart", "Updates the software updater downloaded, waiting to be installed."),
       TOLVEX_TR_NOOP("SystemDataPart",
                      "Install or cancel the pending updates in your software updater (Software, Discover)."),
       Risk::review, "arrow.down.circle"},
      {"runtimes", "/var/lib/flatpak", TOLVEX_TR_NOOP("SystemDataPart", "Flatpak apps and runtimes"),
       TOLVEX_TR_NOOP("SystemDataPart", "Flatpak apps and the shared runtimes they run on, installed for all users."),
       TOLVEX_TR_NOOP("SystemDataPart",
                      "“flatpak uninstall --unused” removes the runtimes no installed app needs."),
       Risk::review, "square.stack.3d.up"},
      {"snaps", "/var/lib/snapd/snaps", TOLVEX_TR_NOOP("SystemDataPart", "Snap packages"),
       TOLVEX_TR_NOOP("SystemDataPart", "Installed snaps, with the earlier revisions snapd keeps."),
       TOLVEX_TR_NOOP(
           "SystemDataPart",
           "\u201Csudo snap set system refresh.retain=2\u201D keeps fewer earlier revisions from the next update on."),
       Risk::review, "cube.box"},
      {"journal", "/var/log/journal", TOLVEX_TR_NOOP("SystemDataPart", "System journal"),
       TOLVEX_TR_NOOP("SystemDataPart", "The logs that systemd-journald keeps."),
       TOLVEX_TR_NOOP(
           "SystemDataPart",
           "journald trims it to its size limit (SystemMaxUse: 10 % of the file system, at most 4 GB, unless set "
           "otherwise); \u201Csudo journalctl --vacuum-size=500M\u201D shrinks it now."),
       Risk::protected_, "doc.text"},
      {"coredumps", "/var/lib/systemd/coredump", TOLVEX_TR_NOOP("SystemDataPart", "Crash reports"),
       TOLVEX_TR_NOOP("SystemDataPart", "Memory images of programs that crashed, kept to find out why."),
       TOLVEX_TR_NOOP("SystemDataPart",
                      "The system removes them after 3 days; “coredumpctl list” shows them."),
       Risk::review, "exclamationmark.triangle"},
      {"kernels", "/usr/lib/modules", TOLVEX_TR_NOOP("SystemDataPart", "Installed kernels"),
       TOLVEX_TR_NOOP("SystemDataPart", "The modules of every installed kernel (the kernels themselves are in /boot)."),
       TOLVEX_TR_NOOP("SystemDataPart",
                      "\u201Csudo apt autoremove\u201D removes the kernels the system no longer needs."),
       Risk::protected_, "cpu"},
  };
  return rows;
}

// The heading line has "Type" as its second field and partitions have "partition", so the "file"
// test skips both. A path that does not start with '/' after unescaping is ignored.
std::vector<SystemDataPart::Row> swapFileRows(std::string_view procSwaps) {
  std::vector<SystemDataPart::Row> rows;
  // Filename Type Size Used Priority, under a heading line.
  for (const auto& fields : fieldsByLine(procSwaps)) {
    if (fields.size() < 2 || fields[1] != "file") continue;
    std::string path = unescapedKernelPath(fields[0]);
    if (!path.starts_with('/')) continue;
    // Duplicates are compared after unescaping, so two spellings of the same path give one row.
    if (std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.path == path; })) continue;
    // Ids are numbered by the rows already kept: the first file is "swap", the second "swap-2"
    // (one row present, 1 + 1), the third "swap-3".
    const std::string id = rows.empty() ? "swap" : "swap-" + std::to_string(rows.size() + 1);
    rows.push_back(
        {id, std::move(path), TOLVEX_TR_NOOP("SystemDataPart", "Swap file"),
         TOLVEX_TR_NOOP("SystemDataPart",
                        "Memory the system moves to disk when RAM is full; also used for hibernation."),
         TOLVEX_TR_NOOP("SystemDataPart", "Managed by the system. Resize it with your distribution's tools."),
         Risk::protected_, "memorychip"});
  }
  return rows;
}

// Starts with no match, so a path under no listed mount point counts as on disk.
bool isOnMemoryFileSystem(std::string_view mounts, std::string_view path) {
  // device, mount point, type, options, …
  size_t deepest = 0;
  bool inMemory = false;
  for (const auto& fields : fieldsByLine(mounts)) {
    if (fields.size() < 3) continue;
    const std::string point = unescapedKernelPath(fields[1]);
    // Only absolute mount points that hold the path component-wise take part.
    if (!point.starts_with('/') || !isSameOrInside(path, point)) continue;
    // The +1 lets even the shallowest match beat the starting depth of 0.
    const size_t depth = pathComponents(point).size() + 1;
    // An equal depth is not skipped, so a later line for the same mount point replaces the earlier
    // one. Example: "/" ext4 then "/tmp" tmpfs makes "/tmp/x" in memory; a later "/tmp" ext4 line
    // turns that back.
    if (depth < deepest) continue;
    deepest = depth;
    inMemory = fields[2] == "tmpfs" || fields[2] == "ramfs";
  }
  return inMemory;
}

std::vector<SystemDataPart::Row> systemDataRows(const SystemDataSources& sources) {
  std::string swapsPath, mountsPath;
  // With an empty root and no given lists, these read "/proc/swaps" and "/proc/self/mounts".
  const std::string swaps = readKernelList(sourceOr(sources.swaps, sources.root + "/proc/swaps", swapsPath));
  const std::string mounts = readKernelList(sourceOr(sources.mounts, sources.root + "/proc/self/mounts", mountsPath));

  const auto& mac = SystemDataPart::all();
  const auto& system = SystemDataPart::linuxRows();
  // A swap file inside a fixed row's folder is already counted by that row, so it gets no row of
  // its own.
  auto inFixedRow = [&](const std::string& path) {
    auto holds = [&](const SystemDataPart::Row& row) { return isSameOrInside(path, row.path); };
    return std::any_of(mac.begin(), mac.end(), holds) || std::any_of(system.begin(), system.end(), holds);
  };
  // The table's order: a Mac's rows, then the swap files, then the Linux system's folders.
  std::vector<SystemDataPart::Row> ordered = mac;
  for (auto& swap : swapFileRows(swaps))
    if (!inFixedRow(swap.path)) ordered.push_back(std::move(swap));
  ordered.insert(ordered.end(), system.begin(), system.end());
  // The memory filter runs after ordering, so the table order that the final stable sort falls
  // back on is kept.
  std::vector<SystemDataPart::Row> rows;
  for (auto& row : ordered)
    if (!isOnMemoryFileSystem(mounts, row.path)) rows.push_back(std::move(row));
  return rows;
}

// Uses an explicit stack instead of recursion, so a deep tree cannot exhaust the call stack. A
// null or deleted node is skipped along with everything below it, and the first unreadable folder
// found ends the search.
bool holdsUnreadable(const FileNode* node) {
  std::vector<const FileNode*> pending{node};
  while (!pending.empty()) {
    const FileNode* folder = pending.back();
    pending.pop_back();
    if (!folder || get(folder->deleted)) continue;
    if (get(folder->unreadable)) return true;
    for (const FileNode* child : folder->children) pending.push_back(child);
  }
  return false;
}

// Returns null both without a scan and when the scan has no root node.
const FileNode* scannedSizeAtPath(const std::string& path, const ScanResult* scan) {
  if (!scan || !scan->root) return nullptr;
  const std::string root = foldedPath(scan->root->path());
  // Component-wise: a scan of "/home/u" must not answer for "/home/user".
  if (!isSameOrInside(path, root)) return nullptr;
  const FileNode* node = scan->root;
  // Cutting the root's length off the path leaves the components below it. A path equal to the
  // root leaves none, so the root node itself is returned.
  for (std::string_view piece : pathComponents(std::string_view(path).substr(std::min(root.size(), path.size())))) {
    const auto& children = node->children;
    // A linear search of the children: among several of the same name, the first one not deleted
    // wins.
    const auto found = std::find_if(children.begin(), children.end(), [&](const FileNode* child) {
      return child->name == piece && !get(child->deleted);
    });
    if (found == children.end()) return nullptr;
    node = *found;
  }
  return node;
}

std::optional<SystemDataPart> measureSystemDataPart(const SystemDataPart::Row& row, std::optional<int64_t> knownSize,
                                                    const std::string& diskRoot, bool knownPartial) {
  std::string measured = row.path;
  // On a Mac the data volume holds the system's writable folders; a Linux system has no such volume.
  const auto& mac = SystemDataPart::all();
  // Only Mac rows, matched by id, may move to the data volume. The prefixed path is taken only
  // when something exists there under `diskRoot`.
  if (std::any_of(mac.begin(), mac.end(), [&](const SystemDataPart::Row& macRow) { return macRow.id == row.id; })) {
    const std::string candidate = std::string(kDataVolume) + row.path;
    struct stat st {};
    if (::stat((diskRoot + candidate).c_str(), &st) == 0) measured = candidate;
  }
  // A known size is used as the bytes. `knownPartial` is carried as a single unreadable entry, so
  // the part comes out partial.
  FolderSize size{knownSize.value_or(0), 0, knownPartial ? 1 : 0};
  if (!knownSize) {
    size = folderSize(diskRoot + measured);
    // A folder that holds nothing is empty, whatever its own block takes.
    if (size.count == 0 && size.unreadable == 0) size.bytes = 0;
  }
  // A missing or empty location yields no part and so disappears from the result.
  if (size.bytes < 1) return std::nullopt;
  return SystemDataPart{row.id,     row.title, row.explanation, row.advice,
                        size.bytes, measured,  row.risk,        row.symbol,
                        size.unreadable > 0};
}

std::vector<SystemDataPart> measureSystemDataParts(const ScanResult* scan, const SystemDataSources& sources,
                                                   const SystemDataProgress& progress) {
  // The lambda holds the scan pointer. It is only called on this thread before the parallel walks,
  // so the scan need only outlive this call.
  return measureSystemDataPartsWithLookup([scan](const std::string& path) { return scannedSizeAtPath(path, scan); },
                                          sources, progress);
}

std::vector<SystemDataPart> measureSystemDataPartsWithLookup(const SystemDataLookup& lookup,
                                                             const SystemDataSources& sources,
                                                             const SystemDataProgress& progress) {
  // The scan is read here, on the caller's thread; only the walks on disk run in parallel.
  const std::vector<SystemDataPart::Row> rows = systemDataRows(sources);
  // Both vectors are indexed like `rows` and are filled before the workers start, so the workers
  // only read them.
  std::vector<std::optional<int64_t>> known(rows.size());
  std::vector<char> knownPartial(rows.size(), 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const FileNode* node = lookup ? lookup(rows[i].path) : nullptr;
    if (!node) continue;
    knownPartial[i] = holdsUnreadable(node);
    // A scanned folder with no files and nothing unreadable gets 0, not none. The disk is then not
    // walked, and the row is dropped later.
    known[i] = get(node->fileCount) > 0 || knownPartial[i] ? get(node->size) : 0;
  }
  std::vector<std::optional<SystemDataPart>> measured(rows.size());
  std::mutex progressMutex;
  size_t done = 0;
  // Each task writes only its own slot of `measured`, so the results need no lock. The mutex
  // serialises the progress calls, so `done` counts up 1, 2, …, n, though the rows finish in any
  // order.
  parallelFor(rows.size(), kMeasureThreads, [&](size_t i) {
    measured[i] = measureSystemDataPart(rows[i], known[i], sources.root, knownPartial[i] != 0);
    if (!progress) return;
    std::lock_guard lock(progressMutex);
    progress(++done, rows.size());
  });
  std::vector<SystemDataPart> parts;
  // Rows that produced no part are dropped here; the rest stay in table order.
  for (auto& part : measured)
    if (part) parts.push_back(std::move(*part));
  sortSystemDataParts(parts);
  return parts;
}

void sortSystemDataParts(std::vector<SystemDataPart>& parts) {
  // Descending by size. Being stable, two parts of equal size, say 4096 bytes each, keep their
  // table order.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const SystemDataPart& a, const SystemDataPart& b) { return a.size > b.size; });
}

}  // namespace tolvex
