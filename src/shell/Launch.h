#pragma once

class QString;

namespace tolvex {

class AppState;
class MainWindow;
struct LaunchRequest;

// Does what a launch asked for: scans its folder (as the "autoScan" setting scans a folder: behind the
// same gate, with the exclusions, into the archive), tells why a folder given cannot be scanned, and
// shows the window, or brings it forward with the launcher's proofs when it is already open.
void actOnLaunch(AppState& state, MainWindow& window, const LaunchRequest& request, bool showWindow);

// Tells `message` in the toast, as a caution.
void showWarning(AppState& state, const QString& message);

// A start at login: the window stays closed while the tray icon stands for it. A panel that starts
// after Tolvex has a little while to come; without one by then (a desktop without a tray, or the
// menu-bar extra turned off) the window opens.
void openUnlessTrayComes(MainWindow& window, const LaunchRequest& request, int waitMs = 15000);

}  // namespace tolvex
