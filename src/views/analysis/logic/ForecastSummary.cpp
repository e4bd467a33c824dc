#include "views/analysis/logic/ForecastSummary.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>
#include <limits>

#include "app/UiText.h"
#include "model/Formatting.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {
namespace {

constexpr double kForecastSummarySecondsPerDay = 86'400;

// A double truncated toward zero into 64 bits; what does not fit is held at the limit, NaN is 0.
int64_t truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// Days as a whole number, halves away from zero.
qlonglong roundedDays(double days) { return std::isfinite(days) ? std::llround(days) : 0; }

}  // namespace

std::optional<ForecastSummary> ForecastSummary::make(const std::optional<SpaceForecast>& forecast, double now) {
  if (!forecast) return std::nullopt;
  const int days = pluralCount(roundedDays(forecast->spanDays));
  const int64_t rate = truncated(forecast->bytesPerDay);
  const std::optional<double> left =
      forecast->daysLeft && !std::isnan(*forecast->daysLeft) ? forecast->daysLeft : std::nullopt;

  if (!left) {
    return ForecastSummary{
        QCoreApplication::translate("ForecastSummary", "Your disk isn’t filling up"),
        //: %1 is an amount of bytes; %Ln the number of days measured.
        QCoreApplication::translate("ForecastSummary", "Used space changed by %1 a day over the last %Ln days.",
                                    nullptr, days)
            .arg(QString::fromStdString(signedSizeText(rate))),
        QStringLiteral("checkmark.seal.fill"), Theme::success()};
  }
  const double daysLeft = *left;
  const QString title =
      //: When the disk is expected to be full; %1 is a date or a relative time ('in 3 months').
      QCoreApplication::translate("ForecastSummary", "Full in %1").arg(QString::fromStdString(ageText(daysLeft)));
  if (daysLeft >= 730) {
    return ForecastSummary{
        title,
        //: %1 is an amount of bytes; %Ln the number of days measured.
        QCoreApplication::translate(
            "ForecastSummary", "Used space grows by %1 a day (last %Ln days). At that pace there is room for years.",
            nullptr, days)
            .arg(bytesText(rate)),
        QStringLiteral("calendar.badge.clock"), Theme::success()};
  }
  const QString fillDate = shortDateText(now + daysLeft * kForecastSummarySecondsPerDay);
  //: %1 is an amount of bytes; %Ln the number of days measured; %2 is a date.
  const QString detail = QCoreApplication::translate(
                             "ForecastSummary",
                             "Used space grows by %1 a day (last %Ln days). At that pace free space runs out around %2. "
                             "Purgeable space isn’t counted.",
                             nullptr, days)
                             .arg(bytesText(rate), fillDate);
  if (daysLeft < 1) {
    return ForecastSummary{QCoreApplication::translate("ForecastSummary", "Your disk is about to fill up"), detail,
                           QStringLiteral("exclamationmark.triangle.fill"), Theme::danger()};
  }
  if (daysLeft < 14)
    return ForecastSummary{title, detail, QStringLiteral("exclamationmark.triangle.fill"), Theme::danger()};
  if (daysLeft < 60) return ForecastSummary{title, detail, QStringLiteral("calendar.badge.clock"), Theme::warning()};
  return ForecastSummary{title, detail, QStringLiteral("calendar.badge.clock"), Theme::success()};
}

}  // namespace tolvex
