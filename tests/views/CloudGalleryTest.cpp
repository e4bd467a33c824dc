// Grabs of the iCloud Drive screen, for looking at it (not run by default):
//   TOLVEX_GALLERY_DIR=/tmp/x test_views --gtest_filter='*CloudGallery*'
// Each body state; the list over a report laid out as a Mac's iCloud Drive would give it (this system
// has no iCloud, so its own provider shows the not-in-use state).
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QDir>
#include <QMessageBox>

#include "app/theme/Appearance.h"
#include "shell/MainWindow.h"
#include "shell/SectionRouter.h"
#include "support/qt/AppFixture.h"
#include "support/qt/FakeEngines.h"
#include "views/cleanup/CloudList.h"
#include "views/cleanup/CloudView.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// The output folder comes from TOLVEX_GALLERY_DIR, or /tmp/tolvex-cloud when that is unset; mkpath
// creates any missing parent folders and succeeds when the folder already exists.
QString galleryDir() {
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-cloud"));
  QDir().mkpath(dir);
  return dir;
}

// Saves one PNG per appearance, named stem-light and stem-dark after rawValue.
void cloudGalleryGrabBoth(MainWindow& window, const QString& stem) {
  for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
    Appearance::apply(look);
    // The predicate is never true, so this only waits 150 ms and lets the restyled widgets repaint
    // before the grab.
    waitUntil([] { return false; }, 150);
    window.grab().save(stem + "-" + rawValue(look) + ".png");
  }
  // Ends in light so that the next grab, or any later step, starts from the same appearance.
  Appearance::apply(AppAppearance::light);
}

// The name is the text after the last slash; without a slash, rfind gives npos and npos + 1 wraps
// to 0, so the whole path becomes the name.
CloudItem cloudItem(const std::string& path, int64_t size, bool uploaded = true) {
  return {path, path.substr(path.rfind('/') + 1), size, uploaded};
}

// Five folders under Library/Mobile Documents: two drive folders with items, two app containers
// with one document each, and the drive's top level with no items, which shows only in the totals.
CloudReport macLikeReport(const std::string& home) {
  const std::string drive = home + "/Library/Mobile Documents/com~apple~CloudDocs";
  // localSize starts at extraLocal and then grows by each item's size; for Projects that is
  // 24,000,000 + 1,320,000,000 + 412,000,000 + 96,500,000 = 1,852,500,000 bytes.
  auto folderOf = [](std::string path, std::string title, bool isApp, int64_t cloudOnly, std::vector<CloudItem> items,
                     int64_t extraLocal) {
    CloudFolder f{std::move(path), std::move(title), isApp, extraLocal, cloudOnly, 0, std::move(items)};
    for (const CloudItem& i : f.items) f.localSize += i.size;
    return f;
  };
  std::vector<CloudItem> photos;
  // 340 photos whose sizes fall by 17,000 bytes each from 9,800,000; the ones where i % 41 == 7 (i
  // = 7, 48, 89, …) are marked not uploaded, so their boxes show disabled.
  for (int i = 0; i < 340; ++i)
    photos.push_back(cloudItem(drive + "/Photos Export/IMG_" + std::to_string(4100 + i) + ".HEIC",
                               9'800'000 - i * 17'000, i % 41 != 7));
  // The first photo becomes one large movie, so the open folder starts with an item much bigger
  // than the rest.
  photos.front() = cloudItem(drive + "/Photos Export/Holiday 2026 – Lisbon.mov", 2'140'000'000);
  CloudReport report;
  report.isAvailable = true;
  report.folders = {
      folderOf(drive + "/Photos Export", "Photos Export", false, 12'400'000'000, photos, 180'000'000),
      folderOf(drive + "/Projects", "Projects", false, 0,
               {cloudItem(drive + "/Projects/renders/final-cut-v12.mp4", 1'320'000'000),
                cloudItem(drive + "/Projects/renders/preview.mp4", 412'000'000, false),
                cloudItem(drive + "/Projects/assets.zip", 96'500'000)},
               24'000'000),
      folderOf(
          home + "/Library/Mobile Documents/com~apple~Keynote", "Keynote", true, 0,
          {cloudItem(home + "/Library/Mobile Documents/com~apple~Keynote/Documents/Quarterly Review.key", 238'000'000)},
          3'100'000),
      folderOf(
          home + "/Library/Mobile Documents/iCloud~com~example~notes", "Notes", true, 5'600'000,
          {cloudItem(home + "/Library/Mobile Documents/iCloud~com~example~notes/Documents/notes.sqlite", 18'200'000)},
          900'000),
      folderOf(drive, "Files at the top of iCloud Drive", false, 410'000'000, {}, 640'000),
  };
  return report;
}

}  // namespace

TEST(CloudGallery, GrabsTheICloudScreenInLightAndDark) {
  TOLVEX_GALLERY_ONLY();
  // Both blocks below write their PNGs into this one folder.
  const QString dir = galleryDir();
  // This system's own provider: not in use.
  {
    // The block scope destroys this fixture, state and window before the scripted ones below are
    // built, so the two screens never exist together.
    AppFixture fixture;
    AppState state(fixture.environment());
    MainWindow window(state);
    window.show();
    state.setSection(AppSection::cloud);
    // With no inspection replaced, the system's own provider answers and the report comes back not
    // in use.
    waitUntil([&] { return state.cloud().has_value(); });
    window.resize(1040, 680);
    cloudGalleryGrabBoth(window, dir + "/cloud-not-in-use");
    // Background work must finish before the state leaves scope.
    state.waitForBackgroundWork();
  }
  AppFixture fixture;
  Scripted<CloudReport> inspection;
  // Calls 1 and 3 are held until opened, so the reading and refreshing states stay on screen long
  // enough to be grabbed; call 2, made by loadCloud below, is not held.
  auto reading = inspection.holdCall(1);
  auto refreshing = inspection.holdCall(3);
  // One folder with no items: the screen shows its tiles over the "nothing big" state.
  inspection.answer(CloudReport{{CloudFolder{fixture.home / "Library/Mobile Documents/com~apple~CloudDocs",
                                             "Files at the top of iCloud Drive",
                                             false,
                                             540'000,
                                             2'300'000'000,
                                             41,
                                             {}}},
                                true});
  AppEnvironment env = fixture.environment();
  // The inspection now takes the next scripted answer instead of reading the disk.
  env.inspectICloud = [inspection] { return inspection.take(); };
  AppState state(env);
  MainWindow window(state);
  window.show();
  window.resize(1040, 680);
  state.setSection(AppSection::cloud);
  // The first call is held, so the screen is still reading when it is grabbed.
  waitUntil([&] { return inspection.calls() == 1; });
  cloudGalleryGrabBoth(window, dir + "/cloud-reading");
  reading->open();
  waitUntil([&] { return state.cloud().has_value() && !state.cloudLoading(); });
  cloudGalleryGrabBoth(window, dir + "/cloud-nothing-big");

  // The answer is set before loadCloud, so the second, unheld call returns the full report.
  inspection.answer(macLikeReport(fixture.home.home()));
  state.loadCloud();
  waitUntil([&] { return !state.cloudLoading(); });
  auto* screen = qobject_cast<CloudView*>(window.router()->currentScreen());
  ASSERT_TRUE(screen);
  const CloudReport& report = *state.cloud();
  // Opens Projects and then Photos Export, ticks the whole Projects folder and the large movie, so
  // the grabs show a selection and the selection bar.
  screen->toggleFolder(report.folders[1].path);
  screen->toggleFolder(report.folders[0].path);
  screen->setFolderSelected(report.folders[1], true);
  screen->setFileSelected(report.folders[0].items[0].path, true);
  // One pair of grabs per gallery size, to see how the list reflows.
  for (QSize size : tolvex::test::kGallerySizes) {
    window.resize(size);
    cloudGalleryGrabBoth(window, dir + "/cloud-list-" + QString::number(size.width()));
  }
  window.resize(1040, 680);
  // Photos Export has 340 items and an open folder lists at most 300, so the end of the list shows
  // the "… and 40 more" row.
  screen->list()->scrollToBottom();
  cloudGalleryGrabBoth(window, dir + "/cloud-list-end");
  state.loadCloud();
  // The third call is held; its grab shows a refresh running over the report already on screen.
  waitUntil([&] { return inspection.calls() == 3; });
  cloudGalleryGrabBoth(window, dir + "/cloud-refreshing");
  refreshing->open();
  waitUntil([&] { return !state.cloudLoading(); });
  // Only the confirmation dialog is grabbed, in both appearances; it is then rejected, so nothing
  // is evicted.
  screen->confirmRemoval();
  ASSERT_TRUE(screen->confirmation());
  for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
    Appearance::apply(look);
    waitUntil([] { return false; }, 150);
    screen->confirmation()->grab().save(dir + "/cloud-confirm-" + rawValue(look) + ".png");
  }
  Appearance::apply(AppAppearance::light);
  screen->confirmation()->reject();
  state.waitForBackgroundWork();
}
