// The mnemonics given to the entries of a menu built from plain texts: one letter each within the
// menu, a word's first letter where it is free, in whatever language the texts are; a mnemonic a
// text already has is kept and its letter not given twice; an ampersand that marks nothing shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <set>

#include "app/components/MenuMnemonics.h"

using namespace tolvex;

TEST(MenuMnemonics, EachEntryGetsALetterOfItsOwn) {
  const struct {
    const char* what;
    QStringList texts, expected;
  } cases[] = {
      {"first letters of words",
       {"Show in Files", "Open", "Open in Explorer", "Copy Path", "Exclude from Scans", "Delete…"},
       {"&Show in Files", "&Open", "Open &in Explorer", "&Copy Path", "&Exclude from Scans", "&Delete…"}},
      {"a letter inside a word when every first letter is taken", {"Open", "Open"}, {"&Open", "O&pen"}},
      {"a mnemonic already there is kept and not given again", {"Cut", "&Copy"}, {"C&ut", "&Copy"}},
      {"another language's letters",
       {"Im Dateimanager zeigen", "Öffnen", "Pfad kopieren"},
       {"&Im Dateimanager zeigen", "&Öffnen", "&Pfad kopieren"}},
      {"an ampersand between words shows as one", {"Installers & Archives"}, {"&Installers && Archives"}},
      {"a doubled ampersand stays literal", {"A && B", "Any"}, {"&A && B", "A&ny"}},
      {"no letter to give", {"…", "—"}, {"…", "—"}},
  };
  for (const auto& c : cases) {
    const QStringList given = textsWithMnemonics(c.texts);
    EXPECT_EQ(given, c.expected) << c.what;
    std::set<QChar> keys;
    for (const QString& text : given) {
      const QChar key = mnemonicOf(text);
      if (key.isNull()) continue;
      EXPECT_TRUE(keys.insert(key).second) << c.what << ": " << text.toStdString();
    }
  }
}

TEST(MenuMnemonics, AMenuShownGetsThemOnItsEntriesAndSubmenus) {
  QMenu menu;
  menu.addAction(QStringLiteral("Show in Files"));
  menu.addSeparator();
  menu.addAction(QStringLiteral("Show More"));
  QMenu* sub = menu.addMenu(QStringLiteral("Sort By"));
  sub->addAction(QStringLiteral("Size"));
  sub->addAction(QStringLiteral("Name"));
  MenuMnemonics filter;
  qApp->installEventFilter(&filter);
  menu.popup(QPoint(0, 0));
  qApp->removeEventFilter(&filter);
  QStringList texts;
  for (QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text();
  for (QAction* action : sub->actions()) texts << action->text();
  EXPECT_EQ(texts, (QStringList{"&Show in Files", "Show &More", "Sort &By", "&Size", "&Name"}));
  menu.close();
}
