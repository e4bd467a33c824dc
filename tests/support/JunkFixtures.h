#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engines/JunkFinder.h"

namespace tolvex::test {

struct FoundItem {
  FoundItem(std::string path, int64_t size, std::optional<double> modified = std::nullopt, std::string shownName = {})
      : path(std::move(path)), size(size), modified(modified), shownName(std::move(shownName)) {}
  std::string path;
  int64_t size = 0;
  std::optional<double> modified;
  std::string shownName;  // how a list names the item, when not by its last path component
};

// A finding of the rule `ruleID` of the rule table holding `items` in the given order.
JunkFinding findingOf(const std::string& ruleID, const std::vector<FoundItem>& items);

}  // namespace tolvex::test
