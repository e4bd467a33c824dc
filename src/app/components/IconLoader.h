#pragma once
// Looks icons up in the desktop's icon theme, reads their files and draws them, all on a thread of
// its own, so that no theme (a large one listed for the first time, a damaged one, a FIFO where an
// image should be) ever holds up the UI thread. Each drawing comes back to the icon's slot on the UI
// thread, and each widget that painted the icon before it came is repainted where it painted it.
//
// A drawn icon's file is compared again, off the UI thread, when the icon is painted and its last
// comparison is older than `compareInterval`; a file changed since (a new version of an
// application's icon) is drawn afresh, without a restart and without a timer.
#include <QObject>
#include <chrono>
#include <memory>

#include "app/components/IconSlot.h"

namespace tolvex {

class BackgroundWork;
struct IconThemeContext;
struct IconDrawing;

class IconLoader : public QObject {
  Q_OBJECT
 public:
  // The application's loader (a child of the application object).
  static IconLoader& instance();

  // `slot` drawn at `pixels`, unless it is on its way already.
  void ask(const std::shared_ptr<IconSlot>& slot, int pixels);
  // The files `slot` was drawn from compared again, when that is due.
  void compareLater(const std::shared_ptr<IconSlot>& slot);
  // The desktop's icon theme is read afresh (from the environment) for the look-ups from now on.
  void reloadTheme();
  // Blocks until every look-up asked for so far has come back (for tests and screenshots).
  void waitUntilIdle();

  static void setCompareInterval(std::chrono::milliseconds interval);

 signals:
  // Drawings came (once for all that came together), after their places were marked for repainting.
  void arrived();

 private:
  explicit IconLoader(QObject* parent);
  void received(IconSlot& slot, const IconDrawing& drawing);
  void scheduleRepaint();

  BackgroundWork* work_;
  std::shared_ptr<IconThemeContext> context_;
  bool repaintScheduled_ = false;
  bool windowsWaited_ = false;  // a drawing that came was asked for outside a paint
};

}  // namespace tolvex
