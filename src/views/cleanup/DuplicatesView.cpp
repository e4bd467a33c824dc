/*
 * Builds the Duplicates screen and keeps it in step with the store. The constructor stacks a
 * header with the search button, a stacked widget of faces (scan prompt, search progress, empty
 * text, and the group list with a sharing indicator over it) and a selection bar, then wires the
 * bar's actions and the store's duplicatesChanged signal. refresh picks the face from the store's
 * scan, search progress and groups. Every edit of the selection goes through selectionEdited, so
 * the list repaints and the bar's count and size follow. Sharing and deleting both check first
 * that each group keeps a copy, and raise a warning toast otherwise.
 */
#include "views/cleanup/DuplicatesView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/components/ActivitySpinner.h"
#include "app/components/PageHeader.h"
#include "app/components/SelectionBar.h"
#include "app/components/SymbolView.h"
#include "app/screen/ScanPromptHost.h"
#include "app/theme/Theme.h"
#include "platform/Identifiers.h"
#include "views/cleanup/DuplicatesList.h"

namespace tolvex {

namespace {

// "Sharing space…" over the list while copies are turned into shared copies: a spinner and its
// title on a rounded panel of the window's material.
class SharingIndicator : public QWidget {
 public:
  explicit SharingIndicator(QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(names::duplicatesSharing));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    column->addWidget(new ActivitySpinner(22, this), 0, Qt::AlignHCenter);
    //: Progress text while copies are made to share space.
    auto* label = new QLabel(DuplicatesView::tr("Sharing space\u2026"), this);
    Theme::setForeground(label, Tone::secondary);
    column->addWidget(label, 0, Qt::AlignHCenter);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // Inset by half a pixel so the one-pixel outline lands on whole pixels inside the widget
    // instead of being cut at its edge.
    panel.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    // The window colour at 94% opacity, so the list behind shows faintly through the panel.
    painter.fillPath(panel, Theme::withOpacity(palette().color(QPalette::Window), 0.94));
    painter.setPen(QPen(Theme::primary(palette(), 0.12), 1));
    painter.drawPath(panel);
  }
};

// Starts the column with a stretch on top. Both callers add their widgets and then a closing
// stretch, which centres the content vertically.
QVBoxLayout* centredColumn(QWidget* page, int spacing) {
  auto* column = new QVBoxLayout(page);
  column->setSpacing(spacing);
  column->addStretch(1);
  return column;
}

}  // namespace

DuplicatesView::DuplicatesView(AppState& state, QWidget* parent) : Screen(state, parent) {
  setObjectName(QLatin1String(names::duplicatesView));
  QVBoxLayout* column = ambientPage();
  QWidget* page = column->parentWidget();

  header_ = new PageHeader(tr("Duplicates"),
                           tr("Byte-for-byte identical files (SHA-256). Delete the extra copies, or keep them all and "
                              "let them share the same space on disk."),
                           page);
  header_->setContentsMargins(24, 24, 24, 24);
  find_ = new QPushButton(page);
  find_->setObjectName(QLatin1String(names::duplicatesFind));
  find_->setAutoDefault(false);
  //: Button (verb phrase).
  labelWithSymbol(find_, tr("Find Duplicates"), QStringLiteral("magnifyingglass"));
  header_->addTrailing(find_);
  column->addWidget(header_);

  // faces_ must exist before the make functions run, since each page is parented to it and added
  // to it; the scan prompt is not made here but on demand in showFace.
  faces_ = new QStackedWidget(page);
  progress_ = makeProgressPage();
  empty_ = makeEmptyPage();
  content_ = makeContentPage();
  column->addWidget(faces_, 1);

  bar_ = new SelectionBar(page);
  column->addWidget(bar_);

  connect(find_, &QPushButton::clicked, this, &DuplicatesView::findDuplicates);
  connect(bar_, &SelectionBar::clearRequested, this, &DuplicatesView::clearSelection);
  connect(bar_, &SelectionBar::secondaryRequested, this, &DuplicatesView::shareSpace);
  connect(bar_, &SelectionBar::actionRequested, this, &DuplicatesView::deleteCopies);
  // The rows refer to the groups by position: they follow every change of the groups at once.
  connect(&state, &AppState::duplicatesChanged, this, [this] {
    list_->duplicatesModel()->rebuild();
    updateBar();
  });
  // Fills the bar once for the empty selection, before any refresh.
  updateBar();
}

QWidget* DuplicatesView::makeProgressPage() {
  auto* page = new QWidget(faces_);
  page->setObjectName(QLatin1String(names::duplicatesProgress));
  QVBoxLayout* column = centredColumn(page, 8);
  //: Progress text.
  auto* title = new QLabel(tr("Comparing contents\u2026"), page);
  column->addWidget(title, 0, Qt::AlignHCenter);
  progressBar_ = new QProgressBar(page);
  progressBar_->setObjectName(QLatin1String(names::duplicatesProgressBar));
  // Per-mille steps: refresh maps the search's fraction onto 0–1000.
  progressBar_->setRange(0, 1000);
  progressBar_->setTextVisible(false);
  progressBar_->setFixedWidth(320);
  column->addWidget(progressBar_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  faces_->addWidget(page);
  return page;
}

QWidget* DuplicatesView::makeEmptyPage() {
  auto* page = new QWidget(faces_);
  page->setObjectName(QLatin1String(names::duplicatesEmpty));
  QVBoxLayout* column = centredColumn(page, 8);
  auto* symbol = new SymbolView(QStringLiteral("doc.on.doc"), 40, page);
  Theme::setForeground(symbol, Tone::tertiary);
  column->addWidget(symbol, 0, Qt::AlignHCenter);
  emptyText_ = new QLabel(page);
  emptyText_->setObjectName(QLatin1String(names::duplicatesEmptyText));
  emptyText_->setAlignment(Qt::AlignHCenter);
  emptyText_->setWordWrap(true);
  Theme::setForeground(emptyText_, Tone::secondary);
  column->addWidget(emptyText_);
  column->addStretch(1);
  faces_->addWidget(page);
  return page;
}

QWidget* DuplicatesView::makeContentPage() {
  auto* page = new QWidget(faces_);
  page->setObjectName(QLatin1String(names::duplicatesContent));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* summaryRow = new QHBoxLayout;
  summaryRow->setContentsMargins(24, 0, 24, 8);
  summary_ = new QLabel(page);
  summary_->setObjectName(QLatin1String(names::duplicatesSummary));
  Theme::setTextStyle(summary_, TextStyle::headline);
  summaryRow->addWidget(summary_);
  summaryRow->addStretch(1);
  //: Button (verb phrase).
  auto* selectAll = new QPushButton(tr("Select All Copies"), page);
  selectAll->setObjectName(QLatin1String(names::duplicatesSelectAll));
  selectAll->setAutoDefault(false);
  connect(selectAll, &QPushButton::clicked, this, &DuplicatesView::selectAllCopies);
  summaryRow->addWidget(selectAll);
  column->addLayout(summaryRow);

  // The list, with the sharing indicator centred over it while copies are being shared.
  auto* stack = new QGridLayout;
  // The list's model keeps references to the store's groups and to selected_ and only reads them,
  // so both must outlive the list; selected_ is a member of this screen.
  list_ = new DuplicatesList(state().duplicates(), selected_, state().environment().places.home, page);
  stack->addWidget(list_, 0, 0);
  sharing_ = new SharingIndicator(page);
  sharing_->hide();
  // Both widgets sit in cell 0,0, so the indicator overlaps the list, centred over it.
  stack->addWidget(sharing_, 0, 0, Qt::AlignCenter);
  column->addLayout(stack, 1);
  connect(list_, &CleanupList::deleteRequested, this, [this] {
    // The list's delete request does nothing while nothing is selected, so the deletion sheet
    // never opens for an empty selection from the keyboard.
    if (!selected_.empty()) deleteCopies();
  });
  connect(list_, &DuplicatesList::fileCheckClicked, this,
          [this](uint64_t serial) { setSelected(serial, !selected_.contains(serial)); });
  faces_->addWidget(page);
  return page;
}

void DuplicatesView::refresh() {
  const auto& progress = state().duplicatesProgress();
  // The button shows only once a scan exists, and stays disabled while a search is running.
  find_->setVisible(state().scan().has_value());
  find_->setEnabled(!progress.has_value());
  if (!state().scan()) {
    showFace(Face::prompt);
  } else if (progress) {
    // Out-of-range fractions are clamped and non-finite ones count as 0. For example, 0.4567
    // becomes 457 on the bar, 1.3 becomes 1000, and NaN becomes 0.
    const double fraction = std::isfinite(*progress) ? std::clamp(*progress, 0.0, 1.0) : 0.0;
    progressBar_->setValue(static_cast<int>(std::lround(fraction * 1000)));
    showFace(Face::progress);
  } else if (!state().duplicates().empty()) {
    // The summary gives the number of groups and the total that deleting the copies would recover.
    summary_->setText(duplicateSummaryText(static_cast<int64_t>(state().duplicates().size()),
                                           recoverableTotal(state().duplicates())));
    showFace(Face::groups);
  } else {
    // After a search that found nothing, say so: the same invitation again would look as if the
    // button did nothing.
    emptyText_->setText(state().duplicatesSearched()
                            ? tr("No duplicates found: no two files of 1 MB or more in this scan have the same "
                                 "contents.")
                            : tr("Click “Find Duplicates” to get started."));
    showFace(Face::empty);
  }
  // The indicator follows the sharing flag whatever the face; raise keeps it drawn above the list
  // that shares its grid cell.
  sharing_->setVisible(state().isSharingSpace());
  if (sharing_->isVisible()) sharing_->raise();
  // The bar is refreshed here too, because its share button depends on the sharing flag.
  updateBar();
}

void DuplicatesView::showFace(Face face) {
  face_ = face;
  // The prompt exists only while it is the face shown. It leaves the stack at once and is deleted
  // later, and prompt_, a QPointer, turns null once that deletion runs, so the next prompt face
  // builds a fresh one.
  if (face != Face::prompt && prompt_) {
    faces_->removeWidget(prompt_);
    prompt_->deleteLater();
  }
  switch (face) {
    case Face::prompt:
      if (!prompt_) {
        prompt_ = makeScanPrompt(state(), tr("Scan your disk first"),
                                 tr("Duplicates are found among the files from the last scan."), faces_);
        prompt_->setObjectName(QLatin1String(names::duplicatesPrompt));
        faces_->addWidget(prompt_);
      }
      faces_->setCurrentWidget(prompt_);
      break;
    case Face::progress: faces_->setCurrentWidget(progress_); break;
    case Face::groups: faces_->setCurrentWidget(content_); break;
    case Face::empty: faces_->setCurrentWidget(empty_); break;
  }
}

void DuplicatesView::setSelected(uint64_t serial, bool on) {
  // Inserting a serial already present or erasing one that is absent changes nothing, but the list
  // still repaints and the bar is still updated.
  if (on)
    selected_.insert(serial);
  else
    selected_.erase(serial);
  selectionEdited();
}

void DuplicatesView::findDuplicates() {
  state().searchDuplicates();
  // The selection is emptied so that nothing ticked among the old groups carries over into the new
  // results.
  clearSelection();
}

void DuplicatesView::selectAllCopies() {
  // Replaces the current selection rather than adding to it.
  selected_ = allDuplicateCopies(state().duplicates());
  selectionEdited();
}

void DuplicatesView::clearSelection() {
  selected_.clear();
  selectionEdited();
}

void DuplicatesView::shareSpace() {
  // One batch at a time: what is ticked meanwhile stays ticked for the next one.
  if (state().isSharingSpace()) return;
  const auto& groups = state().duplicates();
  // warnKeepOne returns void, so this both shows the warning and leaves without sharing anything.
  if (!everyGroupKeepsCopy(groups, selected_)) return warnKeepOne();
  state().shareSpace(selectedDuplicateFiles(groups, selected_));
  // Emptied once the batch is handed to the store; anything ticked while the batch runs stays
  // ticked for the next one.
  clearSelection();
}

void DuplicatesView::deleteCopies() {
  const auto& groups = state().duplicates();
  if (!everyGroupKeepsCopy(groups, selected_)) return warnKeepOne();
  // The selection is left as it is here. The store receives plan items built from the selected
  // files and the safety setting, together with the sheet's title.
  state().requestDeletion(duplicatePlanItems(selectedDuplicateFiles(groups, selected_), state().safety()),
                          //: Title of the deletion sheet (verb phrase).
                          tr("Delete Duplicate Copies"));
}

void DuplicatesView::warnKeepOne() {
  Toast toast;
  // Each warning gets a fresh id, so repeated warnings are separate toasts.
  toast.id = makeUUID();
  toast.message = tr("Keep at least one copy in each group");
  toast.warning = true;
  state().showToast(std::move(toast));
}

void DuplicatesView::selectionEdited() {
  list_->duplicatesModel()->selectionChanged();
  updateBar();
}

void DuplicatesView::updateBar() {
  // Count and size come from the files selectedDuplicateFiles finds for the selection in the
  // current groups, not from the size of selected_ itself.
  const auto files = selectedDuplicateFiles(state().duplicates(), selected_);
  SelectionBar::Values values;
  values.count = static_cast<int>(files.size());
  values.size = duplicateFilesSize(files);
  //: Button (verb) opening the deletion sheet.
  values.actionTitle = tr("Delete\u2026");
  values.secondaryTitle = tr("Keep Both, Share Space");
  values.secondaryHelp =
      tr("Keeps every file where it is and stores identical ones only once (shared copies). Editing "
         "one later doesn\u2019t change the other.");
  // Disabled while a batch is being shared, matching the early return in shareSpace.
  values.secondaryEnabled = !state().isSharingSpace();
  bar_->setValues(values);
}

}  // namespace tolvex
