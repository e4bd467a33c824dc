#include "app/components/ReturnClicksButtons.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace tolvex {

namespace {

bool isPlainReturn(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier);
}

// A dialog clicks its default button on Return, or the focused push button that stands in for it.
// A dialog without one (the settings) leaves the key to the focused button, as a window does.
bool dialogTakesReturn(const QAbstractButton* button) {
  const auto* dialog = qobject_cast<const QDialog*>(button->window());
  if (!dialog) return false;
  if (const auto* push = qobject_cast<const QPushButton*>(button); push && push->autoDefault()) return true;
  for (const QPushButton* candidate : dialog->findChildren<QPushButton*>())
    if (candidate->isDefault() && candidate->isVisible()) return true;
  return false;
}

}  // namespace

QAbstractButton* ReturnClicksButtons::buttonFor(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return nullptr;
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button || !button->hasFocus() || !button->isEnabled() || !isPlainReturn(static_cast<QKeyEvent*>(event)))
    return nullptr;
  // A check box or radio button is chosen with Space.
  if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button) || dialogTakesReturn(button))
    return nullptr;
  return button;
}

bool ReturnClicksButtons::eventFilter(QObject* watched, QEvent* event) {
  QAbstractButton* button = buttonFor(watched, event);
  if (!button) return false;
  // The focused button comes before a shortcut of its window on Return (a screen's default action):
  // the key is claimed here, and arrives as a key press.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  button->click();
  return true;
}

}  // namespace tolvex
