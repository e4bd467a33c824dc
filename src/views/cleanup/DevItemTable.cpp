/*
 * Shows the developer artefacts as a four-column table. The view keeps the items it was given in
 * `given_`, sorts a copy by `sortOrder_` and hands it to the model, which turns each row into cell
 * text; the delegate paints those texts. The selection lives in `selection_` as a set of paths,
 * not as model indices, so it outlasts every model reset: `applySort` resets the rows, then
 * `restoreSelection` re-selects by path, with `restoring_` keeping the view's own selection signal
 * from overwriting the set meanwhile. Double-clicks, Return and the context menu all go through
 * `rowsForClick` or `selectedRows` to the host's `onReveal`.
 */
#include "views/cleanup/DevItemTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <algorithm>

#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/CellText.h"
#include "app/components/ElidedLabel.h"
#include "app/components/FileIcon.h"
#include "app/theme/Theme.h"
#include "model/DisplayPath.h"
#include "model/Formatting.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {
namespace {

// Row height handed to PaintedTable; the "Item" cell centres its title line and path line within
// it.
constexpr int kDevItemTableRowHeight = 40;
constexpr int kDevItemTableIconSize = 18;
// Cells keep this much room at their sides.
constexpr int kDevItemTableCellLeading = 8;
constexpr int kDevItemTableCellTrailing = 8;

// Takes the explicit byte count, so the whole string is converted as UTF-8 rather than stopping at
// the first zero byte.
QString fromBytes(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What an item is, in the user's language: a developer folder's text, or its junk rule's explanation.
QString devItemDetailText(const std::string& detail) {
  // When the "DevItem" lookup comes back equal to the raw detail, it counts as untranslated and
  // the same key is looked up as a junk rule's "Reason" instead.
  const QString text = coreText("DevItem", detail);
  return text != fromBytes(detail) ? text : coreText("Reason", detail);
}

// `minWidth` is the floor a column may shrink to; `idealWidth` is its starting width and its
// preferred width in `columnWidths`.
struct ColumnDef {
  const char* title;
  int minWidth;
  int idealWidth;
};

// The widths of the columns: "Item" takes what is left over.
constexpr ColumnDef kColumnDefs[DevItemModel::kColumns] = {
    //: Column header in the developer items' table; keep it short.
    {QT_TRANSLATE_NOOP("DevItemTable", "Item"), 260, 380},
    //: Column header in the developer items' table; keep it short. What kind of folder an item is.
    {QT_TRANSLATE_NOOP("DevItemTable", "What It Is"), 140, 260},
    //: Column header in the developer items' table; keep it short.
    {QT_TRANSLATE_NOOP("DevItemTable", "Size"), 80, 90},
    //: Column header in the developer items' table; keep it short. When the item's project last changed.
    {QT_TRANSLATE_NOOP("DevItemTable", "Project Last Modified"), 100, 120},
};

// Translated on each call, so titles follow the current language; `column` must be 0 to 3, since
// the array is indexed unchecked.
QString columnTitle(int column) { return QCoreApplication::translate("DevItemTable", kColumnDefs[column].title); }

}  // namespace

// ---- Model --------------------------------------------------------------------------------------

DevItemModel::DevItemModel(std::string home, std::function<double()> clock, QObject* parent)
    : QAbstractTableModel(parent), home_(std::move(home)), clock_(std::move(clock)) {}

// A full reset drops the view's selection and current index; `applySort` re-selects by path
// straight afterwards.
void DevItemModel::resetRows(std::vector<DevItem> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// Bounds-checked, so -1 or a stale index gives nullptr; the pointer lasts only until the next
// `resetRows`.
const DevItem* DevItemModel::row(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return nullptr;
  return &rows_[static_cast<size_t>(index)];
}

// Any column other than detail, size and lastTouched, "Item" and out-of-range values included,
// sorts by title.
DevKey DevItemModel::keyOf(int column) {
  switch (column) {
    case detail: return DevKey::detail;
    case size: return DevKey::size;
    case lastTouched: return DevKey::lastTouched;
    default: return DevKey::title;
  }
}

// The trailing return covers a key value outside the enumerators, which the switch does not
// handle.
int DevItemModel::columnOf(DevKey key) {
  switch (key) {
    case DevKey::title: return item;
    case DevKey::detail: return detail;
    case DevKey::size: return size;
    case DevKey::lastTouched: return lastTouched;
  }
  return item;
}

// The date text is measured against the injected clock when one was given, else against whatever
// `relativeDateText` uses by itself, so it can change while the rows stay the same.
QString DevItemModel::text(int index, int column) const {
  const DevItem* r = row(index);
  if (!r) return {};
  switch (column) {
    case item: return fromBytes(r->title);
    case detail: return devItemDetailText(r->detail);
    case size: return bytesText(r->size);
    case lastTouched:
      return QString::fromStdString(clock_ ? relativeDateText(r->lastTouched, clock_())
                                           : relativeDateText(r->lastTouched));
    default: return {};
  }
}

// Path shown under the title, written by `displayPath` relative to `home_`.
QString DevItemModel::whereText(int index) const {
  const DevItem* r = row(index);
  return r ? fromBytes(displayPath(r->path, home_)) : QString();
}

// A flat table: any valid parent has no children.
int DevItemModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DevItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

// The item cell's tooltip gives the item's full folded path, and the detail cell's tooltip repeats
// its own text, which can be cut off in a narrow column; other cells have none.
QVariant DevItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !row(index.row())) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return text(index.row(), index.column());
    case Qt::ToolTipRole:
      if (index.column() == item) return fromBytes(foldedPath(row(index.row())->path));
      if (index.column() == detail) return text(index.row(), detail);
      return {};
    default: return {};
  }
}

// Only horizontal sections 0 to 3 have headers; "Size" is right-aligned to match its right-aligned
// cells.
QVariant DevItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
  if (role == Qt::DisplayRole) return columnTitle(section);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::Alignment((section == size ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
  return {};
}

// ---- Delegate -----------------------------------------------------------------------------------

DevItemDelegate::DevItemDelegate(DevItemModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

// Reads the row straight from the model rather than through `data()`, so it uses the same text
// functions the accessibility roles use.
void DevItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The row's background (and its selection tint) is drawn by the view before the cell.
  const DevItem* row = model_->row(index.row());
  if (!row) return;
  const QPalette& palette = option.palette;
  // Insets each cell by the same leading and trailing margins PaintedTable is given, so cell text
  // lines up with the header labels.
  const QRect r = option.rect.adjusted(kDevItemTableCellLeading, 0, -kDevItemTableCellTrailing, 0);
  painter->save();
  switch (index.column()) {
    case DevItemModel::item: {
      FileIcon::paint(
          painter,
          QRect(r.left(), r.center().y() - kDevItemTableIconSize / 2, kDevItemTableIconSize, kDevItemTableIconSize),
          FileIcon::iconPath(row->path, row->isFolder));
      // The title and path start after the icon plus an 8-pixel gap.
      const QRect text = r.adjusted(kDevItemTableIconSize + 8, 0, 0, 0);
      const QFont titleFont = Theme::font(TextStyle::body);
      const QFont whereFont = Theme::font(TextStyle::caption);
      const int h1 = QFontMetrics(titleFont).height(), h2 = QFontMetrics(whereFont).height();
      // Centres the block of title, 1-pixel gap and path line; with h1 = 17 and h2 = 14 the block
      // is 32 high and starts 16 pixels above the centre.
      const int top = r.center().y() - (h1 + 1 + h2) / 2;
      paintCellText(painter, QRect(text.left(), top, text.width(), h1), model_->text(index.row(), DevItemModel::item),
                    titleFont, Theme::primary(palette));
      // Room for the underscores of "node_modules", which DejaVu draws below its line box.
      const int ink = ElidedLabel::inkBelowLines(whereFont);
      paintCellText(painter, QRect(text.left(), top + h1 + 1, text.width(), h2 + ink), model_->whereText(index.row()),
                    whereFont, Theme::secondary(palette), Qt::AlignLeft | Qt::AlignTop, Qt::ElideMiddle);
      break;
    }
    case DevItemModel::detail:
      paintCellText(painter, r, model_->text(index.row(), DevItemModel::detail), Theme::font(TextStyle::callout),
                    Theme::secondary(palette));
      break;
    case DevItemModel::size:
      // Digits of equal width keep right-aligned sizes lined up from row to row.
      paintCellText(painter, r, model_->text(index.row(), DevItemModel::size),
                    Theme::monospacedDigitFont(TextStyle::body), Theme::primary(palette), Qt::AlignRight);
      break;
    case DevItemModel::lastTouched:
      paintCellText(painter, r, model_->text(index.row(), DevItemModel::lastTouched), Theme::font(TextStyle::callout),
                    Theme::secondary(palette));
      break;
    default: break;
  }
  painter->restore();
}

// ---- View ---------------------------------------------------------------------------------------

DevItemTable::DevItemTable(std::string home, std::function<double()> clock, QWidget* parent)
    : PaintedTable({.rowHeight = kDevItemTableRowHeight,
                    .labelLeading = kDevItemTableCellLeading,
                    .labelTrailing = kDevItemTableCellTrailing},
                   parent),
      model_(new DevItemModel(std::move(home), std::move(clock), this)) {
  setObjectName(QLatin1String(names::developerTable));
  setAccessibleName(QCoreApplication::translate("tolvex::DeveloperView", "Developer"));
  setModel(model_);
  setItemDelegate(new DevItemDelegate(model_, this));
  QHeaderView* header = horizontalHeader();
  // Starting widths only; PaintedTable sizes the columns from `columnWidths`.
  for (int column = 0; column < DevItemModel::kColumns; ++column)
    header->resizeSection(column, kColumnDefs[column].idealWidth);

  // The view's own comparator list decides the order, not the header's built-in sorting.
  connect(header, &QHeaderView::sectionClicked, this, &DevItemTable::clickHeader);
  // The header turns its own indicator round on every click; ours is the only order that counts.
  connect(header, &QHeaderView::sortIndicatorChanged, this, [this] { syncIndicator(); });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DevItemTable::viewSelectionChanged);
  // Shows the initial sort order before any click.
  syncIndicator();
}

// A double-click on a selected row reveals the whole selection; on an unselected row, just that
// row.
void DevItemTable::rowDoubleClicked(int row) { reveal(rowsForClick(row)); }

void DevItemTable::contextMenuAt(int row, const QPoint& globalPos) {
  const auto rows = rowsForClick(row);
  // No menu for -1 or an index outside the rows.
  if (!rows.empty()) makeContextMenu(rows)->popup(globalPos);
}

// `given_` keeps the caller's order, so each later header click re-sorts from the same source.
void DevItemTable::setItems(std::vector<DevItem> items) {
  given_ = std::move(items);
  applySort();
}

void DevItemTable::applySort() {
  // Sorts a copy so that `given_` stays unsorted.
  std::vector<DevItem> rows = given_;
  sortDevItems(rows, sortOrder_);
  // Equal rows skip the reset, which keeps the scroll position and the current index; a repaint
  // still refreshes the relative dates.
  if (rows == model_->rows()) {
    viewport()->update();  // relative dates move on with the clock
    return;
  }
  // The reset clears the view's selection; without this flag `viewSelectionChanged` would drop
  // every visible path from `selection_`.
  restoring_ = true;
  model_->resetRows(std::move(rows));
  restoring_ = false;
  restoreSelection();
}

// `clickedDevHeader` derives the new order from the old one and the clicked key; the rows are
// re-sorted before the indicator is moved and the signal is sent.
void DevItemTable::clickHeader(int column) {
  if (column < 0 || column >= DevItemModel::kColumns) return;
  sortOrder_ = clickedDevHeader(sortOrder_, DevItemModel::keyOf(column));
  applySort();
  syncIndicator();
  emit sortOrderChanged();
}

// Only the first comparator appears in the header; an indicator that already matches is left
// alone.
void DevItemTable::syncIndicator() {
  if (sortOrder_.empty()) return;
  const DevComparator& first = sortOrder_.front();
  const int column = DevItemModel::columnOf(first.key);
  const Qt::SortOrder order = first.ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
  QHeaderView* header = horizontalHeader();
  if (header->sortIndicatorSection() == column && header->sortIndicatorOrder() == order) return;
  header->setSortIndicator(column, order);
}

// Emits `selectionChangedByUser` even though the change comes from code, so listeners such as the
// selection bar update after a clear.
void DevItemTable::setSelection(std::set<std::string> paths) {
  selection_ = std::move(paths);
  restoreSelection();
  emit selectionChangedByUser();
}

// Each matching row is selected across all four columns, and ClearAndSelect replaces whatever was
// selected before. Paths without a row select nothing but stay in `selection_`.
void DevItemTable::restoreSelection() {
  restoring_ = true;
  QItemSelection selection;
  const auto& rows = model_->rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (selection_.contains(rows[i].path))
      selection.select(model_->index(static_cast<int>(i), 0),
                       model_->index(static_cast<int>(i), DevItemModel::kColumns - 1));
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  restoring_ = false;
}

// Merges in two parts. For example, with `selection_` {a, b}, rows a and c on screen and only c
// now selected in the view, the result is {b, c}: b is kept because it has no row, and a is
// dropped because its row is shown but not selected.
void DevItemTable::viewSelectionChanged() {
  if (restoring_) return;
  // Paths whose rows have gone stay selected; the rows on screen are taken from the view.
  std::set<std::string> shown;
  for (const DevItem& row : rows()) shown.insert(row.path);
  std::set<std::string> paths;
  for (const std::string& path : selection_)
    if (!shown.contains(path)) paths.insert(path);
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      if (const DevItem* item = model_->row(row)) paths.insert(item->path);
  selection_ = std::move(paths);
  emit selectionChangedByUser();
}

// Only the clicked row's membership in `selection_` decides; the view's current index plays no
// part.
std::vector<DevItem> DevItemTable::rowsForClick(int row) const {
  const DevItem* item = model_->row(row);
  if (!item) return {};
  if (selection_.contains(item->path)) return selectedRows();
  return {*item};
}

// Parented to the table and deleted when closed; the lambda holds its own copy of `rows`, so it
// does not depend on the caller's vector.
QMenu* DevItemTable::makeContextMenu(const std::vector<DevItem>& rows) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QLatin1String(names::developerMenu));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* show = menu->addAction(showInFileManagerText());
  show->setObjectName(QLatin1String(names::developerMenuReveal));
  connect(show, &QAction::triggered, this, [this, rows] { reveal(rows); });
  return menu;
}

// Does nothing without a callback or without rows.
void DevItemTable::reveal(const std::vector<DevItem>& rows) {
  if (onReveal && !rows.empty()) onReveal(rows);
}

// Always reports the key as handled, even when nothing is selected and `reveal` does nothing.
bool DevItemTable::openSelection() {
  reveal(selectedRows());
  return true;
}

// Each column's minimum is the larger of its fixed floor and the width of its header label plus
// margins plus one font height for the sort arrow. For example, a 30-pixel title with a 16-pixel
// font height needs 30 + 8 + 8 + 16 = 62, so "Size" keeps its 80. The ideal width is never below
// that minimum, and "Item" stretches into the space left over.
PaintedTable::ColumnWidths DevItemTable::columnWidths() const {
  ColumnWidths widths;
  widths.stretch = DevItemModel::item;
  const QFontMetrics header(horizontalHeader()->font());
  for (int column = 0; column < DevItemModel::kColumns; ++column) {
    // Room for the header's title and its sort arrow.
    const int label = header.horizontalAdvance(columnTitle(column)) + kDevItemTableCellLeading +
                      kDevItemTableCellTrailing + header.height();
    widths.minimum.push_back(std::max(kColumnDefs[column].minWidth, label));
    widths.ideal.push_back(std::max(kColumnDefs[column].idealWidth, widths.minimum.back()));
  }
  return widths;
}

}  // namespace tolvex
