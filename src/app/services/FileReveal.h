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

// The file: URI of `path`, each byte kept.
QString fileUri(const std::string& path);

// Shows the item at `path` through `ports` as described above.
void revealInFileManager(const std::string& path, const FileRevealPorts& ports);

// "Couldn’t show “name” in Files".
QString revealFailedText(const std::string& path);

}  // namespace tolvex
