/*
 * Tests reading and removing macOS launch items. Property lists are written as XML, or converted
 * to binary with libplist, into temporary folders. FakeSystem fills a LaunchItemContext whose
 * application look-up, process runner and privileged runner are lambdas that record each call. The
 * cases cover fromPlist on good, wrongly typed and unreadable files; loadLaunchItems over the
 * three folders and their ordering; and performLaunchItemRemoval for user items, whose launchctl
 * call goes through the plain runner, and for shared and system items, whose unload, read and
 * delete go through the privileged runner. Path filtering, scope titles and domains, and the
 * login-items folder are checked as plain functions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "support/RunAsNobody.h"
#include "support/MacHome.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"
#include "system/LaunchItem.h"

using namespace tolvex;
using namespace tolvex::test;
using Scope = LaunchItem::Scope;
using Status = PrivilegedResult::Status;

namespace {

// An XML property list around `body`, or the same list in binary form.
std::string plistBytes(const std::string& body, bool binary = false) {
  // The XML form is always built first; the binary form is that XML converted, so both forms of a
  // case carry the same values.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">" +
      body + "</plist>\n";
  if (!binary) return xml;
  // plist_from_xml leaves root null on XML it cannot read, which becomes an exception so a broken
  // fixture fails the test instead of yielding empty bytes.
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
  if (!root) throw std::runtime_error("fixture is not a property list");
  char* data = nullptr;
  uint32_t length = 0;
  // plist_to_bin allocates data; the string constructor copies those bytes before the buffer is
  // released with free.
  plist_to_bin(root, &data, &length);
  plist_free(root);
  std::string bytes(data, length);
  std::free(data);
  return bytes;
}

// The fields a property list gives; path, scope and date are the test's.
struct Fields {
  // The defaults match a list that sets nothing, so each case spells out only the fields it
  // expects to change.
  std::string label;
  std::optional<std::string> program{};
  bool runAtLoad = false;
  bool keepAlive = false;
  std::optional<std::string> ownerName{};
  std::optional<std::string> ownerPath{};
  bool isOrphan = false;
};

// Creates the parent folders, then writes atomically; any failure throws, so a test never goes on
// to read a file that was not written. It returns the path so it can be used inline.
std::string writePlist(const std::string& path, const std::string& bytes) {
  if (!makeFolders(parentPath(path)) || writeFileAtomically(path, bytes) != 0)
    throw std::runtime_error("cannot write " + path);
  return path;
}

// A context whose folders lie under `base` and whose look-up and runners record what they are asked.
struct FakeSystem {
  // The three folders are, in order, the user's agents, the shared agents and the system daemons;
  // the load test maps them to user, shared and system scope.
  explicit FakeSystem(const std::string& base) {
    context.home = base + "/home";
    // 501 reappears below as the gui/501 launchd domain.
    context.uid = 501;
    context.folders = {base + "/home/Library/LaunchAgents", base + "/Library/LaunchAgents",
                       base + "/Library/LaunchDaemons"};
    // The lambdas capture this, so a FakeSystem must stay where it was built while its context is
    // in use; a copy's context would still point at the original.
    context.applicationPath = [this](const std::string& identifier) -> std::optional<std::string> {
      auto found = applications.find(identifier);
      if (found == applications.end()) return std::nullopt;
      return found->second;
    };
    // Always answers nullopt, as if launchctl were absent, and the user removal must carry on
    // regardless.
    context.runProcess = [this](const std::vector<std::string>& argv) -> std::optional<ProcessResult> {
      processCalls.push_back(argv);
      return std::nullopt;  // launchctl is not there
    };
    // Calls the privileged member when invoked rather than when built, so a test may replace
    // privileged after construction, as the failure test does.
    context.runPrivileged = [this](const std::vector<std::string>& argv) {
      privilegedCalls.push_back(argv);
      return privileged(argv);
    };
  }
  LaunchItemContext context;
  std::map<std::string, std::string> applications;
  std::vector<std::vector<std::string>> processCalls;
  std::vector<std::vector<std::string>> privilegedCalls;
  // What the administrator steps do: by default each program runs as the user would run it, so the
  // move really happens; launchctl is missing.
  std::function<PrivilegedResult(const std::vector<std::string>&)> privileged =
      [](const std::vector<std::string>& argv) {
        // launchctl steps report notStarted. Every other command really runs as the current user
        // with raw output, so cat and rm act on the temporary files.
        if (argv[0] == kLaunchctlPath) return PrivilegedResult{Status::notStarted, "no launchctl"};
        ProcessOptions options;
        options.rawOutput = true;
        auto result = runProcess(argv, options);
        // No result at all means the program could not be started.
        if (!result) return PrivilegedResult{Status::notStarted, {}};
        // Exit status 0 counts as success; any other status fails and carries the command's error
        // output as its message.
        return PrivilegedResult{result->exitStatus == 0 ? Status::succeeded : Status::failed, result->errorOutput,
                                result->output};
      };
};

}  // namespace

TEST(LaunchItem, FromPlistReadsTheFieldsOfXmlAndBinaryLists) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  // presentProgram exists. missingApp is never created, and because it lies inside an .app bundle
  // it yields an orphan whose owner is the bundle, named Example.
  const std::string presentProgram = tree.file("bin/helper", 1);
  const std::string missingApp = dir / "Applications/Example.app/Contents/MacOS/helper";
  FakeSystem fake(dir.path());
  // Only this identifier resolves, and the "owner found by the label" case is the only one that
  // uses it.
  fake.applications["com.example.Found"] = "/Applications/Found.app";

  struct Case {
    const char* name;
    std::string body;
    Fields expected;
  };
  // Rules the cases show. Program wins over ProgramArguments. A KeepAlive dictionary counts as
  // true. A missing or non-string Label gives the file name without .plist. Values of the wrong
  // type are ignored, while the first argument is still taken even when relative. A non-string
  // argument anywhere drops the program. An empty array gives no program.
  const Case cases[] = {
      {"every field",
       "<dict><key>Label</key><string>com.example.agent</string><key>ProgramArguments</key><array><string>" +
           missingApp +
           "</string><string>--daemon</string></array><key>RunAtLoad</key><true/><key>KeepAlive</key>"
           "<dict><key>SuccessfulExit</key><false/></dict></dict>",
       {.label = "com.example.agent",
        .program = missingApp,
        .runAtLoad = true,
        .keepAlive = true,
        .ownerName = "Example",
        .ownerPath = dir / "Applications/Example.app",
        .isOrphan = true}},
      {"program that exists, keep-alive false",
       "<dict><key>Label</key><string>com.example.present</string><key>Program</key><string>" + presentProgram +
           "</string><key>ProgramArguments</key><array><string>/ignored</string></array>"
           "<key>KeepAlive</key><false/></dict>",
       {.label = "com.example.present", .program = presentProgram}},
      {"no label: the file name without its extension", "<dict></dict>", {.label = "com.example.helper"}},
      {"values of the wrong types",
       "<dict><key>Label</key><integer>7</integer><key>Program</key><array><string>/x</string></array>"
       "<key>ProgramArguments</key><array><string>relative-helper</string></array>"
       "<key>RunAtLoad</key><string>true</string><key>KeepAlive</key><integer>1</integer></dict>",
       {.label = "com.example.helper", .program = "relative-helper"}},
      {"arguments that are not all strings",
       "<dict><key>ProgramArguments</key><array><string>/x</string><integer>1</integer></array></dict>",
       {.label = "com.example.helper"}},
      {"empty arguments", "<dict><key>ProgramArguments</key><array/></dict>", {.label = "com.example.helper"}},
      // A bare name is looked for nowhere, so it is never an orphan.
      {"bare program name",
       "<dict><key>Program</key><string>no-such-helper</string></dict>",
       {.label = "com.example.helper", .program = "no-such-helper"}},
      {"owner found by the label as bundle identifier",
       "<dict><key>Label</key><string>com.example.Found</string><key>Program</key><string>" + presentProgram +
           "</string></dict>",
       {.label = "com.example.Found",
        .program = presentProgram,
        .ownerName = "Found",
        .ownerPath = "/Applications/Found.app"}},
  };
  // Every case runs in both forms and rewrites the same file, so each reading sees only its own
  // bytes.
  for (bool binary : {false, true}) {
    for (const auto& c : cases) {
      const std::string path = writePlist(dir / "agents/com.example.helper.plist", plistBytes(c.body, binary));
      // The file's times are set to a value with half a second, and the expected item's last field
      // must equal it, so fromPlist keeps the fraction.
      tree.times("agents/com.example.helper.plist", 1700000000.5, 1700000000.5);
      const Fields& f = c.expected;
      // Built in field order: path, label, program, scope, runAtLoad, keepAlive, owner name, owner
      // path, orphan flag, then the file's time.
      const LaunchItem expected{path,        f.label,     f.program,   Scope::shared, f.runAtLoad,
                                f.keepAlive, f.ownerName, f.ownerPath, f.isOrphan,    1700000000.5};
      EXPECT_EQ(LaunchItem::fromPlist(path, Scope::shared, fake.context), expected)
          << c.name << (binary ? " (binary)" : " (XML)");
    }
  }
}

TEST(LaunchItem, FromPlistRefusesWhatIsNotADictionaryList) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  FakeSystem fake(dir.path());
  const std::pair<const char*, std::string> files[] = {
      {"array root", plistBytes("<array><string>com.example</string></array>")},
      {"binary array root", plistBytes("<array><string>com.example</string></array>", true)},
      {"text", "Label = com.example; this is not a property list"},
      {"truncated binary", plistBytes("<dict><key>Label</key><string>x</string></dict>", true).substr(0, 30)},
      {"empty", ""},
  };
  for (const auto& [name, bytes] : files)
    EXPECT_FALSE(LaunchItem::fromPlist(writePlist(dir / "x.plist", bytes), Scope::user, fake.context)) << name;
  // A folder named like a property list must be refused rather than read.
  tree.folder("folder.plist");
  EXPECT_FALSE(LaunchItem::fromPlist(dir / "folder.plist", Scope::user, fake.context));
  EXPECT_FALSE(LaunchItem::fromPlist(dir / "missing.plist", Scope::user, fake.context));
  // Opening a FIFO for reading blocks until a writer appears, so fromPlist must refuse it without
  // opening it blindly, or the test would hang.
  ASSERT_EQ(::mkfifo((dir / "fifo.plist").c_str(), 0600), 0);
  EXPECT_FALSE(LaunchItem::fromPlist(dir / "fifo.plist", Scope::user, fake.context));  // and does not wait
}

TEST(LaunchItem, AProgramThatCannotBeCheckedIsNotCalledMissing) {
  // Running as user nobody needs root in order to switch users.
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  TempDir dir;
  TreeBuilder tree(dir.path());
  // The locked folder belongs to root with mode 0700, so nobody cannot check whether helper exists
  // inside it.
  tree.file("locked/helper", 1);
  ::chmod((dir / "locked").c_str(), 0700);  // root's: nobody cannot look inside
  ::chmod(dir.path().c_str(), 0755);
  const std::string agents = dir / "agents";
  // Three programs: one inside the locked folder, one in a folder that does not exist, and one
  // whose path treats a regular file as a folder.
  writePlist(agents + "/locked.plist",
             plistBytes("<dict><key>Program</key><string>" + (dir / "locked/helper") + "</string></dict>"));
  writePlist(agents + "/gone.plist",
             plistBytes("<dict><key>Program</key><string>" + (dir / "gone/helper") + "</string></dict>"));
  writePlist(agents + "/through-a-file.plist",
             plistBytes("<dict><key>Program</key><string>" + (dir / "locked.plist/helper") + "</string></dict>"));
  ::chmod(agents.c_str(), 0755);
  for (const char* name : {"locked.plist", "gone.plist", "through-a-file.plist"})
    ::chmod((agents + "/" + name).c_str(), 0644);
  // This locked.plist in the temporary folder is a regular file, so "locked.plist/helper" cannot
  // exist; checking it fails with not-a-folder rather than permission denied.
  writePlist(dir / "locked.plist", "a file where a folder would be");
  ::chmod((dir / "locked.plist").c_str(), 0644);

  // runAsNobody runs the lambda as user 65534 and returns the string it builds.
  const std::string seen = runAsNobody([&] {
    // Some machines keep other users out of a folder above the temporary one.
    if (::access(agents.c_str(), R_OK | X_OK) != 0) return std::string("unreachable");
    std::string out;
    for (const char* name : {"locked.plist", "gone.plist", "through-a-file.plist"}) {
      // A default context has no application look-up; none is needed, because each of these
      // answers depends only on whether the program can be checked.
      auto item = LaunchItem::fromPlist(agents + "/" + name, Scope::user, LaunchItemContext{});
      out += std::string(name) + "=" + (!item ? "none" : item->isOrphan ? "orphan" : "kept") + " ";
    }
    return out;
  });
  if (seen == "unreachable") GTEST_SKIP() << "user 65534 cannot reach " << agents;
  // Only the unreadable case is kept; a program that is missing, or lies under a file, is an
  // orphan.
  EXPECT_EQ(seen, "locked.plist=kept gone.plist=orphan through-a-file.plist=orphan ");
}

TEST(LaunchItem, LoadReadsTheThreeFoldersAndOrdersOrphansFirstThenByNameIgnoringCase) {
  TempDir dir;
  FakeSystem fake(dir.path());
  // Taken by reference, so the reassignment near the end changes the context that loadLaunchItems
  // reads.
  auto& folders = fake.context.folders;
  const std::string missing = dir / "Applications/Gone.app/Contents/MacOS/gone";
  auto program = [](const std::string& label, const std::string& path) {
    return plistBytes("<dict><key>Label</key><string>" + label + "</string><key>Program</key><string>" + path +
                      "</string></dict>");
  };
  TreeBuilder tree(dir.path());
  // Only beta's program is created, so it is the one with an owner, the bundle named beta.
  writePlist(folders[0] + "/beta.plist", program("com.beta", tree.file("Apps/beta.app/Contents/MacOS/b")));
  writePlist(folders[0] + "/zed.plist", program("com.zed", "zed"));
  writePlist(folders[0] + "/gone.plist", program("com.gone", missing));
  // notes.txt and upper.PLIST are skipped because only names ending in a lowercase .plist are
  // read.
  writePlist(folders[0] + "/notes.txt", program("com.notes", "notes"));
  writePlist(folders[0] + "/upper.PLIST", program("com.upper", "upper"));
  // An array root is not a dictionary list, so this file adds nothing.
  writePlist(folders[0] + "/array.plist", plistBytes("<array/>"));
  writePlist(folders[1] + "/alpha.plist", program("com.alpha", tree.file("Apps/Alpha.app/Contents/MacOS/a")));
  // The daemon is binary, so load reads both forms.
  writePlist(folders[2] + "/Daemon.plist", plistBytes("<dict><key>Label</key><string>Mid</string></dict>", true));
  // A folder named subfolder.plist is skipped like any other non-file.
  TreeBuilder(folders[2]).folder("subfolder.plist");

  struct Seen {
    std::string label;
    Scope scope;
    bool orphan;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (const auto& item : loadLaunchItems(fake.context)) seen.push_back({item.label, item.scope, item.isOrphan});
  // Orphans come first, then items by owner name, or by label when there is no owner, ignoring
  // case: alpha < beta < com.zed < mid.
  const std::vector<Seen> expected = {
      {"com.gone", Scope::user, true},  {"com.alpha", Scope::shared, false},  // owner "Alpha"
      {"com.beta", Scope::user, false},                                       // owner "beta"
      {"com.zed", Scope::user, false},                                        // no owner: its label
      {"Mid", Scope::system, false},
  };
  EXPECT_EQ(seen, expected);

  // A folder that cannot be listed adds nothing.
  folders = {dir / "none1", dir / "none2", dir / "none3"};
  // Missing folders give an empty result, not a failure.
  EXPECT_TRUE(loadLaunchItems(fake.context).empty());
}

TEST(LaunchItem, ScopesHaveTheirTitlesAndDomains) {
  struct Case {
    Scope scope;
    const char* title;
    const char* domain;
  };
  const Case cases[] = {
      {Scope::user, "Your login items", "gui/501"},
      {Scope::shared, "Login items for all users", "gui/501"},
      {Scope::system, "Services", "system"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(title(c.scope), c.title);
    // User and shared items both live in the user's gui/<uid> domain; only system items use the
    // system domain.
    EXPECT_EQ(launchdDomain(c.scope, 501), c.domain);
  }
}

TEST(LaunchItem, OrderKeysIgnoreCaseAndPreferTheOwnerName) {
  // Builds an item with only label, owner and orphan flag set, since the order reads nothing else.
  auto item = [](std::string label, std::optional<std::string> owner, bool orphan = false) {
    LaunchItem i;
    i.label = std::move(label);
    i.ownerName = std::move(owner);
    i.isOrphan = orphan;
    return i;
  };
  struct Case {
    LaunchItem a, b;
    bool aFirst;
  };
  // Keys compare without case: "alpha" before "beta", and label "com.b" before owner "zulu". An
  // orphan wins over a smaller name. Equal keys return false both ways. Case folding reaches past
  // ASCII, so É is compared as é.
  const Case cases[] = {
      {item("z", "Alpha"), item("a", "beta"), true},
      {item("a", "beta"), item("z", "Alpha"), false},
      {item("com.b", std::nullopt), item("com.a", "Zulu"), true},  // label "com.b" against owner "zulu"
      {item("zzz", std::nullopt, true), item("aaa", std::nullopt), true},
      {item("aaa", std::nullopt), item("zzz", std::nullopt, true), false},
      {item("Same", std::nullopt), item("same", std::nullopt), false},
      {item("\xC3\x89tude", std::nullopt), item("\xC3\xA9tuda", std::nullopt), false},  // "Étude" after "étuda"
  };
  for (const auto& c : cases) EXPECT_EQ(launchItemOrder(c.a, c.b), c.aFirst) << c.a.label << " / " << c.b.label;
}

TEST(LaunchItem, OnlyPlainPropertyListPathsMayBeHandedToACommand) {
  struct Case {
    const char* path;
    bool supported;
  };
  // The accepted row shows that dots, underscores, @, +, spaces and hyphens may appear. ".."
  // anywhere, quotes, ;, $, tabs, newlines, non-ASCII bytes, or an ending other than a lowercase
  // .plist are all refused.
  const Case cases[] = {
      {"/Users/me/Library/LaunchAgents/com.example.helper.plist", true},
      {"/Library/LaunchDaemons/org.some_thing@2+x -y.plist", true},
      {"/Library/LaunchAgents/it's.plist", false},
      {"/Library/LaunchAgents/../../etc/x.plist", false},
      {"/Library/LaunchAgents/a..b.plist", false},
      {"/Library/LaunchAgents/x.PLIST", false},
      {"/Library/LaunchAgents/x.plist.bak", false},
      {".plist", false},
      {"", false},
      {"/Library/LaunchAgents/x.plist\n", false},
      {"/Library/LaunchAgents/x\n.plist", false},
      {"/Library/LaunchAgents/a;rm -rf x.plist", false},
      {"/Library/LaunchAgents/$(id).plist", false},
      {"/Library/LaunchAgents/\"q\".plist", false},
      {"/Library/LaunchAgents/tab\there.plist", false},
      {"/Library/LaunchAgents/caf\xC3\xA9.plist", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSupportedLaunchItemPath(c.path), c.supported) << c.path;
}

TEST(LaunchItem, AnUnsupportedPathIsRefusedWithoutRunningAnything) {
  TempDir dir;
  FakeSystem fake(dir.path());
  // Every scope is tried, so the refusal comes before the user and administrator paths split.
  for (Scope scope : kAllLaunchItemScopes) {
    for (const char* name : {"it's.plist", "x..y.plist"}) {
      LaunchItem item;
      item.scope = scope;
      item.path = writePlist(fake.context.folder(scope) + "/" + name, plistBytes("<dict/>"));
      // The refusal leaves the file in place and runs nothing, as the checks after the loop
      // confirm.
      EXPECT_EQ(performLaunchItemRemoval(item, fake.context).failure, kUnsupportedFileNameMessage) << name;
      EXPECT_TRUE(pathExists(item.path)) << name;
    }
  }
  EXPECT_TRUE(fake.processCalls.empty());
  EXPECT_TRUE(fake.privilegedCalls.empty());
}

TEST(LaunchItem, AUserAgentIsUnloadedThenTrashedWhateverLaunchctlSays) {
  MacHome home;
  FakeSystem fake(home.home());
  LaunchItem item;
  item.path = writePlist(fake.context.folder(Scope::user) + "/com.example.helper.plist", plistBytes("<dict/>"));
  // A fixed clock lets the trash record's date be compared exactly.
  fake.context.clock = [] { return 1'700'000'000.0; };
  const LaunchItemRemoval removal = performLaunchItemRemoval(item, fake.context);
  EXPECT_EQ(removal.failure, std::nullopt);
  // The History's record of it, dated as its .trashinfo is.
  ASSERT_TRUE(removal.trashed);
  EXPECT_EQ(removal.trashed->originalPath, item.path);
  EXPECT_EQ(removal.trashed->trashPath, home.trashFiles() + "/com.example.helper.plist");
  EXPECT_EQ(removal.trashed->date, 1'700'000'000.0);
  // launchctl answered nothing (the fake returns nullopt), yet the file was still trashed, so a
  // failed unload does not stop the move.
  ASSERT_EQ(fake.processCalls.size(), 1u);
  EXPECT_EQ(fake.processCalls[0], (std::vector<std::string>{"/bin/launchctl", "bootout", "gui/501", item.path}));
  EXPECT_TRUE(fake.privilegedCalls.empty());
  EXPECT_FALSE(pathExists(item.path));
  EXPECT_TRUE(pathExists(home.trashFiles() + "/com.example.helper.plist"));
  // The .trashinfo beside the trashed file records where the file came from.
  EXPECT_EQ(readTrashInfo(home.trashFiles() + "/com.example.helper.plist")->path, item.path);

  // The move's failure is what is reported.
  EXPECT_EQ(performLaunchItemRemoval(item, fake.context).failure, "No longer exists.");
}

TEST(LaunchItem, ASharedItemIsUnloadedAndMovedByAnAdministratorWithoutReplacingAnything) {
  MacHome home;
  FakeSystem fake(home.home());
  // FakeSystem set the home to base + "/home"; it is pointed back at MacHome's home so the Trash
  // used is the one the checks read.
  fake.context.home = home.home();
  // A file of the same name already in the Trash forces the moved one to
  // "com.example.daemon.2.plist".
  const std::string already = home.tree().file(".local/share/Trash/files/com.example.daemon.plist", 5);
  LaunchItem item;
  item.scope = Scope::system;
  item.path = writePlist(fake.context.folder(Scope::system) + "/com.example.daemon.plist", plistBytes("<dict/>"));

  const LaunchItemRemoval removal = performLaunchItemRemoval(item, fake.context);
  EXPECT_EQ(removal.failure, std::nullopt);
  const std::string moved = home.trashFiles() + "/com.example.daemon.2.plist";
  ASSERT_TRUE(removal.trashed);
  EXPECT_EQ(removal.trashed->trashPath, moved);
  EXPECT_EQ(removal.trashed->originalPath, item.path);
  // Unload in the system domain, read with cat, delete with rm, each as administrator. launchctl's
  // notStarted did not stop the rest.
  ASSERT_EQ(fake.privilegedCalls.size(), 3u);
  EXPECT_EQ(fake.privilegedCalls[0], (std::vector<std::string>{"/bin/launchctl", "bootout", "system", item.path}));
  EXPECT_EQ(fake.privilegedCalls[1], (std::vector<std::string>{"/bin/cat", "--", item.path}));
  EXPECT_EQ(fake.privilegedCalls[2], (std::vector<std::string>{"/bin/rm", "--", item.path}));
  EXPECT_TRUE(fake.processCalls.empty());
  EXPECT_FALSE(pathExists(item.path));
  // The existing Trash file keeps its 5 bytes, and the moved file holds the daemon's bytes.
  EXPECT_EQ(readWholeFile(already)->size(), 5u);  // left as it was
  EXPECT_EQ(readWholeFile(moved), plistBytes("<dict/>"));
  EXPECT_EQ(readTrashInfo(moved)->path, item.path);
}

TEST(LaunchItem, ASharedItemsRemovalReportsEveryWayItCanFail) {
  struct Case {
    const char* name;
    std::function<PrivilegedResult(const std::vector<std::string>&)> privileged;
    std::optional<std::string> message;
    size_t calls;
  };
  // launchctl always succeeds here, and every other privileged command gets the given result, so
  // each case fails at the move.
  const auto onMove = [](PrivilegedResult result) {
    return [result](const std::vector<std::string>& argv) {
      return argv[0] == kLaunchctlPath ? PrivilegedResult{Status::succeeded, {}} : result;
    };
  };
  const Case cases[] = {
      {"dialog dismissed at the first step",
       [](const auto&) {
         return PrivilegedResult{Status::cancelled, {}};
       },
       kCancelledMessage, 1},
      {"dialog dismissed at the move", onMove({Status::cancelled, {}}), kCancelledMessage, 2},
      {"pkexec missing",
       [](const auto&) {
         return PrivilegedResult{Status::notStarted, kAdministratorToolMissingMessage};
       },
       kAdministratorToolMissingMessage, 2},
      {"move failed with a message", onMove({Status::failed, "mv: cannot move"}), "mv: cannot move", 2},
      {"move failed silently", onMove({Status::failed, {}}), kCouldNotRemoveMessage, 2},
      // Success is believed only once the file is seen in the Trash.
      {"move claimed but not done", onMove({Status::succeeded, {}}), kCouldNotRemoveMessage, 2},
  };
  for (const auto& c : cases) {
    // A fresh home per case, so no earlier case's Trash or files affect the next.
    MacHome home;
    FakeSystem fake(home.home());
    fake.privileged = c.privileged;
    LaunchItem item;
    item.scope = Scope::shared;
    item.path = writePlist(fake.context.folder(Scope::shared) + "/com.example.agent.plist", plistBytes("<dict/>"));
    EXPECT_EQ(performLaunchItemRemoval(item, fake.context).failure, c.message) << c.name;
    EXPECT_EQ(fake.privilegedCalls.size(), c.calls) << c.name;
    // Whatever the failure, the item stays where it was and no .trashinfo is written.
    EXPECT_TRUE(pathExists(item.path)) << c.name;
    EXPECT_FALSE(pathExists(home.trashInfo() + "/com.example.agent.plist.trashinfo")) << c.name;
  }
}

TEST(LaunchItem, LoginItemsAreSetInTheAutostartFolderOrElseTheConfigurationHome) {
  TempDir config;
  // With no autostart folder, the configuration home itself is returned; once autostart exists it
  // is used.
  EXPECT_EQ(loginItemsFolder(config.path()), config.path());
  ASSERT_TRUE(makeFolders(config.path() + "/autostart"));
  EXPECT_EQ(loginItemsFolder(config.path()), config.path() + "/autostart");
}
