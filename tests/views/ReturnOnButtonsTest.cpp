// Return on a focused button clicks that button, as Space does: before a screen's own Return
// shortcut (Quick Clean's review cleans on Return), and in a dialog that has no default button (the
// settings).
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/ObjectNames.h"
#include "app/components/ReturnClicksButtons.h"
#include "app/components/ToggleSwitch.h"
#include "shell/SettingsWindow.h"
#include "views/QuickCleanFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// The filter the main window puts on the application, for the life of one test.
struct ReturnFilterInstalled {
  ReturnClicksButtons filter;
  ReturnFilterInstalled() { qApp->installEventFilter(&filter); }
  ~ReturnFilterInstalled() { qApp->removeEventFilter(&filter); }
};

bool focusOn(QWidget* widget) {
  widget->activateWindow();
  widget->setFocus(Qt::TabFocusReason);
  return waitUntil([&] { return widget->hasFocus(); });
}

}  // namespace

TEST(ReturnOnButtons, TheReviewsFocusedButtonIsClickedNotItsCleanShortcut) {
  struct Case {
    const char* button;
    std::function<bool(const QuickCleanScreen&)> done;
  };
  const std::vector<Case> cases = {
      {names::reviewSeeDetails, [](const QuickCleanScreen& q) { return q.state->section() == AppSection::junk; }},
      {names::reviewStartOver, [](const QuickCleanScreen& q) { return q.view->stagePhase() == QuickCleanPhase::idle; }},
  };
  for (const Case& c : cases) {
    ReturnFilterInstalled installed;
    QuickCleanScreen q;
    q.start();
    q.show();
    q.reachReview();
    auto* button = q.find<QPushButton>(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    ASSERT_TRUE(focusOn(button)) << c.button;
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return c.done(q); })) << c.button;
    EXPECT_NE(q.state->quickCleanPhase(), QuickCleanPhase::cleaning) << c.button;
    EXPECT_TRUE(pathExists(q.cache)) << c.button;
    EXPECT_TRUE(pathExists(q.log)) << c.button;
  }
}

// The settings have no default button: Return flips the focused switch, as Space does.
TEST(ReturnOnButtons, InADialogWithoutADefaultButtonReturnClicksTheFocusedOne) {
  ReturnFilterInstalled installed;
  QuickCleanScreen q(false);
  q.start();
  SettingsWindow settings(*q.state);
  settings.show();
  auto* toggle = settings.findChild<ToggleSwitch*>(QLatin1String(names::settingsMenuBar));
  ASSERT_NE(toggle, nullptr);
  ASSERT_TRUE(focusOn(toggle));
  const bool before = toggle->isChecked();
  QTest::keyClick(toggle, Qt::Key_Return);
  EXPECT_NE(toggle->isChecked(), before);
}
