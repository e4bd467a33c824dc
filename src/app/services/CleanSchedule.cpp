/*
 * Maps each automatic-clean schedule to a stored raw string, a translated title and a repeat
 * interval in seconds. cleanScheduleFromRaw inverts rawValue by trying each entry of
 * kCleanSchedules, so the switch here and that array must stay in step.
 */
#include "app/services/CleanSchedule.h"

#include <QCoreApplication>

namespace tolvex {

QString rawValue(CleanSchedule schedule) {
  switch (schedule) {
    case CleanSchedule::off: return QStringLiteral("off");
    case CleanSchedule::daily: return QStringLiteral("daily");
    case CleanSchedule::weekly: return QStringLiteral("weekly");
    case CleanSchedule::monthly: return QStringLiteral("monthly");
  }
  // Reached only for a value outside the four enumerators, such as a cast integer; it is stored as
  // "off".
  return QStringLiteral("off");
}

std::optional<CleanSchedule> cleanScheduleFromRaw(const QString& raw) {
  // Linear search comparing rawValue; an unknown or empty string gives nullopt.
  for (CleanSchedule schedule : kCleanSchedules)
    if (rawValue(schedule) == raw) return schedule;
  return std::nullopt;
}

QString title(CleanSchedule schedule) {
  switch (schedule) {
    //: Automatic clean schedule choice: never (adjective, as in 'switched off').
    case CleanSchedule::off: return QCoreApplication::translate("CleanSchedule", "Off");
    //: Automatic clean schedule choice.
    case CleanSchedule::daily: return QCoreApplication::translate("CleanSchedule", "Every day");
    //: Automatic clean schedule choice.
    case CleanSchedule::weekly: return QCoreApplication::translate("CleanSchedule", "Every week");
    //: Automatic clean schedule choice.
    case CleanSchedule::monthly: return QCoreApplication::translate("CleanSchedule", "Every month");
  }
  return {};
}

std::optional<double> interval(CleanSchedule schedule) {
  switch (schedule) {
    // Off has no interval, and neither does an out-of-range value below.
    case CleanSchedule::off: return std::nullopt;
    // Seconds: 24 × 3600 = 86400; weekly is 7 × 86400 = 604800; monthly is a fixed 30 × 86400 =
    // 2592000, not a calendar month.
    case CleanSchedule::daily: return 86400.0;
    case CleanSchedule::weekly: return 604800.0;
    case CleanSchedule::monthly: return 2592000.0;
  }
  return std::nullopt;
}

}  // namespace tolvex
