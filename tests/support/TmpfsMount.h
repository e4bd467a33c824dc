#pragma once
#include <optional>
#include <string>

#include "support/TempHome.h"

namespace tolvex::test {

// A small tmpfs mounted for the life of the object: another file system, on a temporary folder of its
// own or on a folder a test names (created when missing), such as a mount point inside a fixture home.
// Needs root: `mounted()` says whether it is there; always unmounted (lazily, if busy) afterwards.
class TmpfsMount {
 public:
  TmpfsMount();
  explicit TmpfsMount(const std::string& point);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& path() const { return point_; }

 private:
  std::optional<TempDir> dir_;
  std::string point_;
  bool mounted_ = false;
};

}  // namespace tolvex::test
