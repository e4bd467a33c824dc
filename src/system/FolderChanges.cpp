/*
 * Compares two snapshots of the same root and reports folders, and storage buckets, whose size
 * changed by at least a minimum. folderChanges builds a parent-to-children index from the paths of
 * both snapshots. collectFolderChanges then walks down from the root, but only into children whose
 * own change reaches the minimum. A folder with no such child gives its own row; a folder with
 * some gives a remainder row for the part of its change its children do not explain. The rows are
 * filtered, sorted by magnitude and cut to the limit.
 */
#include "system/FolderChanges.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>

#include "platform/Paths.h"
#include "platform/Saturating.h"

namespace tolvex {

namespace {

// Sizes come from files that anyone could have edited: differences and sums saturate instead of
// overflowing.

int64_t sizeIn(const ScanSnapshot& snapshot, const std::string& path) {
  // A path missing from a snapshot counts as 0 bytes, so an added or removed folder shows its
  // whole size as change.
  auto it = snapshot.folders.find(path);
  return it == snapshot.folders.end() ? 0 : it->second;
}

int64_t changeOf(const std::string& path, const ScanSnapshot& latest, const ScanSnapshot& baseline) {
  return saturatingSub(sizeIn(latest, path), sizeIn(baseline, path));
}

}  // namespace

// The "#rest" suffix keeps a remainder row's id apart from a plain row for the same path.
std::string FolderChange::id() const { return isRemainder ? path + "#rest" : path; }

int64_t FolderChange::change() const { return saturatingSub(after, before); }

size_t FolderChangeHash::operator()(const FolderChange& change) const {
  size_t seed = std::hash<std::string>{}(change.path);
  // Combines the field hashes with the golden-ratio constant and shifts, in the manner of
  // boost::hash_combine.
  auto mix = [&](size_t value) { seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2); };
  mix(std::hash<int64_t>{}(change.before));
  mix(std::hash<int64_t>{}(change.after));
  mix(std::hash<bool>{}(change.isRemainder));
  return seed;
}

void collectFolderChanges(const std::string& folder, const FolderIndex& children, const ScanSnapshot& latest,
                          const ScanSnapshot& baseline, int64_t minimumChange, std::vector<FolderChange>& rows) {
  // One frame per folder on the way down: its significant children and the next one to visit.
  struct Frame {
    // Points into `folder` or into the index's vectors, which stay unchanged for the whole walk.
    const std::string* path;
    std::vector<const std::string*> significant;
    size_t next = 0;
  };
  auto frameFor = [&](const std::string& path) {
    Frame frame{&path, {}, 0};
    if (auto it = children.find(path); it != children.end())
      for (const std::string& child : it->second)
        if (saturatingMagnitude(changeOf(child, latest, baseline)) >= minimumChange)
          frame.significant.push_back(&child);
    return frame;
  };

  // An explicit stack, so a deep tree costs heap memory rather than call depth.
  std::vector<Frame> stack;
  stack.push_back(frameFor(folder));
  while (!stack.empty()) {
    Frame& top = stack.back();
    const std::string& path = *top.path;
    if (top.significant.empty()) {
      // The change stops here: the folder's own row, kept or dropped later by its size.
      rows.push_back({path, sizeIn(baseline, path), sizeIn(latest, path), false});
      stack.pop_back();
    } else if (top.next < top.significant.size()) {
      const std::string* child = top.significant[top.next++];
      stack.push_back(frameFor(*child));  // `top` is not used after this
    } else {
      int64_t explained = 0;
      for (const std::string* child : top.significant)
        explained = saturatingAdd(explained, changeOf(*child, latest, baseline));
      // Example with a minimum of 100: /a +500, significant child /a/b +400, small child /a/c +60.
      // The remainder is 500 - 400 = 100, so /a gets a row of 100.
      int64_t remainder = saturatingSub(changeOf(path, latest, baseline), explained);
      // `before` is 0 and `after` is the remainder, so change() equals the remainder.
      if (saturatingMagnitude(remainder) >= minimumChange) rows.push_back({path, 0, remainder, true});
      stack.pop_back();
    }
  }
}

std::vector<FolderChange> folderChanges(const ScanSnapshot& baseline, const ScanSnapshot& latest, int64_t minimumChange,
                                        size_t limit) {
  // Snapshots of different roots give no rows.
  if (baseline.root != latest.root) return {};
  const std::string& root = latest.root;
  // A root given with a trailing "/" still parents the paths below it.
  std::string_view bareRoot = root;
  while (bareRoot.size() > 1 && bareRoot.back() == '/') bareRoot.remove_suffix(1);

  // The set removes duplicates and orders the paths, so each child appears once and in byte order.
  std::set<std::string> paths;
  for (const auto& [path, bytes] : baseline.folders) paths.insert(path);
  for (const auto& [path, bytes] : latest.folders) paths.insert(path);
  FolderIndex index;
  for (const std::string& path : paths) {
    if (path == root) continue;
    std::string parent = parentPath(path);
    if (parent == path) continue;  // "/" below another root: it would be its own child
    // With root "/data/", the parent of "/data/x" is "/data"; it is mapped back to "/data/" so
    // that frameFor(root) finds it.
    if (parent == bareRoot) parent = root;
    index[parent].push_back(path);
  }

  std::vector<FolderChange> rows;
  collectFolderChanges(root, index, latest, baseline, minimumChange, rows);
  // This also drops the root's own row when its total change is small.
  std::erase_if(rows, [&](const FolderChange& row) { return saturatingMagnitude(row.change()) < minimumChange; });
  // A stable sort keeps depth-first order among rows of equal magnitude.
  std::stable_sort(rows.begin(), rows.end(), [](const FolderChange& a, const FolderChange& b) {
    return saturatingMagnitude(a.change()) > saturatingMagnitude(b.change());
  });
  // A limit of 0 gives no rows.
  if (rows.size() > limit) rows.resize(limit);
  return rows;
}

std::vector<BucketChange> bucketChanges(const ScanSnapshot& baseline, const ScanSnapshot& latest,
                                        int64_t minimumChange) {
  auto bytesIn = [](const ScanSnapshot& snapshot, const std::string& key) -> int64_t {
    auto it = snapshot.buckets.find(key);
    return it == snapshot.buckets.end() ? 0 : it->second;
  };
  std::vector<BucketChange> out;
  // Buckets are checked in kAllStorageBuckets order, and a missing key counts as 0 bytes.
  for (StorageBucket bucket : kAllStorageBuckets) {
    std::string key = bucketKey(bucket);
    int64_t delta = saturatingSub(bytesIn(latest, key), bytesIn(baseline, key));
    if (saturatingMagnitude(delta) >= minimumChange) out.push_back({bucket, delta});
  }
  std::stable_sort(out.begin(), out.end(), [](const BucketChange& a, const BucketChange& b) {
    return saturatingMagnitude(a.delta) > saturatingMagnitude(b.delta);
  });
  return out;
}

}  // namespace tolvex
