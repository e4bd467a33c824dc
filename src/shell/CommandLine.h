#pragma once
#include <QString>
#include <QStringList>

namespace tolvex {

// What the command line asks for. `--help` and `--version` print and end the program before anything
// needs a display or touches the user's files. Qt's own options (-platform, -style, …) are taken out
// by the toolkit when the application object is made, so an unknown option can only be told from
// one of those afterwards: the first reading looks for help and version alone, the strict one then
// refuses what is left over.
struct CommandLine {
  enum class Action { run, print, fail };
  Action action = Action::run;
  QString text;  // for `print` the text for standard output, for `fail` the message for standard error
  // The FOLDER to scan as it was given (a path or a file:// address); `folderIndex` is its place in
  // the arguments, where main finds its bytes. A file manager may hand over several: the first counts.
  QString folder;
  int folderIndex = -1;
  // Started at login: the window stays closed when the desktop shows the tray icon.
  bool background = false;

  // `arguments` begin with the program as it was started. Loose: only help or version. Strict: also
  // an unknown option fails.
  static CommandLine read(const QStringList& arguments, bool strict);
};

}  // namespace tolvex
