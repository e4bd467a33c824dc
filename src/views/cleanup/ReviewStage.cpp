/*
 * Builds the review stage: the selected size above a scrollable area of GroupCards made from the
 * store's junk findings, and Start Over, See Details and Clean buttons that only write to the
 * store. refresh computes a signature of every finding plus the Trash's restorable count and
 * rebuilds the cards only when it changes; otherwise it just pushes the store's selection into the
 * cards, the headline and the Clean button. arrangeCards, run on each viewport resize, moves every
 * card into the first column when the balanced columns are wider than the viewport, and back when
 * they fit.
 */
#include "views/cleanup/ReviewStage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/Buttons.h"
#include "app/components/ScrollStyle.h"
#include "app/components/SymbolView.h"
#include "app/theme/Theme.h"
#include "views/cleanup/GroupCard.h"
#include "views/cleanup/PaddedButton.h"
#include "views/cleanup/SizeHeadline.h"
#include "views/cleanup/logic/QuickCleanTexts.h"
#include "views/cleanup/logic/ReviewGroups.h"
#include "platform/PlatformWords.h"

namespace tolvex {
namespace {

// The widest the headline and card area grow; a wider stage leaves equal margins on both sides.
constexpr int kMaxWidth = 900;

// Holds one widget centred at no more than the column width, as tall as itself. A layout's alignment
// would hold it at its size hint instead.
class CentredColumn : public QWidget {
 public:
  CentredColumn(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    content_->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, content->sizePolicy().verticalPolicy());
  }
  // The hint is the content's, capped at kMaxWidth; the minimum width is zero, so the column may
  // be narrower than its content wants.
  QSize sizeHint() const override { return content_->sizeHint().boundedTo({kMaxWidth, QWIDGETSIZE_MAX}); }
  QSize minimumSizeHint() const override { return {0, content_->minimumSizeHint().height()}; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int w = std::min(width(), kMaxWidth);
    // Example: at 1100 px wide the content is 900 px starting at x = 100; at 600 px it takes the
    // whole 600.
    content_->setGeometry((width() - w) / 2, 0, w, height());
  }

 private:
  QWidget* content_;
};

}  // namespace

ReviewStage::ReviewStage(AppState& state, QWidget* parent) : QuickCleanStage(parent), state_(state) {
  setObjectName(QLatin1String(names::reviewStage));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);

  // The figure and "ready to clean" share a baseline.
  auto* head = new QWidget(this);
  head->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(4, 0, 4, 0);
  headRow->setSpacing(10);
  headline_ = new SizeHeadline(head);
  headRow->addWidget(headline_, 0, Qt::AlignBottom);
  //: Caption under the size found ('1.2 GB ready to clean'); lower case.
  auto* ready = new QLabel(tr("ready to clean"), head);
  ready->setObjectName(QLatin1String(names::reviewReady));
  Theme::setTextStyle(ready, TextStyle::title3);
  Theme::setForeground(ready, Tone::secondary);
  // Bottom padding makes up the difference between the headline's descent and the label's, so
  // both, aligned to the bottom, sit on one baseline; a negative difference is clamped to zero.
  ready->setContentsMargins(0, 0, 0, std::max(0, headline_->descent() - ready->fontMetrics().descent()));
  headRow->addWidget(ready, 0, Qt::AlignBottom);
  headRow->addStretch(1);
  column->addWidget(new CentredColumn(head, this));

  empty_ = new QLabel(tr("Your computer is clean. No junk found."), this);
  empty_->setObjectName(QLatin1String(names::reviewEmpty));
  empty_->setAlignment(Qt::AlignCenter);
  Theme::setTextStyle(empty_, TextStyle::body);
  Theme::setForeground(empty_, Tone::secondary);
  // Expands into the space the scroll area would take, since refresh shows only one of the two.
  empty_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  column->addWidget(empty_, 1);

  scroll_ = makePageScroll(this, names::reviewScroll);
  scroll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  scroll_->viewport()->installEventFilter(this);  // the cards are arranged for its width
  // refresh hides this CentredColumn, the scroll area's parent, when there are no cards.
  auto* body = new CentredColumn(scroll_, this);
  column->addWidget(body, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(14);
  buttons->addStretch(1);
  //: Button (verb phrase).
  startOver_ = new PaddedButton(tr("Start Over"), names::reviewStartOver, this);
  connect(startOver_, &QPushButton::clicked, this, [this] { state_.setQuickCleanPhase(QuickCleanPhase::idle); });
  buttons->addWidget(startOver_);
  //: Button (verb phrase).
  seeDetails_ = new PaddedButton(tr("See Details"), names::reviewSeeDetails, this);
  connect(seeDetails_, &QPushButton::clicked, this, [this] { state_.setSection(AppSection::junk); });
  buttons->addWidget(seeDetails_);
  clean_ = new PrimaryButton(QString(), true, this);
  clean_->setObjectName(QLatin1String(names::reviewClean));
  // Starts with the zero-size text; refresh replaces it with the selected size.
  labelWithSymbol(clean_, cleanButtonText(0), QStringLiteral("sparkles"));
  connect(clean_, &QPushButton::clicked, this, [this] { state_.runQuickClean(); });
  buttons->addWidget(clean_);
  buttons->addStretch(1);
  column->addLayout(buttons);

  // The Clean button is the default action, and a disabled one ignores the key.
  for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, this, [this] {
      if (clean_->isEnabled()) clean_->click();
    });
  }
  // Filled at once, so the stage is complete before it is first shown or pictured for a
  // transition.
  refresh();
}

std::vector<std::vector<GroupCard*>> ReviewStage::columns() const {
  std::vector<std::vector<GroupCard*>> out;
  for (QWidget* column : columnWidgets_) {
    std::vector<GroupCard*> cards;
    for (int i = 0; i < column->layout()->count(); ++i)
      if (auto* card = qobject_cast<GroupCard*>(column->layout()->itemAt(i)->widget())) cards.push_back(card);
    out.push_back(cards);
  }
  return out;
}

int64_t ReviewStage::restorableInEmptiedTrash() const {
  // Only the finding with the rule id trash counts; with none the result is 0.
  for (const JunkFinding& finding : state_.junk())
    if (finding.rule.id == "trash") return restorableInTrash(finding, state_.history().entries());
  return 0;
}

void ReviewStage::rebuildCards() {
  const std::vector<JunkFinding>& findings = state_.junk();
  // Emptying the Trash is the one step of the clean that nothing brings back, not even History.
  const std::map<std::string, QString> notes = {{"trash", trashRowNote(restorableInEmptiedTrash())}};
  // The old cards and columns are children of the old content widget, which setWidget below
  // deletes; these lists only drop the pointers.
  cards_.clear();
  columnWidgets_.clear();
  auto* host = new QWidget;
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(14);
  auto toggle = [this](const std::string& id, bool on) { this->toggle(id, on); };
  balanced_.clear();
  for (const ReviewColumn& groups : buildReviewGroups(findings)) {
    auto* columnWidget = new QWidget(host);
    columnWidget->setObjectName(QLatin1String(names::reviewColumn));
    auto* cards = new QVBoxLayout(columnWidget);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(14);
    // balanced_ keeps the columns as buildReviewGroups made them, which arrangeCards restores when
    // side by side fits again.
    balanced_.emplace_back();
    for (const ReviewGroup& group : groups) {
      auto* card = new GroupCard(findings, group, toggle, notes, columnWidget);
      cards_.push_back(card);
      balanced_.back().push_back(card);
      cards->addWidget(card);
    }
    cards->addStretch(1);
    columnWidgets_.push_back(columnWidget);
    row->addWidget(columnWidget, 1, Qt::AlignTop);
  }
  // A fresh build starts side by side, matching balanced_, so arrangeCards decides anew.
  stacked_ = false;
  // The scroll area deletes the content it held, and fills the new one: the page shows through.
  scroll_->setWidget(host);
  host->setAutoFillBackground(false);
  arrangeCards();
}

int ReviewStage::balancedWidth() const {
  const auto* row = scroll_->widget() ? scroll_->widget()->layout() : nullptr;
  if (!row) return 0;
  const QMargins margins = row->contentsMargins();
  // Example: two columns whose widest cards need 300 and 340, margins 4 + 4, spacing 14: 8 + 14 +
  // 300 + 340 = 662.
  int width = margins.left() + margins.right() + row->spacing() * (static_cast<int>(balanced_.size()) - 1);
  for (const std::vector<GroupCard*>& column : balanced_) {
    int widest = 0;
    for (const GroupCard* card : column) widest = std::max(widest, card->minimumSizeHint().width());
    width += widest;
  }
  return width;
}

void ReviewStage::arrangeCards() {
  // With fewer than two columns there is nothing to stack.
  if (columnWidgets_.size() < 2) return;
  // Side by side while both columns fit the width; else one column, in the groups' own order, which
  // scrolls down only: the cards never make the page scroll sideways.
  const bool stack = balancedWidth() > scroll_->viewport()->width();
  // Cards move only when the width crosses the threshold; a resize that keeps the arrangement
  // changes nothing.
  if (stack == stacked_) return;
  stacked_ = stack;
  std::vector<GroupCard*> order;
  for (const std::vector<GroupCard*>& column : balanced_) order.insert(order.end(), column.begin(), column.end());
  // The stable sort by group keeps cards of one group in their balanced order.
  std::stable_sort(order.begin(), order.end(),
                   [](const GroupCard* a, const GroupCard* b) { return a->group() < b->group(); });
  for (QWidget* column : columnWidgets_)
    for (GroupCard* card : order) column->layout()->removeWidget(card);
  for (size_t c = 0; c < columnWidgets_.size(); ++c) {
    // Stacked: the first column gets all cards and the others none; side by side: each column gets
    // its own balanced list back.
    const std::vector<GroupCard*> cards = stack ? (c == 0 ? order : std::vector<GroupCard*>{}) : balanced_[c];
    auto* layout = static_cast<QVBoxLayout*>(columnWidgets_[c]->layout());
    // The cards, then the stretch that keeps them at the top. A card that changes column is shown
    // again at once (the layout would show it only once the events are handled).
    for (size_t i = 0; i < cards.size(); ++i) {
      // Inserting at i puts the cards before the stretch added at build time.
      layout->insertWidget(static_cast<int>(i), cards[i]);
      cards[i]->show();
    }
    // An empty column is hidden, so the first column takes the whole row.
    columnWidgets_[c]->setVisible(!cards.empty());
  }
}

bool ReviewStage::eventFilter(QObject* watched, QEvent* event) {
  // The event still goes on to the base filter after the arrangement is checked.
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) arrangeCards();
  return QuickCleanStage::eventFilter(watched, event);
}

void ReviewStage::refresh() {
  const std::vector<JunkFinding>& findings = state_.junk();
  Signature signature;
  for (const JunkFinding& finding : findings)
    signature.emplace_back(finding.rule.id, finding.items.size(), findingTotal(finding), leftForReview(finding).size);
  // The restorable count is part of it because the Trash card's note shows it.
  signature.emplace_back("restorable", 0, restorableInEmptiedTrash(), 0);
  if (!built_ || signature != shown_) {
    built_ = true;
    shown_ = std::move(signature);
    rebuildCards();
  }
  const bool empty = cards_.empty();  // no finding holds an item
  empty_->setVisible(empty);
  // Hides the CentredColumn around the scroll area, not the scroll area alone.
  scroll_->parentWidget()->setVisible(!empty);

  const std::set<std::string>& selection = state_.quickCleanSelection();
  for (GroupCard* card : cards_) card->showSelection(selection);
  const int64_t size = selectedSize(findings, selection);
  headline_->setText(bytesText(size));
  clean_->setText(cleanButtonText(size));
  // At zero bytes Clean is disabled, which also turns off the Return shortcut.
  clean_->setEnabled(size > 0);
}

void ReviewStage::toggle(const std::string& ruleID, bool on) {
  // Works on a copy that replaces the store's selection whole; adding a present id or removing an
  // absent one leaves it unchanged.
  std::set<std::string> selection = state_.quickCleanSelection();
  if (on) {
    selection.insert(ruleID);
  } else {
    selection.erase(ruleID);
  }
  state_.setQuickCleanSelection(std::move(selection));
}

}  // namespace tolvex
