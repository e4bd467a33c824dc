#pragma once
// What the accessible cells of the lists and tables read from their model alike, each time they are
// asked, so that a cell never tells a stale text or state.
#include <QAccessible>
#include <QModelIndex>
#include <QString>

namespace tolvex {

// A cell's name (what it says to a screen reader, else what it shows) and its description.
inline QString accessibleCellText(const QModelIndex& index, QAccessible::Text t) {
  if (t == QAccessible::Name) {
    const QString spoken = index.data(Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? index.data(Qt::DisplayRole).toString() : spoken;
  }
  if (t == QAccessible::Description) return index.data(Qt::AccessibleDescriptionRole).toString();
  return {};
}

// A cell's check box, where it has one: ticked, partly ticked or not.
inline void setAccessibleCheckState(QAccessible::State& s, const QModelIndex& index) {
  const QVariant check = index.data(Qt::CheckStateRole);
  s.checkable = (index.flags() & Qt::ItemIsUserCheckable) && check.isValid();
  s.checked = check.isValid() && static_cast<Qt::CheckState>(check.toInt()) == Qt::Checked;
  s.checkStateMixed = check.isValid() && static_cast<Qt::CheckState>(check.toInt()) == Qt::PartiallyChecked;
}

}  // namespace tolvex
