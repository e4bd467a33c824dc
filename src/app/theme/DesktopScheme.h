#pragma once
// Whether the desktop is light or dark, for the "System" appearance. Qt 6.4 cannot tell, so this is
// read from the desktop's own sources, in the order desktops honour them:
//   1. the desktop portal's org.freedesktop.appearance color-scheme (GNOME, KDE, and others with
//      xdg-desktop-portal), asked once and then followed through its SettingChanged signal;
//   2. GNOME's color-scheme setting (gsettings), where no portal answers;
//   3. GTK's settings.ini: gtk-application-prefer-dark-theme, or a theme whose name ends in "-dark";
//   4. KDE's kdeglobals: the window background colour;
//   5. else light.
// The settings files are watched, so a change there is followed without a portal too.
#include <QDBusConnection>
#include <QDBusVariant>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>

#include "platform/Process.h"

class QDBusPendingCallWatcher;

namespace tolvex {

enum class ColorScheme { light, dark };

struct DesktopSchemeSources {
  QDBusConnection bus = QDBusConnection(QString());  // where the portal is; a disconnected one: none
  QString configHome;                                // $XDG_CONFIG_HOME: GTK's and KDE's settings files
  ProcessRunner runner;                              // runs gsettings; none: GNOME's setting is not read
  int portalReplyMs = 500;
  // The session bus, the user's config folder and the programs on PATH.
  static DesktopSchemeSources standard();
};

// The portal's color-scheme value: 1 prefers dark, 2 prefers light; 0 (no preference) and anything
// else say nothing. Variants inside variants (the portal's Read wraps its value twice) are unwrapped.
std::optional<ColorScheme> schemeFromPortal(const QVariant& value);
// `gsettings get org.gnome.desktop.interface color-scheme` output: "'prefer-dark'" or "'prefer-light'";
// "'default'" says nothing (GNOME then follows the GTK theme).
std::optional<ColorScheme> schemeFromGnome(const std::string& output);
// GTK 4's settings.ini, else GTK 3's, under `configHome`.
std::optional<ColorScheme> schemeFromGtkSettings(const QString& configHome);
// kdeglobals under `configHome`: dark when its window background is dark.
std::optional<ColorScheme> schemeFromKdeGlobals(const QString& configHome);

class DesktopScheme : public QObject {
  Q_OBJECT
 public:
  explicit DesktopScheme(DesktopSchemeSources sources, QObject* parent = nullptr);
  ~DesktopScheme() override;

  ColorScheme current() const { return current_; }
  // Blocks until the portal answered the first question or its time ran out, so that the first
  // window already has the desktop's colours. The portal is another process; never call this with
  // a portal served on this thread.
  void waitForPortal();

 signals:
  void changed(ColorScheme scheme);

 private slots:
  void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  void askPortal();
  void portalAnswered(QDBusPendingCallWatcher* done);
  void watchFiles();
  void watchWhatExists();
  // The settings after the portal (GNOME's, GTK's, KDE's), read again.
  std::optional<ColorScheme> readSettings() const;
  void update();

  DesktopSchemeSources sources_;
  std::optional<ColorScheme> portal_;
  bool portalSignalled_ = false;
  QFileSystemWatcher watcher_;
  QDBusPendingCallWatcher* asking_ = nullptr;
  ColorScheme current_ = ColorScheme::light;
};

}  // namespace tolvex
