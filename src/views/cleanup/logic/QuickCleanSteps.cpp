#include "views/cleanup/logic/QuickCleanSteps.h"

#include <QCoreApplication>

namespace tolvex {

QString quickCleanStepTitle(int index) {
  //: A step of Quick Clean (noun or imperative, shown under a numbered circle); keep it short.
  static const char* const kTitles[kQuickCleanStepCount] = {QT_TRANSLATE_NOOP("QuickClean", "Scan"),
                                                            //: A step of Quick Clean (a noun, the review of what was found); keep it short.
                                                            QT_TRANSLATE_NOOP("QuickClean", "Review"),
                                                            //: A step of Quick Clean (a verb or noun, the cleaning itself); keep it short.
                                                            QT_TRANSLATE_NOOP("QuickClean", "Clean")};
  if (index < 0 || index >= kQuickCleanStepCount) return {};
  return QCoreApplication::translate("QuickClean", kTitles[index]);
}

int currentQuickCleanStep(QuickCleanPhase phase) {
  switch (phase) {
    case QuickCleanPhase::idle:
    case QuickCleanPhase::scanning: return 0;
    case QuickCleanPhase::review: return 1;
    case QuickCleanPhase::cleaning:
    case QuickCleanPhase::done: return 2;
  }
  return 0;
}

StepLook stepLook(int index, QuickCleanPhase phase) {
  const int current = currentQuickCleanStep(phase);
  StepLook look;
  look.filled = index <= current;
  look.checkmark = phase == QuickCleanPhase::done || index < current;
  look.mark = look.checkmark ? QStringLiteral("checkmark") : QString::number(index + 1);
  look.markWhite = look.checkmark || index <= current;
  look.semibold = index == current;
  look.titleSecondary = index > current;
  return look;
}

bool connectorFilled(int index, QuickCleanPhase phase) { return index < currentQuickCleanStep(phase); }

}  // namespace tolvex
