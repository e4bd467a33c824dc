#pragma once
// The mount namespace of the mount tests' program: made at its start, before any thread, so the bind
// mounts its tests make are seen by nothing outside it and vanish with it.
#include <cstdint>
#include <string>

#include "platform/Fd.h"

namespace tolvex::test {

// Gives the process a mount namespace of its own (root: a new namespace; anyone else: a new user
// namespace as well, the user mapped to itself), with no mount shared with the machine's. Returns
// why it could not, or "" once it did. Call once, while the process has one thread.
std::string enterOwnMountNamespace();

// Why mounts cannot be made in this program ("" when they can).
const std::string& mountsUnavailable();

// One bind mount of a layout a test makes: `source` mounted at `target`, both relative to the folder
// the layout is made in ("" for that folder itself).
struct Bind {
  const char* source;
  const char* target;
  bool recursive = false;
};

// The user's files a layout puts where a mount leads, which must never be lost or counted: this many
// files of this size.
inline constexpr int kProjectFiles = 16;
inline constexpr int64_t kProjectFileBytes = 64 * 1024;

// `source` (a folder) bind-mounted at the folder `target` for the life of the object; with
// `recursive`, the mounts below `source` come along. Made only in the program's own namespace.
// Undone through a descriptor of the mounted folder, so it is undone even where the mount has moved.
class BindMount {
 public:
  BindMount(const std::string& source, const std::string& target, bool recursive = false);
  ~BindMount();
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;

  // Empty when mounted, else why not.
  const std::string& failure() const { return failure_; }

 private:
  Fd root_;
  std::string failure_;
};

}  // namespace tolvex::test
