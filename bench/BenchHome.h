#pragma once
// A temporary home for a benchmark that starts the application: its data, settings, cache and
// runtime folders, set in this process's environment (which the started processes inherit), on the
// offscreen platform. Never the user's own.
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tolvex::bench {

// Makes the home from `pattern` (mkdtemp's, ending in XXXXXX) and returns its path; empty on failure.
inline std::string makeBenchHome(std::string pattern) {
  std::vector<char> base(pattern.begin(), pattern.end());
  base.push_back('\0');
  if (!::mkdtemp(base.data())) return {};
  const std::string home = base.data();
  for (const char* sub : {"/data", "/config", "/cache", "/runtime"}) ::mkdir((home + sub).c_str(), 0700);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return home;
}

}  // namespace tolvex::bench
