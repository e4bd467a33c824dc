#pragma once
// Developer: the artefacts that can be regenerated (dependency folders, virtual environments and
// build outputs found in the scan, and what the developer junk rules found) with their size and how
// recently their project changed, above them the card of virtual disk images, and below the
// selection bar that hands the ticked rows to the reviewed deletion. The rows are found by the store,
// off the UI thread, whenever the scan or the junk findings change; until they are published the
// loading face stands in the list's place. The sort order and the selection belong to the screen
// and start afresh with it.
#include "app/screen/Screen.h"

class QStackedWidget;

namespace tolvex {

class DevItemTable;
class PageHeader;
class SelectionBar;
class SymbolLabel;
class VirtualDisksCard;

class DeveloperView : public Screen {
  Q_OBJECT
 public:
  explicit DeveloperView(AppState& state, QWidget* parent = nullptr);

  PageHeader* header() const { return header_; }
  SymbolLabel* hint() const { return hint_; }
  VirtualDisksCard* disksCard() const { return disks_; }
  DevItemTable* table() const { return table_; }
  SelectionBar* selectionBar() const { return bar_; }

  // Hands the selected rows, in row order, to the reviewed deletion ("Clean Developer Artifacts").
  // The selection stays as it is.
  void cleanArtifacts();
  void clearSelection();

 protected:
  void refresh() override;
  void showEvent(QShowEvent* event) override;

 private:
  // Searches for junk when no findings are loaded and no search is running.
  void loadIfEmpty();
  void updateBar();

  PageHeader* header_;
  SymbolLabel* hint_;
  VirtualDisksCard* disks_;
  QStackedWidget* faces_;
  QWidget* loading_;
  QWidget* list_;
  DevItemTable* table_;
  SelectionBar* bar_;
  bool rowsStale_ = true;   // the store published rows since the table took them
  bool disksStale_ = true;  // the scan changed since the card read its disk images
  bool loadedOnShow_ = false;
};

}  // namespace tolvex
