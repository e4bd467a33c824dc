/*
 * Draws the category donut and keeps its centre labels, hover signals and accessible items in step
 * with one Composition. setComposition copies the composition, derives `sectors_` from it, drops
 * the hover, rewrites the centre labels and tells accessibility that the items changed, then
 * repaints; setSelected only rewrites the centre and repaints. Painting, hit testing, sector
 * midpoints and accessible rectangles all take their geometry from the widget's rect at the time
 * of the call, so they agree after a resize. Mouse moves map the pointer to a sector index, and
 * signals go out only when that index changes.
 */
#include "views/analysis/CompositionDonut.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/theme/Theme.h"

namespace tolvex {
namespace {

// Degrees per radian: degrees divided by it give radians, radians times it give degrees, e.g. 90 /
// kDegrees ≈ 1.5708.
constexpr double kDegrees = 180.0 / std::numbers::pi;

QPointF onCircle(QPointF centre, double radius, double degrees) {
  const double a = degrees / kDegrees;
  // The y term is negated because Qt's y grows downward while its arc angles run counter-clockwise
  // from three o'clock, e.g. centre (100, 100), radius 50, 90 degrees gives (100, 50), straight
  // above.
  return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

// A ring sector from `start` over `span` degrees (Qt's arc angles), each edge pulled in by half the
// inset, measured along the arc it lies on, and its four corners rounded with `corner` (less on a
// sector too small to hold it).
QPainterPath ringSector(QPointF centre, double outer, double inner, double start, double span, double inset,
                        double corner) {
  const double sign = span < 0 ? -1 : 1;
  // Half the inset in pixels, turned into degrees on this circle and capped at half the span so
  // the two cuts never cross, e.g. inset 1.5 on radius 114 gives 0.75 / 114 × 57.3 ≈ 0.38 degrees;
  // the smaller inner radius needs a larger angle for the same gap.
  const double outerCut = std::min(std::abs(span) / 2, inset / 2 / outer * kDegrees);
  const double innerCut = std::min(std::abs(span) / 2, inset / 2 / inner * kDegrees);
  const double outerSpan = std::abs(span) - 2 * outerCut;
  const double innerSpan = std::abs(span) - 2 * innerCut;
  // The corner may be at most half the ring's thickness and half of each trimmed arc's length (its
  // span in radians times its radius); the floor of zero gives square corners, not negative turns,
  // on a sector cut down to nothing.
  const double r = std::max(
      0.0, std::min({corner, (outer - inner) / 2, outerSpan / kDegrees * outer / 2, innerSpan / kDegrees * inner / 2}));
  // The arc angle that a corner of length r takes up on each circle.
  const double outerTurn = r / outer * kDegrees;
  const double innerTurn = r / inner * kDegrees;
  const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
  const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
  // The trimmed ends of both arcs; `sign` moves each cut into the sector whether the span runs
  // forwards or backwards.
  const double o0 = start + sign * outerCut, o1 = start + span - sign * outerCut;
  const double i0 = start + sign * innerCut, i1 = start + span - sign * innerCut;
  // A point `r` along the side edge from one corner towards the other.
  auto along = [r](QPointF from, QPointF to) {
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // When the two corners coincide, the corner itself is returned instead of dividing by zero.
    return length > 0 ? from + d * (r / length) : from;
  };
  const QPointF outerStart = onCircle(centre, outer, o0), outerEnd = onCircle(centre, outer, o1);
  const QPointF innerStart = onCircle(centre, inner, i0), innerEnd = onCircle(centre, inner, i1);
  QPainterPath path;
  // The outline starts on the start edge r away from the outer corner, rounds each sharp corner
  // with a quadratic curve whose control point is that corner, runs the outer arc forward, the end
  // edge straight, and the inner arc back.
  path.moveTo(along(outerStart, innerStart));
  path.quadTo(outerStart, onCircle(centre, outer, o0 + sign * outerTurn));
  path.arcTo(outerBox, o0 + sign * outerTurn, sign * (outerSpan - 2 * outerTurn));
  path.quadTo(outerEnd, along(outerEnd, innerEnd));
  path.lineTo(along(innerEnd, outerEnd));
  path.quadTo(innerEnd, onCircle(centre, inner, i1 - sign * innerTurn));
  // The sweep is negated because the inner arc runs back from the end towards the start.
  path.arcTo(innerBox, i1 - sign * innerTurn, -sign * (innerSpan - 2 * innerTurn));
  path.quadTo(innerStart, along(innerStart, outerStart));
  path.closeSubpath();
  return path;
}

}  // namespace

CompositionDonut::CompositionDonut(QWidget* parent) : QWidget(parent) {
  // Before anything that tells accessibility about this widget, which would make and keep its
  // interface without the items.
  installAccessibleItemsFactory();
  setObjectName(QLatin1String(names::compositionDonut));
  // The centre's figure and caption grow with the desktop's font, and the ring with them.
  setFixedSize(Theme::scaled(kSide), Theme::scaled(kSide));
  // Tracking delivers mouseMoveEvent without a button held, which hovering needs.
  setMouseTracking(true);
  //: Accessible name of the category chart (noun, plural).
  setAccessibleName(tr("Categories"));
  auto* column = new QVBoxLayout(this);
  column->setSpacing(2);
  column->addStretch(1);
  value_ = new QLabel(this);
  value_->setObjectName(QLatin1String(names::compositionCentreValue));
  value_->setFont(Theme::monospacedDigitFont(TextStyle::title2, QFont::Bold));
  value_->setAlignment(Qt::AlignCenter);
  caption_ = new QLabel(this);
  caption_->setObjectName(QLatin1String(names::compositionCentreCaption));
  caption_->setFont(Theme::font(TextStyle::caption));
  caption_->setAlignment(Qt::AlignCenter);
  Theme::setForeground(caption_, Tone::secondary);
  for (QLabel* label : {value_, caption_}) {
    // Plain text so the centre's value and caption are shown as given, never read as markup.
    label->setTextFormat(Qt::PlainText);
    // Moves over the centre text then reach this widget instead of stopping at the labels.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label);
  }
  column->addStretch(1);
}

void CompositionDonut::setComposition(const Composition& composition) {
  composition_ = composition;
  sectors_ = composition_.sectors();
  // The old index may not exist in the new sectors, so the hover is dropped without emitting
  // sectorLeft.
  hovered_.reset();
  syncCentre();
  accessibleItemsChanged(this);
  update();
}

void CompositionDonut::setSelected(std::optional<StorageBucket> selected) {
  // An unchanged selection returns before touching the labels or repainting.
  if (selected_ == selected) return;
  selected_ = selected;
  syncCentre();
  update();
}

void CompositionDonut::syncCentre() {
  const CompositionCentre c = centre();
  value_->setText(c.value);
  caption_->setText(c.caption);
}

QPointF CompositionDonut::middle() const { return QRectF(rect()).center(); }
// The minus one keeps the antialiased outer edge inside the widget, e.g. a side of 230 gives
// radius 114 and an inner radius of 114 × 0.62 ≈ 70.7.
double CompositionDonut::outerRadius() const { return std::min(width(), height()) / 2.0 - 1; }

std::optional<size_t> CompositionDonut::sectorAt(QPointF point) const {
  return tolvex::sectorAt(sectors_, middle(), outerRadius(), kInnerRatio, point);
}

QPointF CompositionDonut::sectorMiddle(size_t index) const {
  const DonutSector& s = sectors_.at(index);
  // Halfway between the two radii at the sector's middle angle, e.g. 114 × 1.62 / 2 ≈ 92.3 pixels
  // from the centre.
  return onCircle(middle(), outerRadius() * (1 + kInnerRatio) / 2, s.startAngle + s.spanAngle / 2);
}

QPainterPath CompositionDonut::sectorPath(const DonutSector& s) const {
  const double outer = outerRadius();
  return ringSector(middle(), outer, outer * kInnerRatio, s.startAngle, s.spanAngle, kInset, kCornerRadius);
}

AccessibleItem CompositionDonut::accessibleItem(int index) const {
  // An index past either the sectors or the segments yields an empty item.
  if (index < 0 || static_cast<size_t>(index) >= sectors_.size()) return {};
  // The sectors follow the bar's segments one for one: the categories, then the space not seen.
  const std::vector<Segment> segments = composition_.segments();
  if (static_cast<size_t>(index) >= segments.size()) return {};
  const Segment& segment = segments[static_cast<size_t>(index)];
  AccessibleItem item;
  item.name = segment.title;
  //: Accessible text of a chart slice; %1 is the category, %2 its size.
  item.description = tr("%1, %2").arg(bytesText(segment.value), composition_.percent(segment.value));
  // The bounding box of the painted shape, in widget coordinates.
  item.rect = sectorPath(sectors_[static_cast<size_t>(index)]).boundingRect().toAlignedRect();
  // With nothing selected no item is current; a sector without a bucket never matches a set
  // selection.
  item.current = selected_ && sectors_[static_cast<size_t>(index)].bucket == selected_;
  return item;
}

void CompositionDonut::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double outer = outerRadius();
  const QRectF box(middle().x() - outer, middle().y() - outer, 2 * outer, 2 * outer);
  for (const DonutSector& s : sectors_) {
    const QPainterPath path = sectorPath(s);
    // A sector without a bucket is filled grey at a fixed opacity and is never dimmed by the
    // selection.
    if (!s.bucket) {
      painter.fillPath(path, Theme::withOpacity(Theme::graphite(), kOtherOpacity));
      continue;
    }
    const QColor color = Theme::colorFor(*s.bucket);
    // With no selection every category is drawn fully; otherwise only the selected one is, and
    // opacity is reset after each fill so the next sector starts at full.
    painter.setOpacity(!selected_ || selected_ == s.bucket ? 1.0 : kDimmedOpacity);
    // The gradient spans the whole donut's box, so it runs across all sectors rather than
    // restarting in each.
    painter.fillPath(path, Theme::gradient(color, box));
    painter.setOpacity(1.0);
  }
}

void CompositionDonut::mouseMoveEvent(QMouseEvent* event) {
  hoverSector(sectorAt(event->position()));
  QWidget::mouseMoveEvent(event);
}

void CompositionDonut::leaveEvent(QEvent* event) {
  hoverSector(std::nullopt);
  QWidget::leaveEvent(event);
}

void CompositionDonut::hoverSector(std::optional<size_t> index) {
  // The same index, including none to none, emits nothing.
  if (index == hovered_) return;
  // Moving straight from one sector to another emits sectorLeft for the old bucket before
  // sectorEntered for the new.
  if (hovered_) emit sectorLeft(sectors_[*hovered_].bucket);
  hovered_ = index;
  if (hovered_) emit sectorEntered(sectors_[*hovered_].bucket);
}

}  // namespace tolvex
