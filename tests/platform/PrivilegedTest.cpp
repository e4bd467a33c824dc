#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "platform/Privileged.h"
#include "platform/Process.h"
#include "platform/Trash.h"
#include "support/FileState.h"
#include "support/MacHome.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;
using Status = PrivilegedResult::Status;

namespace {

// An executable shell script standing in for pkexec.
std::string standIn(const TempDir& dir, const std::string& name, const std::string& body) {
  const std::string path = dir / name;
  if (writeFileAtomically(path, "#!/bin/sh\n" + body + "\n") != 0 || ::chmod(path.c_str(), 0755) != 0)
    throw std::runtime_error("cannot write " + path);
  return path;
}

// Runs each program directly, as an administrator's pkexec would once the password is given.
PrivilegedResult runDirectly(const std::vector<std::string>& argv) {
  ProcessOptions options;
  options.rawOutput = true;
  auto result = runProcess(argv, options);
  if (!result) return {Status::notStarted, {}};
  return {result->exitStatus == 0 ? Status::succeeded : Status::failed, result->errorOutput, result->output};
}

}  // namespace

TEST(Privileged, PkexecsOutcomeBecomesTheStepsStatus) {
  TempDir dir;
  const std::string passes = standIn(dir, "pkexec-passes", "exec \"$@\"");
  const std::string dismissed = standIn(dir, "pkexec-dismissed", "touch \"$0.ran\"; exit 126");
  const std::string failing = standIn(dir, "failing", "echo '  it broke  ' >&2; exit 4");
  const std::string notRunnable = dir / "not-runnable";
  std::ofstream(notRunnable) << "#!/bin/sh\n";  // no execute permission
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string pkexec;
    PrivilegedResult::Status status;
    std::string message;
    std::optional<std::string> shown;  // what the step ends with
  };
  // A step that could not start says why, in this system's own (translatable) words.
  const Case cases[] = {
      {"success", {"/bin/true"}, passes, Status::succeeded, "", std::nullopt},
      {"the program fails", {failing}, passes, Status::failed, "it broke", "it broke"},
      {"dialog dismissed", {"/bin/true"}, dismissed, Status::cancelled, "", kCancelledMessage},
      {"pkexec missing", {"/bin/true"}, dir / "no-pkexec", Status::notStarted, kAdministratorToolMissingMessage,
       kAdministratorToolMissingMessage},
      {"pkexec not executable", {"/bin/true"}, notRunnable, Status::notStarted, kAdministratorToolMissingMessage,
       kAdministratorToolMissingMessage},
      {"program missing", {"/no/such/tool", "x"}, dismissed, Status::notStarted, kProgramMissingMessage,
       kProgramMissingMessage},
      {"program not executable", {notRunnable}, dismissed, Status::notStarted, kProgramNotRunnableMessage,
       kProgramNotRunnableMessage},
      {"program not by full path", {"true"}, dismissed, Status::notStarted,
       "The program to run is not given by its full path.", "The program to run is not given by its full path."},
  };
  for (const auto& c : cases) {
    const PrivilegedResult result = runPrivileged(c.argv, c.pkexec);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.message, c.message) << c.name;
    EXPECT_EQ(privilegedOutcomeMessage(result, "fallback"), c.shown) << c.name;
  }
  // Nothing asked for a password for a program that was not there.
  EXPECT_EQ(pathExists(dismissed + ".ran"), true);  // the one dismissed case
  ::unlink((dismissed + ".ran").c_str());
  runPrivileged({"/no/such/tool"}, dismissed);
  EXPECT_FALSE(pathExists(dismissed + ".ran"));
}

// pkexec's own refusals (exit status 127) in plain words, with its words kept as the detail: no
// agent in the session or no polkit to ask means the permission could not be asked for.
TEST(Privileged, PkexecsRefusalsAreSaidInPlainWords) {
  TempDir dir;
  struct Case {
    const char* said;
    int status;
    std::string message, detail;
  } cases[] = {
      {"Error getting authority: Error initializing authority: Could not connect: No such file or directory", 127,
       kPermissionNotAskedMessage,
       "Error getting authority: Error initializing authority: Could not connect: No such file or directory"},
      {"Error executing command as another user: No authentication agent found.", 127, kPermissionNotAskedMessage,
       "Error executing command as another user: No authentication agent found."},
      {"Error executing command as another user: Not authorized\n\nThis incident has been reported.", 127,
       kPermissionRefusedMessage,
       "Error executing command as another user: Not authorized\n\nThis incident has been reported."},
      {"something else entirely", 127, "something else entirely", ""},
      {"Error getting authority: in the program's own words", 3, "Error getting authority: in the program's own words",
       ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string pkexec = standIn(dir, "pkexec-" + std::to_string(++n),
                                       "printf '%s\\n' \"" + std::string(c.said) + "\" >&2; exit " + std::to_string(c.status));
    const PrivilegedResult result = runPrivileged({"/bin/true"}, pkexec);
    EXPECT_EQ(result.status, Status::failed) << c.said;
    EXPECT_EQ(result.message, c.message) << c.said;
    EXPECT_EQ(result.detail, c.detail) << c.said;
    EXPECT_EQ(privilegedOutcomeMessage(result, "fallback"), c.message);
  }
}

// What a step prints is kept up to the limit, byte for byte; past it the rest is dropped (the program
// is never held up on a full pipe) and the result says the output was cut.
TEST(Privileged, AStepsOutputIsKeptUpToItsLimitAndSaidToBeCutPastIt) {
  TempDir dir;
  const std::string passes = standIn(dir, "pkexec-passes", "exec \"$@\"");
  const struct {
    size_t wrote;
    bool cut;
  } cases[] = {{0, false}, {12345, false}, {kPrivilegedOutputLimit, false}, {kPrivilegedOutputLimit + 4096, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wrote);
    const PrivilegedResult result =
        runPrivileged({"/usr/bin/head", "-c", std::to_string(c.wrote), "/dev/zero"}, passes);
    EXPECT_EQ(result.status, Status::succeeded);
    EXPECT_EQ(result.output.size(), std::min(c.wrote, kPrivilegedOutputLimit));
    EXPECT_EQ(result.outputCut, c.cut);
  }
}

namespace {

// The administrator's steps, recorded, each run directly as an administrator's pkexec would run it
// once the password is given (the tests run as root).
struct Spy {
  std::vector<std::vector<std::string>> calls;
  std::function<void(const std::vector<std::string>&)> before;  // what another process does meanwhile

  PrivilegedRunner runner() {
    return [this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      if (before) before(argv);
      return runDirectly(argv);
    };
  }
};

mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A folder of another user's, standing in for one only root may write (the tests run as root).
std::string foreignFolder(const std::string& path) {
  if (!makeFolders(path) || ::chown(path.c_str(), 65534, 65534) != 0) throw std::runtime_error("cannot make " + path);
  return path;
}

}  // namespace

// The administrator only reads the file out and, once the user's copy is in the Trash under a free
// name (same bytes, same mode), removes it: no step of root's names a place in the user's folders.
TEST(Privileged, AnAdministratorReadsTheFileOutAndRemovesItOnlyOnceTheCopyIsInTheTrash) {
  MacHome home;
  auto& tree = home.tree();
  // Two items already in the Trash under the name, one of them without its info file.
  tree.file(".local/share/Trash/files/job.plist", 3);
  tree.file(".local/share/Trash/files/job.2.plist", 4);
  ASSERT_EQ(writeFileAtomically(home.trashInfo() + "/job.plist.trashinfo", "[Trash Info]\nPath=/x/job.plist\n"), 0);
  const std::string item = home / "shared/LaunchDaemons/job.plist";
  ASSERT_TRUE(makeFolders(parentPath(item)));
  const std::string bytes("binary \xff\xfe\x00 bytes\n", 17);
  ASSERT_EQ(writeFileAtomically(item, bytes), 0);
  ASSERT_EQ(::chmod(item.c_str(), 0640), 0);

  Spy spy;
  std::string trashPath;
  spy.before = [&](const std::vector<std::string>& argv) {
    if (argv[0] == "/bin/rm") {
      EXPECT_EQ(readWholeFile(home.trashFiles() + "/job.3.plist"), bytes) << "the copy is in before the removal";
    }
  };
  const auto result = moveToTrashAsAdministrator(item, spy.runner(), &trashPath);
  EXPECT_EQ(result.status, Status::succeeded) << result.message;
  EXPECT_EQ(trashPath, home.trashFiles() + "/job.3.plist");
  EXPECT_EQ(spy.calls, (std::vector<std::vector<std::string>>{{"/bin/cat", "--", item}, {"/bin/rm", "--", item}}));
  EXPECT_FALSE(pathExists(item));
  EXPECT_EQ(readWholeFile(trashPath), bytes);
  EXPECT_EQ(modeOf(trashPath), 0640u);
  EXPECT_EQ(readWholeFile(home.trashFiles() + "/job.plist")->size(), 3u);
  EXPECT_EQ(readWholeFile(home.trashFiles() + "/job.2.plist")->size(), 4u);
  EXPECT_EQ(readTrashInfo(trashPath)->path, item);

  // A link goes as a link: its target is read as the user, and root only removes it.
  const std::string link = home / "shared/LaunchDaemons/linked.plist";
  ASSERT_EQ(::symlink("/etc/hostname", link.c_str()), 0);
  spy.calls.clear();
  spy.before = nullptr;
  ASSERT_EQ(moveToTrashAsAdministrator(link, spy.runner(), &trashPath).status, Status::succeeded);
  EXPECT_EQ(spy.calls, (std::vector<std::vector<std::string>>{{"/bin/rm", "--", link}}));
  char target[64] = {};
  EXPECT_EQ(::readlink(trashPath.c_str(), target, sizeof target - 1), 13);
  EXPECT_STREQ(target, "/etc/hostname");
}

// A file is read out whole into memory: one larger than what is kept of a step's output stays where
// it is without a password being asked, and a read-out that was cut short puts nothing in the Trash
// and removes nothing, even when the part kept happens to be as long as the file.
TEST(Privileged, AFileLargerThanTheOutputKeptStaysWhereItIs) {
  MacHome home;
  const std::string large = home.tree().file("shared/LaunchDaemons/large.plist", 1);
  ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(kPrivilegedOutputLimit + 1)), 0);  // sparse
  Spy spy;
  const PrivilegedResult refused = moveToTrashAsAdministrator(large, spy.runner());
  EXPECT_EQ(refused.status, Status::failed);
  EXPECT_FALSE(refused.message.empty());
  EXPECT_TRUE(spy.calls.empty()) << "no password asked for what cannot be read out";
  EXPECT_TRUE(pathExists(large));

  const std::string small = home.tree().file("shared/LaunchDaemons/small.plist", 3);
  std::vector<std::vector<std::string>> calls;
  const PrivilegedRunner cutShort = [&](const std::vector<std::string>& argv) {
    calls.push_back(argv);
    PrivilegedResult result(Status::succeeded, {}, std::string(3, 'x'));
    result.outputCut = true;
    return result;
  };
  EXPECT_EQ(moveToTrashAsAdministrator(small, cutShort).status, Status::failed);
  EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"/bin/cat", "--", small}}));
  EXPECT_TRUE(pathExists(small));
  EXPECT_FALSE(pathExists(home.trashFiles() + "/small.plist"));
}

// While the password dialog is up, another process of the user's turns the Trash into a link to a
// folder of root's: nothing lands there, whichever step it happens at, and what is reported is true.
TEST(Privileged, ATrashSwappedForALinkMeanwhileReceivesNothingOutsideTheUsersTrash) {
  for (const char* step : {"/bin/cat", "/bin/rm"}) {
    MacHome home;
    const std::string rootOwned = foreignFolder(home.systemRoot() + "/etc/cron.d");
    const std::string item = home.tree().file("shared/job.plist", 9);
    const std::string trash = home / ".local/share/Trash";
    Spy spy;
    spy.before = [&](const std::vector<std::string>& argv) {
      if (argv[0] != step) return;
      ASSERT_EQ(::rename(trash.c_str(), (trash + ".moved").c_str()), 0);
      ASSERT_EQ(::symlink(rootOwned.c_str(), trash.c_str()), 0);
    };
    std::string trashPath;
    const auto result = moveToTrashAsAdministrator(item, spy.runner(), &trashPath);
    EXPECT_TRUE(folderNames(rootOwned).empty()) << step;
    if (std::string_view(step) == "/bin/cat") {
      EXPECT_EQ(result.status, Status::failed) << "the user's copy has nowhere of the user's to go";
      EXPECT_EQ(readWholeFile(item)->size(), 9u) << "so the item stays";
      EXPECT_EQ(spy.calls.size(), 1u) << "and root removes nothing";
    } else {
      ASSERT_EQ(result.status, Status::succeeded) << result.message;
      EXPECT_EQ(trashPath, home / ".local/share/Trash.moved/files/job.plist") << "where the copy really lies";
      EXPECT_EQ(readWholeFile(trashPath)->size(), 9u);
      EXPECT_FALSE(pathExists(item));
    }
  }
}

TEST(Privileged, ARemovalThatDidNotHappenIsNotASuccessAndLeavesNoCopyBehind) {
  const auto direct = [](const std::vector<std::string>& argv) { return runDirectly(argv); };
  struct Case {
    const char* name;
    std::function<PrivilegedResult(const std::vector<std::string>&)> run;
    PrivilegedResult::Status status;
  };
  const Case cases[] = {
      {"claims success, removes nothing",
       [&](const std::vector<std::string>& argv) {
         return argv[0] == "/bin/rm" ? PrivilegedResult{Status::succeeded, {}, {}} : direct(argv);
       },
       Status::failed},
      {"claims a read, gives nothing", [](const auto&) { return PrivilegedResult{Status::succeeded, {}, {}}; },
       Status::failed},
      {"dismissed at the read", [](const auto&) { return PrivilegedResult{Status::cancelled, {}, {}}; },
       Status::cancelled},
      {"dismissed at the removal",
       [&](const std::vector<std::string>& argv) {
         return argv[0] == "/bin/rm" ? PrivilegedResult{Status::cancelled, {}, {}} : direct(argv);
       },
       Status::cancelled},
      {"not started", [](const auto&) { return PrivilegedResult{Status::notStarted, "no pkexec", {}}; },
       Status::notStarted},
  };
  for (const auto& c : cases) {
    MacHome home;
    const std::string item = home.tree().file("shared/job.plist", 9);
    const auto result = moveToTrashAsAdministrator(item, c.run);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(readWholeFile(item)->size(), 9u) << c.name;
    EXPECT_FALSE(pathExists(home.trashInfo() + "/job.plist.trashinfo")) << c.name;
    EXPECT_FALSE(pathExists(home.trashFiles() + "/job.plist")) << c.name;
  }
  MacHome home;
  EXPECT_EQ(moveToTrashAsAdministrator(home / "missing.plist", runDirectly).status, Status::failed);
  ASSERT_TRUE(makeFolders(home / "shared/folder"));
  EXPECT_EQ(moveToTrashAsAdministrator(home / "shared/folder", runDirectly).status, Status::failed);
}

// A restore into a folder only root may write: install reads the Trash's file through the
// descriptor it is given as its input and writes it as the folder's owner, with its mode (never
// group or others' write); the Trash's copy goes after. A link in the Trash's place, something at the
// original place or a dismissed dialog leave everything as it was.
TEST(Privileged, ARestoreAsAdministratorWritesTheTrashedFileBackAsTheFoldersOwner) {
  MacHome home;
  const std::string folder = foreignFolder(home.systemRoot() + "/etc/xdg/autostart");
  const std::string original = folder + "/job.desktop";
  const std::string trashed = home.trashFiles() + "/job.desktop";
  const auto trash = [&](mode_t mode) {
    ASSERT_TRUE(makeFolders(home.trashInfo()));
    writeBytes(trashed, "[Desktop Entry]\n");
    ASSERT_EQ(::chmod(trashed.c_str(), mode), 0);
    writeBytes(home.trashInfo() + "/job.desktop.trashinfo", "[Trash Info]\nPath=" + original + "\n");
  };
  std::vector<std::vector<std::string>> calls;
  PrivilegedResult::Status answer = Status::succeeded;
  const PrivilegedRunnerWithInput run = [&](const std::vector<std::string>& argv, int input) {
    calls.push_back(argv);
    if (answer != Status::succeeded) return PrivilegedResult{answer, {}, {}};
    ProcessOptions options;
    options.standardInput = input;
    auto result = runProcess(argv, options);
    return PrivilegedResult{result && result->exitStatus == 0 ? Status::succeeded : Status::failed, {}, {}};
  };

  trash(0664);
  answer = Status::cancelled;
  EXPECT_EQ(restoreAsAdministrator(trashed, original, run), ECANCELED);
  EXPECT_TRUE(pathExists(trashed));
  answer = Status::succeeded;
  ASSERT_EQ(restoreAsAdministrator(trashed, original, run), 0);
  EXPECT_EQ(calls.back(), (std::vector<std::string>{"/usr/bin/install", "-m", "644", "-o", "65534", "-g", "65534", "-T",
                                                    "--", "/dev/stdin", original}));
  EXPECT_EQ(readWholeFile(original), "[Desktop Entry]\n");
  EXPECT_EQ(modeOf(original), 0644u);
  struct stat st {};
  ASSERT_EQ(::lstat(original.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_FALSE(pathExists(trashed));
  EXPECT_FALSE(pathExists(home.trashInfo() + "/job.desktop.trashinfo"));

  trash(0600);
  EXPECT_EQ(restoreAsAdministrator(trashed, original, run), EEXIST) << "never replaced";
  ASSERT_EQ(::unlink(original.c_str()), 0);
  ASSERT_EQ(::unlink(trashed.c_str()), 0);
  ASSERT_EQ(::symlink("/etc/shadow", trashed.c_str()), 0);
  calls.clear();
  EXPECT_EQ(restoreAsAdministrator(trashed, original, run), ELOOP);
  EXPECT_TRUE(calls.empty()) << "no password is asked for a link";
  EXPECT_FALSE(pathExists(original));
}
