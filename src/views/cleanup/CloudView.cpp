/*
 * Runs the iCloud Drive screen: a header with a refresh button, a stack switching between a
 * reading panel and a summary, and a selection bar. The summary shows three stat tiles over either
 * an empty state or the CloudList. The screen owns selected_ and expanded_, which the list's model
 * reads by reference, so every change to them is followed by refreshNow. The report lives in
 * AppState. refresh picks the body with cloudBody, prunes the selection when the downloaded total
 * changes, then updates the tiles, list, spinner and bar. Removal runs through a confirmation
 * dialog and ends in evictCloudDownloads.
 */
#include "views/cleanup/CloudView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/ActivitySpinner.h"
#include "app/components/PageHeader.h"
#include "app/components/SelectionBar.h"
#include "app/components/StatTile.h"
#include "app/components/SymbolView.h"
#include "app/theme/Theme.h"
#include "platform/PlatformWords.h"
#include "views/cleanup/CleanupPieces.h"
#include "views/cleanup/CloudList.h"

namespace tolvex {

CloudView::CloudView(AppState& state, QWidget* parent) : Screen(state, parent) {
  setObjectName(QLatin1String(names::cloudView));
  QVBoxLayout* column = ambientPage();
  QWidget* page = column->parentWidget();

  auto* header =
      new PageHeader(tr("iCloud Drive"),
                     tr("Files iCloud keeps downloaded on this computer. Remove the download and they stay in "
                        "iCloud, ready to download again when you open them."),
                     page);
  // The 24-pixel margins match CloudRowGeometry::kInset, so the header lines up with the rows
  // below it.
  header->setContentsMargins(24, 24, 24, 24);
  refresh_ = new QPushButton(header);
  refresh_->setObjectName(QLatin1String(names::cloudRefresh));
  refresh_->setAutoDefault(false);
  refreshButtonLabel(refresh_);
  header->addTrailing(refresh_);
  column->addWidget(header);

  body_ = new QStackedWidget(page);
  reading_ = makeReading(body_);
  body_->addWidget(reading_);
  summary_ = makeSummary(body_);
  body_->addWidget(summary_);
  column->addWidget(body_, 1);

  bar_ = new SelectionBar(page);
  column->addWidget(bar_);

  // Seeding the total means the first pruneSelection keeps the selection unless the total has
  // changed since construction.
  shownTotal_.emplace(cloudDownloadedTotal(state.cloud()));
  connect(refresh_, &QPushButton::clicked, this, &CloudView::load);
  // The list reads the report in place: a new one is taken in at once, before anything repaints.
  connect(&state, &AppState::cloudChanged, this, [this] {
    // Before the first appearance, changes are ignored. refresh reads the current report when the
    // screen first shows.
    if (appeared_) refreshNow();
  });
  connect(list_, &CloudList::disclosureToggled, this, &CloudView::toggleFolder);
  connect(list_, &CloudList::folderChecked, this, &CloudView::setFolderSelected);
  connect(list_, &CloudList::fileChecked, this, &CloudView::setFileSelected);
  connect(bar_, &SelectionBar::clearRequested, this, [this] {
    selected_.clear();
    refreshNow();
  });
  connect(bar_, &SelectionBar::actionRequested, this, &CloudView::confirmRemoval);
}

QWidget* CloudView::makeReading(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QLatin1String(names::cloudReading));
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(10);
  layout->addStretch(1);
  // The stretches above and below centre the spinner and its line vertically.
  layout->addWidget(new ActivitySpinner(24, box), 0, Qt::AlignHCenter);
  auto* title = new QLabel(tr("Reading iCloud Drive…"), box);
  Theme::setForeground(title, Tone::secondary);
  layout->addWidget(title, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return box;
}

QWidget* CloudView::makeEmptyState(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QLatin1String(names::cloudEmptyState));
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(10);
  layout->addStretch(1);
  // The symbol and texts here are placeholders until showEmptyState sets them.
  emptySymbol_ = new SymbolView(QStringLiteral("icloud.slash"), 44, box);
  emptySymbol_->setBrandGradient(true);
  layout->addWidget(emptySymbol_, 0, Qt::AlignHCenter);
  emptyTitle_ = new QLabel(box);
  emptyTitle_->setObjectName(QLatin1String(names::cloudEmptyTitle));
  Theme::setTextStyle(emptyTitle_, TextStyle::title3, QFont::Bold);
  layout->addWidget(emptyTitle_, 0, Qt::AlignHCenter);
  emptyMessage_ = new QLabel(box);
  emptyMessage_->setObjectName(QLatin1String(names::cloudEmptyMessage));
  emptyMessage_->setWordWrap(true);
  emptyMessage_->setAlignment(Qt::AlignHCenter);
  // Centred under the title at its full 420-pixel measure (the narrowest body is wider than that);
  // its height follows the wrapped lines, set with the text.
  emptyMessage_->setFixedWidth(420);
  Theme::setForeground(emptyMessage_, Tone::secondary);
  layout->addWidget(emptyMessage_, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return box;
}

QWidget* CloudView::makeSummary(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  tiles_ = new QWidget(box);
  tiles_->setObjectName(QLatin1String(names::cloudTiles));
  auto* row = new QHBoxLayout(tiles_);
  // The tiles keep the 24-pixel page margin at the sides and 16 pixels above the list. Equal
  // stretch gives each tile a third of the width.
  row->setContentsMargins(24, 0, 24, 16);
  row->setSpacing(14);
  //: Section title: files downloaded to this computer.
  onThisMac_ = new StatTile(tr("On this computer"), QString(), tr("Downloaded copies taking up disk space"),
                            QStringLiteral("internaldrive.fill"), Theme::indigo(), tiles_);
  //: Column or section title: space that can be freed.
  canBeFreed_ = new StatTile(tr("Can be freed"), QString(), tr("Already safe in iCloud"),
                             QStringLiteral("arrow.up.to.line.compact"), Theme::success(), tiles_);
  //: Section title: files that are in iCloud only (not downloaded).
  onlyInICloud_ = new StatTile(tr("Only in iCloud"), QString(), tr("Takes no space on this computer"),
                               QStringLiteral("icloud.fill"), Theme::accent(), tiles_);
  for (StatTile* tile : {onThisMac_, canBeFreed_, onlyInICloud_}) row->addWidget(tile, 1);
  layout->addWidget(tiles_);

  // Not in use: the empty state stands alone; nothing big downloaded: it stands under the tiles.
  summaryBody_ = new QStackedWidget(box);
  emptyState_ = makeEmptyState(summaryBody_);
  summaryBody_->addWidget(emptyState_);
  // The list reads selected_ and expanded_ in place, so they must be changed only through this
  // screen's handlers, each of which ends in refreshNow.
  list_ = new CloudList(selected_, expanded_, summaryBody_);
  list_->setObjectName(QLatin1String(names::cloudList));
  //: Column header (noun, plural): a count of files.
  list_->setAccessibleName(tr("Files"));
  summaryBody_->addWidget(list_);
  layout->addWidget(summaryBody_, 1);
  return box;
}

void CloudView::showEmptyState(const QString& symbol, const QString& title, const QString& message) {
  emptySymbol_->setSymbol(symbol);
  emptyTitle_->setText(title);
  emptyMessage_->setText(message);
  // The height must follow setText. At the fixed 420-pixel width, heightForWidth gives the wrapped
  // text's full height, so no line is clipped.
  emptyMessage_->setFixedHeight(emptyMessage_->heightForWidth(emptyMessage_->width()));
  summaryBody_->setCurrentWidget(emptyState_);
}

// The result arrives later through AppState::cloudChanged, not from this call.
void CloudView::load() { state().loadCloud(); }

void CloudView::toggleFolder(const std::string& folderPath) {
  // erase returns 0 when the folder was closed, and only then is it inserted, so each call flips
  // the folder.
  if (!expanded_.erase(folderPath)) expanded_.insert(folderPath);
  refreshNow();
}

void CloudView::setFolderSelected(const CloudFolder& folder, bool on) {
  // cloudFolderToggled takes the set by value, moved in, and returns the updated one.
  selected_ = cloudFolderToggled(folder, std::move(selected_), on);
  refreshNow();
}

void CloudView::setFileSelected(const std::string& path, bool on) {
  if (on)
    selected_.insert(path);
  else
    selected_.erase(path);
  refreshNow();
}

void CloudView::confirmRemoval() {
  // Only one confirmation can be open at a time, so repeated requests while it is up do nothing.
  if (confirmation_) return;
  const auto files = cloudSelectedFiles(state().cloud(), selected_);
  auto* box = new QMessageBox(window());
  box->setObjectName(QLatin1String(names::cloudConfirm));
  box->setIcon(QMessageBox::NoIcon);
  //: Confirmation question; %Ln is the number of files.
  box->setText(tr("Remove the downloads of %Ln files?", nullptr, pluralCount(files.size())));
  box->setInformativeText(
      tr("Nothing is deleted: the files stay in iCloud and on your other devices, and download "
         "again when you open them. You’ll need an internet connection to open them."));
  //: Button (verb phrase).
  QPushButton* remove = box->addButton(tr("Remove Downloads"), QMessageBox::AcceptRole);
  remove->setObjectName(QLatin1String(names::cloudConfirmRemove));
  QPushButton* cancel = box->addButton(QMessageBox::Cancel);
  //: Button (verb).
  cancel->setText(tr("Cancel"));
  cancel->setObjectName(QLatin1String(names::cloudConfirmCancel));
  // Enter accepts with Remove Downloads, and Escape cancels.
  box->setDefaultButton(remove);
  box->setEscapeButton(cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  confirmation_ = box;
  // confirmation_ is cleared before acting, so a new dialog can open later. Only a click on the
  // remove button evicts; any other close just discards the box.
  connect(box, &QMessageBox::finished, this, [this, box, remove] {
    confirmation_ = nullptr;
    if (box->clickedButton() == remove) removeDownloads();
  });
  box->open();
}

void CloudView::removeDownloads() {
  // The files of this moment, in report order; the open folders stay open.
  const auto files = cloudSelectedFiles(state().cloud(), selected_);
  // Clearing the selection after eviction stops the bar from offering removed files again.
  state().evictCloudDownloads(files);
  selected_.clear();
  refreshNow();
}

void CloudView::pruneSelection() {
  const std::optional<int64_t> total = cloudDownloadedTotal(state().cloud());
  // Pruning runs only when the downloaded total differs from the last one seen, including a change
  // to or from no total at all. Re-renders that leave the report alone keep the selection
  // untouched.
  if (shownTotal_ && *shownTotal_ == total) return;
  shownTotal_.emplace(total);
  selected_ = prunedCloudSelection(state().cloud(), selected_);
}

void CloudView::updateBar() {
  // The count and size come from the selection resolved against the current report, so paths that
  // are no longer present add nothing.
  const auto files = cloudSelectedFiles(state().cloud(), selected_);
  SelectionBar::Values values;
  values.count = static_cast<int>(files.size());
  values.size = cloudSelectedSize(files);
  //: Button (verb phrase) opening a confirmation.
  values.actionTitle = tr("Remove Downloads…");
  bar_->setValues(values);
}

void CloudView::refresh() {
  if (!appeared_) {
    appeared_ = true;
    // Only the first appearance can start a load, and only when no report is held yet.
    if (!state().cloud()) load();  // a later visit shows the kept report and loads nothing
  }
  // Pruning comes first, so the list and bar below draw the pruned selection.
  pruneSelection();
  const auto& report = state().cloud();
  const bool loading = state().cloudLoading();
  // Refresh stays disabled while a load runs, so one load cannot start on top of another.
  refresh_->setEnabled(!loading);
  switch (cloudBody(report)) {
    case CloudBody::reading:
      body_->setCurrentWidget(reading_);
      // Dropping the model's pointer while reading keeps rows from indexing into a report that is
      // being replaced.
      list_->cloudModel()->show(nullptr);
      break;
    case CloudBody::notInUse:
      body_->setCurrentWidget(summary_);
      tiles_->hide();
      list_->cloudModel()->show(nullptr);
      showEmptyState(QStringLiteral("icloud.slash"), tr("iCloud Drive isn’t in use on this computer"),
                     tr("Linux has no iCloud Drive, so no iCloud files are kept on this computer."));
      break;
    case CloudBody::summary: {
      body_->setCurrentWidget(summary_);
      tiles_->show();
      const CloudTotals totals = cloudTotals(*report);
      onThisMac_->setValue(bytesText(totals.onThisMac));
      canBeFreed_->setValue(bytesText(totals.canBeFreed));
      onlyInICloud_->setValue(bytesText(totals.onlyInICloud));
      // The model gets the address of the held report and reads it in place until the next show.
      list_->cloudModel()->show(&*report);
      // The tiles stay visible with their totals even when no folder qualifies for the list. Only
      // the list is replaced by the empty state.
      if (cloudShownFolders(*report).empty()) {
        showEmptyState(QStringLiteral("checkmark.icloud"), tr("Nothing big is downloaded"),
                       tr("iCloud Drive is using very little space on this computer."));
      } else {
        summaryBody_->setCurrentWidget(list_);
      }
      break;
    }
  }
  // The spinner covers the list only while the list is actually on screen. During a load in the
  // not-in-use or reading state it stays hidden.
  list_->setLoading(loading && summaryBody_->currentWidget() == list_ && body_->currentWidget() == summary_);
  updateBar();
}

}  // namespace tolvex
