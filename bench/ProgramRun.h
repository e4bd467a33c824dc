#pragma once
// Starting a program, or this one again, with its standard output read by this process: what it
// wrote, how long it took, the processor time and the memory it used.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "BestTime.h"

extern char** environ;

namespace tolvex::bench {

// This program's own path, to start it again as a child; empty when unknown.
inline std::string ownExecutable() {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  return n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
}

// Starts `argv` (looked up on the PATH unless it names a path) with its standard output piped to
// `*output` and, when `input` is given, its standard input piped from `*input`; its standard error
// thrown away when `quiet`. Its pid, or -1 when it could not be started.
inline pid_t spawnPiped(const std::vector<std::string>& argv, int* output, int* input = nullptr, bool quiet = false) {
  int fromChild[2], toChild[2];
  if (::pipe(fromChild) != 0) return -1;
  if (input && ::pipe(toChild) != 0) {
    ::close(fromChild[0]);
    ::close(fromChild[1]);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input) {
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
  }
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fromChild[1]);
  if (input) ::close(toChild[0]);
  if (error != 0) {
    ::close(fromChild[0]);
    if (input) ::close(toChild[1]);
    return -1;
  }
  *output = fromChild[0];
  if (input) *input = toChild[1];
  return pid;
}

struct RunOptions {
  bool firstLine = false;  // reading ends with the first line's end
  double limit = 0;        // seconds the reading may take (0: no limit); the program is killed past it
  bool quiet = false;      // its standard error thrown away
};

struct ProgramRun {
  bool started = false;
  bool timedOut = false;     // killed at the limit
  std::string output;        // what it wrote (with `firstLine`, what was read up to that line's end)
  double outputSeconds = 0;  // from its start until the output was read
  double seconds = 0;        // from its start until it ended
  double cpu = 0;            // its user and system time, of all its threads
  int64_t peakBytes = 0;     // its peak resident memory
  int status = 0;            // as wait4 gives it

  bool succeeded() const { return started && !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// Reads `fd` into `into` until its end (or its first line's); false when the limit came first.
inline bool readOutput(int fd, const RunOptions& options, std::chrono::steady_clock::time_point start,
                       std::string& into) {
  using namespace std::chrono;
  const auto deadline = start + duration_cast<steady_clock::duration>(duration<double>(options.limit));
  char buffer[4096];
  for (;;) {
    if (options.limit > 0) {
      const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
      pollfd ready{fd, POLLIN, 0};
      if (left <= 0 || ::poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
    }
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    into.append(buffer, static_cast<size_t>(n));
    if (options.firstLine && into.find('\n') != std::string::npos) return true;
  }
}

// Runs `argv` to its end, reading its output as `options` say.
inline ProgramRun runProgram(const std::vector<std::string>& argv, const RunOptions& options = {}) {
  using Clock = std::chrono::steady_clock;
  ProgramRun run;
  int output = -1;
  const auto start = Clock::now();
  const pid_t pid = spawnPiped(argv, &output, nullptr, options.quiet);
  if (pid < 0) return run;
  run.started = true;
  run.timedOut = !readOutput(output, options, start, run.output);
  run.outputSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (run.timedOut) ::kill(pid, SIGKILL);
  ::close(output);
  rusage usage{};
  ::wait4(pid, &run.status, 0, &usage);
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.cpu = cpuSeconds(usage);
  run.peakBytes = static_cast<int64_t>(usage.ru_maxrss) * 1024;
  return run;
}

}  // namespace tolvex::bench
