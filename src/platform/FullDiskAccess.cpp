/*
 * Answers yes on every call; no permission is checked.
 */
#include "platform/FullDiskAccess.h"

namespace tolvex {

bool hasFullDiskAccess() { return true; }

}  // namespace tolvex
