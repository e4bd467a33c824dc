#pragma once
// A benchmark's child process driven by commands: this program started again with one argument
// (`--child…`), its standard input and output joined to the parent by pipes. The parent writes one
// command a line and reads the child's answer, one line each.
#include <spawn.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace tolvex::bench {

struct ChildProcess {
  pid_t pid = -1;
  int in = -1, out = -1;
  std::string buffered;

  // Starts `self` with `argument`; false when it could not be started.
  bool start(const std::string& self, const char* argument) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    char* args[] = {const_cast<char*>(self.c_str()), const_cast<char*>(argument), nullptr};
    const int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in = toChild[1];
    out = fromChild[0];
    return error == 0;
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
};

// This program's own path, to start it again as a child; empty when unknown.
inline std::string ownExecutable() {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  return n > 0 ? std::string(exe, static_cast<size_t>(n)) : std::string();
}

}  // namespace tolvex::bench
