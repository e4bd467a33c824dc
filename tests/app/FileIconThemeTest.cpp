// FileIcon over an icon theme built in a temporary system data folder (XDG_DATA_DIRS), chosen the
// way the desktop chooses it (GTK's settings.ini in the temporary home).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <sys/stat.h>
#include <utime.h>

#include "app/components/FileIcon.h"
#include "app/components/IconLoader.h"
#include "app/theme/Theme.h"
#include "platform/HomeFolder.h"
#include "support/TempHome.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

const QColor kRed(220, 20, 20), kBlue(20, 20, 220), kMagenta(220, 20, 220), kGreen(20, 200, 20), kYellow(230, 200, 0),
    kCyan(0, 200, 220), kOrange(240, 130, 0), kDarkGreen(0, 110, 0), kViolet(128, 0, 255), kBrown(120, 70, 20);

// A system data folder with the theme "Fixture" (inheriting "Parent"), hicolor and a pixmap folder,
// chosen in the home's GTK settings, and the machine's MIME database (Qt's package requires it);
// everything is put back when it goes away.
class ThemeFixture {
 public:
  ThemeFixture() : saved_(std::getenv("XDG_DATA_DIRS")) {
    theme("Fixture", "Inherits=Parent\n", {"16x16/apps", "48x48/apps", "48x48/mimetypes", "48x48/places"});
    theme("Parent", "", {"48x48/apps"});
    theme("hicolor", "", {"48x48/apps", "scalable/apps"});
    image("icons/Fixture/16x16/apps/sized.png", kRed);
    image("icons/Fixture/48x48/apps/sized.png", kBlue);
    image("icons/Fixture/48x48/mimetypes/image-png.png", kMagenta);
    image("icons/Fixture/48x48/mimetypes/image-x-generic.png", Qt::gray);
    image("icons/Fixture/48x48/mimetypes/text-x-generic.png", kGreen);
    image("icons/Fixture/48x48/places/folder.png", kYellow);
    image("icons/Parent/48x48/apps/inherited.png", kCyan);
    image("icons/hicolor/48x48/apps/only-hicolor.png", kOrange);
    write("icons/hicolor/scalable/apps/vector.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\" "
          "fill=\"#006e00\"/></svg>");
    write("icons/hicolor/scalable/apps/lettered.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\"><text x=\"0\" y=\"46\" "
          "style=\"font-weight:bold;fill:#dc1414\"><tspan x=\"0\" y=\"46\" style=\"font-size:60px\">M</tspan>"
          "</text></svg>");
    image("pixmaps/legacy.xpm", kViolet);
    // A FIFO where an image should be: whoever opens it to read waits for a writer that never comes.
    ::mkfifo(path("icons/Fixture/48x48/apps/fifo.png").c_str(), 0600);
    image("elsewhere/own.png", kBrown);
    QFile::link(QStringLiteral("/usr/share/mime"), QString::fromStdString(path("mime")));
    write("applications/tool.desktop", "[Desktop Entry]\nType=Application\nName=Tool\nExec=tool\nIcon=inherited\n");
    settings_ = xdgConfigHome() + "/gtk-3.0/settings.ini";
    QDir().mkpath(QString::fromStdString(xdgConfigHome() + "/gtk-3.0"));
    writeFile(QString::fromStdString(settings_), "[Settings]\ngtk-icon-theme-name=Fixture\n");
    setenv("XDG_DATA_DIRS", root_.path().c_str(), 1);
    FileIcon::reloadIconTheme();
  }
  ~ThemeFixture() {
    QFile::remove(QString::fromStdString(settings_));
    if (saved_) setenv("XDG_DATA_DIRS", saved_->c_str(), 1);
    else unsetenv("XDG_DATA_DIRS");
    FileIcon::reloadIconTheme();
  }
  ThemeFixture(const ThemeFixture&) = delete;
  ThemeFixture& operator=(const ThemeFixture&) = delete;

  std::string path(const std::string& relative) const { return root_ / relative; }
  void replaceImage(const std::string& relative, const QColor& color) const { image(relative, color); }
  void removeAll() const { QDir(QString::fromStdString(root_.path())).removeRecursively(); }

 private:
  static void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  void write(const std::string& relative, const QByteArray& bytes) const {
    writeFile(QString::fromStdString(path(relative)), bytes);
  }
  void image(const std::string& relative, const QColor& color) const {
    const int side = relative.find("16x16") != std::string::npos ? 16 : 48;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    QDir().mkpath(QFileInfo(QString::fromStdString(path(relative))).path());
    ASSERT_TRUE(image.save(QString::fromStdString(path(relative))));
  }
  void theme(const std::string& name, const std::string& extra, const std::vector<std::string>& folders) const {
    std::string text = "[Icon Theme]\nName=" + name + "\n" + extra + "Directories=";
    for (const std::string& folder : folders) text += folder + ",";
    text += "\n";
    for (const std::string& folder : folders) {
      const bool scalable = folder.starts_with("scalable");
      text += "\n[" + folder + "]\nSize=" + (scalable ? "48" : folder.substr(0, 2)) +
              (scalable ? "\nType=Scalable\nMinSize=8\nMaxSize=512\n" : "\nType=Fixed\n");
    }
    write("icons/" + name + "/index.theme", QByteArray::fromStdString(text));
  }

  TempDir root_{"tolvex-icons"};
  std::optional<std::string> saved_;
  std::string settings_;
};

// The icon of `path` (or of `iconName`) painted at `side` pixels on white, once it has come: the
// first paint asks for it, the loader draws it off the UI thread.
QImage paintedIcon(const std::string& path, const std::string& iconName, int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  for (int round = 0; round < 2; ++round) {
    image.fill(Qt::white);
    QPainter painter(&image);
    FileIcon::paint(&painter, image.rect(), path, iconName);
    painter.end();
    FileIcon::waitForIcons();
  }
  return image;
}

// The colour in the middle of that icon.
QColor centreOf(const std::string& path, const std::string& iconName, int side) {
  return paintedIcon(path, iconName, side).pixelColor(side / 2, side / 2);
}

int colourDistance(const QColor& a, const QColor& b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

bool hasColourNear(const QImage& image, const QColor& color) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (colourDistance(image.pixelColor(x, y), color) <= 4) return true;
  return false;
}

// The loader compares drawn files again after `interval` while it lives.
struct IconLoaderInterval {
  explicit IconLoaderInterval(std::chrono::milliseconds interval) { IconLoader::setCompareInterval(interval); }
  ~IconLoaderInterval() { IconLoader::setCompareInterval(std::chrono::milliseconds(5000)); }
};

}  // namespace

TEST(FileIconTheme, ShowsTheDesktopThemesIconOfEachKindOfPath) {
  ThemeFixture fixture;
  const std::string folder = fixture.path("a folder.d");
  QDir().mkpath(QString::fromStdString(folder));
  struct Case {
    std::string path, iconName;
    int side;
    QColor colour;
    const char* what;
  } cases[] = {
      {"/x/photo.png", "", 48, kMagenta, "the MIME type's icon before its generic icon"},
      {"/x/notes.txt", "", 48, kGreen, "the generic icon when the theme lacks the type's own"},
      {folder, "", 48, kYellow, "a folder"},
      {"/opt/app", "sized", 16, kRed, "the file made for 16 pixels"},
      {"/opt/app", "sized", 48, kBlue, "the file made for 48 pixels"},
      {"/opt/app", "inherited", 48, kCyan, "from the theme it inherits"},
      {"/opt/app", "only-hicolor", 48, kOrange, "from hicolor"},
      {"/opt/app", "vector", 48, kDarkGreen, "an SVG rendered"},
      {"/opt/app", "legacy", 48, kViolet, "from the pixmap folder"},
      {"/opt/app", fixture.path("elsewhere/own.png"), 48, kBrown, "an image file named by its path"},
      {fixture.path("applications/tool.desktop"), "", 48, kCyan, "a desktop entry shows the icon it names"},
  };
  for (const Case& c : cases) {
    const QColor got = centreOf(c.path, c.iconName, c.side);
    EXPECT_LE(colourDistance(got, c.colour), 4) << c.what << ": " << got.name().toStdString();
  }
  EXPECT_EQ(FileIcon::cacheKey(fixture.path("applications/tool.desktop")),
            QString::fromStdString(fixture.path("applications/tool.desktop")))
      << "each launcher has its own icon";
  EXPECT_EQ(FileIcon::cacheKey("/opt/a", "org.gnome.Maps"), FileIcon::cacheKey("/opt/b", "org.gnome.Maps"));
}

TEST(FileIconTheme, WhatTheThemeLacksIsDrawnAsWithoutATheme) {
  ThemeFixture fixture;
  QImage image(32, 32, QImage::Format_ARGB32);
  image = paintedIcon("/music/song.mp3", "", 32);
  EXPECT_TRUE(hasColourNear(image, Theme::purple())) << "audio is drawn in purple";
  image = paintedIcon("/opt/tool", "no-such-icon", 32);
  EXPECT_TRUE(hasColourNear(image, Theme::blue())) << "an application whose icon is missing gets the application symbol";
  image = paintedIcon("/opt/tool", fixture.path("elsewhere/missing.png"), 32);
  EXPECT_TRUE(hasColourNear(image, Theme::blue())) << "so does one whose image file is missing";
}

TEST(FileIconTheme, AnSvgIconsTextIsDrawnUnderTheApplicationsPixelSizedFont) {
  ThemeFixture fixture;
  ASSERT_LT(QGuiApplication::font().pointSizeF(), 0) << "the application's font is set in pixels";
  EXPECT_TRUE(hasColourNear(paintedIcon("/opt/app", "lettered", 48), kRed));
}

TEST(FileIconTheme, ALongListLooksTheThemeUpOncePerIconAndSize) {
  ThemeFixture fixture;
  FileIcon::clearCache();
  for (int row = 0; row < 2000; ++row) centreOf("/x/file" + std::to_string(row) + ".txt", "", 16);
  EXPECT_EQ(FileIcon::cacheSize(), 1u);
  EXPECT_LE(colourDistance(centreOf("/opt/app", "sized", 48), kBlue), 4);
  // With the theme gone, what was drawn before is drawn again from memory.
  fixture.removeAll();
  EXPECT_LE(colourDistance(centreOf("/opt/app", "sized", 48), kBlue), 4);
  EXPECT_LE(colourDistance(centreOf("/x/other.txt", "", 16), kGreen), 4);
}

TEST(FileIconTheme, AnIconThatCannotBeReadNeverHoldsUpThePaintAndFallsBack) {
  ThemeFixture fixture;
  FileIcon::clearCache();
  // Each of these is no image to read: the paint that asks for it returns at once, and the
  // application symbol is drawn once the loader has given up on it.
  fixture.replaceImage("icons/Fixture/48x48/apps/huge.png", kRed);
  ASSERT_EQ(::truncate(fixture.path("icons/Fixture/48x48/apps/huge.png").c_str(), 5 << 20), 0);
  QDir().mkpath(QString::fromStdString(fixture.path("icons/Fixture/48x48/apps/notafile.png")));
  for (const char* name : {"fifo", "huge", "notafile"}) {
    const QImage image = paintedIcon("/opt/app", name, 32);
    EXPECT_TRUE(hasColourNear(image, Theme::blue())) << name;
  }
}

TEST(FileIconTheme, AOneBitPaletteImageIsDrawnInItsColoursAtAnySize) {
  ThemeFixture fixture;
  QImage mono(48, 48, QImage::Format_Mono);
  mono.setColorTable({qRgba(0, 0, 0, 0), kRed.rgb()});
  mono.fill(0);
  for (int y = 8; y < 40; ++y)
    for (int x = 8; x < 40; ++x) mono.setPixel(x, y, 1);
  ASSERT_TRUE(mono.save(QString::fromStdString(fixture.path("icons/Fixture/48x48/apps/mono.png"))));
  for (int side : {20, 26, 48}) {
    const QImage image = paintedIcon("/opt/app", "mono", side);
    // Inside the square every pixel is the red, none the white behind: no dithered pattern.
    for (int y = side / 3; y < side - side / 3; ++y)
      for (int x = side / 3; x < side - side / 3; ++x)
        ASSERT_LE(colourDistance(image.pixelColor(x, y), kRed), 4) << side << " px at " << x << "," << y;
    // Each row across the square's upper edge is one colour: an edge drawn half-way is not a checkerboard.
    const int edge = side / 6;
    for (int y = edge - 1; y <= edge + 1; ++y)
      for (int x = side / 3; x + 1 < side - side / 3; ++x)
        EXPECT_LE(colourDistance(image.pixelColor(x, y), image.pixelColor(x + 1, y)), 8) << side << " px, row " << y;
  }
}

TEST(FileIconTheme, AnIconFileChangedWhileWeRunIsDrawnAfresh) {
  ThemeFixture fixture;
  FileIcon::clearCache();
  IconLoaderInterval interval(std::chrono::milliseconds(0));
  EXPECT_LE(colourDistance(centreOf("/opt/app", "sized", 48), kBlue), 4);
  // The application's update writes a new image in its place (a newer file, another inode).
  const std::string file = fixture.path("icons/Fixture/48x48/apps/sized.png");
  const std::string fresh = fixture.path("icons/Fixture/48x48/apps/sized.new.png");
  fixture.replaceImage("icons/Fixture/48x48/apps/sized.new.png", kOrange);
  ASSERT_EQ(::rename(fresh.c_str(), file.c_str()), 0);
  EXPECT_LE(colourDistance(centreOf("/opt/app", "sized", 48), kOrange), 4);
  // Written over in place, with only its time and size telling.
  fixture.replaceImage("icons/Fixture/48x48/apps/sized.png", kCyan);
  const utimbuf later{2'000'000'000, 2'000'000'000};
  ASSERT_EQ(::utime(file.c_str(), &later), 0);
  EXPECT_LE(colourDistance(centreOf("/opt/app", "sized", 48), kCyan), 4);
}
