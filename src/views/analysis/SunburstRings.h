#pragma once
// The rings of the map: every arc filled with its colour, then the seams, lines of the window colour
// over every edge, above the fills. Drawn directly, or kept as a picture that frames show again.
//
// Pointing at the map changes only the arcs' colours (the hovered part stays, the rest fades), never
// their shapes. So the kept picture holds the shapes, drawn once: an image of arc numbers (each arc
// filled without antialiasing, as the direct drawing fills it, so every pixel belongs to the same
// arc) and an image of the seams. A frame sets the pixels of the arcs whose colour changed from the
// numbers, then lays the fills and the seams over the background: the same colours blended in the
// same order as drawing directly, so the picture is the same, at the cost of copying pixels instead
// of building, filling and stroking a thousand outlines. (The first frame of new rings fills its
// arcs directly and draws the numbers only when the rings are shown again.)
#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <vector>

#include "views/analysis/logic/Sunburst.h"

class QPainter;

namespace tolvex {

class SunburstRings {
 public:
  // Draws `arcs` filled with `colors` (one for each arc) and their seams of `seam` color, one point
  // wide, on a painter with `dpr` device pixels a point.
  static void paint(QPainter* painter, const std::vector<sunburst::Arc>& arcs, const sunburst::Geometry& geometry,
                    const std::vector<QColor>& colors, const QColor& seam, qreal dpr);

  // The outline of one arc, as its fill covers it.
  static QPolygonF outline(const sunburst::Arc& arc, const sunburst::Geometry& geometry);

  // Whether the kept picture shows these arcs' shapes laid out on `geometry`, at `dpr` device pixels a
  // point, with seams of `seam` color: everything the rings' pixels depend on but the arcs' colors.
  bool shows(const std::vector<sunburst::Arc>& arcs, const sunburst::Geometry& geometry, qreal dpr,
             const QColor& seam) const;
  // Draws the picture again for these.
  void draw(const std::vector<sunburst::Arc>& arcs, const sunburst::Geometry& geometry, qreal dpr, const QColor& seam);
  // Lays the kept picture, with the arcs filled in `colors` (one for each arc), at its place.
  void paintKept(QPainter* painter, const std::vector<QColor>& colors);
  // Lets the images go (the next frame draws the picture again).
  void clear();

 private:
  void drawNumbers();
  void setColors(const std::vector<QColor>& colors);
  void fill(const QRect& rect);

  // What the picture was drawn for.
  std::vector<sunburst::Arc> arcs_;
  sunburst::Geometry geometry_;
  qreal dpr_ = 0;
  QRgb seam_ = 0;
  bool drawn_ = false;
  bool filledOnce_ = false;  // the first frame filled the arcs directly

  QPoint origin_;              // the images' top left corner, in device pixels of the view
  QImage seams_;               // the seams on a clear ground
  QImage numbers_;             // each pixel: 0 outside the arcs, else 1 + the index of the arc that owns it
  QImage fills_;               // the arcs' fills in the colors of `colors_`, premultiplied, clear elsewhere
  std::vector<QRect> bounds_;  // each arc's pixels lie within its rectangle
  std::vector<QRgb> colors_;   // the premultiplied fill of each number (0: clear)
};

}  // namespace tolvex
