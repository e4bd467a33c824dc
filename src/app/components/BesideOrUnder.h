#pragma once
// Two parts side by side, or the second under the first where the width is too small for both side
// by side (a small screen, a large scale or font), so a page never has to scroll sideways for them.
// Its least width is that of the wider part alone.
#include <QWidget>

class QBoxLayout;

namespace tolvex {

class BesideOrUnder : public QWidget {
 public:
  struct Part {
    QWidget* widget;
    int stretch = 0;
    Qt::Alignment beside = {};  // where it sits in its cell side by side
    Qt::Alignment under = {};   // and one above the other
  };
  BesideOrUnder(Part first, Part second, int spacing, QWidget* parent = nullptr);

  bool beside() const;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The parts' contents change (a legend's rows), and with them the width they need.
  bool event(QEvent* event) override;

 private:
  int leastWidth(int part) const;
  void arrange();

  Part parts_[2];
  QBoxLayout* row_;
};

}  // namespace tolvex
