/*
 * Shows the stored exclusion paths in a list and changes them only through AppState: adding goes
 * through the folder chooser and exclusionsAdding, removing goes through exclusionsRemoving on the
 * remembered selection. Every change comes back through AppState::changed into refresh, which
 * rebuilds the list model only when the stored paths differ from paths_. The selected path is kept
 * in selection_ as the stored string, not as a row, so it outlives a model reset and is selected
 * again while still listed. The remove button's enabled state follows selection_.
 */
#include "shell/ExclusionsSettings.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QLabel>
#include <QPointer>
#include <QStringListModel>
#include <QToolButton>
#include <algorithm>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/services/UiServices.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "model/DisplayPath.h"
#include "shell/ExclusionsSettingsList.h"
#include "shell/logic/SettingsChoices.h"

namespace tolvex {

namespace {

// An icon-only button at the settings' fixed size; the tip doubles as the accessible name, as the
// button shows no text.
QToolButton* symbolButton(const QString& symbol, const char* name, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setIcon(Symbols::icon(symbol, 14));
  button->setIconSize(QSize(14, 14));
  button->setFixedSize(26, 22);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  Symbols::tag(button, symbol);
  return button;
}

// Display text for each stored path, in the same order, so model row i always stands for
// paths_[i].
QStringList shownPaths(const std::vector<std::string>& paths, const std::string& home) {
  QStringList lines;
  for (const std::string& path : paths) lines << QString::fromStdString(displayPath(path, home));
  return lines;
}

}  // namespace

ExclusionsSettings::ExclusionsSettings(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QLatin1String(names::settingsExclusions));
  // build must come before refresh, which fills model_ and sets remove_'s state.
  build();
  refresh();
  connect(&state_, &AppState::changed, this, &ExclusionsSettings::refresh);
}

void ExclusionsSettings::build() {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(20, 16, 20, 16);
  page->setSpacing(10);
  auto* intro = new QLabel(tr("Folders and files Tolvex never scans or suggests deleting."), this);
  intro->setWordWrap(true);
  Theme::setForeground(intro, Tone::secondary);
  page->addWidget(intro);

  model_ = new QStringListModel(this);
  list_ = new ExclusionsList(this);
  list_->setObjectName(QLatin1String(names::exclusionsList));
  //: Accessible name of the list of what scans skip.
  list_->setAccessibleName(tr("Excluded folders and files"));
  list_->setModel(model_);
  page->addWidget(list_, 1);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    // With no row selected, paths_.size() serves as an index that fails the bound check below, so
    // selection_ is cleared; with 3 paths and nothing selected, row is 3, which is not below 3.
    const size_t row = rows.isEmpty() ? paths_.size() : static_cast<size_t>(rows.first().row());
    if (row < paths_.size())
      selection_ = paths_[row];
    else
      selection_.reset();
    remove_->setEnabled(selection_.has_value());
  });

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(4);
  //: Button (verb phrase).
  add_ = symbolButton(QStringLiteral("plus"), names::exclusionsAdd, tr("Add a Folder…"), this);
  //: Button (verb).
  remove_ = symbolButton(QStringLiteral("minus"), names::exclusionsRemove, tr("Remove"), this);
  remove_->setEnabled(false);
  buttons->addWidget(add_);
  buttons->addWidget(remove_);
  message_ = new QLabel(this);
  message_->setObjectName(QLatin1String(names::exclusionsMessage));
  message_->setWordWrap(true);
  Theme::setTextStyle(message_, TextStyle::caption);
  Theme::setForeground(message_, Theme::danger());
  message_->hide();
  buttons->addSpacing(8);
  buttons->addWidget(message_, 1);
  buttons->addStretch();
  page->addLayout(buttons);
  connect(add_, &QToolButton::clicked, this, &ExclusionsSettings::addFolder);
  connect(remove_, &QToolButton::clicked, this, &ExclusionsSettings::removeSelected);
}

void ExclusionsSettings::addFolder() {
  auto& choose = UiServices::shared().chooseFolder;
  // With no chooser service set up, the plus button does nothing.
  if (!choose) return;
  // The chooser answers later; the QPointer makes the callback do nothing if this page was
  // destroyed meanwhile, and a null path (chooser dismissed) adds nothing.
  QPointer<ExclusionsSettings> self(this);
  //: Button of the folder chooser (verb): exclude the chosen folder.
  choose(this, tr("Exclude"), state_.environment().places.home, [self](std::optional<std::string> path) {
    if (self && path) self->addChosen(*path);
  });
}

void ExclusionsSettings::addChosen(const std::string& path) {
  const std::optional<QString> stored = exclusionsAdding(state_.excludedPaths(), path);
  // An empty result from exclusionsAdding is the refusal; on success the call also hides an
  // earlier message.
  showRefusal(!stored);
  if (stored) state_.setExcludedRaw(*stored);
}

void ExclusionsSettings::removeSelected() {
  // Removing always clears a refusal left from an earlier add.
  showRefusal(false);
  state_.setExcludedRaw(exclusionsRemoving(state_.excludedPaths(), selection_));
}

void ExclusionsSettings::showRefusal(bool refused) {
  message_->setText(refused ? tr("That folder can’t be excluded: its path holds a line break or characters that "
                                 "aren’t text, so it can’t be stored in the list.")
                            : QString());
  message_->setVisible(refused);
}

void ExclusionsSettings::refresh() {
  std::vector<std::string> paths = state_.excludedPaths();
  // Comparing first leaves the model and the view's selection untouched when AppState changes
  // something other than the exclusions.
  if (paths != paths_) {
    paths_ = std::move(paths);
    // A reset drops the view's selection without a signal; the selected path is kept and shown
    // again when it is still listed.
    model_->setStringList(shownPaths(paths_, state_.environment().places.home));
    select(selection_);
  }
  remove_->setEnabled(selection_.has_value());
}

void ExclusionsSettings::select(const std::optional<std::string>& path) {
  // A path no longer listed leaves selection_ as it is while the view shows nothing selected.
  if (!path) return;
  const auto found = std::find(paths_.begin(), paths_.end(), *path);
  if (found == paths_.end()) return;
  const int row = static_cast<int>(found - paths_.begin());
  // Blocking the selection model's signals keeps the selectionChanged handler from rewriting
  // selection_; the view misses them as well, hence the explicit viewport update.
  const QSignalBlocker block(list_->selectionModel());
  list_->selectionModel()->select(model_->index(row), QItemSelectionModel::ClearAndSelect);
  list_->setCurrentIndex(model_->index(row));
  list_->viewport()->update();
}

}  // namespace tolvex
