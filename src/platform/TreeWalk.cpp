#include "platform/TreeWalk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace tolvex {

void appendJoinedPath(std::string& out, std::string_view base, std::string_view name) {
  const size_t keep = !base.empty() && base.back() == '/' ? base.size() - 1 : base.size();
  out.append(base.substr(0, keep));
  out += '/';
  out.append(name);
}

std::string joinPath(std::string_view base, std::string_view name) {
  std::string out;
  out.reserve(base.size() + 1 + name.size());
  appendJoinedPath(out, base, name);
  return out;
}

bool ChildFolders::enterable(size_t index) const {
  const FolderReader::Entry& entry = part_->entries()[index];
  if (entry.error != 0 || entry.stat.type != EntryType::folder) return false;
  for (const WalkFolder* up = &folder_; up; up = up->parent)
    if (up->inode == entry.stat.inode && up->device == entry.stat.device) return false;
  return true;
}

namespace {

// Whether a folder lies on the same mount as another: on the same device (a subvolume of a file
// system has a device of its own, not a mount of its own, and is not entered either) and, where
// both are told, the same mount.
bool onSameMount(uint64_t device, const std::optional<uint64_t>& mount, uint64_t otherDevice,
                 const std::optional<uint64_t>& otherMount) {
  return device == otherDevice && MountOf{device, mount} == MountOf{otherDevice, otherMount};
}

}  // namespace

bool ChildFolders::mountedAgain(size_t index) const {
  // The folder being listed is on the walk's own mount: any other is not listed.
  const EntryStat& st = part_->entries()[index].stat;
  return st.device == folder_.device && !onSameMount(st.device, st.mount, folder_.device, folder_.mount);
}

void ChildFolders::enter(void* data, std::string_view name, const EntryStat& st) {
  chosen_.push_back({data, name, st.device, st.inode, st.mount});
}

namespace {

// Descriptors kept open for child folders to open through, across all threads; past this a folder
// is closed once read and its children are opened by their whole path.
int openFolderLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 256;
  return static_cast<int>(std::clamp<rlim_t>(limit.rlim_cur / 4, 16, 1024));
}

}  // namespace

// One run of a walk: the pool's shared state.
class WalkPool {
 public:
  WalkPool(unsigned threads, const EntryStat& root, WalkVisitor& visitor)
      : device_(root.device), mount_(root.mount), visitor_(visitor), workers_(threads), openLimit_(openFolderLimit()) {}

  ~WalkPool() {
    // A stopped walk leaves folders behind, some still open.
    for (Worker& worker : workers_)
      for (WalkFolder& folder : worker.storage)
        if (folder.fd >= 0) ::close(folder.fd);
  }

  // A folder to fill in, one that was left if any (with `lock_` held, or before the walk starts).
  WalkFolder* newFolder(unsigned worker) {
    if (!spare_.empty()) {
      WalkFolder* folder = spare_.back();
      spare_.pop_back();
      return folder;
    }
    return &workers_[worker].storage.emplace_back();
  }

  void push(WalkFolder* folder) {
    std::lock_guard<std::mutex> guard(lock_);
    stack_.push_back(folder);
  }

  // Runs folders until the walk is done or stopped.
  void work(unsigned worker) {
    for (;;) {
      WalkFolder* folder;
      {
        std::unique_lock<std::mutex> guard(lock_);
        // The folders this thread left go back to all threads while the lock is held anyway: each
        // folder is then made once, whichever threads make and leave them.
        std::vector<WalkFolder*>& left = workers_[worker].left;
        spare_.insert(spare_.end(), left.begin(), left.end());
        left.clear();
        ready_.wait(guard, [&] { return !stack_.empty() || done_ || stopped_; });
        if (stopped_ || stack_.empty()) return;
        folder = stack_.back();
        stack_.pop_back();
      }
      process(folder, worker);
    }
  }

  bool stopped() const {
    std::lock_guard<std::mutex> guard(lock_);
    return stopped_;
  }

 private:
  struct Worker {
    FolderReader reader;
    std::deque<WalkFolder> storage;          // every folder this worker made (stable addresses)
    std::vector<WalkFolder*> left;           // folders it left since it last took the lock
    std::vector<ChildFolders::Chosen> chosen;  // the child folders of the folder it lists
  };

  void process(WalkFolder* folder, unsigned worker) {
    if (!visitor_.enter(*folder, worker)) {
      stop();
      return;
    }
    WalkFolder* parent = folder->parent;
    if (!onSameMount(folder->device, folder->mount, device_, mount_)) {  // another mount: visited, not listed
      if (parent) releaseFd(parent);
      folder->pending.store(1, std::memory_order_relaxed);
      finish(folder, worker);
      return;
    }
    const bool throughParent = parent && parent->fd >= 0;
    const int fd = throughParent ? openFolder(parent->fd, folder->path.c_str() + folder->nameStart)
                                 : openFolder(AT_FDCWD, folder->path.c_str());
    if (parent) releaseFd(parent);
    if (fd < 0) {
      visitor_.unreadable(*folder, worker);
      folder->pending.store(1, std::memory_order_relaxed);
      finish(folder, worker);
      return;
    }
    openCount_.fetch_add(1, std::memory_order_relaxed);

    Worker& w = workers_[worker];
    w.chosen.clear();
    ChildFolders children(*folder, w.chosen);
    w.reader.start();
    children.part_ = &w.reader;
    while (w.reader.readPart(fd)) visitor_.listed(*folder, w.reader, children, worker);
    children.part_ = nullptr;
    if (w.reader.failed()) visitor_.unreadable(*folder, worker);
    visitor_.listingEnded(*folder, children, worker);

    const size_t count = children.chosen_.size();
    // Keep the descriptor for the children to open through, unless too many are open already.
    if (count > 0 && openCount_.load(std::memory_order_relaxed) <= openLimit_) {
      folder->fd = fd;
      folder->fdUsers.store(static_cast<int>(count) + 1, std::memory_order_relaxed);
    } else {
      closeFd(fd);
      folder->fd = -1;
    }
    folder->pending.store(static_cast<int>(count) + 1, std::memory_order_relaxed);
    if (count > 0) {
      std::lock_guard<std::mutex> guard(lock_);
      // Reversed: the first child listed is the next folder taken, as in a depth-first walk.
      for (size_t i = count; i-- > 0;) {
        const ChildFolders::Chosen& chosen = children.chosen_[i];
        WalkFolder* child = newFolder(worker);
        child->data = chosen.data;
        child->path.clear();  // its room is a left folder's, mostly large enough
        appendJoinedPath(child->path, folder->path, chosen.name);
        child->nameStart = child->path.size() - chosen.name.size();
        child->parent = folder;
        child->device = chosen.device;
        child->inode = chosen.inode;
        child->mount = chosen.mount;
        child->fd = -1;
        stack_.push_back(child);
      }
    }
    if (count > 1 && workers_.size() > 1)
      ready_.notify_all();
    else if (count == 1)
      ready_.notify_one();
    if (folder->fd >= 0) releaseFd(folder);
    finish(folder, worker);
  }

  void releaseFd(WalkFolder* folder) {
    if (folder->fdUsers.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      closeFd(folder->fd);
      folder->fd = -1;
    }
  }

  void closeFd(int fd) {
    ::close(fd);
    openCount_.fetch_sub(1, std::memory_order_relaxed);
  }

  // The folder's own work is done: leave it, and every ancestor whose last child it was.
  void finish(WalkFolder* folder, unsigned worker) {
    while (folder && folder->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      visitor_.leave(*folder, worker);
      WalkFolder* parent = folder->parent;
      if (!parent) {
        std::lock_guard<std::mutex> guard(lock_);
        done_ = true;
        ready_.notify_all();
      }
      folder->data = nullptr;
      folder->path.clear();
      folder->parent = nullptr;
      workers_[worker].left.push_back(folder);
      folder = parent;
    }
  }

  void stop() {
    std::lock_guard<std::mutex> guard(lock_);
    stopped_ = true;
    ready_.notify_all();
  }

  const uint64_t device_;  // the root's
  const std::optional<uint64_t> mount_;
  WalkVisitor& visitor_;
  std::vector<Worker> workers_;
  const int openLimit_;
  std::atomic<int> openCount_{0};

  mutable std::mutex lock_;
  std::condition_variable ready_;
  std::vector<WalkFolder*> stack_;  // guarded by lock_
  std::vector<WalkFolder*> spare_;  // left folders, ready for reuse; guarded by lock_
  bool done_ = false;               // guarded by lock_
  bool stopped_ = false;            // guarded by lock_
};

bool TreeWalk::run(const std::string& root, const EntryStat& rootStat, void* rootData, WalkVisitor& visitor) {
  WalkPool walk(threads_, rootStat, visitor);
  WalkFolder* first = walk.newFolder(0);
  first->data = rootData;
  first->path = root;
  first->device = rootStat.device;
  first->inode = rootStat.inode;
  first->mount = rootStat.mount;
  walk.push(first);
  std::vector<std::thread> helpers;
  for (unsigned worker = 1; worker < threads_; ++worker) helpers.emplace_back([&walk, worker] { walk.work(worker); });
  walk.work(0);
  for (std::thread& helper : helpers) helper.join();
  return !walk.stopped();
}

unsigned walkThreads() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const unsigned processors = ::sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set))
                                                                            : std::thread::hardware_concurrency();
  return std::clamp(processors, 1u, 8u);
}

}  // namespace tolvex
