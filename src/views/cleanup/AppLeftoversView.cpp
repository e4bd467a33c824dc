/*
 * Shows leftover data of applications that are no longer installed, and turns a selection of it
 * into a deletion request. A stacked widget switches between a loading panel and the content,
 * which holds an info note, a RecordTable and a SelectionBar. refresh rebuilds everything from
 * AppState. It sorts the store's leftovers into rows_, notes which rows are folders, hands their
 * paths to the table as row ids, and brings the sort indicator and the selection bar up to date.
 * Every table callback reads rows_ by row index, so rows_ must match the ids last given to
 * setRows.
 */
#include "views/cleanup/AppLeftoversView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <sys/stat.h>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/CellText.h"
#include "app/components/FileIcon.h"
#include "app/components/PageHeader.h"
#include "app/components/SelectionBar.h"
#include "app/components/SymbolView.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "views/cleanup/CleanupPieces.h"
#include "views/cleanup/RecordTable.h"

namespace tolvex {

namespace {

// Height in pixels of each table row.
constexpr int kRowHeight = 28;
// Sort key of each column by index; the Modified column, index 3, has no key, so clicks on its
// header change nothing.
constexpr LeftoverKey kColumnKeys[] = {LeftoverKey::identifier, LeftoverKey::location, LeftoverKey::size};

}  // namespace

AppLeftoversView::AppLeftoversView(AppState& state, QWidget* parent) : Screen(state, parent) {
  setObjectName(QLatin1String(names::leftoversView));
  QVBoxLayout* page = ambientPage();
  page->setSpacing(14);
  page->addWidget(buildHeader());
  faces_ = new QStackedWidget;
  faces_->addWidget(buildLoadingPanel());
  faces_->addWidget(buildContent());
  page->addWidget(faces_, 1);
  // Size is shown descending until the first refresh sets the indicator from sortOrder_.
  table_->setSortIndicator(sizeColumn, false);
}

QWidget* AppLeftoversView::buildHeader() {
  auto* header = new PageHeader(
      tr("App Leftovers"), tr("Data in your home folder from apps that are no longer installed on this computer."));
  search_ = new QPushButton;
  search_->setObjectName(QLatin1String(names::leftoversSearch));
  search_->setAutoDefault(false);
  //: Placeholder of the search field (verb or noun as a field label).
  labelWithSymbol(search_, tr("Search"), QStringLiteral("magnifyingglass"));
  // The search button always searches again, unlike findLeftovers, which searches only when
  // nothing is loaded.
  connect(search_, &QPushButton::clicked, this, &AppLeftoversView::load);
  header->addTrailing(search_);
  return pageHeaderBox(header);
}

QWidget* AppLeftoversView::buildLoadingPanel() {
  loading_ = loadingPanel(tr("Comparing your app data with your installed apps\u2026"), names::leftoversLoading);
  return loading_;
}

// The note on what is listed, the table and the selection bar under it.
QWidget* AppLeftoversView::buildContent() {
  content_ = new QWidget;
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  auto* info = labelWithSymbol(tr("Only the data of Flatpaks and Snaps that are gone, and folders named after an "
                                  "identifier (com.company.app) that don\u2019t match any installed app, are listed. "
                                  "Review them: some may belong to a tool without a visible app."),
                               QStringLiteral("info.circle"));
  info->setObjectName(QLatin1String(names::leftoversInfo));
  info->setTextStyle(TextStyle::callout);
  info->label()->setWordWrap(true);
  Theme::setForeground(info, Tone::secondary);
  auto* infoBox = new QWidget;
  auto* infoMargins = new QVBoxLayout(infoBox);
  infoMargins->setContentsMargins(24, 0, 24, 0);
  infoMargins->addWidget(info);
  column->addWidget(infoBox);

  column->addWidget(buildTable(), 1);
  bar_ = new SelectionBar;
  // Clearing the bar empties the table's selection; the action button asks for deletion of what is
  // selected.
  connect(bar_, &SelectionBar::clearRequested, this, [this] { table_->setSelection({}); });
  connect(bar_, &SelectionBar::actionRequested, this, &AppLeftoversView::deleteLeftovers);
  column->addWidget(bar_);
  return content_;
}

QWidget* AppLeftoversView::buildTable() {
  table_ =
      //: Column header in the leftovers list; keep it short. The app's identifier.
      new RecordTable({RecordColumn{tr("Identifier"), true, 160, 320}, RecordColumn{tr("Location"), true, 110, 220},
                       //: Column header in the leftovers list; keep it short.
                       RecordColumn{tr("Size"), true, 80, 90}, RecordColumn{tr("Modified"), false, 90, 110}},
                      kRowHeight, true, identifierColumn);
  table_->setObjectName(QLatin1String(names::leftoversTable));
  //: Accessible name of the leftovers list (noun, plural).
  table_->setAccessibleName(tr("Leftovers"));
  table_->paintCell = [this](QPainter* painter, const QStyleOptionViewItem& option, int row, int column) {
    paintCell(painter, option, row, column);
  };
  // The folder tells apart two rows of one identifier: the location is read whole, the identifier
  // gives up its room first.
  table_->contentWidth = [this](int column) {
    if (column != locationColumn) return 0;
    const QFontMetrics metrics(Theme::font(TextStyle::body));
    int widest = 0;
    for (size_t row = 0; row < rows_.size(); ++row)
      widest = std::max(widest, metrics.horizontalAdvance(cellText(static_cast<int>(row), column)));
    return widest + 18;
  };
  // The model's text and the painted text come from the same cellText, so both read the same row.
  table_->recordModel()->cellText = [this](int row, int column) { return cellText(row, column); };
  table_->onPrimary = [this](const RecordTable::Paths& paths) { revealSelection(paths); };
  table_->onContextMenu = [this](const RecordTable::Paths& paths, const QPoint& at) {
    // No menu opens without a selection; the menu deletes itself once closed.
    if (paths.empty()) return;
    QMenu* menu = buildContextMenu(paths);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
  };
  connect(table_, &RecordTable::headerClicked, this, [this](int column) {
    // Clicks beyond the keyed columns are ignored; otherwise clickedLeftoverHeader derives the new
    // order from the current one.
    if (column < 0 || column >= static_cast<int>(std::size(kColumnKeys))) return;
    setSortOrder(clickedLeftoverHeader(sortOrder_, kColumnKeys[column]));
  });
  connect(table_, &RecordTable::recordSelectionChanged, this, &AppLeftoversView::updateBar);
  return table_;
}

void AppLeftoversView::showEvent(QShowEvent* event) {
  findLeftovers();  // first, so that the first drawing already shows the search
  Screen::showEvent(event);
}

void AppLeftoversView::findLeftovers() {
  // Searches only while the store holds no leftovers, so a search that found none runs again on
  // the next show.
  if (state().leftovers().empty()) state().loadLeftovers();
}

void AppLeftoversView::load() { state().loadLeftovers(); }

void AppLeftoversView::setSortOrder(LeftoverSortOrder order) {
  // An empty order falls back to the default, which lets refresh read sortOrder_.front().
  sortOrder_ = order.empty() ? defaultLeftoverSortOrder() : std::move(order);
  refreshNow();
}

void AppLeftoversView::refresh() {
  const AppState& store = state();
  // While the store is loading, the search button is disabled and the loading panel is shown.
  search_->setEnabled(!store.leftoversLoading());
  faces_->setCurrentWidget(store.leftoversLoading() ? loading_ : content_);
  rows_ = sortedLeftovers(store.leftovers(), sortOrder_);
  std::vector<std::string> ids;
  ids.reserve(rows_.size());
  folders_.clear();
  for (const Leftover& row : rows_) {
    ids.push_back(row.path);
    // A folder asks for its icon with a trailing "/": "com.company.tool" is not a ".tool" file.
    struct stat st {};
    // lstat does not follow symbolic links, so a link to a folder counts as a file and gets no
    // trailing "/".
    if (lstat(row.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) folders_.insert(row.path);
  }
  table_->setRows(std::move(ids));
  table_->viewport()->update();
  // The indicator follows the first key of the order: its index in kColumnKeys is the column.
  const auto& first = sortOrder_.front();
  const auto* key = std::find(std::begin(kColumnKeys), std::end(kColumnKeys), first.key);
  table_->setSortIndicator(static_cast<int>(key - std::begin(kColumnKeys)), first.ascending);
  // The bar is recomputed because the rows under the selection may have changed.
  updateBar();
}

void AppLeftoversView::updateBar() {
  // The count and summed size of the selected rows.
  const std::vector<Leftover> selected = selectedLeftovers(rows_, table_->selection());
  SelectionBar::Values values;
  values.count = static_cast<int>(selected.size());
  values.size = summedSize(selected);
  //: Button (verb) opening the deletion sheet.
  values.actionTitle = tr("Delete\u2026");
  bar_->setValues(values);
}

void AppLeftoversView::deleteLeftovers() {
  const std::vector<Leftover> selected = selectedLeftovers(rows_, table_->selection());
  //: Title of the deletion sheet.
  state().requestDeletion(leftoverPlanItems(selected, state().safety()), tr("Delete App Leftovers"));
}

void AppLeftoversView::revealSelection(const std::set<std::string>& paths) {
  // Does nothing when revealedLeftover finds no row for the paths.
  if (auto path = revealedLeftover(rows_, paths)) revealPathInFileManager(*path);
}

QMenu* AppLeftoversView::buildContextMenu(const std::set<std::string>& paths) {
  auto* menu = new QMenu(this);
  // The paths are copied into the action, so it acts on the selection as it was when the menu
  // opened.
  menu->addAction(showInFileManagerText(), this, [this, paths] { revealSelection(paths); });
  return menu;
}

QString AppLeftoversView::cellText(int row, int column) const {
  // Rows outside rows_ give empty text.
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return {};
  const Leftover& leftover = rows_[static_cast<size_t>(row)];
  switch (column) {
    case identifierColumn: return QString::fromUtf8(leftover.identifier);
    case locationColumn:
      // The location text gets its folders in the form shownPath gives them.
      return leftoverLocationText(leftover, [this](const std::string& folder) { return state().shownPath(folder); });
    case sizeColumn: return bytesText(leftover.size);
    case modifiedColumn: return leftoverModifiedText(leftover.modified);
    default: return {};
  }
}

void AppLeftoversView::paintCell(QPainter* painter, const QStyleOptionViewItem& option, int row, int column) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  const Leftover& leftover = rows_[static_cast<size_t>(row)];
  const QPalette& palette = option.palette;
  // Cell content is inset 8 px on each side.
  const QRect r = option.rect.adjusted(8, 0, -8, 0);
  switch (column) {
    case identifierColumn:
      // An 18 px icon, centred vertically; the text after it starts 26 px in, the icon's width
      // plus an 8 px gap.
      FileIcon::paint(painter, QRect(r.left(), r.center().y() - 9, 18, 18),
                      folders_.contains(leftover.path) ? leftover.path + "/" : leftover.path);
      paintCellText(painter, r.adjusted(26, 0, 0, 0), cellText(row, column), Theme::font(TextStyle::body),
                    Theme::primary(palette));
      break;
    case locationColumn:
    case modifiedColumn:
      paintCellText(painter, r, cellText(row, column), Theme::font(TextStyle::body), Theme::secondary(palette));
      break;
    case sizeColumn:
      // Sizes use digits of equal width so they line up down the column.
      paintCellText(painter, r, cellText(row, column), Theme::monospacedDigitFont(TextStyle::body),
                    Theme::primary(palette));
      break;
    default: break;
  }
}

}  // namespace tolvex
