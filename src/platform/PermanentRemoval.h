#pragma once
// Removing an item for good, through descriptors only, so that nothing swapped in during the removal
// leads it outside the item or onto another file system.
#include <cstdint>
#include <string>

namespace tolvex {

// What a removal took away, counted as it goes: the items (files, links and folders) and the bytes
// they held. A removal that fails part way has removed these for good all the same.
struct RemovedTally {
  int64_t items = 0;
  int64_t bytes = 0;
};

// Removes the entry `name` of the folder open at `parent` for good: a file or a symbolic link (never
// followed) is unlinked; a folder is emptied depth-first through descriptors opened with O_NOFOLLOW,
// so a folder swapped for a link during the removal cannot lead outside the tree, and mount points
// inside it (bind mounts of the same file system included) are neither entered nor emptied: they stay
// with what is mounted there, and the removal fails with EBUSY once it has removed everything else.
// An item that is itself a mount point is refused whole (EBUSY). Only two descriptors are open at any
// depth. When the item lies directly in a Trash's files/ folder, its .trashinfo goes with it.
// `removed`, when given, counts what went. Returns 0 or the errno of the first failure (the removal
// goes on past failures and removes what it can).
[[nodiscard]] int removePermanentlyAt(int parent, const std::string& name, RemovedTally* removed = nullptr);

}  // namespace tolvex
