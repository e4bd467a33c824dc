#include "views/analysis/FilesTable.h"

#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/BackgroundWork.h"
#include "app/ObjectNames.h"
#include "app/components/SelectionBar.h"
#include "app/services/UiServices.h"
#include "views/analysis/NodeContextMenu.h"
#include "views/analysis/NodeTable.h"
#include "views/analysis/QuickLook.h"
#include "views/analysis/logic/FileLists.h"

namespace tolvex {
namespace {

std::vector<NodeColumnDef> filesColumns() {
  return {
      //: Column header in the files list; keep it short.
      {NodeColumn::nameAndFolder, FilesTable::tr("Name"), NodeKey::name, 220, 360},
      //: Column header in the files list; keep it short.
      {NodeColumn::size, FilesTable::tr("Size"), NodeKey::size, 140, 180},
      //: Column header in the files list; keep it short. The file's kind (its extension).
      {NodeColumn::kind, FilesTable::tr("Kind"), NodeKey::kind, 60, 80},
      //: Column header in the files list; keep it short. The storage category.
      {NodeColumn::category, FilesTable::tr("Category"), NodeKey::category, 80, 130},
      //: Column header in the files list; keep it short. The date of last change.
      {NodeColumn::modified, FilesTable::tr("Modified"), NodeKey::modified, 80, 100},
      //: Column header in the files list; keep it short. When the file was last opened.
      {NodeColumn::lastOpened, FilesTable::tr("Last opened"), NodeKey::accessed, 80, 110},
      //: Column header in the files list; keep it short. The risk badge.
      {NodeColumn::risk, FilesTable::tr("Risk"), std::nullopt, 80, 90},
  };
}

}  // namespace

FilesTable::FilesTable(AppState& state, bool /*showKind: the columns are the same either way*/, QWidget* parent)
    : QWidget(parent),
      state_(state),
      taking_(new BackgroundWork(this, BackgroundWork::Deliver::newest, BackgroundWork::ownThread)),
      sorting_(new BackgroundWork(this, BackgroundWork::Deliver::newest, BackgroundWork::ownThread)) {
  setObjectName(QLatin1String(names::filesTable));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  table_ = new NodeTable(filesColumns(), 40, state.safety(), this);
  table_->setObjectName(QLatin1String(names::filesTableView));
  //: Accessible name of the files list (noun, plural).
  table_->setAccessibleName(tr("Files"));
  layout->addWidget(table_, 1);
  bar_ = new SelectionBar(this);
  layout->addWidget(bar_);
  quickLook_ = new QuickLookBinding(this, state.environment().places.home);

  table_->setSortRunner([this](std::shared_ptr<const std::vector<FileNode*>> nodes, const SortOrder& order,
                               NodeTable::SortDone done) { sort(std::move(nodes), order, std::move(done)); });

  table_->onSpace = [this] {
    const auto nodes = table_->selectedNodes();
    if (nodes.empty()) return false;
    quickLook_->toggle(PreviewTarget{nodes.front()->path(), nodes.front()->isDirectory});
    return true;
  };
  table_->onPrimary = [](const std::vector<FileNode*>& nodes) {
    if (nodes.empty()) return;
    if (auto& reveal = UiServices::shared().revealInFileManager) reveal(nodes.front()->path());
  };
  table_->onContextMenu = [this](const std::vector<FileNode*>& nodes, const QPoint& pos) {
    if (nodes.empty()) return;
    auto* menu = new NodeContextMenu(
        state_, nodes, [this](const PreviewTarget& t) { quickLook_->present(t); }, table_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(pos);
  };
  connect(table_, &NodeTable::nodeSelectionChanged, this, &FilesTable::updateBar);
  connect(bar_, &SelectionBar::clearRequested, table_, &NodeTable::clearNodeSelection);
  connect(bar_, &SelectionBar::actionRequested, this,
          [this] { NodeContextMenu::requestDeletion(state_, table_->selectedNodes()); });
  connect(table_, &PaintedTable::deleteRequested, this, [this] {
    const auto nodes = table_->nodesForKeys();
    if (!nodes.empty()) NodeContextMenu::requestDeletion(state_, nodes);
  });
  // A preview of a file that a deletion took away closes.
  connect(&state_, &AppState::scanChanged, quickLook_, &QuickLookBinding::closeIfGone);
  updateBar();
}

void FilesTable::setNodes(const std::vector<FileNode*>& given) {
  if (given.size() <= backgroundRows_) {
    taking_->drop();
    showRows(rowsOf(given));
    return;
  }
  setSharedNodes(std::make_shared<const std::vector<FileNode*>>(given));
}

void FilesTable::setSharedNodes(std::shared_ptr<const std::vector<FileNode*>> given) {
  if (!given || given->size() <= backgroundRows_) {
    taking_->drop();
    showRows(rowsOf(given ? *given : std::vector<FileNode*>()));
    return;
  }
  taking_->run<Rows>([given, tree = shownTree()] { return rowsOf(*given); },
                     [this](Rows& rows) { showRows(std::move(rows)); });
}

FilesTable::Rows FilesTable::rowsOf(const std::vector<FileNode*>& given) {
  Rows rows;
  rows.nodes.reserve(given.size());
  rows.serials.reserve(given.size());
  // A file inside a deleted folder is gone too, even while its own flag is clear.
  GoneFiles gone;
  int64_t largest = 0;
  for (FileNode* n : given) {
    if (gone(*n)) continue;
    rows.nodes.push_back(n);
    rows.serials.push_back(n->serial);
    largest = std::max<int64_t>(largest, get(n->size));
  }
  rows.largest = rows.nodes.empty() ? 1 : std::max<int64_t>(largest, 1);
  return rows;
}

void FilesTable::showRows(Rows rows) {
  largest_ = rows.largest;
  table_->restrictSelection(rows.serials);
  table_->setPreparedNodes(std::move(rows.nodes), std::move(rows.serials));
  table_->nodeModel()->setScale(largest_, 0);
  updateBar();
}

std::shared_ptr<FileTree> FilesTable::shownTree() const { return state_.scan() ? state_.scan()->tree : nullptr; }

void FilesTable::sort(std::shared_ptr<const std::vector<FileNode*>> nodes, const SortOrder& order,
                      std::function<void(std::vector<FileNode*>, bool whole)> done) {
  if (nodes->size() <= backgroundRows_) {
    sorting_->drop();
    std::vector<FileNode*> rows = *nodes;
    sortNodes(rows, order);
    done(std::move(rows), true);
    return;
  }
  // The first rows are shown as soon as they are known, the rest once the whole list is sorted;
  // a newer list or order stops this sort. The nodes belong to the scan on screen; the sort keeps
  // its tree alive in case a new scan replaces it meanwhile (the table then drops this result).
  using Rows = std::vector<FileNode*>;
  sorting_->runInSteps<Rows, Rows>(
      [nodes, order, tree = shownTree()](const BackgroundWork::Steps<Rows>& steps) {
        steps.post(firstRowsSorted(*nodes, order));
        Rows rows = *nodes;
        sortNodes(rows, order, kSortPartSize, steps.stale);
        return rows;
      },
      [done](Rows& first) { done(std::move(first), false); }, [done](Rows& sorted) { done(std::move(sorted), true); });
}

bool FilesTable::isBusy() const { return taking_->busy() || sorting_->busy(); }

bool FilesTable::showsLatest() const { return !taking_->busy() && table_->showsLatest(); }

void FilesTable::updateBar() { bar_->setValues(SelectionBar::deletionValues(table_->selectedNodes())); }

}  // namespace tolvex
