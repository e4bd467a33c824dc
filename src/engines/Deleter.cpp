#include "engines/Deleter.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

#include "model/SafetyVerdict.h"
#include "platform/FolderHandle.h"
#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/Saturating.h"
#include "platform/Trash.h"

namespace tolvex {

DeletionRequest DeletionRequest::make(std::string path, int64_t size, Removal removal) {
  return DeletionRequest{makeUUID(), std::move(path), size, removal};
}

DeletionRequest DeletionRequest::unattended(std::string path, int64_t size, Removal removal,
                                            std::optional<FolderAnchor> within) {
  DeletionRequest request = make(std::move(path), size, removal);
  request.within = std::move(within);
  request.onlyIfSafe = true;
  return request;
}

namespace {

// Where the path leads once the links among its folders are followed; empty when they cannot be.
std::string resolvedLocation(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(parentPath(path).c_str(), resolved)) return {};
  return appendPath(resolved, lastPathComponent(path));
}

// Where one request is to be carried out: the folder holding the item, open, and the item's real
// path; or why it is refused.
struct Target {
  FolderOpen folder;
  std::string name;
  std::string realPath;
  std::optional<SafetyVerdict> refused;  // protected once its real place is judged
  std::string failure;                   // a reason the item cannot be reached
};

// Opens the folder holding `path`: below `within` when it holds the path (that folder checked to be
// the one found), else from "/"; no link followed on the way. Sets the real folder's path.
FolderOpen openHoldingFolder(const std::string& path, const std::optional<FolderAnchor>& within,
                             std::string& realFolder) {
  const std::string folder = parentPath(path);
  if (within && !within->path.empty() && isSameOrInside(folder, within->path)) {
    FolderOpen anchor = openIdentifiedFolder(within->identity);
    if (anchor.error) return anchor;
    std::string_view below = std::string_view(folder).substr(std::min(folder.size(), within->path.size()));
    while (below.starts_with('/')) below.remove_prefix(1);
    FolderOpen open = openFolderBelow(anchor.fd.get(), below);
    if (!open.error)
      realFolder = below.empty() ? within->identity.realPath : appendPath(within->identity.realPath, below);
    return open;
  }
  FolderOpen open = openFolderWithoutLinks(folder);
  if (!open.error) {
    const auto real = descriptorPath(open.fd.get());
    if (!real) return {Fd(), ENOENT};
    realFolder = *real;
  }
  return open;
}

Target locate(const std::string& path, const std::optional<FolderAnchor>& within, const SafetyContext& context) {
  Target target;
  target.name = lastPathComponent(path);
  std::string realFolder;
  target.folder = openHoldingFolder(path, within, realFolder);
  if (target.folder.error == ELOOP || target.folder.error == ESTALE) {
    // A link where the search saw a folder, or another folder in its place: the tree changed. What
    // it leads to only decides the words.
    const std::string resolved = resolvedLocation(path);
    SafetyVerdict there =
        resolved.empty() ? SafetyVerdict{Risk::review, ""} : SafetyVerdict::forPath(resolved, context);
    if (there.risk == Risk::protected_)
      target.refused = there;
    else
      target.failure = kFolderChangedReason;
    return target;
  }
  if (target.folder.error) {
    target.failure = failureReason(target.folder.error);
    return target;
  }
  // The item is judged where it really is now, and the act happens on that very folder.
  target.realPath = appendPath(realFolder, target.name);
  return target;
}

// Moves the item to the Trash or removes it for good, through the folder `target` opened, and puts the
// result in `outcome`.
void carryOut(const DeletionRequest& request, const Target& target, const std::function<double()>& clock,
              DeletionOutcome& outcome) {
  DeletionReport& report = outcome.report;
  int error = 0;
  std::optional<std::string> trashPath;
  RemovedTally removed;
  double date = clock();
  if (request.removal == Removal::permanent) {
    error = removePermanentlyAt(target.folder.fd.get(), target.name, &removed);
    date = clock();
  } else {
    TrashMove moved = moveToTrashAt(target.folder.fd.get(), target.name, date);
    error = moved.error;
    if (!error && !moved.trashPath.empty()) trashPath = moved.trashPath;
  }
  if (error && removed.items < 1) {
    report.failures.push_back({makeUUID(), request.path, failureReason(error)});
    return;
  }
  if (error) {
    // What went is gone for good all the same: it is freed, told and recorded as such.
    report.partlyRemoved.push_back(
        {makeUUID(), request.path, std::string(kPartlyRemovedReason) + " " + failureReason(error)});
    report.freed = saturatingAdd(report.freed, removed.bytes);
    outcome.entries.push_back(
        HistoryEntry{makeUUID(), date, target.realPath, std::nullopt, removed.bytes, false, true});
    return;
  }
  if (request.removal == Removal::permanent)
    report.freed = saturatingAdd(report.freed, request.size);
  else
    report.movedToTrash = saturatingAdd(report.movedToTrash, request.size);
  report.deletedPaths.push_back(request.path);
  outcome.entries.push_back(HistoryEntry{makeUUID(), date, target.realPath, trashPath, request.size, false});
}

}  // namespace

DeletionOutcome performDeletion(const std::vector<DeletionRequest>& requests, const SafetyContext& context,
                                const std::function<double()>& clock) {
  DeletionOutcome outcome;
  DeletionReport& report = outcome.report;
  for (const DeletionRequest& request : requests) {
    const SafetyVerdict verdict = SafetyVerdict::forPath(request.path, context);
    // The path acted on is the one judged: "." components and extra "/" dropped, so a trailing "/."
    // can never lead through a link the verdict did not see.
    const auto path = pathForJudging(request.path);
    if (verdict.risk == Risk::protected_ || !path) {
      report.skippedProtected.push_back({makeUUID(), request.path, verdict.reason});
      continue;
    }
    Target target = locate(*path, request.within, context);
    if (!target.refused && target.failure.empty()) {
      SafetyVerdict there = SafetyVerdict::forPlace(target.realPath, *path, context);
      if (there.risk == Risk::protected_)
        target.refused = std::move(there);
      else if (request.onlyIfSafe && there.risk != Risk::safe)
        target.failure = std::string(kNeedsReviewReason) + " " + there.reason;
    }
    if (target.refused) {
      report.skippedProtected.push_back({makeUUID(), request.path, target.refused->reason});
      continue;
    }
    if (!target.failure.empty()) {
      report.failures.push_back({makeUUID(), request.path, target.failure});
      continue;
    }

    carryOut(request, target, clock, outcome);
  }
  return outcome;
}

}  // namespace tolvex
