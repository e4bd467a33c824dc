#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace tolvex {

namespace {
// Takes texts marked where they are written, so that the catalogue tools find them there.
QString commandText(const char* text) { return QCoreApplication::translate("CommandLine", text); }

CommandLine answered(CommandLine::Action action, const QString& text) {
  CommandLine line;
  line.action = action;
  line.text = text;
  return line;
}
}  // namespace

CommandLine CommandLine::read(const QStringList& arguments, bool strict) {
  QCommandLineParser parser;
  parser.setApplicationDescription(commandText(
      QT_TRANSLATE_NOOP("CommandLine", "Measures where the space on a disk goes and helps you get it back safely.")));
  // "-reverse" and "-platform" are Qt's, written with one dash: read as words, not as letters, so that
  // the "v" of "-reverse" is not taken for --version.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                commandText(QT_TRANSLATE_NOOP("CommandLine", "Show this help and exit.")));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   commandText(QT_TRANSLATE_NOOP("CommandLine", "Show the version and exit.")));
  const QCommandLineOption background(
      QStringLiteral("background"),
      commandText(QT_TRANSLATE_NOOP(
          "CommandLine", "Start without opening the window when the desktop shows Tolvex's tray icon (as at login).")));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(background);
  parser.addPositionalArgument(
      QStringLiteral("FOLDER"),
      commandText(QT_TRANSLATE_NOOP("CommandLine", "The folder to scan, as a path or a file:// address.")),
      QStringLiteral("[FOLDER]"));
  const bool parsed = parser.parse(arguments);
  const QString program = arguments.isEmpty() ? QStringLiteral("tolvex") : QFileInfo(arguments.constFirst()).fileName();
  if (parser.isSet(help)) {
    // The usage line names the program as it is called, without the folder it was started from.
    QString text = parser.helpText();
    text.replace(0, text.indexOf(u'\n'),
                 //: Command-line usage line; %1 is the program's name, FOLDER stands for a folder argument.
                 commandText(QT_TRANSLATE_NOOP("CommandLine", "Usage: %1 [options] [FOLDER]")).arg(program));
    return answered(Action::print, text);
  }
  if (parser.isSet(version))
    return answered(Action::print, QStringLiteral("Tolvex %1\n").arg(QStringLiteral(TOLVEX_VERSION)));
  if (!strict) return {};
  if (!parsed) {
    const QString error = parser.errorText();
    return answered(Action::fail,
                    //: Command-line error; %1 is the program's name, %2 the error.
                    commandText(QT_TRANSLATE_NOOP("CommandLine", "%1: %2\nTry '%1 --help'.\n")).arg(program, error));
  }
  CommandLine line;
  line.background = parser.isSet(background);
  if (!parser.positionalArguments().isEmpty()) {
    line.folder = parser.positionalArguments().constFirst();
    // After a "--" every word is a folder; before it, the first word that is not an option.
    const qsizetype separator = arguments.indexOf(QStringLiteral("--"));
    for (qsizetype i = 1; i < arguments.size() && line.folderIndex < 0; ++i) {
      const bool word = (separator >= 0 && i > separator) || !arguments.at(i).startsWith(u'-');
      if (word && arguments.at(i) == line.folder) line.folderIndex = int(i);
    }
  }
  return line;
}

}  // namespace tolvex
