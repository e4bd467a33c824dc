// The desktop's light or dark, as "System" follows it: GTK's and KDE's settings files and GNOME's
// setting in fixtures, and over a private session bus a fake desktop portal that answers and
// signals changes.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <cstdio>

#include "app/theme/DesktopScheme.h"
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

}  // namespace

TEST(DesktopScheme, PortalValues) {
  EXPECT_EQ(schemeFromPortal(1u), ColorScheme::dark);
  EXPECT_EQ(schemeFromPortal(2u), ColorScheme::light);
  EXPECT_EQ(schemeFromPortal(0u), std::nullopt);  // no preference
  EXPECT_EQ(schemeFromPortal(7u), std::nullopt);
  EXPECT_EQ(schemeFromPortal(QStringLiteral("dark")), std::nullopt);
  // Read's answer comes wrapped twice.
  EXPECT_EQ(schemeFromPortal(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u))))),
            ColorScheme::dark);
  EXPECT_EQ(schemeFromGnome("'prefer-dark'\n"), ColorScheme::dark);
  EXPECT_EQ(schemeFromGnome("'prefer-light'\n"), ColorScheme::light);
  EXPECT_EQ(schemeFromGnome("'default'\n"), std::nullopt);
  EXPECT_EQ(schemeFromGnome(""), std::nullopt);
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
  EXPECT_EQ(DesktopScheme(filesOnly(f.config)).current(), ColorScheme::light);
  f.write("kdeglobals", "[Colors:Window]\nBackgroundNormal=32,35,38\n");
  EXPECT_EQ(DesktopScheme(filesOnly(f.config)).current(), ColorScheme::dark);
  f.write("gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n");
  EXPECT_EQ(DesktopScheme(filesOnly(f.config)).current(), ColorScheme::light);
  // GNOME's "default" leaves it to the files; its own choice comes first.
  EXPECT_EQ(DesktopScheme(filesOnly(f.config, "'default'\n")).current(), ColorScheme::light);
  EXPECT_EQ(DesktopScheme(filesOnly(f.config, "'prefer-dark'\n")).current(), ColorScheme::dark);
}

TEST(DesktopScheme, FollowsASettingsFileThatChanges) {
  ConfigFixture f;
  f.write("gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\n");
  DesktopScheme scheme(filesOnly(f.config));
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
    scheme.waitForPortal();
    EXPECT_EQ(scheme.current(), ColorScheme::dark);
  }
  PortalFixture bus;
  bus.portal.scheme = 0;
  ASSERT_TRUE(bus.start()) << bus.service.lastError().message().toStdString();
  DesktopScheme scheme(overTheBus(f.config));
  EXPECT_TRUE(waitUntil([&] { return bus.portal.reads == 1 && scheme.current() == ColorScheme::dark; }));
}

#include "DesktopSchemeTest.moc"
