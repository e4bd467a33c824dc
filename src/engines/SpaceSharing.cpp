/*
 * Turns a selection inside duplicate groups into clone jobs, runs them, and records the outcome
 * back on the groups. sharePairs pairs each selected file with its group's first unselected file.
 * shareSpaceItems takes such pairs as paths and calls the clone function once per unprotected
 * pair, gathering bytes, converted paths and failures into a report. applyCloneReport then marks
 * the converted files and their keeper as shared. It needs the same selection that sharePairs saw;
 * otherwise the keeper it marks can differ from the one cloned from.
 */
#include "engines/SpaceSharing.h"

#include <algorithm>
#include <unordered_set>

#include "model/Risk.h"
#include "platform/Identifiers.h"

namespace tolvex {

namespace {

// Null when every file of the group is selected, which leaves no copy to keep.
FileNode* firstUnselected(const DuplicateGroup& group, const NodeSelection& selection) {
  auto keeper = std::find_if(group.files.begin(), group.files.end(),
                             [&](const FileNode* file) { return !selection.contains(file); });
  return keeper == group.files.end() ? nullptr : *keeper;
}

// Each failure gets its own new identifier, so two failures for the same path stay distinct.
DeletionFailure failure(const std::string& path, std::string reason) {
  return DeletionFailure{makeUUID(), path, std::move(reason)};
}

}  // namespace

std::vector<SharePair> sharePairs(const std::vector<DuplicateGroup>& groups, const NodeSelection& selection) {
  std::vector<SharePair> pairs;
  for (const DuplicateGroup& group : groups) {
    FileNode* keeper = firstUnselected(group, selection);
    if (!keeper) continue;
    for (FileNode* file : group.files)
      if (selection.contains(file)) pairs.push_back({file, keeper});
  }
  return pairs;
}

std::string cloneFailureReason(const std::exception& error) {
  // Clone failures carry their own reason text; any other exception falls back to what().
  if (const auto* failure = dynamic_cast<const ExtentSharing::Failure*>(&error)) return failure->reason();
  return error.what();
}

CloneReport shareSpaceItems(const std::vector<std::pair<std::string, std::string>>& pairs, const CloneFunction& replace,
                            const SafetyContext& safety) {
  CloneReport report;
  for (const auto& [duplicate, keeper] : pairs) {
    const SafetyVerdict verdict = SafetyVerdict::forPath(duplicate, safety);
    // Checked before replace runs, so a protected path is never handed to it.
    if (verdict.risk == Risk::protected_) {
      report.failures.push_back(failure(duplicate, verdict.reason));
      continue;
    }
    try {
      // reclaimed and converted change only when replace returns; a throw leaves both untouched.
      report.reclaimed += replace(duplicate, keeper);
      report.converted.push_back(duplicate);
    } catch (const ExtentSharing::Failure& error) {
      // A copy that already shares storage is counted rather than listed as a failure.
      if (error.kind() == ExtentSharing::Failure::Kind::alreadyShared)
        ++report.alreadyShared;
      else
        report.failures.push_back(failure(duplicate, cloneFailureReason(error)));
    } catch (const std::exception& error) {
      report.failures.push_back(failure(duplicate, cloneFailureReason(error)));
    }
  }
  return report;
}

void applyCloneReport(std::vector<DuplicateGroup>& groups, const CloneReport& report, const NodeSelection& selection) {
  // Matching is by path string, so a converted path marks every file with that path, in any group.
  const std::unordered_set<std::string> converted(report.converted.begin(), report.converted.end());
  for (DuplicateGroup& group : groups) {
    bool changed = false;
    for (const FileNode* file : group.files)
      if (converted.contains(file->path())) {
        group.shared.insert(file);
        changed = true;
      }
    if (!changed) continue;
    // The keeper joins only groups where something converted. With every file selected there is no
    // keeper, and only the converted files are marked.
    if (const FileNode* keeper = firstUnselected(group, selection)) group.shared.insert(keeper);
  }
}

}  // namespace tolvex
