#include "shell/Launch.h"

#include <QTimer>
#include <memory>

#include "app/AppState.h"
#include "app/LaunchRequest.h"
#include "platform/Identifiers.h"
#include "shell/MainWindow.h"
#include "shell/MenuBarExtra.h"
#include "shell/WindowActivation.h"

namespace tolvex {

void showWarning(AppState& state, const QString& message) {
  Toast toast;
  toast.id = makeUUID();
  toast.message = message;
  toast.warning = true;
  state.showToast(std::move(toast));
}

void actOnLaunch(AppState& state, MainWindow& window, const LaunchRequest& request, bool showWindow) {
  if (request.folder) state.startScan(ScanTarget::folder(*request.folder));
  if (!request.notice.isEmpty()) showWarning(state, request.notice);
  if (!showWindow) return;
  // The first show: the toolkit itself ends this launch's start-up notification and spends its token.
  if (!window.isVisible() && !window.testAttribute(Qt::WA_WState_ExplicitShowHide))
    window.show();
  else
    bringForward(&window, request);
}

void openUnlessTrayComes(MainWindow& window, const LaunchRequest& request, int waitMs) {
  MenuBarExtra* extra = window.menuBarExtra();
  if (extra && extra->icon()) {
    completeStartup(request.startupId);
    return;
  }
  auto* wait = new QTimer(&window);
  wait->setSingleShot(true);
  auto settled = std::make_shared<bool>(false);
  auto settle = [&window, wait, request, settled](bool trayCame) {
    if (*settled) return;
    *settled = true;
    wait->stop();
    wait->deleteLater();
    if (trayCame)
      completeStartup(request.startupId);
    else
      window.show();
  };
  QObject::connect(wait, &QTimer::timeout, &window, [settle] { settle(false); });
  if (extra)
    QObject::connect(extra, &MenuBarExtra::presenceChanged, wait, [extra, settle] {
      if (extra->icon()) settle(true);
    });
  wait->start(waitMs);
}

}  // namespace tolvex
