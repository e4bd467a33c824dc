#pragma once
// The "Exclusions" tab of the settings: the folders and files scans skip, one stored line each, added
// through the folder chooser (or, for a file, from the Explorer's menu) and removed by selection. A
// folder whose path cannot be stored as one line of text is refused with a message, never stored as
// some other path. Paths show with the home as "~"; what is shown is never read back as a path.
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QStringListModel;
class QToolButton;

namespace tolvex {

class AppState;
class ExclusionsList;

class ExclusionsSettings : public QWidget {
  Q_OBJECT
 public:
  explicit ExclusionsSettings(AppState& state, QWidget* parent = nullptr);

  // The plus button: asks for a folder and appends it.
  void addFolder();
  // The minus button: removes every entry equal to the selection. The selection stays, so a second
  // press rewrites the list unchanged.
  void removeSelected();
  // Appends a chosen folder's path (what the chooser hands back).
  void addChosen(const std::string& path);

  const std::optional<std::string>& selection() const { return selection_; }

 private:
  void build();
  void refresh();
  void select(const std::optional<std::string>& path);
  void showRefusal(bool refused);

  AppState& state_;
  QStringListModel* model_ = nullptr;
  ExclusionsList* list_ = nullptr;
  QToolButton* add_ = nullptr;
  QToolButton* remove_ = nullptr;
  QLabel* message_ = nullptr;
  std::vector<std::string> paths_;  // the stored paths, one a row of `model_`
  std::optional<std::string> selection_;
};

}  // namespace tolvex
