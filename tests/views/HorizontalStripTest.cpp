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
