#include "views/analysis/logic/DateFormats.h"

#include <QRegularExpression>

namespace tolvex {

namespace {

// `format` without the separators left at either end once a field is taken out of it.
QString trimmedPattern(QString format) {
  static const QRegularExpression ends(QStringLiteral("^[\\s,.\u060C]+|[\\s,\u060C]+$"));
  return format.remove(ends);
}

}  // namespace

QString mediumDateFormat(const QLocale& locale) {
  QString format = locale.dateFormat(QLocale::LongFormat);
  // The weekday ("dddd", some locales "ddd") stands first or last in a long date.
  static const QRegularExpression weekday(QStringLiteral("d{3,4}"));
  format.remove(weekday);
  static const QRegularExpression fullMonth(QStringLiteral("M{4}"));
  format.replace(fullMonth, QStringLiteral("MMM"));
  return trimmedPattern(format);
}

QString dayAndMonthFormat(const QLocale& locale) {
  QString format = mediumDateFormat(locale);
  // The year with the separator that joins it and the words or signs some locales write around it
  // ("de 2026", "2026 г.", "2026年").
  static const QRegularExpression year(
      QStringLiteral("(\\s*'[^']*')?[\\s,]*y+(\\s*'[^']*')?[\u5E74\uB144.]?"));
  format.remove(year);
  return trimmedPattern(format);
}

}  // namespace tolvex
