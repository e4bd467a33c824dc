/*
 * Builds one rule's row in a review card: a checkbox, the rule's title with a risk badge for any
 * rule not safe, the freed size, the explanation elided on one line, and an optional note that
 * joins the caller's note with the left-for-review text. A click on the box, or a left click
 * anywhere on the row, reports the new tick through onToggle; setTicked shows the store's value
 * without reporting it back.
 */
#include "views/cleanup/RuleRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/ElidedLabel.h"
#include "app/components/RiskBadge.h"
#include "app/theme/Theme.h"
#include "engines/JunkFinder.h"
#include "views/cleanup/logic/QuickCleanTexts.h"
#include "views/cleanup/logic/ReviewGroups.h"

namespace tolvex {

RuleRow::RuleRow(const JunkFinding& finding, std::function<void(bool)> onToggle, const QString& note, QWidget* parent)
    : QWidget(parent), ruleID_(finding.rule.id), check_(new QCheckBox(this)) {
  setObjectName(QLatin1String(names::reviewRuleRow));
  setProperty("ruleID", QString::fromStdString(ruleID_));
  const QString explanation = coreText("Reason", finding.rule.explanation);
  setToolTip(explanation);
  setCursor(Qt::PointingHandCursor);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  check_->setObjectName(QLatin1String(names::reviewRuleCheck));
  check_->setAccessibleName(coreText("JunkRule", finding.rule.title));
  // Only clicked, a user action, reaches onToggle; setChecked in setTicked does not emit it.
  connect(check_, &QCheckBox::clicked, this, [onToggle = std::move(onToggle)](bool on) { onToggle(on); });
  row->addWidget(check_, 0, Qt::AlignTop);

  auto* text = new QVBoxLayout;
  text->setSpacing(1);
  auto* line = new QHBoxLayout;
  line->setSpacing(6);
  auto* title = new QLabel(coreText("JunkRule", finding.rule.title), this);
  title->setObjectName(QLatin1String(names::reviewRuleTitle));
  Theme::setTextStyle(title, TextStyle::body);
  line->addWidget(title);
  if (finding.rule.risk != Risk::safe) line->addWidget(new RiskBadge(finding.rule.risk, true, this));
  line->addStretch(1);
  line->addSpacing(8);
  // What the clean would free; a rule of which it takes nothing says so rather than "Zero KB".
  const int64_t taken = findingTotal(finding);
  const LeftForReview left = leftForReview(finding);
  // Example: a finding taking 0 bytes with 3 items left for review shows the left-for-review text;
  // 0 bytes with none left still shows the byte text.
  auto* total = new QLabel(taken == 0 && left.count > 0 ? leftForReviewTotal() : bytesText(taken), this);
  total->setObjectName(QLatin1String(names::reviewRuleTotal));
  total->setFont(Theme::monospacedDigitFont(TextStyle::body));
  Theme::setForeground(total, Tone::secondary);
  line->addWidget(total);
  text->addLayout(line);

  auto* detail = new ElidedLabel(explanation, this);
  detail->setObjectName(QLatin1String(names::reviewRuleExplanation));
  Theme::setTextStyle(detail, TextStyle::caption);
  Theme::setForeground(detail, Tone::secondary);
  // Ignored width lets the explanation shrink and elide instead of widening the row.
  detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  text->addWidget(detail);
  QString notes = note;
  if (const QString review = leftForReviewNote(left.count, left.size, taken > 0); !review.isEmpty())
    notes = notes.isEmpty() ? review : notes + QLatin1Char(' ') + review;
  if (!notes.isEmpty()) {
    auto* noteLabel = new QLabel(notes, this);
    noteLabel->setObjectName(QLatin1String(names::reviewRuleNote));
    noteLabel->setWordWrap(true);
    Theme::setTextStyle(noteLabel, TextStyle::caption);
    text->addWidget(noteLabel);
    check_->setAccessibleDescription(notes);
  }
  row->addLayout(text, 1);
}

void RuleRow::setTicked(bool ticked) {
  // Blocks the box's signals while it takes a value that came from the store.
  const QSignalBlocker block(check_);
  check_->setChecked(ticked);
}

void RuleRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // The left press is accepted and nothing else; the toggle happens on release.
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void RuleRow::mouseReleaseEvent(QMouseEvent* event) {
  // The label is part of the toggle: a click on it acts like a click on the box.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    check_->click();
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace tolvex
