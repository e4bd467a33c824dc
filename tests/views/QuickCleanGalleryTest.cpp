// Grabs of every Quick Clean stage in the main window, light and dark, for looking at them (not run
// by default):
//   TOLVEX_GALLERY_DIR=/tmp/x test_views --gtest_filter='*QuickCleanGallery*'
// The findings claim the sizes a well-used Linux desktop shows; their items are small real files, so the clean
// really runs (one item is gone before it, and is reported as left untouched).
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QDir>

#include "app/ObjectNames.h"
#include "app/theme/Appearance.h"
#include "shell/MainWindow.h"
#include "shell/SectionRouter.h"
#include "views/QuickCleanFixture.h"
#include "views/cleanup/StageTransition.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

constexpr int64_t kQuickCleanGalleryMB = 1'000'000;

// The junk of a well-used Linux desktop.
std::vector<JunkFinding> realisticJunk(TreeBuilder& home) {
  auto item = [&](const std::string& relative, int64_t size) { return FoundItem(home.file(relative, 10), size); };
  const int64_t mb = kQuickCleanGalleryMB;
  return {
      findingOf("user-caches", {item(".cache/mozilla", 1'840 * mb), item(".cache/google-chrome", 912 * mb),
                                FoundItem(home.file(".var/app/com.spotify.Client/cache", 10), 620 * mb, std::nullopt,
                                          "com.spotify.Client"),
                                item(".cache/thumbnails", 233 * mb), item(".cache/mesa_shader_cache", 48 * mb),
                                item(".cache/fontconfig", 3 * mb)}),
      findingOf("dot-cache", {item(".cache/huggingface", 6'420 * mb), item(".cache/pip", 1'120 * mb)}),
      findingOf("trash", {item(".local/share/Trash/files/Old Project.zip", 2'310 * mb)}),
      findingOf("old-installers",
                {item("Downloads/Obsidian-1.5.3.AppImage", 310 * mb), item("Downloads/code_1.85_amd64.deb", 98 * mb)}),
      findingOf("npm-cache", {item(".npm/_cacache/content-v2", 450 * mb)}),
      findingOf("user-logs", {item(".local/share/xorg/Xorg.0.log.old", 2 * mb)}),
  };
}

}  // namespace

// Walks the stages twice: first over the realistic junk all the way to the result, then over no
// junk, where the walk stops at the empty review and only that review is grabbed.
TEST(QuickCleanGallery, GrabsEveryStageInLightAndDark) {
  TOLVEX_GALLERY_ONLY();
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-quickclean"));
  QDir().mkpath(dir);
  for (bool empty : {false, true}) {
    // No fixture junk is built here. fakeJunk must be set before start(), because start() copies
    // it into the wrapped junk search, which then answers with it.
    QuickCleanScreen q(false);
    q.fakeJunk = empty ? std::vector<JunkFinding>{} : realisticJunk(q.home);
    q.start();
    MainWindow window(*q.state);
    window.show();
    q.state->setSection(AppSection::quickClean);
    auto screen = [&] { return qobject_cast<QuickCleanView*>(window.router()->currentScreen()); };
    // Saves each size in light and dark as name-width-look.png, then goes back to light so the
    // next stage starts from the same look.
    auto grab = [&](const QString& name, std::vector<QSize> sizes = {QSize(1040, 680)}) {
      for (QSize size : sizes) {
        window.resize(size);
        for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
          Appearance::apply(look);
          // The condition never holds, so this only waits out the 120 ms for the new look and size
          // to be drawn.
          waitUntil([] { return false; }, 120);
          window.grab().save(dir + "/" + name + "-" + QString::number(size.width()) + "-" + rawValue(look) + ".png");
        }
      }
      Appearance::apply(AppAppearance::light);
    };
    // Waits until the router's current screen is a Quick Clean view standing at `phase`.
    auto reach = [&](QuickCleanPhase phase) {
      ASSERT_TRUE(waitUntil([&] { return screen() && screen()->stagePhase() == phase; }));
    };
    reach(QuickCleanPhase::idle);
    if (!empty) grab("1-start", tolvex::test::kGallerySizes);
    // Started through the store rather than the Scan button. The scanning stage stays up until the
    // minimum wait is fired, so it can be grabbed first.
    q.state->startQuickClean();
    reach(QuickCleanPhase::scanning);
    if (!empty) grab("2-scanning");
    q.fireMinimumWait();
    reach(QuickCleanPhase::review);
    if (empty) {
      grab("3-review-empty");
      continue;
    }
    // Four of the six findings are ticked, so dot-cache and npm-cache stay unticked in the review
    // and are not cleaned.
    q.state->setQuickCleanSelection({"user-caches", "trash", "user-logs", "old-installers"});
    grab("3-review", tolvex::test::kGallerySizes);
    // Removing this log makes the clean find one ticked item already gone, so the result reports
    // it as left untouched.
    removeTree(q.home.path(".local/share/xorg/Xorg.0.log.old"));  // gone before the clean: left untouched
    q.state->runQuickClean();
    reach(QuickCleanPhase::cleaning);
    grab("4-cleaning");
    q.fireMinimumWait();
    reach(QuickCleanPhase::done);
    // Once the result shows, the store searches the junk again; waiting for that lets the result
    // be grabbed after the search has finished.
    waitUntil([&] { return !q.state->junkLoading(); });
    grab("5-result", tolvex::test::kGallerySizes);
  }
}

// Animations are forced on so that the stage change is drawn in motion. The inner block destroys
// the screen, which waits for background work, before the saved setting is put back.
TEST(QuickCleanGallery, GrabsAStageChangeOnItsWay) {
  TOLVEX_GALLERY_ONLY();
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-quickclean"));
  QDir().mkpath(dir);
  const QByteArray saved = qgetenv("TOLVEX_NO_ANIMATIONS");
  qputenv("TOLVEX_NO_ANIMATIONS", "0");
  {
    QuickCleanScreen q(false);
    q.fakeJunk = realisticJunk(q.home);
    q.start();
    q.show();
    q.state->startQuickClean();
    // The transition shows once the stage change begins. Each of the three pictures is taken about
    // 90 ms after the one before it.
    ASSERT_TRUE(waitUntil([&] { return q.view->transition()->isVisible(); }));
    for (int i = 0; i < 3; ++i) {
      waitUntil([] { return false; }, 90);  // a moment further on, for the picture only
      q.view->grab().save(dir + "/6-change-" + QString::number(i) + ".png");
    }
    // The scan is still held for its minimum time, so firing the wait is what lets the review
    // appear.
    q.fireMinimumWait();
    ASSERT_TRUE(q.showsPhase(QuickCleanPhase::review));
  }
  qputenv("TOLVEX_NO_ANIMATIONS", saved);
}
