/*
 * Mounts an 8 MiB tmpfs with mode 0755 on a point made inside its own TempDir or named by the
 * caller. Only root tries the mount, and the destructor detaches only a mount it made.
 */
#include "support/TmpfsMount.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvex::test {

TmpfsMount::TmpfsMount() : dir_(std::in_place) {
  point_ = *dir_ / "mnt";
  ::mkdir(point_.c_str(), 0755);
  mounted_ = ::geteuid() == 0 && ::mount("tmpfs", point_.c_str(), "tmpfs", 0, "size=8m,mode=0755") == 0;
}

TmpfsMount::TmpfsMount(const std::string& point) : point_(point) {
  ::mkdir(point_.c_str(), 0755);
  mounted_ = ::geteuid() == 0 && ::mount("tmpfs", point_.c_str(), "tmpfs", 0, "size=8m,mode=0755") == 0;
}

TmpfsMount::~TmpfsMount() {
  if (mounted_) ::umount2(point_.c_str(), MNT_DETACH);
}

}  // namespace tolvex::test
