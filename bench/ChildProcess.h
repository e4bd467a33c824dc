#pragma once
// A benchmark's child process driven by commands: this program started again with one argument
// (`--child…`), its standard input and output joined to the parent by pipes. The parent writes one
// command a line and reads the child's answer, one line each.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "ProgramRun.h"

namespace tolvex::bench {

struct ChildProcess {
  pid_t pid = -1;
  int in = -1, out = -1;
  std::string buffered;

  // Starts `self` with `argument`; false when it could not be started.
  bool start(const std::string& self, const char* argument) {
    pid = spawnPiped({self, argument}, &out, &in);
    return pid >= 0;
  }

  // The next line the child writes (empty at its end).
  std::string line() {
    for (size_t end; (end = buffered.find('\n')) == std::string::npos;) {
      char buffer[256];
      const ssize_t n = ::read(out, buffer, sizeof buffer);
      if (n <= 0) return {};
      buffered.append(buffer, static_cast<size_t>(n));
    }
    const size_t end = buffered.find('\n');
    std::string result = buffered.substr(0, end);
    buffered.erase(0, end + 1);
    return result;
  }

  // Sends `command` and returns the child's answer (empty when the child is gone).
  std::string ask(const std::string& command) {
    const std::string text = command + "\n";
    if (::write(in, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return {};
    return line();
  }

  // Closes the child's input, which ends it, and waits for it; its status as waitpid gives it.
  int finish() {
    ::close(in);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
};

}  // namespace tolvex::bench
