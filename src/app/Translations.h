#pragma once
// The catalogues Tolvex speaks the user's languages with.
#include <QList>
#include <QString>
#include <QStringList>

class QLocale;
class QTranslator;

namespace tolvex {

// Where Tolvex's catalogues are looked for, first to last: share/tolvex/translations of the
// installation the program runs from, then translations/ of the build folder it was built in.
QStringList translationFolders();

// Installs on the running application the translators for the languages of `locale` (its
// uiLanguages, so a LANGUAGE list is honoured): Tolvex's own catalogue from the first of `folders`
// holding one, Qt's (qtbase_<language>.qm, for the standard dialogs and buttons) and, beneath them,
// the English plural forms the texts with a number need. Returns the translators installed, each
// owned by the application.
// The screens read the way Tolvex's own texts do: left to right while they are English, whatever
// Qt's catalogue says; mirrored when a right-to-left language's catalogue is loaded.
QList<QTranslator*> installTranslations(const QLocale& locale, const QStringList& folders = translationFolders());

}  // namespace tolvex
