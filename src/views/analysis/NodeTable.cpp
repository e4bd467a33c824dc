/*
 * Shows a list of scan nodes as a painted, sortable table. NodeTableModel holds the rows as node
 * pointers, with two caches keyed by serial: the row of each serial, built when first asked for,
 * and each node's safety verdict. NodeTableDelegate reads the model to paint each column, and the
 * free helpers measure how wide columns must be in the fonts actually used. NodeTable drives the
 * flow: setNodes or setPreparedNodes, then applySort, then showSorted, which resets or reorders
 * the model and then restoreSelection. The selection lives in a set of serials that is applied
 * again to the view after every change to the model.
 */
#include "views/analysis/NodeTable.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

#include "app/UiText.h"
#include "app/components/CellText.h"
#include "app/components/FileIcon.h"
#include "app/components/RiskBadge.h"
#include "app/components/SizeCell.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "model/DisplayPath.h"
#include "model/Formatting.h"
#include "model/SafetyVerdict.h"
#include "platform/Paths.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {
namespace {

// Shown as the tooltip of the name column, and only for nodes marked unreadable. It uses the
// "tolvex::ExplorerView" translation context, so it shares that view's translation.
QString unreadableHelp() { return QCoreApplication::translate("tolvex::ExplorerView", "No permission to read this folder."); }

// Uses the same "StorageBucket" context that contentIdeal measures with, so the measured width
// matches the drawn text.
QString bucketTitle(const FileNode& node) {
  return QCoreApplication::translate("StorageBucket", title(get(node.bucket)));
}

// A 7-pixel circle at the rect's left edge, running from 3 above the centre to 4 below.
// save/restore keeps the antialiasing, empty pen and brush from reaching the text painted after
// it.
void paintDot(QPainter* painter, const QRect& rect, const QColor& color) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(color);
  painter->drawEllipse(QRectF(rect.left(), rect.center().y() - 3.0, 7, 7));
  painter->restore();
}

// Cells keep this much room at their sides (numbers, aligned right, a little less at the right).
constexpr int kCellLeading = 8;
constexpr int kCellTrailing = 6;
// At the smallest window a name may narrow this far before the table scrolls sideways: our fonts
// run wider than the widths the columns were laid out for.
constexpr int kNameFloor = 180;
constexpr int kDotRoom = 12;  // a category's or kind's dot and the gap after it
constexpr int kPercentSides = 8;  // a narrow cell keeps 2 before its text and 6 after it

// Measures each of the three risks with the same `false` second argument the delegate paints with,
// so the column fits whichever badge a row gets.
int widestRiskBadge() {
  int widest = 0;
  for (Risk risk : {Risk::safe, Risk::review, Risk::protected_})
    widest = std::max(widest, RiskBadge::sizeFor(risk, false).width());
  return widest;
}

// The widest of the relative dates that many days ago.
int widestRelativeDate(std::initializer_list<double> agesInDays) {
  // A fixed "now" makes the measure independent of the clock. Each age in days becomes seconds
  // before now: for example, 58.0 / 1440 days is 58 minutes back.
  const QFontMetrics fm(Theme::font(TextStyle::callout));
  const double now = 2.0e9;
  int widest = 0;
  for (double days : agesInDays)
    widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(relativeDateText(now - days * 86400, now))));
  return widest;
}

// The narrowest a column may become and still show its header and its usual cells whole: a date of
// the widest month, the widest risk badge, and room for the header's label and sort arrow.
int contentMinimum(const NodeColumnDef& def, const QFont& headerFont) {
  int content = 0;
  // Every month is measured because month text can differ in width. The 28th exists in every
  // month, so no date rolls over into the next one.
  if (def.column == NodeColumn::modified) {
    const QFontMetrics fm(Theme::monospacedDigitFont(TextStyle::callout));
    for (int month = 1; month <= 12; ++month) {
      const QDateTime day(QDate(2000, month, 28), QTime(12, 0));
      content = std::max(content, fm.horizontalAdvance(shortDateText(static_cast<double>(day.toSecsSinceEpoch()))));
    }
    content += 2 * kCellLeading;  // a date is drawn 8 in from both sides
  } else if (def.column == NodeColumn::risk) {
    // The 6 matches the left inset the delegate gives the badge (option.rect.adjusted(6, 0, -4,
    // 0)).
    content = widestRiskBadge() + 6 + 8;  // the badge's inset, and a little room before the edge
  } else if (def.column == NodeColumn::kind) {
    // A common extension or "Other" whole; a long kind title may still elide.
    const QFontMetrics fm(Theme::font(TextStyle::callout));
    for (const char* text : {"HTML", "JPEG", "Other"}) content = std::max(content, fm.horizontalAdvance(text));
    content += kDotRoom + 2 * kCellLeading + 4;  // and the few pixels elision rounds away
  } else if (def.column == NodeColumn::lastOpened) {
    // One age each in minutes, hours and days. contentIdeal measures a longer list, so the ideal
    // width is at least as wide as this.
    content = widestRelativeDate({58.0 / 1440, 23.0 / 24, 300.0}) + 2 * kCellLeading;
  } else if (def.column == NodeColumn::percent) {
    // The widest shares in the font they are drawn in, with the room the cell keeps at its sides.
    const QFontMetrics fm(Theme::monospacedDigitFont(TextStyle::callout));
    // The extremes of a share: a whole, just under a whole, and a very small part.
    for (auto [part, total] : {std::pair<int64_t, int64_t>{1, 1}, {999, 1000}, {1, 100'000}})
      content = std::max(content, fm.horizontalAdvance(QString::fromStdString(percentText(part, total))));
    content += kPercentSides + 2;  // and the pixels elision rounds away
  }
  const QFontMetrics header(headerFont);
  // Only a sortable column keeps room for the arrow, taken as the header font's height. Example:
  // label 40, height 16 gives 40 + 8 + 6 + 16 = 70.
  const int arrow = def.sortKey ? header.height() : 0;
  const int label = header.horizontalAdvance(def.header) + kCellLeading + kCellTrailing + arrow;
  // If the header label is wider than the cells, it sets the minimum, so a short column never cuts
  // its own header.
  return std::max(content, label);
}

// The width the usual cells of a column need to be read whole: every category's title, every kind's
// title or a long extension, the longest relative date, with the dot or room at their sides. A
// column gets it while there is room (the name takes the rest); at the smallest window it may give
// some of it up before the table scrolls sideways.
int contentIdeal(const NodeColumnDef& def) {
  // Only category, kind, lastOpened and risk have an ideal here. The others return 0 and so keep
  // their definition's widths in columnWidths.
  const QFontMetrics fm(Theme::font(TextStyle::callout));
  int widest = 0;
  switch (def.column) {
    case NodeColumn::category:
      for (StorageBucket bucket : kAllStorageBuckets)
        widest = std::max(widest, fm.horizontalAdvance(QCoreApplication::translate("StorageBucket", title(bucket))));
      return widest + kDotRoom + 2 * kCellLeading;
    case NodeColumn::kind:
      for (FileKind kind : kAllFileKinds)
        widest = std::max(widest, fm.horizontalAdvance(QCoreApplication::translate("FileKind", title(kind))));
      widest = std::max(widest, fm.horizontalAdvance(QStringLiteral("APPIMAGE")));  // a long extension
      return widest + kDotRoom + 2 * kCellLeading;
    case NodeColumn::lastOpened:
      return widestRelativeDate({58.0 / 1440, 0.5, 1.5, 6.0, 20.0, 300.0, 700.0}) + 2 * kCellLeading;
    // Keeps 12 before the edge, where contentMinimum keeps 8, so the badge sits clear of the
    // table's edge when there is room.
    case NodeColumn::risk: return widestRiskBadge() + 6 + 12;  // and clear room before the table's edge
    default: return 0;
  }
}

}  // namespace

// ---- Model --------------------------------------------------------------------------------------

NodeTableModel::NodeTableModel(std::vector<NodeColumnDef> columns, const SafetyContext& safety, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), safety_(safety) {
  // The widest badge ("Protected") must fit its column.
  const int badge = RiskBadge::sizeFor(Risk::protected_, false).width() + 10;
  // Only the risk column is widened, and std::max never shrinks a width the caller asked for.
  for (NodeColumnDef& def : columns_) {
    if (def.column != NodeColumn::risk) continue;
    def.minWidth = std::max(def.minWidth, badge);
    def.idealWidth = std::max(def.idealWidth, badge);
  }
}

// Both caches are cleared inside the reset, so no view reads them between begin and end. The row
// map is rebuilt by the next rowOf.
void NodeTableModel::resetRows(std::vector<FileNode*> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  rowBySerial_.clear();
  verdicts_.clear();
  endResetModel();
}

void NodeTableModel::reorderRows(std::vector<FileNode*> rows) {
  // dataChanged cannot express rows added or removed, so a different count falls back to a full
  // reset.
  if (rows.size() != rows_.size()) {
    resetRows(std::move(rows));
    return;
  }
  rows_ = std::move(rows);
  rowBySerial_.clear();  // verdicts stay: they belong to the nodes, not to their rows
  // Repaints every cell, because each row may now show a different node. The guard skips the empty
  // table, where index(-1, …) would not be valid.
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

FileNode* NodeTableModel::node(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return nullptr;
  return rows_[static_cast<size_t>(row)];
}

// An empty map with non-empty rows means the map was cleared by a reset or reorder. It is rebuilt
// in one pass on the next lookup. If two rows share a serial, emplace keeps the first row.
int NodeTableModel::rowOf(uint64_t serial) const {
  if (rowBySerial_.empty() && !rows_.empty()) {
    rowBySerial_.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) rowBySerial_.emplace(rows_[i]->serial, static_cast<int>(i));
  }
  auto it = rowBySerial_.find(serial);
  return it == rowBySerial_.end() ? -1 : it->second;
}

void NodeTableModel::setScale(int64_t fractionTotal, int64_t percentTotal) {
  // Unchanged totals cost no repaint. The defaults are 1 for fractions and 0 for percent.
  if (fractionTotal == fractionTotal_ && percentTotal == percentTotal_) return;
  fractionTotal_ = fractionTotal;
  percentTotal_ = percentTotal;
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Rows outside the table get a default verdict. Other verdicts are worked out once per serial and
// cached in the mutable map. References into an unordered_map survive later insertions, so the
// returned reference stays valid until resetRows clears the cache.
const SafetyVerdict& NodeTableModel::verdict(int row) const {
  static const SafetyVerdict none;
  const FileNode* n = node(row);
  if (!n) return none;
  auto it = verdicts_.find(n->serial);
  if (it == verdicts_.end()) it = verdicts_.emplace(n->serial, SafetyVerdict::forPath(n->path(), safety_)).first;
  return it->second;
}

int NodeTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: any valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int NodeTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QString NodeTableModel::text(int row, NodeColumn column) const {
  const FileNode* n = node(row);
  if (!n) return {};
  switch (column) {
    case NodeColumn::name:
    case NodeColumn::nameAndFolder: return QString::fromUtf8(n->name);
    case NodeColumn::size: return bytesText(get(n->size));
    case NodeColumn::percent: return QString::fromStdString(percentText(get(n->size), percentTotal_));
    case NodeColumn::files: return filesText(*n);
    case NodeColumn::category: return bucketTitle(*n);
    case NodeColumn::kind: return kindText(*n);
    case NodeColumn::modified: return shortDateText(get(n->modified));
    case NodeColumn::lastOpened:
      // Uses the later of the two times. A file modified after its last recorded access shows its
      // modification time.
      return QString::fromStdString(relativeDateText(std::max(get(n->accessed), get(n->modified))));
    case NodeColumn::risk: return QCoreApplication::translate("Risk", label(verdict(row).risk));
  }
  return {};
}

QVariant NodeTableModel::data(const QModelIndex& index, int role) const {
  // Out-of-range columns and rows return an empty QVariant rather than indexing past columns_ or
  // rows_.
  if (!index.isValid() || index.column() >= columnCount()) return {};
  const FileNode* n = node(index.row());
  if (!n) return {};
  const NodeColumn column = columns_[static_cast<size_t>(index.column())].column;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return text(index.row(), column);
    // Lets a host find a cell's node by serial without going through row numbers.
    case SerialRole: return QVariant::fromValue<qulonglong>(n->serial);
    case Qt::ToolTipRole:
      if (column == NodeColumn::name && get(n->unreadable)) return unreadableHelp();
      if (column == NodeColumn::nameAndFolder) return QString::fromUtf8(foldedPath(n->path()));
      // The risk tooltip gives the verdict's reason, from the same cache the badge is painted
      // from.
      if (column == NodeColumn::risk) return reasonText(verdict(index.row()).reason);
      return {};
    default: return {};
  }
}

QVariant NodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const NodeColumnDef& def = columns_[static_cast<size_t>(section)];
  if (role == Qt::DisplayRole) return def.header;
  // Right-aligned headers for the two columns whose cells the delegate paints right-aligned.
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(Qt::Alignment(
        (def.column == NodeColumn::percent || def.column == NodeColumn::files ? Qt::AlignRight : Qt::AlignLeft) |
        Qt::AlignVCenter));
  return {};
}

// ---- Delegate -----------------------------------------------------------------------------------

NodeTableDelegate::NodeTableDelegate(NodeTableModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

// A fixed sample width, so every row's bar starts at the same x whatever its own size text is.
int NodeTableDelegate::sizeTextWidth() {
  // The widest text a size usually takes ("999.99 GB").
  return SizeCell::textWidthFor(999'990'000'000);
}

void NodeTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The row's background (and its selection tint) is drawn by the view before the cell.

  const FileNode* node = model_->node(index.row());
  // Guards against a row or column the model no longer has, such as a paint that arrives after a
  // reset has shrunk the rows.
  if (!node || index.column() >= model_->columnCount()) return;
  const NodeColumn column = model_->columns()[static_cast<size_t>(index.column())].column;
  const QPalette& palette = option.palette;
  const QColor primary = Theme::primary(palette);
  const QColor secondary = Theme::secondary(palette);
  // 8 pixels in from each side, the same as kCellLeading, which the width helpers count twice.
  const QRect r = option.rect.adjusted(8, 0, -8, 0);

  painter->save();
  switch (column) {
    case NodeColumn::name:
    case NodeColumn::nameAndFolder: {
      // A 20-pixel icon roughly centred on the row. The text starts 28 in: the icon plus an
      // 8-pixel gap.
      const QRect icon(r.left(), r.center().y() - 9, 20, 20);
      // A package is shown as the application it is, not as a folder.
      FileIcon::paint(painter, icon, FileIcon::iconPath(node->path(), node->isDirectory && !node->isPackage));
      QRect text = r.adjusted(28, 0, 0, 0);
      const bool lock = column == NodeColumn::name && get(node->unreadable);
      // Keeps 20 pixels at the right for the lock, so a long name elides before the symbol instead
      // of under it.
      if (lock) text.setRight(text.right() - 20);
      const QString name = QString::fromUtf8(node->name);
      if (column == NodeColumn::name) {
        const QFont font = Theme::font(TextStyle::body);
        paintCellText(painter, text, name, font, primary);
        if (lock) {
          // The lock follows the name's drawn end. The width is capped by the cell, so an elided
          // name keeps the symbol inside it.
          const int used = std::min(QFontMetrics(font).horizontalAdvance(name), text.width());
          const QRectF symbol(text.left() + used + 6, r.center().y() - 6, 12, 12);
          Symbols::paint(painter, symbol, QStringLiteral("lock.fill"), Theme::warning(palette));
        }
      } else {
        const QFont nameFont = Theme::font(TextStyle::body);
        const QFont folderFont = Theme::font(TextStyle::caption);
        const int h1 = QFontMetrics(nameFont).height(), h2 = QFontMetrics(folderFont).height();
        // The name and folder lines, with 1 pixel between them, are centred as one block on the
        // row.
        const int top = r.center().y() - (h1 + 1 + h2) / 2;
        paintCellText(painter, QRect(text.left(), top, text.width(), h1), name, nameFont, primary);
        // The parent folder is shown relative to the home place of the model's safety context.
        // Middle elision keeps both ends of a long path.
        const QString folder = QString::fromUtf8(displayPath(parentPath(node->path()), model_->safety().places.home));
        paintCellText(painter, QRect(text.left(), top + h1 + 1, text.width(), h2), folder, folderFont, secondary,
                      Qt::AlignLeft, Qt::ElideMiddle);
      }
      break;
    }
    case NodeColumn::size:
      // The bar is the node's share of fractionTotal, coloured by its bucket. It is painted in r,
      // inset 8 on each side.
      SizeCell::paint(painter, r, get(node->size), shareOf(get(node->size), model_->fractionTotal()),
                      Theme::colorFor(get(node->bucket)), palette, sizeTextWidth(), option.direction);
      break;
    case NodeColumn::percent:
    case NodeColumn::files:
      // Narrow columns: less room kept at the sides (2 and 6).
      paintCellText(painter, option.rect.adjusted(2, 0, 2 - kPercentSides, 0), model_->text(index.row(), column),
                    Theme::monospacedDigitFont(TextStyle::callout), secondary, Qt::AlignRight);
      break;
    case NodeColumn::category:
    case NodeColumn::kind: {
      const QColor dot =
          column == NodeColumn::category ? Theme::colorFor(get(node->bucket)) : Theme::colorFor(node->kind);
      paintDot(painter, r, dot);
      paintCellText(painter, r.adjusted(kDotRoom, 0, 0, 0), model_->text(index.row(), column),
                    Theme::font(TextStyle::callout), secondary);
      break;
    }
    case NodeColumn::modified:
      paintCellText(painter, r, model_->text(index.row(), column), Theme::monospacedDigitFont(TextStyle::callout),
                    secondary);
      break;
    case NodeColumn::lastOpened:
      paintCellText(painter, r, model_->text(index.row(), column), Theme::font(TextStyle::callout), secondary);
      break;
    case NodeColumn::risk:
      // Uses its own insets (6 and 4) instead of r. contentMinimum and contentIdeal count the 6.
      RiskBadge::paint(painter, option.rect.adjusted(6, 0, -4, 0), model_->verdict(index.row()).risk, false, palette,
                       option.direction);
      break;
  }
  painter->restore();
}

// ---- View ---------------------------------------------------------------------------------------

NodeTable::NodeTable(std::vector<NodeColumnDef> columns, int rowHeight, const SafetyContext& safety, QWidget* parent)
    : PaintedTable(
          {.rowHeight = rowHeight, .focusRing = true, .labelLeading = kCellLeading, .labelTrailing = kCellTrailing},
          parent),
      model_(new NodeTableModel(std::move(columns), safety, this)),
      sortOrder_(defaultSortOrder()) {
  setModel(model_);
  setItemDelegate(new NodeTableDelegate(model_, this));
  QHeaderView* header = horizontalHeader();
  // Each column starts at its definition's ideal width. Layout from columnWidths may change this
  // later.
  for (size_t i = 0; i < model_->columns().size(); ++i)
    header->resizeSection(static_cast<int>(i), model_->columns()[i].idealWidth);

  connect(header, &QHeaderView::sectionClicked, this, &NodeTable::clickHeader);
  // The header turns its own indicator round on every click; ours is the only order that counts.
  connect(header, &QHeaderView::sortIndicatorChanged, this, [this] { syncIndicator(); });
  // Mirrors the view's own selection changes into selection_. Changes made while restoring are
  // skipped.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &NodeTable::viewSelectionChanged);
  // Shows the default order's arrow before any nodes arrive.
  syncIndicator();
}

void NodeTable::rowDoubleClicked(int row) {
  // Nothing happens without a host action, or on a row with no node.
  if (!onPrimary) return;
  const auto nodes = nodesForClick(row);
  if (!nodes.empty()) onPrimary(nodes);
}

void NodeTable::contextMenuAt(int row, const QPoint& globalPos) {
  if (onContextMenu) onContextMenu(nodesForClick(row), globalPos);
}

// Works out the serials here on the UI thread. setPreparedNodes takes them ready-made for lists
// where this costs too much.
void NodeTable::setNodes(const std::vector<FileNode*>& nodes, int64_t generation) {
  std::vector<uint64_t> serials;
  serials.reserve(nodes.size());
  for (const FileNode* n : nodes) serials.push_back(n->serial);
  setPreparedNodes(nodes, std::move(serials), generation);
}

void NodeTable::setPreparedNodes(std::vector<FileNode*> nodes, std::vector<uint64_t> serials, int64_t generation) {
  // The same generation and the same serials in the same order only repaint. Nothing is re-sorted
  // and the scroll position is kept.
  if (hasNodes_ && generation == generation_ && serials == givenSerials_) {
    viewport()->update();
    return;
  }
  // A new generation with the same serials re-sorts but keeps the scroll position. Other nodes
  // scroll back to the top.
  const bool sameNodes = hasNodes_ && serials == givenSerials_;
  hasNodes_ = true;
  generation_ = generation;
  // A new shared vector is made rather than the old one being overwritten, so a sort still running
  // on the previous list keeps its own copy alive.
  given_ = std::make_shared<const std::vector<FileNode*>>(std::move(nodes));
  givenSerials_ = std::move(serials);
  applySort();
  if (!sameNodes) scrollToTop();
}

void NodeTable::setSortOrder(SortOrder order) {
  // An empty order is replaced, so syncIndicator and clicks always have a first key to work from.
  if (order.empty()) order = defaultSortOrder();
  sortOrder_ = std::move(order);
  // Forgets the clicked column so syncIndicator picks the first column whose key leads the new
  // order.
  indicatorColumn_ = -1;
  applySort();
  syncIndicator();
  emit sortOrderChanged();
}

void NodeTable::clickHeader(int column) {
  if (column < 0 || static_cast<size_t>(column) >= model_->columns().size()) return;
  const auto& key = model_->columns()[static_cast<size_t>(column)].sortKey;
  if (!key) {
    // An unsortable column still had its indicator flipped by the header, so the arrow is put back
    // where the order says.
    syncIndicator();
    return;
  }
  sortOrder_ = clickedHeader(sortOrder_, *key);
  // Remembers the clicked column so its arrow shows even if another column sorts by the same key.
  indicatorColumn_ = column;
  applySort();
  syncIndicator();
  emit sortOrderChanged();
}

void NodeTable::syncIndicator() {
  // setSortIndicator emits sortIndicatorChanged, which calls this again. The flag stops that
  // recursion.
  if (syncingIndicator_ || sortOrder_.empty()) return;
  syncingIndicator_ = true;
  const auto& columns = model_->columns();
  const NodeKey first = sortOrder_.front().key;
  // Keeps the remembered column while it still sorts by the leading key. Otherwise it takes the
  // first column with that key, or -1, which Qt shows as no indicator.
  if (indicatorColumn_ < 0 || static_cast<size_t>(indicatorColumn_) >= columns.size() ||
      columns[static_cast<size_t>(indicatorColumn_)].sortKey != first) {
    indicatorColumn_ = -1;
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i].sortKey == first) {
        indicatorColumn_ = static_cast<int>(i);
        break;
      }
  }
  horizontalHeader()->setSortIndicator(indicatorColumn_,
                                       sortOrder_.front().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  syncingIndicator_ = false;
}

void NodeTable::applySort() {
  // Marks the rows on screen as out of date until a sorted result arrives through `done`.
  showsLatest_ = false;
  auto done = [this](std::vector<FileNode*> rows, bool whole) { showSorted(std::move(rows), whole); };
  // A runner may call `done` later, and twice for a long list: first partly sorted, then whole.
  if (sortRunner_) {
    sortRunner_(given_, sortOrder_, std::move(done));
    return;
  }
  // Without a runner, a copy of the given nodes is sorted here on the UI thread and shown at once,
  // marked whole.
  std::vector<FileNode*> rows = *given_;
  sortNodes(rows, sortOrder_);
  done(std::move(rows), true);
}

void NodeTable::showSorted(std::vector<FileNode*> rows, bool whole) {
  // The model reset clears the view's selection. The flag keeps that clearing out of selection_.
  restoring_ = true;
  // The whole sort of rows already shown in part keeps the view where the user has it.
  if (showsLatest_)
    model_->reorderRows(std::move(rows));
  else
    model_->resetRows(std::move(rows));
  showsLatest_ = true;
  shownWhole_ = whole;
  restoring_ = false;
  restoreSelection();
}

void NodeTable::setSelection(std::unordered_set<uint64_t> serials) {
  // Serials that match no row are kept. The signal is emitted even when the set is unchanged.
  selection_ = std::move(serials);
  restoreSelection();
  emit nodeSelectionChanged();
}

void NodeTable::clearNodeSelection() { setSelection({}); }

void NodeTable::restrictSelection(const std::vector<FileNode*>& nodes) {
  // Leaves an empty selection alone without building a serial list.
  if (selection_.empty()) return;
  std::vector<uint64_t> serials;
  serials.reserve(nodes.size());
  for (const FileNode* n : nodes) serials.push_back(n->serial);
  restrictSelection(serials);
}

void NodeTable::restrictSelection(const std::vector<uint64_t>& serials) {
  if (selection_.empty()) return;
  std::unordered_set<uint64_t> kept;
  for (uint64_t serial : serials)
    if (selection_.contains(serial)) kept.insert(serial);
  // kept is a subset of the selection, so an equal size means nothing was dropped and no signal is
  // sent.
  if (kept.size() == selection_.size()) return;
  setSelection(std::move(kept));
}

std::vector<FileNode*> NodeTable::nodesOf(const std::unordered_set<uint64_t>& serials) const {
  std::vector<FileNode*> out;
  // Walks every row once, so the result follows row order. Serials with no row are left out.
  if (serials.empty()) return out;
  for (FileNode* n : model_->rows())
    if (serials.contains(n->serial)) out.push_back(n);
  return out;
}

std::vector<FileNode*> NodeTable::nodesForKeys() const {
  if (!selection_.empty()) return selectedNodes();
  // Without a selection, the current row alone is used, so keys still act after a click that
  // selected nothing.
  FileNode* n = currentIndex().isValid() ? model_->node(currentIndex().row()) : nullptr;
  if (!n) return {};
  return {n};
}

std::vector<FileNode*> NodeTable::nodesForClick(int row) const {
  FileNode* n = model_->node(row);
  if (!n) return {};
  // A click on a selected row acts on the whole selection. A click elsewhere acts on that row only
  // and leaves the selection as it is.
  if (selection_.contains(n->serial)) return selectedNodes();
  return {n};
}

void NodeTable::restoreSelection() {
  restoring_ = true;
  // With nothing selected, the pass over every row is skipped.
  if (selection_.empty()) {  // nothing to look for among the rows (a long list has a million)
    selectionModel()->clearSelection();
    restoring_ = false;
    return;
  }
  QItemSelection selection;
  const auto& rows = model_->rows();
  const int last = model_->columnCount() - 1;
  int runStart = -1;
  // Joins neighbouring selected rows into one range, so a long run costs one range and not one per
  // row. The loop goes one step past the last row so a run reaching the end is closed. Example:
  // rows 2, 3, 4 and 7 give ranges 2–4 and 7–7.
  for (size_t i = 0; i <= rows.size(); ++i) {
    const bool selected = i < rows.size() && selection_.contains(rows[i]->serial);
    if (selected && runStart < 0) runStart = static_cast<int>(i);
    if (!selected && runStart >= 0) {
      // std::max(last, 0) keeps the range valid for a model with no columns.
      selection.select(model_->index(runStart, 0), model_->index(static_cast<int>(i) - 1, std::max(last, 0)));
      runStart = -1;
    }
  }
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  // Gives keyboard navigation a start at the first selected row, only when there is no current
  // row. NoUpdate leaves the selection just made untouched.
  if (!selection.isEmpty() && !currentIndex().isValid())
    selectionModel()->setCurrentIndex(selection.first().topLeft(), QItemSelectionModel::NoUpdate);
  restoring_ = false;
}

void NodeTable::viewSelectionChanged() {
  // Ignores the clearing and selecting done by a reset or restoreSelection, which would otherwise
  // overwrite selection_.
  if (restoring_) return;
  std::unordered_set<uint64_t> serials;
  // Rebuilt from the view, so serials with no row, which setSelection keeps, are dropped after any
  // selection made by the user.
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      if (const FileNode* n = model_->node(row)) serials.insert(n->serial);
  selection_ = std::move(serials);
  emit nodeSelectionChanged();
}

void NodeTable::keyPressEvent(QKeyEvent* event) {
  // The keypad flag alone does not count as a modifier. Space with any other modifier goes on to
  // PaintedTable.
  const auto mods = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Space && mods == Qt::NoModifier) {
    // The host decides. If it does not take the key, the ignored event goes on to the parent
    // widgets.
    if (onSpace && onSpace()) {
      event->accept();
    } else {
      event->ignore();  // travels on to the window
    }
    return;
  }
  PaintedTable::keyPressEvent(event);
}

bool NodeTable::openSelection() {
  // Uses the selection only, not the current row as nodesForKeys does.
  const auto nodes = selectedNodes();
  if (onPrimary && !nodes.empty()) onPrimary(nodes);
  return true;
}

PaintedTable::ColumnWidths NodeTable::columnWidths() const {
  const auto& columns = model_->columns();
  ColumnWidths widths;
  for (size_t i = 0; i < columns.size(); ++i) {
    // The minimum is the larger of the definition's width and what the header and usual cells
    // need.
    widths.minimum.push_back(std::max(columns[i].minWidth, contentMinimum(columns[i], horizontalHeader()->font())));
    // The ideal is never below the minimum. It grows to contentIdeal for columns that have one.
    widths.ideal.push_back(std::max({columns[i].idealWidth, widths.minimum.back(), contentIdeal(columns[i])}));
    // The name column takes the spare width and may shrink to kNameFloor before the table scrolls
    // sideways. If both name columns were defined, the later one would stretch.
    if (columns[i].column == NodeColumn::name || columns[i].column == NodeColumn::nameAndFolder) {
      widths.stretch = i;
      widths.stretchFloor = kNameFloor;
    }
  }
  return widths;
}

}  // namespace tolvex
