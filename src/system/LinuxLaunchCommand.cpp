/*
 * Reads the program a launch item starts from its command line, and checks whether that program
 * still exists. Both command-line readers split the line into words and pass them to
 * commandOfWords. That function skips leading VAR=value assignments and an `env` wrapper, then
 * takes the next word as the program; for `flatpak run` it also picks out the application id.
 * Every existence check rests on nothingExistsAt, which treats only ENOENT and ENOTDIR as absence.
 */
#include "system/LinuxLaunchCommand.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <sys/stat.h>

#include "platform/KeyedFile.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

// A word like "LANG=C" counts. "=x" (an empty name) does not, nor does a word with any other
// character before its first "=".
bool isEnvironmentAssignment(std::string_view word) {
  const auto equals = word.find('=');
  if (equals == 0 || equals == std::string_view::npos) return false;
  return std::all_of(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(equals), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The words after `env`'s options and assignments, starting at the program.
size_t skipEnv(const std::vector<std::string>& words, size_t i) {
  ++i;  // "env" itself
  while (i < words.size()) {
    const std::string& word = words[i];
    if (word == "--") return i + 1;
    // These options take their value as the next word, so two words are skipped: in "env -u HOME
    // prog", i lands on "prog".
    if (word == "-u" || word == "--unset" || word == "-C" || word == "--chdir") {
      i += 2;
    } else if (word.starts_with('-') || isEnvironmentAssignment(word)) {
      ++i;
    } else {
      break;
    }
  }
  return i;
}

// The id `flatpak run` starts, from the words after "run".
std::optional<std::string> flatpakRunId(const std::vector<std::string>& words, size_t i) {
  static const std::set<std::string> kTakesValue = {"--command", "--branch",  "--arch",
                                                    "--cwd",     "--runtime", "--runtime-version"};
  for (; i < words.size(); ++i) {
    // A listed option consumes the following word, so "--branch stable org.x.App" yields
    // "org.x.App", not "stable"; "--branch=stable" is one word starting with "-" and is passed
    // over alone.
    if (kTakesValue.count(words[i])) {
      ++i;
    } else if (!words[i].starts_with('-')) {
      return words[i];
    }
  }
  return std::nullopt;
}

std::optional<LaunchCommand> commandOfWords(const std::vector<std::string>& words) {
  size_t i = 0;
  while (i < words.size() && isEnvironmentAssignment(words[i])) ++i;
  if (i < words.size() && lastPathComponent(words[i]) == "env") i = skipEnv(words, i);
  // No word left, or an empty one, means the line names no program.
  if (i >= words.size() || words[i].empty()) return std::nullopt;
  LaunchCommand command{words[i], std::nullopt};
  if (lastPathComponent(words[i]) == "flatpak" && i + 1 < words.size() && words[i + 1] == "run")
    command.flatpakId = flatpakRunId(words, i + 2);
  return command;
}

}  // namespace

bool nothingExistsAt(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return false;
  // Any other failure, such as EACCES, leaves the answer open.
  return errno == ENOENT || errno == ENOTDIR;
}

std::optional<double> launchFileModificationDate(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // Whole seconds plus nanoseconds scaled to a fraction.
  return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
}

std::optional<LaunchCommand> launchCommandOfExec(std::string_view exec) {
  const auto words = splitCommandLine(unescapeDesktopString(exec));
  if (!words) return std::nullopt;
  return commandOfWords(*words);
}

std::optional<LaunchCommand> launchCommandOfExecStart(std::string_view execStart) {
  auto words = splitCommandLine(execStart);
  if (!words || words->empty()) return std::nullopt;
  std::string& first = words->front();
  // Example: "-!/usr/bin/foo" becomes "/usr/bin/foo"; a word made only of prefix characters holds
  // no program.
  const auto start = first.find_first_not_of("@-:+!");
  if (start == std::string::npos) return std::nullopt;
  first.erase(0, start);
  return commandOfWords(*words);
}

bool programIsGone(const std::string& program, const std::vector<std::string>& searchPath) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return nothingExistsAt(program);
  if (searchPath.empty()) return false;  // nowhere to look: nothing can be said
  return std::all_of(searchPath.begin(), searchPath.end(),
                     [&](const std::string& folder) { return nothingExistsAt(appendPath(folder, program)); });
}

bool flatpakIsInstalled(const std::string& id, const std::vector<std::string>& installations) {
  // Such an id would lead outside the installation's app folder, so it is never reported as
  // installed.
  if (id.empty() || id.find('/') != std::string::npos || id == "." || id == "..") return false;
  return std::any_of(installations.begin(), installations.end(), [&](const std::string& installation) {
    return !nothingExistsAt(installation + "/app/" + id + "/current/active");
  });
}

}  // namespace tolvex
