// The sideways strip of kind tiles: the item it keeps in view stays there when the strip narrows.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "support/qt/AppFixture.h"
#include "views/analysis/HorizontalStrip.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

bool wholeInView(const HorizontalStrip& strip, const QWidget& item) {
  const QRect inViewport(item.mapTo(strip.viewport(), QPoint(0, 0)), item.size());
  return strip.viewport()->rect().contains(inViewport);
}

}  // namespace

TEST(HorizontalStrip, TheKeptItemStaysInViewWhenTheStripNarrows) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* strip = new HorizontalStrip(10);
  layout->addWidget(strip);
  std::vector<QWidget*> items;
  for (int i = 0; i < 9; ++i) {
    auto* item = new QWidget;
    item->setFixedSize(150, 60);
    strip->row()->addWidget(item);
    items.push_back(item);
  }
  window.resize(700, 100);  // the last items lie past the edge
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWidget* last = items.back();
  strip->keepInView(last);
  QTest::qWait(20);
  EXPECT_TRUE(wholeInView(*strip, *last));

  // A window made narrower after the item was shown: it is scrolled back into view.
  for (int width : {800, 420, 1000}) {
    window.resize(width, 100);
    EXPECT_TRUE(waitUntil([&] { return wholeInView(*strip, *last); }, 2000)) << width;
  }
  // An item that goes away is simply forgotten.
  delete last;
  window.resize(600, 100);
  QTest::qWait(20);
}

TEST(HorizontalStrip, OpensAtItsStartAndNeverOnHalfAnItem) {
  // Five items 100 wide, 10 apart, in a viewport 250 wide.
  const std::vector<std::pair<int, int>> edges = {{0, 100}, {110, 210}, {220, 320}, {330, 430}, {440, 540}};
  const struct {
    size_t kept;
    int current;
    int expected;
  } cases[] = {
      {0, 0, 0},        // the first item: the start
      {1, 0, 0},        // in view at the start: stays there
      {2, 0, 110},      // past the edge: the strip starts on the item whose left edge shows it whole
      {4, 0, 330},      // the last: as far as needed, still on an item's edge
      {3, 220, 220},    // already whole in view after the user scrolled: left where it is
      {0, 330, 0},      // behind the start of the view: back to it
      {1, 330, 0},      // fits at the start: the start, not half an item
      {4, 300, 330},    // in view, but the strip starts on half an item: onto the next edge
      {9, 120, 120},    // no such item: nothing moves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kept " << c.kept << " from " << c.current);
    const int offset = stripOffsetShowing(edges, c.kept, 250, c.current);
    EXPECT_EQ(offset, c.expected);
    if (c.kept < edges.size()) {
      EXPECT_GE(edges[c.kept].first, offset);
      EXPECT_LE(edges[c.kept].second, offset + 250);
    }
  }
}
