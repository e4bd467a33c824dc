#pragma once
// The process's and the calling thread's CPU time and the wall clock, in seconds, for benches that
// give them side by side.
#include <ctime>

namespace tolvex::bench {

inline double clockSeconds(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

inline double cpuSeconds() { return clockSeconds(CLOCK_PROCESS_CPUTIME_ID); }
inline double threadCpuSeconds() { return clockSeconds(CLOCK_THREAD_CPUTIME_ID); }
inline double wallSeconds() { return clockSeconds(CLOCK_MONOTONIC); }

}  // namespace tolvex::bench
