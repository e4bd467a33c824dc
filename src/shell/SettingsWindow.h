#pragma once
#include <QDialog>

class QScrollArea;
class QTabWidget;

namespace tolvex {

class AppState;
class AutomationSettings;
class ExclusionsSettings;
class GeneralSettings;

// The settings window (Ctrl+,): the General, Automation and Exclusions tabs. Every control writes
// through at once; there is nothing to apply or cancel. It fits its screen; its tabs scroll.
class SettingsWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 580;
  static constexpr int kHeight = 460;

  explicit SettingsWindow(AppState& state, QWidget* parent = nullptr);

  QTabWidget* tabs() const { return tabs_; }
  GeneralSettings* general() const { return general_; }
  AutomationSettings* automation() const { return automation_; }
  ExclusionsSettings* exclusions() const { return exclusions_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // `page` in an area that scrolls it where the window is smaller than the page.
  QScrollArea* scrolling(QWidget* page);

  AppState& state_;
  QTabWidget* tabs_;
  GeneralSettings* general_;
  AutomationSettings* automation_;
  ExclusionsSettings* exclusions_;
};

}  // namespace tolvex
