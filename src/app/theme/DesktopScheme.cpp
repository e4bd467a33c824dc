#include "app/theme/DesktopScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "app/BackgroundWork.h"
#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"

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

std::optional<ColorScheme> schemeFromSettingsFile(const QString& path, std::optional<ColorScheme> (*parse)(std::string_view)) {
  // Through a descriptor, a regular file of a bounded size: a FIFO or a huge file is no setting.
  const auto bytes = readWholeFile(path.toStdString(), FileLinks::follow, 1 << 20);
  return bytes ? parse(*bytes) : std::nullopt;
}

// The settings after the portal (GNOME's, GTK's, KDE's), read on the caller's thread.
std::optional<ColorScheme> readSchemeSettings(const QString& configHome, const ProcessRunner& runner) {
  if (runner) {
    const auto gnome = runner({"gsettings", "get", "org.gnome.desktop.interface", "color-scheme"});
    if (gnome && gnome->exitStatus == 0)
      if (const auto scheme = colorSchemeFromGsettings(gnome->output)) return scheme;
  }
  if (const auto gtk = schemeFromGtkSettings(configHome)) return gtk;
  return schemeFromKdeGlobals(configHome);
}

}  // namespace

DesktopSchemeSources DesktopSchemeSources::standard() {
  DesktopSchemeSources sources;
  sources.bus = QDBusConnection::sessionBus();
  sources.configHome = QString::fromStdString(xdgConfigHome());
  sources.runner = [](const std::vector<std::string>& argv) {
    ProcessOptions options;
    options.timeoutSeconds = 1;
    options.outputLimit = 4096;  // the answer is one word: a flood of output is no answer
    options.errorOutputLimit = 4096;
    return runProcess(argv, options);
  };
  return sources;
}

std::optional<ColorScheme> schemeFromGtkSettings(const QString& configHome) {
  for (const QString& path : gtkSettingsFiles(configHome))
    if (const auto scheme = schemeFromSettingsFile(path, colorSchemeFromGtkSettings)) return scheme;
  return std::nullopt;
}

std::optional<ColorScheme> schemeFromKdeGlobals(const QString& configHome) {
  return schemeFromSettingsFile(kdeGlobalsFile(configHome), colorSchemeFromKdeGlobals);
}

DesktopScheme::DesktopScheme(DesktopSchemeSources sources, QObject* parent)
    : QObject(parent),
      sources_(std::move(sources)),
      reading_(new BackgroundWork(this, BackgroundWork::Deliver::newest)),
      current_(sources_.initial) {
  settle_.setSingleShot(true);
  settle_.setInterval(sources_.settleMs);
  // A settings file replaced by a rename, or written where there was none, shows as a change of its
  // folder: whatever exists now is watched again before the settings are read.
  connect(&settle_, &QTimer::timeout, this, [this] {
    watchWhatExists();
    update();
  });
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
    update();
}

bool DesktopScheme::busy() const { return asking_ || reading_->busy() || settle_.isActive(); }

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

void DesktopScheme::portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
  if (group != kAppearanceGroup || key != kColorSchemeKey) return;
  portal_ = schemeFromPortal(QVariant::fromValue(value));
  portalSignalled_ = true;
  update();
}

void DesktopScheme::watchFiles() {
  if (sources_.configHome.isEmpty()) return;
  watchWhatExists();
  // A burst of changes (every write anywhere in the config folder shows as one) is read once.
  auto changed = [this] { settle_.start(); };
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

void DesktopScheme::update() {
  if (portal_) {
    reading_->drop();  // a reading under way is older than the portal's word
    apply(*portal_);
    return;
  }
  reading_->run<std::optional<ColorScheme>>(
      [configHome = sources_.configHome, runner = sources_.runner] { return readSchemeSettings(configHome, runner); },
      [this](std::optional<ColorScheme>& scheme) {
        if (!portal_) apply(scheme.value_or(ColorScheme::light));
      });
}

void DesktopScheme::apply(ColorScheme scheme) {
  if (scheme == current_) return;
  current_ = scheme;
  emit changed(scheme);
}

}  // namespace tolvex
