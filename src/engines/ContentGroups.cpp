#include "engines/ContentGroups.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "engines/Sha256.h"

namespace tolvex {

namespace {

// Files that differ mostly differ early (another version of a document, a re-encoded video), or at
// the end (a log, an archive that grew): the first chunk and the tail are compared before the rest.
constexpr size_t kFirstChunk = 64 * 1024;
constexpr size_t kTail = 64 * 1024;
// The rest is read in chunks as large as a budget of memory for all the files allows.
constexpr size_t kBudget = 8 << 20;
constexpr size_t kLargestChunk = 1 << 20;

struct Reader {
  size_t index = 0;  // in the paths given
  Fd fd;
  int64_t length = 0;  // when it was opened
  char* chunk = nullptr;
  size_t filled = 0;
  bool failed = false;
};

// Files identical so far, in the order given, and the digest of what they held so far.
struct Match {
  std::vector<Reader*> readers;
  Sha256 digest;
};

// Reads up to `want` bytes at `offset` into the reader's chunk: fewer only at the end of the file.
void fill(Reader& reader, int64_t offset, size_t want) {
  reader.filled = 0;
  while (reader.filled < want) {
    const ssize_t n = ::pread(reader.fd.get(), reader.chunk + reader.filled, want - reader.filled,
                              offset + static_cast<int64_t>(reader.filled));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reader.failed = true;
      return;
    }
    if (n == 0) return;
    reader.filled += static_cast<size_t>(n);
  }
}

bool sameChunk(const Reader& a, const Reader& b) {
  return a.filled == b.filled && std::memcmp(a.chunk, b.chunk, a.filled) == 0;
}

// Splits each match by what its readers hold now, keeping the order of first appearance; a reader
// that failed leaves, as does one that matches no other. With `digest`, the chunk read is added to
// each digest (a tail read out of turn is only compared).
std::vector<Match> split(std::vector<Match>&& matches, bool digest) {
  std::vector<Match> out;
  for (Match& match : matches) {
    std::vector<Match> parts;
    for (Reader* reader : match.readers) {
      if (reader->failed) continue;
      auto same = std::find_if(parts.begin(), parts.end(),
                               [&](const Match& part) { return sameChunk(*part.readers.front(), *reader); });
      if (same != parts.end()) {
        same->readers.push_back(reader);
      } else {
        // The first part carries the digest on; the others copy it before anything is added.
        parts.push_back({{reader}, parts.empty() ? Sha256() : Sha256(parts.front().digest)});
        if (parts.size() == 1) parts.front().digest = std::move(match.digest);
      }
    }
    for (Match& part : parts) {
      if (part.readers.size() < 2) continue;
      if (digest) part.digest.update(part.readers.front()->chunk, part.readers.front()->filled);
      out.push_back(std::move(part));
    }
  }
  return out;
}

void readAll(std::vector<Match>& matches, int64_t offset, size_t want) {
  for (Match& match : matches)
    for (Reader* reader : match.readers) fill(*reader, offset, want);
}

// Compares the last kTail bytes of each file, once the first chunk matched and before the middle is
// read. Files whose lengths differ are told apart here too, wherever their tails lie.
std::vector<Match> compareTails(std::vector<Match>&& matches, int64_t offset) {
  for (Match& match : matches)
    for (Reader* reader : match.readers)
      if (reader->length > offset + static_cast<int64_t>(kTail))
        fill(*reader, reader->length - static_cast<int64_t>(kTail), kTail);
      else
        reader->filled = 0;  // the rest is short: the stream compares it anyway
  return split(std::move(matches), false);
}

}  // namespace

Fd openRegularFile(const std::string& path) {
  Fd fd = openForReading(path);
  struct stat st {};
  if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Fd();
  return fd;
}

std::vector<ContentGroup> groupByContent(const std::vector<std::string>& paths) {
  std::vector<Reader> readers;
  readers.reserve(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    Fd fd = openRegularFile(paths[i]);
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0) continue;
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    readers.push_back({i, std::move(fd), st.st_size});
  }
  if (readers.size() < 2) return {};
  const size_t chunk = std::clamp(kBudget / readers.size(), std::max(kFirstChunk, kTail), kLargestChunk);
  const auto buffer = std::make_unique<char[]>(chunk * readers.size());
  std::vector<Match> matches(1);
  for (size_t r = 0; r < readers.size(); ++r) {
    readers[r].chunk = buffer.get() + r * chunk;
    matches.front().readers.push_back(&readers[r]);
  }

  std::vector<Match> ended;
  int64_t offset = 0;
  for (size_t want = kFirstChunk; !matches.empty(); want = chunk) {
    readAll(matches, offset, want);
    matches = split(std::move(matches), true);
    // A match whose files ended (a short chunk) is complete; the files of one match end together.
    auto end = std::stable_partition(matches.begin(), matches.end(),
                                     [want](const Match& m) { return m.readers.front()->filled == want; });
    std::move(end, matches.end(), std::back_inserter(ended));
    matches.erase(end, matches.end());
    if (offset == 0) matches = compareTails(std::move(matches), static_cast<int64_t>(want));
    offset += static_cast<int64_t>(want);
  }

  std::sort(ended.begin(), ended.end(),
            [](const Match& a, const Match& b) { return a.readers.front()->index < b.readers.front()->index; });
  std::vector<ContentGroup> groups;
  for (Match& match : ended) {
    auto digest = match.digest.finish();
    if (!digest) continue;
    ContentGroup group{std::move(*digest), {}};
    for (const Reader* reader : match.readers) group.members.push_back(reader->index);
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace tolvex
