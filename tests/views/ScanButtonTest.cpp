// The Scan button's breath runs only while its window can be seen and is the active one: hidden,
// minimised or behind another window, no frame timer is left running, and back it breathes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "support/qt/AppFixture.h"
#include "views/cleanup/ScanButton.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Sets TOLVEX_NO_ANIMATIONS to "0" while the object lives and puts back the value read when it was
// made, so the next test sees the environment as before.
struct ScanButtonAnimationsOn {
  QByteArray saved = qgetenv("TOLVEX_NO_ANIMATIONS");
  ScanButtonAnimationsOn() { qputenv("TOLVEX_NO_ANIMATIONS", "0"); }
  ~ScanButtonAnimationsOn() { qputenv("TOLVEX_NO_ANIMATIONS", saved); }
};

// A top-level window holding one ScanButton; the window owns the button through its parent, and
// the constructor waits until the window is exposed and active, since the breath runs only then.
struct ScanButtonWindow {
  QWidget window;
  ScanButton* button = new ScanButton(&window);
  ScanButtonWindow() {
    (new QVBoxLayout(&window))->addWidget(button);
    window.show();
    window.activateWindow();
    waitOrFail([&] { return window.windowHandle() && window.windowHandle()->isExposed() && window.isActiveWindow(); },
               "the window is exposed and active");
  }
};

// One way of taking the window out of sight or focus, and how to bring it back.
struct AwayAndBack {
  const char* name;
  std::function<void(QWidget&)> away, back;
};

}  // namespace

TEST(ScanButton, BreathesOnlyWhileItsWindowCanBeSeen) {
  ScanButtonAnimationsOn animations;
  // Declared before the cases, since the last case's lambdas capture it by reference.
  QWidget other;  // another window taking the keyboard
  other.resize(100, 100);
  const AwayAndBack cases[] = {
      {"hidden", [](QWidget& w) { w.hide(); },
       [](QWidget& w) {
         w.show();
         // Showing alone may not make the window active again, and the breath needs both.
         QApplication::setActiveWindow(&w);
       }},
      {"minimised", [](QWidget& w) { w.showMinimized(); },
       [](QWidget& w) {
         w.showNormal();
         QApplication::setActiveWindow(&w);
       }},
      {"behind another window",
       [&](QWidget&) {
         other.show();
         other.activateWindow();
       },
       [&](QWidget& w) {
         other.hide();
         QApplication::setActiveWindow(&w);
       }},
  };
  for (const AwayAndBack& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window for each case, so no timer or pulse carries over from the last.
    ScanButtonWindow w;
    ASSERT_TRUE(waitUntil([&] { return w.button->isBreathing() && w.button->pulse() > 0.01; }));
    c.away(w.window);
    EXPECT_TRUE(waitUntil([&] { return !w.button->isBreathing(); }));
    c.back(w.window);
    EXPECT_TRUE(waitUntil([&] { return w.button->isBreathing(); }));
    // The flag alone could be set with no timer running; a changing pulse shows frames arrive.
    const qreal shownAgain = w.button->pulse();
    EXPECT_TRUE(waitUntil([&] { return w.button->pulse() != shownAgain; }));  // frames come again
  }
}

TEST(ScanButton, WithoutAnimationsItHoldsItsWidestBreathAndRunsNoTimer) {
  ScanButtonWindow w;
  EXPECT_FALSE(w.button->isBreathing());
  EXPECT_EQ(w.button->pulse(), 1);
  // Hiding and showing again must not start the timer either.
  w.window.hide();
  w.window.show();
  EXPECT_FALSE(w.button->isBreathing());
  EXPECT_EQ(w.button->pulse(), 1);
}
