#pragma once
// A benchmark's command line: each option named once with what it sets, the arguments applied in
// order. An unknown option, or one whose value is missing, prints the usage and ends the program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace tolvex::bench {

struct Option {
  const char* name;                                 // "--files"
  std::function<void(const std::string&)> set;      // given the value (empty for a flag)
  bool takesValue = true;
};

inline void applyOptions(int argc, char** argv, const std::vector<Option>& options, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const Option* found = nullptr;
    for (const Option& option : options)
      if (arg == option.name) found = &option;
    if (!found || (found->takesValue && i + 1 >= argc)) {
      std::fprintf(stderr, "usage: %s\n", usage);
      std::exit(2);
    }
    found->set(found->takesValue ? std::string(argv[++i]) : std::string());
  }
}

// "a,b,,c" -> {"a", "b", "c"}.
inline std::vector<std::string> commaList(const std::string& list) {
  std::vector<std::string> items;
  for (size_t at = 0; at <= list.size();) {
    const size_t comma = std::min(list.find(',', at), list.size());
    if (comma > at) items.push_back(list.substr(at, comma - at));
    at = comma + 1;
  }
  return items;
}

}  // namespace tolvex::bench
