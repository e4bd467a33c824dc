#pragma once
// Every screen of the application over a home with data for each (the tests that read what every
// screen shows): a Linux desktop with applications of each kind, login items, System Data's places.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "app/AppSection.h"
#include "app/AppState.h"
#include "shell/MainWindow.h"
#include "support/LinuxDesktop.h"
#include "support/qt/AppFixture.h"
#include "system/SystemDataPart.h"

class QWidget;

namespace tolvex::test {

// Every text `root` and its visible children show: labels, buttons, tooltips, accessible names,
// placeholders, list and table data, tabs, menus and what the custom-painted widgets draw.
QStringList visibleTexts(QWidget* root);

// The places System Data can list, each with a size: the Linux desktop's, and the Mac's with `mac`.
std::vector<SystemDataPart> everySystemDataPart(bool mac = true);

// A Linux desktop with applications of each kind and a home with data for every screen; `macLike`
// adds the folders a home copied from a Mac has.
struct EveryScreenFixture {
  AppFixture app;
  LinuxDesktop desktop;
  std::unique_ptr<AppState> state;
  std::unique_ptr<MainWindow> window;

  explicit EveryScreenFixture(bool macLike);

  // Shows the screen of `section` and waits for what it loads: the store's loaders and the screens'
  // own each end in a signal, after which the rows are on screen and no spinner is.
  void showLoaded(AppSection section);
  // A loader of the store runs (each clears its flag with the signal that publishes its result).
  bool storeLoading() const;

  // Shows every screen, the menus, each tab of the settings and the tray panel in turn, and calls
  // `visit` with the widget shown and where it is.
  using ScreenVisit = std::function<void(QWidget* shown, const QString& where)>;
  void visitEveryScreen(const ScreenVisit& visit);
  // Opens each context menu the screen shown offers (on the first row of each list and table, on the
  // map) and calls `visit` with each menu open.
  void visitContextMenus(const QString& where, const ScreenVisit& visit);
  // Quick Look, the About box, and a deletion's confirmation sheet with the toasts after the
  // deletion and after its undo (the deletion moves files of the home to the Trash and back).
  void visitDialogs(const ScreenVisit& visit);
};

}  // namespace tolvex::test
