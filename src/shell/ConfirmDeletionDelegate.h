#pragma once
// How the deletion sheet's rows look: a group's header (its risk badge and count), and an item's icon,
// name, reason, path, where a link led, and size.
#include <QStyledItemDelegate>

class QListView;

namespace tolvex {

// Paints the header and item rows of ConfirmDeletionModel.
class ConfirmDeletionDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit ConfirmDeletionDelegate(QListView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  static constexpr int kRowInset = 6;  // between the list's edge and a row's background
  static constexpr int kPadH = 10;
  static constexpr int kPadV = 6;
  static constexpr int kIconSize = 20;
  static constexpr int kSpacing = 10;

 private:
  int textWidth(const QModelIndex& index) const;
  QListView* view_;
};

}  // namespace tolvex
