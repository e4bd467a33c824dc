#pragma once
// A fixture home laid out like a developer's Mac, scanned with the real walk and searched with the
// real junk rules: project folders around the 20,000,000-byte threshold, developer junk in
// ~/Library and ~/.cache, and (when asked for) virtual disk images of 500,000,000 bytes and more.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/AppState.h"
#include "platform/Paths.h"
#include "support/qt/AppFixture.h"

namespace tolvex::test {

inline constexpr int64_t kMiB = 1 << 20;
// The smallest allocation, in whole blocks, that makes a disk image.
inline constexpr int64_t kImageBytes = 500'002'816;

// The store's searches of one kind (developer artefacts, disk images): how many ran, whether one ran on
// the UI thread (with a scan none may: without one the findings' items are listed there at once), and,
// once `holdFirst` is set, a gate the first one off the UI thread waits at (one on the UI thread never
// waits: it would hang the test rather than fail it).
struct WatchedSearches {
  std::atomic<int> count{0};
  std::atomic<bool> onUiThread{false};
  std::atomic<bool> holdFirst{false};
  Gate gate;
  std::thread::id uiThread = std::this_thread::get_id();

  void ran() {
    const int number = ++count;
    if (std::this_thread::get_id() == uiThread)
      onUiThread = true;
    else if (number == 1 && holdFirst)
      gate.wait();
  }
};

struct DeveloperHome {
  enum class Disks { none, two, twoDockerImages, three };

  AppFixture fixture;
  TreeBuilder tree{fixture.home.home()};
  std::shared_ptr<std::atomic<int>> junkSearches = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<WatchedSearches> artifactSearches = std::make_shared<WatchedSearches>();
  std::shared_ptr<WatchedSearches> diskSearches = std::make_shared<WatchedSearches>();
  std::unique_ptr<AppState> state;

  explicit DeveloperHome(Disks disks = Disks::none) {
    // Projects: three artefacts above the threshold, one just below it.
    tree.allocatedFile("code/web/node_modules/react/index.js", 24 * kMiB);
    tree.allocatedFile("code/ios/DerivedData/Build/app.o", 30 * kMiB);
    tree.allocatedFile("code/tool/__pycache__/main.pyc", 21 * kMiB);
    tree.allocatedFile("code/api/.venv/lib/python.so", 19 * kMiB);
    tree.file("code/web/package.json", 200);
    // Developer junk: Xcode's own builds and archives, and an entry of Gradle's cache that the scan
    // also finds, as a "venv".
    tree.allocatedFile("Library/Developer/Xcode/DerivedData/App-abc/Build/out.o", 5 * kMiB);
    tree.allocatedFile("Library/Developer/Xcode/Archives/2024-01-01/App.xcarchive/Info.plist", 2 * kMiB);
    tree.allocatedFile(".gradle/caches/venv/lib/big.so", 25 * kMiB);
    // Junk of another group, which the screen leaves out.
    tree.allocatedFile("Library/Caches/com.example.app/blob", 3 * kMiB);
    makeDisks(disks);

    AppEnvironment env = fixture.environment();
    auto searches = junkSearches;
    auto find = env.findJunk;
    env.findJunk = [searches, find](const std::vector<JunkRule>& rules, bool access, double now) {
      ++*searches;
      return find(rules, access, now);
    };
    env.findDeveloperArtifacts = [searches = artifactSearches, find = env.findDeveloperArtifacts](
                                     const ScanResult* scan, const std::vector<JunkFinding>& junk) {
      searches->ran();
      return find(scan, junk);
    };
    env.findVirtualDisks = [searches = diskSearches, find = env.findVirtualDisks](const ScanResult& scan) {
      searches->ran();
      return find(scan);
    };
    state = startedState(env);
  }
  ~DeveloperHome() {
    artifactSearches->gate.open();
    diskSearches->gate.open();
    state->waitForBackgroundWork();
    QCoreApplication::processEvents();
  }

  void scan() {
    const int64_t before = state->revision();
    state->startScan(ScanTarget::folder(fixture.home.home()));
    waitOrFail([&] { return state->scan().has_value() && state->revision() != before; }, "the scan has finished",
               20000);
  }
  void loadJunk() {
    bool done = false;
    state->loadJunk([&done] { done = true; });
    waitOrFail([&] { return done; }, "the junk search has finished", 20000);
  }
  std::string path(const std::string& relative) const { return tree.path(relative); }

 private:
  void makeDisks(Disks disks) {
    if (disks == Disks::none) return;
    // Docker's images: sparse, so they can grow far beyond what they occupy.
    image("Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", kImageBytes, 64'000'000'000);
    if (disks == Disks::twoDockerImages) {
      image("Library/Containers/com.docker.docker/Data/vms/1/data/Docker.raw", kImageBytes, 64'000'000'000);
      return;
    }
    image("VirtualBox VMs/ubuntu/ubuntu.vdi", kImageBytes, kImageBytes);
    if (disks == Disks::three) image(".android/avd/Pixel.avd/userdata-qemu.img.qcow2", kImageBytes, kImageBytes);
  }
  // A disk image with at least `allocated` bytes on the disk (a file this large may get a block more
  // for the file system's own map of it) and `length` bytes long.
  void image(const std::string& relative, int64_t allocated, int64_t length) {
    const std::string path = tree.folder(parentPath(relative)) + "/" + lastPathComponent(relative);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool made = fd >= 0 && ::fallocate(fd, 0, 0, allocated) == 0 && ::ftruncate(fd, length) == 0;
    if (fd >= 0) ::close(fd);
    if (!made) throw std::runtime_error("cannot make the disk image " + path);
  }
};

}  // namespace tolvex::test
