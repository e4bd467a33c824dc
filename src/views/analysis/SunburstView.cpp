#include "views/analysis/SunburstView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/ObjectNames.h"
#include "app/components/FocusRing.h"
#include "app/theme/Anim.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "model/Formatting.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {
namespace {

// The colour each arc is filled with: its palette colour at the opacity the hover gives it, blended
// from that under `fadeFrom` by `progress` while the dimming fades.
std::vector<QColor> arcColors(const std::vector<sunburst::Arc>& arcs, const FileNode* hovered, const FileNode* fadeFrom,
                              qreal progress) {
  const double t = std::clamp(static_cast<double>(progress), 0.0, 1.0);
  std::vector<QColor> colors;
  colors.reserve(arcs.size());
  for (const sunburst::Arc& arc : arcs) {
    const double to = sunburst::opacity(arc, hovered), from = sunburst::opacity(arc, fadeFrom);
    QColor color = arc.color();
    color.setAlphaF(static_cast<float>(std::clamp(from + (to - from) * t, 0.0, 1.0)));
    colors.push_back(color);
  }
  return colors;
}

// The room for a line of the centre label from `top`, `height` high: the disc's chord at whichever
// of the line's edges lies farther from the centre, less a little air, so no glyph reaches the rings.
qreal roomOnDisc(const sunburst::Geometry& g, qreal top, qreal height) {
  const qreal radius = g.thickness - 3;
  const qreal reach = std::max(std::abs(top - g.centre.y()), std::abs(top + height - g.centre.y()));
  return reach < radius ? 2 * std::sqrt(radius * radius - reach * reach) : 0;
}

// Draws one line of the centre label on the disc, shrunk down to `minScale` of its size to fit and
// cut with an ellipsis when even that is too wide. Returns the height used.
qreal drawFitted(QPainter* painter, const QString& text, QFont font, const QColor& color, const sunburst::Geometry& g,
                 qreal top, qreal minScale = 0.7) {
  qreal width = roomOnDisc(g, top, QFontMetricsF(font).height());
  const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
  if (natural > width && natural > 0) {
    const qreal scale = std::max(minScale, width / natural);
    if (font.pixelSize() > 0)
      font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
    else
      font.setPointSizeF(font.pointSizeF() * scale);
  }
  const QFontMetricsF fm(font);
  width = roomOnDisc(g, top, fm.height());
  const QString shown = fm.elidedText(text, Qt::ElideRight, width);
  painter->setFont(font);
  painter->setPen(color);
  const QRectF rect(g.centre.x() - width / 2, top, width, fm.height());
  painter->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  return fm.height();
}

// The centre label: the hovered node, or the folder itself.
void paintCentreLabel(QPainter* painter, const sunburst::Geometry& g, const FileNode* root, const FileNode* hovered,
                      const QPalette& palette) {
  if (!root || g.thickness <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setBrush(Qt::NoBrush);
  const FileNode* shown = hovered ? hovered : root;
  const QColor primary = Theme::primary(palette), secondary = Theme::secondary(palette);
  const QFont titleFont = Theme::font(TextStyle::headline);
  const QFont sizeFont = Theme::monospacedDigitFont(TextStyle::title3, QFont::Bold);
  const QFont captionFont = Theme::font(TextStyle::caption);
  QString third;
  bool up = false;
  if (hovered) {
    third = QString::fromStdString(percentText(get(hovered->size), get(root->size)));
  } else if (root->parent) {
    //: Button (adverb): go up to the parent folder.
    third = QCoreApplication::translate("tolvex::SunburstView", "Up");
    up = true;
  }
  const qreal spacing = 2;
  qreal total = QFontMetricsF(titleFont).height() + spacing + QFontMetricsF(sizeFont).height();
  if (!third.isEmpty()) total += spacing + QFontMetricsF(captionFont).height();
  qreal y = g.centre.y() - total / 2;
  y += drawFitted(painter, sunburst::centreTitle(*shown), titleFont, primary, g, y) + spacing;
  // A size is never cut: it may shrink further than a name.
  y += drawFitted(painter, bytesText(get(shown->size)), sizeFont, primary, g, y, 0.5) + spacing;
  if (!third.isEmpty()) {
    if (up) {
      // "Up" with its arrow in front of it.
      const QFontMetricsF fm(captionFont);
      const qreal icon = fm.height() * 0.8;
      const qreal textWidth = fm.horizontalAdvance(third);
      const qreal x = g.centre.x() - (icon + 3 + textWidth) / 2;
      Symbols::paint(painter, QRectF(x, y + (fm.height() - icon) / 2, icon, icon), QStringLiteral("arrow.up"),
                     secondary);
      painter->setFont(captionFont);
      painter->setPen(secondary);
      painter->drawText(QRectF(x + icon + 3, y, textWidth + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, third);
    } else {
      drawFitted(painter, third, captionFont, secondary, g, y);
    }
  }
}

}  // namespace

SunburstView::SunburstView(int maxDepth, QWidget* parent) : QWidget(parent), maxDepth_(maxDepth) {
  // Before anything that tells accessibility about this widget, which would make and keep its
  // interface without the items.
  installAccessibleItemsFactory();
  setObjectName(QLatin1String(names::explorerMap));
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover, false);
  setFocusPolicy(Qt::StrongFocus);
  //: Accessible name of the sunburst chart (noun).
  setAccessibleName(tr("Map"));
  setAccessibleDescription(
      tr("Left and Right move along a ring, Down moves out to a folder’s contents, Up moves in to its folder, "
         "Return opens a folder, Backspace goes up"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  fade_.setEasingCurve(QEasingCurve::OutQuad);
  fade_.setStartValue(0.0);
  fade_.setEndValue(1.0);
  connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    progress_ = v.toReal();
    update();
  });
}

void SunburstView::setRoot(FileNode* root) {
  if (root != root_) {
    hovered_ = nullptr;
    fadeFrom_ = nullptr;
    fade_.stop();
    progress_ = 1;
  }
  root_ = root;
  arcs_ = sunburst::layout(root, maxDepth_);
  auto present = [this](const FileNode* node) {
    return std::any_of(arcs_.begin(), arcs_.end(), [node](const sunburst::Arc& a) { return a.node == node; });
  };
  if (hovered_ && !present(hovered_)) hovered_ = nullptr;
  if (fadeFrom_ && !present(fadeFrom_)) fadeFrom_ = nullptr;
  accessibleItemsChanged(this);
  update();
}

sunburst::Geometry SunburstView::mapGeometry() const { return sunburst::Geometry::of(width(), height(), maxDepth_); }

QPointF SunburstView::pointIn(const sunburst::Arc& arc, const sunburst::Geometry& g) {
  const double angle = (arc.start + arc.end) / 2;
  const double radius = (arc.depth + 0.5) * g.thickness;
  return {g.centre.x() + radius * std::sin(angle), g.centre.y() - radius * std::cos(angle)};
}

void SunburstView::paint(QPainter* painter, const std::vector<sunburst::Arc>& arcs, const sunburst::Geometry& g,
                         const FileNode* root, const FileNode* hovered, const FileNode* fadeFrom, qreal progress,
                         const QPalette& palette) {
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  SunburstRings::paint(painter, arcs, g, arcColors(arcs, hovered, fadeFrom, progress), palette.color(QPalette::Window),
                       dpr);
  painter->save();
  paintCentreLabel(painter, g, root, hovered, palette);
  painter->restore();
}

void SunburstView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const sunburst::Geometry g = mapGeometry();
  const qreal dpr = painter.device()->devicePixelRatioF();
  const QColor seam = palette().color(QPalette::Window);
  if (!rings_.shows(arcs_, g, dpr, seam)) rings_.draw(arcs_, g, dpr, seam);
  rings_.paintKept(&painter, arcColors(arcs_, hovered_, fadeFrom_, progress_));
  paintCentreLabel(&painter, g, root_, hovered_, palette());
  if (showsFocusRing(this)) paintFocusMark(&painter, g);
}

// The current arc outlined in the highlight colour; without one, the centre disc.
void SunburstView::paintFocusMark(QPainter* painter, const sunburst::Geometry& g) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(palette().color(QPalette::Highlight), 2.5));
  painter->setBrush(Qt::NoBrush);
  if (const auto index = hoveredIndex())
    painter->drawPolygon(SunburstRings::outline(arcs_[*index], g));
  else if (g.thickness > 2)
    painter->drawEllipse(g.centre, g.thickness - 2, g.thickness - 2);
  else
    paintFocusRing(painter, QRectF(rect()), 6, palette());
  painter->restore();
}

void SunburstView::hideEvent(QHideEvent*) {
  // The picture takes some 12 bytes a device pixel; a hidden map keeps none of it.
  rings_.clear();
}

void SunburstView::setHovered(FileNode* node, bool always) {
  if (node == hovered_ && !always) return;
  if (node != hovered_) {
    fadeFrom_ = hovered_;
    hovered_ = node;
    fade_.stop();
    const int ms = Anim::duration(150);
    if (ms > 0) {
      progress_ = 0;
      fade_.setDuration(ms);
      fade_.start();
    } else {
      progress_ = 1;
    }
    update();
  }
  emit hoverChanged(node);
  if (hasFocus())
    if (const auto index = hoveredIndex()) accessibleItemFocused(this, static_cast<int>(*index));
}

std::optional<size_t> SunburstView::hoveredIndex() const {
  if (!hovered_) return std::nullopt;
  for (size_t i = 0; i < arcs_.size(); ++i)
    if (arcs_[i].node == hovered_) return i;
  return std::nullopt;
}

AccessibleItem SunburstView::accessibleItem(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= arcs_.size()) return {};
  const sunburst::Arc& arc = arcs_[static_cast<size_t>(index)];
  const int64_t size = get(arc.node->size);
  AccessibleItem item;
  item.name = QString::fromUtf8(arc.node->name);
  //: Accessible text of a chart segment; %1 is its name, %2 its size, %3 the parent's size.
  item.description = tr("%1, %2 of %3")
                         .arg(bytesText(size), QString::fromStdString(percentText(size, root_ ? get(root_->size) : 0)),
                              root_ ? sunburst::centreTitle(*root_) : QString());
  item.rect = SunburstRings::outline(arc, mapGeometry()).boundingRect().toAlignedRect();
  item.current = arc.node == hovered_;
  return item;
}

void SunburstView::stepTo(sunburst::Step direction) {
  hoveredByKeys_ = true;
  if (const auto next = sunburst::step(arcs_, hoveredIndex(), direction)) setHovered(arcs_[*next].node, false);
}

void SunburstView::requestMenu(std::optional<size_t> index, const QPoint& globalPos) {
  if (index) emit contextMenuRequested(arcs_[*index].node, globalPos);
}

void SunburstView::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const auto menuHere = [this] {
    const auto index = hoveredIndex();
    const QPoint local = index ? pointIn(arcs_[*index], mapGeometry()).toPoint() : rect().center();
    requestMenu(index, mapToGlobal(local));
  };
  if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) return menuHere();
  if (modifiers != Qt::NoModifier) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Right: return stepTo(sunburst::Step::clockwise);
    case Qt::Key_Left: return stepTo(sunburst::Step::anticlockwise);
    case Qt::Key_Down: return stepTo(sunburst::Step::outward);
    case Qt::Key_Up: return stepTo(sunburst::Step::inward);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (hovered_ && hovered_->isDirectory && !hovered_->isPackage) emit openRequested(hovered_);
      return;
    case Qt::Key_Backspace: emit upRequested(); return;
    case Qt::Key_Menu: return menuHere();
    default: QWidget::keyPressEvent(event);
  }
}

void SunburstView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Mouse) {
    requestMenu(sunburst::hitTest(arcs_, mapGeometry(), event->pos()), event->globalPos());
  } else {
    const auto index = hoveredIndex();
    requestMenu(index, mapToGlobal(index ? pointIn(arcs_[*index], mapGeometry()).toPoint() : rect().center()));
  }
}

void SunburstView::focusInEvent(QFocusEvent* event) {
  // Arriving by Tab with no arc current, the keys start at the largest one (a click, or the window
  // coming forward, leaves the map as it is).
  const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  if (tabbed && !hovered_ && !arcs_.empty()) {
    hoveredByKeys_ = true;
    setHovered(arcs_.front().node, false);
  }
  update();
}

void SunburstView::focusOutEvent(QFocusEvent*) { update(); }

void SunburstView::hoverAt(const QPointF& pos) {
  const auto hit = sunburst::hitTest(arcs_, mapGeometry(), pos);
  setHovered(hit ? arcs_[*hit].node : nullptr, false);
}

void SunburstView::mouseMoveEvent(QMouseEvent* event) {
  hoveredByKeys_ = false;
  hoverAt(event->position());
}

// The pointer leaving takes its hover away; an arc the keys moved to stays (a menu opening over the
// map sends a leave too).
void SunburstView::leaveEvent(QEvent*) {
  if (!hoveredByKeys_) setHovered(nullptr, true);
}

void SunburstView::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void SunburstView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second click of a double-click would act on the map its first click just opened.
  if (event->button() == Qt::LeftButton) swallowRelease_ = true;
}

void SunburstView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (swallowRelease_) {
    swallowRelease_ = false;
    return;
  }
  if (!wasPressed || !rect().contains(event->position().toPoint())) return;
  const sunburst::Tap tap = sunburst::tap(arcs_, mapGeometry(), event->position());
  if (tap.kind == sunburst::Tap::Kind::up)
    emit upRequested();
  else if (tap.kind == sunburst::Tap::Kind::open)
    emit openRequested(tap.node);
}

}  // namespace tolvex
