/*
 * Shows the deletion history as a five-column table built from three cooperating pieces.
 * HistoryModel reads the entries straight from the DeletionHistory it refers to. HistoryDelegate
 * paints every cell itself, including the Restore button. HistoryTable connects the two, keeps the
 * highlighted rows by entry id across reloads, and turns a click on the painted button into
 * restoreRequested. Whether an entry can be restored is asked afresh at each paint through
 * isRestorable with the model's probe. The answer is kept per id, so a one-second timer can
 * repaint only the Restore cells whose answer has since changed.
 */
#include "views/cleanup/HistoryTable.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <iterator>
#include <utility>

#include "app/UiText.h"
#include "app/components/CellText.h"
#include "app/theme/Theme.h"
#include "engines/DeletionHistory.h"
#include "model/DisplayPath.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {
namespace {

// One column's header and widths; the table's order is the column order on screen.
struct HistoryTableColumnDef {
  HistoryColumn column;
  const char* title;
  int minWidth;
  int idealWidth;
};

// Index in this array is the section number: column() maps a section to its HistoryColumn through
// it, kItemColumn must stay the index of the item row, and the Restore column must stay last
// because kColumnCount - 1 is used as its section everywhere.
constexpr HistoryTableColumnDef kColumns[] = {
    //: Column header in History; keep it short.
    {HistoryColumn::date, QT_TRANSLATE_NOOP("tolvex::HistoryView", "Date"), 120, 150},
    //: Column header in History; keep it short. What was removed (noun).
    {HistoryColumn::item, QT_TRANSLATE_NOOP("tolvex::HistoryView", "Item"), 260, 420},
    //: Column header in History; keep it short.
    {HistoryColumn::size, QT_TRANSLATE_NOOP("tolvex::HistoryView", "Size"), 70, 90},
    //: Column header in History; keep it short. How it was removed.
    {HistoryColumn::method, QT_TRANSLATE_NOOP("tolvex::HistoryView", "Method"), 80, 90},
    {HistoryColumn::restore, "", 90, 90},
};
// Five, the number of rows in kColumns.
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));
constexpr int kItemColumn = 1;
constexpr int kHistoryGlyphRoom = 2;

//: Button (verb): put the item back.
QString restoreTitle() { return QCoreApplication::translate("tolvex::HistoryView", "Restore"); }

// The width a date cell needs for the widest month and time of day, with the cell's margins.
int dateContentWidth() {
  // Measured in the same callout font the delegate paints dates with.
  const QFontMetrics fm(Theme::font(TextStyle::callout));
  int widest = 0;
  // Each month is measured because short month names differ in width; day 28 exists in every
  // month.
  for (int month = 1; month <= 12; ++month) {
    const QDateTime at(QDate(2000, month, 28), QTime(12, 58));
    widest = std::max(widest, fm.horizontalAdvance(shortDateTimeText(static_cast<double>(at.toSecsSinceEpoch()))));
  }
  // The 16 matches the delegate's 8-pixel inset on each side of a cell.
  return widest + 16 + 4;
}

// The width a method cell needs for its longest word ("Partly deleted" in English), with the cell's margins.
int methodContentWidth() {
  // Every method word the column can show is measured, so a longer translation widens the column
  // instead of being elided.
  const QFontMetrics fm(Theme::font(TextStyle::callout));
  int widest = 0;
  for (HistoryMethod method :
       {HistoryMethod::restored, HistoryMethod::trash, HistoryMethod::deleted, HistoryMethod::partlyDeleted})
    widest = std::max(widest, fm.horizontalAdvance(historyMethodText(method)));
  return widest + 16 + 4;
}

// A rounded button drawn in place of a widget, so it scrolls and repaints with its row.
void paintButton(QPainter* painter, const QRect& rect, const QPalette& palette) {
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The half-pixel inset puts the 1-pixel outline on pixel centres, so it stays sharp with
  // antialiasing on.
  shape.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  painter->fillPath(shape, palette.color(QPalette::Button));
  painter->setPen(QPen(Theme::primary(palette, 0.18), 1));
  painter->drawPath(shape);
  paintCellText(painter, rect, restoreTitle(), Theme::font(TextStyle::callout, QFont::Medium),
                palette.color(QPalette::ButtonText), Qt::AlignHCenter);
}

}  // namespace

// ---- Model --------------------------------------------------------------------------------------

HistoryModel::HistoryModel(const DeletionHistory& history, std::string home, QObject* parent)
    : QAbstractTableModel(parent), history_(history), home_(std::move(home)) {}

// Each call rebuilds the text from the entry's original path, with home_ shortened.
QString HistoryModel::pathText(const HistoryEntry& entry) const {
  return QString::fromUtf8(displayPath(entry.originalPath, home_));
}

// Sections outside the table fall back to restore, so callers never see an invalid column.
HistoryColumn HistoryModel::column(int section) {
  return section >= 0 && section < kColumnCount ? kColumns[section].column : HistoryColumn::restore;
}

// Returns a pointer into the store's own vector; it is valid only until the store's entries
// change. Out-of-range rows give nullptr, which every caller checks.
const HistoryEntry* HistoryModel::entry(int row) const {
  const auto& entries = history_.entries();
  if (row < 0 || static_cast<size_t>(row) >= entries.size()) return nullptr;
  return &entries[static_cast<size_t>(row)];
}

// Besides answering, this records the answer under the entry's id. That record is what recheck
// compares against later, so every paint of a Restore cell refreshes it.
bool HistoryModel::restorable(int row) const {
  const HistoryEntry* e = entry(row);
  if (!e) return false;
  const bool answer = isRestorable(*e, probe_);
  lastAnswer_[e->id] = answer;
  return answer;
}

// A reset rather than finer signals, because the store may have changed anywhere; cached answers
// are dropped, since ids may belong to other rows now.
void HistoryModel::reload() {
  beginResetModel();
  lastAnswer_.clear();
  endResetModel();
}

// Only rows already drawn (with a recorded answer) are compared. A row whose probe now disagrees
// loses its record and gets dataChanged, and the repaint that follows calls restorable and records
// the new answer. Example: an entry drawn restorable whose Trash copy was just removed yields
// false here, so only its Restore cell is redrawn, empty.
void HistoryModel::recheck(int first, int last) {
  const int restoreColumn = kColumnCount - 1;
  for (int row = std::max(first, 0); row <= last; ++row) {
    const HistoryEntry* e = entry(row);
    // Past the last entry every further row is also out of range, so the loop ends.
    if (!e) break;
    const auto drawn = lastAnswer_.find(e->id);
    if (drawn == lastAnswer_.end() || drawn->second == isRestorable(*e, probe_)) continue;
    lastAnswer_.erase(drawn);  // the repaint asks again
    emit dataChanged(index(row, restoreColumn), index(row, restoreColumn));
  }
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(history_.entries().size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

// Only Display, AccessibleText and ToolTip get cell values; the item cell also has an accessible
// description.
QVariant HistoryModel::data(const QModelIndex& index, int role) const {
  const HistoryEntry* e = entry(index.row());
  if (!e) return {};
  // The keys keep to the item's cell (HistoryTable): a screen reader names the row by its item, then
  // tells when it was deleted and where it was.
  if (role == Qt::AccessibleDescriptionRole && column(index.column()) == HistoryColumn::item)
    return QStringList{shortDateTimeText(e->date), pathText(*e)}.join(QLatin1String(", "));
  // Other roles, including EditRole and DecorationRole, give nothing, so the view shows only what
  // the delegate paints.
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) return {};
  switch (column(index.column())) {
    case HistoryColumn::date: return shortDateTimeText(e->date);
    // The cell shows the item's name; the tooltip shows where it was.
    case HistoryColumn::item: return role == Qt::ToolTipRole ? pathText(*e) : historyItemName(e->originalPath);
    case HistoryColumn::size: return bytesText(e->size);
    case HistoryColumn::method: return historyMethodText(historyMethod(*e));
    // Asking here also records the answer, like a paint does.
    case HistoryColumn::restore: return restorable(index.row()) ? restoreTitle() : QString();
  }
  return {};
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  // Titles are stored untranslated and translated at each request, so a language change shows at
  // the next repaint; the Restore column's empty title stays empty.
  if (role == Qt::DisplayRole) return QCoreApplication::translate("tolvex::HistoryView", kColumns[section].title);
  return {};
}

// ---- Delegate -----------------------------------------------------------------------------------

HistoryDelegate::HistoryDelegate(HistoryModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

// The button is the label's width plus 22 pixels, 22 high, centred in the cell. Example: a
// 56-pixel label in a 90-pixel cell gives min(78, 82) = 78 wide, starting 6 pixels in. A narrow
// cell shrinks it to the cell width less 8.
QRect HistoryDelegate::buttonRect(const QRect& cell) {
  const int width = QFontMetrics(Theme::font(TextStyle::callout, QFont::Medium)).horizontalAdvance(restoreTitle()) + 22;
  const int w = std::min(width, cell.width() - 8);
  return {cell.left() + (cell.width() - w) / 2, cell.center().y() - 11, w, 22};
}

void HistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const HistoryEntry* e = model_->entry(index.row());
  if (!e) return;
  const QPalette& palette = option.palette;
  const QColor secondary = Theme::secondary(palette);
  // Every cell keeps 8 pixels clear on each side; dateContentWidth and methodContentWidth add the
  // same 16.
  const QRect r = option.rect.adjusted(8, 0, -8, 0);
  // Saved and restored around the switch because paintButton turns antialiasing on.
  painter->save();
  switch (HistoryModel::column(index.column())) {
    case HistoryColumn::date:
      paintCellText(painter, r, shortDateTimeText(e->date), Theme::font(TextStyle::callout), secondary);
      break;
    case HistoryColumn::item: {
      const QFont nameFont = Theme::font(TextStyle::body);
      const QFont pathFont = Theme::font(TextStyle::caption);
      const int h1 = QFontMetrics(nameFont).height(), h2 = QFontMetrics(pathFont).height();
      // The name line, a 1-pixel gap and the path line are centred as one block in the row.
      const int top = r.center().y() - (h1 + 1 + h2) / 2;
      // Each line sits in a box of its font's height: room above and below it, so that a descender
      // drawn past the box ("_" at 10 px) is not cut off.
      paintCellText(painter, QRect(r.left(), top, r.width(), h1), historyItemName(e->originalPath), nameFont,
                    Theme::primary(palette), Qt::AlignLeft, Qt::ElideRight, kHistoryGlyphRoom);
      paintCellText(painter, QRect(r.left(), top + h1 + 1, r.width(), h2), model_->pathText(*e), pathFont, secondary,
                    Qt::AlignLeft, Qt::ElideMiddle, kHistoryGlyphRoom);
      break;
    }
    case HistoryColumn::size:
      // Digits of equal width keep sizes in different rows lined up.
      paintCellText(painter, r, bytesText(e->size), Theme::monospacedDigitFont(TextStyle::body),
                    Theme::primary(palette));
      break;
    case HistoryColumn::method: {
      const HistoryMethod method = historyMethod(*e);
      // A restored entry shows its method in the success colour; every other method in the
      // secondary one.
      const QColor color = method == HistoryMethod::restored ? Theme::success(palette) : secondary;
      paintCellText(painter, r, historyMethodText(method), Theme::font(TextStyle::callout), color);
      break;
    }
    case HistoryColumn::restore:
      // Nothing is painted in this cell for a row that cannot be restored; the call also records
      // the answer recheck compares against.
      if (model_->restorable(index.row())) paintButton(painter, buttonRect(option.rect), palette);
      break;
  }
  painter->restore();
}

// ---- View ---------------------------------------------------------------------------------------

HistoryTable::HistoryTable(const DeletionHistory& history, std::string home, QWidget* parent)
    : PaintedTable({.rowHeight = kRowHeight, .sortableHeader = false, .contextMenu = false, .labelLeading = 8}, parent),
      model_(new HistoryModel(history, std::move(home), this)) {
  // The model must be set before the header sections can be sized and before selectionModel()
  // exists to connect to.
  setModel(model_);
  setItemDelegate(new HistoryDelegate(model_, this));
  QHeaderView* header = horizontalHeader();
  for (int i = 0; i < kColumnCount; ++i) header->resizeSection(i, kColumns[i].idealWidth);
  // The Restore column keeps its width; the others follow columnWidths, where the item column
  // stretches.
  header->setSectionResizeMode(kColumnCount - 1, QHeaderView::Fixed);
  // Skipped while restoring_ is set, so a reset's or restoreSelection's own changes are not taken
  // for the user's choice.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!restoring_) rememberSelection();
  });
  recheck_.setInterval(kRecheckMs);
  // Only rows in view are rechecked. With no row at the top edge there is nothing to check; with
  // no row at the bottom edge the rows end above it, so the last row is used.
  connect(&recheck_, &QTimer::timeout, this, [this] {
    const int first = rowAt(0);
    if (first < 0) return;
    const int last = rowAt(viewport()->height() - 1);
    model_->recheck(first, last < 0 ? model_->rowCount() - 1 : last);
  });
}

// The timer runs only while the table is shown.
void HistoryTable::showEvent(QShowEvent* event) {
  PaintedTable::showEvent(event);
  recheck_.start();
}

void HistoryTable::hideEvent(QHideEvent* event) {
  PaintedTable::hideEvent(event);
  recheck_.stop();
}

// The model reset drops the view's selection; the ids remembered before it are selected again
// afterwards.
void HistoryTable::reload() {
  restoring_ = true;
  model_->reload();
  restoring_ = false;
  restoreSelection();
}

// Rows are remembered by entry id, not by row number, because a reload can shift rows.
void HistoryTable::rememberSelection() {
  selection_.clear();
  for (const QModelIndex& index : selectionModel()->selectedRows())
    if (const HistoryEntry* e = model_->entry(index.row())) selection_.insert(e->id);
}

// If none of the remembered ids is still present, ClearAndSelect clears the selection, yet
// selection_ keeps the ids until the user selects again.
void HistoryTable::restoreSelection() {
  if (selection_.empty()) return;
  restoring_ = true;
  QItemSelection selection;
  for (int row = 0; row < model_->rowCount(); ++row)
    if (selection_.contains(model_->entry(row)->id))
      selection.select(model_->index(row, 0), model_->index(row, kColumnCount - 1));
  // The keys go on from the row they were on (a restore from the keyboard reloads the rows).
  if (!selection.isEmpty() && !currentIndex().isValid())
    selectionModel()->setCurrentIndex(itemIndex(selection.first().top()), QItemSelectionModel::NoUpdate);
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  restoring_ = false;
}

QModelIndex HistoryTable::itemIndex(int row) const { return model_->index(row, kItemColumn); }

// Keeping the current cell on the item column makes a screen reader announce the row by its item
// and its description.
QModelIndex HistoryTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex to = PaintedTable::moveCursor(action, modifiers);
  // Left and Right go from cell to cell; every other move lands on the row's item.
  if (!to.isValid() || action == MoveLeft || action == MoveRight) return to;
  return itemIndex(to.row());
}

// The rectangle is in the viewport's coordinates, as visualRect gives them, and is empty when the
// row shows no button.
QRect HistoryTable::restoreButtonRect(int row) const {
  if (!model_->restorable(row)) return {};
  return HistoryDelegate::buttonRect(visualRect(model_->index(row, kColumnCount - 1)));
}

// Only a point inside the painted button counts, not the whole Restore cell.
int HistoryTable::buttonRowAt(const QPoint& pos) const {
  const QModelIndex index = indexAt(pos);
  if (!index.isValid() || HistoryModel::column(index.column()) != HistoryColumn::restore) return -1;
  return restoreButtonRect(index.row()).contains(pos) ? index.row() : -1;
}

// Nothing is emitted when there is no current row or it cannot be restored; the false return then
// leaves Return to the base class.
bool HistoryTable::openSelection() {
  const int row = currentIndex().row();
  const HistoryEntry* e = row >= 0 && model_->restorable(row) ? model_->entry(row) : nullptr;
  if (e) emit restoreRequested(*e);
  return e != nullptr;
}

void HistoryTable::mousePressEvent(QMouseEvent* event) {
  // Only a left-button press on a painted button is kept; anything else goes on to the table's
  // usual handling.
  pressedRow_ = event->button() == Qt::LeftButton ? buttonRowAt(event->position().toPoint()) : -1;
  if (pressedRow_ >= 0) {
    event->accept();  // a press on the button leaves the highlighted rows as they are
    return;
  }
  PaintedTable::mousePressEvent(event);
}

void HistoryTable::mouseReleaseEvent(QMouseEvent* event) {
  // The press is consumed, so a later release never acts on an old press.
  const int pressed = std::exchange(pressedRow_, -1);
  if (pressed >= 0) {
    event->accept();
    // The row is tested again: the Trash or the original place may have changed since it was drawn.
    if (buttonRowAt(event->position().toPoint()) == pressed)
      if (const HistoryEntry* e = model_->entry(pressed)) emit restoreRequested(*e);
    return;
  }
  // Releases not paired with a button press reach the view's usual handling.
  QTableView::mouseReleaseEvent(event);
}

// The item column takes the width left over. Date and method columns get at least their measured
// content width, so their minimum and ideal widths grow when the text is wider than the table's
// figures.
PaintedTable::ColumnWidths HistoryTable::columnWidths() const {
  ColumnWidths widths;
  widths.stretch = kItemColumn;
  for (const HistoryTableColumnDef& def : kColumns) {
    const int content = def.column == HistoryColumn::date     ? dateContentWidth()
                        : def.column == HistoryColumn::method ? methodContentWidth()
                                                              : 0;
    widths.minimum.push_back(std::max(def.minWidth, content));
    widths.ideal.push_back(std::max(def.idealWidth, content));
  }
  return widths;
}

}  // namespace tolvex
