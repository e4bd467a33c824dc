#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tolvex {

CommandLine CommandLine::read(const QStringList& arguments, bool strict) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Measures where the space on a disk goes and helps you get it back safely."));
  // "-reverse" and "-platform" are Qt's, written with one dash: read as words, not as letters, so that
  // the "v" of "-reverse" is not taken for --version.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  const bool parsed = parser.parse(arguments);
  const QString program = arguments.isEmpty() ? QStringLiteral("tolvex") : QFileInfo(arguments.constFirst()).fileName();
  if (parser.isSet(help)) {
    // The usage line names the program as it is called, without the folder it was started from.
    QString text = parser.helpText();
    text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: %1 [options]").arg(program));
    return {Action::print, text};
  }
  if (parser.isSet(version)) return {Action::print, QStringLiteral("Tolvex %1\n").arg(QStringLiteral(TOLVEX_VERSION))};
  if (!strict) return {};

  QString error;
  if (!parsed)
    error = parser.errorText();
  else if (!parser.positionalArguments().isEmpty())
    error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
  if (error.isEmpty()) return {};
  return {Action::fail, QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, error)};
}

}  // namespace tolvex
