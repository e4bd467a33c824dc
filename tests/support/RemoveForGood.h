#pragma once
// A removal for good of the item at a path, made as the deleter makes one: the folder holding it opened
// without following any link on its path, then the item removed through that descriptor.
#include <string>

#include "platform/PermanentRemoval.h"
#include "platform/TrashChoice.h"

namespace tolvex::test {

// 0 or the errno of the first failure, as `removePermanentlyAt` gives it (EINVAL for a relative path).
inline int removePermanently(const std::string& path) {
  FolderOpen parent;
  std::string name;
  if (int error = trash::openParentOf(path, parent, name)) return error;
  return removePermanentlyAt(parent.fd.get(), name);
}

}  // namespace tolvex::test
