#pragma once

namespace tolvex {

// Whether the application may read every file. Linux has no such gate: always true.
bool hasFullDiskAccess();

// The settings page where the user grants full disk access.
inline constexpr const char* kFullDiskAccessSettingsURL =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles";

}  // namespace tolvex
