// Text that can be read: the theme's text colours against the grounds they are drawn on, the check
// box's outline on a dark window, and text sizes that follow the desktop's font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <cmath>

#include "app/theme/ApplicationStyle.h"
#include "app/theme/Appearance.h"
#include "app/theme/Theme.h"
#include "shell/TolvexApp.h"

using namespace tolvex;

namespace {

// The relative luminance of an opaque colour, and the contrast ratio of two, as WCAG 2 defines them.
double readabilityLuminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
  const double la = readabilityLuminance(a), lb = readabilityLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A translucent colour as it comes out over `ground`.
QColor over(const QColor& color, const QColor& ground) {
  const double a = color.alphaF();
  auto mix = [a](double c, double g) { return c * a + g * (1 - a); };
  return QColor::fromRgbF(static_cast<float>(mix(color.redF(), ground.redF())),
                          static_cast<float>(mix(color.greenF(), ground.greenF())),
                          static_cast<float>(mix(color.blueF(), ground.blueF())));
}

}  // namespace

TEST(Readability, TextColoursStandOutFromEveryGroundInLightAndDark) {
  for (const bool dark : {false, true}) {
    const QPalette palette = dark ? Appearance::darkPalette() : Appearance::lightPalette();
    for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base, QPalette::AlternateBase}) {
      const QColor g = palette.color(ground);
      SCOPED_TRACE(std::string(dark ? "dark" : "light") + " on " + g.name().toStdString());
      EXPECT_GE(contrast(over(Theme::primary(palette), g), g), 7.0);
      EXPECT_GE(contrast(over(Theme::secondary(palette), g), g), 4.5);
      // Highlighted rows: the highlighted text on the highlight.
      EXPECT_GE(contrast(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight)), 4.5);
    }
    // Links and disabled text are text too (disabled text is exempt, but still not invisible).
    EXPECT_GE(
        contrast(over(palette.color(QPalette::Link), palette.color(QPalette::Base)), palette.color(QPalette::Base)),
        4.5);
  }
}

// An empty check box shows its outline on a dark window: 3:1 against the window and its own fill.
TEST(Readability, AnEmptyCheckBoxIsOutlinedInLightAndDark) {
  ApplicationStyle style;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const QPalette palette = dark ? Appearance::darkPalette() : Appearance::lightPalette();
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Window));
    QStyleOptionButton option;
    option.rect = QRect(10, 10, 16, 16);
    option.state = QStyle::State_Enabled | QStyle::State_Off;
    option.palette = palette;
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    painter.end();
    const QColor window = palette.color(QPalette::Window);
    const QColor edge = image.pixelColor(10, 18), inside = image.pixelColor(18, 18);
    EXPECT_GE(contrast(edge, window), 3.0) << edge.name().toStdString();
    EXPECT_GE(contrast(edge, inside), 3.0) << edge.name().toStdString();
  }
}

// A desktop with a larger font (GNOME's text scaling, KDE's font size, QT_FONT_DPI) gets larger text
// everywhere: the body at the desktop's size, the other styles in their proportions to it; a smaller
// font keeps the sizes the screens are drawn for.
TEST(Readability, TextSizesFollowTheDesktopsFont) {
  const QFont saved = QApplication::font();
  const struct {
    double points;
    int body, largeTitle, caption, explicit24, donut230;
  } cases[] = {
      {15, 20, 40, 15, 37, 354},  // 15 pt at 96 dpi is 20 px
      {11, 15, 30, 12, 28, 265},
      {9, 13, 26, 10, 24, 230},  // 12 px: the design's 13 stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    QFont desktop = saved;
    desktop.setPointSizeF(c.points);
    QApplication::setFont(desktop);
    TolvexApp::applyFont();
    EXPECT_EQ(QApplication::font().pixelSize(), c.body);
    EXPECT_EQ(Theme::font(TextStyle::body).pixelSize(), c.body);
    EXPECT_EQ(Theme::font(TextStyle::largeTitle).pixelSize(), c.largeTitle);
    EXPECT_EQ(Theme::font(TextStyle::caption).pixelSize(), c.caption);
    EXPECT_EQ(Theme::systemFont(24, QFont::Bold).pixelSize(), c.explicit24);
    EXPECT_EQ(Theme::pixelSize(TextStyle::title3), Theme::scaledPixels(15, c.body));
    // Layout lengths (a donut's side, a card's height) grow with the text they hold.
    EXPECT_EQ(Theme::scaled(230), c.donut230);
  }
  QApplication::setFont(saved);
  TolvexApp::applyFont();
  EXPECT_EQ(Theme::font(TextStyle::body).pixelSize(), 13);
  EXPECT_EQ(Theme::fontPixels(QFont(QStringLiteral("x"), 15), 120), 25);  // QT_FONT_DPI=120
}
