/*
 * Handles the three ways a launch can go: handing over to a copy that is already running, acting
 * on the request's folder and notice, and a login start that stays in the tray.
 * `openUnlessTrayComes` waits on whichever comes first, the tray icon appearing or a single-shot
 * timer. A shared flag makes sure only the first of the two acts.
 */
#include "shell/Launch.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/AppState.h"
#include "app/LaunchRequest.h"
#include "app/SingleInstance.h"
#include "app/WarningToast.h"
#include "shell/MainWindow.h"
#include "shell/MenuBarExtra.h"
#include "shell/WindowActivation.h"

namespace tolvex {

std::optional<int> startBesideRunningCopy(SingleInstance& instance, const LaunchRequest& request, int waitMs) {
  // A successful handover means the running copy took the request, so this start exits with 0.
  if (instance.handOver(request, waitMs)) return 0;
  // Handover failed, but this copy now holds the lock, so it goes on as the running copy.
  if (instance.isPrimary()) return std::nullopt;
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Tolvex"),
                  QCoreApplication::translate("Launch", "Tolvex is already running, but it did not answer."));
  QString advice = QCoreApplication::translate(
      "Launch", "Switch to its window, or open it from its icon in the system tray.");
  if (request.folder)
    advice += QLatin1Char(' ') +
              QCoreApplication::translate("Launch", "To scan “%1”, drop the folder on its window.")
                  .arg(QString::fromStdString(*request.folder));
  box.setInformativeText(advice);
  // The text goes to the terminal before the modal box blocks, so it appears even if the box is
  // never seen.
  std::fprintf(stderr, "%s\n%s\n", box.text().toLocal8Bit().constData(), advice.toLocal8Bit().constData());
  box.exec();
  return 1;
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
  window.startHidden();  // the tray's reading and the scheduled clean run without the window
  // The icon is already there, so the startup notification ends now and the window stays hidden.
  if (extra && extra->icon()) {
    completeStartup(request.startupId);
    return;
  }
  auto* wait = new QTimer(&window);
  wait->setSingleShot(true);
  // The timeout and `presenceChanged` can both fire; the shared flag lets only the first call act.
  auto settled = std::make_shared<bool>(false);
  auto settle = [&window, wait, request, settled](bool trayCame) {
    if (*settled) return;
    *settled = true;
    wait->stop();
    // `deleteLater` is used because `settle` may be running inside this timer's own timeout
    // signal.
    wait->deleteLater();
    if (trayCame)
      completeStartup(request.startupId);
    else
      window.show();
  };
  QObject::connect(wait, &QTimer::timeout, &window, [settle] { settle(false); });
  if (extra)
    QObject::connect(extra, &MenuBarExtra::presenceChanged, wait, [extra, settle] {
      // `presenceChanged` also fires when the icon goes away; only an icon that exists counts as
      // the tray arriving.
      if (extra->icon()) settle(true);
    });
  wait->start(waitMs);
}

}  // namespace tolvex
