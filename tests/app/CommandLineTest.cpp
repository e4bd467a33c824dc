#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include "app/AppIdentity.h"
#include "shell/CommandLine.h"
#include "support/TempHome.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

const QString kVersionLine = QStringLiteral("Tolvex " TOLVEX_VERSION "\n");

struct Ran {
  int status = -1;
  QString out;
  QString err;
};

// Runs the tolvex program with `arguments` in an environment without any display, over a home of
// its own; `extra` adds variables.
Ran runTolvex(const QStringList& arguments, const TempHome& home, const QStringList& extra = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QLatin1String(name));
  environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.home()));
  for (const QString& assignment : extra)
    environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TOLVEX_PROGRAM), arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return {};
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

}  // namespace

TEST(CommandLine, HelpAndVersionFirstThenUnknownArgumentsRefused) {
  using Action = CommandLine::Action;
  struct Case {
    QStringList arguments;
    bool strict;
    Action action;
    QString text;  // contained in the text
  };
  const std::vector<Case> cases = {
      {{"tolvex", "--version"}, false, Action::print, kVersionLine},
      {{"tolvex", "-v"}, false, Action::print, kVersionLine},
      {{"tolvex", "--help"}, false, Action::print, "-v, --version"},
      {{"tolvex", "-h"}, false, Action::print, "Usage: tolvex [options]"},
      // Qt's one-dash words are not letters: "-reverse" holds a "v" but asks for no version.
      {{"tolvex", "-reverse"}, false, Action::run, ""},
      {{"tolvex", "-platform", "offscreen", "--help"}, false, Action::print, "-h, --help"},
      {{"tolvex", "--bogus"}, false, Action::run, ""},
      {{"tolvex"}, true, Action::run, ""},
      {{"tolvex", "--bogus"}, true, Action::fail, "tolvex: Unknown option 'bogus'.\nTry 'tolvex --help'.\n"},
      {{"tolvex", "Downloads"}, true, Action::run, ""},
      {{"tolvex", "-h"}, false, Action::print, "[FOLDER]"},
      {{"tolvex", "--help"}, false, Action::print, "--background"},
      {{"tolvex", "--version", "--bogus"}, true, Action::print, kVersionLine},
  };
  for (const Case& c : cases) {
    const CommandLine line = CommandLine::read(c.arguments, c.strict);
    const std::string what = c.arguments.join(u' ').toStdString() + (c.strict ? " (strict)" : "");
    EXPECT_EQ(line.action, c.action) << what;
    EXPECT_TRUE(line.text.contains(c.text)) << what << ": " << line.text.toStdString();
    if (c.action == Action::run) {
      EXPECT_TRUE(line.text.isEmpty()) << what;
    }
  }
}

// The folder to scan, as given, and where main finds its bytes; the first of several counts; after
// "--" a word that looks like an option is a folder too.
TEST(CommandLine, TheFolderAndTheBackgroundStart) {
  struct Case {
    QStringList arguments;
    QString folder;
    int folderIndex;
    bool background;
  };
  const std::vector<Case> cases = {
      {{"tolvex"}, "", -1, false},
      {{"tolvex", "/home/me/Music"}, "/home/me/Music", 1, false},
      {{"tolvex", "--background", "file:///srv/a%20b"}, "file:///srv/a%20b", 2, true},
      {{"tolvex", "--background"}, "", -1, true},
      {{"tolvex", "first", "second"}, "first", 1, false},
      {{"tolvex", "--", "-odd"}, "-odd", 2, false},
  };
  for (const Case& c : cases) {
    const CommandLine line = CommandLine::read(c.arguments, true);
    const std::string what = c.arguments.join(u' ').toStdString();
    EXPECT_EQ(line.action, CommandLine::Action::run) << what;
    EXPECT_EQ(line.folder, c.folder) << what;
    EXPECT_EQ(line.folderIndex, c.folderIndex) << what;
    EXPECT_EQ(line.background, c.background) << what;
  }
}

// The program itself answers --help and --version without a display; without one and without either
// it says how to start it; an argument it does not know ends it before any window.
TEST(CommandLine, TheProgramPrintsAndExitsWithoutADisplay) {
  TempHome home;
  const Ran version = runTolvex({QStringLiteral("--version")}, home);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, kVersionLine);
  EXPECT_EQ(version.err, QString());

  const Ran help = runTolvex({QStringLiteral("--help")}, home);
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.contains(QStringLiteral("--version"))) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains(QStringLiteral("Measures where the space"))) << help.out.toStdString();

  const Ran plain = runTolvex({}, home);
  EXPECT_EQ(plain.status, 2);
  EXPECT_TRUE(plain.err.contains(QStringLiteral("needs a display"))) << plain.err.toStdString();

  const Ran unknown = runTolvex({QStringLiteral("--bogus")}, home, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.err.contains(QStringLiteral("Unknown option 'bogus'"))) << unknown.err.toStdString();
  EXPECT_EQ(unknown.out, QString());
}

// Windows carry the application's icon and name the desktop entry they belong to, so that the
// desktop shows them under their launcher.
TEST(AppIdentity, NamesTheDesktopEntryAndGivesEveryWindowTheIcon) {
  AppIdentity::apply();
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("com.tolvex.Tolvex"));
  EXPECT_EQ(QGuiApplication::applicationVersion(), QStringLiteral(TOLVEX_VERSION));
  QWidget window;
  for (int size : {16, 48, 256}) {
    const QImage image = window.windowIcon().pixmap(size, size).toImage();
    ASSERT_EQ(image.width(), size);
    EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 200) << size;  // drawn, not an empty picture
  }
}
