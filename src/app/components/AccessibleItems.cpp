/*
 * Gives each widget that derives from AccessibleItemSource a list interface whose children are the
 * widget's own child widgets followed by one leaf per painted item. Each leaf reads its name,
 * rectangle and state from the source whenever it is asked. child() registers the leaves with Qt
 * only when they are first asked for, and keeps their ids by item index. accessibleItemsChanged
 * deletes them all and announces a reorder, so an old id never names a new item.
 * accessibleItemFocused sends focus and selection events that name the item by its index among all
 * children.
 */
#include "app/components/AccessibleItems.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "app/components/AccessibleLeaf.h"

namespace tolvex {
namespace {

// The widget check comes first, so the factory's static_cast to QWidget is reached only for
// widgets; a null object or a non-widget gives null.
AccessibleItemSource* sourceOf(QObject* object) {
  return object && object->isWidgetType() ? dynamic_cast<AccessibleItemSource*>(object) : nullptr;
}

// One painted item: a child without an object of its own, read from its widget each time it is
// asked, so that it never shows a stale name.
class PaintedItemInterface : public AccessibleLeaf {
 public:
  PaintedItemInterface(QWidget* widget, int index) : AccessibleLeaf(widget), index_(index) {}

  bool isValid() const override {
    const AccessibleItemSource* source = sourceOf(widget());
    // An index at or past the current count means the items shrank after this leaf was made, and a
    // deleted widget leaves no source: either reads as invalid, and the source is never asked for
    // a missing item.
    return source && index_ < source->accessibleItemCount();
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const AccessibleItem item = sourceOf(widget())->accessibleItem(index_);
    if (t == QAccessible::Name) return item.name;
    if (t == QAccessible::Description) return item.description;
    return {};
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = sourceOf(widget())->accessibleItem(index_).rect;
    return QRect(widget()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const AccessibleItem item = sourceOf(widget())->accessibleItem(index_);
    s.focusable = widget()->focusPolicy() != Qt::NoFocus;
    s.selectable = true;
    s.selected = item.current;
    // selected follows the current item even when the widget lacks the focus; focused also needs
    // the keyboard focus.
    s.focused = item.current && widget()->hasFocus();
    s.invisible = item.rect.isEmpty() || !widget()->isVisible();
    return s;
  }
  int index() const { return index_; }

 private:
  int index_;
};

// The widget, with its painted items after the child widgets it may have (the donut's labels).
class PaintedItemsInterface : public QAccessibleWidget {
 public:
  PaintedItemsInterface(QWidget* widget, AccessibleItemSource* source)
      : QAccessibleWidget(widget, QAccessible::List), source_(source) {}
  ~PaintedItemsInterface() override { dropItems(); }

  int childCount() const override { return widgetChildren() + source_->accessibleItemCount(); }
  QAccessibleInterface* child(int index) const override {
    const int own = widgetChildren();
    if (index < own) return QAccessibleWidget::child(index);
    const int item = index - own;
    if (item < 0 || item >= source_->accessibleItemCount()) return nullptr;
    // ids_ grows only on demand, padded with 0 for "not registered yet": asking for item 3 while
    // ids_ holds one entry resizes it to four.
    if (static_cast<size_t>(item) >= ids_.size()) ids_.resize(static_cast<size_t>(item) + 1, 0);
    QAccessible::Id& id = ids_[static_cast<size_t>(item)];
    if (!id) id = QAccessible::registerAccessibleInterface(new PaintedItemInterface(widget(), item));
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // parent() asks Qt for the widget's interface, so a leaf belonging to another widget's
    // interface falls through to the base lookup.
    if (const auto* item = dynamic_cast<const PaintedItemInterface*>(child); item && item->parent() == this)
      return widgetChildren() + item->index();
    return QAccessibleWidget::indexOfChild(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    // Searched from the highest index down, so where rectangles overlap the item with the higher
    // index wins; a point on no item goes to the child widgets.
    for (int i = source_->accessibleItemCount() - 1; i >= 0; --i)
      if (source_->accessibleItem(i).rect.contains(local)) return child(widgetChildren() + i);
    return QAccessibleWidget::childAt(x, y);
  }
  QAccessibleInterface* focusChild() const override {
    if (!widget()->hasFocus()) return nullptr;
    for (int i = 0; i < source_->accessibleItemCount(); ++i)
      if (source_->accessibleItem(i).current) return child(widgetChildren() + i);
    return nullptr;
  }

  // The interfaces of the items shown before: their indexes may now name other items.
  void dropItems() {
    for (QAccessible::Id id : ids_)
      if (id) QAccessible::deleteAccessibleInterface(id);
    ids_.clear();
  }

 private:
  // The base class counts only the child widgets, which come before the items in every index used
  // here.
  int widgetChildren() const { return QAccessibleWidget::childCount(); }

  AccessibleItemSource* source_;
  mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* accessibleItemsFactory(const QString&, QObject* object) {
  if (AccessibleItemSource* source = sourceOf(object))
    return new PaintedItemsInterface(static_cast<QWidget*>(object), source);
  return nullptr;
}

}  // namespace

void installAccessibleItemsFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&accessibleItemsFactory);
    return true;
  }();
  (void)installed;
}

void accessibleItemsChanged(QWidget* widget) {
  // Qt makes no interfaces while no assistive technology is active, so there is nothing to drop or
  // announce.
  if (!QAccessible::isActive()) return;
  if (auto* items = dynamic_cast<PaintedItemsInterface*>(QAccessible::queryAccessibleInterface(widget)))
    items->dropItems();
  QAccessibleEvent event(widget, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}

void accessibleItemFocused(QWidget* widget, int index) {
  if (!QAccessible::isActive() || index < 0) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  if (!iface) return;
  // The event names the child by its index among all children, the widget's own ones first.
  const int own =
      dynamic_cast<PaintedItemsInterface*>(iface) ? iface->childCount() - sourceOf(widget)->accessibleItemCount() : 0;
  QAccessibleEvent focus(widget, QAccessible::Focus);
  focus.setChild(own + index);
  QAccessible::updateAccessibility(&focus);
  // A Selection event for the same child follows the focus, matching the leaf's state, where the
  // current item is also the selected one.
  QAccessibleEvent selection(widget, QAccessible::Selection);
  selection.setChild(own + index);
  QAccessible::updateAccessibility(&selection);
}

}  // namespace tolvex
