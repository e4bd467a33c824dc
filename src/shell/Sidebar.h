#pragma once
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace tolvex {

class AppState;
class DiskFooter;

// The list of the fifteen sections in five groups (iCloud Drive only where the computer has it), with
// the disk footer below. Clicking a row sets
// `AppState.section`; a change of the section from anywhere else moves the highlight.
class Sidebar : public QWidget {
  Q_OBJECT
 public:
  explicit Sidebar(AppState& state, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  // At least the design's 210 pixels, and never narrower than the disk's name and free space need.
  QSize minimumSizeHint() const override;
  QListWidget* list() const { return list_; }
  // The role of a row's section (an AppSection as int); headers and spacers have none.
  static constexpr int kSectionRole = Qt::UserRole + 1;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void styleList();
  void syncSelection();

  AppState& state_;
  QListWidget* list_;
  DiskFooter* footer_;
};

// The start-up volume under the sidebar: its name, the free space and a bar of the used part.
class DiskFooter : public QWidget {
  Q_OBJECT
 public:
  explicit DiskFooter(AppState& state, QWidget* parent = nullptr);
  // The bar's colour test: below a tenth free is the danger colour.
  static bool isLow(int64_t total, int64_t available);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  AppState& state_;
  QLabel* name_;
  QLabel* free_;
};

}  // namespace tolvex
