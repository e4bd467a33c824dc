// What a user meets beyond the screens themselves: each screen's context menus, the confirmation
// sheet of a deletion and the toasts after it and after its undo, Quick Look, and the About box.
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

#include "shell/AboutDialog.h"
#include "shell/ConfirmDeletionDialog.h"
#include "shell/SectionRouter.h"
#include "views/EveryScreen.h"
#include "views/analysis/NodeContextMenu.h"
#include "views/analysis/QuickLook.h"
#include "views/analysis/SunburstView.h"

namespace tolvex::test {

namespace {

// Where a user asks for a screen's context menus: the first row of each list and table, the map's
// middle.
std::vector<std::pair<QWidget*, QPoint>> contextMenuPlaces(QWidget* screen) {
  std::vector<std::pair<QWidget*, QPoint>> places;
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      if (!view->model() || view->model()->rowCount() == 0) continue;
      const QRect first = view->visualRect(view->model()->index(0, 0));
      if (first.isValid()) places.emplace_back(view->viewport(), first.center());
    } else if (qobject_cast<SunburstView*>(w)) {
      places.emplace_back(w, w->rect().center());
    }
  }
  return places;
}

// The node of the scanned home at `relative`, none when the scan does not hold it.
FileNode* scannedNode(FileNode* root, const std::string& relative) {
  const std::string path = root->path() + "/" + relative;
  for (FileNode* node = root; node;) {
    if (node->path() == path) return node;
    FileNode* next = nullptr;
    for (FileNode* child : node->children)
      if (path.starts_with(child->path() + "/") || child->path() == path) next = child;
    node = next;
  }
  return nullptr;
}

}  // namespace

void EveryScreenFixture::visitContextMenus(const QString& where, const ScreenVisit& visit) {
  QWidget* screen = window->router()->currentScreen();
  if (!screen) return;
  int count = 0;
  for (auto [target, at] : contextMenuPlaces(screen)) {
    // A menu run in its own loop (exec) is read from inside that loop, one that pops up and returns
    // once the event is handled: either way when the queued call comes, and then closed.
    const QString place = where + QStringLiteral(" menu ") + QString::number(++count);
    QTimer::singleShot(0, screen, [&visit, place] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        visit(menu, place);
        menu->close();
      }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &event);
    QCoreApplication::processEvents();
  }
}

void EveryScreenFixture::visitDialogs(const ScreenVisit& visit) {
  state->setSection(AppSection::explorer);
  QCoreApplication::processEvents();
  const std::string home = desktop.home();

  QuickLookPanel preview(home, window.get());
  for (const PreviewTarget& target : {PreviewTarget{home + "/Documents/report.pdf", false},
                                      PreviewTarget{home + "/Documents", true}}) {
    preview.showTarget(target);
    preview.show();
    waitOrFail([&preview] { return preview.isLoaded(); }, "the preview has loaded");
    visit(&preview, QStringLiteral("quick look"));
  }
  preview.close();

  AboutDialog about(window.get());
  about.show();
  QCoreApplication::processEvents();
  visit(&about, QStringLiteral("about"));
  about.close();

  // A deletion of a safe, a review and a protected item: its sheet, the toast after it, the toast
  // after its undo.
  FileNode* root = state->scan()->root;
  std::vector<FileNode*> nodes;
  for (const char* relative : {".cache/pip/wheels/big.whl", "Documents/copy of report.pdf", ".config"})
    if (FileNode* node = scannedNode(root, relative)) nodes.push_back(node);
  NodeContextMenu::requestDeletion(*state, nodes);
  QCoreApplication::processEvents();
  if (auto* sheet = window->findChild<ConfirmDeletionDialog*>()) visit(sheet, QStringLiteral("confirmation sheet"));
  if (!state->plan()) return;
  state->confirmDeletion(*state->plan(), true);
  waitOrFail([this] { return state->toast().has_value() && !state->toast()->undoable.empty(); }, "the deletion's toast");
  // Kept before anything runs the event loop: on a slow machine the toast may time out meanwhile.
  const Toast deleted = *state->toast();
  QCoreApplication::processEvents();
  visit(window.get(), QStringLiteral("toast"));
  state->undoDeletion(deleted.undoable);
  waitOrFail([&] { return state->toast().has_value() && state->toast()->id != deleted.id; }, "the undo's toast");
  QCoreApplication::processEvents();
  visit(window.get(), QStringLiteral("toast after undo"));
}

}  // namespace tolvex::test
