#include "app/UiText.h"

#include "engines/Deleter.h"

namespace tolvex {

QString reasonText(const std::string& reason) {
  const std::string_view needsReview = kNeedsReviewReason;
  if (reason.size() > needsReview.size() + 1 && reason.starts_with(needsReview) && reason[needsReview.size()] == ' ')
    return QCoreApplication::translate("Reason", kNeedsReviewReason) + QLatin1Char(' ') +
           reasonText(reason.substr(needsReview.size() + 1));
  return QCoreApplication::translate("Reason", reason.c_str());
}

}  // namespace tolvex
