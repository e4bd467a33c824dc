#include "platform/Privileged.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FailureReason.h"
#include "platform/Fd.h"
#include "platform/FolderHandle.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Trash.h"

namespace tolvex {

namespace {

// pkexec's exit status when the user dismissed the authentication dialog.
constexpr int kDismissed = 126;
// pkexec's exit status when it refused to run the program (or the program exited with it).
constexpr int kRefused = 127;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The target of the link at `path`, read as the user (links are anyone's to read).
std::optional<std::string> linkTarget(const std::string& path, off_t size) {
  std::string target(static_cast<size_t>(size > 0 ? size : 255) + 1, '\0');
  const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
  if (n < 0 || static_cast<size_t>(n) == target.size()) return std::nullopt;
  target.resize(static_cast<size_t>(n));
  return target;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What goes to the Trash for the item `before` describes: a link's target, or the file's bytes as
// the administrator read them out (the file unchanged meanwhile).
PrivilegedResult readOut(const std::string& path, const struct stat& before, const PrivilegedRunner& run,
                         TrashCopy& copy) {
  using Status = PrivilegedResult::Status;
  if (S_ISLNK(before.st_mode)) {
    auto target = linkTarget(path, before.st_size);
    if (!target) return {Status::failed, failureReason(errno ? errno : EIO), {}};
    copy.bytes = std::move(*target);
    copy.isLink = true;
    return {Status::succeeded, {}, {}};
  }
  if (!S_ISREG(before.st_mode))
    return {Status::failed, TOLVEX_TR_NOOP("Reason", "Only a file or a link can go to the Trash this way."), {}};
  // Read out whole into memory: a file larger than what is kept of a step's output is left where it
  // is, before any password is asked for.
  if (static_cast<uint64_t>(before.st_size) > kPrivilegedOutputLimit)
    return {Status::failed,
            TOLVEX_TR_NOOP("Reason", "It is too large to be copied to the Trash with the administrator’s help."),
            {}};
  PrivilegedResult read = run({"/bin/cat", "--", path});
  if (read.status != Status::succeeded || read.outputCut) {
    read.output.clear();
    if (read.status == Status::succeeded) read = {Status::failed, {}, {}};
    return read;
  }
  struct stat now {};
  if (::lstat(path.c_str(), &now) != 0 || !sameFile(now, before) ||
      static_cast<off_t>(read.output.size()) != now.st_size)
    return {Status::failed, {}, {}};  // it changed while it was read, or the read gave something else
  copy.bytes = std::move(read.output);
  copy.mode = before.st_mode & 0777;
  return {Status::succeeded, {}, {}};
}

bool isGone(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

std::optional<std::string> privilegedOutcomeMessage(const PrivilegedResult& result, const char* fallback) {
  using Status = PrivilegedResult::Status;
  switch (result.status) {
    case Status::succeeded: return std::nullopt;
    case Status::cancelled: return std::string(kCancelledMessage);
    case Status::failed:
    case Status::notStarted:
      if (!result.message.empty()) return result.message;
      break;
  }
  return std::string(fallback);
}

PrivilegedResult runPrivileged(const std::vector<std::string>& argv, const std::string& pkexec, int input) {
  using Status = PrivilegedResult::Status;
  if (argv.empty() || argv[0].empty() || argv[0].front() != '/')
    return {
        Status::notStarted, TOLVEX_TR_NOOP("Reason", "The program to run is not given by its full path."), {}};
  // Asking for a password to run a program that isn't there would only confuse.
  if (::access(argv[0].c_str(), X_OK) != 0)
    return {Status::notStarted, errno == ENOENT ? kProgramMissingMessage : kProgramNotRunnableMessage, {}};
  if (::access(pkexec.c_str(), X_OK) != 0) return {Status::notStarted, kAdministratorToolMissingMessage, {}};
  std::vector<std::string> command{pkexec};
  command.insert(command.end(), argv.begin(), argv.end());
  // No timeout: the user answers the authentication dialog in their own time.
  ProcessOptions options;
  options.standardInput = input;
  options.rawOutput = true;
  // What a step prints is a file read out whole (its size checked against the file's), not text.
  options.outputLimit = kPrivilegedOutputLimit;
  auto result = runProcess(command, options);
  if (!result) return {Status::notStarted, kAdministratorToolMissingMessage, {}};
  if (result->exitStatus == 0) {
    PrivilegedResult succeeded(Status::succeeded, {}, std::move(result->output));
    succeeded.outputCut = result->outputCut;
    return succeeded;
  }
  if (result->exitStatus == kDismissed) return {Status::cancelled, {}, {}};
  if (result->exitStatus == kRefused) return pkexecRefusal(result->errorOutput);
  return {Status::failed, trimmed(result->errorOutput), {}};
}

PrivilegedResult pkexecRefusal(const std::string& errorOutput) {
  const std::string words = trimmed(errorOutput);
  const char* plain = nullptr;
  if (words.find("No authentication agent found") != std::string::npos ||
      words.find("Error getting authority") != std::string::npos)
    plain = kPermissionNotAskedMessage;
  else if (words.find("Not authorized") != std::string::npos)
    plain = kPermissionRefusedMessage;
  if (!plain) return {PrivilegedResult::Status::failed, words, {}};
  PrivilegedResult result(PrivilegedResult::Status::failed, plain);
  result.detail = words;
  return result;
}

PrivilegedResult moveToTrashAsAdministrator(const std::string& path, const PrivilegedRunner& run,
                                            std::string* trashPath) {
  using Status = PrivilegedResult::Status;
  struct stat before {};
  if (::lstat(path.c_str(), &before) != 0) return {Status::failed, failureReason(errno), {}};
  TrashCopy copy;
  if (PrivilegedResult read = readOut(path, before, run, copy); read.status != Status::succeeded) return read;
  const TrashCopyPlace place = writeCopyToHomeTrash(path, copy, static_cast<double>(::time(nullptr)));
  if (place.error) return {Status::failed, failureReason(place.error), {}};
  // Only now, with the user's copy synced in the Trash, may the item itself go.
  PrivilegedResult removed = run({"/bin/rm", "--", path});
  removed.output.clear();
  if (!isGone(path)) {
    place.discard();
    if (removed.status == Status::succeeded) removed = {Status::failed, {}, {}};  // it said so, but it is there
    return removed;
  }
  const auto lies = place.currentPath();
  if (!lies)
    return {
        Status::failed, TOLVEX_TR_NOOP("Reason", "It was removed, but its copy is no longer in the Trash."), {}};
  if (trashPath) *trashPath = *lies;
  return {Status::succeeded, {}, {}};
}

int restoreAsAdministrator(const std::string& trashPath, const std::string& originalPath,
                           const PrivilegedRunnerWithInput& run) {
  using Status = PrivilegedResult::Status;
  const std::string name = lastPathComponent(trashPath), originalFolder = parentPath(originalPath);
  FolderOpen files = openFolderWithoutLinks(parentPath(trashPath));
  if (files.error) return files.error;
  // The administrator's program reads the very file opened here, whatever takes its name meanwhile.
  Fd item(::openat(files.fd.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!item || ::fstat(item.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  FolderOpen target = openFolderWithoutLinks(originalFolder);
  if (target.error) return target.error;
  struct stat folder {}, there{};
  if (descriptorPath(target.fd.get()) != originalFolder || ::fstat(target.fd.get(), &folder) != 0) return ELOOP;
  const std::string originalName = lastPathComponent(originalPath);
  if (::fstatat(target.fd.get(), originalName.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  char mode[8];
  std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(st.st_mode & 0755));
  const PrivilegedResult result = run({"/usr/bin/install", "-m", mode, "-o", std::to_string(folder.st_uid), "-g",
                                       std::to_string(folder.st_gid), "-T", "--", "/dev/stdin", originalPath},
                                      item.get());
  if (result.status == Status::cancelled) return ECANCELED;
  if (::fstatat(target.fd.get(), originalName.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0)
    return result.status == Status::notStarted ? ENOENT : EPERM;
  if (::unlinkat(files.fd.get(), name.c_str(), 0) == 0) {
    const auto info = trashInfoLocation(trashPath);
    if (info) ::unlink(info->infoPath.c_str());
  }
  return 0;
}

}  // namespace tolvex
