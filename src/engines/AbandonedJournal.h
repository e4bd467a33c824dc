#pragma once
// The journals that copies of the program which are gone left in the app folder: a copy killed or
// crashed with removals written down but not yet in the history file. Each is held (its lock taken)
// from the moment it is found until it is discarded, so that two copies starting at once never both
// take it, and a journal whose copy still runs is never found at all.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engines/DeletionHistory.h"
#include "engines/HistoryJournal.h"
#include "platform/Fd.h"

namespace tolvex {

class AbandonedJournal {
 public:
  // `leftovers`: the names of the temporary files its copy's cut-short writes left in `folder`.
  AbandonedJournal(std::string folder, std::string token, Fd lock, std::vector<std::string> leftovers = {});

  // What its copy removed, as `HistoryJournal::recover` finds it.
  std::vector<HistoryEntry> recover(const TrashLookup& inTrash = findInTrash) { return journal_->recover(inTrash); }
  // Removes its files, once the history file holds what `recover` gave.
  void discard();

  // Where the journal was moved when it could not be read.
  const std::optional<std::string>& setAsidePath() const { return journal_->setAsidePath(); }
  // Where what stood at its lock's name was moved, when that was no lock of ours.
  const std::optional<std::string>& lockSetAsidePath() const { return lockSetAside_; }
  void setLockSetAsidePath(std::string path) { lockSetAside_ = std::move(path); }

 private:
  std::string folder_;
  std::string token_;
  Fd lock_;
  std::vector<std::string> leftovers_;
  std::optional<std::string> lockSetAside_;
  std::unique_ptr<HistoryJournal> journal_;
};

// The journals in `folder` whose copies are gone, the one earlier versions wrote among them. A lock
// name holding something no copy of ours locks is set aside (its journal is found); the folder is
// read once, whatever the number of journals.
std::vector<AbandonedJournal> findAbandonedJournals(const std::string& folder);

// What the journals of copies that are gone hold: their removals, and the journals themselves, held
// (their locks taken) until the history file holds those removals.
struct AbandonedRemovals {
  std::vector<AbandonedJournal> journals;
  std::vector<HistoryEntry> entries;
  std::vector<std::string> setAside;  // journals and lock names moved aside, to tell the user

  // Removes the journals, once the history file holds `entries` (at once when there are none). When
  // the history cannot be saved they are let go instead, and found again at the next start.
  void discard();
};

// Finds the journals in `folder` whose copies are gone and what they hold, with one reading of each
// Trash: its work grows with the number of journals and Trash items, not with their product. Blocking
// (it measures what removals for good cut short left behind): run off the user-interface thread.
AbandonedRemovals findAbandonedRemovals(const std::string& folder);

}  // namespace tolvex
