/*
 * Builds a JunkFinding for a test from a rule id and a list of items. It takes the matching rule
 * from JunkRule::all() and throws invalid_argument when none matches. It then turns each
 * FoundItem, in order, into a JunkItem counted as one entry.
 */
#include "support/JunkFixtures.h"

#include <stdexcept>

namespace tolvex::test {

JunkFinding findingOf(const std::string& ruleID, const std::vector<FoundItem>& items) {
  JunkFinding finding;
  bool found = false;
  for (const JunkRule& rule : JunkRule::all())
    if (rule.id == ruleID) {
      finding.rule = rule;
      found = true;
    }
  if (!found) throw std::invalid_argument("no junk rule " + ruleID);
  for (const FoundItem& item : items)
    finding.items.push_back(
        JunkItem{item.path, item.path, ruleID, item.size, 1, item.modified, std::nullopt, {}, item.shownName});
  return finding;
}

}  // namespace tolvex::test
