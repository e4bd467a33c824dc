#include "app/AppSection.h"

#include <QCoreApplication>

namespace tolvex {

namespace {
struct Row {
  const char* raw;
  const char* title;
  const char* symbol;
};
constexpr Row kRows[] = {
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"smartClean", QT_TRANSLATE_NOOP("AppSection", "Quick Clean"), "wand.and.stars"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"overview", QT_TRANSLATE_NOOP("AppSection", "Overview"), "chart.pie.fill"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"trends", QT_TRANSLATE_NOOP("AppSection", "Trends"), "chart.line.uptrend.xyaxis"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"explorer", QT_TRANSLATE_NOOP("AppSection", "Explorer"), "folder.fill"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"types", QT_TRANSLATE_NOOP("AppSection", "By Type"), "square.stack.3d.up.fill"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short. Files that are large or long unused.
    {"large", QT_TRANSLATE_NOOP("AppSection", "Large & Old"), "arrow.up.left.and.arrow.down.right"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"systemData", QT_TRANSLATE_NOOP("AppSection", "System Data"), "gearshape.2.fill"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"cloud", QT_TRANSLATE_NOOP("AppSection", "iCloud Drive"), "icloud.fill"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"apps", QT_TRANSLATE_NOOP("AppSection", "Applications"), "square.grid.2x2.fill"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"leftovers", QT_TRANSLATE_NOOP("AppSection", "App Leftovers"), "puzzlepiece.extension.fill"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"loginItems", QT_TRANSLATE_NOOP("AppSection", "Login Items"), "power.circle.fill"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"junk", QT_TRANSLATE_NOOP("AppSection", "Junk"), "sparkles"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"developer", QT_TRANSLATE_NOOP("AppSection", "Developer"), "hammer.fill"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"duplicates", QT_TRANSLATE_NOOP("AppSection", "Duplicates"), "doc.on.doc.fill"},
    //: Name of a screen: a sidebar entry and the screen's title; keep it short.
    {"history", QT_TRANSLATE_NOOP("AppSection", "History"), "clock.arrow.circlepath"},
};
const Row& row(AppSection section) { return kRows[static_cast<size_t>(section)]; }
}  // namespace

QString rawValue(AppSection section) { return QString::fromLatin1(row(section).raw); }

std::optional<AppSection> appSectionFromRaw(const QString& raw) {
  for (AppSection section : kAllSections)
    if (raw == QLatin1String(row(section).raw)) return section;
  return std::nullopt;
}

QString title(AppSection section) { return QCoreApplication::translate("AppSection", row(section).title); }
QString symbol(AppSection section) { return QString::fromLatin1(row(section).symbol); }

}  // namespace tolvex
