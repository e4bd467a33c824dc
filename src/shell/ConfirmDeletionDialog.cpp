#include "shell/ConfirmDeletionDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/Buttons.h"
#include "app/components/ScrollStyle.h"
#include "app/components/SymbolView.h"
#include "app/theme/Theme.h"
#include "model/SafetyVerdict.h"
#include "shell/ConfirmDeletionDelegate.h"
#include "views/cleanup/logic/ReviewGroups.h"

namespace tolvex {

namespace {

// The list on a transparent viewport, with a slim scroll bar that sits inside the field.
class ConfirmList : public QListView {
 public:
  explicit ConfirmList(QWidget* parent) : QListView(parent) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    verticalScrollBar()->setSingleStep(12);
    styleThinScrollBar(this);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QListView::resizeEvent(event);
    scheduleDelayedItemsLayout();  // row heights depend on the width (wrapped reasons)
  }
  void changeEvent(QEvent* event) override {
    QListView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) styleThinScrollBar(this);
  }
};

// The list's inset field: a rounded area of the base colour with a hairline border.
class ListField : public QWidget {
 public:
  explicit ListField(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(palette().color(QPalette::Base));
    painter.setPen(QPen(Theme::primary(palette(), 0.1), 1.0));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
};

// The text beside the review checkbox: rich text (the word Review in bold) that toggles the box
// when clicked, as a checkbox's own text would.
class ToggleLabel : public QLabel {
 public:
  ToggleLabel(QCheckBox* box, QWidget* parent) : QLabel(parent), box_(box) {
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && box_->isEnabled())
      box_->click();
    QLabel::mouseReleaseEvent(event);
  }

 private:
  QCheckBox* box_;
};

}  // namespace

ConfirmDeletionDialog::ConfirmDeletionDialog(AppState& state, DeletionPlan plan, QWidget* parent)
    : QDialog(parent),
      state_(state),
      plan_(std::move(plan)),
      model_(new ConfirmDeletionModel(plan_, state.environment().places.home, this)) {
  setObjectName(QLatin1String(names::confirmDeletionDialog));
  setWindowModality(Qt::WindowModal);
  setWindowTitle(plan_.title);
  setFixedSize(kWidth, kHeight);
  setSizeGripEnabled(false);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(16);
  column->addLayout(buildHeader());
  column->addWidget(buildList(), 1);
  addNotes(column);
  column->addLayout(buildFooter());

  connect(cancel_, &QPushButton::clicked, this, &ConfirmDeletionDialog::reject);
  connect(delete_, &QPushButton::clicked, this, &ConfirmDeletionDialog::confirm);
  // The subtitle and the button follow the "permanentDelete" setting while the sheet is open.
  connect(&state_, &AppState::changed, this, &ConfirmDeletionDialog::refresh);
  connect(&state_, &AppState::planChanged, this, &ConfirmDeletionDialog::followPlan);
  refresh();
}

// The trash symbol beside the plan's title and the subtitle that says where the items go.
QHBoxLayout* ConfirmDeletionDialog::buildHeader() {
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  auto* symbol = new SymbolView(QStringLiteral("trash.circle.fill"), Theme::danger(), 34, this);
  symbol->setGradientFill(true);
  header->addWidget(symbol, 0, Qt::AlignVCenter);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  auto* title = new QLabel(plan_.title, this);
  title->setObjectName(QLatin1String(names::confirmTitle));
  title->setTextFormat(Qt::PlainText);
  title->setWordWrap(true);  // a long title (an application's name) must not widen the fixed sheet
  Theme::setTextStyle(title, TextStyle::title2, QFont::Bold);
  subtitle_ = new QLabel(this);
  subtitle_->setObjectName(QLatin1String(names::confirmSubtitle));
  subtitle_->setTextFormat(Qt::PlainText);
  subtitle_->setWordWrap(true);
  Theme::setTextStyle(subtitle_, TextStyle::body);
  Theme::setForeground(subtitle_, Tone::secondary);
  titles->addWidget(title);
  titles->addWidget(subtitle_);
  header->addLayout(titles, 1);
  return header;
}

QWidget* ConfirmDeletionDialog::buildList() {
  auto* field = new ListField(this);
  auto* fieldLayout = new QVBoxLayout(field);
  fieldLayout->setContentsMargins(1, 1, 1, 1);
  list_ = new ConfirmList(field);
  list_->setObjectName(QLatin1String(names::confirmList));
  list_->setItemDelegate(new ConfirmDeletionDelegate(list_));
  list_->setModel(model_);
  fieldLayout->addWidget(list_);
  field->setMinimumHeight(kListMinimumHeight);
  return field;
}

// The tick that accepts the items marked Review, and the note on the protected ones, where there are any.
void ConfirmDeletionDialog::addNotes(QVBoxLayout* column) {
  const auto reviewCount = static_cast<int64_t>(confirm::itemsOf(plan_, Risk::review).size());
  const auto protectedCount = static_cast<int64_t>(confirm::itemsOf(plan_, Risk::protected_).size());

  if (reviewCount > 0) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    reviewToggle_ = new QCheckBox(this);
    reviewToggle_->setObjectName(QLatin1String(names::confirmReviewToggle));
    auto* text = new ToggleLabel(reviewToggle_, this);
    text->setObjectName(QLatin1String(names::confirmReviewText));
    text->setText(tr("I’ve reviewed the %Ln item(s) marked <b>Review</b> and want to delete them", nullptr,
                     pluralCount(reviewCount)));
    Theme::setTextStyle(text, TextStyle::body);
    reviewToggle_->setAccessibleName(text->text().remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")));
    row->addWidget(reviewToggle_, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    column->addLayout(row);
    connect(reviewToggle_, &QCheckBox::toggled, this, &ConfirmDeletionDialog::setAcceptedReview);
  }

  if (protectedCount > 0) {
    auto* note = new SymbolLabel(tr("%Ln protected item(s) won’t be touched.", nullptr, pluralCount(protectedCount)),
                                 QStringLiteral("lock.fill"), this);
    note->setObjectName(QLatin1String(names::confirmProtectedNote));
    note->setTextStyle(TextStyle::callout);
    note->setColor(Theme::danger());
    column->addWidget(note);
  }
}

// The total, Cancel and Delete.
QHBoxLayout* ConfirmDeletionDialog::buildFooter() {
  auto* footer = new QHBoxLayout;
  footer->setSpacing(8);
  total_ = new QLabel(this);
  total_->setObjectName(QLatin1String(names::confirmTotal));
  total_->setFont(Theme::monospacedDigitFont(TextStyle::headline));
  footer->addWidget(total_);
  footer->addStretch(1);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName(QLatin1String(names::confirmCancel));
  // Return presses Delete, the default, unless the user has moved to Cancel: a focused Cancel stands
  // in for the default while it has the focus, so Return there never deletes.
  cancel_->setAutoDefault(true);
  cancel_->setDefault(false);
  footer->addWidget(cancel_);
  delete_ = new DestructiveButton(QString(), this);
  delete_->setObjectName(QLatin1String(names::confirmDelete));
  delete_->setDefault(true);
  footer->addWidget(delete_);
  // Cancel matches the capsule beside it in text size and height.
  cancel_->setFont(Theme::font(TextStyle::body));
  cancel_->setMinimumSize(
      std::max(cancel_->fontMetrics().horizontalAdvance(cancel_->text()) + 2 * 16, cancel_->sizeHint().width()),
      delete_->sizeHint().height());
  return footer;
}

void ConfirmDeletionDialog::refresh() {
  const bool accepted = model_->acceptedReview();
  // Items that never go to the Trash (a rule's regenerable folders) are told so, not promised an undo.
  const bool permanent = state_.permanentDelete() || confirm::removedForGood(plan_, accepted);
  const QString subtitle = permanent
                               ? tr("These will be deleted permanently. They can't be recovered.")
                               : tr("They'll go to the Trash (regenerable caches are deleted directly). You can undo "
                                    "this from History.");
  if (subtitle_->text() != subtitle) subtitle_->setText(subtitle);
  const QString button = permanent ? tr("Delete Permanently") : tr("Delete");
  if (delete_->text() != button) {
    delete_->setText(button);
    delete_->updateGeometry();
  }
  total_->setText(tr("Total: %1").arg(confirm::byteText(confirm::bytesToDelete(plan_, accepted))));
  delete_->setEnabled(confirm::deletableCount(plan_, accepted) > 0);
}

void ConfirmDeletionDialog::setAcceptedReview(bool on) {
  model_->setAcceptedReview(on);
  refresh();
}

void ConfirmDeletionDialog::confirm() {
  if (!delete_->isEnabled()) return;
  // AppState ignores a plan that is no longer the pending one; clearing the plan closes this sheet.
  setResult(QDialog::Accepted);
  state_.confirmDeletion(plan_, model_->acceptedReview());
  if (isVisible()) QDialog::done(QDialog::Accepted);
}

void ConfirmDeletionDialog::reject() {
  // Only this sheet's own plan is dismissed: a newer plan that replaced it keeps its own sheet.
  if (state_.plan() && state_.plan()->id == plan_.id) state_.dismissPlan();
  QDialog::reject();
}

void ConfirmDeletionDialog::followPlan() {
  if (state_.plan() && state_.plan()->id == plan_.id) return;
  if (isVisible()) QDialog::done(result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace tolvex
