#pragma once
// A layout that places its items left to right and starts a new line where the next item would
// pass the right edge, so a row of chips never hides one of them past the edge or under another
// control: it grows a line taller instead. Its height follows its width (heightForWidth).
#include <QLayout>
#include <QList>
#include <QRect>

namespace tolvex {

class FlowLayout : public QLayout {
 public:
  FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);
  ~FlowLayout() override;
  // Each line in the middle of the width rather than at its left edge.
  void setCentred(bool centred) { centred_ = centred; }

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items in `rect` (only measures when `apply` is false); returns the height used.
  int place(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int horizontalSpacing_;
  int verticalSpacing_;
  bool centred_ = false;
};

}  // namespace tolvex
