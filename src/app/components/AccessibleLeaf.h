#pragma once
// What every accessible child without an object of its own has alike (a painted item of a widget, a
// row of a list): no children, no text to set, and its widget as its parent and window.
#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tolvex {

class AccessibleLeaf : public QAccessibleInterface {
 public:
  explicit AccessibleLeaf(QWidget* widget) : widget_(widget) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QWidget* widget() const { return widget_; }

 private:
  QPointer<QWidget> widget_;
};

}  // namespace tolvex
