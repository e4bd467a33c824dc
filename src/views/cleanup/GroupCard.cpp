/*
 * Builds one card of the Quick Clean review for a junk group: a header with the group's symbol,
 * title and total, then a RuleRow for each finding position the group lists. Each row reports its
 * tick through onToggle, keyed by the finding's rule id. showSelection later sets every row's tick
 * from a set of rule ids, so the card keeps no selection of its own.
 */
#include "views/cleanup/GroupCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/SymbolView.h"
#include "app/theme/Theme.h"
#include "views/cleanup/RuleRow.h"
#include "views/cleanup/logic/QuickCleanTexts.h"
#include "views/cleanup/logic/ReviewGroups.h"

namespace tolvex {

GroupCard::GroupCard(const std::vector<JunkFinding>& findings, const ReviewGroup& group, const Toggle& onToggle,
                     const std::map<std::string, QString>& notes, QWidget* parent)
    : Card(14, parent), group_(group.group) {
  setObjectName(QLatin1String(names::reviewGroupCard));
  // The group's raw value is exposed as a dynamic property named "group".
  setProperty("group", QString::fromLatin1(rawValue(group_)));
  body()->setSpacing(8);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  const QFont headline = Theme::font(TextStyle::headline);
  // The symbol is as tall as a headline line, so it matches the title beside it.
  auto* symbol = new SymbolView(junkGroupSymbol(group_), QFontMetrics(headline).height(), this);
  symbol->setBrandGradient(true);
  header->addWidget(symbol);
  auto* title = new QLabel(junkGroupTitle(group_), this);
  title->setObjectName(QLatin1String(names::reviewGroupTitle));
  title->setFont(headline);
  header->addWidget(title);
  header->addStretch(1);
  const int64_t total = groupTotal(findings, group);
  // When the total is zero but findings are left for review, the label shows the review text
  // instead of a zero size.
  const bool onlyForReview = total == 0 && leftForReview(findings, group).count > 0;
  auto* totalLabel = new QLabel(onlyForReview ? leftForReviewTotal() : bytesText(total), this);
  totalLabel->setObjectName(QLatin1String(names::reviewGroupTotal));
  totalLabel->setFont(Theme::monospacedDigitFont(headline));
  header->addWidget(totalLabel);
  body()->addLayout(header);

  for (size_t i : group.findings) {
    // Positions outside findings are skipped instead of being read.
    if (i >= findings.size()) continue;
    const std::string id = findings[i].rule.id;
    const auto note = notes.find(id);
    auto* row = new RuleRow(
        findings[i], [onToggle, id](bool on) { onToggle(id, on); }, note == notes.end() ? QString() : note->second,
        this);
    rows_.push_back(row);
    body()->addWidget(row);
  }
}

void GroupCard::showSelection(const std::set<std::string>& selection) {
  // Rows whose rule id is not in the set are unticked, so the card shows exactly the given
  // selection.
  for (RuleRow* row : rows_) row->setTicked(selection.contains(row->ruleID()));
}

}  // namespace tolvex
