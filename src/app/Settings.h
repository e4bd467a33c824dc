#pragma once
#include <QDateTime>
#include <QSettings>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolvex {

// The one typed reader and writer of the user's settings ($XDG_CONFIG_HOME/Tolvex/Tolvex.conf, INI).
// Values are read strictly: a bool is "true" or "false", an int is decimal, a date is ISO-8601 UTC;
// anything else reads as the key's default. A value is written (and synced at once) only when it
// changes. A settings file that cannot be read as settings (something other than a regular file, a
// file larger than `kSizeLimit`, one Qt finds malformed, one with a line the next write would drop or
// spell otherwise; the order of its keys and groups does not count) is moved aside before anything is written,
// the way our stores are, so start-up never waits on it and the user's values are never written
// away; the settings then start from their defaults. When it cannot be moved, it is neither read nor
// written.
class Settings {
 public:
  static constexpr qint64 kSizeLimit = qint64{1} << 20;

  // The default file, or `path` when given (tests).
  explicit Settings(const QString& path = QString());

  static QString defaultPath();
  const QString& path() const { return path_; }
  // Where a settings file that could not be read was moved, when it was.
  const std::optional<std::string>& setAsidePath() const { return setAsidePath_; }

  bool boolValue(const QString& key, bool fallback) const;
  int intValue(const QString& key, int fallback) const;
  long long int64Value(const QString& key, long long fallback) const;
  QString stringValue(const QString& key, const QString& fallback = QString()) const;
  std::optional<QString> optionalString(const QString& key) const;
  std::optional<QDateTime> dateValue(const QString& key) const;

  void setBool(const QString& key, bool value);
  void setInt(const QString& key, long long value);
  void setString(const QString& key, const QString& value);
  void setDate(const QString& key, const QDateTime& value);
  void remove(const QString& key);

  // Called when a change could not be written to the file (a full disk, a folder that is gone).
  void setUnsavedHandler(std::function<void()> handler) { unsaved_ = std::move(handler); }

 private:
  void sync();
  void put(const QString& key, const QString& value);
  void setAsideUnreadable();

  QString path_;
  bool readOnly_ = false;  // an unreadable file is in the way: nothing is read or written
  std::optional<std::string> setAsidePath_;
  std::unique_ptr<QSettings> settings_;
  std::function<void()> unsaved_;
};

// Keys of the settings.
namespace keys {
inline const QString excludedPaths = QStringLiteral("excludedPaths");
inline const QString permanentDelete = QStringLiteral("permanentDelete");
inline const QString accessOnboardingSkipped = QStringLiteral("accessOnboardingSkipped");
inline const QString initialSection = QStringLiteral("initialSection");
inline const QString autoScan = QStringLiteral("autoScan");
inline const QString appearance = QStringLiteral("appearance");
inline const QString menuBar = QStringLiteral("menuBar");
inline const QString watchRemovedApps = QStringLiteral("watchRemovedApps");
inline const QString cleanSchedule = QStringLiteral("cleanSchedule");
inline const QString lowSpaceGB = QStringLiteral("lowSpaceGB");
inline const QString lowSpaceNotified = QStringLiteral("lowSpaceNotified");
inline const QString lastAutoClean = QStringLiteral("lastAutoClean");
inline const QString lastAutoCleanBytes = QStringLiteral("lastAutoCleanBytes");
inline const QString explorerMode = QStringLiteral("explorerMode");
}  // namespace keys

}  // namespace tolvex
