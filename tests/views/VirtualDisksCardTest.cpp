/*
 * Tests the developer view's card that lists disk images of containers and virtual machines found
 * from a scan: when it shows, what each row holds, ordering, the height cap with scrolling,
 * copying a cleanup command, and the search that runs off the UI thread. Rows are found by object
 * name and told apart by their "path" property. VirtualDisksCardShown builds and shows a
 * DeveloperView and waits for the state's disk search to end, so most tests read a settled card.
 * The two threading tests build the view themselves and hold the search at a gate to look at the
 * card mid-search.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <filesystem>

#include "app/ObjectNames.h"
#include "app/components/SizeCell.h"
#include "app/components/SymbolView.h"
#include "model/Formatting.h"
#include "views/DeveloperFixture.h"
#include "views/ExplorerFixture.h"
#include "views/cleanup/DeveloperView.h"
#include "views/cleanup/VirtualDisksCard.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A widget counts as a row only if the card gave it the row object name; rows are searched for
// among all of the card's descendants.
QList<QWidget*> diskRows(VirtualDisksCard* card) {
  return card->findChildren<QWidget*>(QLatin1String(names::virtualDiskRow));
}

// Rows are matched on the "path" property, not on their position; nullptr when no row carries the
// path, which callers check with ASSERT_TRUE before use.
QWidget* diskRow(VirtualDisksCard* card, const std::string& path) {
  for (QWidget* row : diskRows(card))
    if (row->property("path").toString() == QString::fromStdString(path)) return row;
  return nullptr;
}

// Returns the first descendant of type T with this object name, or null; tests rely on the null to
// assert that a part is absent.
template <typename T>
T* part(QWidget* row, const char* name) {
  return row->findChild<T*>(QLatin1String(name));
}

// Only for rows that have a copy button, since the found button is dereferenced directly.
QString buttonText(QWidget* row) { return part<QPushButton>(row, names::virtualDiskCopy)->text(); }

// The fixed 1100x900 size and the wait for loading to end make row and list heights final before
// any test measures them.
struct VirtualDisksCardShown {
  DeveloperView view;
  explicit VirtualDisksCardShown(AppState& state) : view(state) {
    view.resize(1100, 900);
    view.show();
    settle();
    waitOrFail([&] { return !state.virtualDisksLoading(); }, "the disk images are found");
    settle();
  }
  VirtualDisksCard* card() const { return view.disksCard(); }
};

}  // namespace

// Covers two cases in turn: no scan yet, then a scan of a home without images; the first view sits
// in its own scope so it is destroyed before the scan runs.
TEST(VirtualDisksCard, NoScanOrAScanWithoutImagesShowsNoCardAtAll) {
  DeveloperHome home;
  {
    VirtualDisksCardShown shown(*home.state);
    EXPECT_FALSE(shown.card()->isVisible());
    EXPECT_TRUE(diskRows(shown.card()).isEmpty());
  }
  home.scan();
  VirtualDisksCardShown shown(*home.state);
  EXPECT_FALSE(shown.card()->isVisible());
  EXPECT_TRUE(diskRows(shown.card()).isEmpty());
}

TEST(VirtualDisksCard, RowsShowOwnerSizeGrowthAdviceAndTheirActions) {
  DeveloperHome home(DeveloperHome::Disks::two);
  home.scan();
  VirtualDisksCardShown shown(*home.state);
  VirtualDisksCard* card = shown.card();
  ASSERT_TRUE(card->isVisible());
  EXPECT_EQ(card->findChild<SymbolLabel*>(QLatin1String(names::virtualDisksTitle))->text(),
            QStringLiteral("Containers and virtual machines"));
  EXPECT_EQ(card->findChild<SymbolLabel*>(QLatin1String(names::virtualDisksTitle))->symbol(),
            QStringLiteral("shippingbox.fill"));
  ASSERT_EQ(card->disks().size(), 2u);
  // Rows are ordered by size, not by owner, so the Docker image is picked by owner rather than by
  // index.
  const bool dockerFirst = card->disks()[0].owner == "Docker Desktop";
  const VirtualDisk& docker = card->disks()[dockerFirst ? 0 : 1];
  const VirtualDisk& vbox = card->disks()[dockerFirst ? 1 : 0];
  EXPECT_GE(card->disks()[0].size, card->disks()[1].size);  // the larger first
  EXPECT_EQ(card->findChild<QLabel*>(QLatin1String(names::virtualDisksTotal))->text(),
            QString::fromStdString(formatBytes(docker.size + vbox.size)));

  QWidget* dockerRow = diskRow(card, docker.path);
  ASSERT_TRUE(dockerRow);
  EXPECT_EQ(part<QLabel>(dockerRow, names::virtualDiskOwner)->text(), QStringLiteral("Docker Desktop"));
  // The size label shows what the image occupies on disk; the growth line below shows its logical
  // size.
  EXPECT_EQ(part<QLabel>(dockerRow, names::virtualDiskSize)->text(), QStringLiteral("500 MB"));
  // Sparse: it can grow to its logical size.
  ASSERT_TRUE(part<QLabel>(dockerRow, names::virtualDiskCapacity));
  EXPECT_EQ(part<QLabel>(dockerRow, names::virtualDiskCapacity)->text(), QStringLiteral("can grow to 64 GB"));
  EXPECT_EQ(part<QLabel>(dockerRow, names::virtualDiskAdvice)->text(), QString::fromStdString(docker.advice));
  EXPECT_EQ(part<QLabel>(dockerRow, names::virtualDiskCommand)->text(), QStringLiteral("docker system prune"));
  EXPECT_EQ(buttonText(dockerRow), QStringLiteral("Copy Command"));
  // The bar alone, filled to what the image occupies of what it may reach.
  auto* fill = dockerRow->findChild<SizeCell*>();
  ASSERT_TRUE(fill);
  EXPECT_TRUE(fill->labelsHidden());
  // The fill is occupied size over logical size, e.g. 500 MB of 64 GB gives 500e6 / 64e9 =
  // 0.0078125.
  EXPECT_DOUBLE_EQ(fill->fraction(), static_cast<double>(docker.size) / 64e9);

  QWidget* vboxRow = diskRow(card, vbox.path);
  ASSERT_TRUE(vboxRow);
  EXPECT_EQ(part<QLabel>(vboxRow, names::virtualDiskOwner)->text(), QStringLiteral("VirtualBox"));
  // Fully allocated: no growth line; no command, so only "Show in Files".
  EXPECT_FALSE(part<QLabel>(vboxRow, names::virtualDiskCapacity));
  EXPECT_FALSE(part<QLabel>(vboxRow, names::virtualDiskCommand));
  EXPECT_FALSE(part<QPushButton>(vboxRow, names::virtualDiskCopy));
  auto* reveal = part<QPushButton>(vboxRow, names::virtualDiskReveal);
  ASSERT_TRUE(reveal);
  EXPECT_EQ(reveal->text(), QStringLiteral("Show in Files"));
  // services is created before the click so that revealed records the path the button asks to
  // show.
  FakeServices services;
  reveal->click();
  EXPECT_EQ(services.revealed, (std::vector<std::string>{vbox.path}));

  // Two rows take their natural height: nothing to scroll.
  EXPECT_EQ(card->list()->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(card->list()->height(), card->list()->widget()->height());
  // The list is 10 pixels taller than the two rows together.
  EXPECT_EQ(card->list()->height(), dockerRow->height() + vboxRow->height() + 10);
}

TEST(VirtualDisksCard, ThreeImagesScrollWithinTheCap) {
  DeveloperHome home(DeveloperHome::Disks::three);
  home.scan();
  VirtualDisksCardShown shown(*home.state);
  ASSERT_EQ(diskRows(shown.card()).size(), 3);
  // Three rows exceed the cap, so the list is held at 230 pixels and the scroll bar gets a range.
  EXPECT_EQ(shown.card()->list()->height(), 230);
  EXPECT_GT(shown.card()->list()->verticalScrollBar()->maximum(), 0);
}

TEST(VirtualDisksCard, CopyingPutsOnlyTheCommandOnTheClipboardAndMovesTheCopiedMark) {
  DeveloperHome home(DeveloperHome::Disks::twoDockerImages);
  home.scan();
  VirtualDisksCardShown shown(*home.state);
  VirtualDisksCard* card = shown.card();
  ASSERT_EQ(card->disks().size(), 2u);
  QWidget* first = diskRow(card, card->disks()[0].path);
  QWidget* second = diskRow(card, card->disks()[1].path);
  ASSERT_TRUE(first && second);

  // Whatever the clipboard held before, with its other formats, is replaced.
  auto* before = new QMimeData;
  before->setHtml(QStringLiteral("<b>old</b>"));
  before->setData(QStringLiteral("application/x-other"), "x");
  QGuiApplication::clipboard()->setMimeData(before);

  part<QPushButton>(first, names::virtualDiskCopy)->click();
  const QMimeData* now = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(now);
  // Only text/plain remains: the HTML and the custom format set above are gone.
  EXPECT_EQ(now->formats(), QStringList{QStringLiteral("text/plain")});
  EXPECT_EQ(now->text(), QStringLiteral("docker system prune"));
  // Same command on both rows: only the one copied from says so.
  EXPECT_EQ(buttonText(first), QStringLiteral("Copied"));
  EXPECT_EQ(buttonText(second), QStringLiteral("Copy Command"));
  // The mark is kept by image path, which is why two rows with the same command can be told apart.
  EXPECT_EQ(card->copied(), card->disks()[0].path);

  part<QPushButton>(second, names::virtualDiskCopy)->click();
  EXPECT_EQ(buttonText(first), QStringLiteral("Copy Command"));
  EXPECT_EQ(buttonText(second), QStringLiteral("Copied"));
  // Clicking the marked row again leaves the mark on it rather than clearing it.
  part<QPushButton>(second, names::virtualDiskCopy)->click();
  EXPECT_EQ(buttonText(second), QStringLiteral("Copied"));

  // A refresh with the same images keeps the mark (nothing is rebuilt, nothing is cleared).
  card->refresh();
  EXPECT_EQ(buttonText(second), QStringLiteral("Copied"));
}

// The images are found off the UI thread; while they are, the card shows what it shows without
// images (nothing), then their rows once found.
TEST(VirtualDisksCard, TheImagesAreFoundOffTheUiThreadAndShownOnceFound) {
  DeveloperHome home(DeveloperHome::Disks::two);
  home.scan();
  WatchedSearches& searches = *home.diskSearches;
  // holdFirst makes the first search wait at the gate, so the card can be seen while loading is
  // still true.
  searches.holdFirst = true;
  DeveloperView view(*home.state);
  view.resize(1100, 900);
  view.show();
  // Either condition ends the wait, so a search run on the UI thread is reported at once by the
  // assertion below instead of timing out.
  waitOrFail([&] { return searches.gate.someoneWaiting() || searches.onUiThread; }, "the search waits at the gate");
  ASSERT_FALSE(searches.onUiThread) << "the scan's files were gone through on the UI thread";
  settle();
  EXPECT_TRUE(home.state->virtualDisksLoading());
  // While loading, the card looks as it does with no images: hidden and without rows.
  EXPECT_FALSE(view.disksCard()->isVisible());
  EXPECT_TRUE(diskRows(view.disksCard()).isEmpty());

  searches.gate.open();
  waitOrFail([&] { return !home.state->virtualDisksLoading(); }, "the disk images are found");
  settle();
  EXPECT_TRUE(view.disksCard()->isVisible());
  EXPECT_EQ(diskRows(view.disksCard()).size(), 2);
  // Opening the gate finishes the one held search; no second search was started.
  EXPECT_EQ(searches.count, 1);
}

// A list found from a scan replaced while the search ran is never published: the images are found
// again from the scan on screen.
TEST(VirtualDisksCard, AListOfAReplacedScanIsDroppedAndFoundAgain) {
  DeveloperHome home(DeveloperHome::Disks::two);
  home.scan();
  WatchedSearches& searches = *home.diskSearches;
  searches.holdFirst = true;
  std::vector<size_t> published;
  // Records the size of each list published after loading ends; signals emitted while loading is
  // still true are ignored.
  QObject::connect(home.state.get(), &AppState::virtualDisksChanged, [&] {
    if (!home.state->virtualDisksLoading()) published.push_back(home.state->virtualDisks().size());
  });
  home.state->loadVirtualDisks();
  waitOrFail([&] { return searches.gate.someoneWaiting() || searches.onUiThread; }, "the search waits at the gate");
  ASSERT_FALSE(searches.onUiThread);

  // Removing the VirtualBox image and scanning again while the first search is held leaves that
  // search working from a replaced scan.
  std::filesystem::remove(home.path("VirtualBox VMs/ubuntu/ubuntu.vdi"));
  home.scan();  // a new scan, with one image left, while the first search still holds the old one
  searches.gate.open();
  // A second search must run for the new scan; count == 2 shows the first result was not taken as
  // final.
  waitOrFail([&] { return searches.count == 2 && !home.state->virtualDisksLoading(); }, "the images are found again");
  // Lets the first search's late result be handled before published is checked.
  home.state->waitForBackgroundWork();
  settle();
  ASSERT_EQ(home.state->virtualDisks().size(), 1u);
  EXPECT_EQ(home.state->virtualDisks()[0].owner, "Docker Desktop");
  // A count of 2 would mean the list of the replaced scan, which still had the VirtualBox image,
  // was published.
  for (size_t count : published) EXPECT_EQ(count, 1u) << "a list of the replaced scan was published";
}
