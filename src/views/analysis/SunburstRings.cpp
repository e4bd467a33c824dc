#include "views/analysis/SunburstRings.h"

#include <QPainter>
#include <QRgba64>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvex {
namespace {

double outerRadius(const sunburst::Arc& arc, const sunburst::Geometry& g) {
  return std::max((arc.depth + 1) * g.thickness - sunburst::kOuterGap, 0.0);
}
double innerRadius(const sunburst::Arc& arc, const sunburst::Geometry& g) { return arc.depth * g.thickness; }

QPointF pointAt(const sunburst::Geometry& g, double radius, double angle) {
  return {g.centre.x() + radius * std::sin(angle), g.centre.y() - radius * std::cos(angle)};
}

// Points along a circle from `start` to `end`, close enough that no chord strays more than 1/20 of
// a point (a tenth of a pixel at two pixels a point) from the circle: the rasteriser fills and
// strokes such polygons much faster than curves, and its cost goes with their points, so a large
// circle takes long chords where a small one takes short.
void addCurve(QPolygonF& polygon, const sunburst::Geometry& g, double radius, double start, double end) {
  constexpr double kStray = 0.05;
  const double span = end - start;
  const double step = radius > kStray ? 2 * std::acos(1 - kStray / radius) : std::abs(span);
  const int steps = std::clamp(static_cast<int>(std::ceil(std::abs(span) / step)), 1, 4000);
  for (int i = 0; i <= steps; ++i) polygon << pointAt(g, radius, start + span * i / steps);
}

// The outline of an arc: its outer edge (1.5 short of the ring's outer radius) clockwise from
// start to end, then its inner edge back.
QPolygonF arcPolygon(const sunburst::Arc& arc, const sunburst::Geometry& g) {
  QPolygonF polygon;
  addCurve(polygon, g, outerRadius(arc, g), arc.start, arc.end);
  addCurve(polygon, g, innerRadius(arc, g), arc.end, arc.start);
  return polygon;
}

// The arcs are filled without antialiasing: the seams' antialiased line lies over every edge of the
// fills, so the picture is the same (their stair-steps lie within the line), and a translucent
// antialiased fill costs the raster engine several times more. It also gives every pixel to exactly
// one arc, which the kept picture relies on.
void beginFills(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(Qt::NoPen);
}

// The arcs' indices ring by ring, each ring clockwise.
std::vector<size_t> arcsRingByRing(const std::vector<sunburst::Arc>& arcs) {
  std::vector<size_t> order(arcs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&arcs](size_t a, size_t b) {
    return arcs[a].depth != arcs[b].depth ? arcs[a].depth < arcs[b].depth : arcs[a].start < arcs[b].start;
  });
  return order;
}

// Whether `next` lies in the ring of `arc` and starts where it ends.
bool continuesRun(const sunburst::Arc& arc, const sunburst::Arc& next) {
  return next.depth == arc.depth && next.start - arc.end < 1e-9;
}

// The seams: a line in the window colour over every edge of every arc, so that arcs are parted by
// it. Edges that touch are drawn once: the straight sides together, and the curved edges of each
// run of touching arcs in a ring as one line, which costs far less than outlining every arc.
void drawSeams(QPainter* painter, const std::vector<sunburst::Arc>& arcs, const sunburst::Geometry& g,
               const QColor& color, qreal width) {
  QPen separator(color, width);
  separator.setCosmetic(true);  // drawn by the line stroker instead of being outlined as a path
  painter->setPen(separator);
  painter->setBrush(Qt::NoBrush);
  painter->setRenderHint(QPainter::Antialiasing, true);
  const std::vector<size_t> order = arcsRingByRing(arcs);
  QVector<QLineF> sides;
  sides.reserve(static_cast<qsizetype>(arcs.size()) + 16);
  auto side = [&](const sunburst::Arc& arc, double angle) {
    sides << QLineF(pointAt(g, innerRadius(arc, g), angle), pointAt(g, outerRadius(arc, g), angle));
  };
  for (size_t i = 0; i < order.size();) {
    // A run: arcs of one ring, each starting where the one before ends.
    size_t end = i + 1;
    while (end < order.size() && continuesRun(arcs[order[end - 1]], arcs[order[end]])) ++end;
    const sunburst::Arc& first = arcs[order[i]];
    side(first, first.start);
    for (size_t k = i; k < end; ++k) side(arcs[order[k]], arcs[order[k]].end);
    QPolygonF outer, inner;
    addCurve(outer, g, outerRadius(first, g), first.start, arcs[order[end - 1]].end);
    addCurve(inner, g, innerRadius(first, g), first.start, arcs[order[end - 1]].end);
    painter->drawPolyline(outer);
    painter->drawPolyline(inner);
    i = end;
  }
  painter->drawLines(sides);
}

bool sameShape(const sunburst::Arc& a, const sunburst::Arc& b) {
  return a.depth == b.depth && a.start == b.start && a.end == b.end && a.colorIndex == b.colorIndex;
}

bool sameGeometry(const sunburst::Geometry& a, const sunburst::Geometry& b) {
  return a.centre == b.centre && a.radius == b.radius && a.thickness == b.thickness && a.maxDepth == b.maxDepth;
}

// A colour as the raster engine fills with it: premultiplied at 16 bits a channel, then rounded to 8.
QRgb premultiplied(const QColor& color) { return qPremultiply(color.rgba64()).toArgb32(); }

// The square around the rings in device pixels, with a pixel to spare for the seams' antialiasing.
struct Square {
  QPoint origin;
  int side = 1;
  // From the view's points to the square's pixels: `dpr` device pixels a point, as on the view.
  QTransform toImage;
};

Square squareOf(const sunburst::Geometry& g, qreal dpr) {
  Square s;
  const QPointF corner = (g.centre - QPointF(g.radius, g.radius)) * dpr;
  s.origin = QPoint(static_cast<int>(std::floor(corner.x())) - 1, static_cast<int>(std::floor(corner.y())) - 1);
  s.side = std::max(static_cast<int>(std::ceil(2 * g.radius * dpr)) + 3, 1);
  s.toImage = QTransform(dpr, 0, 0, dpr, -s.origin.x(), -s.origin.y());
  return s;
}

// The seams on a clear ground, laid over the fills as one layer. Drawn straight over the fills, a
// pixel that two strokes cross (where the sides meet the curves, at the joints of a curve) would be
// blended, and rounded, twice; as a layer it is blended once, so a frame that shows the layer again
// gives the same pixels as one that draws it.
QImage seamLayer(const std::vector<sunburst::Arc>& arcs, const sunburst::Geometry& g, const QColor& seam, qreal dpr,
                 const Square& square) {
  QImage layer(square.side, square.side, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QPainter painter(&layer);
  // With a clip of its own rectangle the raster engine draws the lines' pixels straight into the
  // image (the clip test done pixel by pixel) instead of gathering them into spans to blend: the
  // same pixels in far less time.
  painter.setClipRect(layer.rect());
  painter.setTransform(square.toImage);
  drawSeams(&painter, arcs, g, seam, dpr);
  return layer;
}

// Arcs of one ring that touch and share a colour are filled as one polygon: the outer edges of
// all of them, then their inner edges back, through the very points of each arc's own outline. A
// pixel inside the joined outline lies inside exactly one of the arcs' outlines, so the pixels are
// those of filling them one by one (which the kept picture's numbers do), at the cost of one
// outline instead of many thin ones: the outer rings hold hundreds of arcs a pixel or two wide, and
// the rasteriser's cost goes with the rows each outline spans, not its pixels.
void fillArcs(QPainter* painter, const std::vector<sunburst::Arc>& arcs, const sunburst::Geometry& g,
              const std::vector<QColor>& colors) {
  painter->save();
  beginFills(painter);
  const std::vector<size_t> order = arcsRingByRing(arcs);
  QPolygonF outer, inner;
  for (size_t i = 0; i < order.size();) {
    size_t end = i + 1;
    while (end < order.size() && colors[order[end]] == colors[order[i]] &&
           continuesRun(arcs[order[end - 1]], arcs[order[end]]))
      ++end;
    outer.clear();
    inner.clear();
    for (size_t k = i; k < end; ++k) {
      const sunburst::Arc& arc = arcs[order[k]];
      addCurve(outer, g, outerRadius(arc, g), arc.start, arc.end);
      // The inner edges run back from the last arc's end.
      const sunburst::Arc& back = arcs[order[end - 1 - (k - i)]];
      addCurve(inner, g, innerRadius(back, g), back.end, back.start);
    }
    outer += inner;
    painter->setBrush(colors[order[i]]);
    painter->drawPolygon(outer);
    i = end;
  }
  painter->restore();
}

// Lays an image of device pixels one to one at `origin` (device pixels of the view).
void layImage(QPainter* painter, const QPoint& origin, qreal dpr, const QImage& image) {
  painter->save();
  painter->scale(1 / dpr, 1 / dpr);
  painter->drawImage(origin, image);
  painter->restore();
}

}  // namespace

QPolygonF SunburstRings::outline(const sunburst::Arc& arc, const sunburst::Geometry& geometry) {
  return arcPolygon(arc, geometry);
}

void SunburstRings::paint(QPainter* painter, const std::vector<sunburst::Arc>& arcs, const sunburst::Geometry& g,
                          const std::vector<QColor>& colors, const QColor& seam, qreal dpr) {
  fillArcs(painter, arcs, g, colors);
  if (arcs.empty()) return;
  const Square square = squareOf(g, dpr);
  layImage(painter, square.origin, dpr, seamLayer(arcs, g, seam, dpr, square));
}

bool SunburstRings::shows(const std::vector<sunburst::Arc>& arcs, const sunburst::Geometry& g, qreal dpr,
                          const QColor& seam) const {
  return drawn_ && dpr == dpr_ && seam.rgba() == seam_ && sameGeometry(g, geometry_) &&
         std::equal(arcs.begin(), arcs.end(), arcs_.begin(), arcs_.end(), sameShape);
}

void SunburstRings::draw(const std::vector<sunburst::Arc>& arcs, const sunburst::Geometry& g, qreal dpr,
                         const QColor& seam) {
  clear();
  arcs_ = arcs;
  geometry_ = g;
  dpr_ = dpr;
  seam_ = seam.rgba();
  drawn_ = true;
  if (arcs.empty()) return;
  const Square square = squareOf(g, dpr);
  origin_ = square.origin;
  seams_ = seamLayer(arcs, g, seam, dpr, square);
}

void SunburstRings::clear() {
  arcs_.clear();
  drawn_ = filledOnce_ = false;
  numbers_ = fills_ = seams_ = QImage();
  bounds_.clear();
  colors_.clear();
}

void SunburstRings::drawNumbers() {
  const Square square = squareOf(geometry_, dpr_);
  numbers_ = QImage(square.side, square.side, QImage::Format_RGB32);
  numbers_.fill(0);
  bounds_.assign(arcs_.size(), QRect());
  {
    QPainter painter(&numbers_);
    painter.setTransform(square.toImage);
    beginFills(&painter);
    for (size_t i = 0; i < arcs_.size(); ++i) {
      const QPolygonF polygon = arcPolygon(arcs_[i], geometry_);
      painter.setBrush(QColor::fromRgb(static_cast<QRgb>(i + 1)));
      painter.drawPolygon(polygon);
      bounds_[i] =
          square.toImage.mapRect(polygon.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1) & numbers_.rect();
    }
  }
  fills_ = QImage(square.side, square.side, QImage::Format_ARGB32_Premultiplied);
  fills_.fill(Qt::transparent);
  colors_.assign(arcs_.size() + 1, 0);  // all clear, as the fills are: setColors() sets them
}

void SunburstRings::setColors(const std::vector<QColor>& colors) {
  // Arcs whose colour changes come in runs (the part of the map below one node is a run of the
  // pre-order list), and one run's pixels lie close together: each run's rectangle is filled anew.
  QRect run;
  for (size_t i = 0; i < arcs_.size(); ++i) {
    const QRgb color = premultiplied(colors[i]);
    if (color == colors_[i + 1]) {
      if (!run.isNull()) fill(std::exchange(run, QRect()));
      continue;
    }
    colors_[i + 1] = color;
    run |= bounds_[i];
  }
  if (!run.isNull()) fill(run);
}

void SunburstRings::fill(const QRect& rect) {
  const QRgb* colors = colors_.data();
  const size_t count = colors_.size();
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    const auto* numbers = reinterpret_cast<const QRgb*>(numbers_.constScanLine(y));
    auto* fills = reinterpret_cast<QRgb*>(fills_.scanLine(y));
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const size_t number = numbers[x] & 0xffffffu;
      fills[x] = number < count ? colors[number] : 0;
    }
  }
}

void SunburstRings::paintKept(QPainter* painter, const std::vector<QColor>& colors) {
  if (arcs_.empty()) return;
  if (!filledOnce_) {
    // New rings are shown at once by filling the arcs directly, which costs less than drawing the
    // numbers and laying the fills from them; the numbers wait for the next frame of these rings.
    fillArcs(painter, arcs_, geometry_, colors);
    filledOnce_ = true;
  } else {
    if (numbers_.isNull()) drawNumbers();
    setColors(colors);
    layImage(painter, origin_, dpr_, fills_);
  }
  layImage(painter, origin_, dpr_, seams_);
}

}  // namespace tolvex
