// The catalogues: English plural forms from the English catalogue the program loads, the core's
// words in the same language as the screens', and Qt's own catalogue for a German user, so that the
// standard buttons and dialogs speak German too.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#include "app/Translations.h"
#include "app/UiText.h"
#include "model/Formatting.h"
#include "model/LocalText.h"
#include "shell/ScanToolbar.h"

using namespace tolvex;

namespace {

// Installs the translators for `locale` (Tolvex's own from `folders`) for the length of a test; then
// the English ones again, as the test program runs with.
struct InstalledFor {
  QList<QTranslator*> translators;
  explicit InstalledFor(const QLocale& locale, const QStringList& folders = translationFolders())
      : translators(installTranslations(locale, folders)) {}
  ~InstalledFor() {
    for (QTranslator* translator : translators) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  }
};

}  // namespace

// The texts with a number read as English always has: the forms come from the English catalogue
// (found in the build tree), and the core's words match the screens'.
TEST(Translations, EnglishKeepsItsTextsWithTheCatalogues) {
  const InstalledFor english(QLocale(QLocale::English));
  ASSERT_FALSE(english.translators.isEmpty());
  EXPECT_EQ(QFileInfo(english.translators.front()->filePath()).fileName(), QStringLiteral("tolvex_en.qm"));
  const struct {
    QString shown;
    const char* expected;
  } cases[] = {
      {ScanToolbar::progressText(1, 0), "1 file \u00b7 Zero KB"},
      {ScanToolbar::progressText(0, 999), "0 files \u00b7 1 KB"},
      {ScanToolbar::progressText(1234, 1'150'000), "1,234 files \u00b7 1.2 MB"},
      {QString::fromStdString(relativeDateText(1e9 - 3600, 1e9)), "1 hour ago"},
      {QString::fromStdString(relativeDateText(1e9 - 7200, 1e9)), "2 hours ago"},
      {QString::fromStdString(relativeDateText(1e9 + 60, 1e9)), "in 1 minute"},
      {QString::fromStdString(relativeDateText(1e9 - 86'400, 1e9)), "yesterday"},
      {QString::fromStdString(relativeDateText(1e9 - 3 * 86'400, 1e9)), "3 days ago"},
      {QString::fromStdString(ageText(1.2)), "about 1 day"},
      {QString::fromStdString(ageText(150)), "about 5 months"},
      {QString::fromStdString(percentText(1, 10'000)), "<0.1%"},
      {QString::fromStdString(percentText(42, 1000)), "4.2%"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, QString::fromUtf8(c.expected));
}

// The core's texts with a number take the catalogue's forms, and English's own where no catalogue
// holds the text (Qt alone would say "1 cats").
TEST(Translations, TheCoresWordsFallBackToEnglish) {
  InstalledFor english(QLocale(QLocale::English));
  EXPECT_EQ(countedLocalText("Formatting", "%Ln hour ago", "%Ln hours ago", 1, "1"), "1 hour ago");
  EXPECT_EQ(countedLocalText("Nowhere", "%Ln cat", "%Ln cats", 1, "1"), "1 cat");
  EXPECT_EQ(countedLocalText("Nowhere", "%Ln cat", "%Ln cats", 1234, "1,234"), "1,234 cats");
  EXPECT_EQ(localText("Nowhere", "Left as it is"), "Left as it is");
}

// A German user gets Qt's own German catalogue: the standard buttons of a dialog read German.
TEST(Translations, QtsOwnDialogsFollowTheLanguage) {
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFileInfo::exists(qtFolder + QStringLiteral("/qtbase_de.qm")))
    GTEST_SKIP() << "Qt's translations (qt6-translations-l10n) are not installed";
  QDialogButtonBox english(QDialogButtonBox::Cancel);
  EXPECT_EQ(english.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
  InstalledFor german(QLocale(QLocale::German, QLocale::Germany));
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

// The languages come from the user's environment, a LANGUAGE list first (ctest runs this with
// LANGUAGE=de:en and LANG=de_DE.UTF-8: Translations.GermanFromTheEnvironment).
TEST(Translations, TheUsersLanguagesComeFromTheEnvironment) {
  if (qEnvironmentVariable("TOLVEX_EXPECT_GERMAN") != QLatin1String("1"))
    GTEST_SKIP() << "run by Translations.GermanFromTheEnvironment";
  if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
    GTEST_SKIP() << "Qt's translations (qt6-translations-l10n) are not installed";
  EXPECT_EQ(QLocale::system().uiLanguages().value(0), QStringLiteral("de"));
  InstalledFor user(QLocale::system());
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

// A Hebrew user for whom Tolvex has no catalogue reads English texts: the screens stay left to right
// although Qt's own Hebrew catalogue would mirror them. With a right-to-left catalogue of Tolvex's own
// they are mirrored, and its texts are the ones shown.
TEST(Translations, TheLayoutReadsTheWayTolvexsTextsDo) {
  const QLocale hebrew(QLocale::Hebrew, QLocale::Israel);
  const QTemporaryDir noCatalogue;
  const struct {
    QString folder;
    Qt::LayoutDirection direction;
    const char* now;
  } cases[] = {
      {noCatalogue.path(), Qt::LeftToRight, "now"},
      {QStringLiteral(TOLVEX_RTL_CATALOGUE_DIR), Qt::RightToLeft, "\u05E2\u05DB\u05E9\u05D9\u05D5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    const InstalledFor user(hebrew, {c.folder});
    EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction);
    QWidget screen;
    EXPECT_EQ(screen.layoutDirection(), c.direction);
    EXPECT_EQ(QString::fromStdString(relativeDateText(1e9, 1e9)), QString::fromUtf8(c.now));
  }
  EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

// The English catalogue's plural forms are English's: one item, one day, never "item(s)"; a form for
// one that names a counted thing differs from the form for many.
TEST(Translations, EnglishPluralFormsAreWrittenOut) {
  QFile file(QStringLiteral(TOLVEX_SOURCE_DIR "/translations/tolvex_en.ts"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString source;
  QStringList forms, faults;
  int messages = 0;
  static const QRegularExpression countedNoun(QStringLiteral("%Ln (\\w+ )?\\w+s\\b"));
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("source")) source = xml.readElementText();
    if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) forms << xml.readElementText();
    if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
      ++messages;
      if (source.contains(QLatin1String("(s)")) || forms.join(QString()).contains(QLatin1String("(s)")) ||
          forms.size() != 2 || (countedNoun.match(forms.value(1)).hasMatch() && forms.value(0) == forms.value(1)))
        faults << source;
      forms.clear();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_GT(messages, 20);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
