/*
 * Turns launch items into a flat list of section header rows and item rows, paints every row by
 * hand, and does its own hit testing for the two buttons in each item row. The model maps each row
 * either to a scope header or to an index into its item vector. The delegate's static geometry()
 * gives the button rectangles for painting, and partRect/partAt call it again for hit tests, so
 * both use the same rectangles. The view tracks the hovered and pressed parts for the delegate to
 * read while painting. It keeps the selection as a path, so setItems can reselect the same item
 * after the model resets.
 */
#include "views/cleanup/LaunchItemList.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QToolTip>
#include <algorithm>

#include "app/ObjectNames.h"
#include "app/components/AccessibleCheckList.h"
#include "app/components/FileIcon.h"
#include "app/components/RiskBadge.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "views/cleanup/CleanupPieces.h"
#include "app/UiText.h"

namespace tolvex {

namespace {

constexpr int kLaunchItemListPadH = 10;
constexpr int kLaunchItemListPadV = 4;
constexpr int kLaunchItemListSpacing = 12;
constexpr int kIconSide = 28;
constexpr int kTextSpacing = 2;
constexpr int kBadgeSpacing = 6;
constexpr int kRevealSide = 24;
constexpr int kRevealGlyph = 14;
constexpr int kButtonHeight = 22;
constexpr int kButtonPadH = 12;
constexpr int kCapsulePadH = 6;
constexpr int kCapsulePadV = 1;

QFont launchItemListNameFont() { return Theme::font(TextStyle::body, QFont::Medium); }
QFont labelFont() { return Theme::font(TextStyle::caption); }
QFont programFont() { return Theme::font(TextStyle::caption2); }
QFont orphanFont() { return Theme::font(TextStyle::caption2, QFont::Bold); }
QFont buttonFont() { return Theme::font(TextStyle::body); }

// Capsule height is the bold caption2 line height plus the vertical padding above and below.
int capsuleHeight() { return QFontMetrics(orphanFont()).height() + 2 * kCapsulePadV; }
// The name line takes the taller of the name text and the capsule badge, so a capsule never sticks
// out of it.
int nameLineHeight() { return std::max(QFontMetrics(launchItemListNameFont()).height(), capsuleHeight()); }

QString text(const std::string& bytes) { return QString::fromStdString(bytes); }

// A protected item gets the risk badge's own size; any other control is a button as wide as its
// title plus 12 px on each side and 22 px tall.
QSize controlSize(const LaunchItem& item) {
  const LaunchItemControl control = launchItemControl(item);
  if (control == LaunchItemControl::protectedBadge) return RiskBadge::sizeFor(Risk::protected_, false);
  const int textWidth = QFontMetrics(buttonFont()).horizontalAdvance(launchItemControlTitle(control));
  return {textWidth + 2 * kButtonPadH, kButtonHeight};
}

// The remove controls share one column, so the "Show in Files" buttons line up whatever each row's
// control is.
int controlColumnWidth() {
  // The column is as wide as the removeAsAdministrator button or the protected badge, whichever is
  // wider; narrower controls are right-aligned inside it.
  const int buttons =
      QFontMetrics(buttonFont()).horizontalAdvance(launchItemControlTitle(LaunchItemControl::removeAsAdministrator)) +
      2 * kButtonPadH;
  return std::max(buttons, RiskBadge::sizeFor(Risk::protected_, false).width());
}

// Right-aligns `size` so its right edge lands on `right`, which is inclusive in QRect (hence the
// +1), and centres it vertically; e.g. right 99, width 20 gives left 80, and outer top 4, height
// 40 with size height 22 gives top 13.
QRect centredIn(const QRect& outer, QSize size, int right) {
  return {right - size.width() + 1, outer.top() + (outer.height() - size.height()) / 2, size.width(), size.height()};
}

}  // namespace

// ---- Model ----------------------------------------------------------------------------------------

void LaunchItemListModel::setItems(std::vector<LaunchItem> items) {
  // The reset brackets the rebuild of both vectors, so views drop every old index before rows_
  // points into the new items_.
  beginResetModel();
  items_ = std::move(items);
  rows_.clear();
  // Each section adds a header row (its item index 0 is unused) and then one row per item index;
  // sections A{2,0} and B{1} give rows A, item 2, item 0, B, item 1.
  for (const LoginItemSection& section : loginItemSections(items_)) {
    rows_.push_back({section.scope, 0});
    for (size_t index : section.items) rows_.push_back({std::nullopt, index});
  }
  endResetModel();
}

const LaunchItem* LaunchItemListModel::item(int row) const {
  // Out-of-range rows, including -1 from rowOf or indexAt, and header rows both give nullptr, so
  // callers can pass any row.
  if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[row].header) return nullptr;
  return &items_[rows_[row].item];
}

std::optional<LaunchItem::Scope> LaunchItemListModel::header(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
  return rows_[row].header;
}

// Linear scan over the rows; with duplicate paths the first item row wins, and a path not listed
// gives -1.
int LaunchItemListModel::rowOf(const std::string& path) const {
  for (size_t row = 0; row < rows_.size(); ++row)
    if (!rows_[row].header && items_[rows_[row].item].path == path) return static_cast<int>(row);
  return -1;
}

int LaunchItemListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LaunchItemListModel::data(const QModelIndex& index, int role) const {
  // Only display and accessible text are served: the scope title for a header, the display name
  // for an item, and nothing for any other role.
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  if (auto scope = header(index.row())) return launchItemScopeTitle(*scope);
  if (const LaunchItem* shown = item(index.row())) return text(launchItemDisplayName(*shown));
  return {};
}

Qt::ItemFlags LaunchItemListModel::flags(const QModelIndex& index) const {
  // Headers are enabled but not selectable, so the selection can only ever be an item row.
  if (header(index.row())) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---- Delegate -------------------------------------------------------------------------------------

LaunchItemDelegate::LaunchItemDelegate(LaunchItemList* list) : QStyledItemDelegate(list), list_(list) {}

int LaunchItemDelegate::itemRowHeight(const LaunchItem& item) {
  int text = nameLineHeight() + kTextSpacing + QFontMetrics(labelFont()).height();
  if (item.program) text += kTextSpacing + QFontMetrics(programFont()).height();
  return kLaunchItemListPadV + std::max(kIconSide, text) + kLaunchItemListPadV;
}

// Static and computed from the row rect and item alone, so the view can hit test with the same
// rectangles the delegate paints.
LaunchItemRowGeometry LaunchItemDelegate::geometry(const QRect& row, const LaunchItem& item) {
  const QRect inner =
      row.adjusted(kLaunchItemListPadH, kLaunchItemListPadV, -kLaunchItemListPadH, -kLaunchItemListPadV);
  LaunchItemRowGeometry g;
  g.icon = QRect(inner.left(), inner.top() + (inner.height() - kIconSide) / 2, kIconSide, kIconSide);
  g.control = centredIn(inner, controlSize(item), inner.right());
  // Left edge of the shared control column; the reveal button sits 12 px left of it, so it stays
  // in the same place in every row whatever the row's control is.
  const int column = inner.right() - controlColumnWidth() + 1;
  g.reveal = centredIn(inner, QSize(kRevealSide, kRevealSide), column - kLaunchItemListSpacing - 1);
  // The text spans from 12 px after the icon to 12 px before the reveal button, over the padded
  // row height.
  g.text = QRect(QPoint(g.icon.right() + 1 + kLaunchItemListSpacing, inner.top()),
                 QPoint(g.reveal.left() - kLaunchItemListSpacing - 1, inner.bottom()));
  return g;
}

QSize LaunchItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = list_->itemModel();
  // option.rect can be empty when a size is asked before layout; the viewport width is used then.
  const int width = option.rect.width() > 0 ? option.rect.width() : list_->viewport()->width();
  if (model->header(index.row())) return {width, kHeaderHeight};
  const LaunchItem* item = model->item(index.row());
  // A row that is neither a header nor an item gets zero height.
  return {width, item ? itemRowHeight(*item) : 0};
}

void LaunchItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = list_->itemModel();
  if (auto scope = model->header(index.row())) {
    paintHeader(painter, option, *scope);
  } else if (const LaunchItem* item = model->item(index.row())) {
    paintItem(painter, option, index, *item);
  }
}

void LaunchItemDelegate::paintHeader(QPainter* painter, const QStyleOptionViewItem& option,
                                     LaunchItem::Scope scope) const {
  painter->save();
  painter->setFont(Theme::font(TextStyle::subheadline, QFont::Bold));
  painter->setPen(Theme::secondary(option.palette));
  // Insets of 8 px at the top and 2 px at the bottom, with bottom alignment, keep the title close
  // to the items below it.
  const QRect line = option.rect.adjusted(kLaunchItemListPadH, 8, -kLaunchItemListPadH, -2);
  painter->drawText(line, Qt::AlignLeft | Qt::AlignBottom, launchItemScopeTitle(scope));
  painter->restore();
}

void LaunchItemDelegate::paintItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                   const LaunchItem& item) const {
  const QPalette& palette = option.palette;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  // Alternate rows of a section are tinted, counting from the first row under its header.
  int position = 0;
  // Counts the item rows back to the nearest header, so the first item under a header has position
  // 0 and the second, fourth and so on are tinted; this walk runs on every paint of a row.
  for (int row = index.row() - 1; row >= 0 && !list_->itemModel()->header(row); --row) ++position;
  QPainterPath shape;
  // The half-pixel inset keeps the antialiased rounded edge inside the row rect.
  shape.addRoundedRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  // A selected row gets the indigo fill instead of the alternate tint, and a stronger one in the
  // dark palette.
  if (option.state & QStyle::State_Selected)
    painter->fillPath(shape, Theme::withOpacity(Theme::indigo(), Theme::isDark(palette) ? 0.38 : 0.2));
  else if (position % 2 == 1)
    painter->fillPath(shape, Theme::primary(palette, 0.04));

  const LaunchItemRowGeometry g = geometry(option.rect, item);
  // The owner's file icon when an owner path is known; otherwise a gear symbol, sized like title2
  // text, is centred in the same square.
  if (item.ownerPath) {
    FileIcon::paint(painter, g.icon, *item.ownerPath, item.ownerIcon);
  } else {
    const int side = Theme::pixelSize(TextStyle::title2);
    const QRectF symbol(g.icon.center().x() - side / 2.0 + 0.5, g.icon.center().y() - side / 2.0 + 0.5, side, side);
    Symbols::paint(painter, symbol, QStringLiteral("gearshape.fill"), Theme::secondary(palette));
  }

  // Centres the text stack in the text rect; the stack is the row height minus its padding, so it
  // only moves when the icon is the taller one, e.g. inner height 28 with a 24 px stack starts 2
  // px lower.
  const int textTop = g.text.top() + (g.text.height() - (itemRowHeight(item) - 2 * kLaunchItemListPadV)) / 2;
  QRect line(g.text.left(), textTop, g.text.width(), nameLineHeight());
  paintNameLine(painter, line, item, palette);

  const QFontMetrics labelMetrics(labelFont());
  line = QRect(g.text.left(), line.bottom() + 1 + kTextSpacing, g.text.width(), labelMetrics.height());
  painter->setFont(labelFont());
  painter->setPen(Theme::secondary(palette));
  // The label is elided at the end, while the program line below is elided in the middle so both
  // ends of a path stay visible.
  painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                    labelMetrics.elidedText(text(item.label), Qt::ElideRight, line.width()));

  if (item.program) {
    const QFontMetrics programMetrics(programFont());
    line = QRect(g.text.left(), line.bottom() + 1 + kTextSpacing, g.text.width(), programMetrics.height());
    painter->setFont(programFont());
    painter->setPen(Theme::secondary(palette));
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                      programMetrics.elidedText(text(*item.program), Qt::ElideMiddle, line.width()));
  }

  // "Show in Files": a borderless symbol button, tinted while the pointer is on it.
  const auto hovered = list_->hovered();
  // The reveal button gets a background only while hovered, and a darker one while it is also the
  // pressed part.
  if (hovered.first == index.row() && hovered.second == LaunchItemPart::reveal) {
    QPainterPath back;
    back.addRoundedRect(QRectF(g.reveal), 5, 5);
    painter->fillPath(back, Theme::primary(palette, list_->pressed() == hovered ? 0.16 : 0.08));
  }
  const QRect glyph(g.reveal.center() - QPoint(kRevealGlyph / 2, kRevealGlyph / 2), QSize(kRevealGlyph, kRevealGlyph));
  searchSymbolImage(kRevealGlyph).paint(painter, glyph);

  // The control is painted inside the painter state saved above, so the restore undoes its font
  // too.
  paintControl(painter, g.control, item, index.row(), option);
  painter->restore();
}

void LaunchItemDelegate::paintNameLine(QPainter* painter, const QRect& line, const LaunchItem& item,
                                       const QPalette& palette) const {
  const QFontMetrics nameMetrics(launchItemListNameFont());
  const std::vector<LaunchItemBadge> badges = launchItemBadges(item);
  // The badges keep their room; the name gives way first.
  int badgesWidth = 0;
  // The width of every badge is reserved first: 6 px of spacing, the caption width and, for the
  // capsule, its horizontal padding.
  for (LaunchItemBadge badge : badges) {
    const bool capsule = badge == LaunchItemBadge::appRemoved;
    const QFontMetrics fm(capsule ? orphanFont() : programFont());
    badgesWidth += kBadgeSpacing + fm.horizontalAdvance(badgeText(badge)) + (capsule ? 2 * kCapsulePadH : 0);
  }
  // The name gets whatever width the badges leave, but never less than 40 px.
  const QString name = nameMetrics.elidedText(text(launchItemDisplayName(item)), Qt::ElideRight,
                                              std::max(line.width() - badgesWidth, 40));
  painter->setFont(launchItemListNameFont());
  painter->setPen(Theme::primary(palette));
  painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, name);

  // Badges start right after the elided name's real width, not at a fixed column.
  int x = line.left() + nameMetrics.horizontalAdvance(name);
  for (LaunchItemBadge badge : badges) {
    x += kBadgeSpacing;
    const QString caption = badgeText(badge);
    // Only appRemoved is drawn as a warning-coloured capsule; every other badge is plain secondary
    // caption text.
    if (badge == LaunchItemBadge::appRemoved) {
      const QFontMetrics fm(orphanFont());
      const QRect capsule(x, line.top() + (line.height() - capsuleHeight()) / 2,
                          fm.horizontalAdvance(caption) + 2 * kCapsulePadH, capsuleHeight());
      const QColor warning = Theme::warning(palette);
      QPainterPath path;
      // A corner radius of half the height makes the capsule's ends fully round.
      path.addRoundedRect(QRectF(capsule), capsule.height() / 2.0, capsule.height() / 2.0);
      painter->fillPath(path, Theme::withOpacity(warning, 0.15));
      painter->setFont(orphanFont());
      painter->setPen(warning);
      painter->drawText(capsule, Qt::AlignCenter, caption);
      x = capsule.right() + 1;
    } else {
      const QFontMetrics fm(programFont());
      painter->setFont(programFont());
      painter->setPen(Theme::secondary(palette));
      const QRect box(x, line.top(), fm.horizontalAdvance(caption), line.height());
      painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, caption);
      x = box.right() + 1;
    }
  }
}

void LaunchItemDelegate::paintControl(QPainter* painter, const QRect& rect, const LaunchItem& item, int row,
                                      const QStyleOptionViewItem& option) const {
  const LaunchItemControl control = launchItemControl(item);
  // Protected items show the risk badge and have no button.
  if (control == LaunchItemControl::protectedBadge) {
    RiskBadge::paint(painter, rect, Risk::protected_, false, option.palette);
    return;
  }
  QStyleOptionButton button;
  button.rect = rect;
  button.text = launchItemControlTitle(control);
  button.palette = option.palette;
  button.state = QStyle::State_Enabled | QStyle::State_Raised;
  const std::pair<int, LaunchItemPart> self{row, LaunchItemPart::control};
  if (list_->hovered() == self) button.state |= QStyle::State_MouseOver;
  // The button looks sunken only while it is both pressed and under the pointer, so dragging off
  // it restores the raised look before release.
  if (list_->pressed() == self && list_->hovered() == self) {
    button.state.setFlag(QStyle::State_Raised, false);
    button.state |= QStyle::State_Sunken;
  }
  painter->setFont(buttonFont());
  list_->style()->drawControl(QStyle::CE_PushButton, &button, painter, list_);
}

// ---- View -----------------------------------------------------------------------------------------

LaunchItemList::LaunchItemList(QWidget* parent) : QListView(parent), model_(new LaunchItemListModel(this)) {
  exposeMixedChecks(this);  // a row is focused only while the list has the focus
  setObjectName(QLatin1String(names::loginItemsList));
  setAccessibleName(QCoreApplication::translate("tolvex::LoginItemsView", "Login Items"));
  setModel(model_);
  setItemDelegate(new LaunchItemDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows differ in height: headers and item rows with or without a program line.
  setUniformItemSizes(false);
  setResizeMode(QListView::Adjust);  // rows follow the width of the viewport
  setMouseTracking(true);
  setFrameShape(QFrame::NoFrame);
  // Rows always match the viewport width, so there is nothing to scroll sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  // Every user selection change goes through viewSelectionChanged, which keeps selectedPath_.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &LaunchItemList::viewSelectionChanged);
}

void LaunchItemList::setItems(std::vector<LaunchItem> items) {
  // Hover and press refer to row numbers, which mean nothing once the rows are rebuilt.
  pressed_ = hovered_ = {-1, LaunchItemPart::none};
  model_->setItems(std::move(items));
  // Reselects by path after the model reset has dropped the selection.
  restoreSelection();
}

void LaunchItemList::restoreSelection() {
  // Blocks viewSelectionChanged, so selectedPath_ keeps a path that is missing from this load, and
  // the item is selected again if a later load lists it.
  restoring_ = true;
  const int row = selectedPath_ ? model_->rowOf(*selectedPath_) : -1;
  if (row >= 0)
    selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
  else
    selectionModel()->clearSelection();
  restoring_ = false;
}

void LaunchItemList::viewSelectionChanged() {
  if (restoring_) return;
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  const LaunchItem* item = selected.isEmpty() ? nullptr : model_->item(selected.front().row());
  std::optional<std::string> path = item ? std::optional(item->path) : std::nullopt;
  // selectedPathChanged is emitted only when the selected path really changes, not on every
  // selection event.
  if (path == selectedPath_) return;
  selectedPath_ = std::move(path);
  emit selectedPathChanged();
}

// Uses visualRect, so the rect is in viewport coordinates and follows scrolling.
QRect LaunchItemList::partRect(int row, LaunchItemPart part) const {
  const LaunchItem* item = model_->item(row);
  if (!item || part == LaunchItemPart::none) return {};
  const LaunchItemRowGeometry g = LaunchItemDelegate::geometry(visualRect(model_->index(row)), *item);
  return part == LaunchItemPart::reveal ? g.reveal : g.control;
}

std::pair<int, LaunchItemPart> LaunchItemList::partAt(const QPoint& point) const {
  // A point below the last row gives row -1, which item() rejects.
  const int row = indexAt(point).row();
  if (!model_->item(row)) return {-1, LaunchItemPart::none};
  if (partRect(row, LaunchItemPart::reveal).contains(point)) return {row, LaunchItemPart::reveal};
  if (partRect(row, LaunchItemPart::control).contains(point)) return {row, LaunchItemPart::control};
  return {row, LaunchItemPart::none};
}

void LaunchItemList::setHovered(std::pair<int, LaunchItemPart> hovered) {
  // Every "nothing hovered" state becomes {-1, none}, so such states compare equal and cause no
  // repaint.
  if (hovered.second == LaunchItemPart::none) hovered.first = -1;
  if (hovered == hovered_) return;
  hovered_ = hovered;
  viewport()->update();
}

// A left press on a button part is taken over and not passed on, so pressing a button does not
// change the selection; any other press goes to QListView.
void LaunchItemList::mousePressEvent(QMouseEvent* event) {
  const auto hit = partAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && hit.second != LaunchItemPart::none) {
    pressed_ = hit;
    setHovered(hit);
    viewport()->update();
    event->accept();
    return;
  }
  QListView::mousePressEvent(event);
}

void LaunchItemList::mouseMoveEvent(QMouseEvent* event) {
  setHovered(partAt(event->position().toPoint()));
  // While a part is pressed, moves are not passed on, so the view does not drag-select.
  if (pressed_.second != LaunchItemPart::none) {
    event->accept();
    return;
  }
  QListView::mouseMoveEvent(event);
}

void LaunchItemList::mouseReleaseEvent(QMouseEvent* event) {
  if (pressed_.second == LaunchItemPart::none) {
    QListView::mouseReleaseEvent(event);
    return;
  }
  // The press is cleared before activation, so a reload triggered by the signal sees no stale
  // press; activation needs the release on the same row and part, so sliding off cancels it.
  const auto pressed = pressed_;
  pressed_ = {-1, LaunchItemPart::none};
  viewport()->update();
  event->accept();
  if (event->button() == Qt::LeftButton && partAt(event->position().toPoint()) == pressed)
    activate(pressed.first, pressed.second);
}

void LaunchItemList::leaveEvent(QEvent* event) {
  setHovered({-1, LaunchItemPart::none});
  QListView::leaveEvent(event);
}

// Every tooltip event is handled here, so the view shows no tooltip of its own; the only tooltip
// is the one over the reveal button, and any other point hides it.
bool LaunchItemList::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (partAt(help->pos()).second == LaunchItemPart::reveal) {
      QToolTip::showText(help->globalPos(), showInFileManagerText(), viewport());
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QListView::viewportEvent(event);
}

// A protected item never asks for removal, whether from a click or from the context menu.
void LaunchItemList::activate(int row, LaunchItemPart part) {
  const LaunchItem* item = model_->item(row);
  if (!item) return;
  if (part == LaunchItemPart::reveal) {
    emit revealRequested(item->path);
  } else if (part == LaunchItemPart::control && launchItemControl(*item) != LaunchItemControl::protectedBadge) {
    // A copy goes out with the signal, not a pointer into items_.
    const LaunchItem chosen = *item;  // the list may be reloaded by the time the removal ends
    emit removeRequested(chosen);
  }
}

// The copy shortcut applies only when the selected path is still listed; otherwise rowOf gives -1
// and the key goes to QListView.
void LaunchItemList::keyPressEvent(QKeyEvent* event) {
  // The label is the one text of a row worth copying (to look the job up elsewhere).
  if (event->matches(QKeySequence::Copy) && selectedPath_) {
    if (const LaunchItem* item = model_->item(model_->rowOf(*selectedPath_))) {
      QApplication::clipboard()->setText(text(item->label));
      event->accept();
      return;
    }
  }
  QListView::keyPressEvent(event);
}

void LaunchItemList::contextMenuEvent(QContextMenuEvent* event) {
  // The row's buttons from the keyboard or a right-click.
  int row = indexAt(event->pos()).row();  // the event comes through the viewport, in its coordinates
  // From the keyboard the pointer position means nothing, so the selected item is used.
  if (event->reason() == QContextMenuEvent::Keyboard) row = selectedPath_ ? model_->rowOf(*selectedPath_) : -1;
  const LaunchItem* item = model_->item(row);
  if (!item) return;
  auto* menu = new QMenu(this);
  // The menu deletes itself once closed, so repeated menus do not pile up as children of the list.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QLatin1String(names::loginItemsMenu));
  // The list may be reloaded while the menu is open: the actions find their item again by path.
  const std::string path = item->path;
  // Each action looks the row up by path when triggered; if the item is gone, rowOf gives -1 and
  // activate does nothing.
  connect(menu->addAction(showInFileManagerText()), &QAction::triggered, this,
          [this, path] { activate(model_->rowOf(path), LaunchItemPart::reveal); });
  // The label is copied when the menu opens, so Copy Label works even if the item is later gone.
  const QString label = text(item->label);
  //: Menu item (verb phrase): copy the item's label.
  connect(menu->addAction(tr("Copy Label")), &QAction::triggered, this,
          [label] { QApplication::clipboard()->setText(label); });
  const LaunchItemControl control = launchItemControl(*item);
  // A protected item gets no remove action, matching activate.
  if (control != LaunchItemControl::protectedBadge) {
    menu->addSeparator();
    connect(menu->addAction(launchItemControlTitle(control)), &QAction::triggered, this,
            [this, path] { activate(model_->rowOf(path), LaunchItemPart::control); });
  }
  // popup() does not block, which is why the actions above must not hold on to the item.
  menu->popup(event->globalPos());
}

}  // namespace tolvex
