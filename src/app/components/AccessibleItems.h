#pragma once
// What a screen reader needs of the widgets that paint their items themselves (the map's arcs, the
// donut's sectors, the elided labels): accessibility interfaces that show the painted items as a
// list of named children of the widget, and an elided label as static text carrying its whole text.
//
// A widget offers its items by deriving from AccessibleItemSource; one accessibility factory, made
// known to Qt the first time such a widget is built, gives every source its interface. Qt makes an
// interface only while an assistive technology listens, so a widget without one pays nothing.
#include <QRect>
#include <QString>

class QWidget;

namespace tolvex {

struct AccessibleItem {
  QString name;
  QString description;
  QRect rect;  // in the widget's coordinates
  bool current = false;
};

class AccessibleItemSource {
 public:
  virtual ~AccessibleItemSource() = default;
  virtual int accessibleItemCount() const = 0;
  virtual AccessibleItem accessibleItem(int index) const = 0;
};

// Makes the factory known to Qt (once): called by the constructor of every source.
void installAccessibleItemsFactory();
// The items of `widget` changed: interfaces handed out for the old ones are dropped.
void accessibleItemsChanged(QWidget* widget);
// The keyboard moved to item `index` of `widget`, which has the focus.
void accessibleItemFocused(QWidget* widget, int index);

}  // namespace tolvex
