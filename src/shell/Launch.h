#pragma once
#include <optional>

namespace tolvex {

class AppState;
class MainWindow;
class SingleInstance;
struct LaunchRequest;

// A start while another copy holds the lock: hands this launch's request to that copy, which raises
// its window (exit status 0), or goes on as the running copy when that one quit meanwhile (none). A
// copy that never answers (one that could not listen) leaves this start nothing to do: rather than
// leave without a word, it says why no window of its own opens, on the terminal and in a message
// window (exit status 1). Two copies never run at once: each would overwrite the other's history.
std::optional<int> startBesideRunningCopy(SingleInstance& instance, const LaunchRequest& request, int waitMs = 3000);

// Does what a launch asked for: scans its folder (as the "autoScan" setting scans a folder: behind the
// same gate, with the exclusions, into the archive), tells why a folder given cannot be scanned, and
// shows the window, or brings it forward with the launcher's proofs when it is already open.
void actOnLaunch(AppState& state, MainWindow& window, const LaunchRequest& request, bool showWindow);

// A start at login: the window stays closed while the tray icon stands for it. A panel that starts
// after Tolvex has a little while to come; without one by then (a desktop without a tray, or the
// menu-bar extra turned off) the window opens.
void openUnlessTrayComes(MainWindow& window, const LaunchRequest& request, int waitMs = 15000);

}  // namespace tolvex
