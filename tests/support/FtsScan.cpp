#include "support/FtsScan.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <fts.h>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/DisplayPath.h"
#include "model/FolderSize.h"
#include "model/ScanCollector.h"
#include "model/StorageBucket.h"
#include "platform/HomeFolder.h"

namespace tolvex::test {

namespace {

// fts_number markers: a folder opened as a node, and a folder skipped as excluded.
constexpr long kOpened = 1;
constexpr long kExcluded = 2;

int64_t allocated(const struct stat& st) { return static_cast<int64_t>(st.st_blocks) * 512; }

struct OpenFolder {
  FileNode* node;
  StorageBucket bucket;
  int64_t size;
  int64_t logicalSize;
  int64_t fileCount;
  int64_t smallFilesSize;
  int64_t smallFilesCount;
};

void store(const OpenFolder& folder) {
  FileNode& node = *folder.node;
  set(node.size, folder.size);
  set(node.logicalSize, folder.logicalSize);
  set(node.fileCount, folder.fileCount);
  set(node.smallFilesSize, folder.smallFilesSize);
  set(node.smallFilesCount, folder.smallFilesCount);
}

void addInto(OpenFolder& parent, const OpenFolder& child) {
  parent.size += child.size;
  parent.logicalSize += child.logicalSize;
  parent.fileCount += child.fileCount;
}

struct WalkerCloser {
  void operator()(FTS* walker) const { fts_close(walker); }
};

// One walk of fts(3) over a tree, building the scan result the way the scanner should: the
// reference the scanner's own walk is compared with.
class FtsWalk {
 public:
  FtsWalk(FTS* walker, const std::string& root, const std::set<std::string>& excluded)
      : walker_(walker),
        root_(root),
        classifier_(foldedPath(homeFolder()), foldedPath(xdgDataHome() + "/Trash")),
        excludedPaths_(excluded.begin(), excluded.end()) {
    result_.tree = std::make_shared<FileTree>();
    result_.rootPath = root;
    stack_.reserve(128);
  }

  void visit(FTSENT* entry) {
    switch (entry->fts_info) {
      case FTS_D: openFolder(entry); break;
      case FTS_DP:
        // Excluded folders come back here too (marked 2), and so does a folder on another device.
        if (entry->fts_number == kOpened && !stack_.empty()) closeFolder();
        break;
      case FTS_F:
      case FTS_SL:
      case FTS_SLNONE:
      case FTS_DEFAULT: addFile(entry); break;
      case FTS_DNR:
      case FTS_NS:
      case FTS_ERR: addUnreadable(entry); break;
      default: break;  // cycles and the like
    }
  }

  std::optional<ScanResult> finish() {
    if (!result_.root) return std::nullopt;
    // The walker stops early only on a failure of its own (out of memory). The folders still open
    // then miss part of their contents: keep what was counted, consistent up the tree, and mark them
    // as not fully read.
    while (!stack_.empty()) {
      ++unreadable_;
      set(closeFolder()->unreadable, true);
    }
    result_.bucketTotals = bucketTotals_.toMap(kAllStorageBuckets);
    result_.kindTotals = kindTotals_.toMap(kAllFileKinds);
    result_.kindCounts = kindCounts_.toMap(kAllFileKinds);
    result_.totalFiles = files_;
    result_.totalDirectories = totalDirectories_;
    result_.unreadableDirectories = unreadable_;
    result_.hardLinksSkipped = hardLinksSkipped_;
    return std::move(result_);
  }

 private:
  void openFolder(FTSENT* entry) {
    const std::string_view folded = foldedPathView({entry->fts_path, entry->fts_pathlen});
    std::string name;
    if (result_.root) {
      if (!excludedPaths_.empty() && excludedPaths_.contains(folded)) {
        entry->fts_number = kExcluded;
        fts_set(walker_, entry, FTS_SKIP);
        return;
      }
      name.assign(entry->fts_name, entry->fts_namelen);
    } else {
      name = root_;
    }

    std::optional<StorageBucket> inherited;
    if (!stack_.empty() && stack_.back().bucket != StorageBucket::other) inherited = stack_.back().bucket;
    const StorageBucket bucket = classifier_.classify(folded, name, inherited).value_or(StorageBucket::other);
    const size_t dot = name.rfind('.');
    const bool isPackage = dot != std::string::npos && isPackageExtension(std::string_view(name).substr(dot + 1));
    const FileKind kind = name.ends_with(".app") ? FileKind::application : FileKind::other;

    const struct stat& st = *entry->fts_statp;
    const int64_t size = allocated(st);
    FileNode* node =
        result_.tree->make(name, stack_.empty() ? nullptr : stack_.back().node, true, isPackage, kind, bucket);
    set(node->size, size);
    set(node->modified, wholeSeconds(st.st_mtim));
    set(node->accessed, wholeSeconds(st.st_atim));
    if (!result_.root) result_.root = node;

    entry->fts_number = kOpened;
    stack_.push_back({node, bucket, size, 0, 0, 0, 0});
    ++totalDirectories_;
    bucketTotals_.add(bucket, size);
  }

  // Pops the innermost open folder, stores its sums and hands them to its parent.
  FileNode* closeFolder() {
    OpenFolder done = stack_.back();
    stack_.pop_back();
    store(done);
    if (!stack_.empty()) addInto(stack_.back(), done);
    return done.node;
  }

  void addFile(FTSENT* entry) {
    if (stack_.empty()) return;
    if (!excludedPaths_.empty() && excludedPaths_.contains(foldedPathView({entry->fts_path, entry->fts_pathlen})))
      return;  // an excluded file, skipped as an excluded folder is
    const struct stat& st = *entry->fts_statp;
    if (entry->fts_info == FTS_F && st.st_nlink >= 2 && !seenLinks_.insert(hardLinkKey(st.st_ino, st.st_dev)).second) {
      ++hardLinksSkipped_;  // the first path met keeps the file
      return;
    }
    const int64_t size = allocated(st);
    const int64_t length = static_cast<int64_t>(st.st_size);
    const FileKind kind = kindForFileName(entry->fts_name, entry->fts_namelen);
    OpenFolder& parent = stack_.back();
    const StorageBucket bucket = parent.bucket == StorageBucket::other
                                     ? bucketForFile(kind, std::string_view(entry->fts_name, entry->fts_namelen))
                                     : parent.bucket;

    parent.size += size;
    parent.logicalSize += length;
    parent.fileCount += 1;
    ++files_;
    bucketTotals_.add(bucket, size);
    kindTotals_.add(kind, size);
    kindCounts_.add(kind, 1);
    if (size < kLargeFileBytes) {
      parent.smallFilesSize += size;
      parent.smallFilesCount += 1;
      return;
    }
    FileNode* node =
        result_.tree->make(std::string(entry->fts_name, entry->fts_namelen), parent.node, false, false, kind, bucket);
    set(node->size, size);
    set(node->logicalSize, length);
    set(node->fileCount, 1);
    set(node->modified, wholeSeconds(st.st_mtim));
    set(node->accessed, wholeSeconds(st.st_atim));
    result_.files.push_back(node);
  }

  void addUnreadable(FTSENT* entry) {
    ++unreadable_;
    if (entry->fts_number == kOpened && !stack_.empty()) {
      // A folder that was opened but could not be listed: keep what it holds (nothing).
      set(closeFolder()->unreadable, true);
    } else if (entry->fts_info == FTS_DNR && !stack_.empty()) {
      FileNode* node = result_.tree->make(std::string(entry->fts_name, entry->fts_namelen), stack_.back().node, true,
                                          false, FileKind::other, stack_.back().bucket);
      set(node->unreadable, true);
    }
  }

  FTS* walker_;
  const std::string root_;
  const PathClassifier classifier_;
  // Views into the caller's set, which outlives the walk: lookups need no string of their own.
  const std::unordered_set<std::string_view> excludedPaths_;
  ScanResult result_;
  std::vector<OpenFolder> stack_;
  std::unordered_set<uint64_t> seenLinks_;
  BucketTally bucketTotals_;
  KindTally kindTotals_;
  KindTally kindCounts_;
  int64_t files_ = 0, totalDirectories_ = 0, unreadable_ = 0, hardLinksSkipped_ = 0;
};

}  // namespace

std::optional<ScanResult> ftsScan(const std::string& root, const std::set<std::string>& excluded) {
  // The walker needs a C string: a path with a NUL byte inside cannot be one.
  if (root.find('\0') != std::string::npos) return std::nullopt;
  std::string cRoot = root;
  char* roots[] = {cRoot.data(), nullptr};
  std::unique_ptr<FTS, WalkerCloser> walker(fts_open(roots, FTS_NOCHDIR | FTS_PHYSICAL | FTS_XDEV, nullptr));
  if (!walker) return std::nullopt;
  FtsWalk walk(walker.get(), root, excluded);
  while (FTSENT* entry = fts_read(walker.get()))
    if (entry->fts_path) walk.visit(entry);
  return walk.finish();
}

}  // namespace tolvex::test
