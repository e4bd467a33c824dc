// The desktop's light or dark, as "System" follows it: GTK's and KDE's settings files and GNOME's
// setting in fixtures, and over a private session bus a fake desktop portal that answers and
// signals changes.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "app/Settings.h"
#include "app/theme/Appearance.h"
#include "app/theme/DesktopScheme.h"
#include "shell/TolvexApp.h"
#include "support/TempHome.h"
#include "support/qt/AppFixture.h"
#include "support/qt/PrivateBus.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

void writeText(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

// A config folder holding only the given files.
struct ConfigFixture {
  TempHome home;
  QString config = QString::fromStdString(home.configHome());
  void write(const char* relative, const QByteArray& text) { writeText(config + "/" + relative, text); }
};

// Sources without a bus, reading `config`, with GNOME's setting answered by `gnome` (none: no gsettings).
DesktopSchemeSources filesOnly(const QString& config, std::optional<std::string> gnome = std::nullopt) {
  DesktopSchemeSources sources;
  sources.configHome = config;
  if (gnome)
    sources.runner = [gnome](const std::vector<std::string>& argv) -> std::optional<ProcessResult> {
      if (argv.size() != 4 || argv[0] != "gsettings" || argv[3] != "color-scheme") return std::nullopt;
      ProcessResult result;
      result.exitStatus = 0;
      result.output = *gnome;
      return result;
    };
  return sources;
}

// The scheme once the sources have been read.
ColorScheme settledScheme(DesktopSchemeSources sources) {
  DesktopScheme scheme(std::move(sources));
  EXPECT_TRUE(waitUntil([&] { return !scheme.busy(); }));
  return scheme.current();
}

}  // namespace

TEST(DesktopScheme, PortalValues) {
  EXPECT_EQ(schemeFromPortal(1u), ColorScheme::dark);
  EXPECT_EQ(schemeFromPortal(2u), ColorScheme::light);
  EXPECT_EQ(schemeFromPortal(0u), std::nullopt);  // no preference
  EXPECT_EQ(schemeFromPortal(7u), std::nullopt);
  EXPECT_EQ(schemeFromPortal(QStringLiteral("dark")), std::nullopt);
  EXPECT_EQ(schemeFromPortal(QStringLiteral("1")), std::nullopt) << "a text is no number";
  EXPECT_EQ(schemeFromPortal(1.0), std::nullopt);
  EXPECT_EQ(schemeFromPortal(1), ColorScheme::dark) << "sent signed";
  // Read's answer comes wrapped twice.
  EXPECT_EQ(schemeFromPortal(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u))))),
            ColorScheme::dark);
  EXPECT_EQ(colorSchemeFromGsettings("'prefer-dark'\n"), ColorScheme::dark);
  EXPECT_EQ(colorSchemeFromGsettings("'prefer-light'\n"), ColorScheme::light);
  EXPECT_EQ(colorSchemeFromGsettings("'default'\n"), std::nullopt);
  EXPECT_EQ(colorSchemeFromGsettings(""), std::nullopt);
}

TEST(DesktopScheme, GtkAndKdeSettingsFiles) {
  struct Case {
    const char* file;
    QByteArray text;
    std::optional<ColorScheme> gtk, kde;
  };
  const Case cases[] = {
      {"gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=1\n", ColorScheme::dark, {}},
      {"gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=true\n", ColorScheme::dark, {}},
      {"gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita-dark\n", ColorScheme::dark, {}},
      {"gtk-4.0/settings.ini", "[Settings]\ngtk-theme-name = Yaru-Dark\n", ColorScheme::dark, {}},
      {"gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n", ColorScheme::light, {}},
      {"gtk-3.0/settings.ini", "[Settings]\ngtk-application-prefer-dark-theme=0\n", ColorScheme::light, {}},
      {"gtk-3.0/settings.ini", "[Settings]\ngtk-font-name=Cantarell 11\n", {}, {}},
      {"gtk-3.0/settings.ini", "not an ini file", {}, {}},
      {"kdeglobals", "[Colors:Window]\nBackgroundNormal=32,35,38\n", {}, ColorScheme::dark},
      {"kdeglobals",
       "[General]\nColorScheme=Breeze\n\n[Colors:Window]\nBackgroundNormal=239,240,241\n",
       {},
       ColorScheme::light},
      {"kdeglobals", "[Colors:Window]\nBackgroundNormal=32,35\n", {}, {}},
      {"kdeglobals", "[Colors:Window]\nBackgroundNormal=300,35,38\n", {}, {}},
  };
  for (const Case& c : cases) {
    ConfigFixture f;
    f.write(c.file, c.text);
    EXPECT_EQ(schemeFromGtkSettings(f.config), c.gtk) << c.file << ": " << c.text.toStdString();
    EXPECT_EQ(schemeFromKdeGlobals(f.config), c.kde) << c.file << ": " << c.text.toStdString();
  }
  // GTK 4's file is asked before GTK 3's.
  ConfigFixture f;
  f.write("gtk-4.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n");
  f.write("gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita-dark\n");
  EXPECT_EQ(schemeFromGtkSettings(f.config), ColorScheme::light);
}

TEST(DesktopScheme, WithoutAPortalGnomeThenGtkThenKdeThenLight) {
  ConfigFixture f;
  EXPECT_EQ(settledScheme(filesOnly(f.config)), ColorScheme::light);
  f.write("kdeglobals", "[Colors:Window]\nBackgroundNormal=32,35,38\n");
  EXPECT_EQ(settledScheme(filesOnly(f.config)), ColorScheme::dark);
  f.write("gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n");
  EXPECT_EQ(settledScheme(filesOnly(f.config)), ColorScheme::light);
  // GNOME's "default" leaves it to the files; its own choice comes first.
  EXPECT_EQ(settledScheme(filesOnly(f.config, "'default'\n")), ColorScheme::light);
  EXPECT_EQ(settledScheme(filesOnly(f.config, "'prefer-dark'\n")), ColorScheme::dark);
  // A settings file that is a FIFO is no setting, and is never waited on.
  QDir().mkpath(f.config + "/gtk-4.0");
  ASSERT_EQ(::mkfifo((f.config + "/gtk-4.0/settings.ini").toLocal8Bit().constData(), 0600), 0);
  EXPECT_EQ(settledScheme(filesOnly(f.config)), ColorScheme::light);
}

TEST(DesktopScheme, FollowsASettingsFileThatChanges) {
  ConfigFixture f;
  f.write("gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n");
  DesktopScheme scheme(filesOnly(f.config));
  ASSERT_TRUE(waitUntil([&] { return !scheme.busy(); }));
  ASSERT_EQ(scheme.current(), ColorScheme::light);
  QSignalSpy changed(&scheme, &DesktopScheme::changed);
  // Replaced by a rename, as settings tools write it.
  f.write("gtk-3.0/settings.ini.new", "[Settings]\ngtk-theme-name=Adwaita-dark\n");
  ASSERT_EQ(::rename((f.config + "/gtk-3.0/settings.ini.new").toLocal8Bit().constData(),
                     (f.config + "/gtk-3.0/settings.ini").toLocal8Bit().constData()),
            0);
  EXPECT_TRUE(waitUntil([&] { return scheme.current() == ColorScheme::dark; }));
  ASSERT_GE(changed.count(), 1);
  EXPECT_EQ(changed.last().at(0).value<ColorScheme>(), ColorScheme::dark);
  // A file that was not there at the start counts once it is written.
  f.write("gtk-4.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n");
  EXPECT_TRUE(waitUntil([&] { return scheme.current() == ColorScheme::light; }));
}

TEST(DesktopScheme, ABurstOfChangesIsReadOnceOffTheUiThread) {
  ConfigFixture f;
  f.write("gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n");
  std::atomic<int> runs{0}, onUiThread{0};
  const std::thread::id ui = std::this_thread::get_id();
  DesktopSchemeSources sources = filesOnly(f.config);
  sources.runner = [&](const std::vector<std::string>&) -> std::optional<ProcessResult> {
    ++runs;
    if (std::this_thread::get_id() == ui) ++onUiThread;
    return std::nullopt;
  };
  sources.settleMs = 1000;  // longer than any pause within the burst, even on a loaded machine
  DesktopScheme scheme(sources);
  ASSERT_TRUE(waitUntil([&] { return !scheme.busy(); }));
  ASSERT_EQ(runs, 1);
  // Two hundred files written in the watched folders, as a busy program writes them in ~/.config:
  // each shows as a change of its folder.
  for (int i = 0; i < 200; ++i) {
    f.write(QByteArray("unrelated-" + QByteArray::number(i) + ".conf").constData(), "x");
    f.write(QByteArray("gtk-3.0/other-" + QByteArray::number(i) + ".ini").constData(), "x");
    QCoreApplication::processEvents();
  }
  f.write("gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita-dark\n");
  EXPECT_TRUE(waitUntil([&] { return scheme.current() == ColorScheme::dark && !scheme.busy(); }));
  EXPECT_LE(runs, 3) << "the burst is read once it settles, not once a change";
  EXPECT_EQ(onUiThread, 0) << "gsettings runs off the UI thread";
}

// ---- Over a private session bus -------------------------------------------------------------------

namespace {

class FakePortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
 public:
  uint scheme = 1;
  int reads = 0;
 public slots:
  QDBusVariant Read(const QString& group, const QString& key) {
    ++reads;
    if (group != QLatin1String("org.freedesktop.appearance") || key != QLatin1String("color-scheme")) return {};
    return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
  }
 signals:
  void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

// The portal on its own connection, as the portal's process would be.
struct PortalFixture {
  FakePortal portal;
  BusService service{QStringLiteral("portal"), QStringLiteral("/org/freedesktop/portal/desktop"),
                     QStringLiteral("org.freedesktop.portal.Desktop")};

  bool start() { return service.start(&portal, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals); }
  void change(const QString& group, uint value) {
    emit portal.SettingChanged(group, QStringLiteral("color-scheme"), QDBusVariant(value));
  }
};

DesktopSchemeSources overTheBus(const QString& config) {
  DesktopSchemeSources sources = filesOnly(config);
  sources.bus = QDBusConnection::sessionBus();
  return sources;
}

}  // namespace

TEST(DesktopSchemeBus, ThePortalAnswersAndItsChangesAreFollowed) {
  if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
  ConfigFixture f;
  f.write("gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n");  // the portal comes first
  PortalFixture bus;
  ASSERT_TRUE(bus.start()) << bus.service.lastError().message().toStdString();
  DesktopScheme scheme(overTheBus(f.config));
  QSignalSpy changed(&scheme, &DesktopScheme::changed);
  ASSERT_TRUE(changed.wait(5000));
  EXPECT_EQ(scheme.current(), ColorScheme::dark);
  EXPECT_EQ(bus.portal.reads, 1);

  bus.change(QStringLiteral("org.gnome.desktop.interface"), 2);  // another group: not ours
  bus.change(QStringLiteral("org.freedesktop.appearance"), 2);
  ASSERT_TRUE(waitUntil([&] { return changed.count() == 2; }));
  EXPECT_EQ(scheme.current(), ColorScheme::light);
  EXPECT_EQ(changed.last().at(0).value<ColorScheme>(), ColorScheme::light);

  // "No preference" hands the choice to the settings files.
  f.write("gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita-dark\n");
  bus.change(QStringLiteral("org.freedesktop.appearance"), 0);
  EXPECT_TRUE(waitUntil([&] { return scheme.current() == ColorScheme::dark; }));
}

TEST(DesktopSchemeBus, APortalWithoutPreferenceOrNoPortalLeavesItToTheFiles) {
  if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
  ConfigFixture f;
  f.write("kdeglobals", "[Colors:Window]\nBackgroundNormal=32,35,38\n");
  {
    DesktopScheme scheme(overTheBus(f.config));  // nobody owns the portal's name
    EXPECT_TRUE(waitUntil([&] { return !scheme.busy() && scheme.current() == ColorScheme::dark; }));
  }
  PortalFixture bus;
  bus.portal.scheme = 0;
  ASSERT_TRUE(bus.start()) << bus.service.lastError().message().toStdString();
  DesktopScheme scheme(overTheBus(f.config));
  EXPECT_TRUE(waitUntil([&] { return bus.portal.reads == 1 && scheme.current() == ColorScheme::dark; }));
}

namespace {

// A portal that answers only when told to, as one still starting would.
class HeldPortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
 public:
  uint scheme = 1;
  std::optional<QDBusMessage> held;
  std::optional<QDBusConnection> heldOn;  // the call's connection, known only while it is served
  void answer() {
    heldOn->send(held->createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(scheme))))));
    held.reset();
  }
 public slots:
  QDBusVariant Read(const QString&, const QString&) {
    setDelayedReply(true);
    held = message();
    heldOn = connection();
    return {};
  }
};

}  // namespace

TEST(DesktopSchemeBus, ASlowPortalNeverHoldsUpTheStartWhichOpensInTheLastSchemeSeen) {
  if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
  ConfigFixture f;
  Settings settings(f.config + "/tolvex-settings.json");
  HeldPortal portal;
  BusService service{QStringLiteral("held-portal"), QStringLiteral("/org/freedesktop/portal/desktop"),
                     QStringLiteral("org.freedesktop.portal.Desktop")};
  ASSERT_TRUE(service.start(&portal, QDBusConnection::ExportAllSlots)) << service.lastError().message().toStdString();
  struct Case {
    uint answer;
    ColorScheme before, after;
  } cases[] = {{1, ColorScheme::light, ColorScheme::dark},  // nothing seen yet: light until it answers
               {2, ColorScheme::dark, ColorScheme::light},  // the dark seen last time, until it answers
               {2, ColorScheme::light, ColorScheme::light}};
  // "System" is chosen: the palette shows what the desktop is taken to be.
  Appearance::apply(AppAppearance::system);
  const auto shownDark = [] {
    return QApplication::palette().color(QPalette::Window) == Appearance::darkPalette().color(QPalette::Window);
  };
  for (const Case& c : cases) {
    portal.scheme = c.answer;
    // The portal is served on this very thread: a start that waited for it would wait in vain.
    auto scheme = TolvexApp::followDesktopScheme(settings, overTheBus(f.config));
    EXPECT_EQ(scheme->current(), c.before);
    EXPECT_EQ(shownDark(), c.before == ColorScheme::dark);
    ASSERT_TRUE(waitUntil([&] { return portal.held.has_value(); }));
    portal.answer();
    EXPECT_TRUE(waitUntil([&] { return scheme->current() == c.after && !scheme->busy(); }));
    EXPECT_EQ(shownDark(), c.after == ColorScheme::dark);
  }
  Appearance::setDesktopDark(false);
}

#include "DesktopSchemeTest.moc"
