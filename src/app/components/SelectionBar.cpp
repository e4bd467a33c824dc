/*
 * Shows a summary of a multi-selection, with its actions, in a bar. setValues is the only way the
 * content changes: it stores the values and hides the bar below a count of 1. Otherwise it fills
 * the count and byte labels, shows or hides the second button and retitles the main one. Button
 * presses are forwarded as the three request signals without the bar acting on anything itself.
 * The Deselect button's colour lives in a style sheet that changeEvent rebuilds on every palette
 * change.
 */
#include "app/components/SelectionBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/Buttons.h"
#include "app/theme/Theme.h"
#include "model/FileNode.h"
#include "platform/Saturating.h"

namespace tolvex {

SelectionBar::SelectionBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QLatin1String(names::selectionBar));
  setProperty(names::keepClearOfToast, true);
  setAttribute(Qt::WA_StyledBackground, false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);

  count_ = new QLabel(this);
  count_->setObjectName(QLatin1String(names::selectionBarCount));
  Theme::setTextStyle(count_, TextStyle::callout, QFont::DemiBold);
  row->addWidget(count_);

  size_ = new QLabel(this);
  size_->setObjectName(QLatin1String(names::selectionBarSize));
  size_->setFont(Theme::monospacedDigitFont(TextStyle::callout));
  Theme::setForeground(size_, Tone::secondary);
  row->addWidget(size_);
  row->addStretch(1);

  //: Button (verb): clear the selection.
  deselect_ = new QPushButton(tr("Deselect"), this);
  deselect_->setObjectName(QLatin1String(names::selectionBarDeselect));
  deselect_->setFlat(true);
  deselect_->setAutoDefault(false);
  deselect_->setCursor(Qt::PointingHandCursor);
  deselect_->setFocusPolicy(Qt::TabFocus);  // reached by Tab, where the ring below shows it
  styleDeselect();
  row->addWidget(deselect_);

  secondary_ = new QPushButton(this);
  secondary_->setObjectName(QLatin1String(names::selectionBarSecondary));
  secondary_->setAutoDefault(false);
  secondary_->setMinimumHeight(28);
  secondary_->hide();
  row->addWidget(secondary_);

  action_ = new PrimaryButton(QString(), false, this);
  action_->setObjectName(QLatin1String(names::selectionBarAction));
  row->addWidget(action_);

  connect(deselect_, &QPushButton::clicked, this, &SelectionBar::clearRequested);
  connect(secondary_, &QPushButton::clicked, this, &SelectionBar::secondaryRequested);
  connect(action_, &QPushButton::clicked, this, &SelectionBar::actionRequested);
  // Applying the default values (count 0) keeps the bar hidden until the host sets a count.
  setValues(values_);
}

SelectionBar::Values SelectionBar::deletionValues(const std::vector<FileNode*>& nodes) {
  Values values;
  // The count is the vector's length, so a node listed twice is counted, and its size added,
  // twice.
  values.count = static_cast<int>(nodes.size());
  for (const FileNode* n : nodes) values.size = saturatingAdd(values.size, get(n->size));
  //: Button (verb) opening the deletion sheet.
  values.actionTitle = tr("Delete…");
  return values;
}

void SelectionBar::setValues(const Values& values) {
  values_ = values;
  // The bar returns before touching the labels, so while hidden it keeps its previous texts.
  if (values.count < 1) {
    hide();
    return;
  }
  count_->setText(selectedText(values.count));
  size_->setText(bytesText(values.size));
  // Text, help and enabled state are updated only when a title is given. A hidden second button
  // keeps the ones it had before.
  secondary_->setVisible(values.secondaryTitle.has_value());
  if (values.secondaryTitle) {
    secondary_->setText(*values.secondaryTitle);
    secondary_->setToolTip(values.secondaryHelp);
    secondary_->setEnabled(values.secondaryEnabled);
  }
  // The title is set only when it differs. updateGeometry then asks the layout to measure the
  // button again, because a new title can change its width.
  if (action_->text() != values.actionTitle) {
    action_->setText(values.actionTitle);
    action_->updateGeometry();
  }
  show();
}

void SelectionBar::paintEvent(QPaintEvent*) {
  // The bar material: the window colour, slightly translucent over what lies behind, with a hairline
  // along the top edge.
  QPainter painter(this);
  // The window colour is drawn at 0.92 opacity, so content behind the bar shows faintly through
  // it.
  painter.fillRect(rect(), Theme::withOpacity(palette().color(QPalette::Window), 0.92));
  painter.fillRect(QRect(0, 0, width(), 1), Theme::primary(palette(), 0.12));
}

namespace {
// Alpha is written as 0–255, an integer range that style-sheet rgba() accepts.
QString cssColor(const QColor& c) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
}  // namespace

void SelectionBar::styleDeselect() {
  // A style sheet keeps the button from following palette changes on its own, so the text colour is
  // written into it, and written again whenever the bar's palette changes (light and dark).
  deselect_->setStyleSheet(
      QStringLiteral("QPushButton { border: none; padding: 2px 4px; color: %1; }"
                     "QPushButton:focus { border: 2px solid palette(highlight); border-radius: 5px;"
                     " padding: 0px 2px; }")
          .arg(cssColor(Theme::secondary(palette()))));
}

void SelectionBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The style sheet is rebuilt after the base class has applied the change, so the secondary
  // colour is taken from the new palette.
  if (event->type() == QEvent::PaletteChange) styleDeselect();
}

}  // namespace tolvex
