// Every text a screen shows is translated. Under a pseudo-translation of the catalogue (each text
// wrapped in "‹…›" and a third longer, scripts/pseudo-translate.py) every screen is shown over a home
// with data for all of them, and every visible text is read (labels, buttons, tooltips, accessible
// names, list and table cells, menus, what the painted widgets draw). A letter outside the wrapping
// must belong to the user's data: a file or folder name, a path, an application's or a volume's
// name. With TOLVEX_PSEUDO_SHOTS=<folder> the screens are also saved there, to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QWidget>
#include <algorithm>

#include "app/UiText.h"
#include "app/theme/Appearance.h"
#include "engines/Deleter.h"
#include "model/Formatting.h"
#include "model/JunkRule.h"
#include "model/SafetyVerdict.h"
#include "platform/Paths.h"
#include "platform/Privileged.h"
#include "system/LaunchItem.h"
#include "system/LocalSnapshot.h"
#include "support/TempHome.h"
#include "views/cleanup/logic/LoginItemsContent.h"
#include "views/cleanup/logic/SystemDataContent.h"
#include "support/qt/Gallery.h"
#include "views/EveryScreen.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

constexpr QChar kOpen(0x2039);
constexpr QChar kClose(0x203A);

// `text` without its wrapped parts (wrappings nest: "‹Scanned ‹3 days ago··›···›").
QString outsideWrapping(const QString& text) {
  QString out;
  int depth = 0;
  for (QChar c : text) {
    if (c == kOpen)
      ++depth;
    else if (c == kClose && depth > 0)
      --depth;
    else if (depth == 0)
      out += c;
  }
  return out;
}

// What may stand unwrapped: the names the user's disk and desktop give (longest first, so that a name
// holding another goes whole), paths, and the words of dates the locale writes. A list's item roles
// also carry ids no one reads (a symbol's name, a junk rule's id) and a file's kind is its extension
// ("PDF"): those pass only as the whole text.
struct UserData {
  QStringList names;
  QSet<QString> wholeTexts;

  bool holdsAllOf(QString rest) const {
    if (wholeTexts.contains(rest)) return true;
    for (const QString& name : names) rest.remove(name);
    static const QRegularExpression path(QStringLiteral(R"([~.\w-]*/\S*)"));
    rest.remove(path);
    const QLocale locale;
    for (int i = 1; i <= 12; ++i)
      for (QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
        rest.remove(
            QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(locale.monthName(i, type)))));
    rest.remove(QRegularExpression(QStringLiteral("\\b(%1|%2)\\b").arg(locale.amText(), locale.pmText())));
    return std::none_of(rest.begin(), rest.end(), [](QChar c) { return c.isLetter(); });
  }
};

// The names in the scanned tree, and the kinds its files show: their extensions in capitals.
void addNames(const FileNode* node, UserData& data, int depth = 0) {
  const QString name = QString::fromStdString(lastPathComponent(node->path()));
  data.names << name;
  if (!node->isDirectory && !QFileInfo(name).suffix().isEmpty()) data.wholeTexts << QFileInfo(name).suffix().toUpper();
  if (depth < 12)
    for (const FileNode* child : node->children) addNames(child, data, depth + 1);
}

// The ids the screens keep in their lists' item roles: the symbols' names and the junk rules' ids.
void addIds(QSet<QString>& ids) {
  for (const QString& symbol : QDir(QStringLiteral(":/symbols")).entryList({QStringLiteral("*.svg")}))
    ids << symbol.chopped(4);
  for (const JunkRule& rule : JunkRule::all()) ids << QString::fromStdString(rule.id);
}

UserData userDataOf(EveryScreenFixture& f) {
  UserData data;
  QStringList& names = data.names;
  names << QStringLiteral("Tolvex") << QString::fromStdString(f.desktop.home());
  if (const auto& scan = f.state->scan(); scan && scan->root) addNames(scan->root, data);
  addIds(data.wholeTexts);
  for (const InstalledApp& app : f.state->apps()) {
    names << QString::fromStdString(app.name) << QString::fromStdString(lastPathComponent(app.path));
    if (app.version) names << QString::fromStdString(*app.version);
    for (const RelatedItem& item : app.related) names << QString::fromStdString(lastPathComponent(item.path));
  }
  for (const Leftover& leftover : f.state->leftovers())
    names << QString::fromStdString(leftover.identifier) << QString::fromStdString(lastPathComponent(leftover.path));
  if (const auto& volume = f.state->volume()) names << QString::fromStdString(volume->name);
  // The login items and the snapshot the fixture's screens list.
  names << QStringLiteral("notes.desktop") << QStringLiteral("gone.desktop") << QStringLiteral("backup.service")
        << QStringLiteral("root:12");
  names.removeAll(QString());
  names.removeDuplicates();
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  return data;
}

// Saves a picture of `shown` as `where` into `folder`: the main window at each size its pictures are
// looked at, light and dark; a dialog or menu as it stands.
void savePseudoShots(QWidget* shown, bool mainWindow, const QString& folder, QString where) {
  where.replace(QLatin1Char(' '), QLatin1Char('-'));
  if (!mainWindow) {
    shown->grab().save(folder + "/" + where + ".png");
    return;
  }
  const QSize size = shown->size();
  for (QSize shot : kGallerySizes) {
    shown->resize(shot);
    for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
      Appearance::apply(look);
      QCoreApplication::processEvents();
      shown->grab().save(QStringLiteral("%1/%2-%3-%4.png").arg(folder, where).arg(shot.width()).arg(rawValue(look)));
    }
  }
  Appearance::apply(AppAppearance::light);
  shown->resize(size);
  QCoreApplication::processEvents();
}

// Installs the pseudo-translation over the catalogues for the test's length.
struct PseudoTranslation {
  QTranslator translator;
  PseudoTranslation() {
    EXPECT_TRUE(translator.load(QStringLiteral(TOLVEX_PSEUDO_QM))) << TOLVEX_PSEUDO_QM;
    QCoreApplication::installTranslator(&translator);
  }
  ~PseudoTranslation() { QCoreApplication::removeTranslator(&translator); }
};

}  // namespace

TEST(PseudoLocale, EveryVisibleTextIsTranslated) {
  PseudoTranslation pseudo;
  EveryScreenFixture f(false);
  const QString shots = qEnvironmentVariable("TOLVEX_PSEUDO_SHOTS");
  if (!shots.isEmpty()) QDir().mkpath(shots);
  QStringList places;
  std::vector<std::pair<QString, QString>> shown;  // where, text
  const EveryScreenFixture::ScreenVisit check = [&](QWidget* widget, const QString& where) {
    places << where;
    for (const QString& text : visibleTexts(widget)) shown.emplace_back(where, text);
    if (!shots.isEmpty()) savePseudoShots(widget, widget == f.window.get(), shots, where);
  };
  f.visitEveryScreen([&](QWidget* shown, const QString& where) {
    check(shown, where);
    if (shown == f.window.get()) f.visitContextMenus(where, check);
  });
  f.visitDialogs(check);
  // Judged once every screen has loaded what it lists (the applications are read when their screen
  // is first shown).
  const UserData data = userDataOf(f);
  QStringList found;
  for (const auto& [where, text] : shown)
    if (!data.holdsAllOf(outsideWrapping(text))) found << where + ": \"" + text + "\"";
  found.removeDuplicates();
  const auto texts = shown.size();
  EXPECT_GT(texts, 500u) << "the screens showed too few texts to say anything";
  for (const char* place : {"explorer menu 1", "quick look", "about", "confirmation sheet", "toast", "toast after undo"})
    EXPECT_TRUE(places.contains(QLatin1String(place))) << place << " was not reached";
  EXPECT_TRUE(found.isEmpty()) << found.size() << " untranslated:\n" << found.join(QLatin1Char('\n')).toStdString();
}

// The check itself: a text shown as it stands in the source fails, a wrapped one with the user's
// names and the locale's numbers and dates in it passes; an id or a kind passes only on its own.
TEST(PseudoLocale, TheCheckTellsWrappedTextsFromOthers) {
  const UserData data{{QStringLiteral("report.pdf"), QStringLiteral("Notes")},
                      {QStringLiteral("PDF"), QStringLiteral("hammer.fill")}};
  for (const char* passes : {"\u2039Scanned \u2039yesterday\u00b7\u00b7\u203a\u00b7\u00b7\u203a", "report.pdf",
                             "Notes \u00b7 \u20391.2 MB\u00b7\u203a", "/home/me/Documents", "12 %", "Dec 12, 2026", "PDF",
                             "hammer.fill"})
    EXPECT_TRUE(data.holdsAllOf(outsideWrapping(QString::fromUtf8(passes)))) << passes;
  for (const char* fails : {"Scanned", "\u2039Scanned\u00b7\u203a yesterday", "3 files", "Notes left 3 MB",
                            "PDF document", "\u2039Open\u00b7\u203a hammer.fill"})
    EXPECT_FALSE(data.holdsAllOf(outsideWrapping(QString::fromUtf8(fails)))) << fails;
}

// The core's words come through the catalogue: the byte formatter's units, the relative dates with
// their plural forms, the ages.
TEST(PseudoLocale, TheCoresWordsAreTranslated) {
  PseudoTranslation pseudo;
  const auto wrapped = [](const std::string& text) {
    const QString shown = QString::fromStdString(text);
    return shown.startsWith(kOpen) && shown.endsWith(kClose);
  };
  for (const std::string& text :
       {formatBytes(0), formatBytes(1'500'000), relativeDateText(1e9 - 3600, 1e9), relativeDateText(1e9 - 7200, 1e9),
        relativeDateText(1e9 - 86'400, 1e9), ageText(0.5), ageText(150), percentText(1, 3)})
    EXPECT_TRUE(wrapped(text)) << text;
  EXPECT_EQ(QString::fromStdString(relativeDateText(1e9 - 3600, 1e9)),
            QStringLiteral("\u20391 hour ago\u00b7\u00b7\u00b7\u00b7\u203a"));
}

// A reason the core fills in (the folder an item really lies in, a login item's name) is translated
// before it is filled: no catalogue holds it with the folder or the name in it. A clean that left an
// item for review shows its own words and the item's reason, each translated.
TEST(PseudoLocale, ReasonsFilledInByTheCoreAreTranslated) {
  PseudoTranslation pseudo;
  const SafetyContext context = SafetyContext::forPlaces(Places::forHome("/home/me"));
  const struct {
    std::string reason;
    const char* filledIn;
  } cases[] = {
      {SafetyVerdict::forPlace("/mnt/fast/cache/pip", "/home/me/.cache/pip", context).reason, "/mnt/fast/cache"},
  };
  for (const auto& c : cases) {
    const QString shown = reasonText(c.reason);
    EXPECT_TRUE(shown.startsWith(kOpen) && shown.endsWith(kClose)) << shown.toStdString();
    EXPECT_EQ(outsideWrapping(shown), QString()) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String(c.filledIn))) << shown.toStdString();
  }
  // So is a login item's name, filled into what its removal did: trashed, or only stopped.
  LaunchItem sync;
  sync.label = "Sync";
  for (const LaunchItemRemoval& outcome : {LaunchItemRemoval{std::nullopt, HistoryEntry{}}, LaunchItemRemoval{}}) {
    const QString shown = launchItemRemovalOutcome(sync, outcome);
    EXPECT_TRUE(shown.startsWith(kOpen) && shown.endsWith(kClose)) << shown.toStdString();
    EXPECT_EQ(outsideWrapping(shown), QString()) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("Sync"))) << shown.toStdString();
  }
  const QString review = reasonText(std::string(kNeedsReviewReason) + " " + kReachedThroughLinkReason);
  EXPECT_EQ(outsideWrapping(review), QStringLiteral(" ")) << review.toStdString();
  EXPECT_EQ(review.count(kOpen), 2) << review.toStdString();
}

// However a step run as administrator ends, Login Items and System Data say it in the user's
// language: a dismissed dialog, no agent or no permission, and pkexec or the program missing.
TEST(PseudoLocale, AdministratorMessagesReachTheScreensTranslated) {
  PseudoTranslation pseudo;
  TempDir dir;
  using Status = PrivilegedResult::Status;
  const PrivilegedResult results[] = {
      PrivilegedResult(Status::cancelled),
      pkexecRefusal("Error executing command as another user: No authentication agent found."),
      pkexecRefusal("Error executing command as another user: Not authorized\n\nThis incident has been reported."),
      runPrivileged({"/bin/true"}, dir / "no-pkexec"),
      runPrivileged({dir / "no-such-program"}, dir / "no-pkexec"),
      PrivilegedResult(Status::notStarted),
  };
  for (const PrivilegedResult& result : results) {
    const auto removal = privilegedOutcomeMessage(result, kCouldNotRemoveMessage);
    const auto deletion = privilegedOutcomeMessage(result, kCouldNotDeleteSnapshotMessage);
    ASSERT_TRUE(removal && deletion);
    for (const QString& shown : {launchItemRemovalOutcome(LaunchItem{}, LaunchItemRemoval{removal, std::nullopt}),
                                 snapshotDeletionMessage(deletion).value_or(QString())}) {
      EXPECT_TRUE(shown.startsWith(kOpen) && shown.endsWith(kClose)) << shown.toStdString();
      EXPECT_EQ(outsideWrapping(shown), QString()) << shown.toStdString();
    }
  }
}
