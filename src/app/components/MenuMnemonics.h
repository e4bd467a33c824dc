#pragma once
// Alt-style mnemonics for menus built from texts that carry none (the context menus): each entry gets
// a letter of its own within its menu, chosen from the text as it stands in the user's language, so
// that no translation can make two entries share one. A mnemonic a text already has (a translator's
// choice, the menu bar's) is kept and its letter is not given again; a lone "&" before something
// that cannot be a mnemonic ("Installers & Archives") is shown as an ampersand.
#include <QObject>
#include <QStringList>

class QMenu;

namespace tolvex {

// The texts with a mnemonic each where one can be found: the first letter of a word not yet taken,
// else any letter or digit not yet taken, else none.
QStringList textsWithMnemonics(const QStringList& texts);
// The letter (lower case) of the mnemonic of `text`, or a null QChar.
QChar mnemonicOf(const QString& text);
// Gives the entries of `menu` (separators left out) and of its submenus their mnemonics.
void giveMenuMnemonics(QMenu* menu);

// Gives every menu its mnemonics as it is shown, whoever built it. Installed on the application by
// the main window, for its life.
class MenuMnemonics : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tolvex
