#include "app/theme/DesktopScheme.h"

#include <QColor>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/HomeFolder.h"
#include "platform/KeyedFile.h"

namespace tolvex {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");

QStringList gtkSettingsFiles(const QString& configHome) {
  return {configHome + QStringLiteral("/gtk-4.0/settings.ini"), configHome + QStringLiteral("/gtk-3.0/settings.ini")};
}

QString kdeGlobalsFile(const QString& configHome) { return configHome + QStringLiteral("/kdeglobals"); }

std::optional<ColorScheme> schemeFromGtkFile(const QString& path) {
  const auto file = KeyedFile::read(path.toStdString());
  if (!file) return std::nullopt;
  if (const auto preferDark = file->boolean("Settings", "gtk-application-prefer-dark-theme"))
    if (*preferDark) return ColorScheme::dark;
  if (const auto theme = file->value("Settings", "gtk-theme-name"))
    if (QString::fromStdString(*theme).trimmed().endsWith(QStringLiteral("-dark"), Qt::CaseInsensitive))
      return ColorScheme::dark;
  // A file that names a light theme or says "prefer light" is an answer too.
  if (file->value("Settings", "gtk-theme-name") || file->boolean("Settings", "gtk-application-prefer-dark-theme"))
    return ColorScheme::light;
  return std::nullopt;
}

}  // namespace

DesktopSchemeSources DesktopSchemeSources::standard() {
  DesktopSchemeSources sources;
  sources.bus = QDBusConnection::sessionBus();
  sources.configHome = QString::fromStdString(xdgConfigHome());
  sources.runner = [](const std::vector<std::string>& argv) {
    ProcessOptions options;
    options.timeoutSeconds = 1;
    return runProcess(argv, options);
  };
  return sources;
}

std::optional<ColorScheme> schemeFromPortal(const QVariant& value) {
  QVariant inner = value;
  for (int depth = 0; depth < 4 && inner.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
    inner = qvariant_cast<QDBusVariant>(inner).variant();
  bool ok = false;
  const uint scheme = inner.toUInt(&ok);
  if (!ok) return std::nullopt;
  if (scheme == 1) return ColorScheme::dark;
  if (scheme == 2) return ColorScheme::light;
  return std::nullopt;
}

std::optional<ColorScheme> schemeFromGnome(const std::string& output) {
  const QString value = QString::fromStdString(output).trimmed();
  if (value == QLatin1String("'prefer-dark'")) return ColorScheme::dark;
  if (value == QLatin1String("'prefer-light'")) return ColorScheme::light;
  return std::nullopt;
}

std::optional<ColorScheme> schemeFromGtkSettings(const QString& configHome) {
  for (const QString& path : gtkSettingsFiles(configHome))
    if (const auto scheme = schemeFromGtkFile(path)) return scheme;
  return std::nullopt;
}

std::optional<ColorScheme> schemeFromKdeGlobals(const QString& configHome) {
  const auto file = KeyedFile::read(kdeGlobalsFile(configHome).toStdString());
  if (!file) return std::nullopt;
  const auto background = file->value("Colors:Window", "BackgroundNormal");
  if (!background) return std::nullopt;
  const QStringList parts = QString::fromStdString(*background).split(QLatin1Char(','));
  if (parts.size() < 3) return std::nullopt;
  int rgb[3] = {};
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    rgb[i] = parts[i].trimmed().toInt(&ok);
    if (!ok || rgb[i] < 0 || rgb[i] > 255) return std::nullopt;
  }
  return QColor(rgb[0], rgb[1], rgb[2]).lightnessF() < 0.5 ? ColorScheme::dark : ColorScheme::light;
}

DesktopScheme::DesktopScheme(DesktopSchemeSources sources, QObject* parent)
    : QObject(parent), sources_(std::move(sources)) {
  if (sources_.bus.isConnected()) {
    // The slot's argument type must be known by name before the first connection, or it is refused.
    qRegisterMetaType<QDBusVariant>();
    sources_.bus.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), this,
                         SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
  }
  watchFiles();
  // The settings are read only when no portal is there to ask, or once it said nothing: reading
  // GNOME's runs a program.
  if (sources_.bus.isConnected())
    askPortal();
  else
    current_ = readSettings().value_or(ColorScheme::light);
}

DesktopScheme::~DesktopScheme() = default;

void DesktopScheme::askPortal() {
  QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("Read"));
  read << kAppearanceGroup << kColorSchemeKey;
  asking_ = new QDBusPendingCallWatcher(sources_.bus.asyncCall(read, sources_.portalReplyMs), this);
  connect(asking_, &QDBusPendingCallWatcher::finished, this, &DesktopScheme::portalAnswered);
}

void DesktopScheme::portalAnswered(QDBusPendingCallWatcher* done) {
  if (done != asking_) return;  // handled already
  asking_ = nullptr;
  done->deleteLater();
  const QDBusMessage reply = done->reply();
  // A change signalled while the question was under way is newer than this answer.
  if (!portalSignalled_ && reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
    portal_ = schemeFromPortal(reply.arguments().constFirst());
  update();
}

void DesktopScheme::waitForPortal() {
  if (!asking_) return;
  asking_->waitForFinished();
  if (asking_) portalAnswered(asking_);
}

void DesktopScheme::portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
  if (group != kAppearanceGroup || key != kColorSchemeKey) return;
  portal_ = schemeFromPortal(QVariant::fromValue(value));
  portalSignalled_ = true;
  update();
}

void DesktopScheme::watchFiles() {
  if (sources_.configHome.isEmpty()) return;
  watchWhatExists();
  // A settings file replaced by a rename, or written where there was none, shows as a change of its
  // folder: whatever exists now is watched again before the settings are read.
  auto changed = [this] {
    watchWhatExists();
    update();
  };
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
}

void DesktopScheme::watchWhatExists() {
  QStringList paths = gtkSettingsFiles(sources_.configHome);
  paths << kdeGlobalsFile(sources_.configHome) << sources_.configHome
        << sources_.configHome + QStringLiteral("/gtk-4.0") << sources_.configHome + QStringLiteral("/gtk-3.0");
  const QStringList watched = watcher_.files() + watcher_.directories();
  for (const QString& path : paths)
    if (!watched.contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
}

std::optional<ColorScheme> DesktopScheme::readSettings() const {
  if (sources_.runner) {
    const auto gnome = sources_.runner({"gsettings", "get", "org.gnome.desktop.interface", "color-scheme"});
    if (gnome && gnome->exitStatus == 0)
      if (const auto scheme = schemeFromGnome(gnome->output)) return scheme;
  }
  if (const auto gtk = schemeFromGtkSettings(sources_.configHome)) return gtk;
  return schemeFromKdeGlobals(sources_.configHome);
}

void DesktopScheme::update() {
  const ColorScheme now = portal_ ? *portal_ : readSettings().value_or(ColorScheme::light);
  if (now == current_) return;
  current_ = now;
  emit changed(now);
}

}  // namespace tolvex
