#include "app/UiText.h"

#include "engines/Deleter.h"

namespace tolvex {

QString reasonText(const std::string& reason) {
  // A reason the deleter puts before another one.
  for (const char* lead : {kNeedsReviewReason, kPartlyRemovedReason}) {
    const std::string_view prefix = lead;
    if (reason.size() > prefix.size() + 1 && reason.starts_with(prefix) && reason[prefix.size()] == ' ')
      return QCoreApplication::translate("FailureReason", lead) + QLatin1Char(' ') +
             reasonText(reason.substr(prefix.size() + 1));
  }
  const QString english = QString::fromStdString(reason);
  for (const char* context : {"SafetyVerdict", "FailureReason", "JunkRule"}) {
    QString text = QCoreApplication::translate(context, reason.c_str());
    if (text != english) return text;
  }
  return english;
}

}  // namespace tolvex
