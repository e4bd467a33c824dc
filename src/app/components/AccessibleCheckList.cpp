#include "app/components/AccessibleCheckList.h"

#include <QAccessible>
#include <QListView>
#include <QPersistentModelIndex>
#include <map>

#include "app/components/AccessibleCellText.h"
#include "app/components/AccessibleLeaf.h"
#include "app/components/AccessibleViewTable.h"

namespace tolvex {
namespace {

// Marks the views that take this interface, with the role that says whether a row is open.
constexpr const char* kMixedChecksProperty = "tolvexMixedChecks";
constexpr const char* kExpandedRoleProperty = "tolvexExpandedRole";

// One row: read from the model each time it is asked, so that it never tells a stale state.
class MixedCheckCell : public AccessibleLeaf, public QAccessibleTableCellInterface {
 public:
  MixedCheckCell(QListView* view, const QModelIndex& index) : AccessibleLeaf(view), index_(index) {}

  bool isValid() const override { return widget() && index_.isValid(); }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  QString text(QAccessible::Text t) const override { return isValid() ? accessibleCellText(index_, t) : QString(); }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = view()->visualRect(index_);
    return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.invisible = !view()->isVisible() || !view()->viewport()->rect().intersects(view()->visualRect(index_));
    s.focusable = true;
    s.focused = view()->hasFocus() && view()->currentIndex() == index_;
    s.selectable = view()->selectionMode() != QAbstractItemView::NoSelection;
    s.selected = isSelected();
    setAccessibleCheckState(s, index_);
    if (const int role = view()->property(kExpandedRoleProperty).toInt(); role >= 0) {
      const QVariant open = index_.data(role);
      s.expandable = open.isValid();
      s.expanded = open.toBool();
      s.collapsed = open.isValid() && !open.toBool();
    }
    return s;
  }

  bool isSelected() const override {
    return isValid() && view()->selectionModel() && view()->selectionModel()->isSelected(index_);
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return 0; }
  int rowIndex() const override { return index_.row(); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QListView* view() const { return static_cast<QListView*>(widget()); }

  QPersistentModelIndex index_;
};

// The list: one child per row, in the order of the rows, which is how the view names the row it
// announces when the current row moves.
class MixedCheckList : public AccessibleViewTable {
 public:
  explicit MixedCheckList(QListView* view) : AccessibleViewTable(view, QAccessible::List) {}
  ~MixedCheckList() override { dropCells(); }

  QListView* view() const { return static_cast<QListView*>(widget()); }

  int childCount() const override { return rowCount(); }
  QAccessibleInterface* child(int index) const override { return cellAt(index, 0); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const MixedCheckCell*>(child);
    return cell && cell->isValid() ? cell->rowIndex() : -1;
  }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const QAbstractItemModel* model = view()->model();
    if (!model || column != 0 || row < 0 || row >= rowCount()) return nullptr;
    QAccessible::Id& id = cells_[row];
    if (!id) id = QAccessible::registerAccessibleInterface(new MixedCheckCell(view(), model->index(row, 0, root())));
    return QAccessible::accessibleInterface(id);
  }
  int columnCount() const override { return 1; }
  int rowCount() const override { return view()->model() ? view()->model()->rowCount(root()) : 0; }
  QString columnDescription(int) const override { return {}; }
  int selectedCellCount() const override { return selectedRowCount(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> out;
    for (int row : selectedRows()) out << cellAt(row, 0);
    return out;
  }

 private:
  QModelIndex root() const { return view()->rootIndex(); }
  void dropCells() override {
    for (const auto& [row, id] : cells_)
      if (id) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

  mutable std::map<int, QAccessible::Id> cells_;
};

QAccessibleInterface* mixedChecksFactory(const QString&, QObject* object) {
  auto* view = qobject_cast<QListView*>(object);
  if (!view || !view->property(kMixedChecksProperty).toBool()) return nullptr;
  return new MixedCheckList(view);
}

}  // namespace

void exposeMixedChecks(QListView* view, int expandedRole) {
  static const bool installed = [] {
    QAccessible::installFactory(&mixedChecksFactory);
    return true;
  }();
  (void)installed;
  view->setProperty(kMixedChecksProperty, true);
  view->setProperty(kExpandedRoleProperty, expandedRole);
  // Qt makes and keeps an interface at the first change it announces (a name set while the view was
  // being built): one made before this is Qt's own, and is dropped so that the next is this one.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(view);
  if (made && !dynamic_cast<MixedCheckList*>(made)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace tolvex
