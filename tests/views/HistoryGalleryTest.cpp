// Grabs of the History screen, for looking at it (not run by default):
//   TOLVEX_GALLERY_DIR=/tmp/x test_views --gtest_filter='*HistoryGallery*'
// Files of a temporary home really deleted over three days (to the Trash and for good), one put
// back since, a cache removed only in part, and a last run with failures.
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QDateTime>
#include <QDir>

#include "app/theme/Appearance.h"
#include "platform/Identifiers.h"
#include "shell/MainWindow.h"
#include "shell/SectionRouter.h"
#include "support/qt/AppFixture.h"
#include "views/cleanup/HistoryView.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Reads the output folder from TOLVEX_GALLERY_DIR, or falls back to /tmp/tolvex-history, and
// creates it with any missing parents so the saves below have somewhere to write.
QString historyGalleryDir() {
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-history"));
  QDir().mkpath(dir);
  return dir;
}

// Saves one PNG per appearance, named stem-light and stem-dark by the appearance's raw value.
void historyGalleryGrabBoth(MainWindow& window, const QString& stem) {
  for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
    Appearance::apply(look);
    // The condition never holds, so this is a plain pause of up to 150 ms for the new look to be
    // drawn before grabbing.
    waitUntil([] { return false; }, 150);
    window.grab().save(stem + "-" + rawValue(look) + ".png");
  }
  // Ends on the light look so the next grab, or the next size in the loop, starts from the same
  // appearance.
  Appearance::apply(AppAppearance::light);
}

// Runs the items as one deletion run and blocks until its report callback fires; `done` lives on
// this stack frame, which stays alive while waitOrFail waits.
void deleteRun(AppState& state, const std::vector<std::pair<std::string, int64_t>>& items, Removal removal) {
  std::vector<DeletionRequest> requests;
  for (const auto& [path, size] : items) requests.push_back(DeletionRequest::make(path, size, removal));
  bool done = false;
  state.runDeletion(requests, false, [&](const DeletionReport&) { done = true; });
  waitOrFail([&] { return done; }, "the deletion run ends");
}

}  // namespace

TEST(HistoryGallery, GrabsTheHistoryScreenInLightAndDark) {
  TOLVEX_GALLERY_ONLY();
  const QString dir = historyGalleryDir();
  AppFixture fixture;
  // Whole seconds since the epoch; the runs below are dated back from this value through the
  // fixture's clock.
  const double now = static_cast<double>(QDateTime::currentSecsSinceEpoch());
  TreeBuilder home(fixture.home.home());
  const std::vector<std::pair<std::string, int64_t>> old = {
      {home.file("Downloads/Xcode_15.4.xip", 10), 3'400'000'000},
      {home.file("Downloads/node-v20.11.1-linux-x64.tar.xz", 10), 24'700'000},
      {home.file("Library/Caches/com.example.browser/Cache.db", 10), 812'000'000},
  };
  const std::vector<std::pair<std::string, int64_t>> logs = {
      {home.file("Library/Logs/DiagnosticReports/editor-2026-12-01-101112.ips", 10), 1'200'000},
      {home.file("Library/Logs/editor/editor.log", 10), 640'000},
  };
  const std::vector<std::pair<std::string, int64_t>> recent = {
      {home.file("Movies/Screen Recording 2026-12-08 at 14.02.11.mov", 10), 1'870'000'000},
      {home.folder("Projects/website/node_modules"), 412'000'000},
      {home.file("Documents/Archive/Tax Return 2019 (scanned copy, all pages, final version).pdf", 10), 18'300'000},
  };
  // Gives node_modules content, so that folder's deletion removes a real tree.
  home.file("Projects/website/node_modules/react/index.js", 10);

  // Three days and 4000 s before now: now minus 259,200 minus 4000, that is now minus 263,200.
  fixture.now->store(now - 3 * 86'400 - 4000);
  AppState state(fixture.environment());
  state.waitForBackgroundWork();
  deleteRun(state, old, Removal::trash);
  // A day and 9000 s back (now minus 95,400), later than the first run so the history lists it
  // above it.
  fixture.now->store(now - 86'400 - 9000);
  deleteRun(state, logs, Removal::permanent);
  fixture.now->store(now - 600);
  // The two extra paths are never created, so this last run reports failures next to its three
  // real deletions.
  auto withMissing = recent;
  withMissing.emplace_back(fixture.home / "Library/Application Support/com.example.sync/locked/state.db", 5'000'000);
  withMissing.emplace_back(fixture.home / "Library/Containers/com.example.mail/Data/Library/Mail Downloads",
                           12'000'000);
  deleteRun(state, withMissing, Removal::trash);
  // A cache removed for good up to a folder mounted inside it, which stayed.
  (void)state.history().record({HistoryEntry{makeUUID(), now - 300, fixture.home / ".cache/tool", std::nullopt,
                                             46'000'000, false, true}});
  // One item put back since.
  for (const HistoryEntry& e : state.history().entries())
    if (e.originalPath.ends_with("Cache.db")) (void)state.history().restore(e);

  MainWindow window(state);
  window.show();
  state.setSection(AppSection::history);
  ASSERT_TRUE(qobject_cast<HistoryView*>(window.router()->currentScreen()));
  // One pair of grabs per gallery size, with each file named after the window width.
  for (QSize size : tolvex::test::kGallerySizes) {
    window.resize(size);
    historyGalleryGrabBoth(window, dir + "/history-" + QString::number(size.width()));
  }
  // Empties the history so the screen's empty state is grabbed too.
  state.history().setEntries({});
  historyGalleryGrabBoth(window, dir + "/history-empty");
  state.waitForBackgroundWork();
}
