// File icons are drawn off the UI thread and come after the first paint: what is on screen once they
// have come shows them, in every list, table and icon of every screen, without anything else
// repainting the window. Checked on the pixels the window really shows (its backing store), against
// the same window painted afresh.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "app/components/FileIcon.h"
#include "shell/SectionRouter.h"
#include "views/analysis/FileListScreen.h"
#include "views/EveryScreen.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// What the window shows on its screen now.
QImage onScreen(QWidget* window) {
  return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The places of the screen shown that draw file icons, in the window's coordinates: the viewports
// of its lists and tables, and its icons.
std::vector<QRect> iconPlaces(QWidget* window, QWidget* screen) {
  std::vector<QRect> places;
  auto add = [&](QWidget* w) {
    if (w->isVisible() && !w->size().isEmpty()) places.emplace_back(w->mapTo(window, QPoint(0, 0)), w->size());
  };
  for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>()) add(view->viewport());
  for (FileIcon* icon : screen->findChildren<FileIcon*>()) add(icon);
  return places;
}

// Counts the layouts and paints the application is asked for.
class RequestCounter : public QObject {
 public:
  RequestCounter() { QCoreApplication::instance()->installEventFilter(this); }
  int take() { return std::exchange(count_, 0); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::LayoutRequest || type == QEvent::UpdateRequest || type == QEvent::UpdateLater) ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

// The icons asked for so far come, and the window lays itself out and paints what came, until a
// turn of the event loop (and the events it posted) asks it for no layout and no paint: a screen
// just shown settles its layout over several turns, and each new geometry paints it again.
void settleIcons(RequestCounter& requests) {
  do {
    FileIcon::waitForIcons();
    requests.take();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
  } while (requests.take() > 0);
}

// Paints every widget of `window` now. The window's own repaint would leave out the screen: a
// screen fills its background (it is a scroll area's widget), and Qt keeps what such a child last
// painted when only its parent is repainted.
void repaintAll(QWidget* window) {
  for (QWidget* widget : window->findChildren<QWidget*>()) widget->update();
  window->repaint();
}

}  // namespace

TEST(IconRepaint, IconsThatComeAfterThePaintAreOnScreenWithoutAnotherRepaint) {
  EveryScreenFixture every(false);
  QWidget* window = every.window.get();
  RequestCounter requests;
  std::vector<AppSection> drawnLate;
  for (AppSection section : kAllSections) {
    SCOPED_TRACE(rawValue(section).toStdString());
    every.showLoaded(section);
    QWidget* screen = every.window->router()->currentScreen();
    // A file list is sorted off the UI thread too: its rows are on screen first.
    if (auto* list = qobject_cast<FileListScreen*>(screen))
      waitOrFail([list] { return !list->isWorking(); }, "the list is sorted");
    // The screen is still: laid out, and the icons its first paints asked for have come and are painted.
    settleIcons(requests);
    // Every icon is asked for afresh by a paint of the whole window; none has come yet.
    FileIcon::clearCache();
    repaintAll(window);
    const QImage before = onScreen(window);
    // They come; the events that follow (their repaints) are handled. In a still window nothing else
    // paints: a place they do not mark for repainting stays as it was.
    settleIcons(requests);
    const QImage shown = onScreen(window);
    repaintAll(window);
    const QImage afresh = onScreen(window);
    bool changed = false;
    for (const QRect& place : iconPlaces(window, screen)) {
      EXPECT_TRUE(shown.copy(place) == afresh.copy(place))
          << "at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
      changed = changed || before.copy(place) != afresh.copy(place);
    }
    if (changed) drawnLate.push_back(section);
  }
  // Screens whose icons came late were checked (the lists and tables of files and applications).
  EXPECT_GE(drawnLate.size(), 3u);
}
