#include "engines/AbandonedJournal.h"

#include <algorithm>
#include <dirent.h>
#include <limits>
#include <set>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

constexpr std::string_view kPrefix = "history-journal";

// The copy a journal or lock file of `folder` belongs to: "" for the earlier versions' journal, the
// token between "history-journal-" and ".json" / ".lock" for the others; none for any other name.
std::optional<std::string> tokenOf(std::string_view name) {
  if (!name.starts_with(kPrefix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  if (name.ends_with(".json"))
    name.remove_suffix(5);
  else if (name.ends_with(".lock"))
    name.remove_suffix(5);
  else
    return std::nullopt;
  if (name.empty()) return std::string();
  if (name.front() != '-' || name.size() == 1) return std::nullopt;
  name.remove_prefix(1);
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
  return plain ? std::optional<std::string>(name) : std::nullopt;
}

std::set<std::string> tokensIn(const std::string& folder) {
  std::set<std::string> tokens;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return tokens;
  while (dirent* entry = ::readdir(dir))
    if (auto token = tokenOf(entry->d_name)) tokens.insert(std::move(*token));
  ::closedir(dir);
  return tokens;
}

}  // namespace

AbandonedJournal::AbandonedJournal(std::string folder, std::string token, Fd lock)
    : folder_(std::move(folder)),
      token_(std::move(token)),
      lock_(std::move(lock)),
      journal_(std::make_unique<HistoryJournal>(journalFilePath(folder_, token_))) {}

void AbandonedJournal::discard() {
  const std::string file = journalFilePath(folder_, token_);
  ::unlink(file.c_str());
  // What its copy was writing when it stopped.
  sweepTemporaryFiles(folder_, {lastPathComponent(file)}, std::numeric_limits<double>::infinity(), 0);
  // The lock file goes while it is held, so that no copy takes a lock on it in between.
  ::unlink(journalLockPath(folder_, token_).c_str());
  lock_.reset();
}

std::vector<AbandonedJournal> findAbandonedJournals(const std::string& folder) {
  std::vector<AbandonedJournal> found;
  // A running copy holds its journal's lock (ours too, through another open file): it is skipped.
  for (const std::string& token : tokensIn(folder))
    if (Fd lock = lockJournal(journalLockPath(folder, token)))
      found.emplace_back(folder, token, std::move(lock));
  return found;
}

}  // namespace tolvex
