/*
 * Turns duplicate groups and a set of ticked file serials into the Duplicates screen's rows, the
 * ticked files, their size, the plan that removes them and the header texts. A group's first file
 * is treated as the one to keep: `allDuplicateCopies` ticks all the others, so that selection
 * leaves `everyGroupKeepsCopy` true.
 */
#include "platform/Saturating.h"
#include "views/cleanup/logic/DuplicateSelection.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

#include "views/analysis/logic/NodeLists.h"
#include "app/UiText.h"

namespace tolvex {

namespace {}  // namespace

std::vector<DuplicateRow> duplicateRows(const std::vector<DuplicateGroup>& groups) {
  std::vector<DuplicateRow> rows;
  for (size_t g = 0; g < groups.size(); ++g) {
    // Each group gives a header row (its file index 0 is unused) followed by one row per file.
    rows.push_back({true, g, 0});
    for (size_t f = 0; f < groups[g].files.size(); ++f) rows.push_back({false, g, f});
  }
  return rows;
}

std::vector<FileNode*> selectedDuplicateFiles(const std::vector<DuplicateGroup>& groups, const SerialSet& selected) {
  std::vector<FileNode*> files;
  if (selected.empty()) return files;
  for (const DuplicateGroup& group : groups)
    for (FileNode* file : group.files)
      if (selected.contains(file->serial)) files.push_back(file);
  return files;
}

int64_t duplicateFilesSize(const std::vector<FileNode*>& files) {
  int64_t total = 0;
  for (const FileNode* file : files) total = saturatingAdd(total, get(file->size));
  return total;
}

// True when at least one file of the group is unticked; a group with no files yields false.
bool groupKeepsCopy(const DuplicateGroup& group, const SerialSet& selected) {
  return std::any_of(group.files.begin(), group.files.end(),
                     [&](const FileNode* file) { return !selected.contains(file->serial); });
}

// With no groups this is true.
bool everyGroupKeepsCopy(const std::vector<DuplicateGroup>& groups, const SerialSet& selected) {
  return std::all_of(groups.begin(), groups.end(),
                     [&](const DuplicateGroup& group) { return groupKeepsCopy(group, selected); });
}

SerialSet allDuplicateCopies(const std::vector<DuplicateGroup>& groups) {
  SerialSet copies;
  for (const DuplicateGroup& group : groups)
    for (size_t i = 1; i < group.files.size(); ++i) copies.insert(group.files[i]->serial);
  return copies;
}

int64_t recoverableTotal(const std::vector<DuplicateGroup>& groups) {
  int64_t total = 0;
  for (const DuplicateGroup& group : groups) total = saturatingAdd(total, group.reclaimable());
  // A negative sum is shown as 0.
  return std::max<int64_t>(total, 0);
}

// Ticked files go through the same `deletionItems` as other file lists, with `safety` judging
// each.
std::vector<PlanItem> duplicatePlanItems(const std::vector<FileNode*>& files, const SafetyContext& safety) {
  return deletionItems(files, safety);
}

QString duplicateSummaryText(int64_t groups, int64_t recoverable) {
  //: %1 is a count of groups ('3 groups'), %2 a size.
  return QCoreApplication::translate("tolvex::DuplicatesView", "%1 \u00b7 %2 recoverable")
      //: %Ln is the number of groups of identical files.
      .arg(QCoreApplication::translate("tolvex::DuplicatesView", "%Ln groups", nullptr, pluralCount(groups)),
           bytesText(recoverable));
}

// The count includes every file of the group, the first one too.
QString duplicateGroupCaption(const DuplicateGroup& group) {
  //: %Ln is the number of copies, %1 the size of each.
  return QCoreApplication::translate("tolvex::DuplicatesView", "%Ln copies \u00b7 %1 each", nullptr,
                                     pluralCount(group.files.size()))
      .arg(bytesText(group.size));
}

}  // namespace tolvex
