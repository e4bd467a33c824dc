#pragma once
#include <QByteArray>
#include <optional>

class QWidget;

namespace tolvex {

struct LaunchRequest;

// Bringing the main window forward for a launch, with the proof the launcher gave it. On Wayland a
// window may take focus only with the launcher's activation token (xdg-activation); on X11 the
// launcher's start-up notification (the busy pointer, the "starting" entry in a task bar) ends only
// when the copy that shows the window says so, and the time in its id lets the window manager give
// the window focus as the launch's own.
void bringForward(QWidget* window, const LaunchRequest& request);

// Ends the X11 start-up notification `startupId` without showing a window (a start to the tray).
// Nothing on other displays.
void completeStartup(const QByteArray& startupId);

// The "remove:" message of the start-up notification protocol for `startupId` (quoted when needed).
QByteArray startupRemoveMessage(const QByteArray& startupId);
// The X server time a start-up id carries ("…_TIME<n>"), if any.
std::optional<quint32> startupTime(const QByteArray& startupId);

}  // namespace tolvex
