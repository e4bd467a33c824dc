// Every text the application shows speaks of the desktop it runs on: each screen is built over a
// Linux home and over a home copied from a Mac, every visible text is collected (labels, buttons,
// tooltips, placeholders, list and table data, menus), and none may name a Mac thing. Only a
// "~/Library" path may appear, and only where that home really has a Library folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <set>

#include "app/AppSection.h"
#include "app/components/ElidedLabel.h"
#include "app/components/ScanningRing.h"
#include "engines/ExtentSharing.h"
#include "model/JunkRule.h"
#include "model/SafetyVerdict.h"
#include "model/StorageBucket.h"
#include "model/VolumeInfo.h"
#include "platform/Paths.h"
#include "shell/MainWindow.h"
#include "shell/MenuBarPanel.h"
#include "shell/SectionRouter.h"
#include "shell/SettingsWindow.h"
#include "support/LinuxDesktop.h"
#include "support/MacHome.h"
#include "support/qt/AppFixture.h"
#include "views/EveryScreen.h"
#include "system/AppInventory.h"
#include "system/LaunchItem.h"
#include "system/SystemDataPart.h"
#include "views/cleanup/AppDetailPane.h"
#include "views/cleanup/LoginItemsView.h"
#include "views/cleanup/SizeHeadline.h"
#include "views/cleanup/SystemDataView.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A text naming a Mac thing; "~/Library" is allowed where the home has that folder. A home without
// one has no menu bar, Apple account, Xcode, Mac installers or Photos library either, so its texts
// name none of them.
std::optional<QString> foreignWord(QString text, bool homeHasLibrary, bool linuxHome) {
  if (homeHasLibrary) text.remove(QStringLiteral("~/Library"));
  static const QRegularExpression foreign(QStringLiteral(R"(\bMac\b|macOS|Finder|APFS|System Settings|~/Library)"));
  static const QRegularExpression macOnly(
      QStringLiteral(R"([Mm]enu bar|\bApple\b|\bXcode\b|\bDMG\b|\bPKG\b|Photos library)"));
  QRegularExpressionMatch match = foreign.match(text);
  if (!match.hasMatch() && linuxHome) match = macOnly.match(text);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured();
}

// Each text with a foreign word, with where it was seen.
// The Mac's own things are named only where the home holds them; texts the core gives every home
// (the junk rules' and System Data's Mac rows among them) are checked for the words of every home.
QStringList faults(const QStringList& texts, const QString& where, bool homeHasLibrary,
                   bool linuxHome = true) {
  QStringList found;
  for (const QString& text : texts)
    if (auto word = foreignWord(text, homeHasLibrary, linuxHome && !homeHasLibrary)) found << where + ": \"" + text + "\" (" + *word + ")";
  return found;
}

// Each text with a foreign word in every screen, the settings and the tray panel, with where it was seen.
QStringList faultsEverywhere(EveryScreenFixture& f, bool homeHasLibrary) {
  QStringList found;
  f.visitEveryScreen([&](QWidget* shown, const QString& where) {
    const QStringList texts = visibleTexts(shown);
    found << faults(texts, where, homeHasLibrary);
    // Nothing is purgeable on Linux, so the tray's purgeable line never shows.
    if (where == QLatin1String("tray panel"))
      for (const QString& text : texts)
        if (text.contains(QStringLiteral("purgeable"), Qt::CaseInsensitive)) found << "tray panel: \"" + text + "\"";
  });
  found.removeDuplicates();
  return found;
}

}  // namespace

TEST(PlatformWords, NoScreenNamesAMacThingOnALinuxHome) {
  EveryScreenFixture f(false);
  const QStringList found = faultsEverywhere(f, false);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(PlatformWords, AHomeFromAMacShowsItsLibraryPathsAndNothingElseOfTheMac) {
  EveryScreenFixture f(true);
  const QStringList found = faultsEverywhere(f, true);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
  // What it allowed is really shown: the places of app data name the home's ~/Library.
  f.showLoaded(AppSection::overview);
  EXPECT_TRUE(visibleTexts(f.window.get())
                  .contains(QStringLiteral(
                      "What apps store in ~/.config, ~/.local/share and ~/Library: databases, settings, containers.")));
}

// The texts the core gives the screens: categories, kinds, junk rules, System Data places, safety
// reasons and failure reasons.
TEST(PlatformWords, CoreTextsNameNoMacThing) {
  QStringList texts;
  for (StorageBucket bucket : kAllStorageBuckets) texts << title(bucket) << detail(bucket);
  for (FileKind kind : kAllFileKinds) texts << title(kind);
  for (const JunkRule& rule : JunkRule::all())
    texts << QString::fromStdString(rule.title) << QString::fromStdString(rule.explanation);
  for (const SystemDataPart& part : everySystemDataPart())
    texts << QString::fromStdString(part.title) << QString::fromStdString(part.explanation)
          << QString::fromStdString(part.advice);
  const SafetyContext safety = SafetyContext::forPlaces(Places::forHome("/home/me"));
  for (const char* path :
       {"/System/x", "/bin/ls", "/usr/bin/ls", "/usr/lib/x", "/usr/libexec/x", "/usr/sbin/x", "/usr/share/x",
        "/private/var/vm/x", "/Library/Extensions/x", "/.Spotlight-V100/x", "/.DocumentRevisions-V100/x",
        "/MobileSoftwareUpdate/x", "/home/me/Library/Accounts/x", "/home/me/Library/Caches", "/etc/x", "/boot/x"})
    texts << QString::fromStdString(SafetyVerdict::forPath(path, safety).reason);
  texts << QString::fromStdString(ExtentSharing::Failure::unsupported().reason());
  const QStringList found = faults(texts, QStringLiteral("core"), false, false);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(
      QString::fromUtf8(detail(StorageBucket::appData, true)),
      QStringLiteral("What apps store in ~/.config, ~/.local/share and ~/Library: databases, settings, containers."));
}
