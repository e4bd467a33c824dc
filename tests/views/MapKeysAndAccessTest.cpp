#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>

#include "app/ObjectNames.h"
#include "app/Settings.h"
#include "app/UiText.h"
#include "app/components/ElidedLabel.h"
#include "model/Formatting.h"
#include "views/ExplorerFixture.h"
#include "views/analysis/CompositionDonut.h"
#include "views/analysis/ExplorerView.h"
#include "views/analysis/MapSidePanel.h"
#include "views/analysis/NodeContextMenu.h"
#include "views/analysis/SunburstView.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// The Explorer showing its map, with the keyboard on the map as Tab leaves it.
struct MapOnScreen {
  ScannedTree s;
  FakeServices services;
  ExplorerView view{*s.state};
  SunburstView* map = view.map();
  MapOnScreen() {
    view.setMode(ExplorerMode::map);
    view.resize(1100, 760);
    view.show();
    QApplication::setActiveWindow(&view);
    settle();
    map->setFocus(Qt::TabFocusReason);
  }
  void key(int key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(map, static_cast<Qt::Key>(key), modifiers);
    settle();
  }
  std::optional<size_t> current() const {
    for (size_t i = 0; i < map->arcs().size(); ++i)
      if (map->arcs()[i].node == map->hovered()) return i;
    return std::nullopt;
  }
  NodeContextMenu* lastMenu() const {
    const auto menus = map->findChildren<NodeContextMenu*>();
    return menus.isEmpty() ? nullptr : menus.last();
  }
};

}  // namespace

TEST(MapKeys, ArrowsWalkTheArcsReturnOpensBackspaceGoesUpAndTheMenuKeyAsksForAMenu) {
  MapOnScreen x;
  FileNode* root = x.s.state->scan()->root;
  FileNode* docs = x.s.node("docs");
  // The keyboard arrives on the largest arc, which the side panel then describes.
  ASSERT_FALSE(x.map->arcs().empty());
  EXPECT_EQ(x.map->hovered(), x.map->arcs().front().node);
  EXPECT_EQ(x.view.mapFocus(), x.map->hovered());
  // Right goes round the first ring until it comes to "docs"; Down goes out to its largest item and
  // Up back in.
  for (size_t i = 0; i < x.map->arcs().size() && x.map->hovered() != docs; ++i) x.key(Qt::Key_Right);
  ASSERT_EQ(x.map->hovered(), docs);
  const size_t docsIndex = *x.current();
  x.key(Qt::Key_Down);
  EXPECT_EQ(x.current(), docsIndex + 1);
  EXPECT_EQ(x.map->hovered()->parent, docs);
  EXPECT_EQ(x.view.mapFocus(), x.map->hovered());
  x.key(Qt::Key_Up);
  EXPECT_EQ(x.map->hovered(), docs);
  x.key(Qt::Key_Left);
  x.key(Qt::Key_Right);
  EXPECT_EQ(x.map->hovered(), docs);

  // Return on a file does nothing; on a folder it opens it, and Backspace goes back up.
  x.key(Qt::Key_Return);
  EXPECT_EQ(x.s.state->explorerStack(), (std::vector<FileNode*>{root, docs}));
  EXPECT_EQ(x.map->root(), docs);
  x.key(Qt::Key_Right);
  ASSERT_TRUE(x.map->hovered());
  for (size_t i = 0; i < x.map->arcs().size() && x.map->hovered()->isDirectory; ++i) x.key(Qt::Key_Right);
  ASSERT_FALSE(x.map->hovered()->isDirectory);
  x.key(Qt::Key_Enter);
  EXPECT_EQ(x.map->root(), docs);
  x.key(Qt::Key_Backspace);
  EXPECT_EQ(x.s.state->explorerStack(), std::vector<FileNode*>{root});

  // The menu key and Shift+F10 bring up the node menu for the current arc.
  x.key(Qt::Key_Right);
  FileNode* current = x.map->hovered();
  ASSERT_TRUE(current);
  for (const auto& [key, modifiers] : {std::pair{int(Qt::Key_Menu), Qt::KeyboardModifiers{}},
                                       std::pair{int(Qt::Key_F10), Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
    SCOPED_TRACE(key);
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();  // a menu left open takes the keys
    const qsizetype before = x.map->findChildren<NodeContextMenu*>().size();
    x.key(key, modifiers);
    NodeContextMenu* menu = x.lastMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(x.map->findChildren<NodeContextMenu*>().size(), before + 1);
    menu->findChild<QAction*>(QLatin1String(names::nodeMenuCopyPath))->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QString::fromUtf8(current->name)));
    menu->close();
    settle();
  }
}

// In map mode Tab goes from the picker to the map, which then marks its current arc; Shift+Tab
// goes back and the mark with it.
TEST(MapKeys, TabReachesTheMapWhichMarksItsCurrentArcWhileItHasTheKeyboard) {
  MapOnScreen x;
  QWidget* segment = x.view.findChild<QWidget*>(QLatin1String(names::explorerModeMap));
  segment->setFocus(Qt::TabFocusReason);
  QTest::keyClick(segment, Qt::Key_Tab);
  settle();
  ASSERT_EQ(QApplication::focusWidget(), x.map);
  const QImage focused = x.map->grab().toImage();
  QTest::keyClick(x.map, Qt::Key_Backtab);
  settle();
  EXPECT_EQ(QApplication::focusWidget(), segment);
  const QImage unfocused = x.map->grab().toImage();
  EXPECT_NE(focused, unfocused);
  // The mark is in the highlight colour, on the current arc's edge.
  const QColor highlight = x.map->palette().color(QPalette::Highlight);
  int marked = 0;
  for (int y = 0; y < focused.height(); ++y)
    for (int px = 0; px < focused.width(); ++px)
      marked += focused.pixelColor(px, y) == highlight && unfocused.pixelColor(px, y) != highlight;
  EXPECT_GT(marked, 50);
}

// A screen reader reads the map as a list of its arcs, each with its name, size and share, and
// follows the arc the keys are on.
TEST(MapAccess, TheArcsAreNamedItemsWithSizeAndShare) {
  MapOnScreen x;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(x.map);
  ASSERT_TRUE(iface);
  EXPECT_EQ(iface->role(), QAccessible::List);
  EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
  EXPECT_TRUE(iface->state().focusable);
  const auto& arcs = x.map->arcs();
  ASSERT_EQ(iface->childCount(), static_cast<int>(arcs.size()));
  const int64_t total = get(x.map->root()->size);
  const QRect mapRect(x.map->mapToGlobal(QPoint(0, 0)), x.map->size());
  for (int i = 0; i < iface->childCount(); ++i) {
    const FileNode* node = arcs[static_cast<size_t>(i)].node;
    SCOPED_TRACE(node->name);
    QAccessibleInterface* item = iface->child(i);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(node->name));
    const QString description = item->text(QAccessible::Description);
    EXPECT_TRUE(description.contains(bytesText(get(node->size)))) << description.toStdString();
    EXPECT_TRUE(description.contains(QString::fromStdString(percentText(get(node->size), total))));
    EXPECT_TRUE(mapRect.contains(item->rect())) << i;
    EXPECT_EQ(item->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(item), i);
    EXPECT_EQ(iface->child(i), item);  // one interface per item, not a new one each time
  }
  // The item under a point is the arc there.
  const QPoint onLast = x.map->mapToGlobal(SunburstView::pointIn(arcs.back(), x.map->mapGeometry()).toPoint());
  ASSERT_TRUE(iface->childAt(onLast.x(), onLast.y()));
  EXPECT_EQ(iface->childAt(onLast.x(), onLast.y())->text(QAccessible::Name), QString::fromUtf8(arcs.back().node->name));

  QTest::keyClick(x.map, Qt::Key_Right);
  ASSERT_TRUE(iface->focusChild());
  EXPECT_EQ(iface->focusChild()->text(QAccessible::Name), QString::fromUtf8(x.map->hovered()->name));
  EXPECT_TRUE(iface->focusChild()->state().focused);
  EXPECT_TRUE(iface->focusChild()->state().selected);
}

// The side panel's largest items read as their names beside their sizes.
TEST(MapAccess, TheLargestItemsReadAsTheirNames) {
  MapOnScreen x;
  QTest::mouseMove(x.map, x.map->mapGeometry().centre.toPoint());  // no arc current: the panel lists the largest
  settle();
  const auto rows = x.view.sidePanel()->findChildren<QWidget*>(QLatin1String(names::mapLargestRow));
  ASSERT_FALSE(rows.isEmpty());
  QStringList read;
  for (QWidget* row : rows) {
    auto* name = row->findChild<ElidedLabel*>();
    ASSERT_TRUE(name);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(name);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    read << iface->text(QAccessible::Name);
  }
  EXPECT_TRUE(read.contains(QStringLiteral("docs")));
  EXPECT_TRUE(read.contains(QStringLiteral("big.bin")));
}

TEST(DonutAccess, TheSectorsAreNamedCategoriesWithSizeAndShare) {
  CompositionDonut donut;
  donut.setComposition(Composition::make({{StorageBucket::video, 50'000'000}, {StorageBucket::documents, 25'000'000}},
                                         VolumeInfo{"Disk", 200'000'000, 100'000'000, 100'000'000},
                                         ScanTarget::wholeDisk(), 75'000'000));
  donut.show();
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&donut);
  EXPECT_EQ(iface->role(), QAccessible::List);
  EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
  QStringList names, descriptions;
  for (int i = 0; i < iface->childCount(); ++i)
    if (iface->child(i)->role() == QAccessible::ListItem) {
      names << iface->child(i)->text(QAccessible::Name);
      descriptions << iface->child(i)->text(QAccessible::Description);
    }
  ASSERT_EQ(names.size(), 3);
  EXPECT_EQ(names[0], QStringLiteral("Video"));
  EXPECT_EQ(names[1], QStringLiteral("Documents"));
  EXPECT_FALSE(names[2].isEmpty());  // the space the scan did not see
  EXPECT_EQ(descriptions[0], QStringLiteral("50 MB, 50%"));
  EXPECT_EQ(descriptions[2], QStringLiteral("25 MB, 25%"));
  // The hole's labels stay readable beside the sectors.
  int labels = 0;
  for (int i = 0; i < iface->childCount(); ++i) labels += iface->child(i)->role() == QAccessible::StaticText;
  EXPECT_EQ(labels, 2);
}

// The List and Map picker is one Tab stop whose arrows choose the other segment.
TEST(MapKeys, ThePickersArrowsSwitchBetweenListAndMap) {
  ScannedTree s;
  FakeServices services;
  ExplorerView view(*s.state);
  view.setMode(ExplorerMode::list);
  view.resize(1100, 760);
  view.show();
  QApplication::setActiveWindow(&view);
  settle();
  auto* list = view.findChild<QWidget*>(QLatin1String(names::explorerModeList));
  auto* map = view.findChild<QWidget*>(QLatin1String(names::explorerModeMap));
  list->setFocus(Qt::TabFocusReason);
  const struct {
    QWidget* from;
    Qt::Key key;
    ExplorerMode mode;
    QWidget* focus;
  } steps[] = {
      {list, Qt::Key_Right, ExplorerMode::map, map}, {map, Qt::Key_Right, ExplorerMode::map, map},
      {map, Qt::Key_Left, ExplorerMode::list, list}, {list, Qt::Key_Left, ExplorerMode::list, list},
      {list, Qt::Key_Down, ExplorerMode::map, map},  {map, Qt::Key_Up, ExplorerMode::list, list},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    ASSERT_EQ(QApplication::focusWidget(), step.from);
    QTest::keyClick(step.from, step.key);
    settle();
    EXPECT_EQ(view.mode(), step.mode);
    EXPECT_EQ(QApplication::focusWidget(), step.focus);
  }
  EXPECT_EQ(s.state->settings().stringValue(keys::explorerMode), QStringLiteral("list"));
}
