#pragma once
// What the accessible tables over Tolvex's item views have alike: cells found by position and by the
// current index, a selection that is read but never changed from outside (the keyboard and the mouse
// select), and cells handed out that are forgotten when rows or columns come or go.
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QItemSelectionModel>

namespace tolvex {

class AccessibleViewTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  AccessibleViewTable(QAbstractItemView* view, QAccessible::Role role) : QAccessibleWidget(view, role) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QModelIndex index = itemView()->indexAt(itemView()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
  }
  // Only while the view has the focus: a row is not "focused" to a screen reader otherwise.
  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = itemView()->currentIndex();
    return itemView()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  QList<int> selectedRows() const override {
    QList<int> rows;
    if (itemView()->selectionModel())
      for (const QModelIndex& index : itemView()->selectionModel()->selectedRows()) rows << index.row();
    return rows;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override { return selectedRows().contains(row); }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Rows or columns came or went: the cells handed out may now name other places.
  void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

 protected:
  QAbstractItemView* itemView() const { return static_cast<QAbstractItemView*>(widget()); }
  // Deletes the cells handed out so far; a subclass also calls it from its destructor.
  virtual void dropCells() = 0;
};

}  // namespace tolvex
