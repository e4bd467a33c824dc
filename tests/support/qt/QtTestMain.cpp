// main() of the Qt test programs: offscreen platform, no animations, a temporary home (with no system
// data folder, so no icon theme of the machine's: the screens draw their own icons, as on a system
// without one; a gallery keeps the machine's) and a fixed English locale are set before the
// QApplication exists (test discovery runs without a display); the catalogues are loaded as the
// program loads them, so the English plural forms ("1 file") come from the English catalogue.
#include <QApplication>
#include <QFont>
#include <QLocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/Translations.h"
#include "shell/TolvexApp.h"
#include "support/TempHome.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TOLVEX_NO_ANIMATIONS", "1", 1);
  tolvex::test::TempHome home;
  if (qEnvironmentVariable("TOLVEX_GALLERY") != QLatin1String("1"))
    setenv("XDG_DATA_DIRS", (home / "no-system-data").c_str(), 1);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  tolvex::installTranslations(QLocale());
  QApplication::setStyle(QStringLiteral("Fusion"));
  // A desktop font of this many points, to look at the screens as a user with a large font sees them.
  if (const double points = qEnvironmentVariable("TOLVEX_TEST_FONT_POINTS").toDouble(); points > 0) {
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    QApplication::setFont(font);
  }
  tolvex::TolvexApp::applyFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
