/*
 * Builds the Explorer screen: a stack whose faces are the scan prompt or the content, and content
 * made of a header (breadcrumbs, mode picker, title row, category bar), a stack holding the list
 * page and the map page, and a selection bar. refresh reads the folder stack from AppState: an
 * empty stack shows the prompt, otherwise every widget is filled from the last folder, and the
 * mode decides whether the category bar or the map and its side panel are fed. open and goUp
 * change only the stack in AppState and touch no widget themselves. The mode is stored in settings
 * and read back at construction.
 */
#include "views/analysis/ExplorerView.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/ScanTargetInfo.h"
#include "app/components/ElidedLabel.h"
#include "app/components/FocusRing.h"
#include "app/components/SegmentedBar.h"
#include "app/components/SelectionBar.h"
#include "app/screen/PendingScreen.h"
#include "app/screen/ScanPromptHost.h"
#include "app/services/UiServices.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "views/analysis/Breadcrumbs.h"
#include "views/analysis/MapSidePanel.h"
#include "views/analysis/NodeContextMenu.h"
#include "views/analysis/NodeTable.h"
#include "views/analysis/QuickLook.h"
#include "views/analysis/SunburstView.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {
namespace {

// How many of the largest children the list mode's category bar shows.
constexpr int kSegmentCount = 12;

// Each entry gives the column, its header, its sort key and two widths; the share column sorts by
// size since the share follows the size, and the risk column has no sort key.
std::vector<NodeColumnDef> explorerColumns() {
  return {
      //: Column header in the Explorer's list; keep it short.
      {NodeColumn::name, ExplorerView::tr("Name"), NodeKey::name, 220, 340},
      //: Column header in the Explorer's list; keep it short.
      {NodeColumn::size, ExplorerView::tr("Size"), NodeKey::size, 150, 200},
      //: Column header in the Explorer's list; keep it short. The share of the parent folder's size; a narrow column.
      {NodeColumn::percent, ExplorerView::tr("%"), NodeKey::size, 50, 50},
      //: Column header in the Explorer's list; keep it short. A count of files (noun, plural).
      {NodeColumn::files, ExplorerView::tr("Files"), NodeKey::fileCount, 60, 80},
      //: Column header in the Explorer's list; keep it short. The storage category.
      {NodeColumn::category, ExplorerView::tr("Category"), NodeKey::category, 90, 140},
      //: Column header in the Explorer's list; keep it short. The date of last change.
      {NodeColumn::modified, ExplorerView::tr("Modified"), NodeKey::modified, 80, 100},
      //: Column header in the Explorer's list; keep it short. The risk badge.
      {NodeColumn::risk, ExplorerView::tr("Risk"), std::nullopt, 80, 90},
  };
}

// The mode picker's frame: the segments on a faint capsule.
class PickerFrame : public QWidget {
 public:
  explicit PickerFrame(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 7, 7);
    // A rounded capsule of radius 7 filled with the primary colour at 0.07 strength, behind the
    // segments.
    painter.fillPath(shape, Theme::primary(palette(), 0.07));
  }
};

// The gap between a smaller text's baseline and a larger one's, so labels aligned at their bottom
// edges share one baseline.
int descentGap(const QFont& large, const QFont& small) {
  // Used as a bottom margin on the smaller label, e.g. descents of 6 and 4 give 2 pixels; a
  // smaller font with the larger descent gives 0, not a negative margin.
  return std::max(0, QFontMetrics(large).descent() - QFontMetrics(small).descent());
}

}  // namespace

QString rawValue(ExplorerMode mode) {
  // Round-trips with explorerModeFromRaw, which reads any text other than "map" as list.
  return mode == ExplorerMode::map ? QStringLiteral("map") : QStringLiteral("list");
}

ExplorerMode explorerModeFromRaw(const QString& raw) {
  return raw == QLatin1String("map") ? ExplorerMode::map : ExplorerMode::list;
}

// ---- Picker -------------------------------------------------------------------------------------

PickerSegment::PickerSegment(const QString& text, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol) {
  setText(text);
  // One stop in the Tab order, on the chosen segment; the arrows choose another.
  setCheckable(true);
  setAutoExclusive(true);
  setFont(Theme::font(TextStyle::callout));
  setCursor(Qt::PointingHandCursor);
  // Tab only, so a click does not move focus onto a segment.
  setFocusPolicy(Qt::TabFocus);
  Symbols::tag(this, symbol);
}

QSize PickerSegment::sizeHint() const {
  const QFontMetrics fm(font());
  // Icon 14, gap 6, the text and 20 of padding across; the text's height plus 8 down. The same 14
  // and 6 place the icon and text in paintEvent.
  return {fm.horizontalAdvance(text()) + 14 + 6 + 20, fm.height() + 8};
}

void PickerSegment::keyPressEvent(QKeyEvent* event) {
  // The arrows choose the segment beside this one, as in any segmented control.
  const int key = event->key();
  // Any modifier but the keypad flag, or any key but an arrow, gets the default handling; the
  // keypad flag is let through because keypad arrows carry it.
  if (event->modifiers() & ~Qt::KeypadModifier ||
      (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down))
    return QAbstractButton::keyPressEvent(event);
  // Right and Down move forward, except in right-to-left layouts where the comparison flips, e.g.
  // Left under right-to-left gives false != true, forward.
  const bool forward = (key == Qt::Key_Right || key == Qt::Key_Down) != (layoutDirection() == Qt::RightToLeft);
  // The parent's direct PickerSegment children, in the parent's child order.
  const auto siblings = parentWidget()->findChildren<PickerSegment*>(Qt::FindDirectChildrenOnly);
  const auto at = siblings.indexOf(this);
  const auto next = forward ? at + 1 : at - 1;
  // At either end nothing wraps and the key is swallowed.
  if (next < 0 || next >= siblings.size()) return;
  PickerSegment* other = siblings[next];
  other->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  // click checks the segment, which unchecks its auto-exclusive sibling, and emits clicked, which
  // reaches setMode.
  other->click();
}

void PickerSegment::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& pal = palette();
  if (isChecked()) {
    QPainterPath shape;
    // Inset by half a pixel so the one-pixel outline falls on pixel centres.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // Dark palettes get a primary tint; light ones plain white.
    const QColor fill = Theme::isDark(pal) ? Theme::primary(pal, 0.18) : QColor(Qt::white);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(Theme::primary(pal, 0.08), 1));
    painter.drawPath(shape);
  }
  const QColor color = isChecked() ? Theme::primary(pal) : Theme::secondary(pal);
  const QFontMetrics fm(font());
  const int content = 14 + 6 + fm.horizontalAdvance(text());
  // Centres the icon and text block; on a segment narrower than the block x goes negative and the
  // content is cut on both sides.
  const int x = (width() - content) / 2;
  Symbols::paint(&painter, QRectF(x, (height() - 14) / 2.0, 14, 14), symbol_, color);
  painter.setFont(font());
  painter.setPen(color);
  // The text starts 20 after x: the 14 of the icon and the 6 of the gap.
  painter.drawText(QRect(x + 20, 0, width() - x - 20, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
  if (showsFocusRing(this)) paintFocusRing(&painter, QRectF(rect()), 5, pal);
}

// ---- Screen -------------------------------------------------------------------------------------

ExplorerView::ExplorerView(AppState& state, QWidget* parent)
    : Screen(state, parent),
      mode_(explorerModeFromRaw(state.settings().stringValue(keys::explorerMode, QStringLiteral("list")))) {
  setObjectName(QLatin1String(names::explorerView));
  pageLayout_ = ambientPage();
  // The faces stack lives in the ambient page's own widget.
  QWidget* page = pageLayout_->parentWidget();
  faces_ = new QStackedWidget(page);
  pageLayout_->addWidget(faces_);
  quickLook_ = new QuickLookBinding(this, state.environment().places.home);
  buildContent();
  // The tree may be replaced by a new scan: the rows and the map let go of the old nodes at once,
  // before anything can paint them.
  connect(&state, &AppState::scanChanged, this, [this] { refreshNow(); });
  // A preview of a file that a deletion took away closes.
  connect(&state, &AppState::scanChanged, quickLook_, &QuickLookBinding::closeIfGone);
}

void ExplorerView::buildContent() {
  content_ = new QWidget(faces_);
  content_->setObjectName(QLatin1String(names::explorerContent));
  faces_->addWidget(content_);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildHeader());
  column->addWidget(buildModes(), 1);
  selectionBar_ = new SelectionBar(content_);
  column->addWidget(selectionBar_);
  // Wiring needs the table, the map and the selection bar built; applyMode needs the picker
  // buttons and both pages.
  wireContent();
  applyMode();
}

// Breadcrumbs and the mode picker, the title row, the category bar.
QWidget* ExplorerView::buildHeader() {
  auto* header = new QWidget(content_);
  auto* headerLayout = new QVBoxLayout(header);
  headerLayout->setContentsMargins(24, 24, 24, 24);
  headerLayout->setSpacing(14);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  breadcrumbs_ = new Breadcrumbs(state(), header);
  top->addWidget(breadcrumbs_, 1, Qt::AlignVCenter);
  auto* picker = new PickerFrame(header);
  picker->setObjectName(QLatin1String(names::explorerModePicker));
  auto* pickerLayout = new QHBoxLayout(picker);
  pickerLayout->setContentsMargins(2, 2, 2, 2);
  pickerLayout->setSpacing(2);
  //: View switch (noun): the list view.
  listButton_ = new PickerSegment(tr("List"), QStringLiteral("list.bullet"), picker);
  listButton_->setObjectName(QLatin1String(names::explorerModeList));
  //: View switch (noun): the map view (a sunburst chart).
  mapButton_ = new PickerSegment(tr("Map"), QStringLiteral("chart.pie"), picker);
  mapButton_->setObjectName(QLatin1String(names::explorerModeMap));
  pickerLayout->addWidget(listButton_);
  pickerLayout->addWidget(mapButton_);
  connect(listButton_, &QAbstractButton::clicked, this, [this] { setMode(ExplorerMode::list); });
  connect(mapButton_, &QAbstractButton::clicked, this, [this] { setMode(ExplorerMode::map); });
  top->addWidget(picker, 0, Qt::AlignVCenter);
  headerLayout->addLayout(top);
  headerLayout->addLayout(buildTitleRow(header));
  segments_ = new SegmentedBar({}, 0, 14, header);
  segments_->setObjectName(QLatin1String(names::explorerSegments));
  headerLayout->addWidget(segments_);
  return header;
}

// The folder's name, its size and its file count, on one baseline.
QHBoxLayout* ExplorerView::buildTitleRow(QWidget* header) {
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(10);
  const QFont titleFont = Theme::systemFont(24, QFont::Bold);
  title_ = new ElidedLabel(QString(), header);  // a long folder name is cut, never pushes the row
  title_->setObjectName(QLatin1String(names::explorerTitle));
  title_->setFont(titleFont);
  title_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  size_ = new QLabel(header);
  size_->setObjectName(QLatin1String(names::explorerSize));
  size_->setFont(Theme::monospacedDigitFont(TextStyle::title3));
  Theme::setForeground(size_, Tone::secondary);
  // Bottom alignment lines up the labels' bottom edges; this margin lifts the label's baseline
  // onto the title's.
  size_->setContentsMargins(0, 0, 0, descentGap(titleFont, size_->font()));
  files_ = new QLabel(header);
  files_->setObjectName(QLatin1String(names::explorerFiles));
  files_->setFont(Theme::font(TextStyle::body));
  Theme::setForeground(files_, Tone::secondary);
  // The same lift for the file count, measured against its own font.
  files_->setContentsMargins(0, 0, 0, descentGap(titleFont, files_->font()));
  titleRow->addWidget(title_, 0, Qt::AlignBottom);
  titleRow->addWidget(size_, 0, Qt::AlignBottom);
  titleRow->addStretch(1);
  titleRow->addWidget(files_, 0, Qt::AlignBottom);
  return titleRow;
}

// The list and the map, one shown at a time.
QWidget* ExplorerView::buildModes() {
  modes_ = new QStackedWidget(content_);
  listPage_ = new QWidget(modes_);
  auto* listLayout = new QVBoxLayout(listPage_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  table_ = new NodeTable(explorerColumns(), 30, state().safety(), listPage_);
  table_->setObjectName(QLatin1String(names::explorerTable));
  //: Accessible name of the item list (noun, plural).
  table_->setAccessibleName(tr("Items"));
  listLayout->addWidget(table_, 1);
  smallFiles_ = new QLabel(listPage_);
  smallFiles_->setObjectName(QLatin1String(names::explorerSmallFiles));
  smallFiles_->setFont(Theme::font(TextStyle::caption));
  Theme::setForeground(smallFiles_, Tone::secondary);
  smallFiles_->setContentsMargins(24, 6, 24, 6);
  listLayout->addWidget(smallFiles_);
  modes_->addWidget(listPage_);

  mapPage_ = new QWidget(modes_);
  auto* mapLayout = new QHBoxLayout(mapPage_);
  mapLayout->setContentsMargins(24, 0, 24, 24);
  mapLayout->setSpacing(20);
  map_ = new SunburstView(kMapDepth, mapPage_);
  mapLayout->addWidget(map_, 1);
  sidePanel_ = new MapSidePanel(state().safety(), mapPage_);
  mapLayout->addWidget(sidePanel_, 0, Qt::AlignVCenter);
  modes_->addWidget(mapPage_);
  return modes_;
}

void ExplorerView::wireContent() {
  // The callback returns whether Space was used, which is false when nothing is selected.
  table_->onSpace = [this] { return spacePressed(); };
  table_->onPrimary = [this](const std::vector<FileNode*>& nodes) { primaryAction(nodes); };
  table_->onContextMenu = [this](const std::vector<FileNode*>& nodes, const QPoint& pos) { contextMenu(nodes, pos); };
  connect(table_, &NodeTable::nodeSelectionChanged, this, &ExplorerView::updateSelectionBar);
  connect(selectionBar_, &SelectionBar::clearRequested, table_, &NodeTable::clearNodeSelection);
  connect(selectionBar_, &SelectionBar::actionRequested, this, &ExplorerView::deleteSelection);
  // The deletion key works on the table's key nodes and does nothing when there are none.
  connect(table_, &PaintedTable::deleteRequested, this, [this] {
    const auto nodes = table_->nodesForKeys();
    if (!nodes.empty()) NodeContextMenu::requestDeletion(state(), nodes);
  });
  connect(map_, &SunburstView::openRequested, this, [this](FileNode* folder) { open(folder); });
  connect(map_, &SunburstView::upRequested, this, &ExplorerView::goUp);
  connect(map_, &SunburstView::hoverChanged, this, &ExplorerView::setMapFocus);
  connect(map_, &SunburstView::contextMenuRequested, this,
          [this](FileNode* node, const QPoint& pos) { contextMenu({node}, pos); });
}

void ExplorerView::showPrompt() {
  // A prompt already on show is kept rather than rebuilt on every refresh.
  if (prompt_ && faces_->currentWidget() == prompt_) return;
  // A stale prompt that is not on show is disposed of before a new one is made; `prompt_` is a
  // QPointer, so it empties once the prompt is deleted.
  if (prompt_) prompt_->deleteLater();
  prompt_ = makeScanPrompt(state(), PendingScreen::promptTitle(AppSection::explorer),
                           PendingScreen::promptMessage(AppSection::explorer), faces_);
  prompt_->setObjectName(QLatin1String(names::explorerPrompt));
  faces_->addWidget(prompt_);
  faces_->setCurrentWidget(prompt_);
  // Both views let go of their nodes while the prompt is up.
  map_->setRoot(nullptr);
  table_->setNodes({});
}

void ExplorerView::showContent() {
  // Already on the content, nothing changes.
  if (faces_->currentWidget() == content_) return;
  faces_->setCurrentWidget(content_);
  if (prompt_) {
    // Taken out of the stack before its deletion so the stack no longer holds it.
    faces_->removeWidget(prompt_);
    prompt_->deleteLater();
  }
}

void ExplorerView::refresh() {
  const auto& stack = state().explorerStack();
  if (stack.empty()) {
    showPrompt();
    return;
  }
  showContent();
  FileNode* current = stack.back();
  const int64_t revision = state().revision();
  if (revision != shownRevision_) {
    // The screen's fields outlive a deletion; the map focus goes only with its node or its tree (a
    // replaced tree is told by its root's serial, never by touching the old node).
    const uint64_t root = state().scan() ? state().scan()->root->serial : 0;
    if (root != shownRoot_ || (mapFocus_ && mapFocus_->isGone())) mapFocus_ = nullptr;
    shownRoot_ = root;
    shownRevision_ = revision;
  }
  // The target of the finished scan wins over the target currently chosen.
  const ScanTarget target = state().scannedTarget() ? *state().scannedTarget() : state().scanTarget();
  const int64_t size = get(current->size);
  title_->setText(folderTitle(*current, target));
  title_->setToolTip(title_->text());
  size_->setText(bytesText(size));
  files_->setText(fileCountText(get(current->fileCount)));
  breadcrumbs_->refresh();

  // The first value never falls below 1, e.g. an empty folder passes (1, 0).
  table_->nodeModel()->setScale(std::max<int64_t>(size, 1), size);
  table_->setNodes(shownChildren(*current), revision);
  const int64_t smallCount = get(current->smallFilesCount);
  // The small-files caption shows only when at least one small file was counted.
  smallFiles_->setVisible(smallCount >= 1);
  if (smallCount >= 1) smallFiles_->setText(smallFilesText(*current));

  // Only the visible mode is fed; list mode empties the map so it keeps no node, and map mode
  // leaves the category bar as it was.
  if (mode_ == ExplorerMode::list) {
    std::vector<Segment> segments;
    for (const FileNode* child : largestChildren(*current, kSegmentCount, false)) {
      const QString name = QString::fromUtf8(child->name);
      segments.push_back(Segment{name, name, get(child->size), Theme::colorFor(get(child->bucket))});
    }
    // The whole folder's size is the bar's total, so the share not covered by the largest children
    // remains part of the total.
    segments_->setSegments(std::move(segments), size);
    map_->setRoot(nullptr);
  } else {
    map_->setRoot(current);
    sidePanel_->showFolder(*current, mapFocus_);
  }
  updateSelectionBar();
  // The table takes focus once per screen, the first time a refresh runs while visible in list
  // mode.
  if (!focusedOnce_ && isVisible() && mode_ == ExplorerMode::list) {
    focusedOnce_ = true;
    table_->setFocus(Qt::OtherFocusReason);
  }
}

void ExplorerView::applyMode() {
  // Keeps the picker's checks, the category bar and the shown page in step with `mode_`, without
  // saving or refilling anything.
  listButton_->setChecked(mode_ == ExplorerMode::list);
  mapButton_->setChecked(mode_ == ExplorerMode::map);
  segments_->setVisible(mode_ == ExplorerMode::list);
  modes_->setCurrentWidget(mode_ == ExplorerMode::list ? listPage_ : mapPage_);
}

void ExplorerView::setMode(ExplorerMode mode) {
  // Only a change is written to settings, but applyMode and refreshNow run always, so clicking the
  // chosen segment still refreshes.
  if (mode != mode_) {
    mode_ = mode;
    state().settings().setString(keys::explorerMode, rawValue(mode));
  }
  applyMode();
  refreshNow();
}

std::vector<FileNode*> ExplorerView::selectedNodes() const { return table_->selectedNodes(); }

void ExplorerView::open(FileNode* folder) {
  if (!folder) return;
  // The selection and map focus belong to the folder being left, so both are cleared before the
  // stack changes.
  table_->clearNodeSelection();
  mapFocus_ = nullptr;
  // The stack is copied, extended and set back as a whole.
  auto stack = state().explorerStack();
  stack.push_back(folder);
  state().setExplorerStack(std::move(stack));
}

void ExplorerView::goUp() {
  auto stack = state().explorerStack();
  // A stack of one (the scan root) or none is left as it is.
  if (stack.size() <= 1) return;
  mapFocus_ = nullptr;
  stack.pop_back();
  state().setExplorerStack(std::move(stack));
}

void ExplorerView::deleteSelection() { NodeContextMenu::requestDeletion(state(), selectedNodes()); }

bool ExplorerView::spacePressed() {
  const auto nodes = selectedNodes();
  if (nodes.empty()) return false;
  // Only the first selected node is previewed.
  quickLook_->toggle(PreviewTarget{nodes.front()->path(), nodes.front()->isDirectory});
  return true;
}

void ExplorerView::primaryAction(const std::vector<FileNode*>& nodes) {
  if (nodes.empty()) return;
  FileNode* first = nodes.front();
  // A package is handled like a file: it is revealed rather than opened.
  if (first->isDirectory && !first->isPackage) {
    open(first);
  } else if (auto& reveal = UiServices::shared().revealInFileManager) {
    reveal(first->path());
  }
}

void ExplorerView::contextMenu(const std::vector<FileNode*>& nodes, const QPoint& globalPos) {
  if (nodes.empty()) return;
  auto* menu = new NodeContextMenu(
      state(), nodes, [this](const PreviewTarget& t) { quickLook_->present(t); },
      mode_ == ExplorerMode::map ? static_cast<QWidget*>(map_) : table_);
  // The menu deletes itself once closed; popup shows it without waiting for a choice.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

void ExplorerView::setMapFocus(FileNode* node) {
  mapFocus_ = node;
  const auto& stack = state().explorerStack();
  // The side panel is redrawn only in map mode with a folder open; otherwise the focus is just
  // stored for the next refresh.
  if (mode_ == ExplorerMode::map && !stack.empty()) sidePanel_->showFolder(*stack.back(), mapFocus_);
}

// The bar's values come from the selected rows, recomputed on each selection change and refresh.
void ExplorerView::updateSelectionBar() { selectionBar_->setValues(SelectionBar::deletionValues(selectedNodes())); }

}  // namespace tolvex
