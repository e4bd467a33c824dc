#include "app/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <limits>

#include "model/LocalText.h"

namespace tolvex {

namespace {

// A translator for `locale` from the first folder holding a catalogue `name`_<language>.qm; none when
// no folder holds one. It lives as long as the application.
QTranslator* loadedTranslator(const QLocale& locale, const QString& name, const QStringList& folders) {
  for (const QString& folder : folders) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, name, QStringLiteral("_"), folder)) return translator;
    delete translator;
  }
  return nullptr;
}

// The core's lookup (model/LocalText.h) through the installed catalogues. A text with a number that no
// catalogue holds comes back from Qt as its plural English form with the number in it: that is not a
// translation, so the core gives English's own form.
bool lookUpCoreText(const char* context, const char* text, const int64_t* count, std::string& out) {
  if (!count) {
    out = QCoreApplication::translate(context, text).toStdString();
    return true;
  }
  const int n = static_cast<int>(std::clamp<int64_t>(*count, 0, std::numeric_limits<int>::max()));
  const QString translated = QCoreApplication::translate(context, text, nullptr, n);
  if (translated == QString::fromUtf8(text).replace(QLatin1String("%Ln"), QLocale().toString(n))) return false;
  out = translated.toStdString();
  return true;
}

// Which way the screens read with `own`, Tolvex's catalogue of the user's language (none: English).
Qt::LayoutDirection directionOf(const QTranslator* own) {
  if (!own || own->language().isEmpty()) return Qt::LeftToRight;
  return QLocale(own->language()).textDirection();
}

}  // namespace

QStringList translationFolders() {
  QStringList folders{
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/tolvex/translations"))};
#ifdef TOLVEX_BUILD_TRANSLATIONS_DIR
  folders << QStringLiteral(TOLVEX_BUILD_TRANSLATIONS_DIR);
#endif
  return folders;
}

QList<QTranslator*> installTranslations(const QLocale& locale, const QStringList& folders) {
  setTextLookup(lookUpCoreText);
  // The translator installed last is asked first: English plural forms underneath everything.
  const QList<QTranslator*> found = {
      loadedTranslator(QLocale(QLocale::English), QStringLiteral("tolvex"), folders),
      loadedTranslator(locale, QStringLiteral("qtbase"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)}),
      loadedTranslator(locale, QStringLiteral("tolvex"), folders)};
  QList<QTranslator*> installed;
  for (QTranslator* translator : found)
    if (translator && QCoreApplication::installTranslator(translator)) installed << translator;
  // Set, not left to Qt: Qt would take the direction from its own catalogue, and mirror English texts.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setLayoutDirection(directionOf(found.back()));
  return installed;
}

}  // namespace tolvex
