/*
 * A screen explaining System Data, made of three parts. A row of stat tiles follows the volume, a
 * card lists the measured components, and a card lists local snapshots with a delete button each.
 * Two background queues carry the work: `work_` delivers every result and carries measurements and
 * deletions, while `listings_` carries snapshot listings and delivers only the newest. `reload`
 * starts a listing and a measurement together; a listing that lands while `measuring_` is set
 * waits in `heldSnapshots_` until the parts are shown. `loading()` is true while either is
 * running, which disables refresh and drives the progress bar. Measuring, listing and deleting all
 * go through `SystemDataLoaders`, so other sources can replace the standard ones.
 */
#include "views/cleanup/SystemDataView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppSection.h"
#include "app/AppState.h"
#include "app/BackgroundWork.h"
#include "app/ObjectNames.h"
#include "app/components/Card.h"
#include "app/components/PageHeader.h"
#include "app/components/RowButton.h"
#include "app/components/ScrollStyle.h"
#include "app/components/StatTile.h"
#include "app/components/SymbolView.h"
#include "views/analysis/RowDivider.h"
#include "views/cleanup/CleanupPieces.h"
#include "views/cleanup/SystemDataPartRow.h"
#include "views/cleanup/logic/SystemDataContent.h"

namespace tolvex {

namespace {

// Gives a plain-text, word-wrapped label in the given style.
QLabel* textLabel(const QString& text, TextStyle style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(Theme::font(style));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// Overrides the style's font with its bold weight.
QLabel* systemDataHeadline(const QString& text, QWidget* parent) {
  auto* label = textLabel(text, TextStyle::headline, parent);
  label->setFont(Theme::font(TextStyle::headline, QFont::Bold));
  return label;
}

// What the measuring reads of the scan: its tree (kept alive by the copy) and root, not its list of
// files, which may hold millions of entries.
std::optional<ScanResult> treeOf(const std::optional<ScanResult>& scan) {
  // Without a scan this returns nullopt, and `reload` then hands the measurer a null pointer.
  // Otherwise only the tree, root and root path are copied into a fresh result, leaving its file
  // list empty.
  if (!scan) return std::nullopt;
  ScanResult tree;
  tree.tree = scan->tree;
  tree.root = scan->root;
  tree.rootPath = scan->rootPath;
  return tree;
}

}  // namespace

SystemDataLoaders SystemDataLoaders::standard() {
  // The standard set: default disk sources, the standard snapshot sources, and deletion that runs
  // its command through `runPrivileged`.
  return on({}, SnapshotSources::standard(), [](const std::vector<std::string>& argv) { return runPrivileged(argv); });
}

SystemDataLoaders SystemDataLoaders::on(SystemDataSources disk, SnapshotSources snapshots,
                                        PrivilegedRunner administrator) {
  // Each loader captures its own copy of the sources, so the set can be copied into the view and
  // run on worker threads on its own.
  return {[disk](const ScanResult* scan, const SystemDataProgress& progress) {
            return measureSystemDataParts(scan, disk, progress);
          },
          [snapshots] { return loadLocalSnapshots(snapshots); },
          [administrator](const LocalSnapshot& snapshot) { return deleteLocalSnapshot(snapshot, administrator); }};
}

SystemDataView::SystemDataView(AppState& state, QWidget* parent)
    : SystemDataView(state, SystemDataLoaders::standard(), parent) {}

// `work_` delivers every result, which suits measurements and deletions. `listings_` delivers only
// the newest, so a listing overtaken by a later one is not shown.
SystemDataView::SystemDataView(AppState& state, SystemDataLoaders loaders, QWidget* parent)
    : Screen(state, parent),
      loaders_(std::move(loaders)),
      work_(new BackgroundWork(this, BackgroundWork::Deliver::every, BackgroundWork::screensPool())),
      listings_(new BackgroundWork(this, BackgroundWork::Deliver::newest, BackgroundWork::screensPool())) {
  setObjectName(QLatin1String(names::systemDataView));
  QVBoxLayout* pageLayout = ambientPage();
  QWidget* page = pageLayout->parentWidget();

  // The scroll bar is always shown.
  scroll_ = makePageScroll(page, names::systemDataScroll, Qt::ScrollBarAlwaysOn);
  // It is named after the screen's section.
  scroll_->setAccessibleName(title(AppSection::systemData));  // Tab stops here to scroll the page
  pageLayout->addWidget(scroll_);

  auto* content = new QWidget(scroll_);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(20);

  auto* header = new PageHeader(
      //: Name of a screen: a sidebar entry and the screen's title; keep it short.
      tr("System Data"),
      tr("What the system keeps on this computer for itself, lumped together as \u201CSystem Data\u201D, "
         "explained piece by piece."),
      content);
  // Clicks call `load`, which ignores them while anything is loading; `syncLoading` also disables
  // the button then.
  refresh_ = new QPushButton(header);
  refresh_->setObjectName(QLatin1String(names::systemDataRefresh));
  refresh_->setAutoDefault(false);
  refreshButtonLabel(refresh_);
  connect(refresh_, &QPushButton::clicked, this, &SystemDataView::load);
  header->addTrailing(refresh_);
  column->addWidget(header);
  column->addWidget(buildTiles(content));
  column->addWidget(buildComponents(content));
  column->addWidget(buildSnapshots(content));
  column->addStretch(1);
  scroll_->setWidget(content);
  content->setAutoFillBackground(false);  // the page's glows show through

  // An overtaken listing delivers nothing, so the queue's idle signal is what re-enables refresh
  // once it ends.
  connect(listings_, &BackgroundWork::idle, this, &SystemDataView::syncLoading);  // a listing overtaken ended
  // Changes to the volume refresh the tiles without measuring again.
  connect(&state, &AppState::volumeChanged, this, &SystemDataView::syncTiles);
  syncTiles();
  syncLoading();
}

QWidget* SystemDataView::buildTiles(QWidget* parent) {
  tiles_ = new QWidget(parent);
  tiles_->setObjectName(QLatin1String(names::systemDataTiles));
  auto* row = new QHBoxLayout(tiles_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  //: Row title (adjective): space the system can free by itself.
  purgeable_ = new StatTile(tr("Purgeable"), QString(), tr("The system frees this on its own when space runs low."),
                            QStringLiteral("icloud.and.arrow.down.fill"), Theme::accent(), tiles_);
  purgeable_->setObjectName(QLatin1String(names::systemDataPurgeable));
  //: Row title (noun phrase).
  snapshotCount_ = new StatTile(tr("Local snapshots"), QString(), tr("Snapper or Timeshift copies kept on this disk."),
                                QStringLiteral("clock.arrow.circlepath"), Theme::warning(), tiles_);
  snapshotCount_->setObjectName(QLatin1String(names::systemDataSnapshotCount));
  //: Row title: space measured by Tolvex in the listed places.
  measured_ = new StatTile(tr("Measured here"), QString(), tr("Sum of the components below."),
                           QStringLiteral("gearshape.2.fill"), Theme::graphite(), tiles_);
  measured_->setObjectName(QLatin1String(names::systemDataMeasured));
  // The three tiles share the row's width equally.
  for (StatTile* tile : {purgeable_, snapshotCount_, measured_}) row->addWidget(tile, 1);
  return tiles_;
}

QWidget* SystemDataView::buildComponents(QWidget* parent) {
  auto* card = new Card(18, parent);
  card->setObjectName(QLatin1String(names::systemDataComponents));
  card->body()->setSpacing(12);
  //: Section title (noun, plural).
  card->body()->addWidget(systemDataHeadline(tr("Components"), card));
  // While the first parts are measured: a bar across the card that fills as each place is done.
  partsSpinner_ = new QWidget(card);
  partsSpinner_->setObjectName(QLatin1String(names::systemDataLoading));
  auto* progressRow = new QVBoxLayout(partsSpinner_);
  progressRow->setContentsMargins(0, 6, 0, 6);
  measureProgress_ = makeSystemDataBar(partsSpinner_);
  measureProgress_->setObjectName(QLatin1String(names::systemDataProgress));
  progressRow->addWidget(measureProgress_);
  card->body()->addWidget(partsSpinner_);
  noParts_ = textLabel(tr("None of the places where the system keeps its own data exists on this computer, or "
                          "they are all empty."),
                       TextStyle::callout, card);
  noParts_->setObjectName(QLatin1String(names::systemDataNoParts));
  Theme::setForeground(noParts_, Tone::secondary);
  // It stays hidden until a measurement has ended with no parts.
  noParts_->hide();
  card->body()->addWidget(noParts_);
  // Filled by `showParts`; its parent widget is the card body it was added to.
  partRows_ = new QVBoxLayout;
  partRows_->setContentsMargins(0, 0, 0, 0);
  partRows_->setSpacing(12);
  card->body()->addLayout(partRows_);
  return card;
}

QWidget* SystemDataView::buildSnapshots(QWidget* parent) {
  auto* card = new Card(18, parent);
  card->setObjectName(QLatin1String(names::systemDataSnapshots));
  card->body()->setSpacing(10);
  card->body()->addWidget(systemDataHeadline(tr("Snapper and Timeshift snapshots"), card));
  auto* explanation = textLabel(
      tr("Snapper and Timeshift keep copies of the system on this disk and remove old ones on their own schedule. "
         "Deleting one by hand frees the space only it holds; the other snapshots are not affected. Snapshots "
         "that only an administrator may list are not shown."),
      TextStyle::caption, card);
  Theme::setForeground(explanation, Tone::secondary);
  card->body()->addWidget(explanation);

  // Hidden until a deletion reports a message. It is selectable so the text can be copied.
  snapshotMessageLabel_ = textLabel(QString(), TextStyle::caption, card);
  snapshotMessageLabel_->setObjectName(QLatin1String(names::systemDataSnapshotMessage));
  snapshotMessageLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Theme::setForeground(snapshotMessageLabel_, Theme::warning());
  snapshotMessageLabel_->hide();
  card->body()->addWidget(snapshotMessageLabel_);

  noSnapshots_ = textLabel(tr("No local snapshots on this disk."), TextStyle::callout, card);
  noSnapshots_->setObjectName(QLatin1String(names::systemDataNoSnapshots));
  Theme::setForeground(noSnapshots_, Tone::secondary);
  // Its visibility is set by `showSnapshots`, from whether the listing came back empty.
  card->body()->addWidget(noSnapshots_);

  snapshotRows_ = new QVBoxLayout;
  snapshotRows_->setContentsMargins(0, 0, 0, 0);
  snapshotRows_->setSpacing(6);
  card->body()->addLayout(snapshotRows_);
  return card;
}

// Refreshing only re-syncs the tiles with the current volume; it does not measure or list again.
void SystemDataView::refresh() { syncTiles(); }

void SystemDataView::showEvent(QShowEvent* event) {
  Screen::showEvent(event);
  // Loads on a show that the application caused, when no parts are held and nothing is running.
  // Shows from the window system are skipped. A measurement that found nothing leaves `parts_`
  // empty, so the next such show loads again.
  if (!event->spontaneous() && parts_.empty() && !loading()) reload();
}

void SystemDataView::load() {
  // Keeps a second click from starting an overlapping load.
  if (loading()) return;
  reload();
}

bool SystemDataView::loading() const { return measuring_ || listings_->busy(); }

void SystemDataView::reload() {
  // `measuring_` is set before the listing starts, so even a listing that finishes first is held
  // until the parts are shown.
  measuring_ = true;
  syncLoading();
  listSnapshots();

  auto measure = loaders_.measure;
  // The bar is reset, so a reload starts from empty rather than from the last load's full bar.
  measureProgress_->setValue(0);
  const UiPoster poster = work_->poster();
  // Delivered in order through the one queue, so the bar never runs backwards within a load.
  SystemDataProgress progress = [poster, this](size_t measured, size_t total) {
    poster.post([this, measured, total] { showMeasureProgress(measured, total); });
  };
  work_->run<std::vector<SystemDataPart>>(
      [measure, progress, scan = treeOf(state().scan())] {
        return measure ? measure(scan ? &*scan : nullptr, progress) : std::vector<SystemDataPart>();
      },
      [this](std::vector<SystemDataPart>& parts) {
        // `measuring_` is cleared before `showParts`, so its `syncLoading` already sees the
        // measurement as done. `std::exchange` then empties `heldSnapshots_` as the held listing
        // is shown.
        measuring_ = false;
        showParts(std::move(parts));
        if (heldSnapshots_) showSnapshots(*std::exchange(heldSnapshots_, std::nullopt));
      });
}

void SystemDataView::listSnapshots() {
  auto list = loaders_.listSnapshots;
  // An unset listing loader yields no snapshots.
  listings_->run<std::vector<LocalSnapshot>>([list] { return list ? list() : std::vector<LocalSnapshot>(); },
                                             [this](std::vector<LocalSnapshot>& snapshots) {
                                               // A reload shows its parts first, then the snapshots beside them.
                                               if (measuring_)
                                                 heldSnapshots_ = std::move(snapshots);
                                               else
                                                 showSnapshots(std::move(snapshots));
                                               // Runs after every listing, held or shown, because
                                               // `loading()` depends on the listing queue.
                                               syncLoading();
                                             });
}

void SystemDataView::deleteSnapshot(const LocalSnapshot& snapshot) {
  auto remove = loaders_.deleteSnapshot;
  // Deletions go through `work_`, so every result is delivered, in order.
  work_->run<std::optional<std::string>>(
      [remove, snapshot]() -> std::optional<std::string> {
        // Without a way to delete, nothing was deleted: never report success.
        if (!remove) return std::string(kCouldNotDeleteSnapshotMessage);
        return remove(snapshot);
      },
      [this](std::optional<std::string>& failure) {
        // The message is shown or cleared first. The volume is then refreshed for the tiles, and
        // the list is fetched again so the deleted snapshot drops out.
        showSnapshotMessage(failure);
        state().refreshVolume();
        listSnapshots();
      });
}

// Rebuilds the component rows from scratch, each followed by a divider, and marks that a
// measurement has ended, which lets `syncLoading` show the empty message.
void SystemDataView::showParts(std::vector<SystemDataPart> parts) {
  parts_ = std::move(parts);
  partsMeasured_ = true;
  removeRows(partRows_);
  // One scale is worked out for all parts, so that every bar is measured against the same total.
  const int64_t scale = systemDataBarScale(parts_);
  QWidget* host = partRows_->parentWidget();
  for (const SystemDataPart& part : parts_) {
    partRows_->addWidget(new SystemDataPartRow(part, scale, host));
    partRows_->addWidget(new RowDivider(host));
  }
  syncTiles();
  syncLoading();
  emit partsChanged();
}

void SystemDataView::showMeasureProgress(size_t measured, size_t total) {
  // Converts to thousandths after capping `measured` at `total`: 3 of 8 places gives 375. A zero
  // total is ignored, which avoids dividing by zero.
  if (total > 0) measureProgress_->setValue(static_cast<int>(std::min(measured, total) * 1000 / total));
}

// Rebuilds the snapshot rows. Each delete button captures its own copy of the snapshot, which
// stays valid after the list is replaced.
void SystemDataView::showSnapshots(std::vector<LocalSnapshot> snapshots) {
  snapshots_ = std::move(snapshots);
  removeRows(snapshotRows_);
  QWidget* host = snapshotRows_->parentWidget();
  for (const LocalSnapshot& snapshot : snapshots_) {
    auto* row = new QWidget(host);
    row->setObjectName(QLatin1String(names::systemDataSnapshotRow));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* symbol = new SymbolView(QStringLiteral("clock.arrow.circlepath"), 14, row);
    Theme::setForeground(symbol, Tone::secondary);
    line->addWidget(symbol);
    auto* title = textLabel(snapshotRowTitle(snapshot), TextStyle::body, row);
    title->setObjectName(QLatin1String(names::systemDataSnapshotTitle));
    title->setWordWrap(false);
    line->addWidget(title, 1);
    //: Button (verb) opening the deletion sheet.
    auto* remove = new QPushButton(tr("Delete\u2026"), row);
    remove->setObjectName(QLatin1String(names::systemDataSnapshotDelete));
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, [this, snapshot] { deleteSnapshot(snapshot); });
    line->addWidget(remove);
    snapshotRows_->addWidget(row);
  }
  // The empty message shows exactly when the new listing is empty.
  noSnapshots_->setVisible(snapshots_.empty());
  syncTiles();
  emit snapshotsChanged();
}

void SystemDataView::showSnapshotMessage(const std::optional<std::string>& failure) {
  // `snapshotDeletionMessage` decides what, if anything, to say about the result. When it returns
  // nothing, the label is emptied and hidden.
  snapshotMessage_ = snapshotDeletionMessage(failure);
  snapshotMessageLabel_->setText(snapshotMessage_.value_or(QString()));
  snapshotMessageLabel_->setVisible(snapshotMessage_.has_value());
  emit snapshotMessageChanged();
}

void SystemDataView::syncTiles() {
  const auto& volume = state().volume();
  // Without volume information the whole tile row is hidden and nothing else is updated.
  tiles_->setVisible(volume.has_value());
  if (!volume) return;
  const SystemDataTiles texts = systemDataTiles(*volume, snapshots_.size(), parts_);
  // The purgeable tile is hidden when the tile texts carry no purgeable amount.
  purgeable_->setVisible(texts.purgeable.has_value());
  purgeable_->setValue(texts.purgeable.value_or(QString()));
  snapshotCount_->setValue(texts.snapshots);
  measured_->setValue(texts.measured);
}

void SystemDataView::syncLoading() {
  refresh_->setEnabled(!loading());
  // The progress bar replaces the component rows only before any parts are held; a reload keeps
  // the old rows on screen.
  partsSpinner_->setVisible(loading() && parts_.empty());
  // Said once a measurement has ended with nothing: before the first one there is nothing to say.
  noParts_->setVisible(partsMeasured_ && parts_.empty());
}

}  // namespace tolvex
