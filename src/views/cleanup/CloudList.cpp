/*
 * Turns a CloudReport into a flat, painted list of rows and handles clicks on their controls.
 * CloudListModel builds the folder, item and "more" rows with cloudRows, using the screen's
 * expanded set. CloudDelegate paints each kind of row with CloudRowGeometry, and CloudList
 * hit-tests clicks against that same geometry and reports them as signals. The model only reads
 * the screen's selected and expanded sets by reference and keeps a bare pointer to the report.
 * After either set or the report changes, the screen has to call show again. Rows hold indices
 * into the report, and row() checks those indices before any lookup.
 */
#include "views/cleanup/CloudList.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <utility>

#include "app/UiText.h"
#include "app/components/AccessibleCheckList.h"
#include "app/components/ActivitySpinner.h"
#include "app/components/CellText.h"
#include "app/components/FileIcon.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "views/cleanup/CleanupList.h"
#include "views/cleanup/CleanupPieces.h"

namespace tolvex {
namespace {

//: Badge: the file is still being uploaded.
QString uploadingText() { return QCoreApplication::translate("tolvex::CloudView", "Still uploading"); }
QString uploadingHelp() {
  return QCoreApplication::translate("tolvex::CloudView", "Its download can be removed once iCloud has the whole file.");
}

// The "Still uploading" capsule, its left edge at `left`; returns its width.
int paintUploadingBadge(QPainter* painter, int left, int centreY, const QPalette& palette) {
  // The capsule is the font height plus 2 tall, centred on centreY, and as wide as the text plus
  // 12 (6 on each side). With a 13-pixel font it is 15 tall and its top is at centreY - 7.
  const QFont font = Theme::font(TextStyle::caption2, QFont::Bold);
  const QFontMetrics fm(font);
  const QRect badge(left, centreY - (fm.height() + 2) / 2, fm.horizontalAdvance(uploadingText()) + 12, fm.height() + 2);
  const QColor warning = Theme::warning(palette);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath capsule;
  // A corner radius of half the height gives the capsule fully round ends.
  capsule.addRoundedRect(QRectF(badge), badge.height() / 2.0, badge.height() / 2.0);
  // The fill is the warning colour at 15% opacity, and the text uses the full colour, so the label
  // stays readable on its own tint.
  painter->fillPath(capsule, Theme::withOpacity(warning, 0.15));
  painter->setFont(font);
  painter->setPen(warning);
  painter->drawText(badge, Qt::AlignCenter, uploadingText());
  painter->restore();
  return badge.width();
}

}  // namespace

// ---- Geometry -----------------------------------------------------------------------------------

QRect CloudRowGeometry::chevron(const QRect& row) { return {row.left() + kInset, row.center().y() - 11, 14, 22}; }
// The check starts 24 pixels after the chevron's left edge, which is 10 pixels past the 14-pixel
// chevron. Its top at y - 7 centres the 16-pixel box on the row.
QRect CloudRowGeometry::folderCheck(const QRect& row) {
  return {row.left() + kInset + 24, row.center().y() - 7, 16, 16};
}
// Item checks are indented by kItemIndent, near the left edge of the folder icon above them, so
// file rows read as children of the folder.
QRect CloudRowGeometry::itemCheck(const QRect& row) {
  return {row.left() + kInset + kItemIndent, row.center().y() - 7, 16, 16};
}

// ---- Model --------------------------------------------------------------------------------------

CloudListModel::CloudListModel(const StringSet& selected, const StringSet& expanded, QObject* parent)
    : QAbstractListModel(parent), selected_(selected), expanded_(expanded) {}

// A null report gives no rows. If the pointer and the rows are unchanged, only dataChanged is
// emitted over every row, so check marks repaint without a reset. A reset would throw away the
// scroll position and focus.
void CloudListModel::show(const CloudReport* report) {
  std::vector<CloudRow> rows = report ? cloudRows(*report, expanded_) : std::vector<CloudRow>{};
  // The same pointer can hold new contents when the report was updated in place. The rows
  // comparison catches that case.
  if (report == report_ && rows == rows_) {
    if (!rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
    return;
  }
  beginResetModel();
  report_ = report;
  rows_ = std::move(rows);
  endResetModel();
}

const CloudRow* CloudListModel::row(int index) const {
  if (!report_ || index < 0 || static_cast<size_t>(index) >= rows_.size()) return nullptr;
  // The rows index into the report; one that no longer fits it (replaced, not yet shown) is none.
  const CloudRow& r = rows_[static_cast<size_t>(index)];
  if (r.folder >= report_->folders.size()) return nullptr;
  // Only item rows carry an item index to check. Folder and "more" rows need only a valid folder
  // index.
  if (r.kind == CloudRow::Kind::item && r.item >= report_->folders[r.folder].items.size()) return nullptr;
  return &r;
}

// For item and "more" rows this returns the parent folder, not null.
const CloudFolder* CloudListModel::folder(int index) const {
  const CloudRow* r = row(index);
  return r ? &report_->folders[r->folder] : nullptr;
}

const CloudItem* CloudListModel::item(int index) const {
  const CloudRow* r = row(index);
  if (!r || r->kind != CloudRow::Kind::item) return nullptr;
  return &report_->folders[r->folder].items[r->item];
}

// The kind test is needed because folder() also answers for item and "more" rows. Without it, the
// first file of a folder could match the folder's path.
int CloudListModel::rowOfFolder(const std::string& path) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (const CloudFolder* f = folder(static_cast<int>(i));
        f && rows_[i].kind == CloudRow::Kind::folder && f->path == path)
      return static_cast<int>(i);
  return -1;
}

int CloudListModel::rowOfItem(const std::string& path) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (const CloudItem* it = item(static_cast<int>(i)); it && it->path == path) return static_cast<int>(i);
  return -1;
}

int CloudListModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent index has no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CloudListModel::data(const QModelIndex& index, int role) const {
  const CloudRow* r = row(index.row());
  if (!r) return {};
  const CloudFolder& f = report_->folders[r->folder];
  // Screen readers get the same text that is painted.
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    switch (r->kind) {
      case CloudRow::Kind::folder: return coreText("tolvex::CloudView", f.title);
      case CloudRow::Kind::item: return QString::fromUtf8(f.items[r->item].name);
      case CloudRow::Kind::more: return cloudMoreText(r->more);
    }
  }
  // What the folder row's chevron does, for assistive technologies.
  if (role == Qt::AccessibleDescriptionRole && r->kind == CloudRow::Kind::folder)
    //: Accessible action (verb): fold a group.
    return isExpanded(f) ? QCoreApplication::translate("tolvex::CloudView", "Collapse")
                         //: Accessible action (verb): unfold a group.
                         : QCoreApplication::translate("tolvex::CloudView", "Expand");
  // The tooltip appears only on files iCloud has not fully received, the same rows that carry the
  // badge.
  if (role == Qt::ToolTipRole && r->kind == CloudRow::Kind::item && !f.items[r->item].isUploaded)
    return uploadingHelp();
  return {};
}

// ---- Delegate -----------------------------------------------------------------------------------

CloudDelegate::CloudDelegate(CloudListModel* model, std::function<double(const std::string&, bool)> angle,
                             QObject* parent)
    : QStyledItemDelegate(parent), model_(model), angle_(std::move(angle)) {}

// The width is nominal, since the list view stretches rows to its width. Only the height by kind
// matters: 44 for folders, 28 for files, 24 for the "more" line. A row that fails validation takes
// no space.
QSize CloudDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const CloudRow* r = model_->row(index.row());
  if (!r) return {0, 0};
  switch (r->kind) {
    case CloudRow::Kind::folder: return {400, CloudRowGeometry::kFolderHeight};
    case CloudRow::Kind::item: return {400, CloudRowGeometry::kItemHeight};
    case CloudRow::Kind::more: return {400, CloudRowGeometry::kMoreHeight};
  }
  return {0, 0};
}

void CloudDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const CloudRow* r = model_->row(index.row());
  if (!r) return;
  painter->save();
  switch (r->kind) {
    // row() has already validated the indices, so folder() and item() cannot be null here.
    case CloudRow::Kind::folder: paintFolder(painter, option, *model_->folder(index.row())); break;
    case CloudRow::Kind::item: paintItem(painter, option, *model_->item(index.row())); break;
    case CloudRow::Kind::more: {
      // The "more" text starts in the item check column, so it lines up under the file rows.
      const QRect text = option.rect.adjusted(CloudRowGeometry::kInset + CloudRowGeometry::kItemIndent, 0,
                                              -CloudRowGeometry::kInset, 0);
      paintCellText(painter, text, cloudMoreText(r->more), Theme::font(TextStyle::caption),
                    Theme::secondary(option.palette));
      break;
    }
  }
  painter->restore();
}

void CloudDelegate::paintFolder(QPainter* painter, const QStyleOptionViewItem& option,
                                const CloudFolder& folder) const {
  const QPalette& palette = option.palette;
  const QRect row = option.rect;
  // A faint line above every folder but the first keeps the blocks apart.
  if (row.top() > 0) {
    painter->setPen(Theme::primary(palette, 0.07));
    painter->drawLine(row.left() + CloudRowGeometry::kInset, row.top(), row.right() - CloudRowGeometry::kInset,
                      row.top());
  }
  const bool open = model_->isExpanded(folder);
  const QRect chevron = CloudRowGeometry::chevron(row);
  painter->save();
  // Rotating about the chevron's centre lets a symbol drawn around the origin turn in place.
  // angle_ supplies an in-between angle while a turn is running. Without it the chevron points
  // right when closed (0) and down when open (90).
  painter->translate(QRectF(chevron).center());
  painter->rotate(angle_ ? angle_(folder.path, open) : (open ? 90 : 0));
  Symbols::paint(painter, QRectF(-5, -5, 10, 10), QStringLiteral("chevron.right"), Theme::secondary(palette));
  painter->restore();

  // cloudFolderCheck derives the box from the folder's files in the selection. A faded check is
  // drawn at 60% opacity, and a disabled one cannot be toggled.
  const CloudFolderCheck check = cloudFolderCheck(folder, model_->selected());
  CleanupList::paintCheckBox(painter, CloudRowGeometry::folderCheck(row), check.on, check.faded ? 0.6 : 1.0,
                             option.widget, check.enabled);

  // The icon sits 11 pixels after the check. It is 20 by 18 and centred on the row, and the symbol
  // is drawn 1 pixel in from each side.
  const QRect icon(CloudRowGeometry::folderCheck(row).right() + 11, row.center().y() - 9, 20, 18);
  Symbols::paint(painter, QRectF(icon).adjusted(1, 0, -1, 0),
                 folder.isApp ? QStringLiteral("app.badge.fill") : QStringLiteral("folder.fill"),
                 folder.isApp ? Theme::indigo() : Theme::accent());

  // The size column is a fixed 90 pixels, right-aligned and inset from the right edge, so sizes
  // line up from row to row.
  const QRect size(row.right() - CloudRowGeometry::kInset - 90, row.top(), 90, row.height());
  paintCellText(painter, size, bytesText(folder.localSize),
                Theme::monospacedDigitFont(TextStyle::body, QFont::DemiBold), Theme::primary(palette), Qt::AlignRight);

  const int textLeft = icon.right() + 11;
  // The text block ends 10 pixels before the size column and keeps 4 pixels clear at the top and
  // bottom.
  const QRect text(textLeft, row.top() + 4, size.left() - 10 - textLeft, row.height() - 8);
  const QFont titleFont = Theme::font(TextStyle::body, QFont::Medium);
  const QFont captionFont = Theme::font(TextStyle::caption);
  const int h1 = QFontMetrics(titleFont).height(), h2 = QFontMetrics(captionFont).height();
  // The title and caption are stacked 2 pixels apart and centred as a block. For heights 17 and 14
  // the block is 33 tall and starts 16 above the centre.
  const int top = text.center().y() - (h1 + 2 + h2) / 2;
  paintCellText(painter, QRect(text.left(), top, text.width(), h1), coreText("tolvex::CloudView", folder.title), titleFont,
                Theme::primary(palette));
  paintCellText(painter, QRect(text.left(), top + h1 + 2, text.width(), h2), cloudFolderCaption(folder), captionFont,
                Theme::secondary(palette));
}

void CloudDelegate::paintItem(QPainter* painter, const QStyleOptionViewItem& option, const CloudItem& item) const {
  const QPalette& palette = option.palette;
  const QRect row = option.rect;
  const QRect check = CloudRowGeometry::itemCheck(row);
  // A file's box is enabled only once it is uploaded, which matches activate() ignoring clicks on
  // files that are still uploading.
  CleanupList::paintCheckBox(painter, check, model_->isSelected(item.path), 1.0, option.widget, item.isUploaded);
  FileIcon::paint(painter, QRect(check.right() + 9, row.center().y() - 8, 16, 16), item.path);

  const QRect size(row.right() - CloudRowGeometry::kInset - 80, row.top(), 80, row.height());
  paintCellText(painter, size, bytesText(item.size), Theme::monospacedDigitFont(TextStyle::body),
                Theme::primary(palette), Qt::AlignRight);

  // The name starts 8 pixels after the 16-pixel file icon, which itself sits 9 pixels after the
  // check.
  const int nameLeft = check.right() + 33;
  int nameRight = size.left() - 10;
  const QFont badgeFont = Theme::font(TextStyle::caption2, QFont::Bold);
  // For a file still uploading, room is kept for the badge: its text width plus 12 of padding plus
  // an 8-pixel gap before it.
  const int badgeWidth = item.isUploaded ? 0 : QFontMetrics(badgeFont).horizontalAdvance(uploadingText()) + 12 + 8;
  nameRight -= badgeWidth;
  const QFont nameFont = Theme::font(TextStyle::body);
  const QString name = QString::fromUtf8(item.name);
  // On a very narrow row the width clamps to 0 instead of going negative.
  const QRect nameRect(nameLeft, row.top(), std::max(nameRight - nameLeft, 0), row.height());
  paintCellText(painter, nameRect, name, nameFont, Theme::primary(palette));
  if (!item.isUploaded) {
    // The badge follows the name's actual width, capped at the rectangle. A 120-pixel name in a
    // 200-pixel rectangle puts the badge at nameLeft + 128, and an elided name puts it at the
    // rectangle's end.
    const int used = std::min(QFontMetrics(nameFont).horizontalAdvance(name), nameRect.width());
    paintUploadingBadge(painter, nameLeft + used + 8, row.center().y(), palette);
  }
}

// ---- View ---------------------------------------------------------------------------------------

CloudList::CloudList(const StringSet& selected, const StringSet& expanded, QWidget* parent)
    : QListView(parent), model_(new CloudListModel(selected, expanded, this)), overlay_(new ActivitySpinner(32, this)) {
  exposeMixedChecks(this);  // a row is focused only while the list has the focus
  setModel(model_);
  // The delegate asks turns_ for each chevron's angle. turns_ is bound to the viewport, and the
  // lambda reaches it through this.
  setItemDelegate(new CloudDelegate(
      model_, [this](const std::string& path, bool open) { return turns_.angle(path, open); }, this));
  // Selection lives in the screen's set, not in the view, so the view keeps none of its own.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(false);
  setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  overlay_->hide();
}

// The spinner is placed and raised only when shown, which keeps it above the viewport that paints
// the rows.
void CloudList::setLoading(bool loading) {
  overlay_->setVisible(loading);
  if (loading) {
    placeOverlay();
    overlay_->raise();
  }
}

// isVisibleTo reports the spinner's own shown state relative to the list, so it holds even while
// the list itself is hidden.
bool CloudList::isLoadingShown() const { return overlay_->isVisibleTo(this); }

void CloudList::placeOverlay() {
  const QSize s = overlay_->sizeHint();
  overlay_->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

void CloudList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Re-centring on every resize keeps the spinner in the middle as the window changes.
  placeOverlay();
}

QRect CloudList::chevronRect(int row) const {
  const CloudRow* r = model_->row(row);
  // An empty rectangle contains no point, so rows without the control never match in targetAt.
  if (!r || r->kind != CloudRow::Kind::folder) return {};
  return CloudRowGeometry::chevron(visualRect(model_->index(row)));
}

QRect CloudList::checkRect(int row) const {
  const CloudRow* r = model_->row(row);
  if (!r || r->kind == CloudRow::Kind::more) return {};
  const QRect rect = visualRect(model_->index(row));
  return r->kind == CloudRow::Kind::folder ? CloudRowGeometry::folderCheck(rect) : CloudRowGeometry::itemCheck(rect);
}

// The chevron is tested first. It widens only sideways because it is already 22 tall, while the
// 16-pixel check grows to 24 on all sides.
std::pair<CloudList::Target, int> CloudList::targetAt(const QPoint& pos) const {
  const QModelIndex index = indexAt(pos);
  if (!index.isValid()) return {Target::none, -1};
  const int row = index.row();
  // A few pixels of slack round the small controls.
  if (chevronRect(row).adjusted(-4, 0, 4, 0).contains(pos)) return {Target::chevron, row};
  if (checkRect(row).adjusted(-4, -4, 4, 4).contains(pos)) return {Target::check, row};
  return {Target::none, row};
}

void CloudList::activate(Target target, int row) {
  if (target == Target::chevron) {
    if (const CloudFolder* f = model_->folder(row)) {
      // The turn toward the new state starts here. The screen flips its expanded set once it
      // handles disclosureToggled.
      turns_.turn(f->path, !model_->isExpanded(*f));
      emit disclosureToggled(f->path);
    }
    return;
  }
  if (target != Target::check) return;
  if (const CloudItem* it = model_->item(row)) {
    // Clicks on a file that is still uploading are swallowed. The return keeps them out of the
    // folder branch below.
    if (it->isUploaded) emit fileChecked(it->path, !model_->isSelected(it->path));
    return;
  }
  const CloudRow* r = model_->row(row);
  if (r && r->kind == CloudRow::Kind::folder) {
    const CloudFolder& f = *model_->folder(row);
    const CloudFolderCheck check = cloudFolderCheck(f, model_->selected());
    // The emitted value is the opposite of the box's current state, and a disabled box emits
    // nothing.
    if (check.enabled) emit folderChecked(f, !check.on);
  }
}

void CloudList::mousePressEvent(QMouseEvent* event) {
  // Only a left press records a target; any other button clears it. The base class is not called,
  // so QListView's own press handling never runs.
  pressed_ = event->button() == Qt::LeftButton ? targetAt(event->position().toPoint())
                                               : std::pair<Target, int>{Target::none, -1};
  event->accept();
}

void CloudList::mouseReleaseEvent(QMouseEvent* event) {
  // std::exchange clears the pressed target, so a release with no matching press does nothing. A
  // click counts only when the release lands on the same target and row, so dragging off a control
  // cancels it.
  const auto pressed = std::exchange(pressed_, {Target::none, -1});
  event->accept();
  if (pressed.first != Target::none && targetAt(event->position().toPoint()) == pressed)
    activate(pressed.first, pressed.second);
}

void CloudList::mouseDoubleClickEvent(QMouseEvent* event) {
  // A quick second click on a box or chevron is one more click, not a double-click.
  mousePressEvent(event);
}

QMenu* CloudList::menuFor(int row) {
  const CloudItem* it = model_->item(row);
  if (!it) return nullptr;
  // The menu is parented to the list. The path is captured by value, so the action still works
  // after the report is replaced.
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("cloudItemMenu"));
  QAction* reveal = menu->addAction(searchSymbolImage(), showInFileManagerText());
  connect(reveal, &QAction::triggered, this, [path = it->path] { revealPathInFileManager(path); });
  return menu;
}

void CloudList::contextMenuEvent(QContextMenuEvent* event) {
  // Events of the viewport reach the view in viewport coordinates.
  const QModelIndex index = indexAt(event->pos());
  QMenu* menu = index.isValid() ? menuFor(index.row()) : nullptr;
  if (!menu) return;
  // The popup does not block. The menu deletes itself once closed, so each right-click builds a
  // fresh one.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace tolvex
