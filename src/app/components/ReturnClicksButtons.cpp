#include "app/components/ReturnClicksButtons.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QRadioButton>

namespace tolvex {

bool ReturnClicksButtons::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !button->hasFocus() || !button->isEnabled()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
    return false;
  // A dialog's Return is its default button's; a check box or radio button is chosen with Space.
  if (qobject_cast<QDialog*>(button->window()) || qobject_cast<QCheckBox*>(button) ||
      qobject_cast<QRadioButton*>(button))
    return false;
  button->click();
  return true;
}

}  // namespace tolvex
