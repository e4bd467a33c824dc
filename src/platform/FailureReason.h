#pragma once
// What a failed file operation tells the user, in this system's words.
#include <string>

#include "platform/Translatable.h"

namespace tolvex {

// The user-readable reason for a failed file operation, from its errno.
std::string failureReason(int error);

// What the permission errors mean here: EACCES is the folder's (or the file's) permission bits, EPERM
// a shared folder's sticky bit or a file locked against changes, EBUSY a mount point or a file in use.
inline constexpr const char* kNoPermissionReason = TOLVEX_TR_NOOP(
    "Reason", "No permission. Its folder can\u2019t be changed by you, or it belongs to another user.");
inline constexpr const char* kNotPermittedReason = TOLVEX_TR_NOOP(
    "Reason", "Not permitted. It belongs to another user in a shared folder, or it is locked against changes.");
inline constexpr const char* kInUseReason =
    TOLVEX_TR_NOOP("Reason", "In use: a mount point, or the file of a running program.");

}  // namespace tolvex
