/*
 * The Trends page: a scrolling column with a header, a forecast card and a changes card, laid on
 * the screen's ambient page. refresh() feeds the forecast the store's samples, the volume and the
 * clock, and lets the changes card refresh itself. The view also subscribes to the trend store in
 * its constructor and unsubscribes in its destructor, so that store changes schedule a refresh
 * without anyone else asking.
 */
#include "views/analysis/TrendsView.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/AppSection.h"
#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/components/PageHeader.h"
#include "app/components/ScrollStyle.h"
#include "views/analysis/ChangesCard.h"
#include "views/analysis/ForecastCard.h"

namespace tolvex {

TrendsView::TrendsView(AppState& state, QWidget* parent) : Screen(state, parent) {
  setObjectName(QLatin1String(names::trendsView));
  QVBoxLayout* pageLayout = ambientPage();
  QWidget* page = pageLayout->parentWidget();

  scroll_ = makePageScroll(page, names::trendsScroll);
  scroll_->setAccessibleName(title(AppSection::trends));  // Tab stops here to scroll the page
  pageLayout->addWidget(scroll_);

  auto* content = new QWidget(scroll_);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(20);
  column->addWidget(new PageHeader(
      tr("Trends"), tr("When your disk would fill up at the current pace, and what grew since an earlier scan."),
      content));
  forecast_ = new ForecastCard(content);
  column->addWidget(forecast_);
  changes_ = new ChangesCard(state, content);
  column->addWidget(changes_);
  column->addStretch(1);
  // The content is handed to the scroll area only after all its cards are in the column.
  scroll_->setWidget(content);
  content->setAutoFillBackground(false);  // the scroll area turns it on; the page's glows show through

  // The trend store announces new samples and snapshots on its own.
  QPointer<TrendsView> self(this);
  // The observer holds a guarded pointer: if it runs after the view is destroyed, the check skips
  // the call.
  trendsObserver_ = state.trends().addObserver([self](TrendStore::Change) {
    if (self) self->scheduleRefresh();
  });
}

// Removing the observer here stops the store from calling into a view that no longer exists.
TrendsView::~TrendsView() { state().trends().removeObserver(trendsObserver_); }

void TrendsView::refresh() {
  const TrendStore& trends = state().trends();
  // The forecast works from the raw samples plus the current volume and clock, rather than from
  // anything computed here.
  forecast_->showSamples(trends.samples(), state().volume(), state().environment().clock());
  changes_->refresh();
}

}  // namespace tolvex
