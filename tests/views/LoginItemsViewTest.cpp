// The Login Items screen over launchd folders laid out like a Mac's in a temporary home, read and
// removed by the real engine; launchctl and the administrator's runner are spies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "app/ObjectNames.h"
#include "app/components/SymbolView.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "shell/SectionRouter.h"
#include "support/ScopeName.h"
#include "support/qt/AppFixture.h"
#include "support/qt/FakeEngines.h"
#include "views/ExplorerFixture.h"
#include "views/cleanup/LaunchItemList.h"
#include "views/cleanup/LoginItemsView.h"
#include "views/cleanup/SystemDataView.h"

using namespace tolvex;
using namespace tolvex::test;
using Scope = LaunchItem::Scope;
using Status = PrivilegedResult::Status;

namespace {

// Drives the real Login Items screen over launchd, autostart and systemd folders built in a
// temporary home. `LaunchFolders` wraps the real loaders so that each load is counted and can be
// held at a `Gate`, and removals can be held at `removeGate`. Unprivileged process calls are
// recorded and answered as absent; administrator calls are recorded and answered by the swappable
// `privileged` function. `show` builds the view and waits for its first load, and `removeByClick`
// clicks a row's control, then waits for a new message and a later load. Tests check rows,
// messages, files, the Trash, history and the recorded calls. `plist` writes a minimal XML
// property list.
std::string plist(const std::string& label, const std::optional<std::string>& program, bool runAtLoad = false,
                  bool keepAlive = false) {
  // Optional keys are appended only when asked for, so `std::nullopt` yields an item with no
  // Program key at all.
  std::string body = "<key>Label</key><string>" + label + "</string>";
  if (program) body += "<key>Program</key><string>" + *program + "</string>";
  if (runAtLoad) body += "<key>RunAtLoad</key><true/>";
  if (keepAlive) body += "<key>KeepAlive</key><true/>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

// A Mac's three launchd folders under the temporary home, and the spies standing in for launchctl
// and the administrator's runner. The spies are called from the screen's worker threads.
struct LaunchFolders {
  AppFixture fixture;
  FakeServices services;
  // The Mac-like folders live under "mac" in the temporary home, kept apart from the autostart and
  // systemd folders the context points at.
  TreeBuilder tree{fixture.home / "mac"};
  // Built in the constructor, after `fixture`, because it needs the fixture's environment.
  std::unique_ptr<AppState> state;
  std::unique_ptr<LoginItemsView> view;

  // Held through a shared_ptr and captured by value in every wrapper lambda, so a worker thread
  // that outlives the view still records into live storage.
  struct Calls {
    // Guards `process`, `privileged` and `loadGates`; `loads` is atomic and is read without it.
    std::mutex mutex;
    std::vector<std::vector<std::string>> process, privileged;
    std::atomic<int> loads{0};
    std::map<int, std::shared_ptr<Gate>> loadGates;  // load number (from 1) -> where it waits
  };
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
  // What an administrator step answers; by default the step runs as the user would run it.
  std::shared_ptr<std::function<PrivilegedResult(const std::vector<std::string>&)>> privileged =
      std::make_shared<std::function<PrivilegedResult(const std::vector<std::string>&)>>(
          [](const std::vector<std::string>& argv) {
            // launchctl and systemctl stand still; a move runs as the user would run it.
            if (argv[0] == kLaunchctlPath || argv[0] == kSystemctlPath) return PrivilegedResult{Status::succeeded, {}};
            // Any other step (the cat, mv or rm of a move) really runs, so files truly leave the
            // folders.
            ProcessOptions options;
            options.rawOutput = true;
            auto result = runProcess(argv, options);
            // A process that could not be started is reported as notStarted with no text.
            if (!result) return PrivilegedResult{Status::notStarted, {}};
            // Exit status 0 counts as success; any other status fails and carries the process's
            // error output and output.
            return PrivilegedResult{result->exitStatus == 0 ? Status::succeeded : Status::failed, result->errorOutput,
                                    result->output};
          });
  // Copied into the remove wrapper when `loaders()` runs, so setting it only affects views built
  // afterwards.
  std::shared_ptr<Gate> removeGate;  // when set, removals wait at it

  // Holds load number `n` (from 1), once it has read the folders, until the returned gate opens.
  std::shared_ptr<Gate> holdLoad(int n) {
    // The wrapper looks up its gate as soon as its load number is taken, so a hold must be
    // registered before that load starts or it is missed.
    std::lock_guard lock(calls->mutex);
    return calls->loadGates[n] = std::make_shared<Gate>();
  }

  // Waits for the volume and for the restored scan first, so that work cannot overlap what a test
  // measures.
  LaunchFolders() {
    state = std::make_unique<AppState>(fixture.environment());
    waitForVolume(*state);
    waitOrFail([&] { return !state->isRestoringScan(); }, "the last scan is restored");
  }
  // The view goes first; then every held load and removal is released, so worker threads can end
  // before `waitForBackgroundWork` returns.
  ~LaunchFolders() {
    view.reset();
    {
      std::lock_guard lock(calls->mutex);
      for (auto& [n, gate] : calls->loadGates) gate->open();
    }
    if (removeGate) removeGate->open();
    state->waitForBackgroundWork();
  }

  std::string folder(Scope scope) const {
    switch (scope) {
      case Scope::user: return tree.path("Users/me/Library/LaunchAgents");
      case Scope::shared: return tree.path("Library/LaunchAgents");
      case Scope::system: return tree.path("Library/LaunchDaemons");
    }
    // Only reached with a value outside the three scopes; it gives an empty path.
    return {};
  }
  std::string write(Scope scope, const std::string& name, const std::string& bytes) {
    const std::string path = folder(scope) + "/" + name;
    // Creates the scope's folder on first use; the file is then truncated, so writing again
    // replaces it.
    EXPECT_TRUE(makeFolders(folder(scope)));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }

  LoginItemsLoaders loaders() {
    LaunchItemContext context;
    context.home = fixture.home.home();
    // This uid is the one that appears as "gui/501" in the bootout calls the tests expect.
    context.uid = 501;
    context.folders = {folder(Scope::user), folder(Scope::shared), folder(Scope::system)};
    context.userAutostartFolder = fixture.home.configHome() + "/autostart";
    context.sharedAutostartFolders = {tree.path("etc/xdg/autostart")};
    context.userUnitFolder = fixture.home.configHome() + "/systemd/user";
    context.systemUnitFolders = {tree.path("etc/systemd/system"), tree.path("usr/local/lib/systemd/system")};
    context.desktop.programPath = {tree.path("usr/bin")};
    // The clock reads the fixture's atomic time, which is why a history entry's date equals
    // `fixture.now`.
    context.clock = [clock = fixture.now] { return clock->load(); };
    // No bundle identifier resolves to an application, so owners can only come from a program path
    // inside an app.
    context.applicationPath = [](const std::string&) { return std::optional<std::string>(); };
    auto c = calls;
    context.runProcess = [c](const std::vector<std::string>& argv) -> std::optional<ProcessResult> {
      std::lock_guard lock(c->mutex);
      c->process.push_back(argv);
      // Returning nothing makes launchctl look absent, yet the user-agent removal test still sees
      // its file trashed.
      return std::nullopt;  // launchctl is not there
    };
    auto answer = privileged;
    // Calls go through the shared pointer, so replacing `*privileged` after this point still
    // changes the answers.
    context.runPrivileged = [c, answer](const std::vector<std::string>& argv) {
      {
        std::lock_guard lock(c->mutex);
        c->privileged.push_back(argv);
      }
      return (*answer)(argv);
    };
    LoginItemsLoaders loaders = LoginItemsLoaders::forContext(context);
    auto load = loaders.load;
    loaders.load = [load, c] {
      // The pre-increment numbers loads from 1, matching `holdLoad`.
      const int n = ++c->loads;
      std::shared_ptr<Gate> gate;
      {
        std::lock_guard lock(c->mutex);
        if (auto found = c->loadGates.find(n); found != c->loadGates.end()) gate = found->second;
      }
      // The folders are read first, then the load is held: what it delivers is what it read.
      auto items = load();
      if (gate) gate->wait();
      return items;
    };
    auto remove = loaders.remove;
    auto held = removeGate;
    // Waits before calling the real removal, so a test can act while the removal is in progress.
    loaders.remove = [remove, held](const LaunchItem& item) {
      if (held) held->wait();
      return remove(item);
    };
    return loaders;
  }

  void show() {
    // The view gets freshly wrapped loaders, so a `removeGate` set before this call applies.
    view = std::make_unique<LoginItemsView>(*state, loaders());
    view->resize(1040, 680);
    view->show();
    waitOrFail([&] { return !view->loading(); }, "the first load ends");
  }

  LaunchItemList* list() const { return view->list(); }
  // Makes the item at `path` the current row, as a click on it would.
  void select(const std::string& path) const {
    // Selects through the model's row for `path`, as a click on the row would.
    list()->setCurrentIndex(list()->itemModel()->index(list()->itemModel()->rowOf(path)));
  }
  int rowOf(const std::string& path) const { return list()->itemModel()->rowOf(path); }
  void clickPart(const std::string& path, LaunchItemPart part) {
    const int row = rowOf(path);
    // ASSERT in a void helper returns from it at once, so no click lands on a row that was not
    // found.
    ASSERT_GE(row, 0) << path;
    // Scrolling first keeps the part's rect inside the viewport, so the click at its center hits
    // the part.
    list()->scrollTo(list()->itemModel()->index(row));
    const QRect rect = list()->partRect(row, part);
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Clicks the row's remove control and waits for the outcome and the reload after it.
  void removeByClick(const std::string& path) {
    // Both counts are taken before the click, so only a message and a load that come after it end
    // the waits.
    const int loadsBefore = calls->loads;
    const int messages = messageChanges();
    clickPart(path, LaunchItemPart::control);
    waitOrFail([&] { return messageChanges() > messages; }, "the removal ends");
    // A load counted before `loading()` turns false ensures the reload has both started and
    // delivered.
    waitOrFail([&] { return calls->loads > loadsBefore && !view->loading(); }, "the list is read again");
  }
  // The counter is a dynamic property; before the first message it is unset, and `toInt` gives 0.
  int messageChanges() const { return view->property("messages").toInt(); }
  // Must be connected after `show` creates the view and before the action whose message is
  // counted.
  void countMessages() {
    QObject::connect(view.get(), &LoginItemsView::messageChanged, view.get(),
                     [v = view.get()] { v->setProperty("messages", v->property("messages").toInt() + 1); });
  }

  // Headers are rendered as "# " plus the scope's name and items by raw label, so the display name
  // never enters these lists.
  std::vector<std::string> shownLabels() const {
    std::vector<std::string> out;
    const auto* model = list()->itemModel();
    for (int row = 0; row < model->rowCount(); ++row) {
      if (auto scope = model->header(row))
        out.push_back(std::string("# ") + scopeName(*scope));
      else
        out.push_back(model->item(row)->label);
    }
    return out;
  }
  // Returns a copy taken under the lock, because worker threads may append while the test reads.
  std::vector<std::vector<std::string>> privilegedCalls() {
    std::lock_guard lock(calls->mutex);
    return calls->privileged;
  }
  std::vector<std::vector<std::string>> processCalls() {
    std::lock_guard lock(calls->mutex);
    return calls->process;
  }
  QString shownMessage() const {
    auto* label = view->findChild<SymbolLabel*>(QLatin1String(names::loginItemsMessage));
    // A hidden label counts as no message, whatever text it still holds.
    return label->isVisible() ? label->text() : QString();
  }
};

}  // namespace

TEST(LoginItemsView, ListsTheItemsByScopeWithOrphansFirstAndTheirOwnersBadgesAndControls) {
  LaunchFolders f;
  const std::string app = f.tree.file("Applications/Zeta Sync.app/Contents/MacOS/zeta", 10);
  f.write(Scope::user, "com.zeta.sync.plist", plist("com.zeta.sync", app, true));
  f.write(Scope::user, "com.alpha.helper.plist", plist("com.alpha.helper", std::string("/opt/alpha/gone"), true, true));
  f.write(Scope::user, "com.beta.plist", plist("com.beta", std::nullopt));
  f.write(Scope::system, "com.apple.backupd.plist", plist("com.apple.backupd", std::string("/usr/bin/true")));
  f.write(Scope::system, "org.example.vpn.plist", plist("org.example.vpn", std::string("/usr/bin/true")));
  // A file that is not a property list is left out of the list.
  f.write(Scope::user, "notes.txt", "not a property list");
  f.show();

  // Rows are 0 user header, 1 alpha, 2 beta, 3 zeta, 4 system header, 5 backupd, 6 vpn. No shared
  // agent exists, so that header is missing.
  EXPECT_EQ(f.shownLabels(), (std::vector<std::string>{"# userAgent", "com.alpha.helper", "com.beta", "com.zeta.sync",
                                                       "# systemDaemon", "com.apple.backupd", "org.example.vpn"}));
  const auto* model = f.list()->itemModel();
  EXPECT_EQ(model->data(model->index(0), Qt::DisplayRole).toString(), "Your login items");
  EXPECT_EQ(model->data(model->index(4), Qt::DisplayRole).toString(), "Services");
  // The owner's name stands for the label; the orphan carries its badge first.
  EXPECT_EQ(model->data(model->index(3), Qt::DisplayRole).toString(), "Zeta Sync");
  EXPECT_EQ(model->item(3)->ownerPath, f.tree.path("Applications/Zeta Sync.app"));
  // Its program "/opt/alpha/gone" does not exist, which makes it the orphan.
  EXPECT_TRUE(model->item(1)->isOrphan);
  EXPECT_EQ(launchItemBadges(*model->item(1)).front(), LaunchItemBadge::appRemoved);
  // Headers cannot be selected or clicked; rows of three lines are taller than rows of two.
  EXPECT_FALSE(model->flags(model->index(0)) & Qt::ItemIsSelectable);
  EXPECT_TRUE(f.list()->partRect(0, LaunchItemPart::control).isEmpty());
  // Row 1 carries badges, while row 2 (com.beta, no badges) does not.
  EXPECT_GT(f.list()->visualRect(model->index(1)).height(), f.list()->visualRect(model->index(2)).height());
  // Every part lies inside its row and they do not overlap.
  for (int row : {1, 2, 3, 5, 6}) {
    const QRect whole = f.list()->visualRect(model->index(row));
    const QRect reveal = f.list()->partRect(row, LaunchItemPart::reveal);
    const QRect control = f.list()->partRect(row, LaunchItemPart::control);
    EXPECT_TRUE(whole.contains(reveal) && whole.contains(control)) << row;
    EXPECT_FALSE(reveal.intersects(control)) << row;
  }
  EXPECT_FALSE(f.view->findChild<QWidget*>(QLatin1String(names::loginItemsLoading))->isVisible());
  EXPECT_TRUE(f.shownMessage().isEmpty());
}

TEST(LoginItemsView, RemovingAUserAgentStopsItTrashesItsFileAndReloads) {
  LaunchFolders f;
  const std::string app = f.tree.file("Applications/Zeta Sync.app/Contents/MacOS/zeta", 10);
  const std::string path = f.write(Scope::user, "com.zeta.sync.plist", plist("com.zeta.sync", app, true));
  f.write(Scope::user, "com.beta.plist", plist("com.beta", std::nullopt));
  f.show();
  f.countMessages();
  f.select(path);

  f.removeByClick(path);
  EXPECT_EQ(f.shownMessage(), "\u201CZeta Sync\u201D won't start automatically any more. Its file is in the Trash.");
  EXPECT_EQ(f.view->message(), f.shownMessage());
  EXPECT_FALSE(pathExists(path));
  EXPECT_TRUE(pathExists((homeTrashFolder() + "/files") + "/com.zeta.sync.plist"));
  // The user's own agent is booted out of the "gui/501" domain through the unprivileged runner.
  EXPECT_EQ(f.processCalls(), (std::vector<std::vector<std::string>>{{kLaunchctlPath, "bootout", "gui/501", path}}));
  EXPECT_TRUE(f.privilegedCalls().empty());  // the user's own agent needs no administrator
  EXPECT_EQ(f.shownLabels(), (std::vector<std::string>{"# userAgent", "com.beta"}));
  auto* symbol = f.view->findChild<SymbolLabel*>(QLatin1String(names::loginItemsMessage));
  // The success message carries the info symbol.
  EXPECT_EQ(symbol->symbol(), "info.circle");
}

TEST(LoginItemsView, ASharedItemsFailureIsShownAsItsOwnTextAndTheItemStaysListed) {
  struct Case {
    const char* name;
    PrivilegedResult launchctl;  // the first administrator step
    PrivilegedResult move;       // the move to the Trash
    QString expected;
  };
  // The first two cases fail at different steps and the message is that step's text. In the third,
  // nothing starts and no text is given, so the generic failure line appears.
  const Case cases[] = {
      {"the password dialog dismissed", {Status::cancelled, {}}, {Status::succeeded, {}}, "Cancelled."},
      {"the move refused",
       {Status::succeeded, {}},
       {Status::failed, "mv: cannot move: Operation not permitted"},
       "mv: cannot move: Operation not permitted"},
      {"nothing could be started, without a word",
       {Status::notStarted, {}},
       {Status::notStarted, {}},
       "Couldn't remove it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture per case, so neither files nor recorded calls carry over.
    LaunchFolders f;
    const std::string path =
        f.write(Scope::system, "org.example.vpn.plist", plist("org.example.vpn", std::string("/usr/bin/true")));
    *f.privileged = [c](const std::vector<std::string>& argv) {
      // Steps are told apart by their program: launchctl gets the first answer, and any other step
      // gets the move's answer.
      return argv[0] == kLaunchctlPath ? c.launchctl : c.move;
    };
    f.show();
    f.countMessages();
    f.removeByClick(path);
    EXPECT_EQ(f.shownMessage(), c.expected);
    // Every failure leaves the file in place, and the reload still lists it.
    EXPECT_TRUE(pathExists(path));
    EXPECT_EQ(f.shownLabels(), (std::vector<std::string>{"# systemDaemon", "org.example.vpn"}));
    ASSERT_FALSE(f.privilegedCalls().empty());
    // A system daemon is booted out of the "system" domain, and through the administrator's
    // runner.
    EXPECT_EQ(f.privilegedCalls().front(), (std::vector<std::string>{kLaunchctlPath, "bootout", "system", path}));
    EXPECT_TRUE(f.processCalls().empty());
  }
}

TEST(LoginItemsView, ASharedItemIsMovedByTheAdministratorsRunnerAndReportedOnlyOnceItIsGone) {
  LaunchFolders f;
  const std::string path =
      f.write(Scope::shared, "org.example.agent.plist", plist("org.example.agent", std::string("/usr/bin/true")));
  f.show();
  f.countMessages();
  f.removeByClick(path);
  EXPECT_EQ(f.shownMessage(),
            "\u201Corg.example.agent\u201D won't start automatically any more. Its file is in the Trash.");
  EXPECT_FALSE(pathExists(path));
  const auto steps = f.privilegedCalls();
  ASSERT_GE(steps.size(), 2u);
  // A shared agent is booted out of the user's "gui/501" domain, yet through the administrator's
  // runner.
  EXPECT_EQ(steps[0], (std::vector<std::string>{kLaunchctlPath, "bootout", "gui/501", path}));
  EXPECT_EQ(steps[1][0], "/bin/cat");
  // The default answer runs these steps for real, so the file is really gone afterwards.
  EXPECT_EQ(steps.back()[0], "/bin/rm");
  // With its only item removed, the list has no header left either.
  EXPECT_TRUE(f.shownLabels().empty());
}

TEST(LoginItemsView, AnUnsupportedNameIsRefusedWithoutRunningAnything) {
  LaunchFolders f;
  // The ";" in the file name is listed as it stands, but its removal is refused.
  const std::string odd = f.write(Scope::system, "org.evil;reboot.plist", plist("org.evil", std::nullopt));
  f.show();
  f.countMessages();
  f.removeByClick(odd);
  EXPECT_EQ(f.shownMessage(), "Unsupported file name.");
  EXPECT_TRUE(pathExists(odd));

  // A path with a line break after ".plist" is refused as well (no such file is listed: the item is
  // handed to the screen directly).
  LaunchItem newline = f.list()->itemModel()->items().front();
  newline.path = f.folder(Scope::user) + "/com.example.plist\n";
  newline.scope = Scope::user;
  const int messages = f.messageChanges();
  f.view->remove(newline);
  waitOrFail([&] { return f.messageChanges() > messages; }, "the refusal is shown");
  EXPECT_EQ(f.view->message(), "Unsupported file name.");
  // Neither refusal reached any runner.
  EXPECT_TRUE(f.processCalls().empty());
  EXPECT_TRUE(f.privilegedCalls().empty());
}

TEST(LoginItemsView, TheSystemsOwnItemsHaveABadgeThatRemovesNothing) {
  LaunchFolders f;
  const std::string path =
      f.write(Scope::user, "com.apple.Safari.plist", plist("com.apple.Safari.agent", std::string("/usr/bin/true")));
  f.show();
  const int loads = f.calls->loads;
  f.clickPart(path, LaunchItemPart::control);
  // Events are processed and settled so that any handler of the click has run before the checks.
  QCoreApplication::processEvents();
  settle();
  // The message stays empty and no reload starts: the badge is not a control.
  EXPECT_FALSE(f.view->message());
  EXPECT_EQ(f.calls->loads, loads);
  EXPECT_TRUE(f.processCalls().empty());
  EXPECT_TRUE(pathExists(path));
}

TEST(LoginItemsView, ShowInFinderRevealsThePropertyList) {
  LaunchFolders f;
  const std::string path = f.write(Scope::user, "com.beta.plist", plist("com.beta", std::nullopt));
  f.show();
  f.clickPart(path, LaunchItemPart::reveal);
  // The reveal part hands the property list's path to the services.
  EXPECT_EQ(f.services.revealed, (std::vector<std::string>{path}));
  EXPECT_FALSE(f.view->selection());  // a button in the row does not select it
}

// The button asks for the user's autostart folder in the file manager (see FileReveal for what
// follows when it cannot), never for the folder's default handler first.
TEST(LoginItemsView, TheSettingsButtonOpensTheAutostartFolder) {
  LaunchFolders f;
  const std::string autostart = f.fixture.home.configHome() + "/autostart";
  // The folder must exist before the screen is shown.
  ASSERT_TRUE(makeFolders(autostart));
  f.show();
  std::vector<std::string> asked;
  std::vector<QUrl> urls;
  UiServices::shared().openLoginItemsSettings = [&](const std::string& folder) { asked.push_back(folder); };
  UiServices::shared().openUrl = [&](const QUrl& url) {
    urls.push_back(url);
    return true;
  };
  auto* button = f.view->findChild<QPushButton*>(QLatin1String(names::loginItemsSettings));
  ASSERT_TRUE(button);
  button->click();
  EXPECT_EQ(asked, (std::vector<std::string>{autostart}));
  // `openUrl` was never called, so the folder was not opened through a default handler first.
  EXPECT_TRUE(urls.empty());
  EXPECT_TRUE(f.services.revealed.empty());
}

TEST(LoginItemsView, WhileTheFirstLoadRunsTheProgressShowsAndRefreshIsDisabled) {
  LaunchFolders f;
  f.write(Scope::user, "com.beta.plist", plist("com.beta", std::nullopt));
  // Registered before the view exists, so the first load is held once it has read the folders.
  auto gate = f.holdLoad(1);
  f.view = std::make_unique<LoginItemsView>(*f.state, f.loaders());
  f.view->resize(1040, 680);
  f.view->show();
  waitOrFail([&] { return gate->someoneWaiting(); }, "the load starts");
  auto* refresh = f.view->findChild<QPushButton*>(QLatin1String(names::loginItemsRefresh));
  auto* panel = f.view->findChild<QWidget*>(QLatin1String(names::loginItemsLoading));
  EXPECT_TRUE(f.view->loading());
  EXPECT_FALSE(refresh->isEnabled());
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(panel->findChild<QLabel*>()->text() == "Reading login items\u2026");
  EXPECT_FALSE(f.list()->isVisible());
  // Neither a direct `load` nor a click on the disabled button starts a second load; the count
  // stays 1.
  f.view->load();  // what the disabled button would do: nothing
  QTest::mouseClick(refresh, Qt::LeftButton);
  settle();
  EXPECT_EQ(f.calls->loads, 1);

  gate->open();
  waitOrFail([&] { return !f.view->loading(); }, "the load ends");
  EXPECT_TRUE(refresh->isEnabled());
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(f.shownLabels(), (std::vector<std::string>{"# userAgent", "com.beta"}));
}

TEST(LoginItemsView, ARefreshKeepsTheListAndTheSelectionOnScreenUntilTheNewListArrives) {
  LaunchFolders f;
  const std::string beta = f.write(Scope::user, "com.beta.plist", plist("com.beta", std::nullopt));
  // The refresh will be the second load, held until `second` opens.
  auto second = f.holdLoad(2);
  f.show();
  f.select(beta);
  // Written after the first load, so com.alpha can only appear through the refresh.
  f.write(Scope::user, "com.alpha.plist", plist("com.alpha", std::nullopt));
  auto* refresh = f.view->findChild<QPushButton*>(QLatin1String(names::loginItemsRefresh));
  QTest::mouseClick(refresh, Qt::LeftButton);
  waitOrFail([&] { return second->someoneWaiting(); }, "the refresh starts");
  EXPECT_TRUE(f.view->loading());
  EXPECT_FALSE(refresh->isEnabled());
  EXPECT_TRUE(f.list()->isVisible());
  EXPECT_FALSE(f.view->findChild<QWidget*>(QLatin1String(names::loginItemsLoading))->isVisible());
  EXPECT_EQ(f.shownLabels(), (std::vector<std::string>{"# userAgent", "com.beta"}));

  second->open();
  waitOrFail([&] { return !f.view->loading(); }, "the refresh ends");
  EXPECT_EQ(f.shownLabels(), (std::vector<std::string>{"# userAgent", "com.alpha", "com.beta"}));
  // Selection follows the path: com.beta moves from row 1 to row 2 and stays selected.
  EXPECT_EQ(f.view->selection(), beta);
  ASSERT_EQ(f.list()->selectionModel()->selectedIndexes().size(), 1);
  EXPECT_EQ(f.list()->selectionModel()->selectedIndexes().front().row(), f.rowOf(beta));
}

TEST(LoginItemsView, AListReadBeforeARemovalNeverReplacesTheOneReadAfterIt) {
  LaunchFolders f;
  const std::string beta = f.write(Scope::user, "com.beta.plist", plist("com.beta", std::nullopt));
  f.write(Scope::user, "com.alpha.plist", plist("com.alpha", std::nullopt));
  // Load 1 is the first show, 2 the held refresh, and 3 the removal's own reload.
  auto refreshLoad = f.holdLoad(2);
  f.show();
  f.countMessages();
  // A refresh is held while it reads the folder (both items still there); a removal then ends and
  // its own reload delivers first.
  f.view->load();
  waitOrFail([&] { return refreshLoad->someoneWaiting(); }, "the refresh reads");
  f.clickPart(beta, LaunchItemPart::control);
  waitOrFail([&] { return f.messageChanges() == 1 && f.calls->loads == 3; }, "the removal's reload starts");
  // Two rows, a header and com.alpha, mean the removal's reload delivered while the older refresh
  // was still held.
  waitOrFail([&] { return f.shownLabels().size() == 2; }, "the removal's reload delivers");
  EXPECT_TRUE(f.view->loading());  // the refresh is still under way
  refreshLoad->open();
  waitOrFail([&] { return !f.view->loading(); }, "the refresh ends");
  // The refresh read both items, yet once released it does not bring com.beta back.
  EXPECT_EQ(f.shownLabels(), (std::vector<std::string>{"# userAgent", "com.alpha"}));
}

TEST(LoginItemsView, LeavingDuringARemovalNeitherWaitsNorCrashesAndTheRemovalStillEnds) {
  LaunchFolders f;
  const std::string path = f.write(Scope::user, "com.beta.plist", plist("com.beta", std::nullopt));
  // Set before `show`, so this view's removals wait at the gate.
  f.removeGate = std::make_shared<Gate>();
  f.show();
  f.clickPart(path, LaunchItemPart::control);
  waitOrFail([&] { return f.removeGate->someoneWaiting(); }, "the removal starts");
  f.view.reset();  // the user goes elsewhere while the password dialog is up
  f.removeGate->open();
  // The removal still moves the file after the view is destroyed.
  waitOrFail([&] { return !pathExists(path); }, "the removal ends");
  settle();
}

TEST(LoginItemsView, AnEmptyListShowsNoTextOfItsOwn) {
  LaunchFolders f;
  f.show();
  EXPECT_EQ(f.list()->itemModel()->rowCount(), 0);
  EXPECT_TRUE(f.list()->isVisible());
  EXPECT_FALSE(f.view->findChild<QWidget*>(QLatin1String(names::loginItemsLoading))->isVisible());
  EXPECT_FALSE(f.view->findChild<QWidget*>(QLatin1String(names::loginItemsMessage))->isVisible());
}

TEST(LoginItemsView, AnAutostartEntryGoesToTheTrashAndIntoTheHistoryEvenWhenTheScreenIsLeftMeanwhile) {
  LaunchFolders f;
  const std::string autostart = f.fixture.home.configHome() + "/autostart/";
  const std::string sync = autostart + "org.example.Sync.desktop";
  const std::string chat = autostart + "chat.desktop";
  for (const std::string& path : {sync, chat}) {
    ASSERT_TRUE(makeFolders(parentPath(path)));
    // Writes two desktop entries whose Name values differ from their file names.
    std::ofstream(path) << "[Desktop Entry]\nType=Application\nName=" << (path == sync ? "Sync" : "Chat")
                        << "\nExec=true\n";
  }
  f.show();
  f.countMessages();
  // Labels are the file names without ".desktop": "chat" before "org.example.Sync".
  EXPECT_EQ(f.shownLabels(), (std::vector<std::string>{"# userAgent", "chat", "org.example.Sync"}));
  EXPECT_EQ(f.list()->itemModel()->data(f.list()->itemModel()->index(0), Qt::DisplayRole).toString(),
            "Your login items");

  f.removeByClick(sync);
  // Named by the entry's own name, in the core's words.
  EXPECT_EQ(f.shownMessage(), "\u201CSync\u201D won't start automatically any more. Its file is in the Trash.");
  waitOrFail([&] { return f.state->history().entries().size() == 1; }, "the removal is recorded");
  const HistoryEntry recorded = f.state->history().entries().front();
  EXPECT_EQ(recorded.originalPath, sync);
  // The date comes from the fixture's clock, through the context's `clock`.
  EXPECT_EQ(recorded.date, f.fixture.now->load());
  ASSERT_TRUE(recorded.trashPath);
  EXPECT_TRUE(pathExists(*recorded.trashPath));
  EXPECT_TRUE(f.processCalls().empty());
  EXPECT_TRUE(f.privilegedCalls().empty());
  // What the History puts back is the very entry, where it was.
  EXPECT_EQ(f.state->history().restore(recorded), std::nullopt);
  EXPECT_TRUE(pathExists(sync));

  // A removal that ends after the screen is gone is recorded all the same.
  f.removeGate = std::make_shared<Gate>();
  f.view = std::make_unique<LoginItemsView>(*f.state, f.loaders());
  f.view->resize(1040, 680);
  f.view->show();
  waitOrFail([&] { return !f.view->loading() && f.rowOf(chat) >= 0; }, "the list is read");
  f.clickPart(chat, LaunchItemPart::control);
  waitOrFail([&] { return f.removeGate->someoneWaiting(); }, "the removal starts");
  f.view.reset();
  f.removeGate->open();
  waitOrFail([&] { return f.state->history().entries().size() == 2; }, "the late removal is recorded");
  // The newest entry comes first: "chat" is front, ahead of the earlier "Sync" entry.
  EXPECT_EQ(f.state->history().entries().front().originalPath, chat);
}

TEST(LoginItemsView, AServiceOfAnotherPackageIsStoppedAndItsFileStaysWithoutAHistoryEntry) {
  LaunchFolders f;
  const std::string unit = f.tree.path("usr/local/lib/systemd/system/backup.service");
  const std::string wants = f.tree.path("etc/systemd/system/multi-user.target.wants/backup.service");
  ASSERT_TRUE(makeFolders(parentPath(unit)) && makeFolders(parentPath(wants)));
  std::ofstream(unit) << "[Service]\nExecStart=/opt/backup/run\n";
  // The wants link makes the unit enabled and listed, under the name of the linked file.
  ASSERT_EQ(::symlink(unit.c_str(), wants.c_str()), 0);
  f.show();
  f.countMessages();
  EXPECT_EQ(f.shownLabels(), (std::vector<std::string>{"# systemDaemon", "backup.service"}));
  EXPECT_EQ(f.list()->itemModel()->data(f.list()->itemModel()->index(0), Qt::DisplayRole).toString(), "Services");
  EXPECT_EQ(launchItemControl(f.view->items().front()), LaunchItemControl::removeAsAdministrator);

  // Only the unit is disabled and stopped through systemctl, with no trash step.
  f.removeByClick(unit);
  EXPECT_EQ(f.shownMessage(), "\u201Cbackup.service\u201D won't start automatically any more.");
  EXPECT_EQ(f.privilegedCalls(),
            (std::vector<std::vector<std::string>>{{kSystemctlPath, "disable", "--now", "--", "backup.service"}}));
  EXPECT_TRUE(pathExists(unit));
  settle();
  // Settling first gives any late history write time to land before the check.
  EXPECT_TRUE(f.state->history().entries().empty());
}

TEST(LoginItemsView, CopyTakesTheSelectedLabel) {
  LaunchFolders f;
  // The label differs from the file name, so the clipboard check shows the label is copied.
  const std::string beta = f.write(Scope::user, "com.beta.plist", plist("com.example.beta", std::nullopt));
  f.show();
  f.select(beta);
  f.list()->setFocus();
  QTest::keySequence(f.list(), QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), "com.example.beta");
}

TEST(LoginItemsView, LeavingAndComingBackClearsTheMessageAndLoadsAgain) {
  LaunchFolders f;
  const std::string beta = f.write(Scope::user, "com.beta.plist", plist("com.beta", std::nullopt));
  f.write(Scope::system, "org.example.vpn.plist", plist("org.example.vpn", std::string("/usr/bin/true")));
  *f.privileged = [](const std::vector<std::string>&) { return PrivilegedResult{Status::cancelled, {}}; };
  SectionRouter router(*f.state);
  // The router's factory builds this screen with the test's loaders and leaves every other section
  // to the default.
  router.setFactory([&f](AppSection section, AppState& state) -> QWidget* {
    if (section == AppSection::loginItems) return new LoginItemsView(state, f.loaders());
    return SectionRouter::makeScreen(section, state);
  });
  router.resize(1040, 680);
  static_cast<QWidget&>(router).show();
  auto screen = [&] { return qobject_cast<LoginItemsView*>(router.currentScreen()); };
  f.state->setSection(AppSection::loginItems);
  // Every administrator step is answered as cancelled, so the removal below fails.
  waitOrFail([&] { return screen() && f.calls->loads == 1 && !screen()->loading(); }, "the first visit loads");
  screen()->remove(screen()->items().back());
  waitOrFail([&] { return screen()->message() && !screen()->loading(); }, "the removal is reported");
  EXPECT_EQ(screen()->message(), "Cancelled.");

  f.state->setSection(AppSection::history);
  f.state->setSection(AppSection::loginItems);
  // Loads so far: 1 is the first visit, 2 the reload after the failed removal, and 3 the second
  // visit.
  waitOrFail([&] { return f.calls->loads == 3 && !screen()->loading(); }, "the second visit loads");
  EXPECT_FALSE(screen()->message());
  EXPECT_FALSE(screen()->findChild<QWidget*>(QLatin1String(names::loginItemsMessage))->isVisible());
  EXPECT_EQ(screen()->items().size(), 2u);
  EXPECT_TRUE(pathExists(beta));
}

TEST(SectionRouter, ShowsTheLoginItemsAndSystemDataScreens) {
  AppFixture fixture;
  AppState state(fixture.environment());
  waitOrFail([&] { return !state.isRestoringScan(); }, "the last scan is restored");
  SectionRouter router(state);
  state.setSection(AppSection::loginItems);
  EXPECT_TRUE(qobject_cast<LoginItemsView*>(router.currentScreen()));
  state.setSection(AppSection::systemData);
  EXPECT_TRUE(qobject_cast<SystemDataView*>(router.currentScreen()));
  // Switching away, then settling and waiting for background work, lets both screens' work end
  // before the fixture goes.
  state.setSection(AppSection::overview);
  settle();
  state.waitForBackgroundWork();
}
