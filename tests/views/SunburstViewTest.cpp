#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QRadialGradient>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "app/theme/Appearance.h"
#include "views/MemTree.h"
#include "views/analysis/SunburstRings.h"
#include "views/analysis/SunburstView.h"
#include "views/analysis/logic/Sunburst.h"

using namespace tolvex;
using tolvex::test::MemTree;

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
  const std::vector<sunburst::Arc> arcs{
      {nullptr, 1, 0, kPi, 0}, {nullptr, 1, kPi, 2 * kPi, 1}, {nullptr, 2, 0, kPi, 0}};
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

namespace {

// Folders and files of uneven sizes, `levels` deep below `folder`: some hundreds of arcs over all
// five rings, many of them thin.
void grow(MemTree& t, FileNode* folder, int levels, std::mt19937& random) {
  const int count = 3 + static_cast<int>(random() % 6);
  for (int i = 0; i < count; ++i) {
    const std::string name = "n" + std::to_string(i);
    if (levels > 0 && random() % 3 != 0)
      grow(t, t.folder(folder, name), levels - 1, random);
    else
      t.file(folder, name, 1000 + static_cast<int64_t>(random() % 100000));
  }
}

struct MapTree {
  MemTree t;
  explicit MapTree(unsigned seed) {
    std::mt19937 random(seed);
    grow(t, t.root, 6, random);
  }
};

// The number of pixels that differ, with the largest difference of a channel.
struct Difference {
  int pixels = 0;
  int most = 0;
};
Difference difference(const QImage& a, const QImage& b) {
  Difference d;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (x.size() != y.size()) return {x.width() * x.height(), 255};
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      if (p[col] == q[col]) continue;
      ++d.pixels;
      for (int shift : {0, 8, 16, 24})
        d.most = std::max(
            d.most, std::abs(static_cast<int>((p[col] >> shift) & 0xff) - static_cast<int>((q[col] >> shift) & 0xff)));
    }
  }
  return d;
}

void expectSame(const QImage& a, const QImage& b, const std::string& what) {
  const Difference d = difference(a, b);
  EXPECT_EQ(d.pixels, 0) << what << ": largest difference " << d.most;
}

// What lies under the map: nothing, the window's colour, or a page with soft glows.
enum class Ground { clear, window, glow };
QImage ground(QSize size, qreal dpr, Ground kind, const QColor& window) {
  QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(kind == Ground::window ? window : QColor(Qt::transparent));
  if (kind == Ground::glow) {
    QPainter painter(&image);
    QRadialGradient glow(QPointF(size.width() * 0.3, size.height() * 0.4), size.width());
    glow.setColorAt(0, QColor(90, 80, 220, 90));
    glow.setColorAt(1, window);
    painter.fillRect(QRectF(QPointF(), QSizeF(size)), glow);
  }
  return image;
}

// The arcs' colours as the view gives them when `hovered` is pointed at after `from`, `progress` of
// the way through the fade.
std::vector<QColor> colorsOf(const std::vector<sunburst::Arc>& arcs, const FileNode* hovered, const FileNode* from,
                             qreal progress) {
  std::vector<QColor> colors;
  for (const auto& arc : arcs) {
    const double to = sunburst::opacity(arc, hovered), start = sunburst::opacity(arc, from);
    QColor c = arc.color();
    c.setAlphaF(static_cast<float>(start + (to - start) * progress));
    colors.push_back(c);
  }
  return colors;
}

}  // namespace

// The kept picture, recoloured frame after frame as the pointer moves and the dimming fades, gives
// the very pixels of drawing the rings directly: on any ground, at one and two device pixels a point,
// on maps wider and taller than high.
TEST(SunburstRings, TheKeptPictureRecolouredIsTheDirectDrawing) {
  MapTree tree(11);
  const auto arcs = sunburst::layout(tree.t.root, 5);
  ASSERT_GT(arcs.size(), 200u);
  const FileNode* first = arcs.front().node;  // a first-ring folder and everything below it
  const FileNode* deep = nullptr;
  for (const auto& arc : arcs)
    if (arc.depth == 3 && arc.node->isDirectory) deep = arc.node;
  ASSERT_TRUE(deep);
  // One frame after another, as the pointer enters the map, moves, and leaves.
  const std::vector<std::vector<QColor>> frames = {
      colorsOf(arcs, nullptr, nullptr, 1), colorsOf(arcs, first, nullptr, 0.3), colorsOf(arcs, first, nullptr, 1),
      colorsOf(arcs, deep, first, 0.55),   colorsOf(arcs, deep, first, 1),      colorsOf(arcs, nullptr, deep, 0.8),
      colorsOf(arcs, nullptr, deep, 1)};
  const QColor window(50, 50, 50);
  struct Case {
    QSize size;
    qreal dpr;
  };
  for (const Case& c : {Case{{401, 301}, 1}, Case{{300, 421}, 1}, Case{{260, 230}, 2}}) {
    const auto g = sunburst::Geometry::of(c.size.width(), c.size.height(), 5);
    SunburstRings rings;
    ASSERT_FALSE(rings.shows(arcs, g, c.dpr, window));
    rings.draw(arcs, g, c.dpr, window);
    EXPECT_TRUE(rings.shows(arcs, g, c.dpr, window));
    for (size_t f = 0; f < frames.size(); ++f) {
      for (Ground kind : {Ground::clear, Ground::window, Ground::glow}) {
        QImage direct = ground(c.size, c.dpr, kind, window), kept = direct;
        {
          QPainter painter(&direct);
          SunburstRings::paint(&painter, arcs, g, frames[f], window, c.dpr);
        }
        {
          QPainter painter(&kept);
          rings.paintKept(&painter, frames[f]);
        }
        expectSame(kept, direct,
                   "frame " + std::to_string(f) + " at " + std::to_string(c.size.width()) + "x" +
                       std::to_string(c.size.height()) + "@" + std::to_string(c.dpr) + ", ground " +
                       std::to_string(static_cast<int>(kind)));
      }
    }
  }
}

// The picture is drawn again for anything its pixels depend on besides the arcs' colours: each
// arc's ring, span and palette colour, the number of arcs, the geometry, the device pixel ratio and
// the seams' colour; never for the nodes the arcs stand for.
TEST(SunburstRings, ShowsTheSameRingsOnlyForTheSameShapesPlaceAndSeams) {
  MapTree tree(3);
  const auto arcs = sunburst::layout(tree.t.root, 5);
  ASSERT_GT(arcs.size(), 3u);
  const auto g = sunburst::Geometry::of(300, 200, 5);
  const QColor seam(236, 236, 236);
  SunburstRings rings;
  rings.draw(arcs, g, 1, seam);
  auto changed = [&](auto&& change) {
    auto other = arcs;
    change(other.back());
    return other;
  };
  EXPECT_TRUE(rings.shows(arcs, g, 1, seam));
  EXPECT_TRUE(rings.shows(changed([](sunburst::Arc& a) { a.node = nullptr; }), g, 1, seam));
  EXPECT_FALSE(rings.shows(changed([](sunburst::Arc& a) { a.end -= 1e-9; }), g, 1, seam));
  EXPECT_FALSE(rings.shows(changed([](sunburst::Arc& a) { a.start += 1e-9; }), g, 1, seam));
  EXPECT_FALSE(rings.shows(changed([](sunburst::Arc& a) { ++a.depth; }), g, 1, seam));
  EXPECT_FALSE(rings.shows(changed([](sunburst::Arc& a) { ++a.colorIndex; }), g, 1, seam));
  EXPECT_FALSE(rings.shows({arcs.begin(), arcs.end() - 1}, g, 1, seam));
  EXPECT_FALSE(rings.shows(arcs, sunburst::Geometry::of(300, 201, 5), 1, seam));
  EXPECT_FALSE(rings.shows(arcs, sunburst::Geometry::of(301, 200, 5), 1, seam));
  EXPECT_FALSE(rings.shows(arcs, g, 2, seam));
  EXPECT_FALSE(rings.shows(arcs, g, 1, QColor(50, 50, 50)));
  rings.clear();
  EXPECT_FALSE(rings.shows(arcs, g, 1, seam));
}

namespace {

QImage frameOf(SunburstView& view) {
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(view.palette().color(QPalette::Window));
  view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

void hover(SunburstView& view, const FileNode* node) {
  for (const auto& arc : view.arcs())
    if (arc.node == node) {
      QMouseEvent move(QEvent::MouseMove, SunburstView::pointIn(arc, view.mapGeometry()), QPointF(), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&view, &move);
    }
  ASSERT_EQ(view.hovered(), node);
}

}  // namespace

// Whatever changes the rings (the appearance, the size, the folder shown, a removal, a new scan)
// shows the new rings at the next frame, as a view that never showed the old ones draws them; while
// only the pointer moves, the frame is the direct drawing of the same state.
TEST(SunburstView, EveryChangeOfTheRingsShowsAtTheNextFrame) {
  MapTree tree(5), rescanned(6);
  FileNode* root = tree.t.root;
  FileNode* folder = nullptr;
  for (FileNode* child : root->children)
    if (child->isDirectory && (!folder || get(child->size) > get(folder->size))) folder = child;
  ASSERT_TRUE(folder);
  Appearance::apply(AppAppearance::light);

  struct Change {
    const char* name;
    std::function<void(SunburstView&)> apply;  // to the view already showing the old rings
    std::function<void(SunburstView&)> fresh;  // to a new view, after the change
  };
  FileNode* removed = nullptr;
  const std::vector<Change> changes = {
      {"dark appearance", [](SunburstView&) { Appearance::apply(AppAppearance::dark); }, [](SunburstView&) {}},
      {"resize", [](SunburstView& v) { v.resize(360, 330); }, [](SunburstView& v) { v.resize(360, 330); }},
      {"folder opened", [&](SunburstView& v) { v.setRoot(folder); }, [&](SunburstView& v) { v.setRoot(folder); }},
      {"removal",
       [&](SunburstView& v) {
         removed = folder->children.front();
         set(removed->deleted, true);
         MemTree::grow(folder, -get(removed->size), 0);
         v.setRoot(root);
       },
       [&](SunburstView& v) { v.setRoot(root); }},
      {"new scan", [&](SunburstView& v) { v.setRoot(rescanned.t.root); },
       [&](SunburstView& v) { v.setRoot(rescanned.t.root); }},
  };
  for (const Change& change : changes) {
    SunburstView view(5);
    view.resize(401, 301);
    view.setRoot(root);
    view.show();
    const QImage before = frameOf(view);
    hover(view, view.arcs().back().node);  // a frame that only recolours
    const QImage hovered = frameOf(view);
    {
      QImage direct(view.size(), QImage::Format_ARGB32_Premultiplied);
      direct.fill(view.palette().color(QPalette::Window));
      QPainter painter(&direct);
      SunburstView::paint(&painter, view.arcs(), view.mapGeometry(), root, view.hovered(), nullptr, 1, view.palette());
      painter.end();
      expectSame(hovered, direct, std::string(change.name) + ": hovered frame against the direct drawing");
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    change.apply(view);
    QCoreApplication::processEvents();  // a new palette reaches the widgets through the event loop
    const QImage after = frameOf(view);
    SunburstView fresh(5);
    fresh.resize(view.size());
    fresh.setRoot(root);
    fresh.show();
    change.fresh(fresh);
    EXPECT_GT(difference(after, before).pixels, 0) << change.name;
    expectSame(after, frameOf(fresh), std::string(change.name) + ": against a fresh view");
    Appearance::apply(AppAppearance::light);
    if (removed) {
      set(removed->deleted, false);
      MemTree::grow(folder, get(removed->size), 0);
      removed = nullptr;
    }
  }
}
