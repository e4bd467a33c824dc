#include "views/cleanup/Promise.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

#include "app/ObjectNames.h"
#include "app/components/SymbolView.h"

namespace tolvex {

Promise::Promise(const QString& symbol, const QString& title, const ThemeColor& tint, QWidget* parent)
    : QWidget(parent), label_(new SymbolLabel(title, symbol, this)), tint_(tint) {
  setObjectName(QLatin1String(names::idlePromise));
  setAttribute(Qt::WA_TranslucentBackground);
  // Three promises side by side may not fit in a narrow window or a longer language: each then wraps
  // its words rather than cutting them off.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  label_->label()->setWordWrap(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 7, 12, 7);
  row->addWidget(label_);
  label_->setTextStyle(TextStyle::callout);
  Theme::setForeground(label_, Tone::secondary);
}

QSize Promise::sizeHint() const {
  // A wrapping label asks for a narrow, taller shape of its own accord, even with room to spare.
  const QMargins margins = layout()->contentsMargins();
  const int line = QFontMetrics(label_->label()->font()).horizontalAdvance(label_->text()) + 1;
  const int width = margins.left() + label_->symbolView()->sizeHint().width() + 6 + line + margins.right();
  return {width, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : QWidget::sizeHint().height()};
}

QString Promise::symbol() const { return label_->symbol(); }
QString Promise::title() const { return label_->text(); }

void Promise::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::withOpacity(tint_.resolve(palette()), 0.1));
  const QRectF r = rect();
  const qreal radius = std::min(r.height() / 2, 15.0);
  painter.drawRoundedRect(r, radius, radius);
}

}  // namespace tolvex
