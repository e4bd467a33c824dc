// Colours, fonts, appearance palettes, animations and symbols.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <cstdlib>
#include <functional>
#include <set>

#include "app/components/SymbolView.h"
#include "app/theme/Anim.h"
#include "app/theme/Appearance.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "model/StorageBucket.h"
#include "system/SystemDataPart.h"

using namespace tolvex;

namespace {

// Formats a colour as alpha-first hex and upper-cases it, so opaque blue becomes "#FF5B8CFF" and
// can be compared with the upper-case literals in the tables below.
QString hex(const QColor& c) { return c.name(QColor::HexArgb).toUpper(); }

// Puts the application back in its light palette after a test that switches appearance.
class AppearanceGuard {
 public:
  // Copies whatever palette the application has when the guard is built, so a test that applies
  // another appearance still leaves the next test with the palette it started from.
  AppearanceGuard() : saved_(QApplication::palette()) {}
  // Only the palette is put back; other state that Appearance keeps, such as the desktop-dark
  // flag, is not touched here, which is why some tests reset that flag themselves.
  ~AppearanceGuard() { QApplication::setPalette(saved_); }

 private:
  // Value copy taken at construction and reinstated by the destructor.
  QPalette saved_;
};

// Starts from the light palette and changes only Window, so any change in a resolved colour can
// come only from the window colour deciding light or dark.
QPalette paletteWithWindow(const QColor& window) {
  QPalette p = Appearance::lightPalette();
  p.setColor(QPalette::Window, window);
  return p;
}

}  // namespace

// Each palette colour is checked for its exact ARGB value and for being one shared object, because
// the accessors return references.
TEST(Theme, PaletteColoursHaveTheirValues) {
  const struct {
    const char* name;
    // The accessors are called through a function pointer that returns a reference, so comparing
    // the addresses of two calls shows whether they hand out the same QColor.
    const QColor& (*color)();
    const char* value;
  } cases[] = {
      {"blue", Theme::blue, "#FF5B8CFF"},         {"mint", Theme::mint, "#FF34C3A0"},
      {"amber", Theme::amber, "#FFF5B83D"},       {"pink", Theme::pink, "#FFFF6B8A"},
      {"purple", Theme::purple, "#FFB57BFF"},     {"orange", Theme::orange, "#FFFF9F43"},
      {"cyan", Theme::cyan, "#FF3DD6F5"},         {"slate", Theme::slate, "#FF8E9AAF"},
      {"green", Theme::green, "#FF7BE07B"},       {"tan", Theme::tan, "#FFC9A27E"},
      {"graphite", Theme::graphite, "#FF4A5068"}, {"gray", Theme::gray, "#FFA0A4B0"},
      {"indigo", Theme::indigo, "#FF6E5BFF"},     {"accent", Theme::accent, "#FF2FD5C9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hex(c.color()), QString::fromLatin1(c.value)) << c.name;
    EXPECT_EQ(&c.color(), &c.color()) << c.name << " is built once and shared";
  }
}

// Theme::rgb takes a 0xRRGGBB integer and gives a fully opaque colour, so every expected string
// starts with FF.
TEST(Theme, RgbBuildsOpaqueColoursFromTwentyFourBits) {
  EXPECT_EQ(hex(Theme::rgb(0xFFFFFF)), QStringLiteral("#FFFFFFFF"));
  EXPECT_EQ(hex(Theme::rgb(0x000000)), QStringLiteral("#FF000000"));
  EXPECT_EQ(hex(Theme::rgb(0x123456)), QStringLiteral("#FF123456"));
  // The top byte of 0xFF123456 is dropped rather than read as alpha, which gives the same result
  // as 0x123456.
  EXPECT_EQ(hex(Theme::rgb(0xFF123456)), QStringLiteral("#FF123456")) << "bits above 24 are ignored";
}

// Success, warning and danger are dynamic ThemeColors that hold a light and a dark value and
// choose between them from the palette they are resolved against.
TEST(Theme, SemanticColoursTakeTheValueOfThePaletteTheyAreDrawnOn) {
  const struct {
    const char* name;
    ThemeColor color;
    const char* light;
    const char* dark;
  } cases[] = {
      {"success", Theme::success(), "#FF188A4A", "#FF30C26B"},
      {"warning", Theme::warning(), "#FFA86400", "#FFF2A33A"},
      {"danger", Theme::danger(), "#FFD13438", "#FFE5484D"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.color.isDynamic()) << c.name;
    EXPECT_EQ(hex(c.color.resolve(Appearance::lightPalette())), QString::fromLatin1(c.light)) << c.name;
    EXPECT_EQ(hex(c.color.resolve(Appearance::darkPalette())), QString::fromLatin1(c.dark)) << c.name;
    // A palette that is neither clearly light nor dark (mid grey) draws the light value.
    EXPECT_EQ(hex(c.color.resolve(paletteWithWindow(QColor(128, 128, 128)))), QString::fromLatin1(c.light)) << c.name;
  }
  // The window grey is one step darker than the 128 case above and gives the dark danger value, so
  // the light/dark split lies between 127 and 128. This also shows that Theme::danger can take a
  // palette directly.
  EXPECT_EQ(hex(Theme::danger(paletteWithWindow(QColor(127, 127, 127)))), QStringLiteral("#FFE5484D"));
}

// Calling resolve() with no palette reads the application palette at that moment, so a ThemeColor
// kept from before an appearance switch still gives the new value.
TEST(Theme, SemanticColoursFollowTheApplicationAppearanceWithoutBeingRebuilt) {
  AppearanceGuard guard;
  const ThemeColor danger = Theme::danger();  // built before the switch, resolved after it
  Appearance::apply(AppAppearance::dark);
  EXPECT_EQ(hex(danger.resolve()), QStringLiteral("#FFE5484D"));
  Appearance::apply(AppAppearance::light);
  EXPECT_EQ(hex(danger.resolve()), QStringLiteral("#FFD13438"));
}

// A plain QColor becomes a non-dynamic ThemeColor, which resolves to the same colour against any
// palette.
TEST(Theme, StaticColoursConvertToThemeColoursThatNeverChange) {
  const ThemeColor blue = Theme::blue();
  EXPECT_FALSE(blue.isDynamic());
  EXPECT_EQ(blue.resolve(Appearance::lightPalette()), Theme::blue());
  EXPECT_EQ(blue.resolve(Appearance::darkPalette()), Theme::blue());
  // An unset colour stands for the palette's text colour.
  EXPECT_EQ(ThemeColor().resolve(Appearance::darkPalette()), Appearance::darkPalette().color(QPalette::WindowText));
}

// Each storage bucket and each file kind maps to one palette colour. Both tables are checked
// against the full enumerations so that no value goes unchecked.
TEST(Theme, EveryCategoryAndKindHasItsColour) {
  const std::pair<StorageBucket, const char*> buckets[] = {
      {StorageBucket::applications, "#FF5B8CFF"}, {StorageBucket::documents, "#FF34C3A0"},
      {StorageBucket::images, "#FFF5B83D"},       {StorageBucket::video, "#FFFF6B8A"},
      {StorageBucket::audio, "#FFB57BFF"},        {StorageBucket::archives, "#FFFF9F43"},
      {StorageBucket::developer, "#FF3DD6F5"},    {StorageBucket::appData, "#FF8E9AAF"},
      {StorageBucket::junk, "#FF7BE07B"},         {StorageBucket::trash, "#FFC9A27E"},
      {StorageBucket::system, "#FF4A5068"},       {StorageBucket::other, "#FFA0A4B0"},
  };
  // If kAllStorageBuckets gains or loses a bucket, this fails before the loop and the table has to
  // be updated to match.
  ASSERT_EQ(std::size(buckets), kAllStorageBuckets.size());
  for (const auto& [bucket, value] : buckets)
    EXPECT_EQ(hex(Theme::colorFor(bucket)), QString::fromLatin1(value)) << title(bucket);

  const std::pair<FileKind, const char*> kinds[] = {
      {FileKind::document, "#FF34C3A0"}, {FileKind::image, "#FFF5B83D"},       {FileKind::video, "#FFFF6B8A"},
      {FileKind::audio, "#FFB57BFF"},    {FileKind::archive, "#FFFF9F43"},     {FileKind::diskImage, "#FFFF9F43"},
      {FileKind::code, "#FF3DD6F5"},     {FileKind::application, "#FF5B8CFF"}, {FileKind::other, "#FFA0A4B0"},
  };
  // The same size check as for buckets: the kinds table must cover kAllFileKinds exactly. Archive
  // and disk image both map to orange.
  ASSERT_EQ(std::size(kinds), kAllFileKinds.size());
  for (const auto& [kind, value] : kinds)
    EXPECT_EQ(hex(Theme::colorFor(kind)), QString::fromLatin1(value)) << title(kind);

  // A code file is drawn in the developer colour by kind, though by category it counts as a document.
  EXPECT_EQ(Theme::colorFor(FileKind::code), Theme::colorFor(StorageBucket::developer));
  // bucketForKind files code under documents, so the colour taken from the bucket is mint, while
  // colorFor(FileKind::code) gives cyan.
  EXPECT_EQ(Theme::colorFor(bucketForKind(FileKind::code)), Theme::colorFor(StorageBucket::documents));
}

// Risk levels map to the dynamic semantic ThemeColors themselves, not to colours resolved from
// them, so a risk badge still follows the appearance.
TEST(Theme, RiskColoursAreTheSemanticColours) {
  EXPECT_EQ(Theme::colorFor(Risk::safe), Theme::success());
  EXPECT_EQ(Theme::colorFor(Risk::review), Theme::warning());
  EXPECT_EQ(Theme::colorFor(Risk::protected_), Theme::danger());
}

// The neutral tones keep the window text RGB and change only alpha. Secondary is 0.64 on light and
// 0.60 on dark, and tertiary is 0.26 on both.
TEST(Theme, NeutralStylesAreWindowTextAtTheirOpacities) {
  const QPalette light = Appearance::lightPalette();
  const QPalette dark = Appearance::darkPalette();
  EXPECT_EQ(Theme::primary(light), light.color(QPalette::WindowText));
  // rgb() leaves out alpha, so this checks only that the hue matches the text colour. The opacity
  // is checked on the next line.
  EXPECT_EQ(Theme::secondary(light).rgb(), light.color(QPalette::WindowText).rgb());
  EXPECT_NEAR(Theme::secondary(light).alphaF(), 0.64, 0.005);
  EXPECT_NEAR(Theme::secondary(dark).alphaF(), 0.60, 0.005);
  EXPECT_EQ(Theme::secondary(dark).rgb(), dark.color(QPalette::WindowText).rgb());
  EXPECT_NEAR(Theme::tertiary(light).alphaF(), 0.26, 0.005);
  EXPECT_NEAR(Theme::tertiary(dark).alphaF(), 0.26, 0.005);
  // primary takes an explicit opacity as its second argument, and that opacity replaces the text
  // colour's own alpha.
  EXPECT_NEAR(Theme::primary(dark, 0.07).alphaF(), 0.07, 0.005);
  // Theme::tone with Tone::secondary gives the same result as calling Theme::secondary directly.
  EXPECT_EQ(Theme::tone(Tone::secondary, dark), Theme::secondary(dark));
}

// Every text style is a pixel size and weight taken from the application font's family. Headline
// and body share 13 px and differ only in weight.
TEST(Theme, FontsArePixelSizedAfterTheTable) {
  const struct {
    TextStyle style;
    int px;
    QFont::Weight weight;
  } cases[] = {
      {TextStyle::largeTitle, 26, QFont::Normal}, {TextStyle::title, 22, QFont::Normal},
      {TextStyle::title2, 17, QFont::Normal},     {TextStyle::title3, 15, QFont::Normal},
      {TextStyle::headline, 13, QFont::Bold},     {TextStyle::body, 13, QFont::Normal},
      {TextStyle::callout, 12, QFont::Normal},    {TextStyle::subheadline, 11, QFont::Normal},
      {TextStyle::footnote, 10, QFont::Normal},   {TextStyle::caption, 10, QFont::Normal},
      {TextStyle::caption2, 10, QFont::Medium},
  };
  for (const auto& c : cases) {
    const QFont f = Theme::font(c.style);
    EXPECT_EQ(f.pixelSize(), c.px) << static_cast<int>(c.style);
    // Qt reports -1 for pointSize when a font's size was set in pixels, so this shows that no
    // style was built from a point size.
    EXPECT_EQ(f.pointSize(), -1) << "never point sizes";
    EXPECT_EQ(f.weight(), c.weight) << static_cast<int>(c.style);
    EXPECT_EQ(f.family(), QApplication::font().family());
  }
  EXPECT_EQ(Theme::font(TextStyle::caption, QFont::DemiBold).weight(), QFont::DemiBold);
  // systemFont takes a pixel size and weight directly for sizes that have no text style.
  EXPECT_EQ(Theme::systemFont(26, QFont::Bold).pixelSize(), 26);
}

// Fixed fonts must really be fixed pitch. The digits font only needs each digit to have the same
// advance, so numbers line up in columns.
TEST(Theme, FiguresThatChangeUseFixedPitchAndColumnsUseEqualDigits) {
  EXPECT_TRUE(QFontInfo(Theme::fixedFont(TextStyle::caption)).fixedPitch());
  EXPECT_EQ(Theme::fixedFont(TextStyle::caption).pixelSize(), 10);
  const QFont digits = Theme::monospacedDigitFont(TextStyle::body);
  EXPECT_EQ(digits.pixelSize(), 13);
  const QFontMetricsF fm(digits);
  // Digits 1 to 9 are each measured against the advance of '0'. A single digit of a different
  // width fails with that digit as its message.
  for (char d = '1'; d <= '9'; ++d) {
    EXPECT_DOUBLE_EQ(fm.horizontalAdvance(QLatin1Char(d)), fm.horizontalAdvance(QLatin1Char('0'))) << d;
  }
}

// A "monospace" alias that resolves to a proportional face (as with some desktop font sets) must not
// become the fixed font: the next candidate that really is fixed pitch is taken.
TEST(Theme, FixedPitchPickSkipsProportionalFaces) {
  const QFont proportional(QStringLiteral("DejaVu Sans"));
  const QFont mono(QStringLiteral("DejaVu Sans Mono"));
  ASSERT_FALSE(QFontInfo(proportional).fixedPitch());
  // This test needs a real proportional face and a real fixed face to be installed. If they are
  // not, it stops here rather than giving a misleading result.
  ASSERT_TRUE(QFontInfo(mono).fixedPitch()) << "DejaVu Sans Mono is installed by scripts/install-deps.sh";
  // The fixed face is chosen whether it comes first or second, so the choice comes from the font's
  // actual pitch and not from its place in the list.
  EXPECT_EQ(Theme::firstFixedPitch({proportional, mono}).family(), mono.family());
  EXPECT_EQ(Theme::firstFixedPitch({mono, proportional}).family(), mono.family());
  // If no candidate is fixed pitch, the first candidate is returned rather than an empty font.
  EXPECT_EQ(Theme::firstFixedPitch({proportional}).family(), proportional.family()) << "no fixed face: the first";
  EXPECT_TRUE(QFontInfo(Theme::fixedFont(TextStyle::body)).fixedPitch());
  EXPECT_TRUE(QFontInfo(Theme::fixedFont(TextStyle::headline)).fixedPitch()) << "bold too";
  // Run once more with a font configuration whose "monospace" is proportional: the system's fixed
  // font is then not fixed pitch, and ours still is.
  if (qEnvironmentVariableIsSet("TOLVEX_EXPECT_PROPORTIONAL_MONOSPACE")) {
    // This runs only when the environment variable is set. It checks that the system's fixed font
    // really is proportional on that run, which shows that the fixedFont checks above were made
    // under that font configuration.
    EXPECT_FALSE(QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch());
  }
}

// The gradient runs from one corner to the opposite one: left to right by default, and mirrored
// for right-to-left, so (10,20,100,40) goes from (110,20) to (10,60).
TEST(Theme, BrandGradientRunsFromIndigoAtTheTopLeadingCornerToAccent) {
  const QRectF r(10, 20, 100, 40);
  const QLinearGradient g = Theme::brandGradient(r);
  EXPECT_EQ(g.start(), r.topLeft());
  EXPECT_EQ(g.finalStop(), r.bottomRight());
  ASSERT_EQ(g.stops().size(), 2);
  EXPECT_EQ(g.stops().first().second, Theme::indigo());
  EXPECT_EQ(g.stops().last().second, Theme::accent());
  const QLinearGradient rtl = Theme::brandGradient(r, Qt::RightToLeft);
  EXPECT_EQ(rtl.start(), r.topRight());
  EXPECT_EQ(rtl.finalStop(), r.bottomLeft());
}

// The order system, light, dark is fixed, and each choice converts from and to its raw value.
// Parsing is case-sensitive, and appAppearanceOrSystem turns anything unknown or empty into
// system.
TEST(AppAppearance, HasThreeChoicesWithRawValuesAndTitles) {
  ASSERT_EQ(kAllAppAppearances.size(), 3u);
  const char* raws[] = {"system", "light", "dark"};
  const char* titles[] = {"System", "Light", "Dark"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rawValue(kAllAppAppearances[i]), QString::fromLatin1(raws[i]));
    EXPECT_EQ(title(kAllAppAppearances[i]), QString::fromLatin1(titles[i]));
    EXPECT_EQ(appAppearanceFromRaw(QString::fromLatin1(raws[i])), kAllAppAppearances[i]);
  }
  EXPECT_FALSE(appAppearanceFromRaw(QStringLiteral("Dark")).has_value()) << "raw values are lower case";
  EXPECT_FALSE(appAppearanceFromRaw(QString()).has_value());
  EXPECT_EQ(appAppearanceOrSystem(QStringLiteral("sepia")), AppAppearance::system);
  EXPECT_EQ(appAppearanceOrSystem(QString()), AppAppearance::system);
  EXPECT_EQ(appAppearanceOrSystem(QStringLiteral("dark")), AppAppearance::dark);
}

// Applying an appearance installs a QProxyStyle over Fusion and sets the matching palette. Grey
// 0x32 marks dark and 0xEC marks light.
TEST(AppAppearance, ApplyingSetsFusionAndOurPalettesAndSystemFollowsTheDesktop) {
  AppearanceGuard guard;
  Appearance::apply(AppAppearance::dark);
  // Fusion, under our check box outline.
  const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_TRUE(style);
  EXPECT_EQ(style->baseStyle()->name().toLower(), QStringLiteral("fusion"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x32, 0x32, 0x32));
  EXPECT_TRUE(Theme::isDark(QApplication::palette()));

  Appearance::apply(AppAppearance::light);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xEC, 0xEC, 0xEC));
  EXPECT_FALSE(Theme::isDark(QApplication::palette()));

  // System takes the desktop's side, and turns when the desktop does.
  Appearance::setDesktopDark(true);
  // An explicit light choice ignores the desktop, so marking the desktop dark does not change the
  // palette.
  EXPECT_FALSE(Theme::isDark(QApplication::palette()));  // the user chose light
  Appearance::apply(AppAppearance::system);
  EXPECT_TRUE(Theme::isDark(QApplication::palette()));
  // Under system, each change of the desktop flag repaints the application palette at once, with
  // no need to apply again.
  Appearance::setDesktopDark(false);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xEC, 0xEC, 0xEC));
  Appearance::setDesktopDark(true);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x32, 0x32, 0x32));
  // Light and a light desktop are restored by hand because the guard brings back only the palette.
  Appearance::apply(AppAppearance::light);
  Appearance::setDesktopDark(false);
}

// setForeground binds a label's text colour to a tone or ThemeColor. It is resolved again whenever
// the appearance changes, while the rest of the label's palette keeps following the application.
TEST(AppAppearance, BoundLabelsAreRecolouredWhenTheAppearanceChanges) {
  AppearanceGuard guard;
  Appearance::apply(AppAppearance::light);
  QWidget parent;
  auto* secondary = new QLabel(QStringLiteral("secondary"), &parent);
  auto* danger = new QLabel(QStringLiteral("danger"), &parent);
  Theme::setForeground(secondary, Tone::secondary);
  Theme::setForeground(danger, Theme::danger());
  // The labels are shown before the appearance switch, so the recolouring being tested is the one
  // applied to widgets already on screen.
  parent.show();

  const QColor lightText = Appearance::lightPalette().color(QPalette::WindowText);
  EXPECT_EQ(secondary->palette().color(QPalette::WindowText).rgb(), lightText.rgb());
  EXPECT_NEAR(secondary->palette().color(QPalette::WindowText).alphaF(), 0.64, 0.01);
  EXPECT_EQ(hex(danger->palette().color(QPalette::WindowText)), QStringLiteral("#FFD13438"));

  Appearance::apply(AppAppearance::dark);
  // Gives the events posted by the palette change time to reach the labels before their colours
  // are read.
  QApplication::processEvents();
  const QColor darkText = Appearance::darkPalette().color(QPalette::WindowText);
  EXPECT_EQ(secondary->palette().color(QPalette::WindowText).rgb(), darkText.rgb());
  EXPECT_NEAR(secondary->palette().color(QPalette::WindowText).alphaF(), 0.60, 0.01);
  EXPECT_EQ(hex(danger->palette().color(QPalette::WindowText)), QStringLiteral("#FFE5484D"));
  // The rest of the palette still follows the application's.
  EXPECT_EQ(secondary->palette().color(QPalette::Window), QColor(0x32, 0x32, 0x32));

  // Binding again replaces the earlier binding.
  Theme::setForeground(secondary, Tone::tertiary);
  // A second binding replaces the first and applies at once: the alpha changes from secondary's
  // 0.60 to tertiary's 0.26 with no event processing.
  EXPECT_NEAR(secondary->palette().color(QPalette::WindowText).alphaF(), 0.26, 0.01);
}

// The environment variable is read on each call. "1" turns durations to 0 and "0" leaves them as
// they are, and the earlier value is saved and put back at the end.
TEST(Anim, DurationIsZeroWhileAnimationsAreOff) {
  const QByteArray saved = qgetenv("TOLVEX_NO_ANIMATIONS");
  qputenv("TOLVEX_NO_ANIMATIONS", "1");
  EXPECT_EQ(Anim::duration(200), 0);
  EXPECT_TRUE(Anim::disabled());
  qputenv("TOLVEX_NO_ANIMATIONS", "0");
  EXPECT_EQ(Anim::duration(200), 200);
  qunsetenv("TOLVEX_NO_ANIMATIONS");
  EXPECT_EQ(Anim::duration(1200), 1200);
  // A negative duration is clamped to 0 even when animations are on.
  EXPECT_EQ(Anim::duration(-5), 0);
  qputenv("TOLVEX_NO_ANIMATIONS", saved);
}

// ---- Symbols ----

namespace {

// Every symbol the shell and its shared components name: the fifteen sections, the twelve
// categories, toolbar, prompt, risk badges, confirmation sheet, toast, the file kinds and the
// System Data rows.
QStringList symbolsInUse() {
  // A literal list of names given by hand, completed below with the names that the model tables
  // carry.
  QStringList names = {
      // sections
      "wand.and.stars", "chart.pie.fill", "chart.line.uptrend.xyaxis", "folder.fill", "square.stack.3d.up.fill",
      "arrow.up.left.and.arrow.down.right", "gearshape.2.fill", "icloud.fill", "square.grid.2x2.fill",
      "puzzlepiece.extension.fill", "power.circle.fill", "sparkles", "hammer.fill", "doc.on.doc.fill",
      "clock.arrow.circlepath",
      // toolbar, prompt, badges, sheet, toast
      "arrow.clockwise", "stop.fill", "internaldrive.fill", "internaldrive", "checkmark.shield.fill",
      "exclamationmark.triangle.fill", "lock.fill", "trash.circle.fill", "trash", "trash.fill", "checkmark.circle.fill",
      "xmark", "xmark.circle.fill", "magnifyingglass", "info.circle", "lock.shield.fill",
      // file kinds
      "doc.text.fill", "photo.fill", "film.fill", "waveform", "archivebox.fill", "opticaldiscdrive.fill",
      "chevron.left.forwardslash.chevron.right", "app.fill", "questionmark.square.dashed"};
  // Each storage bucket adds the symbol it is drawn with.
  for (StorageBucket b : kAllStorageBuckets) names << QString::fromLatin1(symbol(b));
  // System Data's rows, a Mac's and a Linux system's (swap files share one symbol).
  for (const auto* table : {&SystemDataPart::all(), &SystemDataPart::linuxRows()})
    for (const auto& row : *table) names << QString::fromStdString(row.symbol);
  // A single swap-file line yields the row produced for swap files, so its symbol is collected
  // too.
  for (const auto& row : swapFileRows("/swapfile file 1 0 0\n")) names << QString::fromStdString(row.symbol);
  // The sections, buckets and rows name several of the same symbols, so duplicates are removed and
  // each glyph is checked only once.
  names.removeDuplicates();
  return names;
}

// Solid pixels (alpha above a half) of a symbol and whether all of them are drawn in `color`.
struct Coverage {
  // Counts pixels whose alpha is at least 128.
  int opaque = 0;
  // Becomes false as soon as one counted pixel is more than 2 away from the target in any RGB
  // channel.
  bool allInColor = true;
};
// Converts to ARGB32 first so that pixelColor returns plain values. Faint antialiased edges are
// skipped, and the tolerance of 2 absorbs rounding: against (0x20,0x80,0x40), the pixel
// (0x22,0x80,0x40) passes and (0x23,0x80,0x40) fails.
Coverage coverage(const QImage& image, const QColor& color) {
  Coverage c;
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const QColor px = img.pixelColor(x, y);
      if (px.alpha() < 128) continue;
      ++c.opaque;
      if (std::abs(px.red() - color.red()) > 2 || std::abs(px.green() - color.green()) > 2 ||
          std::abs(px.blue() - color.blue()) > 2) {
        c.allInColor = false;
      }
    }
  }
  return c;
}

}  // namespace

// Every name must map to a glyph and not to the fallback. At 24 px each glyph must cover more than
// 12 solid pixels, all of them in the requested colour.
TEST(Symbols, EverySymbolInUseHasAGlyphThatDrawsInTheAskedColour) {
  const QColor color(0x20, 0x80, 0x40);
  for (const QString& name : symbolsInUse()) {
    EXPECT_TRUE(Symbols::hasGlyph(name)) << name.toStdString();
    const QIcon icon = Symbols::icon(name, color, 24);
    EXPECT_FALSE(icon.isNull()) << name.toStdString();
    const Coverage c = coverage(icon.pixmap(24).toImage(), color);
    EXPECT_GT(c.opaque, 12) << name.toStdString() << " draws something";
    EXPECT_TRUE(c.allInColor) << name.toStdString() << " draws in one colour";
  }
}

// Also covers glyphs that are bundled but not used, each drawn at 32 px in black. The internal
// "fallback" entry must not appear among the public names.
TEST(Symbols, BundledGlyphsAllRender) {
  const QStringList names = Symbols::bundledNames();
  EXPECT_GE(names.size(), 60);
  EXPECT_FALSE(names.contains(QStringLiteral("fallback")));
  for (const QString& name : names) {
    const Coverage c = coverage(Symbols::pixmap(name, Qt::black, 32).toImage(), Qt::black);
    EXPECT_GT(c.opaque, 20) << name.toStdString();
  }
}

// An unknown name and an empty name both draw the neutral glyph, so a mistyped symbol still shows
// something rather than an empty space.
TEST(Symbols, AnUnknownNameGivesTheNeutralGlyphNotNothing) {
  EXPECT_FALSE(Symbols::hasGlyph(QStringLiteral("no.such.symbol")));
  const QIcon icon = Symbols::icon(QStringLiteral("no.such.symbol"), Qt::red, 24);
  EXPECT_FALSE(icon.isNull());
  EXPECT_GT(coverage(icon.pixmap(24).toImage(), Qt::red).opaque, 12);
  EXPECT_GT(coverage(Symbols::pixmap(QString(), Qt::red, 24).toImage(), Qt::red).opaque, 12);
}

TEST(Symbols, WhitePartsOfAGlyphAreCutOut) {
  // xmark.circle.fill: a filled disc with the cross knocked out of it.
  const QImage img = Symbols::pixmap(QStringLiteral("xmark.circle.fill"), Qt::blue, 48)
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32);
  // At 48 px the centre (24,24) lies in the knocked-out cross and must be nearly transparent,
  // while (24,8) lies in the ring above it.
  EXPECT_LT(img.pixelColor(24, 24).alpha(), 40) << "centre of the cross is a hole";
  EXPECT_EQ(img.pixelColor(24, 8).alpha(), 255) << "the disc around it is solid";
  EXPECT_EQ(img.pixelColor(24, 8), QColor(Qt::blue));
  // The corner pixel (1,1) lies outside the disc, so it must be fully transparent.
  EXPECT_EQ(img.pixelColor(1, 1).alpha(), 0) << "outside the disc is clear";
}

// An icon built from a dynamic ThemeColor resolves the colour each time a pixmap is drawn, not
// when the icon is built.
TEST(Symbols, IconsResolveTheirColourWhenDrawn) {
  AppearanceGuard guard;
  const QIcon icon = Symbols::icon(QStringLiteral("lock.fill"), Theme::danger(), 24);
  Appearance::apply(AppAppearance::light);
  EXPECT_TRUE(coverage(icon.pixmap(24).toImage(), Theme::rgb(0xD13438)).allInColor);
  Appearance::apply(AppAppearance::dark);
  EXPECT_TRUE(coverage(icon.pixmap(24).toImage(), Theme::rgb(0xE5484D)).allInColor);
  // Without a colour the icon takes the palette's text colour, dimmed when disabled.
  const QIcon plain = Symbols::icon(QStringLiteral("stop.fill"));
  // The previous step left the application dark, so an icon with no colour draws in the dark
  // palette's text colour.
  const QColor text = Appearance::darkPalette().color(QPalette::WindowText);
  EXPECT_TRUE(coverage(plain.pixmap(24).toImage(), text).allInColor);
  const QImage disabled = plain.pixmap(QSize(24, 24), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
  // At the centre of the disabled pixmap, alpha stays under 200, so the disabled state is drawn
  // dimmer rather than at full strength.
  EXPECT_LT(disabled.pixelColor(12, 12).alpha(), 200);
}

TEST(Symbols, SharpAtHighDensity) {
  // A logical size of 16 at device ratio 2.0 gives a 32-pixel-wide pixmap that is marked with that
  // ratio.
  const QPixmap px = Symbols::pixmap(QStringLiteral("trash.fill"), Qt::black, 16, 2.0);
  EXPECT_EQ(px.width(), 32);
  EXPECT_DOUBLE_EQ(px.devicePixelRatio(), 2.0);
}

// SymbolView keeps its current name in the "sfSymbol" property and updates it on setSymbol, and
// its size hint is the square symbol size.
TEST(Symbols, WidgetsShowingASymbolCarryItsName) {
  SymbolView view(QStringLiteral("trash.fill"), 16);
  EXPECT_EQ(view.property("sfSymbol").toString(), QStringLiteral("trash.fill"));
  view.setSymbol(QStringLiteral("xmark"));
  EXPECT_EQ(view.property("sfSymbol").toString(), QStringLiteral("xmark"));
  EXPECT_EQ(view.sizeHint(), QSize(16, 16));

  SymbolLabel* label = labelWithSymbol(QStringLiteral("Scan Again"), QStringLiteral("arrow.clockwise"));
  EXPECT_EQ(label->text(), QStringLiteral("Scan Again"));
  EXPECT_EQ(label->property("sfSymbol").toString(), QStringLiteral("arrow.clockwise"));
  EXPECT_EQ(label->symbolView()->property("sfSymbol").toString(), QStringLiteral("arrow.clockwise"));
  // The test deletes the label itself once the checks are done.
  delete label;
}

// Only some symbols map to a freedesktop theme name. Every mapped name must be a "-symbolic"
// variant, and an empty name means no themed icon is used.
TEST(Symbols, ThemeNamesAreSymbolicFreedesktopIcons) {
  EXPECT_EQ(Symbols::themeIconName(QStringLiteral("arrow.clockwise")), QStringLiteral("view-refresh-symbolic"));
  EXPECT_EQ(Symbols::themeIconName(QStringLiteral("trash")), QStringLiteral("user-trash-symbolic"));
  EXPECT_TRUE(Symbols::themeIconName(QStringLiteral("wand.and.stars")).isEmpty());
  for (const QString& name : symbolsInUse()) {
    const QString themeName = Symbols::themeIconName(name);
    if (!themeName.isEmpty()) {
      EXPECT_TRUE(themeName.endsWith(QLatin1String("-symbolic"))) << name.toStdString();
    }
  }
}

TEST(Symbols, UseASymbolicThemeIconWhereTheThemeHasOne) {
  const QString savedTheme = QIcon::themeName();
  const QStringList savedPaths = QIcon::themeSearchPaths();
  // /usr/share/icons is appended to the search paths so the Adwaita theme can be found there.
  QIcon::setThemeSearchPaths(savedPaths + QStringList{QStringLiteral("/usr/share/icons")});
  QIcon::setThemeName(QStringLiteral("Adwaita"));
  // Theme name and search paths are restored before skipping, so a machine without Adwaita leaves
  // no changed icon settings behind.
  if (!QIcon::hasThemeIcon(QStringLiteral("view-refresh-symbolic"))) {
    QIcon::setThemeName(savedTheme);
    QIcon::setThemeSearchPaths(savedPaths);
    GTEST_SKIP() << "no Adwaita icon theme on this machine";
  }
  // A size no other test asks for, so no glyph drawn earlier is reused.
  const QImage themed = Symbols::pixmap(QStringLiteral("arrow.clockwise"), Qt::red, 37).toImage();
  // With theme icons turned off, the same name, colour and size draws the bundled glyph, which
  // gives a second image to compare with the themed one.
  Symbols::setThemeIconsEnabled(false);
  const QImage own = Symbols::pixmap(QStringLiteral("arrow.clockwise"), Qt::red, 37).toImage();
  Symbols::setThemeIconsEnabled(true);
  QIcon::setThemeName(savedTheme);
  QIcon::setThemeSearchPaths(savedPaths);
  Symbols::setThemeIconsEnabled(false);  // drop the themed drawings from the caches
  Symbols::setThemeIconsEnabled(true);

  const Coverage c = coverage(themed, Qt::red);
  EXPECT_GT(c.opaque, 12);
  EXPECT_TRUE(c.allInColor) << "theme icons are recoloured like our glyphs";
  // The two images must differ; if they were equal, the themed lookup would have fallen back to
  // the bundled glyph.
  EXPECT_NE(themed, own) << "the theme's drawing was used";
}
