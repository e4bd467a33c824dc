/*
 * Builds the General tab's form once, then `refresh` copies the stored values into its controls.
 * `refresh` runs at construction and again whenever the app state or the background services
 * report a change, because the toggles read from both. Each control writes the user's choice
 * straight to the state or services. That write leads back to `refresh`, which sets the controls
 * without re-triggering their handlers. The appearance picker's titles follow the order of
 * `kAllAppAppearances`, so a picker index and an array position are the same number.
 */
#include "shell/GeneralSettings.h"

#include <QSignalBlocker>
#include <algorithm>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/Settings.h"
#include "app/components/SegmentedPicker.h"
#include "app/components/ToggleSwitch.h"
#include "platform/PlatformWords.h"
#include "shell/FormSection.h"

namespace tolvex {

namespace {

// The accessible name repeats the row's title, because the visible title is a separate label
// beside the switch.
ToggleSwitch* toggle(const char* name, const QString& title) {
  auto* toggle = new ToggleSwitch;
  toggle->setObjectName(QLatin1String(name));
  toggle->setAccessibleName(title);
  return toggle;
}

}  // namespace

GeneralSettings::GeneralSettings(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QLatin1String(names::settingsGeneral));
  build();
  refresh();
  // Connected after `build` and the first `refresh`, so `refresh` never runs before the controls
  // exist.
  connect(&state_, &AppState::changed, this, &GeneralSettings::refresh);
  connect(&state_.services(), &BackgroundServices::changed, this, &GeneralSettings::refresh);
}

void GeneralSettings::build() {
  QVBoxLayout* page = formPage(this);
  auto* form = new FormSection(this);
  page->addWidget(form);
  page->addStretch();

  QStringList titles;
  for (AppAppearance look : kAllAppAppearances) titles << title(look);
  appearance_ = new SegmentedPicker(titles);
  appearance_->setObjectName(QLatin1String(names::settingsAppearance));
  //: Label of a settings row (noun).
  form->addRow(tr("Appearance"), appearance_);
  form->addCaption(tr("System follows your desktop’s light or dark style, and changes with it."));
  connect(appearance_, &SegmentedPicker::activated, this, [this](int index) {
    // The titles were built in this array's order, so index 0 is the first appearance, index 1 the
    // second, and so on.
    const AppAppearance chosen = kAllAppAppearances[static_cast<size_t>(index)];
    // Nothing is written when the choice equals the stored one. An unreadable stored value counts
    // as system here.
    if (chosen != appAppearanceOrSystem(state_.settings().stringValue(keys::appearance))) applyAppearance(chosen);
  });

  const QString permanentTitle = tr("Delete permanently instead of using the Trash");
  permanentDelete_ = toggle(names::settingsPermanentDelete, permanentTitle);
  form->addRow(permanentTitle, permanentDelete_);
  form->addCaption(tr("Recommended off: anything in the Trash can be restored."));
  connect(permanentDelete_, &QAbstractButton::clicked, this, [this](bool on) { state_.setPermanentDelete(on); });

  const QString loginTitle = tr("Open Tolvex at login");
  launchAtLogin_ = toggle(names::settingsLaunchAtLogin, loginTitle);
  form->addRow(loginTitle, launchAtLogin_);
  connect(launchAtLogin_, &QAbstractButton::clicked, this, [this](bool on) { state_.services().setLaunchAtLogin(on); });

  const QString menuBarTitle = tr("Show free space in the tray");
  menuBar_ = toggle(names::settingsMenuBar, menuBarTitle);
  form->addRow(menuBarTitle, menuBar_);
  connect(menuBar_, &QAbstractButton::clicked, this, [this](bool on) { state_.services().setMenuBarEnabled(on); });

  const QString watchTitle = tr("Tell me when an app I remove leaves files behind");
  watchRemovedApps_ = toggle(names::settingsWatchRemovedApps, watchTitle);
  form->addRow(watchTitle, watchRemovedApps_);
  connect(watchRemovedApps_, &QAbstractButton::clicked, this,
          [this](bool on) { state_.services().setWatchRemovedApps(on); });
}

void GeneralSettings::applyAppearance(AppAppearance appearance) {
  state_.settings().setString(keys::appearance, rawValue(appearance));
  Appearance::apply(appearance);
  // Refreshing after the store keeps the picker in step even when `applyAppearance` is called from
  // outside this tab.
  refresh();
}

void GeneralSettings::refresh() {
  BackgroundServices& services = state_.services();
  const AppAppearance look = appAppearanceOrSystem(state_.settings().stringValue(keys::appearance));
  // The found position is turned into the picker index below, in the same order the titles were
  // added.
  const auto position = std::find(kAllAppAppearances.begin(), kAllAppAppearances.end(), look);
  {
    // Blocking the picker's signals keeps this programmatic change from reaching the `activated`
    // handler and writing the setting again.
    const QSignalBlocker block(appearance_);
    appearance_->setCurrentIndex(static_cast<int>(position - kAllAppAppearances.begin()));
  }
  // The switches report only the user's clicks, so setting them here writes nothing back.
  permanentDelete_->setChecked(state_.permanentDelete());
  launchAtLogin_->setChecked(services.launchAtLogin());
  menuBar_->setChecked(services.menuBarEnabled());
  watchRemovedApps_->setChecked(services.watchRemovedApps());
}

}  // namespace tolvex
