#include "app/Settings.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <map>
#include <string_view>
#include <vector>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Identifiers.h"
#include "platform/StoreFile.h"
#include "platform/Utf8.h"

namespace tolvex {

namespace {

// The file's bytes when QSettings can be let read it (none when nothing is there): reading a FIFO
// would wait forever, a folder could never be written, and a huge file would hold up start-up while it
// is parsed. Binary bytes that Qt's reader passes over silently are no settings file either: settings
// are UTF-8 text. The read never waits (see `readRegularFile`). A link to a regular file is read as
// usual, since QSettings also writes through it.
std::optional<std::string> readableSettingsFile(const std::string& path, bool& readable) {
  FileRead file = readRegularFile(path, FileLinks::follow, static_cast<size_t>(Settings::kSizeLimit));
  readable = file.error == 0 || file.error == ENOENT;
  if (file.error) return std::nullopt;
  const bool control = std::any_of(file.bytes.begin(), file.bytes.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7f;
  });
  readable = !control && isValidUtf8(file.bytes);
  return std::move(file.bytes);
}

// The lines of a settings file that carry something, by group, in a form that does not depend on their
// order or on the spacing around "=" (Qt's reader ignores both): keys before any group belong to
// "General", as Qt reads them; a group without lines carries nothing.
std::map<std::string, std::vector<std::string>> settingsLines(std::string_view bytes) {
  const auto trimmed = [](std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
  };
  std::map<std::string, std::vector<std::string>> groups;
  std::string group = "General";
  while (!bytes.empty()) {
    const size_t end = std::min(bytes.find('\n'), bytes.size());
    const std::string_view line = trimmed(bytes.substr(0, end));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      group = trimmed(line.substr(1, line.size() - 2));
      if (group.empty()) group = "General";
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      groups[group].emplace_back(line);
    else
      groups[group].push_back(std::string(trimmed(line.substr(0, equals))) + "=" +
                              std::string(trimmed(line.substr(equals + 1))));
  }
  for (auto& [name, lines] : groups) std::sort(lines.begin(), lines.end());
  return groups;
}

// Whether the next write would keep every line of `bytes`. Qt's reader drops what it cannot take (a
// line without "=", a comment, the first of two equal keys) without a word, and the next write would
// lose it for good: so a file is read as settings only when writing it back keeps each of its lines.
// The order of its keys and groups is the editor's affair: Qt writes its own.
bool writtenBackWithEveryLine(const QSettings& loaded, const std::string& bytes) {
  QTemporaryDir dir;
  if (!dir.isValid()) return true;  // nothing to compare with: Qt's own reading stands
  const QString path = dir.filePath(QStringLiteral("Tolvex.conf"));
  {
    QSettings copy(path, QSettings::IniFormat);
    for (const QString& key : loaded.allKeys()) copy.setValue(key, loaded.value(key));
    copy.sync();
  }
  const std::string written = readWholeFile(QFile::encodeName(path).toStdString()).value_or(std::string());
  return settingsLines(written) == settingsLines(bytes);
}

// The identity of the file `path` names, through a link (QSettings writes to the link's target).
std::optional<FileIdentity> identityThroughLinks(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                      int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec, static_cast<int64_t>(st.st_size)};
}

}  // namespace

QString Settings::defaultPath() {
  return QString::fromStdString(xdgConfigHome()) + QStringLiteral("/Tolvex/Tolvex.conf");
}

Settings::Settings(const QString& path) : path_(path.isEmpty() ? defaultPath() : path) {
  bool readable = true;
  const auto bytes = readableSettingsFile(QFile::encodeName(path_).toStdString(), readable);
  // A file that could not be moved is neither read nor written: the values are the defaults.
  if (!readable) setAsideUnreadable();
  if (readOnly_) return;
  settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
  if (settings_->status() == QSettings::FormatError ||
      (readable && bytes && !writtenBackWithEveryLine(*settings_, *bytes))) {
    setAsideUnreadable();
    if (!readOnly_) settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
  }
}

void Settings::setAsideUnreadable() {
  settings_.reset();
  setAsidePath_ = tolvex::setAsideUnreadable(QFile::encodeName(path_).toStdString(), nowSince1970());
  readOnly_ = !setAsidePath_;
}

std::optional<QString> Settings::optionalString(const QString& key) const {
  if (!settings_) return std::nullopt;
  QVariant value = settings_->value(key);
  if (!value.isValid()) return std::nullopt;
  // INI lists come back as string lists; anything that is not one plain text is not a text.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
  return value.toString();
}

QString Settings::stringValue(const QString& key, const QString& fallback) const {
  return optionalString(key).value_or(fallback);
}

bool Settings::boolValue(const QString& key, bool fallback) const {
  auto text = optionalString(key);
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return fallback;
}

long long Settings::int64Value(const QString& key, long long fallback) const {
  auto text = optionalString(key);
  if (!text) return fallback;
  bool ok = false;
  long long value = text->trimmed().toLongLong(&ok, 10);
  return ok && !text->trimmed().isEmpty() ? value : fallback;
}

int Settings::intValue(const QString& key, int fallback) const {
  long long value = int64Value(key, fallback);
  return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : fallback;
}

std::optional<QDateTime> Settings::dateValue(const QString& key) const {
  auto text = optionalString(key);
  if (!text) return std::nullopt;
  QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
  if (!date.isValid()) date = QDateTime::fromString(*text, Qt::ISODate);
  if (!date.isValid()) return std::nullopt;
  return date.toUTC();
}

void Settings::setBool(const QString& key, bool value) {
  put(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void Settings::setInt(const QString& key, long long value) { put(key, QString::number(value)); }

void Settings::setString(const QString& key, const QString& value) { put(key, value); }

void Settings::setDate(const QString& key, const QDateTime& value) {
  put(key, value.toUTC().toString(Qt::ISODateWithMs));
}

void Settings::put(const QString& key, const QString& value) {
  // An unchanged value is not written: a timer that sets what is already there costs nothing.
  if (readOnly_ || optionalString(key) == value) return;
  settings_->setValue(key, value);
  sync();
}

void Settings::remove(const QString& key) {
  if (readOnly_ || !settings_->contains(key)) return;
  settings_->remove(key);
  sync();
}

void Settings::sync() {
  const std::string file = QFile::encodeName(path_).toStdString();
  const auto before = identityThroughLinks(file);
  settings_->sync();
  if (settings_->status() == QSettings::NoError) return;
  // Qt reports a failed write for good once it had one, so whether this write landed shows on disk: a
  // write replaces the file. Qt keeps a change it could not write and tries again at the next write;
  // the user is told each time one fails, as the change is gone when Tolvex quits.
  const auto after = identityThroughLinks(file);
  if ((!after || after == before) && unsaved_) unsaved_();
}

}  // namespace tolvex
