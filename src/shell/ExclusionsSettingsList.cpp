#include "shell/ExclusionsSettingsList.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include "app/components/CellText.h"
#include "app/theme/Theme.h"

namespace tolvex {

namespace {

constexpr int kRowHeight = 26;
constexpr int kTextInset = 8;

// A row's path in the body font, shortened in its middle where it is wider than the row. The row's
// background and selection tint are the table's; no focus frame of the style's is drawn.
class ExclusionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    paintCellText(painter, option.rect.adjusted(kTextInset, 0, -kTextInset, 0), index.data().toString(),
                  Theme::font(TextStyle::body), Theme::primary(option.palette), Qt::AlignLeft, Qt::ElideMiddle);
  }
};

}  // namespace

ExclusionsList::ExclusionsList(QWidget* parent)
    : PaintedTable({.rowHeight = kRowHeight,
                    .multipleSelection = false,
                    .sortableHeader = false,
                    .contextMenu = false,
                    .focusRing = true},
                   parent) {
  setItemDelegate(new ExclusionDelegate(this));
  horizontalHeader()->hide();
  // One column as wide as the list (see `columnWidths`).
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A list in a form, framed as the form's other fields are.
  setFrameShape(QFrame::StyledPanel);
}

PaintedTable::ColumnWidths ExclusionsList::columnWidths() const { return {{0}, {0}, 0}; }

}  // namespace tolvex
