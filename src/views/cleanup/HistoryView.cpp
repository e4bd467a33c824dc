/*
 * Builds the History screen: a page header with Clear History, a card listing what the last run
 * could not delete, a red note for a refused restore, and the HistoryTable. The table's
 * restoreRequested reaches restore, which asks the DeletionHistory to put the item back and shows
 * the refusal, if any, above the table. AppState's historyChanged reloads the table and
 * failuresChanged rebuilds the card. Restore buttons are never stored; repainting the viewport
 * after a restore or on window activation makes each row ask again.
 */
#include "views/cleanup/HistoryView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/Card.h"
#include "app/components/ElidedLabel.h"
#include "app/components/EmptyNote.h"
#include "app/components/PageHeader.h"
#include "app/components/SymbolView.h"
#include "app/theme/Theme.h"
#include "engines/DeletionHistory.h"
#include "model/DisplayPath.h"
#include "views/cleanup/HistoryTable.h"

namespace tolvex {
namespace {

// One failure row: a danger symbol beside the shortened path and, under it, the reason, which
// wraps.
QWidget* failureRow(const DeletionFailure& failure, std::string_view home, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QLatin1String(names::historyFailureRow));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  auto* symbol = new SymbolView(QStringLiteral("xmark.octagon.fill"), Theme::danger(), 14, row);
  // Aligned to the top, so the symbol stays by the path when the reason wraps onto more lines.
  line->addWidget(symbol, 0, Qt::AlignTop);
  auto* text = new QVBoxLayout;
  text->setContentsMargins(0, 0, 0, 0);
  text->setSpacing(1);
  // Elided in the middle, so both the start of the path and the item's name stay visible.
  auto* path = new ElidedLabel(QString::fromUtf8(displayPath(failure.path, home)), row);
  path->setObjectName(QLatin1String(names::historyFailurePath));
  path->setElideMode(Qt::ElideMiddle);
  Theme::setTextStyle(path, TextStyle::body);
  text->addWidget(path);
  auto* reason = new QLabel(reasonText(failure.reason), row);
  reason->setObjectName(QLatin1String(names::historyFailureReason));
  reason->setWordWrap(true);
  Theme::setTextStyle(reason, TextStyle::caption);
  Theme::setForeground(reason, Tone::secondary);
  text->addWidget(reason);
  // Stretch 1 gives the text all the width the symbol does not use.
  line->addLayout(text, 1);
  return row;
}

// What the user reads when a restore is refused: the item and the store's reason.
QString restoreRefusedText(const HistoryEntry& entry, const RestoreFailure& failure) {
  QString reason = reasonText(failure.reason);
  // The reason becomes a full sentence before the second one follows. Example: "Name taken"
  // becomes "Name taken.".
  if (!reason.endsWith(QLatin1Char('.'))) reason += QLatin1Char('.');
  //: %1 is an item's name, %2 the reason.
  return HistoryView::tr("“%1” wasn’t restored. %2").arg(historyItemName(entry.originalPath), reason);
}

}  // namespace

HistoryView::HistoryView(AppState& state, DeletionHistory& history, QWidget* parent)
    : Screen(state, parent), history_(history) {
  setObjectName(QLatin1String(names::historyView));
  QVBoxLayout* column = ambientPage();
  // The page widget that ambientPage's layout belongs to parents every part added below.
  QWidget* page = column->parentWidget();
  column->setSpacing(14);

  auto* header = new PageHeader(
      tr("History"),
      tr("Everything Tolvex has deleted. Anything still in the Trash can be restored to its original location."), page);
  header->setContentsMargins(24, 24, 24, 0);
  //: Button (verb phrase).
  clear_ = new QPushButton(tr("Clear History"), header);
  clear_->setObjectName(QLatin1String(names::historyClear));
  clear_->setAutoDefault(false);
  header->addTrailing(clear_);
  column->addWidget(header);

  // The card sits in its own box that carries the side margins; showFailures hides that box, so no
  // margin is left when the card is hidden.
  auto* failuresBox = new QWidget(page);
  auto* failuresMargins = new QVBoxLayout(failuresBox);
  failuresMargins->setContentsMargins(24, 0, 24, 0);
  failures_ = new Card(16, failuresBox);
  failures_->setObjectName(QLatin1String(names::historyFailures));
  failures_->body()->setSpacing(6);
  auto* heading = new QLabel(tr("Couldn’t be deleted in the last operation"), failures_);
  Theme::setTextStyle(heading, TextStyle::headline);
  failures_->body()->addWidget(heading);
  // The rows get a widget of their own, so showFailures can empty and refill it without touching
  // the heading.
  failureRows_ = new QWidget(failures_);
  auto* rows = new QVBoxLayout(failureRows_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(6);
  failures_->body()->addWidget(failureRows_);
  failuresMargins->addWidget(failures_);
  column->addWidget(failuresBox);

  restoreNote_ = new QLabel(page);
  restoreNote_->setObjectName(QLatin1String(names::historyRestoreNote));
  restoreNote_->setWordWrap(true);
  restoreNote_->setContentsMargins(24, 0, 24, 0);
  Theme::setTextStyle(restoreNote_, TextStyle::callout);
  Theme::setForeground(restoreNote_, Theme::danger());
  restoreNote_->hide();
  column->addWidget(restoreNote_);

  // The table is given the home folder, so paths read from "~".
  table_ = new HistoryTable(history_, state.environment().places.home, page);
  table_->setObjectName(QLatin1String(names::historyTable));
  table_->setAccessibleName(tr("History"));
  column->addWidget(table_, 1);
  // The note sits over the table; refresh shows it only when there are no entries.
  emptyNote_ = EmptyNote::over(table_, QStringLiteral("clock.arrow.circlepath"));
  //: Empty state.
  emptyNote_->setTexts(tr("No deletions recorded"),
                       tr("What Tolvex moves to the Trash or deletes is listed here, and whatever is still in "
                          "the Trash can be put back from this list. Clearing the list deletes no file."));

  connect(clear_, &QPushButton::clicked, this, &HistoryView::clearHistory);
  connect(table_, &HistoryTable::restoreRequested, this, &HistoryView::restore);
  // The rows follow the history store and the card the last run; nothing else the application
  // publishes changes them. The Restore buttons are decided again at each paint of a row.
  connect(&state, &AppState::historyChanged, table_, &HistoryTable::reload);
  connect(&state, &AppState::failuresChanged, this, &HistoryView::showFailures);
  // Called once here so the card matches failures that were already recorded before the screen was
  // built.
  showFailures();
}

void HistoryView::restore(const HistoryEntry& given) {
  // The entry is copied first: a successful restore changes the store the reference points into.
  const HistoryEntry entry = given;
  // A returned failure means the store refused; no failure means the item was put back, and any
  // earlier note is hidden.
  if (auto failure = history_.restore(entry)) {
    restoreNote_->setText(restoreRefusedText(entry, *failure));
    restoreNote_->show();
  } else {
    restoreNote_->hide();
  }
  // The row's Restore cell is decided again at the repaint.
  table_->viewport()->update();
}

bool HistoryView::restoreLatest() {
  HistoryModel* model = table_->historyModel();
  // The top row comes first, so the first restorable row found is the one restored.
  for (int row = 0; row < model->rowCount(); ++row) {
    const HistoryEntry* entry = model->entry(row);
    if (!entry || !model->restorable(row)) continue;
    const QModelIndex index = table_->itemIndex(row);
    // The current cell goes to the item column, as the keys would place it, so the row is read by
    // its item.
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollTo(index);
    table_->setFocus(Qt::OtherFocusReason);
    restore(*entry);
    return true;
  }
  return false;
}

void HistoryView::clearHistory() {
  // Only the store's list is emptied; files and the Trash are not touched.
  history_.setEntries({});
  // A failed save leaves the old file; the list on screen is empty either way.
  [[maybe_unused]] const int unsaved = history_.save();
  restoreNote_->hide();
  refresh();
}

void HistoryView::refresh() {
  // The Clear button and the empty note both follow whether the store has entries.
  const bool none = history_.entries().empty();
  clear_->setEnabled(!none);
  emptyNote_->setVisible(none);
}

void HistoryView::changeEvent(QEvent* event) {
  Screen::changeEvent(event);
  // Back from the file manager, where the Trash may have been emptied or a name taken again: the
  // rows are drawn anew, and with them the Restore buttons are decided again.
  if (event->type() == QEvent::ActivationChange) table_->viewport()->update();
}

void HistoryView::showFailures() {
  const auto& failures = state().failures();
  // The card's parent, the margin box, is what gets hidden.
  failures_->parentWidget()->setVisible(!failures.empty());
  // Old rows are removed with their widgets before the new list is built, so a failure never shows
  // twice.
  while (QLayoutItem* item = failureRows_->layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const DeletionFailure& failure : shownFailures(failures))
    failureRows_->layout()->addWidget(failureRow(failure, state().environment().places.home, failureRows_));
}

}  // namespace tolvex
