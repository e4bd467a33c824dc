// Dates in the lists and on the chart's axis are written in the user's locale's own order and words:
// the month abbreviated, no weekday, the locale's short time.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include "views/analysis/logic/DateFormats.h"
#include "views/analysis/logic/NodeLists.h"
#include "views/analysis/logic/SpaceChartScale.h"

namespace tolvex {
namespace {

// The default locale for the length of a test, as the program takes it from the environment.
struct LocaleFor {
  QLocale saved;
  explicit LocaleFor(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
  ~LocaleFor() { QLocale::setDefault(saved); }
};

TEST(DateFormats, DatesFollowTheLocalesOrderAndWords) {
  const QDateTime evening(QDate(2026, 12, 12), QTime(20, 25));
  const auto seconds = static_cast<double>(evening.toSecsSinceEpoch());
  const QTimeZone utc = QTimeZone::utc();
  const double utcMidday = static_cast<double>(QDateTime(QDate(2026, 9, 3), QTime(12, 0), utc).toSecsSinceEpoch());
  const struct {
    const char* locale;
    const char* date;
    const char* dateAndTime;
    const char* axis;
  } cases[] = {
      {"en_US", "Dec 12, 2026", "Dec 12, 2026 at 8:25 PM", "Sep 3"},
      {"en_GB", "12 Dec 2026", "12 Dec 2026 at 20:25", "3 Sept"},
      {"de_DE", "12. Dez. 2026", "12. Dez. 2026 at 20:25", "3. Sept."},
      // Words the locale writes around the year go with it on the axis.
      {"es_ES", "12 de dic de 2026", "12 de dic de 2026 at 20:25", "3 de sept"},
      {"ru_RU", "12 \u0434\u0435\u043A. 2026 \u0433.", "12 \u0434\u0435\u043A. 2026 \u0433. at 20:25",
       "3 \u0441\u0435\u043D\u0442."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const LocaleFor locale(c.locale);
    EXPECT_EQ(shortDateText(seconds), QString::fromUtf8(c.date));
    EXPECT_EQ(shortDateTimeText(seconds), QString::fromUtf8(c.dateAndTime));
    EXPECT_EQ(spacechart::dateLabel(utcMidday, utc), QString::fromUtf8(c.axis));
  }
}

// Whatever a locale's long pattern holds, the weekday goes and the day, month and year stay.
TEST(DateFormats, EveryLocaleKeepsItsDayMonthAndYearWithoutTheWeekday) {
  for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    const QString medium = mediumDateFormat(locale);
    const QString axis = dayAndMonthFormat(locale);
    SCOPED_TRACE((locale.name() + QLatin1Char(' ') + medium + QLatin1String(" / ") + axis).toStdString());
    EXPECT_FALSE(medium.contains(QLatin1String("ddd")));
    for (QChar field : {QLatin1Char('d'), QLatin1Char('M'), QLatin1Char('y')}) EXPECT_TRUE(medium.contains(field));
    EXPECT_FALSE(axis.contains(QLatin1Char('y')));
    EXPECT_TRUE(axis.contains(QLatin1Char('d')) && axis.contains(QLatin1Char('M')));
  }
}

}  // namespace
}  // namespace tolvex
