#include "views/analysis/logic/NodeSort.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ParallelFor.h"

namespace tolvex {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
unsigned char folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// A date that is not a number sorts as the earliest, so the order stays a strict weak order.
double orderable(double value) { return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value; }

template <typename T>
int threeWay(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

SortOrder defaultSortOrder() { return {NodeComparator{NodeKey::size, false}}; }

int naturalCompare(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      // Compare the two numbers by value: skip leading zeros, then the longer run is larger, then
      // the first differing digit decides.
      size_t si = i, sj = j;
      while (si < a.size() && a[si] == '0') ++si;
      while (sj < b.size() && b[sj] == '0') ++sj;
      size_t ei = si, ej = sj;
      while (ei < a.size() && isDigit(a[ei])) ++ei;
      while (ej < b.size() && isDigit(b[ej])) ++ej;
      if (ei - si != ej - sj) return ei - si < ej - sj ? -1 : 1;
      for (size_t k = 0; k < ei - si; ++k)
        if (a[si + k] != b[sj + k]) return a[si + k] < b[sj + k] ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    const unsigned char ca = folded(a[i]), cb = folded(b[j]);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  return threeWay(a.size() - i, b.size() - j);
}

int compareNodes(const FileNode& a, const FileNode& b, NodeKey key) {
  switch (key) {
    case NodeKey::name: return naturalCompare(a.name, b.name);
    case NodeKey::size: return threeWay(get(a.size), get(b.size));
    case NodeKey::fileCount: return threeWay(get(a.fileCount), get(b.fileCount));
    case NodeKey::category: {
      const StorageBucket ba = get(a.bucket), bb = get(b.bucket);
      return ba == bb ? 0 : naturalCompare(title(ba), title(bb));
    }
    case NodeKey::kind: return a.kind == b.kind ? 0 : naturalCompare(title(a.kind), title(b.kind));
    case NodeKey::modified: return threeWay(orderable(get(a.modified)), orderable(get(b.modified)));
    case NodeKey::accessed: return threeWay(orderable(get(a.accessed)), orderable(get(b.accessed)));
  }
  return 0;
}

namespace {

// The figure a numeric key compares, as a double (sizes and counts stay exact below 2^53).
bool numericKey(NodeKey key) {
  return key == NodeKey::size || key == NodeKey::fileCount || key == NodeKey::modified || key == NodeKey::accessed;
}

double keyValue(const FileNode& n, NodeKey key) {
  switch (key) {
    case NodeKey::size: return static_cast<double>(get(n.size));
    case NodeKey::fileCount: return static_cast<double>(get(n.fileCount));
    case NodeKey::modified: return orderable(get(n.modified));
    case NodeKey::accessed: return orderable(get(n.accessed));
    default: return 0;
  }
}

constexpr unsigned kNodeSortMostParts = 4;
// A long list is sorted in this many pieces: enough that a stop is noticed within a few
// milliseconds, and that the merges of all but the last pass run several at once.
constexpr size_t kPieces = 16;

bool stopped(const SortStop& stop) { return stop && stop(); }

// Thrown by `Stoppable` out of a sort or merge whose result is no longer wanted.
struct SortStopped {};

// A comparison that looks at `stop` every few thousand calls: a long sort or merge of one piece
// then ends within a fraction of a millisecond of its result becoming unwanted, instead of running
// to its end. The sorts copy it freely, so the copies count in one place, which belongs to one task
// (it is not shared between threads).
template <typename Less>
class Stoppable {
 public:
  Stoppable(const Less& less, const SortStop& stop, unsigned& calls) : less_(&less), stop_(&stop), calls_(&calls) {}
  template <typename T>
  bool operator()(const T& a, const T& b) const {
    if (++*calls_ % 4096 == 0 && stopped(*stop_)) throw SortStopped{};
    return (*less_)(a, b);
  }

 private:
  const Less* less_;
  const SortStop* stop_;
  unsigned* calls_;
};

// Runs `sortOrMerge` with a stoppable comparison; false when it was stopped.
template <typename Less, typename Run>
bool runStoppable(const Less& less, const SortStop& stop, Run sortOrMerge) {
  unsigned calls = 0;
  try {
    sortOrMerge(Stoppable<Less>(less, stop, calls));
    return true;
  } catch (const SortStopped&) {
    return false;
  }
}

// The table order of two nodes. A numeric first key is read once per node into a side list, so
// most comparisons stay in one compact array instead of visiting two nodes each (a large folder's
// nodes do not fit the cache). Sizes above 2^53 bytes would lose precision as doubles; no volume
// holds that much.
class Ranking {
 public:
  explicit Ranking(const SortOrder& order) : order_(order), numeric_(numericKey(order.front().key)) {}
  double key(const FileNode& n) const { return numeric_ ? keyValue(n, order_.front().key) : 0; }
  // Negative when `a` comes first.
  int compare(double ka, const FileNode& a, double kb, const FileNode& b) const {
    if (ka != kb) return (ka < kb) == order_.front().ascending ? -1 : 1;
    for (size_t i = numeric_ ? 1 : 0; i < order_.size(); ++i) {
      const int r = compareNodes(a, b, order_[i].key);
      if (r != 0) return order_[i].ascending ? r : -r;
    }
    return 0;
  }

 private:
  const SortOrder& order_;
  bool numeric_;
};

// A stable sort of a long list: pieces sorted several at once, then merged pairwise, pass by pass
// (merging keeps equal elements in order, so the result is the same as one stable sort). False
// when `stop` ended it early; `items` then holds nothing of use.
template <typename T, typename Less>
bool stableSort(std::vector<T>& items, Less less, size_t partSize, const SortStop& stop) {
  const size_t count = items.size();
  const unsigned threads = std::min(kNodeSortMostParts, usableProcessors());
  if (count <= std::max<size_t>(partSize, 1) || threads <= 1) {
    std::stable_sort(items.begin(), items.end(), less);
    return true;
  }
  auto bound = [count](size_t piece) { return static_cast<ptrdiff_t>(count * std::min(piece, kPieces) / kPieces); };
  // A stopped sort or merge leaves its range a mix of the elements: the result is dropped anyway.
  parallelFor(kPieces, threads, [&](size_t piece) {
    if (stopped(stop)) return;
    runStoppable(less, stop, [&](auto compare) {
      std::stable_sort(items.begin() + bound(piece), items.begin() + bound(piece + 1), compare);
    });
  });
  if (stopped(stop)) return false;
  std::vector<T> merged(count);
  for (size_t width = 1; width < kPieces; width *= 2) {
    if (stopped(stop)) return false;
    parallelFor((kPieces + 2 * width - 1) / (2 * width), threads, [&](size_t pair) {
      if (stopped(stop)) return;
      const size_t first = pair * 2 * width;
      runStoppable(less, stop, [&](auto compare) {
        std::merge(items.begin() + bound(first), items.begin() + bound(first + width),
                   items.begin() + bound(first + width), items.begin() + bound(first + 2 * width),
                   merged.begin() + bound(first), compare);
      });
    });
    items.swap(merged);
  }
  return !stopped(stop);
}

}  // namespace

void sortNodes(std::vector<FileNode*>& nodes, const SortOrder& order, size_t partSize, const SortStop& stop) {
  if (order.empty()) return;
  const Ranking ranking(order);
  if (!numericKey(order.front().key)) {
    std::vector<FileNode*> sorted = nodes;
    const bool done = stableSort(
        sorted, [&](const FileNode* a, const FileNode* b) { return ranking.compare(0, *a, 0, *b) < 0; }, partSize,
        stop);
    if (done) nodes = std::move(sorted);
    return;
  }
  std::vector<std::pair<double, FileNode*>> keyed;
  keyed.reserve(nodes.size());
  for (FileNode* n : nodes) {
    if (keyed.size() % 65536 == 65535 && stopped(stop)) return;
    keyed.emplace_back(ranking.key(*n), n);
  }
  const bool done = stableSort(
      keyed, [&](const auto& a, const auto& b) { return ranking.compare(a.first, *a.second, b.first, *b.second) < 0; },
      partSize, stop);
  if (!done) return;
  for (size_t i = 0; i < nodes.size(); ++i) nodes[i] = keyed[i].second;
}

std::vector<FileNode*> firstRowsSorted(const std::vector<FileNode*>& nodes, const SortOrder& order, size_t count) {
  const size_t total = nodes.size();
  if (order.empty() || count >= total / 4) {
    std::vector<FileNode*> rows = nodes;
    sortNodes(rows, order);
    return rows;
  }
  // Equal rows keep the order given, as in the whole sort, so the rows picked are the whole sort's
  // first ones. A sample spread over the list gives a bar that a few times `count` rows pass; the
  // rows that pass it are found in one pass over the list, in parts at once, then sorted. (Should
  // fewer than `count` pass, every row is sorted in part.)
  const Ranking ranking(order);
  struct Entry {
    double key;
    size_t index;
  };
  auto less = [&](const Entry& a, const Entry& b) {
    const int r = ranking.compare(a.key, *nodes[a.index], b.key, *nodes[b.index]);
    return r != 0 ? r < 0 : a.index < b.index;
  };
  auto entry = [&](size_t index) { return Entry{ranking.key(*nodes[index]), index}; };
  const size_t samples = std::min(total, 32 * count);
  std::vector<Entry> sample;
  sample.reserve(samples);
  for (size_t s = 0; s < samples; ++s) sample.push_back(entry(total * s / samples));
  const auto barRank = static_cast<ptrdiff_t>(std::min(samples - 1, 3 * count * samples / total + 16));
  std::nth_element(sample.begin(), sample.begin() + barRank, sample.end(), less);
  const Entry bar = sample[static_cast<size_t>(barRank)];

  const size_t parts = std::min<size_t>({kNodeSortMostParts, usableProcessors(), std::max<size_t>(total / 50000, 1)});
  std::vector<std::vector<Entry>> passed(parts);
  parallelFor(parts, kNodeSortMostParts, [&](size_t part) {
    for (size_t i = total * part / parts; i < total * (part + 1) / parts; ++i)
      if (const Entry e = entry(i); !less(bar, e)) passed[part].push_back(e);
  });
  std::vector<Entry> first;
  for (const auto& part : passed) first.insert(first.end(), part.begin(), part.end());
  if (first.size() < count) {
    first.clear();
    for (size_t i = 0; i < total; ++i) first.push_back(entry(i));
  }
  std::partial_sort(first.begin(), first.begin() + static_cast<ptrdiff_t>(count), first.end(), less);
  first.resize(count);
  std::vector<FileNode*> rows;
  rows.reserve(total);
  std::vector<bool> taken(total);
  for (const Entry& picked : first) {
    rows.push_back(nodes[picked.index]);
    taken[picked.index] = true;
  }
  for (size_t i = 0; i < total; ++i)
    if (!taken[i]) rows.push_back(nodes[i]);
  return rows;
}

bool startsAscending(NodeKey key) { return key == NodeKey::name || key == NodeKey::category || key == NodeKey::kind; }

SortOrder clickedHeader(const SortOrder& order, NodeKey key) {
  SortOrder out = order;
  if (!out.empty() && out.front().key == key) {
    out.front().ascending = !out.front().ascending;
    return out;
  }
  std::erase_if(out, [key](const NodeComparator& c) { return c.key == key; });
  out.insert(out.begin(), NodeComparator{key, startsAscending(key)});
  return out;
}

}  // namespace tolvex
