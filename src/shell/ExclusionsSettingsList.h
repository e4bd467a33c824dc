#pragma once
// The list of the "Exclusions" tab: one painted path a row, as the screens' tables paint theirs. A
// long path is shortened in its middle, never scrolled sideways; the row the keys act on has a ring
// only while the list has the keyboard, and a screen reader finds a row focused only then.
#include "app/components/PaintedTable.h"

namespace tolvex {

class ExclusionsList : public PaintedTable {
  Q_OBJECT
 public:
  explicit ExclusionsList(QWidget* parent = nullptr);

 protected:
  ColumnWidths columnWidths() const override;
};

}  // namespace tolvex
