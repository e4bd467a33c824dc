// Every control the keyboard reaches says what it is to a screen reader, on every screen of a
// scanned folder.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAbstractScrollArea>

#include "app/AppSection.h"
#include "shell/MainWindow.h"
#include "views/ExplorerFixture.h"

using namespace tolvex;
using namespace tolvex::test;

TEST(AccessibleNames, EveryFocusableControlOfEveryScreenHasAName) {
  ScannedTree s;
  FakeServices services;
  MainWindow window(*s.state);
  window.resize(1280, 720);
  window.show();
  settle();
  for (AppSection section : kAllSections) {
    s.state->setSection(section);
    settle();
    QStringList unnamed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
      if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
      // A scroll area's frame passes the keys to what it shows; the viewport is not a control.
      if (qobject_cast<QAbstractScrollArea*>(w) && !w->inherits("QAbstractItemView") && !w->inherits("QTextEdit") &&
          !w->inherits("QPlainTextEdit"))
        continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
      if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    }
    EXPECT_TRUE(unnamed.isEmpty()) << rawValue(section).toStdString() << ": " << unnamed.join(", ").toStdString();
  }
}
