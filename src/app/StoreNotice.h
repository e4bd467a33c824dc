#pragma once
// The messages about our own files: those that could not be read at start-up and were set aside, and
// a setting that could not be written.
#include <optional>
#include <string>
#include <vector>

#include "app/DeletionPlan.h"

namespace tolvex {

// A toast naming the files that were set aside (their new paths); none when there are none.
std::optional<Toast> setAsideToast(const std::vector<std::string>& setAsidePaths);

// A toast saying that a changed setting could not be written to the settings file.
Toast unsavedSettingToast();

}  // namespace tolvex
