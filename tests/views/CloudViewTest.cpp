// The iCloud Drive screen: its derived values as tables, and the screen over reports of a fake
// iCloud provider on a fixture home laid out like a Mac's (Library/Mobile Documents), over hand-made
// reports, and over this system's own provider, which has no iCloud.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

#include "app/ObjectNames.h"
#include "app/components/SelectionBar.h"
#include "app/components/StatTile.h"
#include "app/components/SymbolView.h"
#include "model/Formatting.h"
#include "platform/Paths.h"
#include "shell/SectionRouter.h"
#include "support/qt/AppFixture.h"
#include "support/qt/FakeEngines.h"
#include "views/ExplorerFixture.h"
#include "views/cleanup/CloudList.h"
#include "views/cleanup/CloudView.h"
#include "views/cleanup/logic/CloudSelection.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A decimal megabyte, which formats as a whole "MB" value (9 * kMB shows as "9 MB").
constexpr int64_t kMB = 1'000'000;

// Builds an item named after the last component of its path; items count as uploaded unless told
// otherwise.
CloudItem item(const std::string& path, int64_t size, bool uploaded = true) {
  return {path, lastPathComponent(path), size, uploaded};
}

// The folder is titled after its last path component, is not an app container, and its localSize
// is the sum of its items' sizes, so tests only give the items and the cloud-only amount.
CloudFolder folder(const std::string& path, std::vector<CloudItem> items, int64_t cloudOnly = 0) {
  CloudFolder f{path, lastPathComponent(path), false, 0, cloudOnly, 0, std::move(items)};
  for (const CloudItem& i : f.items) f.localSize += i.size;
  return f;
}

// count items named f0 to f(count - 1), each of kMB bytes.
CloudFolder numbered(const std::string& path, size_t count) {
  std::vector<CloudItem> items;
  for (size_t i = 0; i < count; ++i) items.push_back(item(path + "/f" + std::to_string(i), kMB));
  return folder(path, std::move(items));
}

// iCloud as a Mac would report the fixture files: everything downloaded; a file whose name holds
// "uploading" is not yet in iCloud whole, one whose name holds "cloudonly" is not downloaded. An
// eviction leaves the ".NAME.icloud" stand-in in the file's place, as iCloud does.
class FixtureCloud : public CloudProvider {
 public:
  // lstat does not follow a symbolic link and returns nullopt for a path that is gone; st_blocks
  // counts 512-byte units, so their product is the space the file really occupies.
  std::optional<CloudResourceValues> resourceValues(const std::string& path) const override {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    CloudResourceValues v;
    v.isRegularFile = S_ISREG(st.st_mode);
    v.fileSize = st.st_size;
    v.totalFileAllocatedSize = static_cast<int64_t>(st.st_blocks) * 512;
    const std::string name = lastPathComponent(path);
    v.downloadingStatus = name.find("cloudonly") != std::string::npos ? CloudDownloadingStatus::notDownloaded
                                                                      : CloudDownloadingStatus::current;
    v.isUploaded = name.find("uploading") == std::string::npos;
    return v;
  }
  // Eviction renames the file to .NAME.icloud beside it, so afterwards the old path no longer
  // exists and the new one does; a failed rename returns a message instead of nullopt.
  std::optional<std::string> evictUbiquitousItem(const std::string& path) const override {
    const std::string stub = parentPath(path) + "/." + lastPathComponent(path) + ".icloud";
    if (::rename(path.c_str(), stub.c_str()) != 0) return std::string("No such file.");
    return std::nullopt;
  }
  std::optional<std::string> applicationPath(const std::string&) const override { return std::nullopt; }
};

// A state whose iCloud engines are given by the test, and its iCloud Drive screen.
struct CloudScreen {
  AppFixture fixture;
  FakeServices services;
  std::unique_ptr<AppState> state;
  std::unique_ptr<CloudView> view;

  // The callback edits the environment before AppState is built from it; waiting for the volume
  // and for background work lets every test start with nothing running.
  explicit CloudScreen(std::function<void(AppEnvironment&)> engines = {}) {
    AppEnvironment env = fixture.environment();
    if (engines) engines(env);
    state = std::make_unique<AppState>(env);
    waitForVolume(*state);
    state->waitForBackgroundWork();
  }
  // The view is released first and the state's background work drained next, so no job started by
  // the screen is still running when the state is destroyed.
  ~CloudScreen() {
    view.reset();
    state->waitForBackgroundWork();
  }
  // Every call builds a new view over the same state, which is how a test makes a second visit to
  // the screen.
  void show() {
    view = std::make_unique<CloudView>(*state);
    view->resize(1040, 680);
    view->show();
    settle();
  }
  void waitLoaded() {
    waitOrFail([&] { return state->cloud() && !state->cloudLoading(); }, "the iCloud report is published");
    settle();
  }

  CloudList* list() const { return view->list(); }
  CloudListModel* model() const { return list()->cloudModel(); }
  // isVisibleTo(view) judges visibility against the view alone, so these checks do not depend on
  // the top-level window being on screen.
  bool tilesShown() const {
    return view->findChild<QWidget*>(QLatin1String(names::cloudTiles))->isVisibleTo(view.get());
  }
  bool emptyShown() const {
    return view->findChild<QWidget*>(QLatin1String(names::cloudEmptyState))->isVisibleTo(view.get());
  }
  bool readingShown() const {
    return view->findChild<QWidget*>(QLatin1String(names::cloudReading))->isVisibleTo(view.get());
  }
  bool listShown() const { return list()->isVisibleTo(view.get()); }
  QString emptyTitle() const { return view->findChild<QLabel*>(QLatin1String(names::cloudEmptyTitle))->text(); }
  QString emptySymbol() const {
    return view->findChild<QWidget*>(QLatin1String(names::cloudEmptyState))->findChild<SymbolView*>()->symbol();
  }
  // The tiles come in the order of CloudTotals: on this computer, can be freed, only in iCloud.
  QString tileValue(int n) const { return view->findChildren<StatTile*>()[n]->value(); }
  QPushButton* refreshButton() const { return view->findChild<QPushButton*>(QLatin1String(names::cloudRefresh)); }
  SelectionBar* bar() const { return view->selectionBar(); }

  // ASSERT_FALSE returns from this helper on an empty rect (a row not laid out or not found), so
  // no click lands at the viewport's origin.
  void click(const QRect& rect) {
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    settle();
  }
  // The chevron opens or closes a folder row; the check box toggles the folder's or file's
  // selection.
  void toggleFolder(const std::string& path) { click(list()->chevronRect(model()->rowOfFolder(path))); }
  void tickFolder(const std::string& path) { click(list()->checkRect(model()->rowOfFolder(path))); }
  void tickFile(const std::string& path) { click(list()->checkRect(model()->rowOfItem(path))); }
  // The buttons are found by object name, so the text on them can change without breaking these
  // tests.
  void answerConfirmation(const char* button) {
    ASSERT_TRUE(view->confirmation());
    auto* b = view->confirmation()->findChild<QPushButton*>(QLatin1String(button));
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
  }
};

}  // namespace

// ---- Derived values ----------------------------------------------------------------------------

TEST(CloudSelection, AnOpenFolderListsAtMost300ItemsThenCountsTheRest) {
  // more is the number of items the "more" row announces beyond the listed ones.
  struct Case {
    size_t items;
    bool open;
    size_t itemRows;
    int64_t more;  // 0: no "more" line
  };
  for (const Case& c : {Case{3, false, 0, 0}, Case{3, true, 3, 0}, Case{300, true, 300, 0}, Case{301, true, 300, 1},
                        Case{1000, true, 300, 700}}) {
    // The second folder has no items but 5 MB only in iCloud; it yields no row, so the first row
    // is always folder 0.
    CloudReport report{{numbered("/i/A", c.items), folder("/i/empty", {}, 5 * kMB)}, true};
    const auto rows = cloudRows(report, c.open ? StringSet{"/i/A"} : StringSet{});
    size_t itemRows = 0;
    int64_t more = 0;
    for (const CloudRow& r : rows) {
      if (r.kind == CloudRow::Kind::item) ++itemRows;
      if (r.kind == CloudRow::Kind::more) more = r.more;
    }
    EXPECT_EQ(rows.front(), (CloudRow{CloudRow::Kind::folder, 0, 0, 0})) << c.items;
    EXPECT_EQ(itemRows, c.itemRows) << c.items;
    EXPECT_EQ(more, c.more) << c.items;
    // A folder without items is not listed.
    EXPECT_EQ(rows.size(), 1 + c.itemRows + (c.more ? 1 : 0)) << c.items;
  }
  EXPECT_EQ(cloudMoreText(1), QStringLiteral("… and 1 more"));
  // The count is grouped by thousands.
  EXPECT_EQ(cloudMoreText(1200), QStringLiteral("… and 1,200 more"));
}

TEST(CloudSelection, AFolderBoxCountsAndTicksOnlyItsUploadedFiles) {
  // a and b are uploaded and u is still uploading, so the folder box only ever counts a and b.
  const CloudFolder mixed =
      folder("/i/M", {item("/i/M/a", 3 * kMB), item("/i/M/b", 2 * kMB), item("/i/M/u", kMB, false)});
  const CloudFolder uploading = folder("/i/U", {item("/i/U/x", kMB, false), item("/i/U/y", kMB, false)});
  struct Case {
    const char* what;
    const CloudFolder& folder;
    StringSet selected;
    bool on, faded, enabled;
  };
  // Selecting only u leaves the box off and not faded, because u does not count; a folder whose
  // files are all still uploading has nothing to tick, so its box is disabled.
  const Case cases[] = {
      {"nothing selected", mixed, {}, false, false, true},
      {"some selected", mixed, {"/i/M/a"}, false, true, true},
      {"every uploaded file selected", mixed, {"/i/M/a", "/i/M/b"}, true, false, true},
      {"the uploading file selected alone", mixed, {"/i/M/u"}, false, false, true},
      {"all still uploading", uploading, {"/i/U/x"}, false, false, false},
  };
  for (const Case& c : cases) {
    const CloudFolderCheck check = cloudFolderCheck(c.folder, c.selected);
    EXPECT_EQ(check.on, c.on) << c.what;
    EXPECT_EQ(check.faded, c.faded) << c.what;
    EXPECT_EQ(check.enabled, c.enabled) << c.what;
  }
  // On adds the uploaded files only; off removes them and leaves a selected uploading file alone.
  EXPECT_EQ(cloudFolderToggled(mixed, {"/x"}, true), (StringSet{"/i/M/a", "/i/M/b", "/x"}));
  // Paths outside the folder, like /x, are kept in either direction.
  EXPECT_EQ(cloudFolderToggled(mixed, {"/i/M/a", "/i/M/b", "/i/M/u"}, false), (StringSet{"/i/M/u"}));
}

TEST(CloudSelection, SelectedFilesFollowTheReportAndUnknownPathsCountForNothing) {
  const std::optional<CloudReport> report =
      CloudReport{{folder("/i/A", {item("/i/A/big", 5 * kMB), item("/i/A/mid", 2 * kMB)}),
                   folder("/i/B", {item("/i/B/one", 3 * kMB, false)}, 7 * kMB), folder("/i/C", {}, 4 * kMB)},
                  true};
  // "/gone" is in no folder, and the set's order differs from the report's.
  const StringSet selected{"/i/B/one", "/i/A/mid", "/gone", "/i/A/big"};
  const auto files = cloudSelectedFiles(report, selected);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].path, "/i/A/big");  // folders in report order, items in folder order
  EXPECT_EQ(files[1].path, "/i/A/mid");
  EXPECT_EQ(files[2].path, "/i/B/one");
  // 5 + 2 + 3 MB: the sizes of the three files found in the report.
  EXPECT_EQ(cloudSelectedSize(files), 10 * kMB);
  // Pruning keeps only paths the report still holds; with no report, nothing is kept.
  EXPECT_EQ(prunedCloudSelection(report, selected), (StringSet{"/i/A/big", "/i/A/mid", "/i/B/one"}));
  EXPECT_TRUE(prunedCloudSelection(std::nullopt, selected).empty());
  EXPECT_TRUE(cloudSelectedFiles(std::nullopt, selected).empty());

  // onThisMac sums every item (5 + 2 + 3 = 10 MB); canBeFreed counts only the uploaded ones (5 + 2
  // = 7 MB, since "one" is still uploading); onlyInICloud sums the folders' cloud-only amounts (7
  // + 4 = 11 MB).
  const CloudTotals totals = cloudTotals(*report);
  EXPECT_EQ(totals.onThisMac, 10 * kMB);
  EXPECT_EQ(totals.canBeFreed, 7 * kMB);
  EXPECT_EQ(totals.onlyInICloud, 11 * kMB);
  EXPECT_EQ(cloudDownloadedTotal(report), 10 * kMB);
  EXPECT_EQ(cloudDownloadedTotal(std::nullopt), std::nullopt);
  // C has no items, so only A and B are shown.
  EXPECT_EQ(cloudShownFolders(*report), (std::vector<size_t>{0, 1}));

  EXPECT_EQ(cloudFolderCaption(report->folders[0]), QStringLiteral("2 downloaded files"));
  EXPECT_EQ(cloudFolderCaption(report->folders[1]), QStringLiteral("1 downloaded file · 7 MB more only in iCloud"));
  // No report yet means reading; a report that is not available means not in use; any other report
  // gives the summary.
  EXPECT_EQ(cloudBody(std::nullopt), CloudBody::reading);
  EXPECT_EQ(cloudBody(CloudReport{{}, false}), CloudBody::notInUse);
  EXPECT_EQ(cloudBody(*report), CloudBody::summary);
}

// ---- The screen --------------------------------------------------------------------------------

TEST(CloudView, OnThisSystemWithoutICloudItShowsTheNotInUseState) {
  // The real inspection and the system's own provider on a home without "Library/Mobile Documents".
  CloudScreen s;
  // The first show starts the inspection; waitLoaded waits until it is published.
  s.show();
  s.waitLoaded();
  EXPECT_FALSE(s.state->cloud()->isAvailable);
  EXPECT_TRUE(s.emptyShown());
  EXPECT_FALSE(s.tilesShown());
  EXPECT_FALSE(s.listShown());
  EXPECT_EQ(s.emptyTitle(), QStringLiteral("iCloud Drive isn’t in use on this computer"));
  EXPECT_EQ(s.emptySymbol(), QStringLiteral("icloud.slash"));
  EXPECT_FALSE(s.bar()->isVisibleTo(s.view.get()));
  EXPECT_TRUE(s.refreshButton()->isEnabled());
}

TEST(CloudView, ReadsOnTheFirstVisitOnlyAndKeepsThePreviousReportWhileRefreshing) {
  // Both calls get the same answer, and each is held until opened, so the test decides when each
  // read ends.
  Scripted<CloudReport> inspection;
  inspection.answer(CloudReport{{folder("/i/C", {}, 9 * kMB)}, true});
  auto first = inspection.holdCall(1);
  auto second = inspection.holdCall(2);
  CloudScreen s([&](AppEnvironment& env) { env.inspectICloud = [inspection] { return inspection.take(); }; });
  s.show();
  // Until the first read ends, only the reading state shows, and Refresh cannot start a second
  // read.
  EXPECT_TRUE(s.readingShown());
  EXPECT_FALSE(s.tilesShown());
  EXPECT_FALSE(s.refreshButton()->isEnabled());
  first->open();
  s.waitLoaded();
  // Folders without items: the tiles and "Nothing big is downloaded".
  EXPECT_TRUE(s.tilesShown());
  EXPECT_TRUE(s.emptyShown());
  EXPECT_EQ(s.emptyTitle(), QStringLiteral("Nothing big is downloaded"));
  EXPECT_EQ(s.emptySymbol(), QStringLiteral("checkmark.icloud"));
  // Tile 0 reads "Zero KB" because the only folder has no items; tile 2 shows its 9 MB only in
  // iCloud.
  EXPECT_EQ(s.tileValue(0), QStringLiteral("Zero KB"));
  EXPECT_EQ(s.tileValue(2), QStringLiteral("9 MB"));

  // A refresh keeps the report on screen and disables the button; a second visit reads nothing.
  QTest::mouseClick(s.refreshButton(), Qt::LeftButton);
  settle();
  // The refresh is held on call 2, so the button stays disabled while the previous report stays
  // visible.
  EXPECT_FALSE(s.refreshButton()->isEnabled());
  EXPECT_TRUE(s.emptyShown());
  second->open();
  s.waitLoaded();
  EXPECT_EQ(inspection.calls(), 2);
  // A new view over the same state: the report is already published, so no third read starts.
  s.show();
  s.state->waitForBackgroundWork();
  EXPECT_EQ(inspection.calls(), 2);
}

TEST(CloudView, OpenFoldersShow300RowsAndCountTheRest) {
  // Big has one item over the 300-row cap, Exact has exactly 300.
  CloudScreen s([](AppEnvironment& env) {
    env.inspectICloud = [] { return CloudReport{{numbered("/i/Big", 301), numbered("/i/Exact", 300)}, true}; };
  });
  s.show();
  s.waitLoaded();
  EXPECT_EQ(s.model()->rowCount(), 2);
  // The accessible description names the chevron's next action, so a closed folder reads "Expand".
  EXPECT_EQ(s.model()->index(1).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Expand"));
  s.toggleFolder("/i/Exact");
  EXPECT_EQ(s.model()->index(1).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Collapse"));
  // Only Exact is open: 2 folder rows + 300 items = 302.
  EXPECT_EQ(s.model()->rowCount(), 302);
  s.toggleFolder("/i/Big");
  // Big is listed first, so rows 1 to 300 are its items and row 301 its "more" row, ahead of
  // Exact's row and items: 2 + 300 + 1 + 300 = 603.
  ASSERT_EQ(s.model()->rowCount(), 2 + 300 + 1 + 300);
  EXPECT_EQ(s.model()->index(301).data().toString(), QStringLiteral("… and 1 more"));
  EXPECT_EQ(s.view->expanded(), (StringSet{"/i/Big", "/i/Exact"}));
  s.toggleFolder("/i/Big");
  EXPECT_EQ(s.model()->rowCount(), 302);
}

TEST(CloudView, TicksFilesAndFoldersOfRealDownloadsAndRemovesThemAfterConfirming) {
  // The real inspection and eviction run over FixtureCloud, so files on the fixture home decide
  // the report and evictions really rename files.
  auto provider = std::make_shared<FixtureCloud>();
  CloudScreen s([provider](AppEnvironment& env) {
    env.inspectICloud = [provider, home = env.places.home] { return inspectICloud(home, *provider); };
    env.evictICloudItems = [provider](const std::vector<CloudItem>& items) {
      return evictICloudItems(items, *provider);
    };
  });
  TreeBuilder drive(s.fixture.home / "Library/Mobile Documents/com~apple~CloudDocs");
  // Photos ends up with 3, 2 and 1 MiB on disk, of which only 5 MiB is uploaded; cloudonly-album
  // is not downloaded; the notes container holds 2 MiB.
  const std::string photo = drive.allocatedFile("Photos/beach.jpg", 3 << 20);
  const std::string movie = drive.allocatedFile("Photos/trip.mov", 2 << 20);
  const std::string uploading = drive.allocatedFile("Photos/uploading-clip.mov", 1 << 20);
  drive.file("Photos/cloudonly-album.zip", 7 * kMB);
  const std::string notes = TreeBuilder(s.fixture.home / "Library/Mobile Documents/iCloud~com~example~notes")
                                .allocatedFile("Documents/notes.db", 2 << 20);
  const std::string photos = drive.path("Photos");
  s.show();
  s.waitLoaded();
  ASSERT_EQ(s.model()->rowCount(), 2);
  EXPECT_EQ(s.model()->index(0).data().toString(), QStringLiteral("Photos"));
  // Can be freed counts the uploaded downloads: 3 + 2 + 2 MiB = 7 MiB, leaving out the file still
  // uploading.
  EXPECT_EQ(s.tileValue(1), QString::fromStdString(formatBytes(7 << 20)));

  // A file box, then the folder box: the uploaded files only, never the one still uploading.
  s.toggleFolder(photos);
  s.tickFile(photo);
  EXPECT_EQ(s.view->selected(), (StringSet{photo}));
  EXPECT_TRUE(cloudFolderCheck(*s.model()->folder(0), s.view->selected()).faded);
  // The uploading file's box is disabled, so the click changes nothing.
  s.tickFile(uploading);
  EXPECT_EQ(s.view->selected(), (StringSet{photo}));
  // The folder box then adds the remaining uploaded file and never the uploading one; a second
  // click removes both.
  s.tickFolder(photos);
  EXPECT_EQ(s.view->selected(), (StringSet{photo, movie}));
  s.tickFolder(photos);
  EXPECT_TRUE(s.view->selected().empty());
  s.tickFolder(photos);
  // The notes folder row's path is the container itself, the part before "/Documents".
  s.tickFolder(notes.substr(0, notes.find("/Documents")));
  // Collapsing keeps the files selected; they count in the bar.
  s.toggleFolder(photos);
  EXPECT_EQ(s.bar()->values().count, 3);
  // The bar sums 3 + 2 + 2 MiB for the photo, the movie and the notes file.
  EXPECT_EQ(s.bar()->values().size, (3 << 20) + (2 << 20) + (2 << 20));
  EXPECT_EQ(s.bar()->values().actionTitle, QStringLiteral("Remove Downloads…"));

  // Cancel keeps the selection.
  emit s.bar()->actionRequested();
  ASSERT_TRUE(s.view->confirmation());
  EXPECT_EQ(s.view->confirmation()->text(), QStringLiteral("Remove the downloads of 3 files?"));
  s.answerConfirmation(names::cloudConfirmCancel);
  EXPECT_FALSE(s.view->confirmation());
  EXPECT_EQ(s.view->selected().size(), 3u);
  EXPECT_TRUE(pathExists(photo));

  emit s.bar()->actionRequested();
  // Confirming clears the selection and hides the bar at once; waitLoaded then waits for the
  // eviction and the reload that follows it.
  s.answerConfirmation(names::cloudConfirmRemove);
  EXPECT_TRUE(s.view->selected().empty());
  EXPECT_FALSE(s.bar()->isVisibleTo(s.view.get()));
  s.waitLoaded();
  ASSERT_TRUE(s.state->toast());
  EXPECT_EQ(s.state->toast()->message, QString::fromStdString(formatBytes(7 << 20)) + QStringLiteral(" freed"));
  EXPECT_FALSE(pathExists(photo));
  EXPECT_TRUE(pathExists(uploading));
  // FixtureCloud renamed the photo to its .icloud file, so the original path is gone and the new
  // one exists.
  EXPECT_TRUE(pathExists(drive.path("Photos/.beach.jpg.icloud")));
  // Only the file still uploading is left downloaded.
  ASSERT_EQ(s.model()->rowCount(), 1);
  EXPECT_EQ(s.view->expanded(), StringSet{});
}

TEST(CloudView, DeselectAndReloadsPruneTheSelectionOnlyWhenTheTotalChanges) {
  auto answer = std::make_shared<CloudReport>(
      CloudReport{{folder("/i/A", {item("/i/A/a", 4 * kMB), item("/i/A/b", 2 * kMB)})}, true});
  // The answer is read under this lock, because the test rewrites it between loads while an
  // inspection may be running on another thread.
  auto mutex = std::make_shared<std::mutex>();
  CloudScreen s([answer, mutex](AppEnvironment& env) {
    env.inspectICloud = [answer, mutex] {
      std::lock_guard lock(*mutex);
      return *answer;
    };
  });
  s.show();
  s.waitLoaded();
  s.toggleFolder("/i/A");
  s.tickFolder("/i/A");
  ASSERT_EQ(s.view->selected(), (StringSet{"/i/A/a", "/i/A/b"}));
  // The bar's clear signal empties the selection only.
  emit s.bar()->clearRequested();
  settle();
  EXPECT_TRUE(s.view->selected().empty());
  EXPECT_EQ(s.view->expanded(), StringSet{"/i/A"});  // the open folder stays open
  s.tickFolder("/i/A");

  // "b" is gone but another file makes up the same total: "b" stays selected and counts for nothing.
  {
    std::lock_guard lock(*mutex);
    *answer = CloudReport{{folder("/i/A", {item("/i/A/a", 4 * kMB), item("/i/A/c", 2 * kMB)})}, true};
  }
  s.view->load();
  s.waitLoaded();
  EXPECT_EQ(s.view->selected(), (StringSet{"/i/A/a", "/i/A/b"}));
  EXPECT_EQ(s.bar()->values().count, 1);
  // A total that changes keeps only the paths still in the report.
  {
    std::lock_guard lock(*mutex);
    *answer = CloudReport{{folder("/i/A", {item("/i/A/a", 4 * kMB)})}, true};
  }
  s.view->load();
  s.waitLoaded();
  EXPECT_EQ(s.view->selected(), (StringSet{"/i/A/a"}));
}

TEST(CloudView, WhileEvictingTheListIsCoveredAndRefreshDisabled) {
  Scripted<EvictionReport> eviction;
  // The first eviction is held, so the state during eviction can be checked before it ends.
  auto held = eviction.holdCall(1);
  CloudScreen s([&](AppEnvironment& env) {
    env.inspectICloud = [] { return CloudReport{{folder("/i/A", {item("/i/A/a", 4 * kMB, true)})}, true}; };
    env.evictICloudItems = [eviction](const std::vector<CloudItem>&) { return eviction.take(); };
  });
  s.show();
  s.waitLoaded();
  EXPECT_FALSE(s.list()->isLoadingShown());
  s.toggleFolder("/i/A");
  s.tickFile("/i/A/a");
  // removeDownloads is called directly, without the confirmation dialog.
  s.view->removeDownloads();
  EXPECT_TRUE(s.list()->isLoadingShown());
  EXPECT_FALSE(s.refreshButton()->isEnabled());
  EXPECT_TRUE(s.listShown());  // the previous report stays on screen
  // Releasing the eviction lets it finish; the reload that follows clears the overlay and enables
  // Refresh again.
  held->open();
  s.waitLoaded();
  EXPECT_FALSE(s.list()->isLoadingShown());
  EXPECT_TRUE(s.refreshButton()->isEnabled());
}

TEST(CloudView, ShowInFinderRevealsTheFileAndAnUploadingFileCannotBeTicked) {
  // The path is filled in once the file exists, after the state is built; the lambda reads it only
  // when the inspection runs, when the screen is shown.
  auto real = std::make_shared<std::string>();
  CloudScreen s([real](AppEnvironment& env) {
    env.inspectICloud = [real] { return CloudReport{{folder("/i/A", {item(*real, 4 * kMB, false)})}, true}; };
  });
  *real = TreeBuilder(s.fixture.home.home()).file("Downloads/clip.mov", 1);
  s.show();
  s.waitLoaded();
  s.toggleFolder("/i/A");
  EXPECT_EQ(s.list()->menuFor(0), nullptr);  // folder rows have no menu
  // The tooltip explains why the box is disabled: the item is not uploaded.
  EXPECT_EQ(s.model()->index(1).data(Qt::ToolTipRole).toString(),
            QStringLiteral("Its download can be removed once iCloud has the whole file."));
  // menuFor returns a menu with no parent, so the unique_ptr deletes it.
  std::unique_ptr<QMenu> menu(s.list()->menuFor(1));
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Show in Files"));
  // Triggering the one action passes the file's path to the reveal service that FakeServices
  // records.
  menu->actions().front()->trigger();
  EXPECT_EQ(s.services.revealed, std::vector<std::string>{*real});
  s.tickFile(*real);
  EXPECT_TRUE(s.view->selected().empty());  // still uploading: its box is disabled
  // A's only file is still uploading, so its folder box is disabled too.
  s.tickFolder("/i/A");
  EXPECT_TRUE(s.view->selected().empty());
}

// A box that cannot be ticked (a file still uploading, a folder with nothing it could remove) looks
// it: faded against its row, where a box that can be ticked stands out.
TEST(CloudView, ABoxThatCannotBeTickedLooksDisabled) {
  CloudScreen s([](AppEnvironment& env) {
    env.inspectICloud = [] {
      return CloudReport{
          {folder("/i/A", {item("/i/A/done.mov", 4 * kMB, true), item("/i/A/sending.mov", 4 * kMB, false)}),
           folder("/i/B", {item("/i/B/sending.mov", 4 * kMB, false)})},
          true};
    };
  });
  s.show();
  s.waitLoaded();
  s.toggleFolder("/i/A");
  // A grab of the viewport with folder A open, so both kinds of row are painted.
  const QImage shot = s.list()->viewport()->grab().toImage();
  // How far the box's most contrasting pixel lies from the row's ground just above it.
  auto ink = [&](const QRect& box) {
    const QColor ground = shot.pixelColor(box.center().x(), box.top() - 3);
    int most = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        most = std::max(most, std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                                  std::abs(c.blue() - ground.blue()));
      }
    return most;
  };
  const int enabledItem = ink(s.list()->checkRect(s.model()->rowOfItem("/i/A/done.mov")));
  const int disabledItem = ink(s.list()->checkRect(s.model()->rowOfItem("/i/A/sending.mov")));
  const int enabledFolder = ink(s.list()->checkRect(s.model()->rowOfFolder("/i/A")));
  const int disabledFolder = ink(s.list()->checkRect(s.model()->rowOfFolder("/i/B")));
  // The enabled box must stand clearly apart from its row, and each disabled box must show under
  // 60% of its enabled counterpart's ink: with an enabled value of 200, a disabled value must stay
  // below 120.
  EXPECT_GT(enabledItem, 60);
  EXPECT_LT(disabledItem, enabledItem * 6 / 10);
  EXPECT_LT(disabledFolder, enabledFolder * 6 / 10);
}

TEST(CloudView, TheRouterShowsItForTheCloudSection) {
  AppFixture f;
  AppState state(f.environment());
  // Background work is drained before the screen is built and again before the state is destroyed.
  state.waitForBackgroundWork();
  // makeScreen returns a widget with no parent, which the unique_ptr owns.
  std::unique_ptr<QWidget> screen(SectionRouter::makeScreen(AppSection::cloud, state));
  EXPECT_TRUE(qobject_cast<CloudView*>(screen.get()));
  state.waitForBackgroundWork();
}
