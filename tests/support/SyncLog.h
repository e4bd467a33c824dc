#pragma once
// What the program synced to disk, seen from the tests: a test program that uses this has its own
// fsync, which records the path of what was synced and passes the call on to the C library's. A
// write that claims to be on disk when it returns can then be checked for the sync itself, which
// reading the file back cannot tell from a write still in the page cache.
#include <cstddef>
#include <string>
#include <vector>

namespace tolvex::test {

class SyncLog {
 public:
  SyncLog();  // records from now on

  // The paths synced since this log was made or last taken, in order (a folder's too); the log
  // starts again empty.
  std::vector<std::string> take();

 private:
  size_t from_;
};

}  // namespace tolvex::test
