/*
 * Replaces Qt's accessibility interface for the tables marked by exposeTableCells. Children form a
 * grid of (rows+1)×(columns+1) by flat index: index 0 is the corner, then the column headers, then
 * each row's header followed by its cells. Header and cell interfaces are registered with Qt only
 * when first asked for, and their ids are kept in children_ by flat index. A cell is checked again
 * on each lookup, and all of them are dropped when the model reports rows or columns changing, or
 * when the table's interface goes. Cells and headers read the model and header views live each
 * time they are asked.
 */
#include "app/components/AccessibleTable.h"

#include <QAccessible>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QTableView>
#include <map>

#include "app/components/AccessibleCellText.h"
#include "app/components/AccessibleLeaf.h"
#include "app/components/AccessibleViewTable.h"

namespace tolvex {
namespace {

// A dynamic property used as a marker: the factory turns down any table without it, so other
// tables keep Qt's interface.
constexpr const char* kTableCellsProperty = "tolvexTableCells";

// Unchecked cast: it is given only widgets that the factory has already checked to be a
// QTableView.
QTableView* tableOf(QWidget* widget) { return static_cast<QTableView*>(widget); }

// The rectangle of `local` in `widget`, on the screen.
QRect onScreen(const QWidget* widget, const QRect& local) {
  // A null local rectangle, as visualRect gives for an index that is not shown, stays null rather
  // than turning into a zero-sized rectangle at a mapped point.
  return local.isNull() ? QRect() : QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

// A header's section, or the corner above the row headers (`section` -1).
class HeaderCell : public AccessibleLeaf {
 public:
  HeaderCell(QTableView* table, Qt::Orientation orientation, int section)
      : AccessibleLeaf(table), orientation_(orientation), section_(section) {}

  bool isValid() const override { return widget() != nullptr; }
  QAccessible::Role role() const override {
    if (section_ < 0) return QAccessible::Pane;
    return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
  }
  QString text(QAccessible::Text t) const override {
    // Only the name is given, and only for a real section; the corner and every other text type
    // are empty.
    if (t != QAccessible::Name || !isValid() || section_ < 0 || !tableOf(widget())->model()) return {};
    return tableOf(widget())->model()->headerData(section_, orientation_, Qt::DisplayRole).toString();
  }
  QRect rect() const override {
    const QHeaderView* h = header();
    if (!h || section_ < 0 || h->isHidden()) return {};
    // Positions come from the header's viewport, so horizontal scrolling is taken into account. A
    // column at 120 with width 80, in a header 24 high, gives (120, 0, 80, 24) before mapping to
    // the screen.
    const int at = h->sectionViewportPosition(section_);
    const QRect local = orientation_ == Qt::Horizontal ? QRect(at, 0, h->sectionSize(section_), h->height())
                                                        : QRect(0, at, h->width(), h->sectionSize(section_));
    return onScreen(h->viewport(), local);
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const QHeaderView* h = header();
    // The corner is always invisible, as it has no rectangle.
    s.invisible = !h || section_ < 0 || !h->isVisible();
    return s;
  }

 private:
  const QHeaderView* header() const {
    if (!widget()) return nullptr;
    return orientation_ == Qt::Horizontal ? tableOf(widget())->horizontalHeader() : tableOf(widget())->verticalHeader();
  }
  Qt::Orientation orientation_;
  int section_;
};

// One cell: read from the model each time it is asked, so that it never tells a stale state.
class TableCell : public AccessibleLeaf, public QAccessibleTableCellInterface {
 public:
  TableCell(QTableView* table, const QModelIndex& index) : AccessibleLeaf(table), index_(index) {}

  // The persistent index turns invalid when its row or column is removed, and the widget pointer
  // turns null when the table goes.
  bool isValid() const override { return widget() && index_.isValid(); }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }
  QString text(QAccessible::Text t) const override { return isValid() ? accessibleCellText(index_, t) : QString(); }
  QRect rect() const override {
    if (!isValid()) return {};
    return onScreen(view()->viewport(), view()->visualRect(index_));
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const QTableView* shown = view();
    // A cell scrolled out of the viewport reads as invisible, though the table itself is shown.
    s.invisible = !shown->isVisible() || !shown->viewport()->rect().intersects(shown->visualRect(index_));
    s.selected = isSelected();
    // The current cell is focused only while its table has the focus.
    s.focused = shown->hasFocus() && shown->currentIndex() == index_;
    const Qt::ItemFlags flags = index_.flags();
    s.selectable = (flags & Qt::ItemIsSelectable) != 0;
    // Only a cell that can be selected can take the focus.
    s.focusable = s.selectable;
    s.multiSelectable = shown->selectionMode() == QAbstractItemView::MultiSelection;
    // In single or no selection mode, neither flag is set.
    s.extSelectable = shown->selectionMode() == QAbstractItemView::ExtendedSelection;
    setAccessibleCheckState(s, index_);
    return s;
  }

  bool isSelected() const override {
    return isValid() && view()->selectionModel() && view()->selectionModel()->isSelected(index_);
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return index_.column(); }
  int rowIndex() const override { return index_.row(); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  const QTableView* view() const { return tableOf(widget()); }

  QPersistentModelIndex index_;
};

// The table: the corner, the column headers, then each row's header and cells, the way the view
// numbers the cells in the focus events it sends.
class TableCells : public AccessibleViewTable {
 public:
  explicit TableCells(QTableView* table) : AccessibleViewTable(table, QAccessible::Table) {}
  ~TableCells() override { dropCells(); }

  QTableView* view() const { return tableOf(widget()); }

  // Counts the header row and the header column too: 3 rows and 2 columns give 4 × 3 = 12.
  int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Splits the flat index with a stride of columns+1, minus one for the headers. With 2 columns,
    // index 7 gives row 1, column 0; index 2 gives row −1, column 1 (a column header); index 3
    // gives row 0, column −1 (a row header); index 0 gives the corner.
    const int row = index / (columnCount() + 1) - 1, column = index % (columnCount() + 1) - 1;
    if (row >= 0 && column >= 0) return cellAt(row, column);
    // Headers are cached by flat index and never checked again. Row −1 with column −1 makes the
    // horizontal HeaderCell with section −1, which is the corner.
    return remembered(index, [&]() -> QAccessibleInterface* {
      if (row < 0) return new HeaderCell(view(), Qt::Horizontal, column);
      return new HeaderCell(view(), Qt::Vertical, row);
    });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Only children already handed out can be found, so any other child gives −1.
    for (const auto& [index, id] : children_)
      if (QAccessible::accessibleInterface(id) == child) return index;
    return -1;
  }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const QAbstractItemModel* model = view()->model();
    if (!model || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    // The inverse of child(): row 1, column 0, with 2 columns gives 2 × 3 + 0 + 1 = 7.
    const int index = (row + 1) * (columnCount() + 1) + column + 1;
    // A cell handed out before follows its row when rows come or go above it (unannounced while no
    // assistive technology listens): one that has moved or gone is made again for this place.
    if (auto it = children_.find(index); it != children_.end()) {
      const auto* cell = dynamic_cast<TableCell*>(QAccessible::accessibleInterface(it->second));
      if (cell && cell->isValid() && cell->rowIndex() == row && cell->columnIndex() == column)
        return QAccessible::accessibleInterface(it->second);
      // The stale interface is deleted before its map entry goes, so Qt does not keep an orphan;
      // remembered() then registers a fresh cell for this place.
      QAccessible::deleteAccessibleInterface(it->second);
      children_.erase(it);
    }
    return remembered(index, [&] { return new TableCell(view(), model->index(row, column, view()->rootIndex())); });
  }
  // Rows and columns are counted under the view's root index, the same parent that cellAt uses to
  // make indexes.
  int columnCount() const override { return view()->model() ? view()->model()->columnCount(view()->rootIndex()) : 0; }
  int rowCount() const override { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }
  QString columnDescription(int column) const override {
    return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString() : QString();
  }
  // Counts selected cells, whereas selectedRowCount counts whole rows.
  int selectedCellCount() const override { return static_cast<int>(selectedIndexes().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> out;
    // Each selected index goes through cellAt, which may register cells that were never asked for
    // before.
    for (const QModelIndex& index : selectedIndexes()) out << cellAt(index.row(), index.column());
    return out;
  }

 private:
  QModelIndexList selectedIndexes() const {
    return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
  }
  template <typename Make>
  QAccessibleInterface* remembered(int index, Make make) const {
    // operator[] inserts a 0 id on a miss, so make() is called, and an interface registered, only
    // the first time a place is asked for.
    QAccessible::Id& id = children_[index];
    if (!id) id = QAccessible::registerAccessibleInterface(make());
    return QAccessible::accessibleInterface(id);
  }
  // Deletes headers as well as cells, and clears the map, so the next lookup of any index
  // registers anew.
  void dropCells() override {
    for (const auto& [index, id] : children_)
      if (id) QAccessible::deleteAccessibleInterface(id);
    children_.clear();
  }

  mutable std::map<int, QAccessible::Id> children_;
};

QList<QAccessibleInterface*> TableCell::columnHeaderCells() const {
  QAccessibleInterface* cells = parent();
  if (!cells) return {};
  // A column's header sits at flat index column+1, in the header row: column 0 is child 1.
  return {cells->child(index_.column() + 1)};
}

QAccessibleInterface* tableCellsFactory(const QString&, QObject* object) {
  auto* table = qobject_cast<QTableView*>(object);
  // Returning null for a table without the marker lets Qt go on to its other factories.
  if (!table || !table->property(kTableCellsProperty).toBool()) return nullptr;
  return new TableCells(table);
}

}  // namespace

void exposeTableCells(QTableView* table) {
  // A function-local static is initialized only once, so the factory is installed once however
  // many tables are built.
  static const bool installed = [] {
    QAccessible::installFactory(&tableCellsFactory);
    return true;
  }();
  (void)installed;
  // The marker is set before the query below, so an interface the query makes now is this one, and
  // is kept.
  table->setProperty(kTableCellsProperty, true);
  // An interface Qt made before this (at a change it announced while the table was being built) is
  // Qt's own: it is dropped, so that the next one asked for is this one.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(table);
  if (made && !dynamic_cast<TableCells*>(made)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace tolvex
