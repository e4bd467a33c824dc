#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "platform/Fd.h"
#include "platform/FileLocks.h"
#include "support/TempHome.h"

using namespace tolvex;
using namespace tolvex::test;

// The kernel's lock table, line by line: granted locks of any kind count, waiters and other inodes
// do not, and a line that does not read counts for nothing.
TEST(FileLocks, ReadsGrantedLocksFromTheKernelsTable) {
  struct Case {
    const char* table;
    bool listed;
  };
  const Case cases[] = {
      {"1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF\n", true},
      {"1: POSIX  ADVISORY  READ 17 fd:00:1234 0 EOF\n", true},
      {"7: OFDLCK ADVISORY  WRITE -1 00:2a:1234 0 EOF", true},
      {"1: FLOCK  ADVISORY  WRITE 4242 08:01:99 0 EOF\n1: -> FLOCK  ADVISORY  WRITE 5 08:01:1234 0 EOF\n", false},
      {"1: FLOCK  ADVISORY  WRITE 4242 08:01:12345 0 EOF\n", false},
      {"1: FLOCK  ADVISORY  WRITE 4242 08:01:1234x 0 EOF\n", false},
      {"1: FLOCK\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(locksTableListsInode(c.table, 1234), c.listed) << c.table;
}

TEST(FileLocks, SeesALockThisProcessHolds) {
  TempDir dir;
  Fd fd(::open((dir / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_TRUE(fd);
  struct stat st {};
  ASSERT_EQ(::fstat(fd.get(), &st), 0);
  EXPECT_FALSE(inodeLockedByAnyProcess(st.st_ino));
  ASSERT_EQ(::flock(fd.get(), LOCK_EX), 0);
  EXPECT_TRUE(inodeLockedByAnyProcess(st.st_ino));
}
