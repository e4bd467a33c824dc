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
//
// Nothing here waits: the portal is asked without blocking, and the settings (a program run, files
// read) are read off the UI thread, a burst of changes to them once, after it settles. Until the
// first answer the scheme is the one the caller last knew, so that the first window opens at once,
// most often already in the right colours, and switches when the answer differs.
#include <QDBusConnection>
#include <QDBusVariant>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>

#include "app/theme/PortalScheme.h"
#include "platform/Process.h"
#include "system/ColorSchemeSettings.h"

class QDBusPendingCallWatcher;

namespace tolvex {

class BackgroundWork;

struct DesktopSchemeSources {
  QDBusConnection bus = QDBusConnection(QString());  // where the portal is; a disconnected one: none
  QString configHome;                                // $XDG_CONFIG_HOME: GTK's and KDE's settings files
  ProcessRunner runner;                              // runs gsettings; none: GNOME's setting is not read
  int portalReplyMs = 500;
  int settleMs = 300;  // how long the settings files must stay unchanged before they are read again
  ColorScheme initial = ColorScheme::light;  // the scheme until a source answers: the last one known
  // The session bus, the user's config folder and the programs on PATH.
  static DesktopSchemeSources standard();
};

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
  // A question to the portal or a reading of the settings is under way.
  bool busy() const;

 signals:
  void changed(ColorScheme scheme);

 private slots:
  void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  void askPortal();
  void portalAnswered(QDBusPendingCallWatcher* done);
  void watchFiles();
  void watchWhatExists();
  void update();
  void apply(ColorScheme scheme);

  DesktopSchemeSources sources_;
  std::optional<ColorScheme> portal_;
  bool portalSignalled_ = false;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  BackgroundWork* reading_;
  QDBusPendingCallWatcher* asking_ = nullptr;
  ColorScheme current_;
};

}  // namespace tolvex
