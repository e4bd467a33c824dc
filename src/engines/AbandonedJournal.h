#pragma once
// The journals that copies of the program which are gone left in the app folder: a copy killed or
// crashed with removals written down but not yet in the history file. Each is held (its lock taken)
// from the moment it is found until it is discarded, so that two copies starting at once never both
// take it, and a journal whose copy still runs is never found at all.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engines/HistoryJournal.h"
#include "platform/Fd.h"

namespace tolvex {

class AbandonedJournal {
 public:
  AbandonedJournal(std::string folder, std::string token, Fd lock);

  // What its copy removed, as `HistoryJournal::recover` finds it.
  std::vector<HistoryEntry> recover(const TrashLookup& inTrash = findInTrash) { return journal_->recover(inTrash); }
  // Removes its files, once the history file holds what `recover` gave.
  void discard();

  // Where the journal was moved when it could not be read.
  const std::optional<std::string>& setAsidePath() const { return journal_->setAsidePath(); }

 private:
  std::string folder_;
  std::string token_;
  Fd lock_;
  std::unique_ptr<HistoryJournal> journal_;
};

// The journals in `folder` whose copies are gone, the one earlier versions wrote among them.
std::vector<AbandonedJournal> findAbandonedJournals(const std::string& folder);

}  // namespace tolvex
