/*
 * Gives each shown menu's entries Alt mnemonics, one distinct letter per menu. A text is first
 * normalised by `withLiteralAmpersands`, then its existing mnemonic, read by `mnemonicOf`, is
 * reserved in a set of lower-case letters. Only after every text is reserved does `mnemonicPlace`
 * pick letters for the texts still without one. `giveMenuMnemonics` collects a menu's visible
 * entries, handles its submenus with their own sets, and writes back only the texts that changed.
 * The event filter runs it on each menu's Show event.
 */
#include "app/components/MenuMnemonics.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <set>

namespace tolvex {
namespace {

bool canBeMnemonic(QChar c) { return c.isLetterOrNumber(); }

// The text with each "&" that marks nothing doubled, so that it shows as itself.
QString withLiteralAmpersands(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] != QLatin1Char('&')) continue;
    const bool doubled = i + 1 < text.size() && text[i + 1] == QLatin1Char('&');
    if (doubled) {
      out += text[++i];
    } else if (i + 1 >= text.size() || !canBeMnemonic(text[i + 1])) {
      out += QLatin1Char('&');
    }
  }
  return out;
}

// Where a "&" goes in `text` (which has no mnemonic) for a letter not in `taken`, or -1.
qsizetype mnemonicPlace(const QString& text, const std::set<QChar>& taken) {
  auto freeAt = [&](qsizetype i) {
    return canBeMnemonic(text[i]) && !taken.contains(text[i].toLower()) && (i == 0 || text[i - 1] != QLatin1Char('&'));
  };
  for (qsizetype i = 0; i < text.size(); ++i)  // the first letter of a word
    if ((i == 0 || !canBeMnemonic(text[i - 1])) && freeAt(i)) return i;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (freeAt(i)) return i;
  return -1;
}

}  // namespace

// Only the first unescaped "&" counts: "Save && &Quit" gives 'q', and "& more" gives null even if
// a later "&x" follows. A final lone "&" has nothing after it, so it is not a mnemonic.
QChar mnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return canBeMnemonic(text[i + 1]) ? text[i + 1].toLower() : QChar();
  }
  return QChar();
}

QStringList textsWithMnemonics(const QStringList& texts) {
  QStringList out;
  std::set<QChar> taken;
  for (const QString& text : texts) {
    out << withLiteralAmpersands(text);
    if (const QChar key = mnemonicOf(out.back()); !key.isNull()) taken.insert(key);
  }
  for (QString& text : out) {
    // Empty texts get nothing; `taken` holds lower case, so "F" and "f" count as one letter.
    if (text.isEmpty() || !mnemonicOf(text).isNull()) continue;
    const qsizetype place = mnemonicPlace(text, taken);
    if (place < 0) continue;
    taken.insert(text[place].toLower());
    text.insert(place, QLatin1Char('&'));
  }
  return out;
}

void giveMenuMnemonics(QMenu* menu) {
  QList<QAction*> entries;
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    entries << action;
    texts << action->text();
    if (action->menu()) giveMenuMnemonics(action->menu());
  }
  const QStringList given = textsWithMnemonics(texts);
  // Entries and texts share indices; an unchanged text is not set again.
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (given[i] != texts[i]) entries[i]->setText(given[i]);
}

bool MenuMnemonics::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show)
    if (auto* menu = qobject_cast<QMenu*>(watched)) giveMenuMnemonics(menu);
  // Returns false, so the menu is still shown normally.
  return false;
}

}  // namespace tolvex
