// A folder dropped on the window, or on its Scan button, is scanned; anything else is told.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "app/ObjectNames.h"
#include "shell/MainWindow.h"
#include "shell/ScanToolbar.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

// A fake walk records each root a scan is started on and returns no result, so the test sees which
// drops start a scan without scanning anything. For each case it sends a drag-enter and then a
// drop carrying one local file URL to the window or to the scan toolbar. A dropped folder must be
// scanned and become the scan target; a dropped plain file must raise a toast saying it is not a
// folder.
TEST(MainWindow, AFolderDroppedOnTheWindowOrTheScanButtonIsScanned) {
  AppFixture f;
  TreeBuilder tree(f.home.home());
  const std::string photos = tree.folder("Photos");
  const std::string notes = tree.file("notes.txt", 3);
  auto env = f.environment();
  // A shared pointer lets the walk copied into the environment and the test loop read and clear
  // the same list.
  auto roots = std::make_shared<std::vector<std::string>>();
  env.walk = [roots](Scanner&, const std::string& root, const std::set<std::string>&, const Scanner::Progress&) {
    roots->push_back(root);
    return std::optional<ScanResult>();
  };
  AppState state(env);
  MainWindow window(state);
  window.show();
  struct Case {
    QWidget* target;
    std::string dropped;
    bool scanned;
  };
  QWidget* scanButton = window.findChild<ScanToolbar*>();
  ASSERT_NE(scanButton, nullptr);
  const Case cases[] = {{&window, photos, true}, {scanButton, photos, true}, {&window, notes, false}};
  for (const Case& c : cases) {
    // Cleared each case, so a root left by an earlier drop cannot satisfy this case's wait.
    roots->clear();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(c.dropped))});
    const QPoint at = c.target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.target, &enter);  // the toolkit hands it on to the window, which takes drops
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.target, &drop);
    if (c.scanned) {
      ASSERT_TRUE(waitUntil([&] { return !roots->empty(); })) << c.dropped;
      EXPECT_EQ(roots->front(), photos);
      EXPECT_EQ(state.scanTarget(), ScanTarget::folder(photos));
    } else {
      ASSERT_TRUE(waitUntil([&] { return state.toast().has_value(); })) << c.dropped;
      EXPECT_TRUE(state.toast()->message.contains(QStringLiteral("not a folder"))) << state.toast()->message.toStdString();
    }
    // Lets the work this drop started end before the next case drops again.
    state.waitForBackgroundWork();
  }
}
