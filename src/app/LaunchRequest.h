#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <string>

namespace tolvex {

// What a launch of Tolvex asks for, whether it becomes the running copy or hands it to the one that
// already runs: a folder to scan (or the reason the one it was given cannot be), and the launcher's
// proofs that the window may come forward (Wayland's activation token, X11's start-up id), which only
// the copy that shows a window can spend.
struct LaunchRequest {
  std::optional<std::string> folder;  // an absolute, resolved folder that could be read when asked
  QString notice;                     // why the folder given cannot be scanned, for the user
  QByteArray activationToken;         // XDG_ACTIVATION_TOKEN of the launch
  QByteArray startupId;               // DESKTOP_STARTUP_ID of the launch

  bool operator==(const LaunchRequest&) const = default;

  // The longest line the single-instance channel takes; `encode` cuts the notice to fit.
  static constexpr qsizetype kLongestLine = 16 * 1024;

  // The request as the lines the single-instance channel carries, ending with "raise".
  QByteArray encode() const;
  // A request read back from lines of `encode` (without their line ends, "raise" left out). Lines it
  // does not know are passed over; a proof with spaces or control characters is dropped.
  static LaunchRequest decode(const QList<QByteArray>& lines);
  // The lines that end a request.
  static const QByteArray& endLine();
};

// A launch's FOLDER argument: a path (relative to `workingFolder`) or a `file://` address, given as
// the bytes the command line held. The folder where it really lies, or the notice that says why it
// cannot be scanned (missing, not a folder, unreadable, not on this computer).
struct LaunchFolder {
  std::optional<std::string> folder;
  QString notice;
};
LaunchFolder resolveLaunchFolder(const QByteArray& argument, const std::string& workingFolder);

}  // namespace tolvex
