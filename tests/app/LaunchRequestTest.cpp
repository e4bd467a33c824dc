// What a launch hands over: the folder named on its command line, resolved or refused with a reason,
// and the lines the single-instance channel carries it in.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/LaunchRequest.h"
#include "shell/WindowActivation.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// The lines of an encoded request, without their ends and the closing "raise".
QList<QByteArray> requestLines(const QByteArray& encoded) {
  QList<QByteArray> lines = encoded.split('\n');
  EXPECT_TRUE(lines.size() >= 2 && lines.takeLast().isEmpty() && lines.takeLast() == "raise") << encoded.toStdString();
  return lines;
}

}  // namespace

// Whatever bytes a path holds (line ends, bytes that are no UTF-8) it arrives as it left; a proof with
// a space or a line end, which could forge another line, never arrives.
TEST(LaunchRequest, TheChannelCarriesPathsByteForByteAndOnlyWellFormedProofs) {
  struct Case {
    const char* what;
    LaunchRequest sent;
    LaunchRequest expected;
  };
  LaunchRequest full{std::string("/home/me/odd\nname \xff\xfe"), QStringLiteral("“x” cannot be scanned"),
                     "token-1:abc_TIME42", "host;123;_TIME4711"};
  LaunchRequest forged{std::nullopt, QString(), "tok\nscan L2V0Yw==", "id with space"};
  const Case cases[] = {
      {"nothing but a raise", {}, {}},
      {"everything", full, full},
      {"proofs that could forge a line are dropped", forged, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LaunchRequest::decode(requestLines(c.sent.encode())), c.expected) << c.what;

  // Lines it does not know, a relative, undecodable or NUL-holding folder: passed over.
  const LaunchRequest odd = LaunchRequest::decode(
      {"future-field 1", "scan cmVsYXRpdmU=", "scan !!!", "scan " + QByteArray("/home\0/x", 8).toBase64(), "startup-id ok"});
  EXPECT_EQ(odd.folder, std::nullopt);
  EXPECT_EQ(odd.startupId, "ok");
}

// A notice quotes what it refuses, at any length: it is cut to what a line of the channel carries, at a
// whole character, and the rest of the request arrives whole.
TEST(LaunchRequest, ALongNoticeIsCutAndTheRequestStillArrives) {
  const QString notice = QStringLiteral("Tolvex cannot scan “%1”: it does not exist.").arg(QString(12'000, QChar(0x00E9)));
  const LaunchRequest sent{std::string("/home/me"), notice, "token-1", "id_TIME1"};
  const QList<QByteArray> lines = requestLines(sent.encode());
  for (const QByteArray& line : lines) EXPECT_LT(line.size() + 1, LaunchRequest::kLongestLine);
  const LaunchRequest heard = LaunchRequest::decode(lines);
  EXPECT_EQ(heard.folder, sent.folder);
  EXPECT_EQ(heard.activationToken, sent.activationToken);
  EXPECT_EQ(heard.startupId, sent.startupId);
  ASSERT_TRUE(heard.notice.endsWith(QStringLiteral("…")));
  EXPECT_GT(heard.notice.size(), 4000);
  EXPECT_TRUE(notice.startsWith(heard.notice.chopped(1))) << "cut inside a character";
}

// A path or a file address names the folder where it really lies; anything else gets a notice that
// names it and says why.
TEST(LaunchFolder, ResolvesPathsAndFileAddressesAndRefusesWhatCannotBeScanned) {
  TempHome home;
  TreeBuilder tree(home.home());
  const std::string folder = tree.folder("My Files");
  const std::string odd = tree.folder("odd\xff");
  tree.file("My Files/a.txt", 10);
  tree.symlink("My Files", "link");
  struct Case {
    const char* argument;
    std::optional<std::string> folder;
    const char* notice;  // contained in the notice
  };
  const std::string fileUrl = "file://" + home.home() + "/My%20Files";
  const std::string oddUrl = "file://" + home.home() + "/odd%FF";
  const std::string localhost = "file://localhost" + home.home() + "/My%20Files/";
  // Cut at the NUL, it would name the home folder.
  const std::string nul = "file://" + home.home() + "%00/My%20Files";
  const std::vector<Case> cases = {
      {"My Files", folder, ""},
      {"./My Files/../My Files/", folder, ""},
      {"link", folder, ""},
      {fileUrl.c_str(), folder, ""},
      {localhost.c_str(), folder, ""},
      {oddUrl.c_str(), odd, ""},
      {"missing", std::nullopt, "it does not exist"},
      {nul.c_str(), std::nullopt, "%00/My%20Files”: it does not exist"},
      {"My Files/a.txt", std::nullopt, "it is not a folder"},
      {"file://elsewhere/srv/share", std::nullopt, "not a folder on this computer"},
      {"sftp://host/home/me", std::nullopt, "not a folder on this computer"},
      {"", std::nullopt, "without a name"},
  };
  for (const Case& c : cases) {
    const LaunchFolder resolved = resolveLaunchFolder(QByteArray(c.argument), home.home());
    EXPECT_EQ(resolved.folder, c.folder) << c.argument;
    EXPECT_TRUE(resolved.notice.contains(QString::fromUtf8(c.notice))) << c.argument << ": " << resolved.notice.toStdString();
    EXPECT_EQ(resolved.notice.isEmpty(), c.folder.has_value()) << c.argument;
  }
}

// X11's start-up notification: the "remove:" message quotes an id that needs it, and the time the
// launcher's click happened at is read from the id.
TEST(WindowActivation, StartupMessagesAndTimes) {
  EXPECT_EQ(startupRemoveMessage("xfce4-appfinder-42_TIME123"), "remove: ID=xfce4-appfinder-42_TIME123");
  EXPECT_EQ(startupRemoveMessage("a b\"c\\d"), "remove: ID=\"a b\\\"c\\\\d\"");
  struct Case {
    const char* id;
    std::optional<quint32> time;
  };
  const Case cases[] = {
      {"gnome-shell/Tolvex/1234-0-host_TIME98765", 98765u},
      {"kwin-1-2-3_TIME0", std::nullopt},
      {"no-time-here", std::nullopt},
      {"x_TIMEabc", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(startupTime(c.id), c.time) << c.id;
}
