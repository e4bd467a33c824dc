#pragma once
// Steps that need an administrator: each program runs through pkexec with an argument vector (never
// a shell string), so the system's own authentication dialog asks for the password.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Translatable.h"

namespace tolvex {

struct PrivilegedResult {
  enum class Status {
    succeeded,   // the program ran and exited with 0
    cancelled,   // the user dismissed the authentication dialog
    failed,      // the program (or pkexec) ran and reported a failure
    notStarted,  // nothing ran: the program or pkexec is missing or could not be started
  };
  PrivilegedResult() = default;
  PrivilegedResult(Status status, std::string message = {}, std::string output = {})
      : status(status), message(std::move(message)), output(std::move(output)) {}

  Status status = Status::notStarted;
  // For a failure, this system's words for it (the core's translatable texts), else what was written
  // to standard error (trimmed); may be empty.
  std::string message;
  std::string output;   // what the program wrote to its standard output, byte for byte (see `outputCut`)
  // It wrote more than `kPrivilegedOutputLimit` bytes: `output` holds only their start, and nothing
  // that needs the whole of it may use it.
  bool outputCut = false;
  // pkexec's own words when `message` says in plain words what they mean (see below); else empty.
  std::string detail;
};

// The message a step ends with: none on success, "Cancelled." when the dialog was dismissed, the
// failure's own text (for a step that could not start, why: pkexec or the program missing), else
// `fallback` (never a success).
std::optional<std::string> privilegedOutcomeMessage(const PrivilegedResult& result, const char* fallback);
// The result's `detail`, none when it has none.
inline std::optional<std::string> privilegedDetail(const PrivilegedResult& result) {
  if (result.detail.empty()) return std::nullopt;
  return result.detail;
}

// Runs one program as administrator. Fakes stand in for it in tests.
using PrivilegedRunner = std::function<PrivilegedResult(const std::vector<std::string>& argv)>;

inline constexpr const char* kPkexecPath = "/usr/bin/pkexec";

// The most of a privileged program's standard output that is kept (a file read out whole is the
// largest we ask for): past it the rest is read and dropped, so a program that floods its output
// costs this much memory at most, and the result says it was cut.
inline constexpr size_t kPrivilegedOutputLimit = size_t{64} << 20;

// What a step the user cancelled in the authentication dialog reports.
inline constexpr const char* kCancelledMessage = TOLVEX_TR_NOOP("Reason", "Cancelled.");
// What a step reports when pkexec could not ask for the password: no authentication agent runs in
// the session ("No authentication agent found."), or polkit itself cannot be reached ("Error getting
// authority: …").
inline constexpr const char* kPermissionNotAskedMessage =
    TOLVEX_TR_NOOP("Reason",
                   "Couldn’t ask for the administrator’s permission: nothing is running on this desktop that asks "
                   "for the password.");
// What a step reports when polkit refused it without a password being asked or given.
inline constexpr const char* kPermissionRefusedMessage =
    TOLVEX_TR_NOOP("Reason", "The administrator’s permission wasn’t given.");
// What a step reports when pkexec, which asks for the administrator's permission, is not installed
// (the package suggests it, so it may well be missing).
inline constexpr const char* kAdministratorToolMissingMessage =
    TOLVEX_TR_NOOP("Reason",
                   "The administrator’s permission can’t be asked for: pkexec isn’t installed. Install the "
                   "“pkexec” package (“policykit-1” on older systems), then try again.");
// What a step reports when the program it runs as administrator is not installed, or cannot be run.
inline constexpr const char* kProgramMissingMessage =
    TOLVEX_TR_NOOP("Reason", "The program this step runs isn’t installed.");
inline constexpr const char* kProgramNotRunnableMessage =
    TOLVEX_TR_NOOP("Reason", "The program this step runs can’t be started.");

// Runs `argv` (argv[0] an absolute path) through pkexec and waits as long as the user takes. A program
// that does not exist is not started (no password is asked for it), nor anything without pkexec
// (the messages above say which is missing); pkexec's exit status 126 means
// the dialog was dismissed; its own refusals (status 127) get the messages above, with its words as
// the detail.
// `pkexec` names the pkexec program (tests pass a stand-in). The program's standard output is kept
// byte for byte, up to `kPrivilegedOutputLimit` (the result says when it was cut); `input` (when
// given) is the descriptor it reads as its standard input.
PrivilegedResult runPrivileged(const std::vector<std::string>& argv, const std::string& pkexec = kPkexecPath,
                               int input = -1);

// The failure pkexec reports with exit status 127 and `errorOutput`, in plain words where its words
// are known (see above), else as it wrote them.
PrivilegedResult pkexecRefusal(const std::string& errorOutput);

// Runs one program as administrator with `input` as its standard input.
using PrivilegedRunnerWithInput = std::function<PrivilegedResult(const std::vector<std::string>& argv, int input)>;

// Puts the item at `path`, which the user may not move, into the user's Trash with an administrator's
// help, without root ever writing into a folder the user controls: the administrator only reads the
// file out ("/bin/cat") and, once the user's own copy of it (same bytes and mode, written by this
// process through descriptors, see `writeCopyToHomeTrash`) is safely in the Trash, removes it
// ("/bin/rm"). A symbolic link is copied as a link, without root. Success is reported only once the
// item is seen gone from `path`; a removal that did not happen takes the copy back. On success
// `trashPath` (when given) receives where the copy really lies then.
PrivilegedResult moveToTrashAsAdministrator(const std::string& path, const PrivilegedRunner& run,
                                            std::string* trashPath = nullptr);

// Puts the file `trashPath` of the user's Trash back at `originalPath`, in a folder only an
// administrator may write: "/usr/bin/install" reads the file through a descriptor this process opened
// (never by its path, which the user controls) and writes it as the folder's owner, with the file's
// mode (never more than 0755). Nothing at `originalPath` is replaced. Once the file is there, the
// Trash's copy and its .trashinfo go. Returns 0 or the errno of the failure (ECANCELED when the
// dialog was dismissed).
int restoreAsAdministrator(const std::string& trashPath, const std::string& originalPath,
                           const PrivilegedRunnerWithInput& run);

}  // namespace tolvex
