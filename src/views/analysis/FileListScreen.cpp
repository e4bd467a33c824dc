/*
 * Shows either a scan prompt or a content page (header, filter bar, file table), swapping the two
 * in a stacked widget depending on whether a scan exists. refresh picks the face, pushes the
 * subclass's filter into the bar, and calls requestList. requestList filters small scans inline
 * and large ones on listWork_; a background result is shown only if the scan tree it was built
 * from is still current. showList keeps the list in a shared pointer that the table and any
 * running export also hold. exportList asks for a path, and writeExport writes the CSV on
 * exportWork_, reporting a nonzero error code in a message box.
 */
#include "views/analysis/FileListScreen.h"

#include <QMessageBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cstring>

#include "app/AppState.h"
#include "app/BackgroundWork.h"
#include "app/ObjectNames.h"
#include "app/components/EmptyNote.h"
#include "app/components/PageHeader.h"
#include "app/screen/PendingScreen.h"
#include "app/screen/ScanPromptHost.h"
#include "app/services/UiServices.h"
#include "platform/AtomicFile.h"
#include "views/analysis/FilesTable.h"
#include "views/analysis/NodeTable.h"
#include "views/analysis/logic/CsvExport.h"

namespace tolvex {

FileListScreen::FileListScreen(AppState& state, AppSection section, const QString& title, const QString& subtitle,
                               FilterBar::Config barConfig, QWidget* parent)
    : Screen(state, parent),
      section_(section),
      listWork_(new BackgroundWork(this, BackgroundWork::Deliver::newest, BackgroundWork::ownThread)),
      exportWork_(new BackgroundWork(this, BackgroundWork::Deliver::newest, BackgroundWork::ownThread)) {
  QVBoxLayout* pageLayout = ambientPage();
  QWidget* page = pageLayout->parentWidget();
  // Holds the content page and, while there is no scan, the prompt; only one of them is current at
  // a time.
  faces_ = new QStackedWidget(page);
  pageLayout->addWidget(faces_);

  content_ = new QWidget(faces_);
  content_->setObjectName(QLatin1String(names::fileListContent));
  faces_->addWidget(content_);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(14);
  header_ = new PageHeader(title, subtitle, content_);
  header_->setContentsMargins(24, 24, 24, 0);
  column_->addWidget(header_);
  // The bar needs the home folder to show a folder filter's path in its shorter display form.
  barConfig.home = state.environment().places.home;
  bar_ = new FilterBar(std::move(barConfig), content_);
  bar_->setContentsMargins(24, 0, 24, 0);
  column_->addWidget(bar_);
  table_ = new FilesTable(state, true, content_);
  column_->addWidget(table_, 1);
  emptyNote_ = EmptyNote::over(table_->table(), QStringLiteral("magnifyingglass"));

  connect(bar_, &FilterBar::filterEdited, this, [this](const FileFilter& filter) { storeFilter(filter); });
  connect(bar_, &FilterBar::exportRequested, this, &FileListScreen::exportList);
  // A new scan replaces the tree: the rows let go of the old nodes at once, before anything can
  // paint them, even while the new list is still being made.
  connect(&state, &AppState::scanChanged, this, [this] {
    const auto& scan = this->state().scan();
    // Rows are cleared only when they came from a different tree, so an edit within the same tree
    // keeps the old rows visible until the new list arrives.
    if (shownTree_ && (!scan || scan->tree.get() != shownTree_)) clearList();
    scheduleRefresh();
  });
}

int FileListScreen::barIndex() const { return column_->indexOf(bar_); }
int FileListScreen::tableIndex() const { return column_->indexOf(table_); }

bool FileListScreen::isWorking() const { return listWork_->busy() || exportWork_->busy() || table_->isBusy(); }

bool FileListScreen::showsLatest() const { return !listWork_->busy() && table_->showsLatest(); }

void FileListScreen::showPrompt() {
  // A prompt already on screen is kept, so repeated refreshes without a scan do not rebuild it.
  if (prompt_ && faces_->currentWidget() == prompt_) return;
  if (prompt_) prompt_->deleteLater();
  prompt_ =
      makeScanPrompt(state(), PendingScreen::promptTitle(section_), PendingScreen::promptMessage(section_), faces_);
  prompt_->setObjectName(QLatin1String(names::fileListPrompt));
  faces_->addWidget(prompt_);
  faces_->setCurrentWidget(prompt_);
}

void FileListScreen::showContent() {
  if (faces_->currentWidget() == content_) return;
  faces_->setCurrentWidget(content_);
  if (prompt_) {
    // The prompt is taken out of the stack before its deferred deletion; prompt_ is a QPointer and
    // becomes null once the widget is deleted.
    faces_->removeWidget(prompt_);
    prompt_->deleteLater();
  }
}

void FileListScreen::refresh() {
  const auto& scan = state().scan();
  if (!scan) {
    clearList();
    showPrompt();
    return;
  }
  showContent();
  bar_->setFilter(currentFilter());
  scanShown(*scan);
  requestList(*scan);
}

void FileListScreen::requestList(const ScanResult& scan) {
  const FileFilter filter = currentFilter();
  const std::optional<FileKind> kind = kindLimit();
  const double now = state().environment().clock();
  // The clock enters the inputs only when the filter has an age condition. Without one, two
  // refreshes a minute apart give equal inputs, and the second returns at the next line without
  // filtering again.
  const ListInputs inputs{scan.tree.get(), state().revision(), filter, kind, filter.modifiedOlderThanDays ? now : 0};
  if (listInputs_ == inputs) return;
  listInputs_ = inputs;
  // With the default limit of 20000, a scan of 20000 files is filtered here, while one of 20001
  // goes to the background. Dropping the pending job stops an older background result from
  // replacing this list.
  if (scan.files.size() <= backgroundFiles_) {
    listWork_->drop();
    showList(filteredFiles(scan.files, filter, now, kind));
    return;
  }
  // The job keeps the tree alive while it reads the nodes.
  struct Built {
    FileList list;
    std::shared_ptr<FileTree> tree;
  };
  listWork_->run<Built>(
      [files = sharedFiles(scan), tree = scan.tree, filter, now, kind] {
        return Built{filteredFiles(*files, filter, now, kind), tree};
      },
      [this](Built& built) {
        const auto& current = state().scan();
        // A list built from a tree that has since been replaced is discarded rather than shown.
        if (current && current->tree == built.tree) showList(std::move(built.list));
      });
}

std::shared_ptr<const std::vector<FileNode*>> FileListScreen::sharedFiles(const ScanResult& scan) {
  // The store's own list may change with the tree, so the jobs read a copy of it; one copy serves
  // every filter edit until the tree changes.
  if (!files_ || filesTree_ != scan.tree.get() || filesRevision_ != state().revision()) {
    // The copy is made only when the tree or the revision changed since the last copy.
    files_ = std::make_shared<const std::vector<FileNode*>>(scan.files);
    filesTree_ = scan.tree.get();
    filesRevision_ = state().revision();
  }
  return files_;
}

void FileListScreen::showList(FileList list) {
  list_ = std::make_shared<const FileList>(std::move(list));
  shownTree_ = state().scan() ? state().scan()->tree.get() : nullptr;
  bar_->setResult(static_cast<int64_t>(list_->nodes.size()), list_->totalSize);
  // The aliasing constructor points at the nodes but shares ownership of the whole FileList, so
  // the table keeps it alive without a copy.
  table_->setSharedNodes(std::shared_ptr<const std::vector<FileNode*>>(list_, &list_->nodes));
  showEmptyNote();
  listShown();
}

void FileListScreen::showEmptyNote() {
  const auto& scan = state().scan();
  // The note appears only when a scan exists and the filtered list is empty.
  if (!scan || !list_->nodes.empty()) {
    emptyNote_->hide();
    return;
  }
  const std::optional<FileKind> kind = kindLimit();
  // The count of files of the limiting kind is passed only when a kind limit is set; otherwise it
  // is 0.
  emptyNote_->setTexts(emptyFileListText(currentFilter(), kind, kind ? kindCount(*scan, *kind) : 0));
  emptyNote_->show();
}

void FileListScreen::clearList() {
  listWork_->drop();
  listInputs_.reset();
  // The list is reset to an empty one rather than null, because list() and showEmptyNote
  // dereference list_.
  list_ = std::make_shared<const FileList>();
  shownTree_ = nullptr;
  // Resetting the copy makes the next background job copy the scan's files again.
  files_.reset();
  filesTree_ = nullptr;
  table_->setNodes({});
  emptyNote_->hide();
}

void FileListScreen::exportList() {
  // The rows are the whole list as filtered, in scan order, whatever the table's order.
  std::shared_ptr<const FileList> list = list_;
  // Holding the tree keeps the listed nodes valid while the CSV is written off the UI thread.
  std::shared_ptr<FileTree> tree = state().scan() ? state().scan()->tree : nullptr;
  // The save dialog's callback may run after the screen is gone; the QPointer turns null then, and
  // the callback writes nothing.
  QPointer<FileListScreen> self(this);
  UiServices::shared().chooseSaveFile(window(), state().environment().places.home,
                                      exportName() + QStringLiteral(".csv"),
                                      [self, list, tree](std::optional<std::string> path) {
                                        if (self && path) self->writeExport(*path, list, tree);
                                      });
}

void FileListScreen::writeExport(const std::string& path, std::shared_ptr<const FileList> list,
                                 std::shared_ptr<FileTree> tree) {
  // A long list takes a few seconds to write: the button waits and the pointer says so.
  bar_->setExportEnabled(false);
  setCursor(Qt::BusyCursor);
  // writeFileAtomically returns 0 on success; any other value is an error code that is later
  // passed to strerror.
  exportWork_->run<int>([path, list, tree] { return writeFileAtomically(path, csvText(list->nodes)); },
                        [this, path](int error) {
                          bar_->setExportEnabled(true);
                          unsetCursor();
                          if (error == 0) return;
                          // The file the user asked for does not exist: say so rather than leave them believing it
                          // does.
                          auto* box = new QMessageBox(
                              //: Title of an error box.
                              QMessageBox::Warning, tr("Export Failed"),
                              //: %1 is the file's path, %2 the reason.
                              tr("The list could not be saved to “%1”: %2")
                                  .arg(QString::fromUtf8(path), QString::fromLocal8Bit(std::strerror(error))),
                              QMessageBox::Ok, window());
                          box->setObjectName(QLatin1String(names::exportFailedMessage));
                          // The box deletes itself when closed, and open() shows it without
                          // blocking the callback.
                          box->setAttribute(Qt::WA_DeleteOnClose);
                          box->open();
                        });
}

}  // namespace tolvex
