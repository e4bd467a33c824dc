#pragma once
#include <QIcon>
#include <QString>

namespace tolvex {

// What the desktop knows Tolvex by: its names, version, the desktop entry its windows belong to and
// its icon.
namespace AppIdentity {

// The identifier of the installed desktop entry, its icon and its metainfo.
inline constexpr const char* kDesktopId = "com.tolvex.Tolvex";

// The application's icon, drawn at any size (bundled, so a copy that was never installed has it too).
QIcon icon();

// Sets the application's names and version, the desktop entry (Wayland's app id and the X11 hint
// that match a window to its launcher) and the icon every window shows. Needs the application object.
void apply();

}  // namespace AppIdentity

}  // namespace tolvex
