#pragma once
// The copy the user keeps in the home Trash of an item an administrator removes (the item itself is
// not the user's to move): written as the user, through descriptors, and told apart afterwards from
// whatever took its name.
#include <memory>
#include <optional>
#include <string>

#include "platform/Fd.h"

namespace tolvex {

// A copy of an item the user may not move, written into the home Trash by the user while an
// administrator removes the item itself: its content (or, for a symbolic link, its target) and mode.
struct TrashCopy {
  std::string bytes;
  bool isLink = false;
  unsigned mode = 0644;  // permission bits, for a file
};

// Where such a copy lies: the Trash folder's files/ open (never through a link), the name in it and
// its identity, so that what lies there can be told from whatever took the name since.
struct TrashCopyPlace {
  int error = 0;
  std::string trashPath;  // files/NAME as reached when written
  std::string name;
  std::string infoName;
  std::shared_ptr<Fd> files;
  std::shared_ptr<Fd> info;
  unsigned long long device = 0, inode = 0;

  // Where the copy lies now (the Trash may have been moved since); none when it is no longer there.
  std::optional<std::string> currentPath() const;
  // Takes the copy and its .trashinfo back out of the Trash.
  void discard() const;
};

// Writes `copy` of the item at `path` into the home Trash under a free name, as this user: the
// .trashinfo first, then the copy, both created exclusively through descriptors opened without
// following links, and synced. The item itself is not touched.
TrashCopyPlace writeCopyToHomeTrash(const std::string& path, const TrashCopy& copy, double deletionDate);

}  // namespace tolvex
