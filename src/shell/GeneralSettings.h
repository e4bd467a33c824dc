#pragma once
// The "General" tab of the settings: appearance, how deletions work, starting at login, the
// menu-bar extra and removal notices. Every control writes through at once.
#include <QWidget>

#include "app/theme/Appearance.h"

namespace tolvex {

class AppState;
class SegmentedPicker;
class ToggleSwitch;

class GeneralSettings : public QWidget {
  Q_OBJECT
 public:
  explicit GeneralSettings(AppState& state, QWidget* parent = nullptr);

  // Stores the choice and gives the application its palette ("system" follows the desktop again).
  void applyAppearance(AppAppearance appearance);

 private:
  void build();
  void refresh();

  AppState& state_;
  SegmentedPicker* appearance_ = nullptr;
  ToggleSwitch* permanentDelete_ = nullptr;
  ToggleSwitch* launchAtLogin_ = nullptr;
  ToggleSwitch* menuBar_ = nullptr;
  ToggleSwitch* watchRemovedApps_ = nullptr;
};

}  // namespace tolvex
