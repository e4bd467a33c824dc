// Where the single-instance lock and socket live, and that they never serve or harm another user.
#include <gtest/gtest.h>

#include <QFile>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/SingleInstance.h"
#include "shell/Launch.h"
#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "support/FileState.h"
#include "support/RunAsNobody.h"
#include "support/TempHome.h"
#include "support/qt/AppFixture.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

QString q(const std::string& path) { return QString::fromStdString(path); }

std::string madeFolder(const std::string& path, mode_t mode) {
  if (!makeFolders(path) || ::chmod(path.c_str(), mode) != 0) throw std::runtime_error("cannot make " + path);
  return path;
}

// Another user (nobody) listening at `socketPath`: a child process that accepts one connection and
// reports on `report` what it was sent. Returns the child's id once it listens.
pid_t listenAsNobody(const std::string& socketPath, int report) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child != 0) {
    ::close(ready[1]);
    char byte = 0;
    const bool listening = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return listening ? child : -1;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0 ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0)
    ::_exit(1);
  (void)!::write(ready[1], "1", 1);
  pollfd waiting{fd, POLLIN, 0};
  std::string heard = "no connection";
  if (::poll(&waiting, 1, 5000) == 1) {
    const int peer = ::accept(fd, nullptr, nullptr);
    char buffer[64];
    const ssize_t n = ::read(peer, buffer, sizeof buffer);
    heard = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }
  (void)!::write(report, heard.data(), heard.size());
  ::_exit(0);
}

}  // namespace

// The runtime folder is used only when it is this user's and closed to others (0700); any other one
// (shared 1777, open 0755, a link to a private folder, none at all) gives way to the data folder.
TEST(SingleInstance, TheSocketGoesToTheRuntimeFolderOnlyWhenItIsPrivate) {
  TempHome home;
  const std::string data = SingleInstance::dataFolder().toStdString();
  EXPECT_EQ(data, home.dataHome() + "/Tolvex");
  const std::string privateRun = madeFolder(home / "private", 0700);
  ASSERT_EQ(::symlink(privateRun.c_str(), (home / "linked").c_str()), 0);
  struct Case {
    const char* name;
    std::optional<std::string> runtime;
    std::string expected;
  };
  const Case cases[] = {
      {"ours, 0700", privateRun, privateRun},
      {"shared, 1777", madeFolder(home / "shared", 01777), data},
      {"open to others, 0755", madeFolder(home / "open", 0755), data},
      {"a link to a private folder", home / "linked", data},
      {"another user's", madeFolder(home / "theirs", 0700), data},
      {"none", std::nullopt, data},
  };
  ASSERT_EQ(::chown((home / "theirs").c_str(), 65534, 65534), 0);
  for (const Case& c : cases) {
    if (c.runtime)
      setenv("XDG_RUNTIME_DIR", c.runtime->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SingleInstance::defaultFolder().toStdString(), c.expected) << c.name;
  }
}

// The guard holds wherever the socket is: two copies with different runtime folders (one started
// through sudo -u, without the session's) share the data folder's lock. A lock file planted in the
// socket folder (a link, a FIFO, a folder) stands in nobody's way, and whatever is at the socket's
// name that is not our socket stays.
TEST(SingleInstance, TheLockIsTheDataFoldersAndNothingButOurSocketIsRemoved) {
  TempHome home;
  const std::string run = madeFolder(home / "run", 0700), other = madeFolder(home / "other", 0700);
  ASSERT_EQ(::symlink("/etc/passwd", (run + "/Tolvex.lock").c_str()), 0);
  ASSERT_EQ(::mkfifo((other + "/Tolvex.lock").c_str(), 0600), 0);
  writeBytes(other + "/Tolvex.socket", "a file of the user's");
  SingleInstance first(q(run));
  ASSERT_TRUE(first.isPrimary());
  SingleInstance second(q(other));
  EXPECT_FALSE(second.isPrimary()) << "another runtime folder is no way around the lock";
  EXPECT_FALSE(second.askPrimaryToRaise(300)) << "it cannot reach the first copy's socket";
  EXPECT_FALSE(second.isPrimary());
  EXPECT_EQ(readWholeFile(other + "/Tolvex.socket"), "a file of the user's");
}

// A later copy's request (its folder, its launcher's proofs) reaches the first copy whole, even when
// what stands at the socket's name in the runtime folder is not ours (a folder, a file of the user's):
// the first copy avoids the name and listens in the data folder, where the later one looks next, and
// what was there stays. A FIFO at the lock's old name holds nobody up either.
TEST(SingleInstance, RequestsArriveWholeAroundNamesThatAreNotOurs) {
  struct Case {
    const char* what;
    bool folderAtSocketName;
  };
  for (const Case c : {Case{"a folder at the socket's name", true}, Case{"a file of the user's there", false}}) {
    TempHome home;
    const std::string run = madeFolder(home / "run", 0700);
    ASSERT_EQ(::mkfifo((run + "/Tolvex.lock").c_str(), 0600), 0);
    if (c.folderAtSocketName)
      madeFolder(run + "/Tolvex.socket", 0700);
    else
      writeBytes(run + "/Tolvex.socket", "a file of the user's");
    {
      SingleInstance first(q(run));
      ASSERT_TRUE(first.isPrimary()) << c.what;
      EXPECT_EQ(first.socketPath().toStdString(), home.dataHome() + "/Tolvex/Tolvex.socket") << c.what;
      std::vector<LaunchRequest> heard;
      QObject::connect(&first, &SingleInstance::raiseRequested, [&](const LaunchRequest& r) { heard.push_back(r); });
      SingleInstance second(q(run));
      ASSERT_FALSE(second.isPrimary()) << c.what << ": two copies run";
      const LaunchRequest request{std::string("/home/me/a\nb"), QString(), "token-7", "launcher_TIME5"};
      ASSERT_TRUE(second.handOver(request, 2000)) << c.what;
      ASSERT_TRUE(waitUntil([&] { return !heard.empty(); })) << c.what;
      EXPECT_EQ(heard.front(), request) << c.what;
    }
    struct stat st {};
    ASSERT_EQ(::lstat((run + "/Tolvex.socket").c_str(), &st), 0) << c.what;
    EXPECT_EQ(S_ISDIR(st.st_mode), c.folderAtSocketName) << c.what;
    if (!c.folderAtSocketName) {
      EXPECT_EQ(readWholeFile(run + "/Tolvex.socket"), "a file of the user's");
    }
  }
}

// A folder of another user's is no lock of ours: a copy whose data folder is not its own runs.
TEST(SingleInstance, ALockInAnotherUsersFolderIsNoReasonToLeave) {
  TempHome home;
  const std::string theirs = madeFolder(home / "theirs", 0755);
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  SingleInstance held(q(madeFolder(home / "run-a", 0700)), q(theirs));  // stands for their copy
  SingleInstance ours(q(madeFolder(home / "run-b", 0700)), q(theirs));
  EXPECT_TRUE(ours.isPrimary());
}

// Another user listening at our socket's name hears nothing from us.
TEST(SingleInstance, ARaiseGoesOnlyToACopyOfThisUser) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string shared = madeFolder(dir / "shared", 01777);
  ASSERT_TRUE(nobodyCanReach(shared));
  TempHome home;
  SingleInstance first(q(madeFolder(home / "run", 0700)));
  ASSERT_TRUE(first.isPrimary());
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t theirs = listenAsNobody(shared + "/Tolvex.socket", report[1]);
  ::close(report[1]);
  ASSERT_GT(theirs, 0);
  struct stat st {};
  ASSERT_EQ(::lstat((shared + "/Tolvex.socket").c_str(), &st), 0);
  ASSERT_EQ(st.st_uid, 65534u);

  SingleInstance second(q(shared));
  ASSERT_FALSE(second.isPrimary());
  EXPECT_FALSE(second.askPrimaryToRaise(1000));
  std::string heard;
  char buffer[64];
  ssize_t n;
  while ((n = ::read(report[0], buffer, sizeof buffer)) > 0) heard.append(buffer, static_cast<size_t>(n));
  ::close(report[0]);
  ::waitpid(theirs, nullptr, 0);
  EXPECT_EQ(heard, "") << "the other user's program was sent something";
  EXPECT_EQ(::lstat((shared + "/Tolvex.socket").c_str(), &st), 0) << "their socket stays";
}

// A first copy that cannot listen (its socket's path is longer than a socket address holds, with no
// runtime folder) still holds the lock. A later start then has nobody to hand its folder to: it says
// so in a window of its own and fails, rather than leave without a window, a scan or a word.
TEST(SingleInstance, AStartThatNoRunningCopyAnswersSaysWhy) {
  TempHome home;
  const std::string deep = madeFolder(home / std::string(120, 'd'), 0700);
  auto first = std::make_unique<SingleInstance>(q(deep), q(deep));
  ASSERT_TRUE(first->isPrimary());
  ASSERT_TRUE(first->socketPath().isEmpty()) << "the test needs a first copy that could not listen";
  SingleInstance second(q(deep), q(deep));
  ASSERT_FALSE(second.isPrimary());
  QString told;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      told = box->text() + QLatin1Char(' ') + box->informativeText();
      box->accept();
    }
  });
  const LaunchRequest request{std::string("/home/me/Projects"), QString(), {}, {}};
  EXPECT_EQ(startBesideRunningCopy(second, request, 200), 1);
  EXPECT_TRUE(told.contains(QStringLiteral("did not answer"))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("/home/me/Projects"))) << told.toStdString();

  // Once the first copy is gone, a start goes on as the first.
  SingleInstance third(q(deep), q(deep));
  ASSERT_FALSE(third.isPrimary());
  first.reset();
  EXPECT_EQ(startBesideRunningCopy(third, {}, 200), std::nullopt);
  EXPECT_TRUE(third.isPrimary());
}
