#include "app/services/FileReveal.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include "platform/Paths.h"
#include "platform/PlatformWords.h"

namespace tolvex {

// Paths are bytes, and need not be UTF-8: the URI percent-encodes each byte, so the file manager is
// sent the very path (text would turn a stray byte into U+FFFD).
QString fileUri(const std::string& path) {
  const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
  return QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

namespace {

// A method of org.freedesktop.FileManager1 that takes a list of URIs and a startup id.
std::function<void(const QString&, std::function<void(bool)>)> fileManagerCall(QDBusConnection bus, int replyMs,
                                                                               const QString& method) {
  return [bus, replyMs, method](const QString& uri, std::function<void(bool)> answered) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), method);
    call << QStringList{uri} << QString();
    if (!bus.isConnected()) return answered(false);
    // Asynchronous, so a file manager that never answers does not freeze the window meanwhile.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, replyMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* done) {
                       done->deleteLater();
                       answered(!done->isError());
                     });
  };
}

}  // namespace

std::function<void(const QString&, std::function<void(bool)>)> fileManagerShowItems(QDBusConnection bus, int replyMs) {
  return fileManagerCall(std::move(bus), replyMs, QStringLiteral("ShowItems"));
}

std::function<void(const QString&, std::function<void(bool)>)> fileManagerShowFolders(QDBusConnection bus,
                                                                                      int replyMs) {
  return fileManagerCall(std::move(bus), replyMs, QStringLiteral("ShowFolders"));
}

QString revealFailedText(const std::string& path) {
  const std::string name = lastPathComponent(path);
  //: Error; %1 is a file's name.
  return QCoreApplication::translate("FileReveal", "Couldn’t show “%1” in Files")
      .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void showSettingsFolder(const std::string& folder, bool folderExists, const FolderShowPorts& ports) {
  auto fallBack = [folder, folderExists, ports](bool shown) {
    if (shown) return;
    if (ports.openSettings && ports.openSettings()) return;
    if (folderExists && ports.openFolder && ports.openFolder(fileUri(folder))) return;
    if (ports.failed) ports.failed(revealFailedText(folder));
  };
  if (folderExists && ports.showFolders)
    ports.showFolders(fileUri(folder), std::move(fallBack));
  else
    fallBack(false);
}

void revealInFileManager(const std::string& path, const FileRevealPorts& ports) {
  auto fallBack = [path, openFolder = ports.openFolder, failed = ports.failed](bool shown) {
    if (shown) return;
    if (openFolder && openFolder(fileUri(parentPath(path)))) return;
    if (failed) failed(revealFailedText(path));
  };
  if (ports.showItems)
    ports.showItems(fileUri(path), std::move(fallBack));
  else
    fallBack(false);
}

}  // namespace tolvex
