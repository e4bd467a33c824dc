#pragma once
// A tree of real files on disk for the rescan benchmarks: about `files` files, eight to a folder,
// forty folders to a parent, as a home's caches and source trees make it (files below half a
// megabyte are counted in their folder). Kept between runs: a tree already made is used as it is.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace tolvex::bench {

inline void makeGeneratedTree(const std::string& root, size_t files) {
  namespace fs = std::filesystem;
  if (fs::exists(root + "/done")) return;
  for (size_t i = 0; i < files; ++i) {
    const std::string folder = root + "/d" + std::to_string(i / 12800) + "/e" + std::to_string(i / 320 % 40) + "/f" +
                               std::to_string(i / 8 % 40);
    if (i % 8 == 0) fs::create_directories(folder);
    std::ofstream(folder + "/file-" + std::to_string(i) + ".dat") << std::string(i % 700, 'x');
  }
  std::ofstream(root + "/done") << "";
}

}  // namespace tolvex::bench
