// A right-to-left layout reads the drawn widgets from the right too: the steps of Quick Clean, the
// disk's bar and the Explorer's way back.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QToolButton>

#include "app/ObjectNames.h"
#include "app/AppState.h"
#include "shell/Sidebar.h"
#include "support/qt/AppFixture.h"
#include "views/analysis/Breadcrumbs.h"
#include "views/cleanup/StepIndicator.h"
#include "views/cleanup/logic/QuickCleanSteps.h"

namespace tolvex {
namespace {

// The application's layout direction for the length of a test: widgets made meanwhile take it.
struct AppDirection {
  explicit AppDirection(Qt::LayoutDirection direction) { QGuiApplication::setLayoutDirection(direction); }
  ~AppDirection() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
};

bool isBranded(const QColor& color) { return color.hsvSaturationF() > 0.4 && color.blue() > color.red(); }

TEST(RightToLeft, TheStepsReadFromTheRight) {
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction);
    StepIndicator indicator(QuickCleanPhase::done);
    indicator.setLayoutDirection(direction);
    indicator.resize(indicator.sizeHint());
    const bool mirrored = direction == Qt::RightToLeft;
    for (int i = 0; i + 1 < kQuickCleanStepCount; ++i) {
      const QRectF step = indicator.circleRect(i), next = indicator.circleRect(i + 1);
      const QRectF connector = indicator.connectorRect(i);
      EXPECT_EQ(step.center().x() < connector.center().x(), !mirrored) << i;
      EXPECT_EQ(connector.center().x() < next.center().x(), !mirrored) << i;
    }
    // The first step sits at the reading side's end, and is drawn where it is said to be.
    const QRectF first = indicator.circleRect(0);
    EXPECT_EQ(first.center().x() > indicator.width() / 2.0, mirrored);
    const QImage image = indicator.grab().toImage();
    EXPECT_TRUE(isBranded(image.pixelColor(QPointF(first.left() + 4, first.center().y()).toPoint())));
  }
}

TEST(RightToLeft, TheDiskBarFillsFromTheReadingSide) {
  test::AppFixture f;
  AppState state(f.environment());  // a disk 60 % used
  ASSERT_TRUE(test::waitUntil([&] { return state.volume().has_value(); }));
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction);
    DiskFooter footer(state);
    footer.setLayoutDirection(direction);
    footer.resize(240, footer.sizeHint().height());
    const QImage image = footer.grab().toImage();
    const QMargins m = footer.contentsMargins();
    const int y = footer.height() - m.bottom() - 3;  // the bar's middle line
    const int barWidth = footer.width() - m.left() - m.right();
    const QColor nearLeft = image.pixelColor(m.left() + barWidth / 10, y);
    const QColor nearRight = image.pixelColor(footer.width() - m.right() - barWidth / 10, y);
    const bool mirrored = direction == Qt::RightToLeft;
    EXPECT_EQ(isBranded(nearLeft), !mirrored);
    EXPECT_EQ(isBranded(nearRight), mirrored);
  }
  state.waitForBackgroundWork();
}

TEST(RightToLeft, BackPointsTheWayThePathReadsFrom) {
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction);
    const AppDirection app(direction);
    test::AppFixture f;
    AppState state(f.environment());
    Breadcrumbs crumbs(state);
    auto* back = crumbs.findChild<QToolButton*>(QLatin1String(names::breadcrumbBack));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->property("sfSymbol").toString(),
              direction == Qt::RightToLeft ? QStringLiteral("chevron.right") : QStringLiteral("chevron.left"));
    state.waitForBackgroundWork();
  }
}

}  // namespace
}  // namespace tolvex
