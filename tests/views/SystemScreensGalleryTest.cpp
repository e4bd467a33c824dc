// Grabs of the Login Items and System Data screens in the main window, for looking at them (not run
// by default):
//   TOLVEX_GALLERY_DIR=/tmp/x test_views --gtest_filter='*SystemScreensGallery*'
// The screens are given what a typical desktop would show: autostart entries and units of well-known
// applications (two left behind by removed ones), the parts of System Data of a Linux desktop with
// plausible sizes and a few snapper and Timeshift snapshots.
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QDir>
#include <QScrollArea>
#include <map>
#include <mutex>
#include <set>

#include "app/ObjectNames.h"
#include "app/theme/Appearance.h"
#include "shell/MainWindow.h"
#include "shell/SectionRouter.h"
#include "support/qt/AppFixture.h"
#include "views/ExplorerFixture.h"
#include "views/cleanup/LaunchItemList.h"
#include "views/cleanup/LoginItemsView.h"
#include "views/cleanup/SystemDataView.h"

using namespace tolvex;
using namespace tolvex::test;
using Scope = LaunchItem::Scope;

namespace {

constexpr int64_t kSystemScreensGalleryGB = 1'000'000'000;

// Builds one launch item and chooses its folder from the scope and the file type. For example,
// Scope::user with "syncthing.service" gives "/home/me/.config/systemd/user/syncthing.service",
// labelled with the full name. Scope::user with "slack.desktop" gives
// "/home/me/.config/autostart/slack.desktop", labelled "slack". Any scope other than user or
// shared goes under "/etc/systemd/system/".
LaunchItem agent(Scope scope, const std::string& file, std::optional<std::string> program,
                 std::optional<std::string> owner, std::optional<std::string> ownerPath, bool atLoad, bool keepAlive,
                 bool orphan = false) {
  LaunchItem item;
  const bool unit = file.ends_with(".service");
  const char* folder = scope == Scope::user ? (unit ? "/home/me/.config/systemd/user/" : "/home/me/.config/autostart/")
                       : scope == Scope::shared ? "/etc/xdg/autostart/"
                                                : "/etc/systemd/system/";
  item.path = folder + file;
  // Units keep their file name as the label; for desktop entries the eight characters of
  // ".desktop" are cut off.
  item.label = unit ? file : file.substr(0, file.size() - std::string(".desktop").size());
  item.program = std::move(program);
  item.scope = scope;
  item.runAtLoad = atLoad;
  item.keepAlive = keepAlive;
  item.ownerName = std::move(owner);
  item.ownerPath = std::move(ownerPath);
  item.isOrphan = orphan;
  return item;
}

std::vector<LaunchItem> typicalLaunchItems() {
  std::vector<LaunchItem> items = {
      agent(Scope::user, "slack.desktop", "slack", "Slack", "/usr/share/applications/slack.desktop", true, false),
      agent(Scope::user, "com.discordapp.Discord.desktop", "flatpak", {}, {}, true, false, true),
      agent(Scope::user, "org.keepassxc.KeePassXC.desktop", "keepassxc", "KeePassXC",
            "/usr/share/applications/org.keepassxc.KeePassXC.desktop", false, false),
      agent(Scope::user, "syncthing.service", "/usr/bin/syncthing", "Syncthing",
            "/usr/share/applications/syncthing-start.desktop", true, true),
      agent(Scope::user, "backup-notes.service", "/home/me/bin/backup-notes", {}, {}, true, false, true),
      agent(Scope::shared, "nextcloud.desktop", "nextcloud", "Nextcloud",
            "/usr/share/applications/com.nextcloud.desktopclient.nextcloud.desktop", true, false),
      agent(Scope::shared, "print-applet.desktop", "/usr/bin/print-applet", {}, {}, true, false),
      agent(Scope::system, "minecraft-server.service", "/opt/minecraft/start.sh", {}, {}, true, true),
      agent(Scope::system, "restic-backup.service", "/usr/local/bin/restic", {}, {}, true, false),
  };
  // stable_sort keeps the listed order among items that launchItemOrder ranks as equal, so each
  // call yields the same sequence.
  std::stable_sort(items.begin(), items.end(), launchItemOrder);
  return items;
}

// What a Debian desktop with Flatpak, a swap file and snapper would show; apt's partial downloads
// are not readable to the user, so that part is a lower bound.
std::vector<SystemDataPart> typicalParts() {
  // sizes.at throws std::out_of_range, so every row id from linuxRows other than "swap" must have
  // an entry here.
  const std::map<std::string, int64_t> sizes = {{"vartmp", 184'000'000},    {"packages", 1'420'000'000},
                                                {"updateDownloads", 0},     {"runtimes", 7'930'000'000},
                                                {"snaps", 0},               {"journal", 3'960'000'000},
                                                {"coredumps", 96'000'000}, {"kernels", 1'210'000'000}};
  std::vector<SystemDataPart> parts;
  std::vector<SystemDataPart::Row> rows = SystemDataPart::linuxRows();
  // A header line plus one swap file line, in the column layout of a swaps table, adds the swap
  // rows to the Linux ones.
  const auto swap = swapFileRows("Filename Type Size Used Priority\n/swapfile file 4194300 0 -2\n");
  rows.insert(rows.end(), swap.begin(), swap.end());
  for (const SystemDataPart::Row& row : rows) {
    // Swap rows get a fixed 4'294'967'296 bytes, whatever size the table text gives.
    const int64_t size = row.id == "swap" ? 4'294'967'296 : sizes.at(row.id);
    // Zero-sized parts, here updateDownloads and snaps, are dropped and never reach the view.
    if (size < 1) continue;
    SystemDataPart part{row.id, row.title, row.explanation, row.advice, size, row.path, row.risk, row.symbol};
    part.partial = row.id == "packages";
    parts.push_back(part);
  }
  sortSystemDataParts(parts);
  return parts;
}

// Names in two styles, listed with the second field descending, so front() is the largest value.
std::vector<LocalSnapshot> typicalSnapshots() {
  return {{"root:118", 1'731'075'302},
          {"2024-11-08_13-00-01", 1'731'071'201},
          {"root:117", 1'731'068'089},
          {"2024-11-07_13-00-01", 1'730'984'801}};
}

// For each gallery size and each appearance, saves stem-width-look.png of the whole window. If the
// screen has a scroll area, it also saves "-full.png" of the scrolled content at its full height.
void grab(MainWindow& window, QWidget* screen, const QString& stem) {
  for (QSize size : tolvex::test::kGallerySizes) {
    window.resize(size);
    for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
      Appearance::apply(look);
      // The predicate never holds, so this only runs the event loop for the timeout, letting the
      // new size and palette paint before the grab.
      waitUntil([] { return false; }, 120);
      const QString name = stem + "-" + QString::number(size.width()) + "-" + rawValue(look);
      window.grab().save(name + ".png");
      if (auto* scroll = screen->findChild<QScrollArea*>()) scroll->widget()->grab().save(name + "-full.png");
    }
  }
  // Resets to light so the next screen or variant starts from the same appearance.
  Appearance::apply(AppAppearance::light);
}

}  // namespace

TEST(SystemScreensGallery, GrabsLoginItemsAndSystemDataInLightAndDark) {
  TOLVEX_GALLERY_ONLY();
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-system"));
  QDir().mkpath(dir);
  FakeServices services;

  // full shows the typical data, outcome shows it after a removal and a snapshot delete, empty has
  // no data, and loading keeps the loaders blocked.
  struct Variant {
    const char* name;
    bool empty;
    bool outcome;
    bool loading = false;  // the loaders are held until the grabs are made
  };
  for (const Variant& v : {Variant{"full", false, false}, Variant{"outcome", false, true},
                           Variant{"empty", true, false}, Variant{"loading", true, false, true}}) {
    // The gate is shared with loaders that may run off the main thread. It opens at once except in
    // the loading variant, where it opens only after both screens are grabbed.
    auto held = std::make_shared<Gate>();
    if (!v.loading) held->open();
    AppFixture fixture;
    AppEnvironment env = fixture.environment();
    env.readVolume = [] {
      // As Linux reports a disk: nothing purgeable.
      return std::optional<VolumeInfo>(VolumeInfo{"Debian", 994'662'584'320, 212'400'000'000, 212'400'000'000});
    };
    AppState state(env);
    waitForVolume(state);
    // Waiting here lets the window build on a finished restore rather than one still changing.
    waitUntil([&] { return !state.isRestoringScan(); });
    MainWindow window(state);
    const bool empty = v.empty;
    // Items removed from the fixture's list stay removed (a user agent goes; a shared item's
    // administrator prompt is cancelled).
    auto removed = std::make_shared<std::set<std::string>>();
    // Guards the removed set, which both the list loader and the remover touch.
    auto mutex = std::make_shared<std::mutex>();
    // The factory replaces screen creation for two sections and passes every other section to the
    // default. Captures are shared pointers, so they live as long as any loader copy.
    window.router()->setFactory([empty, removed, mutex, held](AppSection section, AppState& s) -> QWidget* {
      if (section == AppSection::loginItems) {
        LoginItemsLoaders loaders{[empty, removed, mutex, held] {
                                    // Blocks before taking the lock, so a held loader never keeps
                                    // the remover waiting on the mutex.
                                    held->wait();
                                    std::vector<LaunchItem> items;
                                    std::lock_guard lock(*mutex);
                                    // The list is rebuilt on each load, so the removed set is the
                                    // only thing that changes what comes back.
                                    for (LaunchItem& item : empty ? std::vector<LaunchItem>() : typicalLaunchItems())
                                      if (!removed->contains(item.path)) items.push_back(std::move(item));
                                    return items;
                                  },
                                  [removed, mutex](const LaunchItem& item) -> LaunchItemRemoval {
                                    // Shared and system items report "Cancelled." as if the
                                    // administrator prompt were refused, and are not added to the
                                    // removed set.
                                    if (item.scope != Scope::user) return {std::string("Cancelled."), std::nullopt};
                                    std::lock_guard lock(*mutex);
                                    removed->insert(item.path);
                                    if (!item.path.ends_with(".desktop")) return {};  // a unit only stops
                                    // A desktop entry comes back with a history entry moving it to
                                    // "/trash", while a unit gets an empty result.
                                    return {std::nullopt, HistoryEntry{"ID", 0, item.path, "/trash", 0, false}};
                                  }};
        return new LoginItemsView(s, loaders);
      }
      if (section == AppSection::systemData) {
        SystemDataLoaders loaders{[empty, held](const ScanResult*, const SystemDataProgress& progress) {
                                    // Progress is reported before waiting, so the loading variant
                                    // shows a partly filled bar.
                                    progress(3, 9);
                                    held->wait();
                                    return empty ? std::vector<SystemDataPart>() : typicalParts();
                                  },
                                  [empty] { return empty ? std::vector<LocalSnapshot>() : typicalSnapshots(); },
                                  [](const LocalSnapshot&) { return std::optional<std::string>("Cancelled."); }};
        return new SystemDataView(s, loaders);
      }
      return SectionRouter::makeScreen(section, s);
    });
    window.show();

    state.setSection(AppSection::loginItems);
    auto* logins = qobject_cast<LoginItemsView*>(window.router()->currentScreen());
    ASSERT_TRUE(logins);
    // In the loading variant the screen is grabbed while it is still loading.
    if (!v.loading) waitUntil([&] { return !logins->loading(); });
    if (v.outcome) {
      LaunchItemList* list = logins->list();
      // Selects the fourth item in the view's order and removes the fifth. Whether that removal is
      // recorded or cancelled depends on that item's scope.
      list->setCurrentIndex(list->itemModel()->index(list->itemModel()->rowOf(logins->items().at(3).path)));
      logins->remove(logins->items().at(4));
      // A removal sets a message and reloads the list, so both must settle before the grab.
      waitUntil([&] { return logins->message().has_value() && !logins->loading(); });
    }
    grab(window, logins, dir + "/login-" + v.name);

    state.setSection(AppSection::systemData);
    auto* data = qobject_cast<SystemDataView*>(window.router()->currentScreen());
    ASSERT_TRUE(data);
    if (!v.loading) waitUntil([&] { return !data->loading(); });
    if (v.outcome) {
      data->deleteSnapshot(data->snapshots().front());
      waitUntil([&] { return data->snapshotMessage().has_value(); });
    }
    grab(window, data, dir + "/system-" + v.name);
    // Releases held loaders so they finish before the window and state are destroyed at the end of
    // the iteration.
    held->open();
    waitUntil([&] { return !data->loading(); });
    // Waits for background work before state goes out of scope, so no task outlives it.
    state.waitForBackgroundWork();
  }
}
