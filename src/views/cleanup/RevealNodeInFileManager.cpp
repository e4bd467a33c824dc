/*
 * Forwards a scanned node's path to the path-based file-manager reveal.
 */
#include "views/cleanup/RevealNodeInFileManager.h"

#include "model/FileNode.h"
#include "views/cleanup/CleanupPieces.h"

namespace tolvex {

void revealNodeInFileManager(const FileNode& node) { revealPathInFileManager(node.path()); }

}  // namespace tolvex
