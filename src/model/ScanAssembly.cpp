#include "model/ScanAssembly.h"

#include <unordered_map>
#include <unordered_set>

namespace tolvex {

namespace {

// The sums of a folder being finished.
struct Sums {
  int64_t size = 0, length = 0, files = 0;
};

// Where each folder's linked files stand.
using LinkRanges = std::unordered_map<const FileNode*, std::pair<const LinkedFile*, const LinkedFile*>>;

LinkRanges linkRanges(const std::vector<std::vector<LinkedFile>>& linked) {
  LinkRanges ranges;
  for (const std::vector<LinkedFile>& list : linked) {
    const LinkedFile* const end = list.data() + list.size();
    for (const LinkedFile* at = list.data(); at != end;) {
      const LinkedFile* next = at + 1;
      while (next != end && next->folder == at->folder) ++next;
      ranges.emplace(at->folder, std::make_pair(at, next));
      at = next;
    }
  }
  return ranges;
}

// Sums the tree depth first in walk order: a folder's linked files come where the folder listed them,
// between its child nodes; a folder is summed when left. Each path of a linked file after its first
// is left out, its node dropped from its folder.
class Assembly {
 public:
  Assembly(FileTree& tree, ScanResult& result, ScanTotals& totals, const std::vector<std::vector<LinkedFile>>& linked)
      : tree_(tree), result_(result), totals_(totals), ranges_(linkRanges(linked)) {}

  void run(FileNode* root) {
    open(root);
    while (!stack_.empty()) {
      Frame& top = stack_.back();
      if (top.link != top.linkEnd && top.link->position == top.child) {
        takeLinked(top, *top.link++);
      } else if (top.child < top.node->children.size()) {
        FileNode* child = top.node->children[top.child++];
        if (child->isDirectory)
          open(child);  // `top` is not used past this point
        else
          keepFile(top, child);
      } else {
        close();
      }
    }
  }

 private:
  struct Frame {
    FileNode* node = nullptr;
    uint32_t child = 0;
    const LinkedFile* link = nullptr;  // its linked files not met yet
    const LinkedFile* linkEnd = nullptr;
    Sums below;
    bool drops = false;  // some of its children were skipped
  };

  void open(FileNode* node) {
    Frame frame;
    frame.node = node;
    if (!ranges_.empty())
      if (auto it = ranges_.find(node); it != ranges_.end()) std::tie(frame.link, frame.linkEnd) = it->second;
    stack_.push_back(frame);
  }

  void keepFile(Frame& top, FileNode* file) {
    result_.files.push_back(file);
    top.below.size += get(file->size);
    top.below.length += get(file->logicalSize);
    top.below.files += 1;
  }

  // A linked file where its folder listed it: counted at its first path, skipped at the others.
  void takeLinked(Frame& top, const LinkedFile& file) {
    if (!seenLinks_.insert(file.key).second) {
      ++result_.hardLinksSkipped;
      if (file.node) {
        skipped_.insert(file.node);
        top.drops = true;
        ++top.child;
      }
      return;
    }
    ++totals_.files;
    totals_.buckets.add(file.bucket, file.size);
    totals_.kindBytes.add(file.kind, file.size);
    totals_.kindCounts.add(file.kind, 1);
    if (file.node) {
      keepFile(top, file.node);
      ++top.child;
    } else {
      add(top.node->smallFilesSize, file.size);
      add(top.node->smallFilesCount, 1);
      add(top.node->logicalSize, file.length);
    }
  }

  // The folder on top is done: its sums are set, its skipped children dropped, its parent told.
  void close() {
    const Frame& top = stack_.back();
    FileNode* node = top.node;
    const Sums sums{get(node->size) + get(node->smallFilesSize) + top.below.size,
                    get(node->logicalSize) + top.below.length, get(node->smallFilesCount) + top.below.files};
    set(node->size, sums.size);
    set(node->logicalSize, sums.length);
    set(node->fileCount, sums.files);
    if (top.drops) {
      std::vector<FileNode*> kept;
      for (FileNode* child : node->children)
        if (!skipped_.contains(child)) kept.push_back(child);
      tree_.keepChildren(node, kept);
    }
    stack_.pop_back();
    if (!stack_.empty()) {
      Sums& up = stack_.back().below;
      up.size += sums.size;
      up.length += sums.length;
      up.files += sums.files;
    }
  }

  FileTree& tree_;
  ScanResult& result_;
  ScanTotals& totals_;
  const LinkRanges ranges_;
  std::unordered_set<uint64_t> seenLinks_;
  std::unordered_set<const FileNode*> skipped_;  // large linked files met after another of their paths
  std::vector<Frame> stack_;
};

}  // namespace

ScanResult assembleScan(std::shared_ptr<FileTree> tree, FileNode* root, const std::string& rootPath, ScanTotals totals,
                        const std::vector<std::vector<LinkedFile>>& linked) {
  ScanResult result;
  result.rootPath = rootPath;
  Assembly(*tree, result, totals, linked).run(root);
  tree->seal();

  result.tree = std::move(tree);
  result.root = root;
  result.bucketTotals = totals.buckets.toMap(kAllStorageBuckets);
  result.kindTotals = totals.kindBytes.toMap(kAllFileKinds);
  result.kindCounts = totals.kindCounts.toMap(kAllFileKinds);
  result.totalFiles = totals.files;
  result.totalDirectories = totals.directories;
  result.unreadableDirectories = totals.unreadable;
  return result;
}

}  // namespace tolvex
