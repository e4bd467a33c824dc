/*
 * Reads the text of /proc/locks line by line and takes the inode from each granted lock's
 * major:minor:inode field, to answer whether a given inode is locked. inodeLockedByAnyProcess
 * feeds it the live table, read without following links and capped at 64 MiB.
 */
#include "platform/FileLocks.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/AtomicFile.h"

namespace tolvex {

namespace {

// Skips leading spaces, returns the field up to the next space and leaves `line` just after it. An
// empty or all-space rest gives an empty field and empties `line`.
std::string_view nextField(std::string_view& line) {
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const size_t end = std::min(line.find(' '), line.size());
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end);
  return field;
}

// The inode of one line of the table ("1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"); none for a
// waiter's line or one that does not read.
std::optional<uint64_t> grantedInode(std::string_view line) {
  nextField(line);  // "1:"
  std::string_view field = nextField(line);
  if (field == "->") return std::nullopt;
  for (int skip = 0; skip < 3; ++skip) field = nextField(line);  // ADVISORY, WRITE, pid
  field = nextField(line);                                        // major:minor:inode
  // The inode follows the last colon: "08:01:1234" gives 1234. An empty, non-numeric or
  // trailing-garbage inode reads as none.
  const size_t colon = field.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  uint64_t inode = 0;
  const char* first = field.data() + colon + 1;
  const char* last = field.data() + field.size();
  const auto [end, error] = std::from_chars(first, last, inode);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return inode;
}

}  // namespace

bool locksTableListsInode(std::string_view locksTable, uint64_t inode) {
  while (!locksTable.empty()) {
    const size_t end = std::min(locksTable.find('\n'), locksTable.size());
    // A line that does not read gives none, which never equals an inode, so it is passed over.
    if (grantedInode(locksTable.substr(0, end)) == inode) return true;
    // min keeps a last line without a newline from stepping past the end.
    locksTable.remove_prefix(std::min(end + 1, locksTable.size()));
  }
  return false;
}

bool inodeLockedByAnyProcess(uint64_t inode) {
  const auto table = readWholeFile("/proc/locks", FileLinks::refuse, size_t{64} << 20);
  // A table that cannot be read counts as no lock.
  return table && locksTableListsInode(*table, inode);
}

}  // namespace tolvex
