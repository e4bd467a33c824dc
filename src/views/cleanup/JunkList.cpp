/*
 * Shows junk findings as a flat list of four row kinds: group section headings, rule rows with a
 * chevron and a tri-state check, item rows, and "more" lines. JunkListModel holds the findings,
 * the selected ids and the expanded rule ids. It flattens them into JunkRow values through
 * junkRows, diffing each rebuild against the previous rows so that inserts and removals animate
 * instead of resetting. JunkListDelegate lays out and paints every kind and answers hit tests for
 * the chevron and check boxes. JunkList turns clicks, Space and the arrow keys into signals and
 * leaves the selection and the open rules to whoever owns those sets.
 */
#include "views/cleanup/JunkList.h"


#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

#include "app/ObjectNames.h"
#include "app/components/AccessibleCheckList.h"
#include "app/components/CellText.h"
#include "app/components/FileIcon.h"
#include "app/components/RiskBadge.h"
#include "app/theme/Anim.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "platform/Paths.h"
#include "views/analysis/logic/NodeLists.h"
#include "views/cleanup/CleanupPieces.h"
#include "views/cleanup/logic/ReviewGroups.h"
#include "app/UiText.h"

namespace tolvex {

namespace {

// The first section is 8 pixels shorter (sizeHint), and the others draw their content 8 pixels
// lower, so the extra height is space between groups.
constexpr int kSectionHeight = 38;
constexpr int kRuleHeight = 50;
constexpr int kItemHeight = 28;
constexpr int kMoreHeight = 24;
// Puts the item's check box under the rule's title, beyond the 14-pixel chevron, the spacing and
// the rule's box.
constexpr int kItemLeading = 48;  // items and the "more" line sit under the rule's check box
constexpr int kJunkListSpacing = 10;  // between the parts of a rule row
constexpr int kItemSpacing = 8;   // between the parts of an item row
constexpr int kTotalWidth = 90;
constexpr int kJunkListSizeWidth = 80;
constexpr int kJunkListIconSize = 16;

// Every row kind is read through KindRole, so delegate code needs only the index.
JunkRow::Kind kindOf(const QModelIndex& index) {
  return static_cast<JunkRow::Kind>(index.data(JunkListModel::KindRole).toInt());
}

}  // namespace

// ---- Model --------------------------------------------------------------------------------------

JunkListModel::JunkListModel(const std::vector<JunkFinding>& junk, const StringSet& selected, const StringSet& expanded,
                             QObject* parent)
    : QAbstractListModel(parent), junk_(junk), selected_(selected), expanded_(expanded) {
  // Runs once with rows_ empty, so the diff below turns the first rows into one insertion.
  rebuild();
}

// Rule ids and checks are rebuilt first, because the rows and their data read them.
void JunkListModel::rebuild() {
  ruleIds_.clear();
  for (const JunkFinding& finding : junk_) ruleIds_.push_back(junkItemIds(finding));
  updateChecks();
  std::vector<JunkRow> rows = junkRows(junk_, expanded_);
  // The rows before and after the first difference stay; only what lies between is replaced.
  size_t head = 0;
  while (head < rows.size() && head < rows_.size() && rows[head] == rows_[head]) ++head;
  // tail stops short of the head, so no row is counted as both. Example: old [S, R1, R2] and new
  // [S, R1, I1, I2, R2] (R1 opened) give head 2 and tail 1, so the old middle is empty and rows
  // 2–3 are inserted.
  size_t tail = 0;
  while (tail < rows.size() - head && tail < rows_.size() - head &&
         rows[rows.size() - 1 - tail] == rows_[rows_.size() - 1 - tail])
    ++tail;
  // The three cases: only new rows in the middle are inserted, only old ones are removed, and a
  // change on both sides resets the model. When nothing differs no structure signal is sent.
  const size_t oldMiddle = rows_.size() - head - tail, newMiddle = rows.size() - head - tail;
  if (oldMiddle == 0 && newMiddle > 0) {
    beginInsertRows({}, static_cast<int>(head), static_cast<int>(head + newMiddle - 1));
    rows_ = std::move(rows);
    endInsertRows();
  } else if (newMiddle == 0 && oldMiddle > 0) {
    beginRemoveRows({}, static_cast<int>(head), static_cast<int>(head + oldMiddle - 1));
    rows_ = std::move(rows);
    endRemoveRows();
  } else if (oldMiddle > 0 || newMiddle > 0) {
    // A reset repaints everything, so the dataChanged below is not needed.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    return;
  }
  // The findings behind unchanged rows may have changed (a new search, a deletion).
  if (!rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

// The tick states are taken again from the selected set, which the model only reads, and every row
// is repainted.
void JunkListModel::selectionChanged() {
  updateChecks();
  if (!rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
}

// One GroupCheck per finding, in the same order as junk_ and ruleIds_, so a row's finding index
// looks up both.
void JunkListModel::updateChecks() {
  checks_.clear();
  for (const StringSet& ids : ruleIds_) checks_.push_back(junkRuleCheck(selected_, ids));
}

// Out-of-range indexes, such as the invalid index under an empty spot, give nullptr; every caller
// checks it.
const JunkRow* JunkListModel::row(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return nullptr;
  return &rows_[static_cast<size_t>(index)];
}

// Section rows belong to no finding; an index beyond the findings also gives nullptr.
const JunkFinding* JunkListModel::finding(const JunkRow& row) const {
  if (row.kind == JunkRow::Kind::section || row.finding >= junk_.size()) return nullptr;
  return &junk_[row.finding];
}

// Only item rows have an item, and only when its index lies inside the finding's items.
const JunkItem* JunkListModel::item(const JunkRow& row) const {
  const JunkFinding* f = finding(row);
  if (!f || row.kind != JunkRow::Kind::item || row.item >= f->items.size()) return nullptr;
  return &f->items[row.item];
}

// An unknown finding gets an empty set that lives for the program, so the returned reference is
// always valid.
const StringSet& JunkListModel::ruleIds(size_t finding) const {
  static const StringSet none;
  return finding < ruleIds_.size() ? ruleIds_[finding] : none;
}

GroupCheck JunkListModel::ruleCheck(size_t finding) const {
  return finding < checks_.size() ? checks_[finding] : GroupCheck::none;
}

int JunkListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// Never selectable or editable: ticking goes through signals, not through setData.
Qt::ItemFlags JunkListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Rules and items carry a check box (Space toggles it): assistive technology reads its state.
  const JunkRow* r = row(index.row());
  const bool checkable = r && (r->kind == JunkRow::Kind::rule || r->kind == JunkRow::Kind::item);
  return checkable ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled;
}

QVariant JunkListModel::data(const QModelIndex& index, int role) const {
  const JunkRow* r = row(index.row());
  if (!r) return {};
  // Answered before any lookup, so sizeHint and paint can tell the kind of every row.
  if (role == KindRole) return static_cast<int>(r->kind);
  if (r->kind == JunkRow::Kind::section) {
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
      return QCoreApplication::translate("JunkGroup", title(r->group));
    if (role == SymbolRole) return junkGroupSymbol(r->group);
    return {};
  }
  const JunkFinding* f = finding(*r);
  if (!f) return {};
  // Whether the rule is open is looked up by id in the expanded set.
  const bool open = expanded_.contains(f->rule.id);
  switch (r->kind) {
    case JunkRow::Kind::rule:
      switch (role) {
        case Qt::DisplayRole: return coreText("JunkRule", f->rule.title);
        // What the row paints, read out in one go: the title, the count and the size.
        case Qt::AccessibleTextRole:
          return QStringList{coreText("JunkRule", f->rule.title),
                             junkItemCountText(static_cast<int64_t>(f->items.size())), bytesText(f->totalSize())}
              .join(QLatin1String(", "));
        case CheckedRole: return ruleCheck(r->finding) == GroupCheck::all;
        case Qt::CheckStateRole: {
          const GroupCheck check = ruleCheck(r->finding);
          // All ticked is Checked, none is Unchecked, and anything between is PartiallyChecked.
          return check == GroupCheck::all    ? Qt::Checked
                 : check == GroupCheck::none ? Qt::Unchecked
                                             : Qt::PartiallyChecked;
        }
        case OpacityRole: return junkRuleOpacity(ruleCheck(r->finding));
        case OpenRole: return open;
        //: Accessible action (verb): fold a group.
        case ChevronLabelRole: return open ? tr("Collapse") : tr("Expand");
        case RuleIdRole: return QString::fromStdString(f->rule.id);
        case ExplanationRole: return coreText("Reason", f->rule.explanation);
        case CountTextRole: return junkItemCountText(static_cast<int64_t>(f->items.size()));
        case SizeTextRole: return bytesText(f->totalSize());
        default: return {};
      }
    case JunkRow::Kind::item: {
      const JunkItem* it = item(*r);
      if (!it) return {};
      switch (role) {
        case Qt::DisplayRole: return QString::fromUtf8(it->name());
        case Qt::AccessibleTextRole: {
          QStringList parts{QString::fromUtf8(it->name()), bytesText(it->size)};
          if (it->modified) parts << shortDateText(*it->modified);
          return parts.join(QLatin1String(", "));
        }
        case CheckedRole: return selected_.contains(it->id);
        case Qt::CheckStateRole: return selected_.contains(it->id) ? Qt::Checked : Qt::Unchecked;
        case OpacityRole: return 1.0;
        case RuleIdRole: return QString::fromStdString(f->rule.id);
        case ItemIdRole: return QString::fromUtf8(it->id);
        case SizeTextRole: return bytesText(it->size);
        case DateTextRole: return it->modified ? shortDateText(*it->modified) : QString();
        // -1 unless the item needs more care than its rule, so paintItem draws the item's own
        // badge only when it differs from the rule's.
        case ItemRiskRole: return it->verdict.risk > f->rule.risk ? static_cast<int>(it->verdict.risk) : -1;
        case Qt::ToolTipRole:
          // When the item's risk is above the rule's, the tooltip adds why under the item's
          // location.
          if (it->verdict.risk > f->rule.risk)
            return QString::fromUtf8(it->url) + QLatin1Char('\n') + reasonText(it->verdict.reason);
          return QString::fromUtf8(it->url);
        default: return {};
      }
    }
    case JunkRow::Kind::more:
      if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return junkMoreText(r->more);
      if (role == RuleIdRole) return QString::fromStdString(f->rule.id);
      return {};
    case JunkRow::Kind::section: break;
  }
  return {};
}

// ---- Delegate -----------------------------------------------------------------------------------

JunkListDelegate::JunkListDelegate(JunkListModel* model, std::function<double(const std::string&, bool)> angle,
                                   QObject* parent)
    : QStyledItemDelegate(parent), model_(model), angle_(std::move(angle)) {}

// Heights are fixed per kind; the width is whatever the view gives.
QSize JunkListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int width = option.rect.width();
  switch (kindOf(index)) {
    case JunkRow::Kind::section: return {width, index.row() == 0 ? kSectionHeight - 8 : kSectionHeight};
    case JunkRow::Kind::rule: return {width, kRuleHeight};
    case JunkRow::Kind::item: return {width, kItemHeight};
    case JunkRow::Kind::more: return {width, kMoreHeight};
  }
  return {width, kItemHeight};
}

// A 14-by-22 target at the start of the content, centred vertically.
QRect JunkListDelegate::chevronRect(const QRect& rect) {
  const QRect c = CleanupList::contentRect(rect);
  return {c.left(), c.center().y() - 11, 14, 22};
}

// A rule's box follows its chevron and spacing; an item's is indented kItemLeading. Section and
// more rows return a null rect, which hitTest checks.
QRect JunkListDelegate::checkRect(JunkRow::Kind kind, const QRect& rect) {
  const QRect c = CleanupList::contentRect(rect);
  if (kind == JunkRow::Kind::rule) return CleanupList::checkBoxRect(c, c.left() + 14 + kJunkListSpacing);
  if (kind == JunkRow::Kind::item) return CleanupList::checkBoxRect(c, c.left() + kItemLeading);
  return {};
}

// The chevron is tested before the check box, so where the widened targets overlap the chevron
// wins.
JunkListDelegate::Hit JunkListDelegate::hitTest(JunkRow::Kind kind, const QRect& rect, const QPoint& point) {
  // A little room around the small targets, as a pointer that just misses still means them.
  if (kind == JunkRow::Kind::rule && chevronRect(rect).adjusted(-4, -4, 4, 4).contains(point)) return Hit::chevron;
  const QRect box = checkRect(kind, rect);
  if (!box.isNull() && box.adjusted(-4, -4, 4, 4).contains(point)) return Hit::check;
  return Hit::none;
}

// Only the rule chevron gets its own tooltip, with the Expand or Collapse action it performs;
// everything else falls back to the base class, which shows ToolTipRole.
bool JunkListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip && kindOf(index) == JunkRow::Kind::rule &&
      hitTest(JunkRow::Kind::rule, option.rect, event->pos()) == Hit::chevron) {
    QToolTip::showText(event->globalPos(), index.data(JunkListModel::ChevronLabelRole).toString(), view);
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void JunkListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const JunkRow::Kind kind = kindOf(index);
  // Hover gets a faint rounded fill; section headings get none, since they are not clickable.
  if (kind != JunkRow::Kind::section && (option.state & QStyle::State_MouseOver)) {
    QPainterPath hover;
    hover.addRoundedRect(QRectF(option.rect.adjusted(CleanupList::kInset - 8, 1, -(CleanupList::kInset - 8), -1)), 6,
                         6);
    painter->fillPath(hover, Theme::primary(option.palette, 0.045));
  }
  switch (kind) {
    case JunkRow::Kind::section: paintSection(painter, option, index); break;
    case JunkRow::Kind::rule: paintRule(painter, option, index); break;
    case JunkRow::Kind::item: paintItem(painter, option, index); break;
    case JunkRow::Kind::more: paintMore(painter, option, index); break;
  }
  painter->restore();
}

void JunkListDelegate::paintSection(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  // The 8-pixel offset for every section after the first is the space sizeHint added above it.
  const QRect c = CleanupList::contentRect(option.rect).adjusted(0, index.row() == 0 ? 0 : 8, 0, 0);
  const QFont font = Theme::font(TextStyle::headline);
  // The symbol is as tall as the heading's line, less 2 pixels.
  const int symbol = QFontMetrics(font).height() - 2;
  Symbols::paint(painter, QRectF(c.left(), c.center().y() - symbol / 2.0, symbol, symbol),
                 index.data(JunkListModel::SymbolRole).toString(), Theme::indigo());
  paintCellText(painter, c.adjusted(symbol + 6, 0, 0, 0), index.data().toString(), font,
                Theme::primary(option.palette));
}

void JunkListDelegate::paintRule(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const JunkRow* row = model_->row(index.row());
  const JunkFinding* finding = row ? model_->finding(*row) : nullptr;
  if (!finding) return;
  const QPalette& palette = option.palette;
  const QRect c = CleanupList::contentRect(option.rect).adjusted(0, 4, 0, -4);

  // The chevron, turned while the rule is open.
  const QRectF chevron(chevronRect(option.rect));
  // Without an angle function the chevron always points right.
  const double angle = angle_ ? angle_(finding->rule.id, index.data(JunkListModel::OpenRole).toBool()) : 0;
  painter->save();
  painter->translate(chevron.center());
  painter->rotate(angle);
  Symbols::paint(painter, QRectF(-5, -5, 10, 10), QStringLiteral("chevron.right"), Theme::secondary(palette));
  painter->restore();

  CleanupList::paintCheckBox(painter, checkRect(JunkRow::Kind::rule, option.rect),
                             index.data(Qt::CheckStateRole).value<Qt::CheckState>(),
                             index.data(JunkListModel::OpacityRole).toDouble(), option.widget);

  // Trailing: the total in its frame, and the count before it.
  const QFont totalFont = Theme::monospacedDigitFont(TextStyle::body, QFont::DemiBold);
  // The total has a fixed 90-pixel frame, so totals line up across rules whatever their widths.
  const QRect total(c.right() - kTotalWidth + 1, c.top(), kTotalWidth, c.height());
  paintCellText(painter, total, index.data(JunkListModel::SizeTextRole).toString(), totalFont, Theme::primary(palette),
                Qt::AlignRight);
  const QFont countFont = Theme::font(TextStyle::caption);
  const QString count = index.data(JunkListModel::CountTextRole).toString();
  const int countWidth = CleanupList::textWidth(countFont, count);
  const QRect countRect(total.left() - kJunkListSpacing - countWidth, c.top(), countWidth, c.height());
  paintCellText(painter, countRect, count, countFont, Theme::secondary(palette), Qt::AlignRight);

  // The title line (title, risk badge, how the rule removes) over the explanation.
  const int left = checkRect(JunkRow::Kind::rule, option.rect).right() + 1 + kJunkListSpacing;
  const int width = countRect.left() - kJunkListSpacing - left;
  const QFont titleFont = Theme::font(TextStyle::body, QFont::Medium);
  const QFont explanationFont = Theme::font(TextStyle::caption);
  const QFont removalFont = Theme::font(TextStyle::caption2);
  const QSize badge = RiskBadge::sizeFor(finding->rule.risk, false);
  const int line1 = std::max(QFontMetrics(titleFont).height(), badge.height());
  const int line2 = QFontMetrics(explanationFont).height();
  // The title line and the explanation, with 2 pixels between them, are centred as one block in
  // the row.
  const int top = c.center().y() - (line1 + 2 + line2) / 2;

  const QString removal = ruleRemovalText(finding->rule);
  const int removalWidth = CleanupList::textWidth(removalFont, removal);
  const QString title = coreText("JunkRule", finding->rule.title);
  const int titleRoom = std::max(0, width - 8 - badge.width() - 8 - removalWidth);
  const int titleWidth = std::min(CleanupList::textWidth(titleFont, title), titleRoom);
  QRect piece(left, top, titleWidth, line1);
  paintCellText(painter, piece, title, titleFont, Theme::primary(palette));
  piece = QRect(piece.right() + 1 + 8, top, badge.width(), line1);
  RiskBadge::paint(painter, piece, finding->rule.risk, false, palette, option.direction);
  // The removal text gets whatever is left up to the right end of the title area, 8 pixels after
  // the badge; std::max keeps that width from going negative.
  piece = QRect(piece.right() + 1 + 8, top, std::max(0, left + width - piece.right() - 9), line1);
  paintCellText(painter, piece, removal, removalFont, Theme::secondary(palette));
  paintCellText(painter, QRect(left, top + line1 + 2, std::max(0, width), line2),
                index.data(JunkListModel::ExplanationRole).toString(), explanationFont, Theme::secondary(palette));
}

void JunkListDelegate::paintItem(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const JunkRow* row = model_->row(index.row());
  const JunkItem* item = row ? model_->item(*row) : nullptr;
  if (!item) return;
  const QPalette& palette = option.palette;
  const QRect c = CleanupList::contentRect(option.rect);
  const QRect box = checkRect(JunkRow::Kind::item, option.rect);
  // Items tick only fully or not at all; their boxes are drawn at full opacity.
  CleanupList::paintCheckBox(painter, box, index.data(JunkListModel::CheckedRole).toBool(), 1.0, option.widget);
  const QRect icon(box.right() + 1 + kItemSpacing, c.center().y() - kJunkListIconSize / 2, kJunkListIconSize,
                   kJunkListIconSize);
  FileIcon::paint(painter, icon, FileIcon::iconPath(item->url, item->isFolder));

  const QFont sizeFont = Theme::monospacedDigitFont(TextStyle::body);
  const QRect size(c.right() - kJunkListSizeWidth + 1, c.top(), kJunkListSizeWidth, c.height());
  paintCellText(painter, size, index.data(JunkListModel::SizeTextRole).toString(), sizeFont, Theme::primary(palette),
                Qt::AlignRight);
  // From here the row is laid out right to left: size, then an optional badge, then an optional
  // date. The name gets what remains and is elided in the middle.
  int right = size.left() - kItemSpacing;
  // Where the item really lies asks for more care than its rule: its own badge says how much.
  const int itemRisk = index.data(JunkListModel::ItemRiskRole).toInt();
  if (itemRisk >= 0) {
    const Risk risk = static_cast<Risk>(itemRisk);
    const QSize badge = RiskBadge::sizeFor(risk, false);
    RiskBadge::paint(painter, QRect(right - badge.width(), c.top(), badge.width(), c.height()), risk, false, palette,
                     option.direction);
    right -= badge.width() + kItemSpacing;
  }
  const QString date = index.data(JunkListModel::DateTextRole).toString();
  if (!date.isEmpty()) {
    const QFont dateFont = Theme::font(TextStyle::caption);
    const int dateWidth = CleanupList::textWidth(dateFont, date);
    paintCellText(painter, QRect(right - dateWidth, c.top(), dateWidth, c.height()), date, dateFont,
                  Theme::secondary(palette), Qt::AlignRight);
    right -= dateWidth + kItemSpacing;
  }
  const int nameLeft = icon.right() + 1 + kItemSpacing;
  paintCellText(painter, QRect(nameLeft, c.top(), std::max(0, right - nameLeft), c.height()), index.data().toString(),
                Theme::font(TextStyle::body), Theme::primary(palette), Qt::AlignLeft, Qt::ElideMiddle);
}

void JunkListDelegate::paintMore(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // Indented like the items it stands for.
  const QRect c = CleanupList::contentRect(option.rect).adjusted(kItemLeading, 0, 0, 0);
  paintCellText(painter, c, index.data().toString(), Theme::font(TextStyle::caption), Theme::secondary(option.palette));
}

// ---- View ---------------------------------------------------------------------------------------

JunkList::JunkList(const std::vector<JunkFinding>& junk, const StringSet& selected, const StringSet& expanded,
                   QWidget* parent)
    : CleanupList(parent), model_(new JunkListModel(junk, selected, expanded, this)) {
  setObjectName(QLatin1String(names::junkList));
  //: Accessible name of the junk list (noun).
  setAccessibleName(QCoreApplication::translate("tolvex::JunkView", "Junk"));
  // A rule with some of its items ticked reads as partly ticked, and says whether it is open.
  exposeMixedChecks(this, JunkListModel::OpenRole);
  setModel(model_);
  // The delegate asks the list for the chevron's angle through this function; the list answers
  // from turns_.
  setItemDelegate(new JunkListDelegate(
      model_, [this](const std::string& id, bool open) { return chevronAngle(id, open); }, this));
  connect(this, &QWidget::customContextMenuRequested, this, &JunkList::showMenu);
}

double JunkList::chevronAngle(const std::string& ruleId, bool open) const { return turns_.angle(ruleId, open); }

void JunkList::turnChevron(const std::string& ruleId, bool open) { turns_.turn(ruleId, open); }

// Emits a signal for the part hit and changes nothing itself: the owner updates the sets and calls
// rebuild or selectionChanged. A click on a row's text does nothing.
void JunkList::clickAt(const QPoint& point) {
  const QModelIndex index = indexAt(point);
  const JunkRow* row = model_->row(index.row());
  if (!row) return;
  switch (JunkListDelegate::hitTest(row->kind, visualRect(index), point)) {
    case JunkListDelegate::Hit::chevron: emit chevronClicked(row->finding); break;
    case JunkListDelegate::Hit::check:
      // The finding index lets the owner find the rule's items through ruleIds.
      if (row->kind == JunkRow::Kind::rule) emit ruleCheckClicked(row->finding);
      if (row->kind == JunkRow::Kind::item) emit itemCheckClicked(row->finding, row->item);
      break;
    case JunkListDelegate::Hit::none: break;
  }
}

// The part under the point as an int, for use outside the delegate.
int JunkList::partAt(const QModelIndex& index, const QPoint& point) const {
  const JunkRow* row = model_->row(index.row());
  return static_cast<int>(row ? JunkListDelegate::hitTest(row->kind, visualRect(index), point)
                              : JunkListDelegate::Hit::none);
}

void JunkList::keyPressEvent(QKeyEvent* event) {
  const JunkRow* row = model_->row(currentIndex().row());
  // Space toggles the current rule or item; on section and more rows it is consumed without
  // effect.
  if (row && event->key() == Qt::Key_Space) {
    if (row->kind == JunkRow::Kind::rule) emit ruleCheckClicked(row->finding);
    if (row->kind == JunkRow::Kind::item) emit itemCheckClicked(row->finding, row->item);
    return;
  }
  // On a rule, Right opens it only when closed and Left closes it only when open; both keys are
  // consumed there, so the current cell does not move sideways.
  if (row && row->kind == JunkRow::Kind::rule && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
    const bool open = currentIndex().data(JunkListModel::OpenRole).toBool();
    if (open == (event->key() == Qt::Key_Left)) emit chevronClicked(row->finding);
    return;
  }
  CleanupList::keyPressEvent(event);
}

void JunkList::showMenu(const QPoint& pos) {
  const JunkRow* row = model_->row(indexAt(pos).row());
  // Only item rows have a menu.
  if (!row || row->kind != JunkRow::Kind::item) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(QLatin1String(names::junkItemMenu));
  // The menu deletes itself when closed, so each right-click makes a new one.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The path of the moment the menu opened: a new search may renumber the rows while it is open.
  const std::string path = model_->item(*row) ? model_->item(*row)->url : std::string();
  QAction* reveal = menu->addAction(showInFileManagerText());
  reveal->setObjectName(QLatin1String(names::junkMenuReveal));
  // The path is captured by value, so the action does not depend on the row still existing when it
  // runs.
  connect(reveal, &QAction::triggered, this, [path] { revealPathInFileManager(path); });
  menu->popup(viewport()->mapToGlobal(pos));
}

}  // namespace tolvex
