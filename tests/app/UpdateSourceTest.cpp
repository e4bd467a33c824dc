#include <gtest/gtest.h>

#include <QMessageBox>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

#include "app/ObjectNames.h"
#include "app/services/UpdateSource.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

// Where updates come from, for each way this copy may have been installed: never "with the
// system's packages" for a copy that no package brought.
TEST(UpdateSource, SaysWhereUpdatesComeFromForHowTolvexWasInstalled) {
  struct Case {
    InstallOrigin origin;
    const char* text;
  } cases[] = {
      {{InstallOrigin::Kind::package, "tolvex", {}},
       "Tolvex was installed from the package “tolvex”. Your package manager updates it with the rest of your "
       "system when one of its sources offers a newer version; a package installed from a file is updated by "
       "installing the newer file the same way."},
      {{InstallOrigin::Kind::ownBuild, "", "/home/carol/src/tolvex/build"},
       "This copy of Tolvex was built from source in ~/src/tolvex/build. To update it, get the newest source and "
       "build it again."},
      {{InstallOrigin::Kind::ownBuild, "", "/srv/build"},
       "This copy of Tolvex was built from source in /srv/build. To update it, get the newest source and build it "
       "again."},
      {{InstallOrigin::Kind::ownBuild, "", {}},
       "This copy of Tolvex was not installed from a package. To update it, build the newest source and install "
       "it the way you installed this copy."},
  };
  for (const Case& c : cases) EXPECT_EQ(updateSourceText(c.origin, "/home/carol"), QString::fromUtf8(c.text));
}

// The message opens at once and takes the answer when it comes, which is found off the UI thread.
TEST(UpdateSource, TheMessageOpensAtOnceAndTakesTheAnswerFoundOffTheUiThread) {
  QWidget window;
  auto release = std::make_shared<std::atomic<bool>>(false);
  // Whatever fails below, the search is let go.
  const std::unique_ptr<void, std::function<void(void*)>> letGo(release.get(), [release](void*) { release->store(true); });
  showUpdateSource(
      &window,
      [release] {
        while (!release->load()) QThread::yieldCurrentThread();
        return InstallOrigin{InstallOrigin::Kind::package, "tolvex", {}};
      },
      "/home/carol");
  auto* box = window.findChild<QMessageBox*>(QLatin1String(names::updateSourceMessage));
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text(), QStringLiteral("Finding out how Tolvex was installed…"));
  release->store(true);
  EXPECT_TRUE(waitUntil([&] { return box->text().startsWith(QStringLiteral("Tolvex was installed from")); }));
}
