/*
 * Gives the test program a mount namespace of its own and keeps the reason in one shared string
 * when it cannot. Every BindMount reads that string first and makes its mount only when it is
 * empty. It keeps an O_PATH descriptor of the mounted folder, through which its destructor
 * detaches the mount. enterOwnMountNamespace has to run before any BindMount is made; until then
 * the string holds a reason, which each bind mount reports as its failure.
 */
#include "mounts/MountNamespace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tolvex::test {

namespace {

std::string& unavailable() {
  // The static starts with a reason, so mounts count as unavailable until enterOwnMountNamespace
  // stores "".
  static std::string reason = "the test program did not make a mount namespace of its own";
  return reason;
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  out.close();
  // The state is read after close, so a failed write or a failed close both give false.
  return static_cast<bool>(out);
}

// errno is read here, so each caller calls this straight after the call that failed.
std::string failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::string enterOwnMountNamespace() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  std::string reason;
  // Root can unshare the mount namespace alone; any other user also needs a new user namespace to
  // be allowed to mount in it.
  if (uid == 0) {
    if (::unshare(CLONE_NEWNS) != 0) reason = failed("unshare(CLONE_NEWNS)");
  } else if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    reason = failed("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
  } else if (!writeFile("/proc/self/setgroups", "deny") ||
             !writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
             !writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
    // The writes stop at the first failure; setgroups is denied before gid_map is written, as the
    // kernel requires of a process without privilege.
    reason = "the user namespace's identities could not be mapped";
  }
  // Nothing made here may reach the machine's mounts, nor anything of theirs come in.
  if (reason.empty() && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    reason = failed("making the mounts private");
  // Stored even when it is a failure, so every later BindMount reports this reason.
  unavailable() = reason;
  return reason;
}

const std::string& mountsUnavailable() { return unavailable(); }

BindMount::BindMount(const std::string& source, const std::string& target, bool recursive) {
  failure_ = mountsUnavailable();
  if (!failure_.empty()) return;
  if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND | (recursive ? MS_REC : 0), nullptr) != 0) {
    failure_ = failed("bind mount");
    return;
  }
  // Opened after mounting, so the descriptor refers to the root of the new mount rather than the
  // folder beneath it.
  root_ = Fd(::open(target.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!root_) failure_ = failed("opening the mount");
}

BindMount::~BindMount() {
  // MNT_DETACH takes the mount away even while something still uses it.
  if (root_) ::umount2(("/proc/self/fd/" + std::to_string(root_.get())).c_str(), MNT_DETACH);
}

}  // namespace tolvex::test
