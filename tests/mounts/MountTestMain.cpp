// The mount tests' program: its own mount namespace first, while it has one thread, then the tests.
#include <gtest/gtest.h>

#include "mounts/MountNamespace.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  tolvex::test::enterOwnMountNamespace();
  return RUN_ALL_TESTS();
}
