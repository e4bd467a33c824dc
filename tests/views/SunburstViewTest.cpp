#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "views/analysis/SunburstView.h"
#include "views/analysis/logic/Sunburst.h"

using namespace tolvex;

namespace {

// Equal but for the rounding of blends (a line of the window's colour over the window's colour).
bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

}  // namespace

// Neighbouring arcs are parted by a one-point line of the window's colour, and the rings by their
// gap; inside, an arc is its colour exactly.
TEST(SunburstView, ArcsArePartedByTheWindowColour) {
  constexpr double kPi = std::numbers::pi;
  // 401 points wide puts the centre in the middle of a column of pixels, and with it the seam at six
  // o'clock between the two halves of the first ring.
  const auto g = sunburst::Geometry::of(401, 401, 5);
  const std::vector<sunburst::Arc> arcs{{nullptr, 1, 0, kPi, 0}, {nullptr, 1, kPi, 2 * kPi, 1}, {nullptr, 2, 0, kPi, 0}};
  QPalette palette;
  const QColor window(236, 236, 236);
  palette.setColor(QPalette::Window, window);
  QImage image(401, 401, QImage::Format_ARGB32_Premultiplied);
  image.fill(window);
  QPainter painter(&image);
  SunburstView::paint(&painter, arcs, g, nullptr, nullptr, nullptr, 1.0, palette);
  painter.end();

  const int centre = 200;  // the pixel whose middle is the map's centre
  const int sixOClock = centre + static_cast<int>(1.5 * g.thickness);
  EXPECT_TRUE(near(image.pixelColor(centre, sixOClock), window));
  EXPECT_EQ(image.pixelColor(centre - 2, sixOClock), arcs[1].color());
  EXPECT_EQ(image.pixelColor(centre + 2, sixOClock), arcs[0].color());
  // At three o'clock: the first ring, its gap to the second (which ends 2 points short of the ring's
  // edge), then the second ring.
  const int ringEdge = centre + static_cast<int>(2 * g.thickness);
  EXPECT_EQ(image.pixelColor(ringEdge - 3, centre), arcs[0].color());
  EXPECT_TRUE(near(image.pixelColor(ringEdge, centre), window));
  EXPECT_FALSE(near(image.pixelColor(ringEdge + 3, centre), window));
}
