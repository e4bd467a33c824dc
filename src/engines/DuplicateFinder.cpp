#include "engines/DuplicateFinder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <limits>
#include <unordered_map>

#include "engines/ExtentSharing.h"
#include "engines/ContentGroups.h"
#include "engines/CopyMark.h"
#include "engines/Sha256.h"
#include "platform/Fd.h"
#include "platform/Fiemap.h"
#include "platform/ParallelFor.h"

namespace tolvex {

namespace {

constexpr int64_t kFirstPassBytes = 65536;
constexpr size_t kReadChunk = 1 << 20;
constexpr int64_t kProgressEvery = 20;
// Size groups examined at once. SHA-256 of cached files keeps one processor busy at about 1.3 GB/s,
// and uncached files keep a thread waiting on the disk: a few threads help in both cases.
constexpr unsigned kMaxThreads = 4;

char* readBuffer() {
  thread_local std::unique_ptr<char[]> buffer(new char[kReadChunk]);
  return buffer.get();
}

std::optional<std::string> digestOf(int fd, std::optional<int64_t> limit) {
  Sha256 digest;
  int64_t remaining = limit ? *limit : std::numeric_limits<int64_t>::max();
  if (!limit) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  char* buffer = readBuffer();
  while (remaining > 0) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(remaining, static_cast<int64_t>(kReadChunk)));
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;  // a partial digest is never the file's digest
    if (n == 0) break;
    digest.update(buffer, static_cast<size_t>(n));
    remaining -= n;
  }
  return digest.finish();
}

struct Candidate {
  FileNode* node;
  std::string path;
};

struct KeyedGroup {
  std::string key;
  std::vector<const Candidate*> members;
};

// Splits `members` by key, keeping the order in which keys first appear and each group's order;
// groups of one are dropped. A member without a key stands alone, so it is dropped too.
std::vector<KeyedGroup> groupByKey(const std::vector<const Candidate*>& members,
                                   const std::vector<std::optional<std::string>>& keys) {
  std::vector<KeyedGroup> groups;
  std::unordered_map<std::string, size_t> index;
  for (size_t i = 0; i < members.size(); ++i) {
    if (!keys[i]) continue;
    auto [it, inserted] = index.try_emplace(*keys[i], groups.size());
    if (inserted) groups.push_back({*keys[i], {}});
    groups[it->second].members.push_back(members[i]);
  }
  std::erase_if(groups, [](const KeyedGroup& group) { return group.members.size() < 2; });
  return groups;
}

std::vector<std::optional<std::string>> hashAll(const std::vector<const Candidate*>& members,
                                                std::optional<int64_t> limit) {
  std::vector<std::optional<std::string>> keys;
  keys.reserve(members.size());
  for (const Candidate* member : members) keys.push_back(hashFile(member->path, limit));
  return keys;
}

// The sets of identical files among one size group, in the order their contents first appear:
// a group small enough is read side by side, a larger one file by file, first 64 KiB of each, then
// the whole of the files that still match.
std::vector<KeyedGroup> identicalFiles(const std::vector<const Candidate*>& sizeGroup) {
  if (sizeGroup.size() <= kMaxFilesSideBySide) {
    std::vector<std::string> paths;
    for (const Candidate* member : sizeGroup) paths.push_back(member->path);
    std::vector<KeyedGroup> groups;
    for (auto& [digest, members] : groupByContent(paths)) {
      groups.push_back({std::move(digest), {}});
      for (size_t index : members) groups.back().members.push_back(sizeGroup[index]);
    }
    return groups;
  }
  std::vector<KeyedGroup> groups;
  for (const auto& firstPass : groupByKey(sizeGroup, hashAll(sizeGroup, kFirstPassBytes)))
    for (auto& group : groupByKey(firstPass.members, hashAll(firstPass.members, std::nullopt)))
      groups.push_back(std::move(group));
  return groups;
}

// 4 to 7 for one size group: the identical files, then those already sharing their storage.
std::vector<DuplicateGroup> examineSizeGroup(const std::vector<const Candidate*>& sizeGroup) {
  std::vector<DuplicateGroup> groups;
  for (auto& [digest, members] : identicalFiles(sizeGroup)) {
    DuplicateGroup group;
    group.id = std::move(digest);
    for (const Candidate* member : members) {
      const int64_t size = get(member->node->size);
      if (auto own = privateSize(member->path); own && isMostlyShared(size, *own)) group.shared.insert(member->node);
    }
    group.size = get(members.front()->node->size);
    for (const Candidate* member : members) group.files.push_back(member->node);
    // Oldest first: the first is offered as the original. Among equal dates, a name without a copy
    // mark ("live-set.flac" before "live-set (1).flac") is the one the copies were made from.
    std::stable_sort(group.files.begin(), group.files.end(), [](const FileNode* a, const FileNode* b) {
      if (get(a->modified) != get(b->modified)) return get(a->modified) < get(b->modified);
      return !hasCopyMark(a->name) && hasCopyMark(b->name);
    });
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace

int64_t DuplicateGroup::reclaimable() const {
  int64_t unshared = 0;
  for (const FileNode* file : files)
    if (!shared.contains(file)) ++unshared;
  const int64_t sharedCopies = shared.empty() ? 0 : 1;
  return size * std::max<int64_t>(unshared + sharedCopies - 1, 0);
}

std::optional<std::string> hashFile(const std::string& path, std::optional<int64_t> limit) {
  const Fd fd = openRegularFile(path);
  if (!fd) return std::nullopt;
  return digestOf(fd.get(), limit);
}

std::vector<DuplicateGroup> findDuplicates(const std::vector<FileNode*>& files, int64_t minimumSize,
                                           const DuplicateProgress& progress) {
  // 1. Candidates: live files of the minimum size, outside bundles and photo libraries.
  std::vector<Candidate> candidates;
  for (FileNode* node : files) {
    if (!node || node->isGone() || get(node->logicalSize) < minimumSize) continue;
    std::string path = node->path();
    if (path.find(".app/") != std::string::npos || path.find(".photoslibrary/") != std::string::npos) continue;
    candidates.push_back({node, std::move(path)});
  }

  // 2. Size groups, in the order their sizes first appear.
  std::vector<std::vector<const Candidate*>> sizeGroups;
  {
    std::unordered_map<int64_t, size_t> index;
    for (const Candidate& candidate : candidates) {
      auto [it, inserted] = index.try_emplace(get(candidate.node->logicalSize), sizeGroups.size());
      if (inserted) sizeGroups.emplace_back();
      sizeGroups[it->second].push_back(&candidate);
    }
    std::erase_if(sizeGroups, [](const auto& group) { return group.size() < 2; });
  }

  // 3. Progress every 20 size groups, on this thread, before the group is taken up.
  const auto total = static_cast<double>(std::max<size_t>(sizeGroups.size(), 1));
  auto takeUp = [&](size_t index) {
    const auto taken = static_cast<int64_t>(index + 1);
    if (taken % kProgressEvery == 0 && progress) progress(static_cast<double>(taken) / total);
  };
  // Several size groups are examined at once, each into its own slot, so the groups come out
  // exactly as one after another. The most bytes go first: the last group to end is a small one.
  std::vector<size_t> byBytes(sizeGroups.size());
  for (size_t i = 0; i < byBytes.size(); ++i) byBytes[i] = i;
  auto bytesOf = [&](size_t i) {
    return get(sizeGroups[i].front()->node->logicalSize) * static_cast<int64_t>(sizeGroups[i].size());
  };
  std::stable_sort(byBytes.begin(), byBytes.end(), [&](size_t a, size_t b) { return bytesOf(a) > bytesOf(b); });
  std::vector<std::vector<DuplicateGroup>> found(sizeGroups.size());
  parallelForInOrder(sizeGroups.size(), kMaxThreads, takeUp,
                     [&](size_t taken) { found[byBytes[taken]] = examineSizeGroup(sizeGroups[byBytes[taken]]); });
  std::vector<DuplicateGroup> result;
  for (auto& groups : found)
    for (auto& group : groups) result.push_back(std::move(group));

  // 8. Done; largest saving first.
  if (progress) progress(1.0);
  std::vector<std::pair<int64_t, size_t>> order;
  order.reserve(result.size());
  for (size_t i = 0; i < result.size(); ++i) order.emplace_back(result[i].reclaimable(), i);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<DuplicateGroup> sorted;
  sorted.reserve(result.size());
  for (const auto& [bytes, i] : order) sorted.push_back(std::move(result[i]));
  return sorted;
}

std::vector<DuplicateGroup> findDuplicates(const ScanResult& scan, int64_t minimumSize,
                                           const DuplicateProgress& progress) {
  auto groups = findDuplicates(scan.files, minimumSize, progress);
  for (auto& group : groups) group.tree = scan.tree;
  return groups;
}

}  // namespace tolvex
