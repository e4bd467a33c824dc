/*
 * Turns a parallel folder walk into tree nodes and running totals. Each worker keeps its own
 * scratch buffers, totals and hard-link list, so `list` and `layOut` touch no shared state except
 * the tree writer, the progress counter and the overflow flag. For each folder the walk calls
 * `enter`, then `listed` once per part of its listing, then `listingEnded`. In that order, `list`
 * gathers picks and small-file sums, and `layOut` makes the child nodes. Hard-linked files are
 * only recorded here; `takeLinkedFiles` hands them on so they can be counted once each, in walk
 * order.
 */
#include "model/ScanCollector.h"

#include "model/DisplayPath.h"
#include "model/FolderSize.h"

namespace tolvex {

// Drops the fraction toward zero: {-2 s, 500000000 ns} is -1.5 s and gives -1, as {1 s, 500000000
// ns} gives 1.
double wholeSeconds(const timespec& time) {
  time_t seconds = time.tv_sec;
  if (seconds < 0 && time.tv_nsec > 0) seconds += 1;  // toward zero, as for positive times
  return static_cast<double>(seconds);
}

// Folds one worker's totals into another; `totals()` uses it to sum all workers.
void ScanTotals::add(const ScanTotals& other) {
  buckets.add(other.buckets);
  kindBytes.add(other.kindBytes);
  kindCounts.add(other.kindCounts);
  files += other.files;
  directories += other.directories;
  unreadable += other.unreadable;
}

// ---------------------------------------------------------------------------------------------
// Progress

namespace {
// Reports are considered only when the file count is a multiple of this, which keeps the lock and
// the clock off most files.
constexpr int64_t kProgressEveryFiles = 1024;
}

ScanProgress::ScanProgress(const Report& report, std::chrono::duration<double> interval,
                           std::function<bool()> cancelled)
    : report_(report),
      interval_(interval),
      cancelled_(std::move(cancelled)),
      lastReport_(std::chrono::steady_clock::now()) {}

void ScanProgress::atFolder(std::string_view path) {
  // The count is read without the lock as a cheap filter; `maybeReport` checks it again under the
  // lock. A count of 0 also passes.
  if (!report_ || files_.load(std::memory_order_relaxed) % kProgressEveryFiles != 0) return;
  std::lock_guard<std::mutex> guard(lock_);
  maybeReport(path, {});
}

void ScanProgress::addFiles(std::string_view folderPath, const std::vector<Counted>& files) {
  if (!report_ || files.empty()) return;
  std::lock_guard<std::mutex> guard(lock_);
  int64_t count = files_.load(std::memory_order_relaxed);
  for (const Counted& file : files) {
    // Each hard-linked file is counted once for progress, at whichever path is met first, going by
    // its inode and device key.
    if (file.linked && !seenLinks_.insert(file.linkKey).second) continue;
    ++count;
    bytes_ += file.bytes;
    // The shared count is published at each multiple so that `maybeReport`, which reads it, sees
    // the boundary; the final store after the loop publishes the rest.
    if (count % kProgressEveryFiles == 0) {
      files_.store(count, std::memory_order_relaxed);
      maybeReport(folderPath, file.name);
    }
  }
  files_.store(count, std::memory_order_relaxed);
}

void ScanProgress::maybeReport(std::string_view folder, std::string_view name) {
  const int64_t files = files_.load(std::memory_order_relaxed);
  if (files % kProgressEveryFiles != 0) return;
  const auto now = std::chrono::steady_clock::now();
  // Reports stay at least `interval_` apart, and none is sent once the scan is cancelled.
  if (now - lastReport_ <= interval_ || cancelled_()) return;
  lastReport_ = now;
  const std::string path = name.empty() ? std::string(folder) : joinPath(folder, name);
  report_(files, bytes_, std::string(foldedPathView(path)));
}

// ---------------------------------------------------------------------------------------------
// Collecting

ScanCollector::ScanCollector(FileTree& tree, unsigned workers, const PathClassifier& classifier,
                             const std::unordered_set<std::string_view>& excluded, ScanProgress& progress,
                             std::function<bool()> cancelled)
    : tree_(tree), classifier_(classifier), excluded_(excluded), progress_(progress), cancelled_(std::move(cancelled)) {
  // At least one worker is made even when `workers` is 0, since `makeRoot` uses worker 0.
  for (unsigned i = 0; i < std::max(workers, 1u); ++i) workers_.push_back(std::make_unique<Worker>(tree));
}

namespace {

bool isPackageName(std::string_view name) {
  const size_t dot = name.rfind('.');
  // The extension is taken after the last dot, so "Foo.app" checks "app". A name with no dot is
  // never a package.
  return dot != std::string_view::npos && isPackageExtension(name.substr(dot + 1));
}

FileKind folderKind(std::string_view name) { return name.ends_with(".app") ? FileKind::application : FileKind::other; }

}  // namespace

// Builds the path in the worker's scratch buffer rather than a new string, then looks up its
// folded form.
bool ScanCollector::isExcludedFile(std::string_view folderPath, std::string_view name, Worker& w) const {
  w.path.clear();
  appendJoinedPath(w.path, folderPath, name);
  return excluded_.contains(foldedPathView(w.path));
}

void ScanCollector::setFolder(Worker& w, FileNode* node, const EntryStat& st, bool mountedAgain) {
  set(node->modified, wholeSeconds(st.modified));
  set(node->accessed, wholeSeconds(st.accessed));
  ++w.totals.directories;
  // A folder mounted again has the mounted folder's allocation, counted where that folder lies.
  if (mountedAgain) return;
  set(node->size, st.allocated);  // its own allocation, for now
  // The folder's own allocation counts toward its bucket's total here. Its files are added in
  // `list`.
  w.totals.buckets.add(get(node->bucket), st.allocated);
}

FileNode* ScanCollector::makeRoot(const std::string& root, const EntryStat& st) {
  Worker& w = *workers_[0];
  const StorageBucket bucket =
      classifier_.classify(foldedPathView(root), root, std::nullopt).value_or(StorageBucket::other);
  FileNode* node = tree_.makeRoot(root, true, isPackageName(root), folderKind(root), bucket);
  setFolder(w, node, st);
  return node;
}

bool ScanCollector::enter(WalkFolder& folder, unsigned worker) {
  // Returning false stops the walk. It is checked per folder, so an overflow stops it at the next
  // folder.
  if (cancelled_() || overflowed()) return false;
  // The last folder's picks are gone: the walk has made its child folders' own.
  Worker& w = *workers_[worker];
  w.picks.clear();
  w.names.clear();
  // Small-file sums build up across all parts of one folder's listing and are written in `layOut`.
  w.smallSize = w.smallCount = w.smallLength = 0;
  progress_.atFolder(folder.path);
  return true;
}

void ScanCollector::unreadable(WalkFolder& folder, unsigned worker) {
  set(static_cast<FileNode*>(folder.data)->unreadable, true);
  ++workers_[worker]->totals.unreadable;
}

void ScanCollector::leave(WalkFolder& folder, unsigned) { progress_.atFolder(folder.path); }

void ScanCollector::listed(WalkFolder& folder, const FolderReader& part, ChildFolders& children, unsigned worker) {
  Worker& w = *workers_[worker];
  try {
    list(folder, part, children, w);
  } catch (const std::exception&) {  // std::bad_alloc: the walk stops at its next folder
    overflowed_.store(true, std::memory_order_relaxed);
    return;
  }
  // Progress sees a part only after it was fully listed; a part that threw adds nothing.
  progress_.addFiles(folder.path, w.counted);
}

void ScanCollector::listingEnded(WalkFolder& folder, ChildFolders& children, unsigned worker) {
  Worker& w = *workers_[worker];
  // After an overflow the picks may be incomplete, so no children are laid out.
  if (!overflowed()) {
    try {
      layOut(static_cast<FileNode*>(folder.data), children, w);
    } catch (const std::exception&) {  // std::length_error, std::bad_alloc: the walk stops at its next folder
      overflowed_.store(true, std::memory_order_relaxed);
    }
  }
}

// A part of a folder's listing: the entries that get a node are kept for the layout, with their
// facts and names; the others are counted.
void ScanCollector::list(WalkFolder& walked, const FolderReader& part, ChildFolders& children, Worker& w) {
  FileNode* folder = static_cast<FileNode*>(walked.data);
  w.counted.clear();
  const StorageBucket folderBucket = get(folder->bucket);
  std::optional<StorageBucket> inherited;
  // Child folders inherit a classified parent's bucket as a hint. Under an `other` parent, the
  // classifier decides alone.
  if (folderBucket != StorageBucket::other) inherited = folderBucket;
  auto keep = [&w](std::string_view name, const EntryStat& st, StorageBucket bucket, FileKind kind, int64_t linked,
                   bool mountedAgain = false) {
    w.picks.push_back({st, static_cast<uint32_t>(w.names.size()), static_cast<uint32_t>(name.size()), bucket, kind,
                       mountedAgain, linked});
    w.names.append(name);
  };
  const auto& entries = part.entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const FolderReader::Entry& entry = entries[i];
    if (entry.error != 0) {
      ++w.totals.unreadable;  // could not be examined
      continue;
    }
    const std::string_view name = part.name(entry);
    const EntryStat& st = entry.stat;
    if (st.type == EntryType::folder) {
      // Other skipped entries are not counted anywhere.
      if (!children.enterable(i)) continue;  // one of its own ancestors
      w.path.clear();
      appendJoinedPath(w.path, walked.path, name);
      const std::string_view folded = foldedPathView(w.path);
      if (!excluded_.empty() && excluded_.contains(folded)) continue;
      const StorageBucket bucket = classifier_.classify(folded, name, inherited).value_or(StorageBucket::other);
      // The `-1` marks a pick with no linked-file entry.
      keep(name, st, bucket, folderKind(name), -1, children.mountedAgain(i));
      continue;
    }

    // An excluded file is skipped as an excluded folder is: no node, no size, no count. Its path is
    // made only when something is excluded, so an ordinary scan pays nothing for it.
    if (!excluded_.empty() && isExcludedFile(walked.path, name, w)) continue;

    const FileKind kind = kindForFileName(name.data(), name.size());
    // A file in a classified folder takes the folder's bucket; otherwise its kind and name decide.
    const StorageBucket bucket = folderBucket == StorageBucket::other ? bucketForFile(kind, name) : folderBucket;
    // Only regular files with two or more links are treated as hard links; other entry types go
    // through the ordinary path.
    const bool linked = st.type == EntryType::file && st.links >= 2;
    const bool large = st.allocated >= kLargeFileBytes;
    if (linked) {
      const uint64_t key = hardLinkKey(static_cast<ino_t>(st.inode), static_cast<dev_t>(st.device));
      // `w.picks.size()` is the index this entry's node would have among the folder's children.
      // Assembly matches it against its child cursor, so the link is taken there, between the
      // nodes before and after it.
      w.linked.push_back({folder, nullptr, static_cast<uint32_t>(w.picks.size()), key, st.allocated, st.length, kind,
                          bucket});
      // A large linked file still gets a node, so assembly can keep it at its first path or drop
      // it at the others. A small one has no node and is summed into its folder at assembly.
      if (large) keep(name, st, bucket, kind, static_cast<int64_t>(w.linked.size() - 1));
      w.counted.push_back({name, st.allocated, key, true});
      // Unlike ordinary files, it adds nothing to the worker totals here.
      continue;  // counted once the walk order of its paths is known
    }
    if (large) {
      keep(name, st, bucket, kind, -1);
    } else {
      w.smallSize += st.allocated;
      w.smallCount += 1;
      w.smallLength += st.length;
    }
    w.counted.push_back({name, st.allocated, 0, false});
    // Ordinary files are counted in the totals at once, since only one path can reach them.
    ++w.totals.files;
    w.totals.buckets.add(bucket, st.allocated);
    w.totals.kindBytes.add(kind, st.allocated);
    w.totals.kindCounts.add(kind, 1);
  }
}

// The folder's listing is over: its small files are summed, and the entries kept become its child
// nodes, side by side in listing order.
void ScanCollector::layOut(FileNode* folder, ChildFolders& children, Worker& w) {
  set(folder->smallFilesSize, w.smallSize);
  set(folder->smallFilesCount, w.smallCount);
  set(folder->logicalSize, w.smallLength);
  // The small-file sums are set even for a folder with no picks.
  if (w.picks.empty()) return;

  tree_.reserveChildren(folder, w.picks.size());
  const std::string_view names = w.names;
  for (const Pick& pick : w.picks) {
    const std::string_view name = names.substr(pick.name, pick.nameLength);
    const EntryStat& st = pick.stat;
    if (st.type == EntryType::folder) {
      FileNode* child = tree_.makeChild(w.writer, folder, name, true, isPackageName(name), pick.kind, pick.bucket);
      setFolder(w, child, st, pick.mountedAgain);
      // Hands the new folder to the walk to be visited later, with its node as the walk's data.
      children.enter(child, name, st);
      continue;
    }
    FileNode* child = tree_.makeChild(w.writer, folder, name, false, false, pick.kind, pick.bucket);
    set(child->size, st.allocated);
    set(child->logicalSize, st.length);
    set(child->fileCount, 1);
    set(child->modified, wholeSeconds(st.modified));
    set(child->accessed, wholeSeconds(st.accessed));
    // Links the recorded hard link to the node just made, so assembly can drop that node if
    // another path to the same file came first.
    if (pick.linked >= 0) w.linked[static_cast<size_t>(pick.linked)].node = child;
  }
}

ScanTotals ScanCollector::totals() const {
  ScanTotals all;
  for (const auto& w : workers_) all.add(w->totals);
  return all;
}

std::vector<std::vector<LinkedFile>> ScanCollector::takeLinkedFiles() {
  std::vector<std::vector<LinkedFile>> all;
  // Each worker's list is passed on separately, in that worker's own order. Assembly groups
  // consecutive entries of the same folder into that folder's range.
  for (const auto& w : workers_) all.push_back(std::move(w->linked));
  return all;
}

}  // namespace tolvex
