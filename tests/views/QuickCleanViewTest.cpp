// The Quick Clean screen on a fixture home whose junk the real search finds: each stage shown for its
// phase, the step indicator, the start stage with and without volume figures, the Scan button and its
// Return key, the stage changes with animations on and off.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/DiskRing.h"
#include "app/components/ScanningRing.h"
#include "app/theme/Theme.h"
#include "support/qt/DesktopFont.h"
#include "views/QuickCleanFixture.h"
#include "views/cleanup/DoneCheckmark.h"
#include "views/cleanup/IdleStage.h"
#include "views/cleanup/Promise.h"
#include "views/cleanup/ScanButton.h"
#include "views/cleanup/StageTransition.h"
#include "views/cleanup/StepIndicator.h"
#include "views/cleanup/WorkingStage.h"
#include "views/cleanup/logic/QuickCleanSteps.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

QString labelText(const QuickCleanScreen& q, const char* name) {
  auto* label = q.find<QLabel>(name);
  return label ? label->text() : QStringLiteral("<none>");
}

// Turns animations on for the life of the object.
struct QuickCleanViewAnimationsOn {
  QByteArray saved = qgetenv("TOLVEX_NO_ANIMATIONS");
  QuickCleanViewAnimationsOn() { qputenv("TOLVEX_NO_ANIMATIONS", "0"); }
  ~QuickCleanViewAnimationsOn() { qputenv("TOLVEX_NO_ANIMATIONS", saved); }
};

// True when `color` is one of the brand gradient's saturated blues rather than a faint grey.
bool isBranded(const QColor& color) { return color.hsvSaturationF() > 0.4 && color.blue() > color.red(); }

}  // namespace

TEST(QuickCleanView, EachPhaseShowsItsStageUnderTheIndicator) {
  QuickCleanScreen q;
  q.start();
  q.show();
  auto indicatorIs = [&](QuickCleanPhase phase) { return q.view->indicator()->phase() == phase; };
  ASSERT_TRUE(q.showsPhase(QuickCleanPhase::idle));
  EXPECT_NE(q.find(names::idleStage), nullptr);
  EXPECT_TRUE(indicatorIs(QuickCleanPhase::idle));

  q.click(names::idleScanButton);
  ASSERT_TRUE(q.showsPhase(QuickCleanPhase::scanning));
  EXPECT_TRUE(indicatorIs(QuickCleanPhase::scanning));
  auto* working = qobject_cast<WorkingStage*>(q.view->stage());
  ASSERT_NE(working, nullptr);
  EXPECT_EQ(working->title(), "Looking for files you don’t need…");
  EXPECT_EQ(working->subtitle(), "Caches, logs, the Trash, old installers…");
  EXPECT_TRUE(working->ring()->progressText().isEmpty());
  // The start stage is gone, with its button (deleted as the event loop comes round).
  EXPECT_TRUE(waitUntil([&] { return q.find(names::idleStage) == nullptr; }));

  q.fireMinimumWait();
  ASSERT_TRUE(q.showsPhase(QuickCleanPhase::review));
  EXPECT_TRUE(indicatorIs(QuickCleanPhase::review));
  EXPECT_NE(q.find(names::reviewStage), nullptr);

  q.click(names::reviewClean);
  ASSERT_TRUE(q.showsPhase(QuickCleanPhase::cleaning));
  working = qobject_cast<WorkingStage*>(q.view->stage());
  ASSERT_NE(working, nullptr);
  EXPECT_EQ(working->title(), "Cleaning…");
  EXPECT_EQ(working->subtitle(), "Only the safe items you selected are removed.");

  q.fireMinimumWait();
  ASSERT_TRUE(q.showsPhase(QuickCleanPhase::done));
  EXPECT_TRUE(indicatorIs(QuickCleanPhase::done));
  EXPECT_NE(q.find(names::doneStage), nullptr);

  q.click(names::doneFinish);
  ASSERT_TRUE(q.showsPhase(QuickCleanPhase::idle));
  EXPECT_EQ(q.state->quickCleanPhase(), QuickCleanPhase::idle);
  EXPECT_TRUE(indicatorIs(QuickCleanPhase::idle));
}

TEST(QuickCleanView, TheIndicatorDrawsEachStepAsItsPhaseSays) {
  QuickCleanScreen q(false);
  q.start();
  q.show();
  StepIndicator* indicator = q.view->indicator();
  for (QuickCleanPhase phase :
       {QuickCleanPhase::idle, QuickCleanPhase::review, QuickCleanPhase::cleaning, QuickCleanPhase::done}) {
    indicator->setPhase(phase);
    const QImage image = indicator->grab().toImage();
    for (int i = 0; i < kQuickCleanStepCount; ++i) {
      // Just inside the circle's edge, clear of the mark in its middle.
      const QRectF circle = indicator->circleRect(i);
      const QColor fill = image.pixelColor(QPointF(circle.left() + 4, circle.center().y()).toPoint());
      EXPECT_EQ(isBranded(fill), stepLook(i, phase).filled) << static_cast<int>(phase) << " step " << i;
      if (i + 1 < kQuickCleanStepCount) {
        const QColor connector = image.pixelColor(indicator->connectorRect(i).center().toPoint());
        EXPECT_EQ(isBranded(connector), connectorFilled(i, phase)) << static_cast<int>(phase) << " connector " << i;
      }
    }
  }
}

TEST(QuickCleanView, TheStartStageShowsTheDiskWhenItIsKnown) {
  for (bool volume : {true, false}) {
    QuickCleanScreen q(false);
    q.start(volume);
    q.show();
    auto* stage = qobject_cast<IdleStage*>(q.view->stage());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->ring()->isVisible(), volume);
    EXPECT_EQ(q.find<QLabel>(names::idleSentence)->isVisible(), volume);
    if (volume) {
      // 600 GB used of 1 TB.
      EXPECT_EQ(stage->ring()->used(), 600'000'000'000);
      EXPECT_EQ(stage->ring()->total(), 1'000'000'000'000);
      EXPECT_EQ(
          labelText(q, names::idleSentence),
          "You have 400 GB free of 1 TB. Tolvex only looks for files that the system and your apps can recreate.");
    }
    EXPECT_TRUE(stage->scanButton()->isVisible());
    EXPECT_EQ(stage->scanButton()->text(), "Scan");
    EXPECT_EQ(labelText(q, names::idleTitle), "Free up space safely");
    std::vector<std::pair<QString, QString>> promises;
    for (Promise* promise : q.findAll<Promise>(names::idlePromise))
      promises.emplace_back(promise->symbol(), promise->title());
    EXPECT_EQ(promises, (std::vector<std::pair<QString, QString>>{
                            {"checkmark.shield.fill", "Never touches the system"},
                            {"arrow.uturn.backward.circle.fill", "You review before anything is cleaned"},
                            {"lock.fill", "Everything stays on your computer"}}));
  }
}

// The Qt warnings written while the object lives.
struct QuickCleanViewWarnings {
  static inline QStringList seen;
  QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    seen << text;
  });
  QuickCleanViewWarnings() { seen.clear(); }
  ~QuickCleanViewWarnings() { qInstallMessageHandler(previous); }
};

// The start stage lays out without a complaint from Qt, with or without the disk's figures.
TEST(QuickCleanView, TheStartStageAsksForNoImpossibleSize) {
  for (bool volume : {true, false}) {
    SCOPED_TRACE(volume);
    QuickCleanViewWarnings warnings;
    QuickCleanScreen q(false);
    q.start(volume);
    q.show();
    ASSERT_NE(qobject_cast<IdleStage*>(q.view->stage()), nullptr);
    EXPECT_EQ(warnings.seen.filter(QStringLiteral("size")), QStringList());
  }
}

// The plain buttons beside the call to action keep the room round their text that it keeps.
TEST(QuickCleanView, ThePlainButtonsHaveRoomRoundTheirText) {
  QuickCleanScreen q;
  q.start();
  q.show();
  auto roomy = [&](const char* name) {
    auto* button = q.find<QPushButton>(name);
    ASSERT_NE(button, nullptr) << name;
    const QFontMetrics fm(button->font());
    EXPECT_GE(button->width(), fm.horizontalAdvance(button->text()) + 2 * 14) << name;
    EXPECT_GE(button->height(), fm.height() + 2 * 6) << name;
  };
  q.reachReview();
  roomy(names::reviewStartOver);
  roomy(names::reviewSeeDetails);
  q.reachResult();
  roomy(names::doneSeeMore);
}

TEST(QuickCleanView, ThePromisesWrapRatherThanBeCutAtALargeFont) {
  // A 15-point desktop (20 px) in a 1280-pixel window, and the smallest window at the design's size.
  for (const auto& [body, width] : {std::pair{20, 1046}, std::pair{20, 800}, std::pair{13, 800}}) {
    SCOPED_TRACE(testing::Message() << body << " px in " << width);
    DesktopFont desktop(body);
    QuickCleanScreen q(false);
    q.start();
    q.show({width, 680});
    std::vector<QRect> placed;
    for (Promise* promise : q.findAll<Promise>(names::idlePromise)) {
      ASSERT_TRUE(waitUntil([&] { return promise->visibleRegion().boundingRect() == promise->rect(); }))
          << promise->title().toStdString();
      EXPECT_GE(promise->width(), promise->sizeHint().width());
      const QRect rect = promise->rect().translated(promise->mapTo(q.view.get(), QPoint(0, 0)));
      for (const QRect& other : placed) EXPECT_FALSE(rect.intersects(other));
      placed.push_back(rect);
    }
    EXPECT_EQ(placed.size(), 3u);
  }
}

TEST(QuickCleanView, ReturnStartsOneSearchOnly) {
  QuickCleanScreen q;
  q.start();
  q.show();
  QTest::keyClick(q.view.get(), Qt::Key_Return);
  ASSERT_TRUE(q.showsPhase(QuickCleanPhase::scanning));
  EXPECT_EQ(q.state->quickCleanPhase(), QuickCleanPhase::scanning);
  // The start stage left with its key: Return and another Quick Clean start nothing more.
  QTest::keyClick(q.view.get(), Qt::Key_Return);
  q.fireMinimumWait();
  ASSERT_TRUE(q.showsPhase(QuickCleanPhase::review));
  EXPECT_EQ(*q.searches, 1);
}

TEST(QuickCleanView, TheScanButtonAnswersOnlyInsideItsCircle) {
  QuickCleanScreen q(false);
  q.start();
  q.show();
  auto* button = q.find<ScanButton>(names::idleScanButton);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));  // the glow's corner
  EXPECT_EQ(q.state->quickCleanPhase(), QuickCleanPhase::idle);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
  EXPECT_EQ(q.state->quickCleanPhase(), QuickCleanPhase::scanning);
  q.fireMinimumWait();
}

TEST(QuickCleanView, WithoutAnimationsEveryStageIsAtItsEndAtOnce) {
  QuickCleanScreen q;
  q.start();
  q.show();
  auto* button = q.find<ScanButton>(names::idleScanButton);
  EXPECT_FALSE(button->isBreathing());
  EXPECT_EQ(button->pulse(), 1);  // held at its widest breath
  q.reachReview();
  EXPECT_FALSE(q.view->transition()->isVisible());
  EXPECT_FALSE(q.view->indicator()->isAnimating());
  q.reachResult();
  auto* check = q.find<DoneCheckmark>(names::doneCheckmark);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->appear(), 1);
  EXPECT_EQ(check->discScale(), 1);
  EXPECT_EQ(check->symbolScale(), 1);
}

TEST(QuickCleanView, WithAnimationsAStageChangePlaysBeforeTheNewStageShows) {
  QuickCleanViewAnimationsOn animations;
  QuickCleanScreen q;
  q.start();
  q.show();
  auto* button = q.find<ScanButton>(names::idleScanButton);
  EXPECT_TRUE(button->isBreathing());
  EXPECT_TRUE(waitUntil([&] { return button->pulse() > 0.01; }));

  button->click();
  ASSERT_TRUE(waitUntil([&] { return q.view->stagePhase() == QuickCleanPhase::scanning; }));
  EXPECT_TRUE(q.view->transition()->isVisible());
  EXPECT_TRUE(q.view->indicator()->isAnimating());
  EXPECT_FALSE(q.view->stage()->isVisible());  // pictured by the transition until it ends
  ASSERT_TRUE(q.showsPhase(QuickCleanPhase::scanning));
  EXPECT_FALSE(q.view->transition()->isVisible());
  EXPECT_TRUE(qobject_cast<WorkingStage*>(q.view->stage())->ring()->isSpinning());

  q.fireMinimumWait();
  ASSERT_TRUE(q.showsPhase(QuickCleanPhase::review));
  // The check mark grows in from its small size each time the result is entered.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(waitUntil([&] { return q.find<QAbstractButton>(names::reviewClean)->isEnabled(); })) << round;
    q.click(names::reviewClean);
    q.fireMinimumWait();
    ASSERT_TRUE(q.showsPhase(QuickCleanPhase::done)) << round;
    auto* check = q.find<DoneCheckmark>(names::doneCheckmark);
    ASSERT_NE(check, nullptr);
    EXPECT_LT(check->appear(), 0.5) << round;
    EXPECT_TRUE(waitUntil([&] { return check->appear() == 1; })) << round;
    ASSERT_TRUE(waitUntil([&] { return !q.state->junkLoading(); }));
    if (round == 1) break;
    q.click(names::doneFinish);
    ASSERT_TRUE(q.showsPhase(QuickCleanPhase::idle));
    // An app fills its cache again: the second clean has something safe to take (what the first left,
    // the installer, needs a review that a clean never gives).
    q.home.allocatedFile("Library/Caches/com.example.editor/cache.db", 3 * QuickCleanScreen::kMiB - 4096);
    q.reachReview();
    q.state->setQuickCleanSelection({"user-caches"});
  }
}
