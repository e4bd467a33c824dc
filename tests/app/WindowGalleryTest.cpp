// Grabs of the main window for looking at it (not run by default):
//   TOLVEX_GALLERY_DIR=/tmp/x TOLVEX_GALLERY=1 test_app --gtest_filter='*WindowGallery*' (or the tolvex_gallery target)
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>

#include "app/ObjectNames.h"
#include "app/theme/Appearance.h"
#include "app/theme/DesktopScheme.h"
#include "app/theme/Theme.h"
#include "shell/MainWindow.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

TEST(WindowGallery, GrabsTheWindowBeforeDuringAndAfterAScan) {
  TOLVEX_GALLERY_ONLY();
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-window"));
  QDir().mkpath(dir);
  const std::string root = qEnvironmentVariable("TOLVEX_GALLERY_ROOT", QStringLiteral("/usr")).toStdString();
  AppFixture f;
  auto env = f.environment();
  auto gate = std::make_shared<Gate>();
  auto walk = env.walk;
  // Wraps the fixture's walk so that a scan reports one progress step and then blocks on the gate;
  // the "during" grabs always see a scan under way, and only gate->open() lets the real walk
  // continue.
  env.walk = [gate, walk](Scanner& s, const std::string& r, const std::set<std::string>& ex,
                          const Scanner::Progress& progress) {
    progress(48213, 2345678901, r + "/share/locale/de/LC_MESSAGES");
    gate->wait();
    return walk(s, r, ex, progress);
  };
  // The state is built from the modified environment, so the wrapper must be in place before this
  // line.
  AppState state(env);
  MainWindow window(state);
  // Each call writes two images per gallery size, light then dark, named by stage, appearance and
  // width.
  auto grab = [&](const QString& name) {
    for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
      Appearance::apply(look);
      for (QSize size : tolvex::test::kGallerySizes) {
        window.resize(size);
        // A condition that is never true makes waitUntil use its whole timeout, giving the resize
        // or appearance change time to lay out and paint before the grab.
        waitUntil([] { return false; }, 60);
        window.grab().save(dir + "/" + name + "-" + rawValue(look) + "-" + QString::number(size.width()) + ".png");
      }
    }
  };
  window.show();
  // The grabs start only after the state has finished restoring a scan.
  waitUntil([&] { return !state.isRestoringScan(); });
  state.setSection(AppSection::overview);
  grab(QStringLiteral("before"));
  state.startScan(ScanTarget::folder(root));
  // Files above zero means the wrapper's report has arrived; the walk is now held at the gate.
  waitUntil([&] { return state.progress().files > 0; });
  grab(QStringLiteral("during"));
  gate->open();
  // Up to a minute for the real walk over the root folder.
  waitUntil([&] { return state.scan().has_value(); }, 60000);
  grab(QStringLiteral("after"));
  for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
    Appearance::apply(look);
    for (const char* name : {names::scanMenuBar, names::helpMenu}) {
      auto* menu = window.findChild<QMenu*>(QString::fromLatin1(name));
      // Popped up at a fixed point near the window's corner so that each menu is laid out and
      // painted before it is grabbed and hidden again.
      menu->popup(window.mapToGlobal(QPoint(10, 30)));
      waitUntil([] { return false; }, 60);
      menu->grab().save(dir + "/menu-" + name + "-" + rawValue(look) + ".png");
      menu->hide();
    }
  }
  // Opened once and grabbed again in each appearance; the grab is skipped when no child has that
  // name.
  window.showAbout();
  for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
    Appearance::apply(look);
    waitUntil([] { return false; }, 60);
    if (auto* about = window.findChild<QWidget*>(QString::fromLatin1(names::aboutDialog)))
      about->grab().save(dir + "/about-" + rawValue(look) + ".png");
  }
  // Back to light, so that later tests in the same process start there.
  Appearance::apply(AppAppearance::light);
}

// "System" on a desktop whose GTK settings ask for dark: the window and the settings in the
// desktop's dark, without the user choosing Dark.
TEST(WindowGallery, SystemOnADarkDesktop) {
  TOLVEX_GALLERY_ONLY();
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-window"));
  QDir().mkpath(dir);
  AppFixture f;
  const QString config = QString::fromStdString(f.home.configHome());
  // A GTK 3 settings file under the fixture's config home that names a dark theme.
  QDir().mkpath(config + "/gtk-3.0");
  QFile ini(config + "/gtk-3.0/settings.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Settings]\ngtk-theme-name=Adwaita-dark\n");
  ini.close();
  DesktopSchemeSources sources;
  sources.configHome = config;
  // Reads only the sources given, here the temporary config folder, so the assertion checks that
  // this file is read as dark.
  DesktopScheme desktop(sources);
  ASSERT_EQ(desktop.current(), ColorScheme::dark);
  // The desktop's dark is set on Appearance directly; "system" must then resolve to a dark
  // palette.
  Appearance::setDesktopDark(true);
  Appearance::apply(AppAppearance::system);
  EXPECT_TRUE(Theme::isDark(QApplication::palette()));
  AppState state(f.environment());
  MainWindow window(state);
  window.show();
  waitUntil([&] { return !state.isRestoringScan(); });
  window.showSettings();
  for (QSize size : tolvex::test::kGallerySizes) {
    window.resize(size);
    waitUntil([] { return false; }, 60);
    window.grab().save(dir + "/system-on-dark-desktop-" + QString::number(size.width()) + ".png");
  }
  if (auto* settings = window.findChild<QWidget*>(QString::fromLatin1(names::settingsWindow)))
    settings->grab().save(dir + "/settings-system-on-dark-desktop.png");
  // Undone before the window and state go, and background work waited for, so no later test
  // inherits the dark desktop.
  Appearance::setDesktopDark(false);
  Appearance::apply(AppAppearance::light);
  state.waitForBackgroundWork();
}
