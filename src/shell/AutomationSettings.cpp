/*
 * Settings page for the automatic clean of safe junk and the low free space warning. build makes
 * the widgets once. refresh copies BackgroundServices' state into them at construction and on
 * every changed signal. The user's choices go to the services through chooseSchedule and
 * chooseLowSpace, and the services' changed signal then brings them back through refresh. runNow
 * starts a clean and keeps running_ set until its callback comes, so the button stays disabled in
 * between. Turning on a schedule or a warning threshold asks for permission to notify.
 */
#include "shell/AutomationSettings.h"

#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/components/PickerValue.h"
#include "app/services/UiServices.h"
#include "app/theme/Theme.h"
#include "platform/HomeFolder.h"
#include "shell/FormSection.h"
#include "shell/logic/SettingsChoices.h"

namespace tolvex {

namespace {

// requestNotificationPermission is an optional function; it is called only when one is set.
void askToNotify() {
  if (auto& ask = UiServices::shared().requestNotificationPermission) ask();
}

}  // namespace

AutomationSettings::AutomationSettings(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QLatin1String(names::settingsAutomation));
  build();
  refresh();
  // Following the services keeps the page right when a schedule, threshold or clean changes from
  // elsewhere.
  connect(&state_.services(), &BackgroundServices::changed, this, &AutomationSettings::refresh);
}

void AutomationSettings::build() {
  QVBoxLayout* page = formPage(this);
  auto* cleaning = new FormSection(this);
  page->addWidget(cleaning);

  schedule_ = new QComboBox;
  schedule_->setObjectName(QLatin1String(names::settingsSchedule));
  // Rows are added in kCleanSchedules order, so a row's index maps straight back to its schedule
  // in chooseSchedule and refresh.
  for (CleanSchedule schedule : kCleanSchedules) schedule_->addItem(title(schedule));
  cleaning->addRow(tr("Clean safe junk automatically"), schedule_);
  // The rows the clean takes read more places in a home copied from a Mac; the text names only
  // what they cover in this home.
  cleaning->addCaption(homeHasMacLibrary(state_.environment().places.home)
                           ? tr("Only caches, logs, saved window state and Xcode build data — files that regenerate "
                                "on their own. Never the Trash, Downloads or anything marked Review. Runs while "
                                "Tolvex is open or in the tray.")
                           : tr("Only app caches and logs — files that regenerate on their own. Never the Trash, "
                                "Downloads or anything marked Review. Runs while Tolvex is open or in the tray."));
  // activated fires only for a choice the user makes, not for setCurrentIndex in refresh, so
  // refresh never writes back to the services.
  connect(schedule_, &QComboBox::activated, this, &AutomationSettings::chooseSchedule);

  lastRun_ = new QLabel;
  lastRun_->setObjectName(QLatin1String(names::settingsLastRun));
  Theme::setForeground(lastRun_, Tone::secondary);
  //: Label of a settings row (noun phrase): when the automatic clean last ran.
  lastRunRow_ = cleaning->addRow(tr("Last run"), lastRun_);

  runNow_ = new QPushButton;
  runNow_->setObjectName(QLatin1String(names::settingsRunNow));
  runNow_->setAutoDefault(false);
  cleaning->addRow(runNow_, Qt::AlignLeft);
  connect(runNow_, &QPushButton::clicked, this, &AutomationSettings::runNow);

  auto* warning = new FormSection(this);
  page->addWidget(warning);
  page->addStretch();
  lowSpace_ = new QComboBox;
  lowSpace_->setObjectName(QLatin1String(names::settingsLowSpace));
  for (int gigabytes : kLowSpaceChoices)
    lowSpace_->addItem(lowSpaceTitle(gigabytes), QVariant::fromValue<qlonglong>(gigabytes));
  warning->addRow(tr("Warn me when free space drops below"), lowSpace_);
  connect(lowSpace_, &QComboBox::activated, this, &AutomationSettings::chooseLowSpace);
}

void AutomationSettings::chooseSchedule(int index) {
  // Guards against -1 (no selection) and any index past the schedule list.
  if (index < 0 || index >= static_cast<int>(kCleanSchedules.size())) return;
  const CleanSchedule schedule = kCleanSchedules[static_cast<size_t>(index)];
  state_.services().setCleanSchedule(schedule);
  // Only a schedule that will actually run needs notifications.
  if (schedule != CleanSchedule::off) askToNotify();
}

void AutomationSettings::chooseLowSpace(int index) {
  // The extra item of a hand-written threshold is the one in force already.
  if (index < 0 || index >= lowSpace_->count() || isExtraPickerItem(lowSpace_, index)) return;
  // The value comes from the item's data; for example, an item holding 10 sets a 10 GB threshold.
  const int gigabytes = static_cast<int>(lowSpace_->itemData(index).toLongLong());
  state_.services().setLowSpaceGB(gigabytes);
  // A threshold of 0 warns of nothing, so it asks for no permission.
  if (gigabytes > 0) askToNotify();
}

void AutomationSettings::runNow() {
  // running_ covers the time between the click and the services reporting that they are cleaning,
  // so a second click cannot start a second clean.
  if (running_ || state_.services().isCleaning()) return;
  running_ = true;
  // The clean goes on when the window closes; only a tab still there hears that it ended.
  QPointer<AutomationSettings> self(this);
  // The QPointer becomes null if this page is destroyed before the clean ends, and the callback
  // then does nothing.
  state_.services().runAutoClean([self] {
    if (!self) return;
    self->running_ = false;
    self->refresh();
  });
  // Refreshes at once so the button shows the cleaning text and is disabled before the callback.
  refresh();
}

void AutomationSettings::refresh() {
  BackgroundServices& services = state_.services();
  {
    // The blocker stops the combo box from emitting index signals while refresh sets it.
    const QSignalBlocker block(schedule_);
    const auto at = std::find(kCleanSchedules.begin(), kCleanSchedules.end(), services.cleanSchedule());
    schedule_->setCurrentIndex(static_cast<int>(at - kCleanSchedules.begin()));
  }
  {
    const QSignalBlocker block(lowSpace_);
    // Any threshold below 1 warns of nothing, as "Never" does.
    const int gigabytes = std::max(services.lowSpaceGB(), 0);
    // lowSpaceTitle supplies the text for a value that is not among the fixed choices;
    // chooseLowSpace ignores that extra item.
    selectPickerValue(lowSpace_, gigabytes, lowSpaceTitle(gigabytes));
  }
  const auto& last = services.lastAutoClean();
  // Hidden until the first automatic clean has a recorded time.
  lastRunRow_->setVisible(last.has_value());
  if (last) lastRun_->setText(lastRunText(*last, services.lastAutoCleanBytes(), state_.environment().clock()));
  // Either a click here or a clean the services run on their own disables the button.
  const bool cleaning = running_ || services.isCleaning();
  //: Button text while the clean runs.
  runNow_->setText(cleaning ? tr("Cleaning…") : tr("Run Now"));
  runNow_->setEnabled(!cleaning);
}

}  // namespace tolvex
