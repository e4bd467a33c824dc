#pragma once
// The saved scan, read from the first moment of the process. Reading a large archive takes longer than
// everything else a start does; begun before the toolkit and the window are set up, it runs beside
// them instead of after them. One read, taken once by the first restore of that archive.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "model/ScanArchive.h"

namespace tolvex {

using RestoredScan = std::optional<std::pair<ScanResult, ScanTarget>>;

class ArchivePreload {
 public:
  // The process's own, which main() starts and the standard environment's restore takes.
  static ArchivePreload& process();

  ArchivePreload() = default;
  ArchivePreload(const ArchivePreload&) = delete;
  ArchivePreload& operator=(const ArchivePreload&) = delete;
  ~ArchivePreload() { finish(); }

  // Begins reading the archive at `path` on a thread of its own (once; later calls do nothing).
  void start(const std::string& path);
  // The read of `path`, waiting for it to end, when one was begun for that path and not yet taken;
  // none otherwise (the caller reads the archive itself).
  std::optional<RestoredScan> take(const std::string& path);
  // Nobody will take the read (a scan starts instead): its result is freed as soon as it ends.
  void discard();
  // Discards a read nobody took and waits for the reading thread (the end of the process).
  void finish();

 private:
  void read(const std::string& path);

  std::mutex mutex_;
  std::condition_variable done_;
  std::thread thread_;
  std::string path_;
  bool started_ = false;
  bool ready_ = false;      // the read ended
  bool taken_ = false;      // by a restore, or let go
  bool discarded_ = false;  // nobody will take it
  RestoredScan result_;
};

}  // namespace tolvex
