#pragma once
// How this copy of Tolvex came to the computer, which says where its updates come from: a package
// (its package manager brings them) or a build of the user's own (rebuilding from newer source does).
#include <optional>
#include <string>
#include <string_view>

#include "platform/Process.h"

namespace tolvex {

struct InstallOrigin {
  enum class Kind { package, ownBuild };
  Kind kind = Kind::ownBuild;
  std::string package;                     // the package that installed it (for `package`)
  std::optional<std::string> buildFolder;  // the build tree it runs from, when it does (for `ownBuild`)
  bool operator==(const InstallOrigin&) const = default;
};

// The package `dpkg-query -S <path>` names as the owner of `path` in `output` (its standard output):
// the first package of the line that ends in ": <path>"; none when no line does (a diversion's line
// names no owner).
std::optional<std::string> dpkgOwnerInOutput(std::string_view output, std::string_view path);

// The installed package that owns the file `path`, asked of dpkg through `run`; none when dpkg knows
// no owner or cannot be asked. A path that dpkg would read as a pattern ("*", "?", "[", "\") is never
// asked about: it is owned by no package.
std::optional<std::string> dpkgOwnerOf(const std::string& path, const ProcessRunner& run);

// The origin of the executable at `executable` (resolved): the package that owns it (under its
// name without "/usr" too: dpkg knows some programs as "/bin/…"), else a build
// of the user's own, with the build tree (the nearest folder above it holding "CMakeCache.txt") when
// it runs from one. Blocks (dpkg reads its whole file list): call it off the UI thread.
InstallOrigin installOriginOf(const std::string& executable, const ProcessRunner& run);

// Runs dpkg-query for `dpkgOwnerOf`, given up after half a minute.
ProcessRunner dpkgQueryRunner();

}  // namespace tolvex
