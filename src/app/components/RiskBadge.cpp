/*
 * Draws a risk badge through static helpers that need no widget, so a table delegate can paint the
 * same badge into a cell. `sizeFor` and `paint` share the font metrics, so the capsule, icon and
 * text always fit the computed size. The widget itself only stores its risk and form, reports
 * `sizeFor` as its hint, and paints through `paint` into its own rect. `refresh` sets the symbol
 * tag, accessible name and tooltip.
 */
#include "app/components/RiskBadge.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "app/ObjectNames.h"
#include "app/theme/Symbols.h"

namespace tolvex {
namespace {
// Capsule padding left and right, padding above and below, and the gap between symbol and text.
constexpr int kPadH = 7;
constexpr int kPadV = 2;
constexpr int kGap = 4;

// The symbol is one pixel shorter than a line of the badge font.
int symbolSize(const QFontMetrics& fm) { return fm.height() - 1; }
}  // namespace

RiskBadge::RiskBadge(Risk risk, bool compact, QWidget* parent) : QWidget(parent), risk_(risk), compact_(compact) {
  setObjectName(QLatin1String(names::riskBadge));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  refresh();
}

void RiskBadge::refresh() {
  Symbols::tag(this, symbol(risk_));
  setAccessibleName(text(risk_));
  // The compact form has no words; its tooltip carries them.
  setToolTip(compact_ ? text(risk_) : QString());
  updateGeometry();
  update();
}

// The label is translated under the context "Risk".
QString RiskBadge::text(Risk risk) { return QCoreApplication::translate("Risk", label(risk)); }

QString RiskBadge::symbol(Risk risk) {
  switch (risk) {
    case Risk::safe: return QStringLiteral("checkmark.shield.fill");
    case Risk::review: return QStringLiteral("exclamationmark.triangle.fill");
    case Risk::protected_: return QStringLiteral("lock.fill");
  }
  // Reached only for a value outside the three enumerators.
  return QStringLiteral("checkmark.shield.fill");
}

ThemeColor RiskBadge::color(Risk risk) { return Theme::colorFor(risk); }

QFont RiskBadge::badgeFont() { return Theme::font(TextStyle::caption, QFont::DemiBold); }

QSize RiskBadge::sizeFor(Risk risk, bool compact) {
  const QFontMetrics fm(badgeFont());
  const int icon = symbolSize(fm);
  if (compact) return {icon, icon};
  // Example: with a font height of 15 the symbol is 14; compact gives 14×14, full gives width 32
  // plus the text's advance and height 19.
  return {kPadH + icon + kGap + fm.horizontalAdvance(text(risk)) + kPadH, fm.height() + 2 * kPadV};
}

void RiskBadge::paint(QPainter* painter, const QRect& rect, Risk risk, bool compact, const QPalette& palette,
                      Qt::LayoutDirection direction) {
  const QSize size = sizeFor(risk, compact);
  const QFont font = badgeFont();
  const QFontMetrics fm(font);
  const int icon = symbolSize(fm);
  const bool rtl = direction == Qt::RightToLeft;
  // In right-to-left the badge sits flush with the rect's right edge; the +1 is needed because
  // QRect::right() is left + width − 1. The badge keeps its natural size whatever the rect's size.
  const int x = rtl ? rect.right() - size.width() + 1 : rect.left();
  const QRect badge(x, rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height());
  const QColor tint = color(risk).resolve(palette);

  // State is saved so a delegate's painter is returned unchanged, including on the compact early
  // return.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (compact) {
    Symbols::paint(painter, QRectF(badge), symbol(risk), tint);
    painter->restore();
    return;
  }
  QPainterPath capsule;
  // A radius of half the height gives fully round ends.
  capsule.addRoundedRect(QRectF(badge), badge.height() / 2.0, badge.height() / 2.0);
  painter->fillPath(capsule, Theme::withOpacity(tint, 0.13));
  const int iconX = rtl ? badge.right() - kPadH - icon + 1 : badge.left() + kPadH;
  const QRectF iconRect(iconX, badge.top() + (badge.height() - icon) / 2.0, icon, icon);
  Symbols::paint(painter, iconRect, symbol(risk), tint);
  // This equals the text's advance from `sizeFor`, so the label fits exactly.
  const int textWidth = badge.width() - 2 * kPadH - icon - kGap;
  // In right-to-left the symbol moves to the right end and the text starts at the left padding.
  const int textX = rtl ? badge.left() + kPadH : badge.left() + kPadH + icon + kGap;
  painter->setFont(font);
  painter->setPen(tint);
  painter->drawText(QRect(textX, badge.top(), textWidth, badge.height()), Qt::AlignVCenter | Qt::AlignLeft, text(risk));
  painter->restore();
}

QSize RiskBadge::sizeHint() const { return sizeFor(risk_, compact_); }

void RiskBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(&painter, rect(), risk_, compact_, palette(), layoutDirection());
}

}  // namespace tolvex
