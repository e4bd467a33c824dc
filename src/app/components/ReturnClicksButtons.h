#pragma once
// Return or Enter on a focused button clicks it, as Space does, everywhere but in a dialog with a
// default button (where Return belongs to that button), and before any shortcut of its window on the
// same key. Qt's buttons take only Space; keyboard users of the other desktops' toolkits expect both.
// Installed on the application by the main window, for its life.
#include <QObject>

class QAbstractButton;
class QEvent;

namespace tolvex {

class ReturnClicksButtons : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The button that `event` (Return pressed, or about to be) should click, or none.
  static QAbstractButton* buttonFor(QObject* watched, QEvent* event);
};

}  // namespace tolvex
