#pragma once
// "Show in Files": asks the desktop's file manager to show an item (selected where it can); when no
// file manager answers, opens the item's parent folder; when that fails too, says so. Each step is a
// port, so tests put fakes or a private session bus in place of the desktop.
#include <QDBusConnection>
#include <QString>
#include <functional>
#include <string>

namespace tolvex {

struct FileRevealPorts {
  // Asks the file manager to show the item at `fileUri`; `answered(true)` once it replied, or
  // `answered(false)` after an error or no reply in time. `answered` is called once, later or at once.
  std::function<void(const QString& fileUri, std::function<void(bool shown)> answered)> showItems;
  // Opens a folder with the desktop's default handler; true when something took it.
  std::function<bool(const QString& folderUri)> openFolder;
  // Tells the user the item could not be shown (the shell shows it as a toast).
  std::function<void(const QString& message)> failed;
};

// How long the file manager has to answer before the parent folder is opened instead.
inline constexpr int kFileManagerReplyMs = 1000;

// The file manager's ShowItems over `bus` (org.freedesktop.FileManager1), waiting at most `replyMs`.
std::function<void(const QString&, std::function<void(bool)>)> fileManagerShowItems(QDBusConnection bus,
                                                                                    int replyMs = kFileManagerReplyMs);
// The same with ShowFolders: the folder opened in a window of its own.
std::function<void(const QString&, std::function<void(bool)>)> fileManagerShowFolders(QDBusConnection bus,
                                                                                      int replyMs = kFileManagerReplyMs);

// The file: URI of `path`, each byte kept.
QString fileUri(const std::string& path);

// Shows the item at `path` through `ports` as described above.
void revealInFileManager(const std::string& path, const FileRevealPorts& ports);

// "Couldn’t show “name” in Files".
QString revealFailedText(const std::string& path);

// Opening a folder of settings files (the login items' autostart folder): the file manager over
// D-Bus first, where the folder exists; else the desktop's own settings for what the folder holds,
// where it has them; else the folder with the desktop's default handler (which may be some other
// program than the file manager); else a message.
struct FolderShowPorts {
  // As `FileRevealPorts::showItems`, with the folder's URI.
  std::function<void(const QString& folderUri, std::function<void(bool shown)> answered)> showFolders;
  // Opens the desktop's own settings; false when it has none or they could not be started.
  std::function<bool()> openSettings;
  std::function<bool(const QString& folderUri)> openFolder;
  std::function<void(const QString& message)> failed;
};
void showSettingsFolder(const std::string& folder, bool folderExists, const FolderShowPorts& ports);

}  // namespace tolvex
