// Grabs of the Developer screen with its virtual disks card, for looking at them (not run by default):
//   TOLVEX_GALLERY_DIR=/tmp/x test_views --gtest_filter='*DeveloperGallery*'
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QDir>
#include <QPushButton>

#include "app/ObjectNames.h"
#include "app/theme/Appearance.h"
#include "shell/MainWindow.h"
#include "shell/SectionRouter.h"
#include "views/DeveloperFixture.h"
#include "views/ExplorerFixture.h"
#include "views/cleanup/DevItemTable.h"
#include "views/cleanup/DeveloperView.h"
#include "views/cleanup/VirtualDisksCard.h"

using namespace tolvex;
using namespace tolvex::test;

// Grabs four states of the Developer screen (no scan, two disk images, three, and rows still being
// found), each at every gallery size, in light and in dark.
TEST(DeveloperGallery, GrabsTheScreenInLightAndDark) {
  TOLVEX_GALLERY_ONLY();
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-developer"));
  QDir().mkpath(dir);
  // One state to grab: a name used in the file names, the disk images to make, and whether to scan
  // first.
  struct Look {
    const char* name;
    DeveloperHome::Disks disks;
    bool scan;
    bool found = true;  // false: grabbed while the rows are still being found
  };
  // The "loading" look makes two disk images and scans like "two-disks", but holds the first
  // artefact search so the rows are grabbed while still being found.
  for (const Look& look :
       {Look{"no-scan", DeveloperHome::Disks::none, false}, Look{"two-disks", DeveloperHome::Disks::two, true},
        Look{"three-disks", DeveloperHome::Disks::three, true},
        Look{"loading", DeveloperHome::Disks::two, true, false}}) {
    DeveloperHome home(look.disks);
    // Without a scan only junk-based rows can be found, and the disk images card has nothing to
    // list.
    if (look.scan) home.scan();
    home.loadJunk();
    // Set before the section opens, so the search that opening starts waits at the gate if it is
    // the first to run off the UI thread.
    home.artifactSearches->holdFirst = !look.found;
    MainWindow window(*home.state);
    window.show();
    home.state->setSection(AppSection::developer);
    settle();
    // A found look waits until both searches end; a loading look waits until a search sits at the
    // gate instead.
    if (look.found)
      waitOrFail([&] { return !home.state->developerArtifactsLoading() && !home.state->virtualDisksLoading(); },
                 "the rows and disk images are found");
    else
      waitOrFail([&] { return home.artifactSearches->gate.someoneWaiting(); }, "the search waits at the gate");
    settle();
    auto* screen = qobject_cast<DeveloperView*>(window.router()->currentScreen());
    ASSERT_TRUE(screen);
    // The first and third rows are selected, and a disk image's copy button is clicked if it is
    // shown, so the grabs show a selection and the copied mark.
    if (look.scan && screen->table()->rows().size() > 2) {
      screen->table()->setSelection({screen->table()->rows()[0].path, screen->table()->rows()[2].path});
      if (auto* copy = screen->disksCard()->findChild<QPushButton*>(QLatin1String(names::virtualDiskCopy)))
        copy->click();
    }
    // Every size of the shared gallery list is grabbed in both looks, and the file names carry the
    // look's name, the size and the appearance.
    for (QSize size : tolvex::test::kGallerySizes) {
      window.resize(size);
      for (AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        Appearance::apply(appearance);
        settle();
        // A short pause with a condition that never holds, for painting to finish before the grab.
        waitUntil([] { return false; }, 80);
        window.grab().save(QStringLiteral("%1/developer-%2-%3x%4-%5.png")
                               .arg(dir, QLatin1String(look.name))
                               .arg(size.width())
                               .arg(size.height())
                               .arg(rawValue(appearance)));
      }
    }
    // Back to light before the next look's home and window are made.
    Appearance::apply(AppAppearance::light);
  }
}
