/*
 * A card holding one clickable row (a trend symbol, a summary text, a "See what changed" label and
 * a chevron) that switches the app to the Trends section. refresh() looks up the stored snapshots
 * for the current scan's root, asks TrendTeaserModel for a summary, and shows the card only when a
 * model comes back. The card starts hidden, so nothing shows until a refresh finds something to
 * say.
 */
#include "views/analysis/TrendTeaser.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/components/RowButton.h"
#include "app/components/SymbolView.h"
#include "app/theme/Theme.h"
#include "views/analysis/logic/TrendTeaserModel.h"

namespace tolvex {

TrendTeaser::TrendTeaser(AppState& state, QWidget* parent) : Card(14, parent), state_(state) {
  setObjectName(QLatin1String(names::trendTeaser));
  button_ = new RowButton(this);
  button_->setObjectName(QLatin1String(names::trendTeaserButton));
  auto* line = new QHBoxLayout(button_);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  line->addWidget(new SymbolView(QStringLiteral("chart.line.uptrend.xyaxis"), Theme::indigo(),
                                 Theme::pixelSize(TextStyle::title3), button_),
                  0, Qt::AlignVCenter);
  text_ = new QLabel(button_);
  text_->setObjectName(QLatin1String(names::trendTeaserText));
  text_->setFont(Theme::font(TextStyle::body, QFont::Medium));
  text_->setTextFormat(Qt::PlainText);
  line->addWidget(text_, 0, Qt::AlignVCenter);
  line->addStretch(1);
  //: Link (verb phrase).
  auto* more = new QLabel(tr("See what changed"), button_);
  more->setFont(Theme::font(TextStyle::body));
  Theme::setForeground(more, Tone::secondary);
  line->addWidget(more, 0, Qt::AlignVCenter);
  auto* chevron = new SymbolView(QStringLiteral("chevron.right"), 10, button_);
  Theme::setForeground(chevron, Tone::tertiary);
  line->addWidget(chevron, 0, Qt::AlignVCenter);
  button_->passMouseThroughChildren();
  body()->addWidget(button_);
  // The click only changes the app's section; the Trends screen itself does the rest.
  connect(button_, &RowButton::clicked, this, [this] { state_.setSection(AppSection::trends); });
  // Hidden until the first refresh() that yields a model.
  setVisible(false);
}

QString TrendTeaser::text() const { return text_->text(); }

void TrendTeaser::refresh() {
  const std::optional<ScanResult>& scan = state_.scan();
  std::optional<TrendTeaserModel> model;
  if (scan && scan->root) {
    // Snapshots are looked up under the key derived from the scan root's path, not under the raw
    // path.
    const std::string root = TrendTeaserModel::rootKey(scan->root->path());
    model = TrendTeaserModel::make(state_.trends().snapshotsForRoot(root), state_.environment().clock());
  }
  // When there is no model the old text is left as it was; the card is hidden anyway.
  if (model) text_->setText(model->text);
  // No scan, a scan without a root, or no model from make() all hide the card.
  setVisible(model.has_value());
}

}  // namespace tolvex
