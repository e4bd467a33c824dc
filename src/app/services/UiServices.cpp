/*
 * Fills UiServices with desktop implementations: Qt file dialogs, QDesktopServices, session-bus
 * file manager calls through FileReveal, and the update-source dialog. Paths cross as local 8-bit
 * bytes in both directions. shared() builds the set once, on first use. Failures reach the user
 * through shared().showFailure, which is looked up only when a failure happens, so whatever the
 * toast window has set at that moment is used.
 */
#include "app/services/UiServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "app/services/FileReveal.h"
#include "app/services/UpdateSource.h"
#include "system/AutostartSettings.h"
#include "platform/HomeFolder.h"

namespace tolvex {

namespace {

// Paths are bytes: Qt's file functions take them back exactly from the local 8-bit form.
QString localText(const std::string& path) {
  return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

QUrl fileUrl(const std::string& path) { return QUrl::fromLocalFile(localText(path)); }

std::vector<std::string> environmentList(const char* name, QChar separator) {
  std::vector<std::string> items;
  // Empty pieces, such as those from "a::b" or an unset variable, are dropped; an unset variable
  // yields an empty list.
  for (const QString& item : qEnvironmentVariable(name).split(separator, Qt::SkipEmptyParts))
    items.push_back(item.toStdString());
  return items;
}

// The desktop's own autostart settings, as this session's desktop and search path name them.
std::optional<std::vector<std::string>> desktopAutostartSettings() {
  return autostartSettingsCommand(environmentList("XDG_CURRENT_DESKTOP", QLatin1Char(':')),
                                  environmentList("PATH", QLatin1Char(':')));
}

bool startDetached(const std::optional<std::vector<std::string>>& command) {
  // A missing or empty command starts nothing and reports false. The result says whether the
  // process started, not how it ended.
  if (!command || command->empty()) return false;
  QStringList arguments;
  // The first element is the program; the rest are its arguments.
  for (size_t i = 1; i < command->size(); ++i) arguments << localText((*command)[i]);
  return QProcess::startDetached(localText(command->front()), arguments);
}

void openDialog(QFileDialog* dialog, UiServices::PathCallback done) {
  // The dialog deletes itself once closed, and the connection uses it as context, so the handler
  // goes with it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done](int result) {
    const QStringList files = dialog->selectedFiles();
    // Cancelling, or accepting with nothing selected, gives nullopt; only the first selected path
    // is passed on.
    if (result == QDialog::Accepted && !files.isEmpty())
      done(files.first().toLocal8Bit().toStdString());
    else
      done(std::nullopt);
  });
  // open() returns at once, and the answer arrives through finished.
  dialog->open();
}

}  // namespace

UiServices UiServices::standard() {
  UiServices services;
  services.chooseFolder = [](QWidget* parent, const QString& prompt, const std::string& startFolder,
                             PathCallback done) {
    //: Title of the folder chooser.
    auto* dialog = new QFileDialog(parent, QCoreApplication::translate("UiServices", "Choose a Folder"), localText(startFolder));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // Only folders can be chosen: no list of file types to pick from.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setMimeTypeFilters({QStringLiteral("inode/directory")});
    dialog->setLabelText(QFileDialog::Accept, prompt);
    openDialog(dialog, std::move(done));
  };
  services.chooseSaveFile = [](QWidget* parent, const std::string& startFolder, const QString& fileName,
                               PathCallback done) {
    auto* dialog = new QFileDialog(parent, QString(), localText(startFolder));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    //: File type filter of the CSV export's save dialog.
    dialog->setNameFilter(QCoreApplication::translate("UiServices", "Comma-separated values (*.csv)"));
    dialog->selectFile(fileName);
    openDialog(dialog, std::move(done));
  };
  services.openUrl = [](const QUrl& url) {
    // Only file, http and https are handed on; any other scheme, such as mailto:, returns false
    // without opening anything.
    if (url.scheme() != QLatin1String("file") && url.scheme() != QLatin1String("http") &&
        url.scheme() != QLatin1String("https"))
      return false;
    return QDesktopServices::openUrl(url);
  };
  services.revealInFileManager = [](const std::string& path) {
    FileRevealPorts ports;
    ports.showItems = fileManagerShowItems(QDBusConnection::sessionBus());
    ports.openFolder = [](const QString& folderUri) { return QDesktopServices::openUrl(QUrl(folderUri)); };
    ports.failed = [](const QString& message) {
      // Looked up when the failure happens, so a toast window that set or cleared showFailure
      // since is honored.
      if (auto& show = shared().showFailure) show(message);
    };
    tolvex::revealInFileManager(path, ports);
  };
  services.openFile = [](const std::string& path) { QDesktopServices::openUrl(fileUrl(path)); };
  services.openLoginItemsSettings = [](const std::string& folder) {
    FolderShowPorts ports;
    ports.showFolders = fileManagerShowFolders(QDBusConnection::sessionBus());
    ports.openSettings = [] { return startDetached(desktopAutostartSettings()); };
    ports.openFolder = [](const QString& folderUri) { return QDesktopServices::openUrl(QUrl(folderUri)); };
    ports.failed = [](const QString& message) {
      if (auto& show = shared().showFailure) show(message);
    };
    // Whether the folder exists is checked now; a missing folder skips both the file manager and
    // the default-handler fallback.
    showSettingsFolder(folder, QFileInfo(localText(folder)).isDir(), ports);
  };
  services.checkForUpdates = [](QWidget* parent) {
    showUpdateSource(parent, runningProgramOrigin(), homeFolder());
  };
  // Desktop notification servers show what they are sent without a grant: there is nothing to ask.
  services.requestNotificationPermission = [] {};
  return services;
}

UiServices& UiServices::shared() {
  // A function-local static, built from standard on the first call; tests replace members of this
  // same object.
  static UiServices services = standard();
  return services;
}

}  // namespace tolvex
