/*
 * Shows the current recommendations as a column of clickable rows, each with a symbol, title,
 * detail and size, under a header with a spinner. The card asks the state for junk findings on its
 * first showing only. refresh() asks for recommendations, copies the current list, and rebuilds
 * the rows only when their shown fields change. A click looks up its action in the latest list by
 * index, so rows kept across refreshes still run the newest actions.
 */
#include "views/analysis/RecommendationsCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/ActivitySpinner.h"
#include "app/components/RowButton.h"
#include "app/components/SymbolView.h"
#include "app/theme/RecommendationColor.h"
#include "app/theme/Theme.h"
#include "model/Formatting.h"

namespace tolvex {
namespace {

// A fixed width for every row's symbol keeps the titles lined up whatever the glyph's width.
constexpr int kRecommendationsCardSymbolFrame = 26;

}  // namespace

RecommendationsCard::RecommendationsCard(AppState& state, QWidget* parent) : Card(18, parent), state_(state) {
  setObjectName(QLatin1String(names::recommendationsCard));
  body()->setSpacing(12);
  auto* header = new QHBoxLayout;
  //: Card title (noun, plural).
  auto* title = new QLabel(tr("Recommendations"), this);
  title->setFont(Theme::font(TextStyle::headline));
  header->addWidget(title, 0, Qt::AlignVCenter);
  header->addStretch(1);
  spinner_ = new ActivitySpinner(16, this);
  spinner_->setObjectName(QLatin1String(names::recommendationsSpinner));
  header->addWidget(spinner_, 0, Qt::AlignVCenter);
  body()->addLayout(header);
  empty_ = new QLabel(tr("Nothing urgent. Nice work!"), this);
  empty_->setObjectName(QLatin1String(names::recommendationsEmpty));
  empty_->setFont(Theme::font(TextStyle::body));
  Theme::setForeground(empty_, Tone::secondary);
  body()->addWidget(empty_);
  rowsBox_ = new QWidget(this);
  auto* column = new QVBoxLayout(rowsBox_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  body()->addWidget(rowsBox_);
  body()->addStretch(1);
}

void RecommendationsCard::showEvent(QShowEvent* event) {
  Card::showEvent(event);
  loadJunkOnce();
}

// Each showing asks for the findings only when there are none and no search is under way.
void RecommendationsCard::loadJunkOnce() {
  // After the first showing this returns at once. The request itself is skipped when findings are
  // already present or already loading.
  if (loadAsked_) return;
  loadAsked_ = true;
  if (!state_.junk().empty() || state_.junkLoading()) return;
  state_.loadJunk();
}

void RecommendationsCard::refresh() {
  // Built off the UI thread: the list on screen stays until the new one is published.
  state_.loadRecommendations();
  // list_ is replaced on every refresh even when the rows are kept, so clicks reach the actions of
  // the newest list.
  list_ = state_.recommendations();
  const bool loading = state_.junkLoading() || state_.recommendationsLoading();
  spinner_->setVisible(loading);
  // The empty text shows only for an empty list with nothing loading.
  empty_->setVisible(list_.empty() && !loading);
  std::vector<Shown> shown;
  // Shown holds only what a row displays. A new list with the same texts, tints and sizes
  // therefore keeps the existing rows.
  for (const Recommendation& r : list_) shown.push_back({r.id, r.symbol, r.title, r.detail, r.tint, r.size});
  // built_ makes the first refresh build even when the list is empty and so equals the empty
  // shown_.
  if (built_ && shown == shown_) return;
  built_ = true;
  shown_ = std::move(shown);
  rebuild();
}

void RecommendationsCard::rebuild() {
  auto* column = static_cast<QVBoxLayout*>(rowsBox_->layout());
  // Old rows are removed before new ones are added; rows_ then lists the new buttons in column
  // order.
  removeRows(column);
  rows_.clear();
  for (size_t i = 0; i < list_.size(); ++i) {
    const Recommendation& r = list_[i];
    const ThemeColor tint = colorFor(r.tint);
    auto* row = new RowButton(rowsBox_);
    row->setObjectName(QLatin1String(names::recommendationRow));
    row->setText(literalButtonText(QString::fromStdString(r.title)));
    row->setProperty("recommendation", QString::fromStdString(r.id));
    row->setFill(tint, 0.08, 10);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 10, 10, 10);
    line->setSpacing(12);
    auto* symbol = new SymbolView(QString::fromStdString(r.symbol), tint, Theme::pixelSize(TextStyle::title3), row);
    symbol->setFixedWidth(kRecommendationsCardSymbolFrame);
    line->addWidget(symbol, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(row->text(), row);
    title->setFont(Theme::font(TextStyle::callout, QFont::DemiBold));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    auto* detail = new QLabel(QString::fromStdString(r.detail), row);
    detail->setObjectName(QLatin1String(names::recommendationDetail));
    detail->setFont(Theme::font(TextStyle::caption));
    detail->setTextFormat(Qt::PlainText);
    detail->setWordWrap(true);
    Theme::setForeground(detail, Tone::secondary);
    texts->addWidget(title);
    texts->addWidget(detail);
    line->addLayout(texts, 1);
    // A negative size is shown as zero.
    auto* size = new QLabel(QString::fromStdString(formatBytes(std::max<int64_t>(r.size, 0))), row);
    size->setObjectName(QLatin1String(names::recommendationSize));
    size->setFont(Theme::monospacedDigitFont(TextStyle::callout, QFont::DemiBold));
    line->addWidget(size, 0, Qt::AlignTop);
    row->passMouseThroughChildren();
    // The latest list's action runs: it is bound to the findings now on screen.
    connect(row, &RowButton::clicked, this, [this, i] {
      // The index is checked against the list as it is at click time.
      if (i >= list_.size()) return;
      // The action is copied before it runs: if it triggers a refresh that replaces list_, the
      // callable being run is not destroyed under it.
      const std::function<void()> action = list_[i].action;
      if (action) action();
    });
    column->addWidget(row);
    rows_.push_back(row);
  }
}

}  // namespace tolvex
