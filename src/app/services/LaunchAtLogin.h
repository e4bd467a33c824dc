#pragma once
#include <QString>
#include <string>
#include <vector>

#include "platform/Places.h"

namespace tolvex {

// Starting at login through the desktop's autostart folder: a `tolvex.desktop` entry there that runs
// this copy of Tolvex. An installed copy (the program of its name on PATH) is started by that name, as
// its own desktop entry does, so the entry still works after the package manager replaced the file;
// any other copy (a build folder, an unpacked archive) by its absolute path. The name and icon are
// those of the installed desktop entry, so the session's list of login items shows Tolvex as the menu does;
// without one (a copy run from its build folder) the icon is the build's own icon file. The entry starts
// Tolvex to the tray (`--background`) and names the program in TryExec, so that a session whose
// Tolvex was removed skips the entry instead of failing at every login.
class LaunchAtLogin {
 public:
  // Where the running program and the installed desktop entry are looked for.
  struct Program {
    std::string executable;               // the running program's absolute path
    std::vector<std::string> searchPath;  // $PATH
    std::vector<std::string> dataDirs;    // data folders, best first: "applications" holds desktop entries
    std::string buildIcon = {};           // the icon file of the build the program comes from, if any
  };
  // What the autostart entry says.
  struct Launcher {
    QString command;  // a program name found on PATH, or an absolute path
    QString name;     // as written in the installed entry (escapes kept)
    QString icon;     // the installed entry's, else the build's icon file, else empty
  };

  // `entryPath` is the entry file; `program` says what it starts.
  LaunchAtLogin(QString entryPath, Program program);
  // An entry that starts `executable` by its absolute path, named Tolvex, without an icon.
  LaunchAtLogin(QString entryPath, const QString& executable);
  // The running program's entry in the autostart folder of the places' configuration home
  // (`configHome/autostart/tolvex.desktop`), with PATH and the data folders of the environment.
  static LaunchAtLogin standard(const Places& places);

  // The launcher of `program`, looked up now: the installed copy may have come or gone since the
  // program started.
  static Launcher launcherFor(const Program& program);

  // Whether the entry is there (read from the folder each time).
  bool isEnabled() const;
  // Writes the entry whole and atomically, or removes it (that file only). False with `error` set when
  // that failed.
  bool setEnabled(bool on, QString* error = nullptr) const;

  const QString& entryPath() const { return entryPath_; }

 private:
  QString entryPath_;
  Program program_;
};

}  // namespace tolvex
