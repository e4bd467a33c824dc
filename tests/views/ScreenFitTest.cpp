// Every window on a small screen: the main window with each screen, the settings, About and the
// preview stay inside the screen's available area, and what they hold is laid out at least at its
// smallest (a screen that cannot be made as small as the window scrolls) with every control inside
// the window; every screen's page, Quick Clean's review among them, scrolls downwards only. Run by
// ctest once more on a 1280×720 screen at a 150 % scale, where the area is 853×480 (the offscreen
// screen is 800×600 otherwise).
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QWindow>
#include <algorithm>

#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "shell/AboutDialog.h"
#include "shell/SectionRouter.h"
#include "shell/SettingsWindow.h"
#include "support/qt/AppFixture.h"
#include "views/EveryScreen.h"
#include "views/analysis/NodeTable.h"
#include "views/analysis/QuickLook.h"
#include "views/cleanup/GroupCard.h"
#include "views/cleanup/ReviewStage.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// The scroll area whose viewport `widget` lies in, below `window`; none when it lies in none.
const QAbstractScrollArea* scrolledBy(const QWidget* widget, const QWidget* window) {
  for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
      return area;
  return nullptr;
}

// What is wrong with how `window` sits on its screen and lays out what it holds, one line each.
std::vector<std::string> fitFaults(QWidget* window) {
  std::vector<std::string> faults;
  // The widget with the first of its ancestors that has a name.
  auto name = [](const QWidget* w) {
    std::string out = std::string(w->metaObject()->className()) + " '" + w->objectName().toStdString() + "'";
    for (const QWidget* up = w->parentWidget(); up && w->objectName().isEmpty(); up = up->parentWidget())
      if (!up->objectName().isEmpty()) return out + " in " + up->objectName().toStdString();
    return out;
  };
  const QRect area = window->screen()->availableGeometry();
  if (!area.contains(window->frameGeometry()))
    faults.push_back(name(window) + " reaches past the screen's available area");
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->isWindow() || w->size().isEmpty()) continue;
    // Squeezed below what its layout needs, its children overlap or are cut.
    if (QLayout* layout = w->layout(); layout && !layout->isEmpty()) {
      const QSize least = layout->minimumSize();
      if (w->width() < least.width() || w->height() < least.height())
        faults.push_back(name(w) + " is " + std::to_string(w->width()) + "x" + std::to_string(w->height()) +
                         ", less than its layout's least " + std::to_string(least.width()) + "x" +
                         std::to_string(least.height()));
    }
    // A control outside every scroll area lies inside the window.
    if (scrolledBy(w, window)) continue;
    const QRect placed(w->mapTo(window, QPoint(0, 0)), w->size());
    if (!window->rect().contains(placed))
      faults.push_back(name(w) + " lies outside the window");
  }
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

}  // namespace

TEST(ScreenFit, EveryScreenFitsTheWindowAndTheWindowTheScreen) {
  EveryScreenFixture f(false);
  MainWindow& window = *f.window;
  const QSize room = window.screen()->availableGeometry().size();  // no frame offscreen
  window.resize(window.minimumSize());
  QCoreApplication::processEvents();
  for (AppSection section : kAllSections) {
    SCOPED_TRACE(rawValue(section).toStdString());
    f.showLoaded(section);
    // What the screen shows once loaded may ask for more room: the layouts settle first.
    waitUntil([&] { return fitFaults(&window).empty(); });
    EXPECT_LE(window.width(), room.width());
    EXPECT_LE(window.height(), room.height());
    const std::vector<std::string> faults = fitFaults(&window);
    EXPECT_TRUE(faults.empty()) << joined(faults);
  }
}

// Quick Clean's review in the smallest window: its cards of the junk found fit the width, in one
// column where two do not, and scroll downwards only.
TEST(ScreenFit, QuickCleansReviewFitsTheWindowsWidth) {
  EveryScreenFixture f(false);
  MainWindow& window = *f.window;
  window.resize(window.minimumSize());
  f.showLoaded(AppSection::quickClean);
  f.state->startQuickClean();
  ASSERT_TRUE(waitUntil([&] { return f.state->quickCleanPhase() == QuickCleanPhase::review; }, 20'000));
  const auto* stage = window.findChild<ReviewStage*>();
  ASSERT_TRUE(waitUntil([&] { return stage && stage->isVisible(); }));
  ASSERT_GE(stage->cards().size(), 2u) << "cards enough for two columns";
  const auto* scroll = stage->findChild<QScrollArea*>(QLatin1String(names::reviewScroll));
  ASSERT_TRUE(scroll);
  // How far the page scrolls sideways, or the cards reach past its right edge.
  const auto sideways = [&] {
    int past = scroll->horizontalScrollBar()->maximum();
    for (const GroupCard* card : stage->cards())
      past = std::max(past, card->mapTo(scroll->viewport(), QPoint(card->width(), 0)).x() - scroll->viewport()->width());
    return past;
  };
  waitUntil([&] { return fitFaults(&window).empty() && sideways() <= 0; });
  const std::vector<std::string> faults = fitFaults(&window);
  EXPECT_TRUE(faults.empty()) << joined(faults);
  EXPECT_LE(sideways(), 0) << "the cards make the page scroll sideways";
  for (const GroupCard* card : stage->cards()) EXPECT_TRUE(card->isVisible());
}

// Every screen's page in the smallest window fits its width and scrolls downwards only: nothing on
// it (a row of cards, a fixed width, a table's columns, a filter bar) asks for more width than the
// window has. By Type's strip of kind tiles is the one row meant to scroll sideways.
TEST(ScreenFit, EveryScreensPageFitsTheWindowsWidth) {
  EveryScreenFixture f(false);
  MainWindow& window = *f.window;
  window.resize(window.minimumSize());
  QCoreApplication::processEvents();
  // The pages shown that scroll sideways, with how far.
  const auto sideways = [&] {
    std::vector<std::string> pages;
    for (const QScrollArea* page : window.findChildren<QScrollArea*>()) {
      if (!page->isVisibleTo(&window) || page->objectName() == QLatin1String(names::kindTileStrip)) continue;
      if (const int past = page->horizontalScrollBar()->maximum(); past > 0)
        pages.push_back(page->objectName().toStdString() + " scrolls " + std::to_string(past) + " px sideways");
    }
    return pages;
  };
  for (AppSection section : kAllSections) {
    SCOPED_TRACE(rawValue(section).toStdString());
    f.showLoaded(section);
    waitUntil([&] { return fitFaults(&window).empty() && sideways().empty(); });
    EXPECT_TRUE(sideways().empty()) << joined(sideways());
  }
}

TEST(ScreenFit, TheSettingsAboutAndThePreviewFitTheScreen) {
  EveryScreenFixture f(false);
  SettingsWindow settings(*f.state);
  settings.show();
  QCoreApplication::processEvents();
  for (int tab = 0; tab < settings.tabs()->count(); ++tab) {
    SCOPED_TRACE(settings.tabs()->tabText(tab).toStdString());
    settings.tabs()->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    const std::vector<std::string> faults = fitFaults(&settings);
    EXPECT_TRUE(faults.empty()) << joined(faults);
  }
  AboutDialog about(f.window.get());
  about.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(fitFaults(&about).empty()) << joined(fitFaults(&about));
  QuickLookPanel preview(f.desktop.home(), f.window.get());
  preview.show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(fitFaults(&preview).empty()) << joined(fitFaults(&preview));
}
