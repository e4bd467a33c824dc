// Grabs of the Junk and Duplicates screens over fixture data, for looking at them (not run by default):
//   TOLVEX_GALLERY_DIR=/tmp/x test_views --gtest_filter='*CleanupGallery*'
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include "app/ObjectNames.h"
#include "app/theme/Appearance.h"
#include "shell/MainWindow.h"
#include "shell/SectionRouter.h"
#include "support/LinuxJunkHome.h"
#include "support/TreeBuilder.h"
#include "support/qt/AppFixture.h"
#include "views/cleanup/DuplicatesList.h"
#include "views/cleanup/DuplicatesView.h"
#include "views/cleanup/JunkList.h"
#include "views/cleanup/JunkView.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Saves one file for each gallery size in light and in dark, named name-width-look.png, then
// leaves the window in light.
void grabBoth(MainWindow& window, const QString& dir, const QString& name) {
  for (QSize size : kGallerySizes) {
    window.resize(size);
    for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
      Appearance::apply(look);
      // The condition is never true, so this only pauses 120 ms for the new look to be painted.
      waitUntil([] { return false; }, 120);
      window.grab().save(QStringLiteral("%1/%2-%3-%4.png").arg(dir, name).arg(size.width()).arg(rawValue(look)));
    }
  }
  Appearance::apply(AppAppearance::light);
}

// Junk laid out as a Linux desktop holds it: browser, thumbnail, shader and font caches, Flatpak apps'
// caches, tool caches, a Trash of many files, the X server's logs and installers in a translated
// download folder.
void makeJunk(const AppFixture& f, LinuxJunkHome& linux) {
  TreeBuilder& home = linux.tree();
  const char* caches[] = {"mozilla", "google-chrome", "thumbnails", "mesa_shader_cache", "gstreamer-1.0", "vlc"};
  // n runs on across both loops, so sizes fall: the six caches get 24, 21, 18, 15, 12 and 9 MiB,
  // then the three app caches get 8, 7 and 6 MiB.
  int n = 0;
  for (const char* cache : caches)
    home.allocatedFile(std::string(".cache/") + cache + "/data.bin", (24 - 3 * n++) << 20);
  for (const char* app : {"com.spotify.Client", "org.telegram.desktop", "com.discordapp.Discord"})
    home.allocatedFile(std::string(".var/app/") + app + "/cache/data.bin", (14 - n++) << 20);
  home.allocatedFile(".cache/huggingface/hub/models--bert/blobs/weights", 90 << 20);
  home.allocatedFile(".cache/pip/http-v2/a/body", 30 << 20);
  // 340 files of 8 KiB each give the Trash many small items.
  for (int i = 0; i < 340; ++i) home.allocatedFile(".local/share/Trash/files/scan-" + std::to_string(i) + ".png", 8 << 10);
  home.allocatedFile(".local/share/xorg/Xorg.1.log", 60 << 10);
  // npm's cache moved into the Documents folder behind a link: its items need review there.
  home.allocatedFile("Documents/npm-store/content-v2/sha512/aa/blob", 18 << 20);
  // The link at .npm/_cacache points into Documents, so that cache's items sit outside the cache
  // folder.
  home.symlink(f.home / "Documents/npm-store", ".npm/_cacache");
  home.allocatedFile(std::string(LinuxJunkHome::kDownloads) + "/steam_latest.deb", 4 << 20);
  // Gives the installer fixed times rather than the time it was written.
  home.times(std::string(LinuxJunkHome::kDownloads) + "/steam_latest.deb", 1.70e9, 1.70e9);
}

}  // namespace

TEST(CleanupGallery, GrabsJunkAndDuplicatesInLightAndDark) {
  TOLVEX_GALLERY_ONLY();
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-cleanup"));
  QDir().mkpath(dir);
  AppFixture f;
  LinuxJunkHome linux(f.home, f.now->load());
  makeJunk(f, linux);
  AppEnvironment env = f.environment(linux.places());
  // The temporary disk cannot share storage: the grab shows copies as if it could.
  env.replaceWithClone = [](const std::string&, const std::string&) { return int64_t{4096}; };
  AppState state(env);
  MainWindow window(state);
  window.resize(1180, 760);
  window.show();
  waitUntil([&] { return !state.isRestoringScan(); });

  // Junk: rules by category, one open with its items, a few ticked.
  state.setSection(AppSection::junk);
  // Up to 20 seconds for the junk rules to be found and measured.
  ASSERT_TRUE(waitUntil([&] { return !state.junk().empty() && !state.junkLoading(); }, 20000));
  waitUntil([] { return false; }, 100);
  auto* junk = qobject_cast<JunkView*>(window.router()->currentScreen());
  ASSERT_TRUE(junk);
  grabBoth(window, dir, QStringLiteral("junk"));
  junk->toggleExpanded("user-caches");
  junk->toggleExpanded("npm-cache");
  // The loop opens two rules: it ticks the first and third items of user-caches (which must hold
  // at least three items) and the whole npm-cache rule by its index.
  for (size_t i = 0; i < state.junk().size(); ++i)
    if (state.junk()[i].rule.id == "user-caches") {
      junk->setItemSelected(true, state.junk()[i].items[0]);
      junk->setItemSelected(true, state.junk()[i].items[2]);
    } else if (state.junk()[i].rule.id == "npm-cache") {
      junk->setRuleSelected(true, i);
    }
  grabBoth(window, dir, QStringLiteral("junk-open"));
  // Closes user-caches, opens trash and scrolls to the end so the last grab shows the lower rules.
  junk->toggleExpanded("user-caches");
  junk->toggleExpanded("trash");
  junk->list()->scrollToBottom();
  grabBoth(window, dir, QStringLiteral("junk-more"));

  // Duplicates: copies among the scanned files, all copies selected.
  TreeBuilder files(f.home / "Documents");
  // Nine files in four groups with the same file name and size, in different folders.
  const std::pair<const char*, int64_t> copies[] = {
      {"Photos/2023/IMG_2041.HEIC", 4'200'000},
      {"Desktop backup/IMG_2041.HEIC", 4'200'000},
      {"Old Mac/Pictures/IMG_2041 copy.HEIC", 4'200'000},
      {"Projects/keynote/Quarterly Review.key", 18'500'000},
      {"Mail attachments/Quarterly Review.key", 18'500'000},
      {"Downloads/ubuntu-24.04-live-server-amd64.iso", 9'800'000},
      {"Installers/ubuntu-24.04-live-server-amd64.iso", 9'800'000},
      {"Music/Album/01 Intro.flac", 2'500'000},
      {"Music/Album (1)/01 Intro.flac", 2'500'000},
  };
  double when = 1.60e9;
  for (const auto& [path, size] : copies) {
    files.file(path, size);
    files.times(path, when, when);
    // Each file gets times 3.1e6 seconds later than the one before, so every copy shows a
    // different date.
    when += 3.1e6;
  }
  // The duplicate search works on a scan, so Documents is scanned first and the test waits until
  // the scan has ended.
  state.startScan(ScanTarget::folder(files.base()));
  ASSERT_TRUE(waitUntil([&] { return state.scan().has_value() && !state.isScanning(); }, 20000));
  state.setSection(AppSection::duplicates);
  waitUntil([] { return false; }, 100);
  auto* duplicates = qobject_cast<DuplicatesView*>(window.router()->currentScreen());
  ASSERT_TRUE(duplicates);
  grabBoth(window, dir, QStringLiteral("duplicates-start"));
  duplicates->findDuplicates();
  // findDuplicates runs in the background; the progress going away marks its end.
  ASSERT_TRUE(waitUntil([&] { return !state.duplicatesProgress(); }, 20000));
  waitUntil([] { return false; }, 100);
  grabBoth(window, dir, QStringLiteral("duplicates"));
  duplicates->selectAllCopies();
  grabBoth(window, dir, QStringLiteral("duplicates-selected"));
  // Sharing space goes through the replaceWithClone stub set above.
  duplicates->shareSpace();
  ASSERT_TRUE(waitUntil([&] { return !state.isSharingSpace(); }, 20000));
  grabBoth(window, dir, QStringLiteral("duplicates-shared"));
  state.waitForBackgroundWork();
}
