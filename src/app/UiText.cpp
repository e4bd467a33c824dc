#include "app/UiText.h"

#include "engines/Deleter.h"

namespace tolvex {

QString reasonText(const std::string& reason) {
  const std::string_view needsReview = kNeedsReviewReason;
  if (reason.size() > needsReview.size() + 1 && reason.starts_with(needsReview) && reason[needsReview.size()] == ' ')
    return QCoreApplication::translate("FailureReason", kNeedsReviewReason) + QLatin1Char(' ') +
           reasonText(reason.substr(needsReview.size() + 1));
  const QString english = QString::fromStdString(reason);
  for (const char* context : {"SafetyVerdict", "FailureReason", "JunkRule"}) {
    QString text = QCoreApplication::translate(context, reason.c_str());
    if (text != english) return text;
  }
  return english;
}

}  // namespace tolvex
