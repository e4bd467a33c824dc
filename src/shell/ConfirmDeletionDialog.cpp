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
#include <QScreen>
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
#include "shell/logic/WindowSize.h"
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
  fitScreen(parent);
}

// The sheet opens at its designed size where the free area of its window's screen holds it, less the
// frame the desktop draws around that window; on a smaller screen it opens as large as the area
// holds, the list taking what is left and scrolling. It can be resized either way.
void ConfirmDeletionDialog::fitScreen(QWidget* parent) {
  QWidget* host = parent ? parent->window() : nullptr;
  QScreen* screen = host ? host->screen() : this->screen();
  QSize available = screen ? screen->availableGeometry().size() : QSize();
  if (host && host->isVisible()) available -= host->frameGeometry().size() - host->size();
  resize(openingSize(QSize(kWidth, kHeight), minimumSizeHint(), available));
}

// Placed over its window, the sheet is kept wholly within the screen's free area, frame included.
void ConfirmDeletionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!screen()) return;
  const QRect area = screen()->availableGeometry();
  const QRect frame = frameGeometry();
  auto within = [](int at, int length, int start, int room) {
    return std::max(start, std::min(at, start + room - length));
  };
  const QPoint place(within(frame.x(), frame.width(), area.x(), area.width()),
                     within(frame.y(), frame.height(), area.y(), area.height()));
  if (place != frame.topLeft()) move(place);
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
  //: The name a screen reader gives the deletion sheet's list of the items it would delete or keep.
  list_->setAccessibleName(tr("Items to delete"));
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
    //: Check box; %Ln is the number of items marked Review (the badge's word, in bold).
    text->setText(tr("I’ve reviewed the %Ln items marked <b>Review</b> and want to delete them", nullptr,
                     pluralCount(reviewCount)));
    Theme::setTextStyle(text, TextStyle::body);
    reviewToggle_->setAccessibleName(text->text().remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")));
    row->addWidget(reviewToggle_, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    column->addLayout(row);
    connect(reviewToggle_, &QCheckBox::toggled, this, &ConfirmDeletionDialog::setAcceptedReview);
  }

  if (protectedCount > 0) {
    //: %Ln is the number of protected items.
    auto* note = new SymbolLabel(tr("%Ln protected items won’t be touched.", nullptr, pluralCount(protectedCount)),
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
  //: Button (verb).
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
  const bool setting = state_.permanentDelete();
  model_->setDeletePermanently(setting);
  // Items that never go to the Trash (a rule's regenerable folders) are told so, not promised an undo;
  // those a link led to go to the Trash whatever the setting, and are not told they go for good.
  const confirm::Telling telling = confirm::telling(plan_, accepted, setting);
  QString subtitle;
  switch (telling) {
    case confirm::Telling::trash:
      subtitle =
          tr("They'll go to the Trash (regenerable caches are deleted directly). You can undo this from "
             "History.");
      break;
    case confirm::Telling::forGood: subtitle = tr("These will be deleted permanently. They can't be recovered."); break;
    case confirm::Telling::forGoodButLinked:
      subtitle =
          tr("These will be deleted permanently, except those a link led to: they go to the Trash, and you "
             "can undo that from History.");
      break;
  }
  if (subtitle_->text() != subtitle) subtitle_->setText(subtitle);
  //: Button (verb phrase): delete without the Trash.
  const QString button = telling == confirm::Telling::trash ? tr("Delete") : tr("Delete Permanently");
  if (delete_->text() != button) {
    delete_->setText(button);
    delete_->updateGeometry();
  }
  //: %1 is the total size to delete.
  total_->setText(tr("Total: %1").arg(bytesText(confirm::bytesToDelete(plan_, accepted))));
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
