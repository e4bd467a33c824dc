#pragma once
// A benchmark's command line: each option named once with what it sets, the arguments applied in
// order. An unknown option, or one whose value is missing, prints the usage and ends the program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>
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

// A flag that sets `target`.
inline Option flagOption(const char* name, bool& target) {
  return {name, [&target](const std::string&) { target = true; }, false};
}

// An option whose value sets `target`, read as its type: a text, or a number as atof, strtoull or
// atoll read it.
template <typename T>
Option valueOption(const char* name, T& target) {
  return {name, [&target](const std::string& value) {
            if constexpr (std::is_same_v<T, std::string>)
              target = value;
            else if constexpr (std::is_floating_point_v<T>)
              target = static_cast<T>(std::atof(value.c_str()));
            else if constexpr (std::is_unsigned_v<T>)
              target = static_cast<T>(std::strtoull(value.c_str(), nullptr, 10));
            else
              target = static_cast<T>(std::atoll(value.c_str()));
          }};
}

// A count that is at least one whatever the value says (rounds, say).
inline Option atLeastOneOption(const char* name, int& target) {
  return {name, [&target](const std::string& value) { target = std::max(1, std::atoi(value.c_str())); }};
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

// An option whose value is a comma-separated list that sets `target`.
inline Option listOption(const char* name, std::vector<std::string>& target) {
  return {name, [&target](const std::string& value) { target = commaList(value); }};
}

}  // namespace tolvex::bench
