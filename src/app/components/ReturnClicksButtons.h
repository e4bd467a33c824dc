#pragma once
// Return or Enter on a focused button clicks it, as Space does, everywhere outside a dialog (where
// Return belongs to the default button). Qt's buttons take only Space; keyboard users of the other
// desktops' toolkits expect both. Installed on the application by the main window, for its life.
#include <QObject>

namespace tolvex {

class ReturnClicksButtons : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tolvex
