#pragma once
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace tolvex {

class ActivitySpinner;
class AppState;
class ElidedLabel;

// The toolbar's scan controls. While a scan runs: a spinner, "N files · size" over the current path,
// and "Stop". Otherwise one split button: its body rescans the current target ("Scan" before the
// first scan, "Rescan" after), its menu offers "Entire Disk", "Home Folder" and "Choose Folder…". A
// scan older than a day turns the button prominent. Both faces share one height, so the window's
// toolbar keeps its height when a scan starts or ends.
//
// "Stop" and the split button take turns in one spot: a click aimed at Stop that arrives just after a
// short scan ended would land on the split button and start the scan again, so the split button
// ignores clicks for a moment after it replaced Stop, measured by the environment's steady clock.
class ScanToolbar : public QWidget {
  Q_OBJECT
 public:
  explicit ScanToolbar(AppState& state, QWidget* parent = nullptr);

  // The first progress line: "%1 files · %2".
  static QString progressText(int64_t files, int64_t bytes);

  static constexpr qint64 kLateClickMs = 500;

  // Asks for a folder and scans it (nothing when the user cancels).
  void chooseFolder();

 private:
  void refresh();

  AppState& state_;
  QWidget* running_;
  ActivitySpinner* spinner_;
  QLabel* counts_;
  ElidedLabel* path_;
  QPushButton* stop_;
  QToolButton* scan_;
  bool scanning_ = false;
  std::optional<double> stopLeftAt_;  // the steady clock's seconds when the split button took Stop's place
};

}  // namespace tolvex
