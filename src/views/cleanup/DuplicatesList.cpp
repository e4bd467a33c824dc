/*
 * Lists duplicate files group by group, each group being a header row followed by one row per
 * copy. The model flattens `groups_` into `DuplicateRow`s through `duplicateRows` and reads check
 * states from `selected_` by file serial. The delegate paints headers and file rows (check box,
 * icon, name over folder, date and badges). The view never changes the selection itself: a click
 * on a check box or Space emits `fileCheckClicked` with the serial, and the owner is expected to
 * update the selection and call `selectionChanged` or `rebuild`.
 */
#include "views/cleanup/DuplicatesList.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <memory>

#include "app/ObjectNames.h"
#include "app/components/CellText.h"
#include "app/components/FileIcon.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "model/DisplayPath.h"
#include "views/analysis/logic/NodeLists.h"
#include "views/cleanup/RevealNodeInFileManager.h"
#include "app/UiText.h"

namespace tolvex {

namespace {

// The first header row is 8 pixels shorter, since no gap is left above the first group.
constexpr int kHeaderHeight = 34;
constexpr int kFileHeight = 42;
constexpr int kDuplicatesListSpacing = 8;
constexpr int kDuplicatesListIconSize = 18;
// Fixed width for the date, so the badges to its left sit at the same place in every row.
constexpr int kDateWidth = 84;

//: Badge: the copy shares its storage with another one; a short chip.
QString sharesSpaceText() { return QCoreApplication::translate("tolvex::DuplicatesView", "Shares space"); }
// Tooltip text for the "Shares space" badge.
QString sharesSpaceHelp() {
  return QCoreApplication::translate(
      "tolvex::DuplicatesView", "This copy is stored only once on disk together with another one, so it takes no extra space.");
}

QFont captionFont() { return Theme::font(TextStyle::caption); }

// The badge's symbol and text, with the room between them.
int badgeWidth() {
  // A symbol square one caption line high, a 3-pixel gap, then the text; `paintFile` draws the
  // badge in the same proportions.
  const QFontMetrics fm(captionFont());
  return fm.height() + 3 + CleanupList::textWidth(captionFont(), sharesSpaceText());
}

}  // namespace

// ---- Model --------------------------------------------------------------------------------------

DuplicatesListModel::DuplicatesListModel(const std::vector<DuplicateGroup>& groups, const SerialSet& selected,
                                         std::string home, QObject* parent)
    : QAbstractListModel(parent), groups_(groups), selected_(selected), home_(std::move(home)) {
  // Builds the first rows from the groups given.
  rebuild();
}

void DuplicatesListModel::rebuild() {
  // Unchanged row shapes skip the reset, which keeps the scroll position and the current row; only
  // a repaint is asked for.
  std::vector<DuplicateRow> rows = duplicateRows(groups_);
  if (rows == rows_) {
    // The same shape; the files behind the rows may still differ (a new search, a sharing).
    selectionChanged();
    return;
  }
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void DuplicatesListModel::selectionChanged() {
  // One dataChanged over every row repaints check states and badges; it is skipped on an empty
  // list, since `index(-1)` would be invalid.
  if (!rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

const DuplicateRow* DuplicatesListModel::row(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return nullptr;
  return &rows_[static_cast<size_t>(index)];
}

// A stale group index gives nullptr instead of reading past the groups.
const DuplicateGroup* DuplicatesListModel::group(const DuplicateRow& row) const {
  return row.group < groups_.size() ? &groups_[row.group] : nullptr;
}

// Header rows and out-of-range file indices give nullptr; callers use this to tell file rows from
// headers.
FileNode* DuplicatesListModel::file(const DuplicateRow& row) const {
  const DuplicateGroup* g = group(row);
  if (!g || row.header || row.file >= g->files.size()) return nullptr;
  return g->files[row.file];
}

int DuplicatesListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// Header rows can be neither checked nor selected.
Qt::ItemFlags DuplicatesListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // A file row carries a check box (Space toggles it): assistive technology reads its state.
  const DuplicateRow* r = row(index.row());
  return r && !r->header ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled;
}

// Rows whose group has gone answer nothing; IsHeaderRole is answered for both kinds of row.
QVariant DuplicatesListModel::data(const QModelIndex& index, int role) const {
  const DuplicateRow* r = row(index.row());
  const DuplicateGroup* g = r ? group(*r) : nullptr;
  if (!g) return {};
  if (role == IsHeaderRole) return r->header;
  if (r->header) {
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return duplicateGroupCaption(*g);
    return {};
  }
  const FileNode* f = file(*r);
  if (!f) return {};
  switch (role) {
    case Qt::DisplayRole: return QString::fromUtf8(f->name.data(), static_cast<qsizetype>(f->name.size()));
    // What the row paints, read out in one go: the name, its folder and its date.
    case Qt::AccessibleTextRole:
      return QStringList{QString::fromUtf8(f->name.data(), static_cast<qsizetype>(f->name.size())),
                         QString::fromUtf8(displayPath(f->path(), home_)), shortDateText(get(f->modified))}
          .join(QLatin1String(", "));
    // Both check roles come from `selected_` by serial, so a checked file stays checked when the
    // rows are rebuilt in a new order.
    case CheckedRole: return selected_.contains(f->serial);
    case Qt::CheckStateRole: return selected_.contains(f->serial) ? Qt::Checked : Qt::Unchecked;
    case FolderRole: return QString::fromUtf8(displayPath(f->path(), home_));
    case PathRole: return QString::fromUtf8(f->path());
    case DateTextRole: return shortDateText(get(f->modified));
    // The first file of each group is the one marked "Suggested original".
    case IsOriginalRole: return r->file == 0;
    case SharesSpaceRole: return g->shared.contains(f);
    // Odd positions in a group are shaded: files 1, 3, 5 and so on, with file 0 plain.
    case StripeRole: return r->file % 2 == 1;
    // Wrapped as qulonglong so the serial goes through QVariant without losing bits.
    case SerialRole: return QVariant::fromValue<qulonglong>(f->serial);
    default: return {};
  }
}

// ---- Delegate -----------------------------------------------------------------------------------

QSize DuplicatesListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // File rows are 42 pixels high; header rows are 34, or 26 for the first row.
  if (!index.data(DuplicatesListModel::IsHeaderRole).toBool()) return {option.rect.width(), kFileHeight};
  return {option.rect.width(), index.row() == 0 ? kHeaderHeight - 8 : kHeaderHeight};
}

// Shared by painting and hit-testing, so the place a click lands matches the box that was drawn.
QRect DuplicatesListDelegate::checkRect(const QRect& rect) {
  const QRect c = CleanupList::contentRect(rect);
  return CleanupList::checkBoxRect(c, c.left() + 8);
}

// Derives the badge's place from the same right-to-left order `paintFile` uses: the date, then
// "Suggested original" on a group's first file, then the badge. Returns an empty rect for a file
// that shares no space, and the tooltip check and the painting both rely on that.
QRect DuplicatesListDelegate::badgeRect(const QRect& rect, const QModelIndex& index) {
  if (!index.data(DuplicatesListModel::SharesSpaceRole).toBool()) return {};
  const QRect c = CleanupList::contentRect(rect).adjusted(0, 0, -8, 0);
  int right = c.right() - kDateWidth - kDuplicatesListSpacing;
  if (index.data(DuplicatesListModel::IsOriginalRole).toBool())
    right -=
        //: Badge: the copy Tolvex suggests keeping; a short chip.
        CleanupList::textWidth(captionFont(), QCoreApplication::translate("tolvex::DuplicatesView", "Suggested original")) +
        kDuplicatesListSpacing;
  const int width = badgeWidth();
  return {right - width + 1, c.top(), width, c.height()};
}

bool DuplicatesListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
  // Only the badge has its own tooltip; every other position falls back to the default handling.
  if (event->type() == QEvent::ToolTip && badgeRect(option.rect, index).contains(event->pos())) {
    QToolTip::showText(event->globalPos(), sharesSpaceHelp(), view);
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void DuplicatesListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Headers after the first are pushed down 8 pixels, using the extra height `sizeHint` gives
  // them.
  if (index.data(DuplicatesListModel::IsHeaderRole).toBool()) {
    const QRect c = CleanupList::contentRect(option.rect).adjusted(8, index.row() == 0 ? 0 : 8, 0, 0);
    paintCellText(painter, c, index.data().toString(), Theme::font(TextStyle::subheadline, QFont::DemiBold),
                  Theme::secondary(option.palette));
  } else {
    paintFile(painter, option, index);
  }
  painter->restore();
}

void DuplicatesListDelegate::paintFile(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  const QPalette& palette = option.palette;
  const QRect row = CleanupList::contentRect(option.rect);
  // Alternating backgrounds within a group; the hovered row a shade darker.
  QColor fill = index.data(DuplicatesListModel::StripeRole).toBool() ? Theme::primary(palette, 0.035) : QColor();
  if (option.state & QStyle::State_MouseOver) fill = Theme::primary(palette, 0.07);
  if (fill.isValid()) {
    QPainterPath background;
    background.addRoundedRect(QRectF(row), 6, 6);
    painter->fillPath(background, fill);
  }
  const QRect c = row.adjusted(8, 0, -8, 0);
  const QRect box = checkRect(option.rect);
  CleanupList::paintCheckBox(painter, box, index.data(DuplicatesListModel::CheckedRole).toBool(), 1.0, option.widget);
  const QRect icon(box.right() + 1 + kDuplicatesListSpacing, c.center().y() - kDuplicatesListIconSize / 2,
                   kDuplicatesListIconSize, kDuplicatesListIconSize);
  // The icon is chosen from the file's path.
  FileIcon::paint(painter, icon, index.data(DuplicatesListModel::PathRole).toString().toUtf8().toStdString());

  // Trailing, right to left: the date, "Suggested original", "Shares space".
  const QFont caption = captionFont();
  const QFontMetrics fm(caption);
  // The date is right-aligned in the last 84 pixels.
  QRect date(c.right() - kDateWidth + 1, c.top(), kDateWidth, c.height());
  paintCellText(painter, date, index.data(DuplicatesListModel::DateTextRole).toString(), caption,
                Theme::secondary(palette), Qt::AlignRight);
  int right = date.left() - kDuplicatesListSpacing;
  if (index.data(DuplicatesListModel::IsOriginalRole).toBool()) {
    const QString original = QCoreApplication::translate("tolvex::DuplicatesView", "Suggested original");
    const int width = CleanupList::textWidth(caption, original);
    paintCellText(painter, QRect(right - width + 1, c.top(), width, c.height()), original, caption,
                  Theme::success(palette));
    right -= width + kDuplicatesListSpacing;
  }
  // `right` moves left past each trailing item, so the name and folder stop short of whatever was
  // drawn.
  const QRect badge = badgeRect(option.rect, index);
  if (!badge.isNull()) {
    const QColor accent = Theme::accent();
    const int symbol = fm.height();
    Symbols::paint(painter, QRectF(badge.left(), badge.center().y() - symbol / 2.0 + 1, symbol, symbol),
                   QStringLiteral("link"), accent);
    paintCellText(painter, badge.adjusted(symbol + 3, 0, 0, 0), sharesSpaceText(), caption, accent);
    right = badge.left() - kDuplicatesListSpacing;
  }

  // The name over its path.
  const int left = icon.right() + 1 + kDuplicatesListSpacing;
  // Clamped at zero when the trailing items take the whole row.
  const int width = std::max(0, right - left);
  const QFont nameFont = Theme::font(TextStyle::body);
  const int h1 = QFontMetrics(nameFont).height(), h2 = fm.height();
  // Centres the name, a 1-pixel gap and the folder line as one block.
  const int top = c.center().y() - (h1 + 1 + h2) / 2;
  paintCellText(painter, QRect(left, top, width, h1), index.data().toString(), nameFont, Theme::primary(palette));
  // A little more height than the line, so an underscore under the baseline is not cut off.
  paintCellText(painter, QRect(left, top + h1 + 1, width, h2 + 3),
                index.data(DuplicatesListModel::FolderRole).toString(), caption, Theme::secondary(palette),
                Qt::AlignLeft, Qt::ElideMiddle);
}

// ---- View ---------------------------------------------------------------------------------------

DuplicatesList::DuplicatesList(const std::vector<DuplicateGroup>& groups, const SerialSet& selected, std::string home,
                               QWidget* parent)
    : CleanupList(parent), model_(new DuplicatesListModel(groups, selected, std::move(home), this)) {
  setObjectName(QLatin1String(names::duplicatesList));
  setAccessibleName(QCoreApplication::translate("tolvex::DuplicatesView", "Duplicates"));
  setModel(model_);
  setItemDelegate(new DuplicatesListDelegate(this));
  connect(this, &QWidget::customContextMenuRequested, this, &DuplicatesList::showMenu);
}

// The hit area reaches 4 pixels beyond the box on each side; header rows never count.
bool DuplicatesList::onCheck(const QModelIndex& index, const QPoint& point) const {
  const DuplicateRow* row = model_->row(index.row());
  return row && !row->header &&
         DuplicatesListDelegate::checkRect(visualRect(index)).adjusted(-4, -4, 4, 4).contains(point);
}

// Only emits the serial; the check shows only once the owner updates the selection and the model
// repaints.
void DuplicatesList::clickAt(const QPoint& point) {
  const QModelIndex index = indexAt(point);
  const DuplicateRow* row = model_->row(index.row());
  const FileNode* file = row ? model_->file(*row) : nullptr;
  if (file && onCheck(index, point)) emit fileCheckClicked(file->serial);
}

// Space on a file row toggles its check; on a header row, or for any other key, the base list
// handles it.
void DuplicatesList::keyPressEvent(QKeyEvent* event) {
  const DuplicateRow* row = model_->row(currentIndex().row());
  const FileNode* file = row ? model_->file(*row) : nullptr;
  if (file && event->key() == Qt::Key_Space) {
    emit fileCheckClicked(file->serial);
    return;
  }
  CleanupList::keyPressEvent(event);
}

// No menu over a header row or empty space.
void DuplicatesList::showMenu(const QPoint& pos) {
  const DuplicateRow* row = model_->row(indexAt(pos).row());
  const FileNode* file = row ? model_->file(*row) : nullptr;
  if (!file) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(QLatin1String(names::duplicatesFileMenu));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The group keeps its tree alive while the menu is open; the node is looked up again by serial
  // when the entry is chosen, so a file that has left the groups meanwhile is not revealed.
  const uint64_t serial = file->serial;
  QAction* reveal = menu->addAction(showInFileManagerText());
  reveal->setObjectName(QLatin1String(names::duplicatesMenuReveal));
  // Finds the file again by serial among the current rows; when it has gone, choosing the entry
  // does nothing.
  connect(reveal, &QAction::triggered, this, [this, serial] {
    for (const DuplicateRow& r : model_->rows())
      if (const FileNode* f = model_->file(r); f && f->serial == serial) return revealNodeInFileManager(*f);
  });
  menu->popup(viewport()->mapToGlobal(pos));
}

}  // namespace tolvex
