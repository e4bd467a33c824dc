/*
 * Translates a reason under the "Reason" context, lead by lead.
 */
#include "app/UiText.h"

#include "engines/Deleter.h"

namespace tolvex {

QString reasonText(const std::string& reason) {
  // A reason the deleter puts before another one.
  for (const char* lead : {kNeedsReviewReason, kPartlyRemovedReason}) {
    const std::string_view prefix = lead;
    // A lead counts only when a space and more text follow; the rest recurses, so stacked leads
    // are each translated.
    if (reason.size() > prefix.size() + 1 && reason.starts_with(prefix) && reason[prefix.size()] == ' ')
      return QCoreApplication::translate("Reason", lead) + QLatin1Char(' ') + reasonText(reason.substr(prefix.size() + 1));
  }
  return QCoreApplication::translate("Reason", reason.c_str());
}

}  // namespace tolvex
