/*
 * Builds, writes and removes the autostart desktop entry. standard gathers the running executable,
 * PATH and the data folders into a Program. Each setEnabled(true) calls launcherFor at that
 * moment, which chooses between the bare program name and the absolute path and takes Name and
 * Icon from the installed entry. entryText renders the keys, and writeFileAtomically puts the file
 * in place. isEnabled only tests whether the file exists, so enabling and disabling just create or
 * unlink it.
 */
#include "app/services/LaunchAtLogin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "app/AppIdentity.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopEntry.h"
#include "platform/DesktopFiles.h"
#include "platform/Paths.h"
#include "system/DesktopSources.h"

namespace tolvex {

namespace {

// A command that needs no quoting in the Exec key: a plain program name.
bool isPlainWord(const QString& command) {
  // An empty command is never plain, so it goes through quotedExec as "".
  if (command.isEmpty()) return false;
  for (QChar c : command)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'_' && c != u'-' && c != u'+') return false;
  return true;
}

// The Exec key quotes its argument; backslash, quote, backtick and dollar are escaped inside quotes.
QString quotedExec(const QString& path) {
  QString escaped;
  for (QChar c : path) {
    // Worked example: a$b\c becomes a\$b\\c inside the quotes; the doubling below then makes it
    // a\\$b\\\\c.
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') escaped += u'\\';
    escaped += c;
  }
  // The desktop-entry format itself unescapes backslashes once more.
  escaped.replace(u'\\', QStringLiteral("\\\\"));
  return u'"' + escaped + u'"';
}

// A string value of the desktop-entry format: backslashes and line ends escaped.
QString escapedValue(QString value) {
  // Backslashes are doubled before line ends are replaced; in the other order, the backslash of
  // each \n would be doubled too.
  return value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
}

QString entryText(const LaunchAtLogin::Launcher& launcher) {
  // The name goes in with its escapes as read, not escaped again. TryExec gets the path escaped
  // but unquoted, and Exec appends --background after the command.
  QString text = QStringLiteral(
                     "[Desktop Entry]\n"
                     "Type=Application\n"
                     "Name=%1\n"
                     "Exec=%2 --background\n"
                     "TryExec=%3\n")
                     .arg(launcher.name, isPlainWord(launcher.command) ? launcher.command : quotedExec(launcher.command),
                          escapedValue(launcher.command));
  if (!launcher.icon.isEmpty()) text += QStringLiteral("Icon=%1\n").arg(launcher.icon);
  return text + QStringLiteral(
                    "Terminal=false\n"
                    "X-GNOME-Autostart-enabled=true\n");
}

// Both paths name one file once links are followed.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // canonical fails for a path that does not exist, and that counts as not the same file.
  const std::filesystem::path realA = std::filesystem::canonical(a, error);
  if (error) return false;
  const std::filesystem::path realB = std::filesystem::canonical(b, error);
  return !error && realA == realB;
}

}  // namespace

LaunchAtLogin::LaunchAtLogin(QString entryPath, Program program)
    : entryPath_(std::move(entryPath)), program_(std::move(program)) {}

LaunchAtLogin::LaunchAtLogin(QString entryPath, const QString& executable)
    : LaunchAtLogin(std::move(entryPath), Program{executable.toStdString(), {}, {}}) {}

LaunchAtLogin LaunchAtLogin::standard(const Places& places) {
  // /proc/self/exe links to the running binary.
  QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  // A package update replaces the running program's file: the path then names the new copy.
  const QString replaced = QStringLiteral(" (deleted)");
  // Strips the suffix the link shows once the file was replaced, leaving the path where the new
  // copy now lives.
  if (executable.endsWith(replaced)) executable.chop(replaced.size());
  // Qt's own idea of the path is used only when the link could not be read.
  if (executable.isEmpty() && QCoreApplication::instance()) executable = QCoreApplication::applicationFilePath();
  const DesktopSources sources = DesktopSources::current(places);
#ifdef TOLVEX_BUILD_ICON
  const std::string buildIcon = TOLVEX_BUILD_ICON;
#else
  const std::string buildIcon;
#endif
  return LaunchAtLogin(QString::fromStdString(appendPath(places.configHome, "autostart/tolvex.desktop")),
                       Program{executable.toStdString(), sources.programPath, sources.dataDirs, buildIcon});
}

LaunchAtLogin::Launcher LaunchAtLogin::launcherFor(const Program& program) {
  Launcher launcher{QString::fromStdString(program.executable), QStringLiteral("Tolvex"), QString()};
  const std::string name = lastPathComponent(program.executable);
  const std::optional<std::string> onPath = findProgram(name, program.searchPath);
  // The bare name is used only when the PATH lookup for this executable's own file name resolves
  // to this very file; otherwise the absolute path set above stays.
  if (onPath && sameFile(*onPath, program.executable)) launcher.command = QString::fromStdString(name);

  const std::string entryName = std::string(AppIdentity::kDesktopId) + ".desktop";
  // The first data folder whose entry reads ends the search, so the order of dataDirs is the
  // priority. A key it lacks keeps the default: "Tolvex", or an empty icon.
  for (const std::string& dataDir : program.dataDirs) {
    const DesktopEntryRead read = readDesktopEntry(appendPath(dataDir, "applications/" + entryName));
    if (!read.entry) continue;
    if (const std::string* value = read.entry->raw("Name")) launcher.name = QString::fromStdString(*value);
    if (const std::string* value = read.entry->raw("Icon")) launcher.icon = QString::fromStdString(*value);
    return launcher;
  }
  // No installed entry: a copy run from its build names the build's icon file, while it is there.
  if (!program.buildIcon.empty() && QFileInfo(QString::fromStdString(program.buildIcon)).isFile())
    launcher.icon = escapedValue(QString::fromStdString(program.buildIcon));
  return launcher;
}

bool LaunchAtLogin::isEnabled() const { return QFileInfo(entryPath_).isFile(); }

bool LaunchAtLogin::setEnabled(bool on, QString* error) const {
  const std::string path = entryPath_.toStdString();
  if (!on) {
    // An entry that is already gone (ENOENT) counts as success, so disabling twice succeeds.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  // mkpath also creates missing parent folders and succeeds when the folder already exists.
  if (!QDir().mkpath(QFileInfo(entryPath_).absolutePath())) {
    if (error) *error = QStringLiteral("cannot create %1").arg(QFileInfo(entryPath_).absolutePath());
    return false;
  }
  const QByteArray text = entryText(launcherFor(program_)).toUtf8();
  // writeFileAtomically returns an errno value, with 0 meaning success.
  int err = writeFileAtomically(path, std::string_view(text.constData(), size_t(text.size())));
  if (err == 0) return true;
  if (error) *error = QString::fromLocal8Bit(std::strerror(err));
  return false;
}

}  // namespace tolvex
