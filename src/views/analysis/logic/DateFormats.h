#pragma once
// The date patterns the lists and the chart write dates with, taken from the user's locale: Qt gives
// a short form ("12/12/26") and a long one with the weekday ("Saturday, December 12, 2026"); a list
// wants the form between them, the month abbreviated and no weekday ("Dec 12, 2026",
// "12 Dec 2026", "12. Dez. 2026").
#include <QLocale>
#include <QString>

namespace tolvex {

// The locale's long date pattern without its weekday and with the month abbreviated.
QString mediumDateFormat(const QLocale& locale);
// The same without the year: a day on a time axis ("Dec 12", "12 Dec", "12. Dez.").
QString dayAndMonthFormat(const QLocale& locale);

}  // namespace tolvex
