#include "shell/SettingsWindow.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/components/WindowFit.h"
#include "app/theme/Symbols.h"
#include "shell/AutomationSettings.h"
#include "shell/ExclusionsSettings.h"
#include "shell/GeneralSettings.h"

namespace tolvex {

SettingsWindow::SettingsWindow(AppState& state, QWidget* parent)
    : QDialog(parent),
      state_(state),
      tabs_(new QTabWidget(this)),
      general_(new GeneralSettings(state, tabs_)),
      automation_(new AutomationSettings(state, tabs_)),
      exclusions_(new ExclusionsSettings(state, tabs_)) {
  setObjectName(names::settingsWindow);
  //: Window title (noun, plural).
  setWindowTitle(tr("Settings"));
  setModal(false);
  // Its designed size where the screen has room for it; on a smaller screen (or at a large scale) as
  // large as the screen allows, each tab scrolling what it cannot show.
  resize(kWidth, kHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 10, 8, 8);
  tabs_->setObjectName(QLatin1String(names::settingsTabs));
  tabs_->setDocumentMode(true);
  tabs_->setIconSize(QSize(14, 14));
  //: Settings tab (adjective used as a noun).
  tabs_->addTab(scrolling(general_), Symbols::icon(QStringLiteral("gearshape"), 14), tr("General"));
  //: Settings tab (noun).
  tabs_->addTab(scrolling(automation_), Symbols::icon(QStringLiteral("calendar.badge.clock"), 14), tr("Automation"));
  //: Settings tab (noun, plural): folders scans leave out.
  tabs_->addTab(scrolling(exclusions_), Symbols::icon(QStringLiteral("eye.slash"), 14), tr("Exclusions"));
  layout->addWidget(tabs_);
  fitWindowToScreen(this);
}

QScrollArea* SettingsWindow::scrolling(QWidget* page) {
  auto* area = new QScrollArea(tabs_);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setFocusPolicy(Qt::NoFocus);  // the page's controls take the keyboard
  area->setWidget(page);
  return area;
}

void SettingsWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fitWindowToScreen(this);
}

}  // namespace tolvex
