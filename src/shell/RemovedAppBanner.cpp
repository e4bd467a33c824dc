/*
 * A floating card that offers to clean up what a removed app left behind: a tile, a title with the
 * app's name and total size, one line of the items' distinct labels, and Not Now and Review
 * buttons. It is visible only while AppState holds a removed app and refreshes on
 * removedAppChanged; Not Now clears the removed app and Review asks AppState to plan the
 * leftovers. The owner positions it with placeIn, and the banner keeps that area so that each
 * later refresh places it again at the height a new title needs. It paints its own rounded
 * background and border under a drop shadow.
 */
#include "shell/RemovedAppBanner.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <set>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/Buttons.h"
#include "app/components/GradientTile.h"
#include "app/theme/Theme.h"
#include "system/RemovedApp.h"

namespace tolvex {

RemovedAppBanner::RemovedAppBanner(AppState& state, QWidget* parent) : QFrame(parent), state_(state) {
  setObjectName(QLatin1String(names::removedAppBanner));
  setMaximumWidth(kMaxWidth);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 14, 14, 14);
  row->setSpacing(14);
  row->addWidget(new GradientTile(QStringLiteral("puzzlepiece.extension.fill"), 20, 44, 12, this), 0, Qt::AlignVCenter);

  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  title_ = new QLabel(this);
  title_->setObjectName(QLatin1String(names::removedAppTitle));
  Theme::setTextStyle(title_, TextStyle::headline);
  title_->setWordWrap(true);  // a long name wraps rather than being cut
  labels_ = new QLabel(this);
  labels_->setObjectName(QLatin1String(names::removedAppLabels));
  Theme::setTextStyle(labels_, TextStyle::caption);
  Theme::setForeground(labels_, Tone::secondary);
  // A minimum width of one keeps the label from demanding the width of its whole text; the text is
  // cut by hand to whatever width it gets.
  labels_->setMinimumWidth(1);  // one line, cut at the end (see refresh)
  column->addWidget(title_);
  column->addWidget(labels_);
  row->addLayout(column, 1);
  row->addSpacing(12);

  //: Button: dismiss the banner for now.
  auto* notNow = new QPushButton(tr("Not Now"), this);
  notNow->setObjectName(QLatin1String(names::removedAppNotNow));
  notNow->setFlat(true);
  notNow->setAutoDefault(false);
  Theme::setForeground(notNow, Tone::secondary);
  //: Button (verb phrase).
  auto* review = new PrimaryButton(tr("Review and Remove…"), false, this);
  review->setObjectName(QLatin1String(names::removedAppReview));
  row->addWidget(notNow);
  row->addWidget(review);
  connect(notNow, &QPushButton::clicked, this, [this] { state_.clearRemovedApp(); });
  connect(review, &QPushButton::clicked, this, [this] { state_.planLeftovers(); });

  // The shadow's alpha is int(0.18 * 255), which is 45 after truncation, 8 px below the card with
  // a blur of 20.
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setColor(QColor(0, 0, 0, int(0.18 * 255)));
  shadow->setBlurRadius(20);
  shadow->setOffset(0, 8);
  setGraphicsEffect(shadow);

  // Connected before the first refresh, which applies the current state: hidden when no app was
  // removed.
  connect(&state_, &AppState::removedAppChanged, this, &RemovedAppBanner::refresh);
  refresh();
}

QString RemovedAppBanner::titleText(const RemovedApp& app) {
  //: %1 is an application's name, %2 a size.
  return tr("%1 was removed, but left %2 behind").arg(QString::fromStdString(app.name), bytesText(app.totalSize()));
}

// The std::set drops repeated labels and sorts the rest. Items labelled "Caches", "Preferences",
// "Caches" give "Caches · Preferences"; no items give an empty string.
QString RemovedAppBanner::labelsText(const RemovedApp& app) {
  std::set<QString> labels;
  for (const RelatedItem& item : app.items) labels.insert(QString::fromStdString(item.label));
  QStringList list(labels.begin(), labels.end());
  return list.join(QStringLiteral(" · "));
}

// Without an app the banner hides and nothing else is touched. Before the first layout the label
// can be almost no width at all, so the text is cut to at least 200 px; placeIn cuts it again at
// the real width. The tooltip keeps the full list.
void RemovedAppBanner::refresh() {
  const RemovedApp* app = state_.removedApp();
  setVisible(app != nullptr);
  if (!app) return;
  title_->setText(titleText(*app));
  const QString labels = labelsText(*app);
  labels_->setToolTip(labels);
  labels_->setText(labels_->fontMetrics().elidedText(labels, Qt::ElideRight, std::max(labels_->width(), 200)));
  // A longer name may wrap the title onto another line: the height is worked out again for it.
  if (area_.isValid()) placeIn(area_);
  // Keeps the banner above the sibling widgets it floats over.
  raise();
}

// Centres the card 16 px below the area's top, leaving at least 16 px on each side. With a 400 px
// area and kMaxWidth larger than that, the width is 368 and x is area.x() + 16.
void RemovedAppBanner::placeIn(const QRect& area) {
  area_ = area;
  const int width = std::min(kMaxWidth, area.width() - 32);
  int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
  setGeometry(area.x() + (area.width() - width) / 2, area.y() + 16, width, height);
  // The layout's estimate gives the wrapped title the width it would like, not the one it gets
  // beside the buttons: once laid out, the banner grows by whatever the title still lacks.
  layout()->activate();
  // For example, if the title needs 40 px at its real width but was given 20, the banner grows by
  // 20 and its layout runs again.
  const int lacking = title_->heightForWidth(title_->width()) - title_->height();
  if (lacking > 0) {
    height += lacking;
    resize(width, height);
    layout()->activate();
  }
  // Cut the labels again now that the layout has given them their real width.
  if (state_.removedApp()) {
    const QString labels = labelsText(*state_.removedApp());
    labels_->setText(labels_->fontMetrics().elidedText(labels, Qt::ElideRight, labels_->width()));
  }
}

void RemovedAppBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // Half-pixel insets put the one-pixel border on pixel centres, so the antialiased outline stays
  // sharp; the corner radius is 16.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  painter.fillPath(shape, palette().window());
  QColor border = palette().windowText().color();
  border.setAlphaF(0.08);
  painter.setPen(QPen(border, 1));
  painter.drawPath(shape);
}

}  // namespace tolvex
