#include "system/InstallOrigin.h"

#include <sys/stat.h>

#include "platform/Paths.h"

namespace tolvex {

namespace {

constexpr double kDpkgQuerySeconds = 30;

bool isRegularFileAt(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<std::string> dpkgOwnerInOutput(std::string_view output, std::string_view path) {
  const std::string ending = ": " + std::string(path);
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string_view::npos) end = output.size();
    const std::string_view line = output.substr(start, end - start);
    start = end + 1;
    if (!line.ends_with(ending) || line.starts_with("diversion by ")) continue;
    std::string_view owners = line.substr(0, line.size() - ending.size());
    // "libfoo:amd64, libfoo:i386": the first, without its architecture.
    std::string_view first = owners.substr(0, owners.find(", "));
    first = first.substr(0, first.find(':'));
    if (!first.empty()) return std::string(first);
  }
  return std::nullopt;
}

std::optional<std::string> dpkgOwnerOf(const std::string& path, const ProcessRunner& run) {
  if (!run || path.empty() || path.front() != '/' || path.find_first_of("*?[\\\n") != std::string::npos)
    return std::nullopt;
  const auto result = run({"dpkg-query", "-S", path});
  if (!result || result->exitStatus != 0) return std::nullopt;
  return dpkgOwnerInOutput(result->output, path);
}

InstallOrigin installOriginOf(const std::string& executable, const ProcessRunner& run) {
  InstallOrigin origin;
  // With /bin a link to /usr/bin, dpkg may know the program by the other name.
  std::optional<std::string> package = dpkgOwnerOf(executable, run);
  if (!package && executable.starts_with("/usr/")) package = dpkgOwnerOf(executable.substr(4), run);
  if (package) {
    origin.kind = InstallOrigin::Kind::package;
    origin.package = std::move(*package);
    return origin;
  }
  for (std::string folder = parentPath(executable); !folder.empty() && folder != "/"; folder = parentPath(folder))
    if (isRegularFileAt(appendPath(folder, "CMakeCache.txt"))) {
      origin.buildFolder = folder;
      break;
    }
  return origin;
}

// The runner the application asks dpkg with: dpkg reads its whole database, which a busy disk may
// make slow, but never for ever.
ProcessRunner dpkgQueryRunner() {
  return [](const std::vector<std::string>& argv) {
    ProcessOptions options;
    options.timeoutSeconds = kDpkgQuerySeconds;
    return runProcess(argv, options);
  };
}

}  // namespace tolvex
