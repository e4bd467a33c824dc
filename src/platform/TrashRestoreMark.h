#pragma once
// How a restore from the Trash survives a kill at any step. The item and its .trashinfo cannot move in
// one step, so the .trashinfo is first renamed to NAME.trashinfo.restoring (which no Trash reader
// lists) and locked; then the item goes back; then the mark goes. A kill leaves either the item in the
// Trash with its mark, or the item restored with its mark: `finishInterruptedRestores` turns the first
// back into a .trashinfo and removes the second, and never touches a mark whose restore still runs.
#include <string>
#include <string_view>

#include "platform/Fd.h"

namespace tolvex {

// The name of the mark of the Trash item `itemName`.
std::string restoreMarkName(std::string_view itemName);

// A restore under way: the item's .trashinfo renamed to its mark, and locked.
class RestoreMark {
 public:
  // Marks the item `itemName` of the Trash whose info/ folder is open at `infoFolder`. Returns 0, or
  // EBUSY when another restore of it runs, or the errno of the failure; an item without a .trashinfo
  // needs no mark (0, and nothing to finish).
  int begin(int infoFolder, const std::string& itemName);
  // The item is back: the mark goes.
  void finish();
  // The item stayed in the Trash: the mark becomes its .trashinfo again.
  void undo();

 private:
  int infoFolder_ = -1;
  std::string itemName_;
  Fd lock_;
};

// Settles the marks that killed restores left in the Trash at `trashFolder` (holding files/ and
// info/), and removes .trashinfo files whose item is gone and that are more than `minimumAge`
// seconds older than `now` (a restore by an earlier version killed after the item went back; a
// younger one may be a move to the Trash under way, which writes the .trashinfo first). Returns how
// many it settled or removed.
int finishInterruptedRestores(const std::string& trashFolder, double now, double minimumAge);

}  // namespace tolvex
