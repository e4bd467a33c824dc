/*
 * Draws a bar split into coloured segments in proportion to their values, and dims every segment
 * but the hovered one. The static layout computes the segment rectangles on each call, and both
 * paint and segmentAt use it, so the drawn bar and the mouse hit tests always agree. Pointer moves
 * and leaves go through setHovered, which animates dim_ between 0 and 1. paintEvent turns dim_
 * into the opacity of the other segments and keeps drawnHover_ bright until the fade back has
 * ended.
 */
#include "app/components/SegmentedBar.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "app/ObjectNames.h"
#include "app/theme/Anim.h"
#include "model/Formatting.h"

namespace tolvex {

SegmentedBar::SegmentedBar(std::vector<Segment> segments, qint64 total, int height, QWidget* parent)
    : QWidget(parent), segments_(std::move(segments)), total_(total), height_(std::max(height, 1)) {
  setObjectName(QLatin1String(names::segmentedBar));
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  dimAnimation_.setEasingCurve(QEasingCurve::OutCubic);
  // Each animation step stores the current dim level and repaints. The start value, end value and
  // duration are set anew by setHovered on every hover change.
  connect(&dimAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    dim_ = value.toReal();
    update();
  });
}

void SegmentedBar::setSegments(std::vector<Segment> segments, qint64 total) {
  segments_ = std::move(segments);
  total_ = total;
  // If the hovered segment is missing from the new list, hover is cleared so the others fade back
  // instead of staying dimmed for an id that no segment matches.
  if (hovered_) {
    const bool present =
        std::any_of(segments_.begin(), segments_.end(), [&](const Segment& s) { return s.id == *hovered_; });
    if (!present) setHovered(std::nullopt);
  }
  update();
}

void SegmentedBar::setHovered(const std::optional<QString>& id) {
  if (id == hovered_) return;
  hovered_ = id;
  if (id) drawnHover_ = id;  // keep the last hovered segment bright while the others fade back
  const qreal target = id ? 1.0 : 0.0;
  // Stopping first lets a reversal begin from the current dim_ mid-fade, so the opacity never
  // jumps.
  dimAnimation_.stop();
  const int ms = Anim::duration(200);
  // With animations turned off, the end state is applied at once. When hover ends, the remembered
  // segment is also dropped here, because no later frame would reach paintEvent's reset with dim_
  // at 0.
  if (ms == 0) {
    dim_ = target;
    if (!id) drawnHover_.reset();
    update();
    return;
  }
  dimAnimation_.setDuration(ms);
  dimAnimation_.setStartValue(dim_);
  dimAnimation_.setEndValue(target);
  dimAnimation_.start();
}

std::vector<SegmentedBar::Placed> SegmentedBar::layout(const std::vector<Segment>& segments, qint64 total, qreal width,
                                                       qreal height, Qt::LayoutDirection direction) {
  std::vector<Placed> placed;
  if (total < 1 || width <= 0) return placed;
  qreal x = 0;
  for (size_t i = 0; i < segments.size(); ++i) {
    // For example, width 200, total 1000 and values 500, 300, 4 give w = 100, 60 and 0.8. The
    // third is skipped. The first two are drawn 98 and 58 wide at x 0 and 100.
    const qreal w = width * static_cast<double>(segments[i].value) / static_cast<double>(total);
    if (!(w >= 1)) continue;  // also drops negative and non-finite widths
    const qreal drawn = std::max(w - 2, 0.0);
    // Right to left mirrors each offset. For the example above, the lefts are 200 − 0 − 98 = 102
    // and 200 − 100 − 58 = 42.
    const qreal left = direction == Qt::RightToLeft ? width - x - drawn : x;
    placed.push_back({i, QRectF(left, 0, drawn, height)});
    x += drawn + 2;
  }
  return placed;
}

QString SegmentedBar::tooltip(const Segment& segment) {
  //: A bar segment's tooltip; %1 is the segment's title, %2 its size.
  return QCoreApplication::translate("SegmentedBar", "%1: %2")
      .arg(segment.title, QString::fromStdString(formatBytes(std::max<qint64>(segment.value, 0))));
}

void SegmentedBar::paint(QPainter* painter, const QRectF& rect, const std::vector<Segment>& segments, qint64 total,
                         const QPalette& palette, const std::optional<QString>& hovered, qreal dimOpacity,
                         Qt::LayoutDirection direction) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  // The corner radius is a third of the height, 6 for an 18-pixel bar. The clip also rounds the
  // outer ends of the first and last segments, and the track fill shows through the gaps.
  const qreal radius = rect.height() / 3.0;
  clip.addRoundedRect(rect, radius, radius);
  painter->setClipPath(clip);
  painter->fillRect(rect, Theme::primary(palette, 0.06));
  for (const Placed& p : layout(segments, total, rect.width(), rect.height(), direction)) {
    const Segment& s = segments[p.index];
    const QRectF r = p.rect.translated(rect.topLeft());
    // A segment is dimmed only when a hovered id is given and the id differs from its own.
    const bool dim = hovered && s.id != *hovered;
    painter->setOpacity(dim ? dimOpacity : 1.0);
    painter->fillRect(r, Theme::gradient(s.color.resolve(palette), r));
  }
  painter->restore();
}

void SegmentedBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF bar(0, (height() - height_) / 2.0, width(), height_);
  // Interpolate the dimming: 1 → 0.45 as `dim_` goes 0 → 1.
  const qreal opacity = 1.0 - 0.55 * dim_;
  // During the fade back, hovered_ is already empty, but drawnHover_ still names the last segment,
  // so it stays bright while the others return. At dim_ 0, nothing is passed and nothing is
  // dimmed.
  paint(&painter, bar, segments_, total_, palette(), dim_ > 0 ? drawnHover_ : std::nullopt, opacity,
        layoutDirection());
  // Once the fade back is complete, the remembered id is dropped, so a later hover starts from a
  // clean state.
  if (!hovered_ && dim_ == 0) drawnHover_.reset();
}

std::optional<size_t> SegmentedBar::segmentAt(const QPointF& pos) const {
  // The same vertical centring as paintEvent: a 20-pixel widget with an 8-pixel bar puts the bar's
  // top at 6.
  const qreal top = (height() - height_) / 2.0;
  for (const Placed& p : layout(segments_, total_, width(), height_, layoutDirection())) {
    if (p.rect.translated(0, top).contains(pos)) return p.index;
  }
  return std::nullopt;
}

void SegmentedBar::mouseMoveEvent(QMouseEvent* event) {
  const auto index = segmentAt(event->position());
  setHovered(index ? std::optional<QString>(segments_[*index].id) : std::nullopt);
  QWidget::mouseMoveEvent(event);
}

void SegmentedBar::leaveEvent(QEvent* event) {
  setHovered(std::nullopt);
  QWidget::leaveEvent(event);
}

bool SegmentedBar::event(QEvent* event) {
  // Tooltips are answered per segment. Over a gap or an empty bar, any tooltip is hidden and the
  // event is ignored. True is still returned, so QWidget's own tooltip handling does not run.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const auto index = segmentAt(help->pos());
    if (index) {
      QToolTip::showText(help->globalPos(), tooltip(segments_[*index]), this);
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace tolvex
