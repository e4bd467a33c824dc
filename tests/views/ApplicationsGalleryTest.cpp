// Grabs of the Applications and App Leftovers screens in the main window, for looking at them (not
// run by default):
//   TOLVEX_GALLERY_DIR=/tmp/x test_views --gtest_filter='*ApplicationsGallery*'
// The applications and leftovers are those of a typical Mac; the inspector shows the selected one.
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QDir>

#include "app/ObjectNames.h"
#include "app/theme/Appearance.h"
#include "shell/MainWindow.h"
#include "shell/SectionRouter.h"
#include "support/qt/AppFixture.h"
#include "views/cleanup/AppLeftoversView.h"
#include "views/cleanup/ApplicationsView.h"
#include "views/cleanup/RecordTable.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Fixed clock for the gallery: it is stored in the fixture's clock, and every last-used time and
// leftover date below is computed back from it, so the ages on screen are the same on every run.
constexpr double kApplicationsGalleryNow = 1.8e9;

// A null version leaves the version field empty, and a missing daysAgo leaves lastUsed unset. Each
// data pair becomes a related item whose path joins the Library folder named by the pair with the
// bundle identifier. Example: daysAgo 0.2 gives lastUsed = now − 0.2 × 86,400 = now − 17,280
// seconds.
InstalledApp macApp(const std::string& name, const std::string& id, const char* version, int64_t appSize,
                    std::vector<std::pair<std::string, int64_t>> data, std::optional<double> daysAgo) {
  InstalledApp app;
  app.path = "/Applications/" + name + ".app";
  app.name = name;
  app.bundleID = id;
  if (version) app.version = version;
  app.appSize = appSize;
  for (const auto& [where, size] : data)
    app.related.push_back(RelatedItem{"/Users/anna/Library/" + where + "/" + id, where, size});
  if (daysAgo) app.lastUsed = kApplicationsGalleryNow - *daysAgo * 86'400;
  // Any identifier starting with com.apple. marks a system app, so exactly two entries in
  // typicalApps are system apps.
  app.isSystemApp = id.starts_with("com.apple.");
  return app;
}

std::vector<InstalledApp> typicalApps() {
  std::vector<InstalledApp> apps = {
      macApp("Xcode", "com.apple.dt.Xcode", "15.2", 11'800'000'000, {{"Caches", 2'100'000'000}}, 2),
      macApp("Docker", "com.docker.docker", "4.27.1", 2'050'000'000,
             {{"Containers", 34'400'000'000}, {"Application Support", 410'000'000}, {"Logs", 52'000'000}}, 0.2),
      macApp("Adobe Photoshop 2024", "com.adobe.Photoshop", "25.4", 4'900'000'000,
             {{"Application Support", 1'300'000'000}, {"Caches", 640'000'000}, {"Preferences", 1'200'000}}, 130),
      macApp("Spotify", "com.spotify.client", "1.2.31", 310'000'000,
             {{"Caches", 3'900'000'000}, {"Application Support", 120'000'000}}, 1),
      macApp("Slack", "com.tinyspeck.slackmacgap", "4.36.140", 420'000'000,
             {{"Containers", 1'100'000'000}, {"Saved Application State", 90'000}}, 0.5),
      macApp("Visual Studio Code", "com.microsoft.VSCode", "1.86.0", 580'000'000,
             {{"Application Support", 760'000'000}, {"Caches", 210'000'000}}, 3),
      macApp("Zoom", "us.zoom.xos", "5.17.5", 260'000'000, {{"Logs", 12'000'000}}, 200),
      macApp("The Unarchiver", "com.macpaw.site.theunarchiver", "4.3.6", 48'000'000, {}, std::nullopt),
      macApp("Pages", "com.apple.iWork.Pages", "14.0", 620'000'000, {{"Containers", 45'000'000}}, 40),
  };
  // Index 7 is the eighth entry, the one built with no related data and no last-used time; it
  // alone is marked as coming from the store.
  apps[7].isFromStore = true;
  return apps;
}

std::vector<Leftover> typicalLeftovers() {
  // location is the label the leftover shows and folder is the Library folder on disk; the two
  // differ only in the third leftover ("Container" shown, "Containers" on disk). A missing daysAgo
  // gives a leftover with no date.
  auto at = [](const std::string& location, const std::string& folder, const std::string& id, int64_t size,
               std::optional<double> daysAgo) {
    return Leftover{"/Users/anna/Library/" + folder + "/" + id, id, location, size,
                    daysAgo ? std::optional<double>(kApplicationsGalleryNow - *daysAgo * 86'400) : std::nullopt};
  };
  return {at("Application Support", "Application Support", "com.getdropbox.dropbox", 2'300'000'000, 240),
          at("Caches", "Caches", "com.skype.skype", 640'000'000, 410),
          at("Container", "Containers", "com.evernote.Evernote", 410'000'000, 700),
          at("Logs", "Logs", "com.parallels.desktop.console", 88'000'000, 35),
          at("Preferences", "Preferences", "com.teamviewer.TeamViewer", 70'000, std::nullopt),
          at("WebKit", "WebKit", "com.readdle.smartemail-Mac", 12'500'000, 90)};
}

}  // namespace

TEST(ApplicationsGallery, GrabsTheScreensInLightAndDark) {
  TOLVEX_GALLERY_ONLY();
  // Falls back to a folder under /tmp when TOLVEX_GALLERY_DIR is not set; mkpath creates it along
  // with any missing parents.
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-apps"));
  QDir().mkpath(dir);
  AppFixture fixture;
  // The clock is set before the state is built, so all the ages are measured from the same instant
  // the fixture data uses.
  fixture.now->store(kApplicationsGalleryNow);
  AppEnvironment env = fixture.environment();
  env.installedApps = [] { return typicalApps(); };
  // The leftover search ignores the applications it is given and always returns the same six
  // leftovers.
  env.findLeftovers = [](const std::vector<InstalledApp>&) { return typicalLeftovers(); };
  // Both identifiers belong to entries in typicalApps, so those two rows and their inspectors show
  // the running state.
  env.runningApplications = [] { return std::vector<std::string>{"com.docker.docker", "com.tinyspeck.slackmacgap"}; };
  AppState state(env);
  // Waits up to 60 seconds for the restore of an earlier scan to finish, so the window opens on a
  // settled state.
  waitUntil([&] { return !state.isRestoringScan(); }, 60000);
  MainWindow window(state);
  window.resize(1280, 760);
  window.show();

  for (AppSection section : {AppSection::apps, AppSection::leftovers}) {
    state.setSection(section);
    // Waits for both lists, because either flag left on would make the grab show a progress
    // indicator instead of the table.
    waitUntil([&] { return !state.appsLoading() && !state.leftoversLoading(); }, 10000);
    // The condition is never true, so this just waits out its 100 ms and lets the new screen lay
    // itself out.
    waitUntil([] { return false; }, 100);
    QWidget* screen = window.router()->currentScreen();
    // Only the screen that matches the current section gets a selection: one path on the
    // applications screen, two leftover paths (the Caches and Logs entries from typicalLeftovers)
    // on the other, so the grab shows a multiple selection.
    if (auto* apps = qobject_cast<ApplicationsView*>(screen)) {
      apps->table()->setSelection({"/Applications/Docker.app"});
    } else if (auto* leftovers = qobject_cast<AppLeftoversView*>(screen)) {
      leftovers->table()->setSelection(
          {"/Users/anna/Library/Caches/com.skype.skype", "/Users/anna/Library/Logs/com.parallels.desktop.console"});
    }
    for (QSize size : kGallerySizes) {
      window.resize(size);
      for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
        Appearance::apply(look);
        waitUntil([] { return false; }, 150);
        // One file for each section, window width and look; the name joins the section's raw
        // value, the width and the look's raw value.
        window.grab().save(dir + "/" + rawValue(section) + "-" + QString::number(size.width()) + "-" + rawValue(look) +
                           ".png");
      }
    }
    // Returns to light so the next section, and later the inspector grabs, start from the same
    // look.
    Appearance::apply(AppAppearance::light);
  }
  // The inspector of an Apple application and of a running one.
  state.setSection(AppSection::apps);
  waitUntil([] { return false; }, 100);
  // After the loop the router must show the applications screen again; the test stops here if it
  // does not.
  auto* apps = qobject_cast<ApplicationsView*>(window.router()->currentScreen());
  ASSERT_TRUE(apps);
  // The first path has a com.apple. identifier and the second is one of the running identifiers,
  // so the two inspectors show the lock and the disabled uninstall button.
  for (const char* path : {"/Applications/Xcode.app", "/Applications/Slack.app"}) {
    apps->table()->setSelection({path});
    for (QSize size : kGallerySizes) {
      window.resize(size);
      for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
        Appearance::apply(look);
        waitUntil([] { return false; }, 150);
        // The name part is the last path component cut at its first dot, so
        // "/Applications/Name.app" gives "inspector-Name-<width>-<look>.png".
        window.grab().save(dir + "/inspector-" + QString::fromUtf8(path).section('/', -1).section('.', 0, 0) + "-" +
                           QString::number(size.width()) + "-" + rawValue(look) + ".png");
      }
    }
  }
  Appearance::apply(AppAppearance::light);
  // Lets background tasks finish before the window and the state are destroyed at the end of the
  // test, window first.
  state.waitForBackgroundWork();
}
