/*
 * Draws the Quick Clean steps as a translucent capsule holding, for each step, a circle
 * (gradient-filled or faint) with a symbol or text mark, its title, and a capsule connector before
 * the next step. All geometry comes from `leftToRightCircle`, which steps across fixed padding,
 * circles, title widths and connectors; `circleRect`, `titleRect` and `connectorRect` then pass it
 * through `mirrored` for right-to-left layouts. `setPhase` keeps the old phase in `from_` and runs
 * a linear 0–1 animation that a spring turns into `progress_`. `paintEvent` paints the old look
 * fading out beneath the new one, with each step's look taken from `stepLook` and
 * `connectorFilled`.
 */
#include "views/cleanup/StepIndicator.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ObjectNames.h"
#include "app/theme/Anim.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "views/cleanup/logic/QuickCleanSteps.h"
#include "app/theme/Spring.h"

namespace tolvex {
namespace {

constexpr int kStepIndicatorPadH = 18;
constexpr int kStepIndicatorPadV = 10;
constexpr int kStepIndicatorSpacing = 10;  // between steps and connectors
constexpr int kTitleGap = 8;  // between a circle and its title
// Its `settleMs()` sets how long the cross-fade runs, and its `value()` maps the seconds elapsed
// to the fade's progress.
constexpr Spring kPhaseSpring{0.45, 1.0};

QFont titleFont(bool semibold) { return Theme::font(TextStyle::callout, semibold ? QFont::DemiBold : QFont::Normal); }

}  // namespace

StepIndicator::StepIndicator(QuickCleanPhase phase, QWidget* parent) : QWidget(parent), phase_(phase), from_(phase) {
  setObjectName(QLatin1String(names::stepIndicator));
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  animation_.setStartValue(0.0);
  animation_.setEndValue(1.0);
  // The animation's value rises linearly, so it is turned back into elapsed time (0.5 of a 600 ms
  // run gives 0.3 s) before the spring is read. The clamp keeps any spring value outside 0..1 from
  // reaching the painter's opacity.
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    const double seconds = v.toDouble() * animation_.duration() / 1000.0;
    progress_ = std::clamp(kPhaseSpring.value(seconds), 0.0, 1.0);
    update();
  });
  // The last frame is forced to 1, so a finished fade shows only the new phase even if the spring
  // had not quite reached it.
  connect(&animation_, &QVariantAnimation::finished, this, [this] {
    progress_ = 1;
    update();
  });
  //: Accessible name of the steps indicator.
  setAccessibleName(tr("Quick Clean steps"));
}

void StepIndicator::setPhase(QuickCleanPhase phase) {
  // A repeated phase returns early, so it neither restarts a fade under way nor touches the
  // accessible description.
  if (phase == phase_) return;
  // A cross-fade under way starts again from what is on screen now: its target.
  from_ = phase_;
  phase_ = phase;
  // The running fade is stopped before its duration changes. With animations off, `Anim::duration`
  // gives 0, `progress_` becomes 1 and `paintEvent` draws only the new look.
  animation_.stop();
  const int ms = Anim::duration(kPhaseSpring.settleMs());
  progress_ = ms > 0 ? 0 : 1;
  if (ms > 0) {
    animation_.setDuration(ms);
    animation_.start();
  }
  // A screen reader hears the title of the step that is current in the new phase.
  setAccessibleDescription(quickCleanStepTitle(currentQuickCleanStep(phase)));
  update();
}

int StepIndicator::titleWidth(int index) const {
  // The wider of the two weights, so a title turning semibold moves nothing beside it.
  const QString title = quickCleanStepTitle(index);
  return std::max(QFontMetrics(titleFont(true)).horizontalAdvance(title),
                  QFontMetrics(titleFont(false)).horizontalAdvance(title));
}

// Reflects a rectangle about the widget's vertical centre: x becomes width minus right edge. A
// 24-wide circle at x 18 in a 300-wide widget lands at 258.
QRectF StepIndicator::mirrored(const QRectF& placed) const {
  if (layoutDirection() != Qt::RightToLeft) return placed;
  return {width() - placed.right(), placed.top(), placed.width(), placed.height()};
}

QRectF StepIndicator::circleRect(int index) const { return mirrored(leftToRightCircle(index)); }

// Each earlier step moves x past its circle, title gap, title and a connector with spacing on both
// sides. Step 1 starts at 18 + 24 + 8 + w0 + 10 + 48 + 10, with w0 the width of title 0. The
// circle is centred vertically.
QRectF StepIndicator::leftToRightCircle(int index) const {
  qreal x = kStepIndicatorPadH;
  for (int i = 0; i < index; ++i)
    x += kCircle + kTitleGap + titleWidth(i) + kStepIndicatorSpacing + kConnectorWidth + kStepIndicatorSpacing;
  return {x, (height() - kCircle) / 2.0, static_cast<qreal>(kCircle), static_cast<qreal>(kCircle)};
}

QRectF StepIndicator::titleRect(int index) const {
  const QRectF circle = leftToRightCircle(index);
  return mirrored(
      {circle.right() + kTitleGap, 0, static_cast<qreal>(titleWidth(index)), static_cast<qreal>(height())});
}

// The connector after step `index` sits one spacing past that step's title and is centred
// vertically. Only indices before the last step are drawn.
QRectF StepIndicator::connectorRect(int index) const {
  const QRectF circle = leftToRightCircle(index);
  return mirrored({circle.right() + kTitleGap + titleWidth(index) + kStepIndicatorSpacing,
                   (height() - kConnectorHeight) / 2.0, static_cast<qreal>(kConnectorWidth),
                   static_cast<qreal>(kConnectorHeight)});
}

QSize StepIndicator::sizeHint() const {
  // Sums the same pieces that `leftToRightCircle` steps over: padding on both sides, two spacings
  // and a connector between each adjacent pair, and each step's circle, gap and title. The height
  // fits the taller of a circle and a semibold title line.
  int width = 2 * kStepIndicatorPadH + (kQuickCleanStepCount - 1) * (2 * kStepIndicatorSpacing + kConnectorWidth);
  for (int i = 0; i < kQuickCleanStepCount; ++i) width += kCircle + kTitleGap + titleWidth(i);
  const int titleHeight = QFontMetrics(titleFont(true)).height();
  return {width, std::max(kCircle, titleHeight) + 2 * kStepIndicatorPadV};
}

void StepIndicator::paintLook(QPainter* painter, QuickCleanPhase phase) const {
  const QPalette& pal = palette();
  for (int i = 0; i < kQuickCleanStepCount; ++i) {
    const StepLook look = stepLook(i, phase);
    const QRectF circle = circleRect(i);
    painter->setPen(Qt::NoPen);
    // Filled steps take the brand gradient across their own circle; the others take an 8 % tint of
    // the primary colour.
    painter->setBrush(look.filled ? QBrush(Theme::brandGradient(circle, layoutDirection()))
                                  : QBrush(Theme::primary(pal, 0.08)));
    painter->drawEllipse(circle);
    const QColor markColor = look.markWhite ? QColor(Qt::white) : Theme::secondary(pal);
    if (look.checkmark) {
      const qreal side = 12;
      Symbols::paint(painter, QRectF(circle.center().x() - side / 2, circle.center().y() - side / 2, side, side),
                     look.mark, markColor);
    } else {
      painter->setPen(markColor);
      painter->setFont(Theme::font(TextStyle::caption, QFont::Bold));
      painter->drawText(circle, Qt::AlignCenter, look.mark);
    }
    painter->setPen(look.titleSecondary ? Theme::secondary(pal) : Theme::primary(pal));
    painter->setFont(titleFont(look.semibold));
    painter->drawText(titleRect(i), Qt::AlignVCenter | Qt::AlignLeading, quickCleanStepTitle(i));
    // Connectors go only between steps, so there is none after the last.
    if (i + 1 < kQuickCleanStepCount) {
      const QRectF connector = connectorRect(i);
      QPainterPath capsule;
      capsule.addRoundedRect(connector, connector.height() / 2, connector.height() / 2);
      painter->fillPath(capsule, connectorFilled(i, phase) ? QBrush(Theme::brandGradient(connector, layoutDirection()))
                                                           : QBrush(Theme::primary(pal, 0.1)));
    }
  }
}

void StepIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The regular material on a capsule: the window colour lifted a little, with a hairline.
  const QPalette& pal = palette();
  // The half-pixel inset puts the 1-pixel hairline on whole pixels inside the widget, where it
  // cannot be clipped at the edges.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = pal.color(QPalette::Window);
  fill = Theme::isDark(pal) ? fill.lighter(125) : fill.lighter(106);
  fill.setAlphaF(0.9f);
  painter.setBrush(fill);
  painter.setPen(QPen(Theme::primary(pal, 0.08), 1.0));
  painter.drawRoundedRect(r, r.height() / 2, r.height() / 2);

  // During a fade the old look is painted at 1 − progress, and the opacity is then set to progress
  // for the new look painted next. Otherwise the opacity stays at 1 and only the new look is
  // drawn.
  if (progress_ < 1 && from_ != phase_) {
    painter.setOpacity(1 - progress_);
    paintLook(&painter, from_);
    painter.setOpacity(progress_);
  }
  paintLook(&painter, phase_);
}

}  // namespace tolvex
