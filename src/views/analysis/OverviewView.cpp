/*
 * Builds the Overview page as a stack of two faces: a scan prompt while no scan exists, and a
 * scrolling column of header, banners, stat tiles and cards once one does. refresh() picks the
 * face. The column is built from scratch only when the state's revision differs from the one it
 * was built for; otherwise its parts are synchronised in place. showPrompt and buildContent each
 * tear down the other face, so at most one lives in faces_ at a time. Trend store changes reach
 * the page through an observer that only schedules a refresh, and the destructor unregisters it.
 */
#include "views/analysis/OverviewView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/AppSection.h"
#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/ScanTargetInfo.h"
#include "app/components/PageHeader.h"
#include "app/components/ScrollStyle.h"
#include "app/components/StatTile.h"
#include "app/components/SymbolView.h"
#include "app/screen/FullDiskAccessBanner.h"
#include "app/screen/PendingScreen.h"
#include "app/screen/ScanPromptHost.h"
#include "app/screen/StaleScanBanner.h"
#include "app/theme/Theme.h"
#include "views/analysis/BiggestFoldersCard.h"
#include "views/analysis/CompositionCard.h"
#include "views/analysis/RecommendationsCard.h"
#include "views/analysis/TrendTeaser.h"
#include "views/analysis/logic/OverviewStats.h"

namespace tolvex {

OverviewView::OverviewView(AppState& state, QWidget* parent) : Screen(state, parent) {
  setObjectName(QLatin1String(names::overviewView));
  QVBoxLayout* page = ambientPage();
  // faces_ holds the prompt or the scroll area, and whichever was added last is the current one.
  faces_ = new QStackedWidget(page->parentWidget());
  page->addWidget(faces_);

  // The trend store announces new snapshots on its own (the teaser follows them).
  QPointer<OverviewView> self(this);
  // The callback holds a QPointer instead of this, so a notification that arrives once the view is
  // being destroyed does nothing.
  trendsObserver_ = state.trends().addObserver([self](TrendStore::Change) {
    if (self) self->scheduleRefresh();
  });
}

OverviewView::~OverviewView() { state().trends().removeObserver(trendsObserver_); }

void OverviewView::refresh() {
  // Without a scan only the prompt is shown, and none of the sync steps run, since each of them
  // dereferences state().scan().
  if (!state().scan()) {
    showPrompt();
    return;
  }
  // A build happens when there is no content yet or the revision moved on since the last build.
  // showPrompt resets builtRevision_, so a scan that follows a prompt always gets a fresh build.
  if (!scroll_ || builtRevision_ != state().revision()) buildContent();
  // These steps need header_, column_, stats_ and the cards, so they must run after any
  // buildContent above.
  syncHeader();
  syncBanners();
  syncStats();
  teaser_->refresh();
  composition_->refresh();
  biggest_->refresh();
  recommendations_->refresh();
}

void OverviewView::showPrompt() {
  // Resetting builtRevision_ here forces a full build the next time a scan exists.
  if (scroll_) {
    faces_->removeWidget(scroll_);
    scroll_->deleteLater();
    scroll_ = nullptr;
    builtRevision_.reset();
  }
  // An existing prompt is kept across refreshes instead of being made again.
  if (prompt_) return;
  prompt_ = makeScanPrompt(state(), PendingScreen::promptTitle(AppSection::overview),
                           PendingScreen::promptMessage(AppSection::overview), faces_);
  prompt_->setObjectName(QLatin1String(names::overviewPrompt));
  faces_->addWidget(prompt_);
  faces_->setCurrentWidget(prompt_);
}

void OverviewView::buildContent() {
  if (prompt_) {
    faces_->removeWidget(prompt_);
    // deleteLater hands destruction to the event loop, so a widget still on the call stack is not
    // destroyed under it.
    prompt_->deleteLater();
    prompt_ = nullptr;
  }
  if (scroll_) {
    faces_->removeWidget(scroll_);
    scroll_->deleteLater();
  }
  builtRevision_ = state().revision();
  // The old banner belonged to the old content and goes with it; clearing the pointer lets
  // syncBanners make a new one in the new column.
  staleBanner_ = nullptr;

  scroll_ = makePageScroll(faces_, names::overviewScroll, Qt::ScrollBarAlwaysOn);
  scroll_->setAccessibleName(title(AppSection::overview));  // Tab stops here to scroll the page

  auto* content = new QWidget(scroll_);
  content->setObjectName(QLatin1String(names::overviewContent));
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(24, 24, 24, 24);
  column_->setSpacing(20);

  header_ = new PageHeader(tr("Overview"), QString(), content);
  header_->setObjectName(QLatin1String(names::overviewHeader));
  // The text is left empty here and filled by syncHeader on each refresh.
  scanned_ = labelWithSymbol(QString(), QStringLiteral("clock"), header_);
  scanned_->setObjectName(QLatin1String(names::overviewScanned));
  scanned_->setTextStyle(TextStyle::callout);
  Theme::setForeground(scanned_, Tone::secondary);
  scanned_->setToolTip(tr("Tolvex keeps the last scan between sessions. Rescan to see the latest sizes."));
  header_->addTrailing(scanned_);
  column_->addWidget(header_);

  accessBanner_ = new FullDiskAccessBanner(state(), content);
  column_->addWidget(accessBanner_);

  // The row starts with no tiles; syncStats creates them to match the stats list.
  stats_ = new QWidget(content);
  stats_->setObjectName(QLatin1String(names::overviewStats));
  auto* statsRow = new QHBoxLayout(stats_);
  statsRow->setContentsMargins(0, 0, 0, 0);
  statsRow->setSpacing(14);
  column_->addWidget(stats_);

  teaser_ = new TrendTeaser(state(), content);
  column_->addWidget(teaser_);
  composition_ = new CompositionCard(state(), content);
  column_->addWidget(composition_);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(20);
  biggest_ = new BiggestFoldersCard(state(), content);
  recommendations_ = new RecommendationsCard(state(), content);
  // Equal stretch gives the two cards equal widths; top alignment lets their heights differ.
  bottom->addWidget(biggest_, 1, Qt::AlignTop);
  bottom->addWidget(recommendations_, 1, Qt::AlignTop);
  column_->addLayout(bottom);
  // The trailing stretch keeps the cards packed at the top when the page is taller than its
  // content.
  column_->addStretch(1);

  scroll_->setWidget(content);
  content->setAutoFillBackground(false);  // the page's glows show through
  faces_->addWidget(scroll_);
  faces_->setCurrentWidget(scroll_);
}

void OverviewView::syncHeader() {
  // Only reached from refresh after it checked that a scan exists.
  const ScanResult& scan = *state().scan();
  // The header names the target of the scan on screen, which a later cancelled scan does not change.
  const ScanTarget target = state().scannedTarget().value_or(state().scanTarget());
  header_->setSubtitle(overviewSubtitle(title(target), scan.totalFiles, scan.duration));
  scanned_->setText(scannedText(scan.finishedAt, state().environment().clock()));
}

void OverviewView::syncBanners() {
  const bool stale = state().isScanStale();
  // The banner is made only when the scan turns stale and goes directly below the header; it is
  // removed when the scan is no longer stale.
  if (stale && !staleBanner_) {
    staleBanner_ = new StaleScanBanner(state(), state().scan()->finishedAt, column_->parentWidget());
    column_->insertWidget(column_->indexOf(header_) + 1, staleBanner_);
  } else if (!stale && staleBanner_) {
    column_->removeWidget(staleBanner_);
    staleBanner_->deleteLater();
    staleBanner_ = nullptr;
  }
  // Unlike the stale banner, the access banner lives as long as the content and is only shown or
  // hidden.
  accessBanner_->setVisible(!state().hasFullDiskAccess());
}

void OverviewView::syncStats() {
  // Each stat is matched to the tile at the same position in the row.
  const std::vector<OverviewStat> stats = overviewStats(state().volume(), *state().scan());
  auto* row = static_cast<QHBoxLayout*>(stats_->layout());
  std::vector<StatTile*> tiles;
  for (int i = 0; i < row->count(); ++i)
    if (auto* tile = qobject_cast<StatTile*>(row->itemAt(i)->widget())) tiles.push_back(tile);
  // Tiles are made again only when the count differs. For example, going from 3 stats to 4 deletes
  // the three tiles and creates four; with equal counts the existing tiles are updated in place.
  if (tiles.size() != stats.size()) {
    // Gone at once, not later: the tiles are found by their kind, and a tile waiting for its deferred
    // deletion would still be counted among the new ones.
    for (StatTile* tile : tiles) delete tile;
    tiles.clear();
    for (const OverviewStat& stat : stats) {
      auto* tile = new StatTile(stat.title, stat.value, stat.caption, stat.symbol, stat.tint, stats_);
      row->addWidget(tile, 1);
      tiles.push_back(tile);
    }
  }
  // After the branch above, tiles and stats have the same size, so the indexing stays in range.
  for (size_t i = 0; i < stats.size(); ++i) {
    tiles[i]->setTitle(stats[i].title);
    tiles[i]->setValue(stats[i].value);
    tiles[i]->setCaption(stats[i].caption);
    tiles[i]->setSymbol(stats[i].symbol, stats[i].tint);
  }
}

}  // namespace tolvex
