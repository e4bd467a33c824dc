/*
 * Builds the Applications screen and keeps it in step with the store: a page header with Refresh,
 * a row with the search field, filters and count, and a splitter holding a stacked face (measuring
 * panel or record table) beside an inspector column. The search field, the check boxes and the
 * header clicks change only `filters_` or `sortOrder_` and then call `refreshNow`. `refresh`
 * recomputes `listed_` from the store's apps with those settings and the clock, then feeds the
 * table its row ids and updates the count, the empty note, the sort indicator and the inspector.
 * The table's callbacks (`cellText`, `paintCell`, `contentWidth`, tool tips) index rows into
 * `listed_`, so they reflect the last refresh. Uninstalling is handed to the store's plan.
 */
#include "views/cleanup/ApplicationsView.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/CellText.h"
#include "app/components/EmptyNote.h"
#include "app/components/FileIcon.h"
#include "app/components/PageHeader.h"
#include "app/components/SizeCell.h"
#include "app/components/SymbolView.h"
#include "app/theme/Theme.h"
#include "views/cleanup/AppDetailPane.h"
#include "views/cleanup/CleanupPieces.h"
#include "views/cleanup/RecordTable.h"

namespace tolvex {

namespace {

// Height in pixels of every table row, handed to the RecordTable.
constexpr int kApplicationsViewRowHeight = 44;
// Sort key of each table column, by position. The order must match the Column enum and the columns
// given to RecordTable: header clicks index this array by column, and refresh turns the first sort
// key back into a column by its position here.
constexpr AppKey kApplicationsViewColumnKeys[] = {AppKey::name, AppKey::totalSize, AppKey::appSize, AppKey::dataSize,
                                                  AppKey::lastUsed};

// The search field's capsule: the primary colour at 5 % behind the symbol and the text.
class SearchBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // A filled rounded rectangle with 8 px corners and no outline, over the whole widget.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::primary(palette(), 0.05));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
  }
};

// The search field, the filters and the count on one line while they fit; in a narrower screen (the
// smallest window with the inspector open) the filters move to a second line, so none is cut.
class HeaderRow : public QWidget {
 public:
  // Grid columns: 0 the field, 1 the filters on one line, 2 an empty stretch, 3 the count. Columns
  // 0 and 2 share the spare width, which keeps the count at the right edge. The first `arrange`
  // always lays out, because `arranged_` is still false.
  HeaderRow(QWidget* field, QWidget* filters, QWidget* summary)
      : field_(field), filters_(filters), summary_(summary), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(24, 0, 24, 0);
    grid_->setHorizontalSpacing(14);
    grid_->setVerticalSpacing(10);
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(2, 1);
    arrange(false);
  }
  // The texts changed: the line may now hold them all, or no longer.
  void rearrange() { arrange(width() < oneLineWidth()); }
  // The smallest width the two-line form needs: the wider of the first line (field, a 14 px gap,
  // count) and the filters alone. For example, a field of 200, a count of 120 and filters of 300
  // give max(334, 300) plus 24 + 24 of margins, so 382.
  QSize minimumSizeHint() const override {
    const QMargins m = grid_->contentsMargins();
    const int first = field_->minimumSizeHint().width() + 14 + summary_->sizeHint().width();
    return {m.left() + std::max(first, filters_->sizeHint().width()) + m.right(), QWidget::minimumSizeHint().height()};
  }

 protected:
  // Every resize decides again between one line and two. `arrange` returns at once when the form
  // does not change.
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    rearrange();
  }

 private:
  // Width of the one-line form. The two 14s are the grid's horizontal spacing between the three
  // widgets.
  int oneLineWidth() const {
    const QMargins m = grid_->contentsMargins();
    return m.left() + field_->minimumSizeHint().width() + 14 + filters_->sizeHint().width() + 14 +
           summary_->sizeHint().width() + m.right();
  }
  void arrange(bool twoLines) {
    // Skipping an unchanged form avoids taking the widgets out and putting them back on every
    // resize and refresh.
    if (arranged_ && twoLines == twoLines_) return;
    arranged_ = true;
    twoLines_ = twoLines;
    // Taking all three out first means no widget is left in its old cell when it is added at the
    // new one.
    for (QWidget* w : {field_, filters_, summary_}) grid_->removeWidget(w);
    grid_->addWidget(field_, 0, 0);
    grid_->addWidget(summary_, 0, 3);
    // On two lines the filters span all four columns of the second row, held to the left.
    if (twoLines)
      grid_->addWidget(filters_, 1, 0, 1, 4, Qt::AlignLeft);
    else
      grid_->addWidget(filters_, 0, 1);
  }

  QWidget* field_;
  QWidget* filters_;
  QWidget* summary_;
  QGridLayout* grid_;
  bool arranged_ = false;
  bool twoLines_ = false;
};

}  // namespace

// Face 0 of `faces_` is the measuring panel and face 1 the table. The inspector column stays
// hidden until a selection exists. The sort indicator starts on Total, descending.
ApplicationsView::ApplicationsView(AppState& state, QWidget* parent) : Screen(state, parent) {
  setObjectName(QLatin1String(names::applicationsView));
  QVBoxLayout* page = ambientPage();
  split_ = new QSplitter(Qt::Horizontal);
  // Neither pane can be dragged down to nothing. The 1 px handle is only a hairline between them.
  split_->setChildrenCollapsible(false);
  split_->setHandleWidth(1);
  page->addWidget(split_);

  auto* main = new QWidget;
  auto* column = new QVBoxLayout(main);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(pageHeader());
  column->addWidget(headerRow());
  faces_ = new QStackedWidget;
  faces_->addWidget(loadingFace());
  faces_->addWidget(buildTable());
  column->addWidget(faces_, 1);
  split_->addWidget(main);
  split_->addWidget(buildInspector());
  // Extra width goes to the list. The inspector keeps a width within its own minimum and maximum.
  split_->setStretchFactor(0, 1);
  split_->setStretchFactor(1, 0);
  inspectorColumn_->hide();
  table_->setSortIndicator(totalColumn, false);
}

// The title, the explanation and Refresh, with the page's margins.
QWidget* ApplicationsView::pageHeader() {
  auto* header = new PageHeader(tr("Applications"),
                                tr("Every app along with the data it keeps in your home folder: settings, caches, "
                                   "app data\u2026"));
  refresh_ = new QPushButton;
  refresh_->setObjectName(QLatin1String(names::appsRefresh));
  // Return in the page does not press Refresh.
  refresh_->setAutoDefault(false);
  refreshButtonLabel(refresh_);
  // Refresh measures again even when apps are already listed; `reload` on show does not.
  connect(refresh_, &QPushButton::clicked, this, &ApplicationsView::refreshApps);
  header->addTrailing(refresh_);
  return pageHeaderBox(header);
}

QWidget* ApplicationsView::loadingFace() {
  // The panel is kept so `refresh` can pick it as the current face.
  loading_ = loadingPanel(tr("Measuring apps and their data\u2026"), names::appsLoading);
  return loading_;
}

QWidget* ApplicationsView::buildTable() {
  // Narrow enough together to fit beside the inspector in the smallest window; each gets what its
  // cells need while there is room, and the name the rest.
  //: Column header in the applications list; keep it short. The application (noun).
  table_ = new RecordTable({RecordColumn{tr("App"), true, 220, 280}, RecordColumn{tr("Total"), true, 100, 190},
                            //: Column header in the applications list: the size of the application itself, beside
                            //: its data's; keep it short.
                            RecordColumn{tr("App", "size"), true, 70, 80}, RecordColumn{tr("Data"), true, 70, 80},
                            //: Column header in the applications list; keep it short. When the app was last opened.
                            RecordColumn{tr("Last Used"), true, 90, 130}},
                           kApplicationsViewRowHeight, false, appColumn);
  table_->setObjectName(QLatin1String(names::appsTable));
  table_->setAccessibleName(tr("Applications"));
  // The note lies over the table and is shown by `refresh` only while no row is listed.
  emptyNote_ = EmptyNote::over(table_, QStringLiteral("square.grid.2x2.fill"));
  // Every callback gets a row index into `listed_` as of the last refresh.
  table_->paintCell = [this](QPainter* painter, const QStyleOptionViewItem& option, int row, int column) {
    paintCell(painter, option, row, column);
  };
  table_->recordModel()->cellText = [this](int row, int column) { return cellText(row, column); };
  table_->contentWidth = [this](int column) { return contentWidth(column); };
  // The green dot beside a running application's name says what it means.
  table_->recordModel()->cellToolTip = [this](int row, int column) {
    // The bounds check covers a tool tip asked for a row outside `listed_`. Only the name cell of
    // a running app has a tip.
    const bool running = column == appColumn && row >= 0 && static_cast<size_t>(row) < listed_.size() &&
                         listed_[static_cast<size_t>(row)].isRunning(running_);
    //: Badge on an application (adjective): it is running now.
    return running ? tr("Running") : QString();
  };
  // The menu deletes itself when closed. A menu with no entries (no listed app among the paths) is
  // deleted at once and never shown.
  table_->onContextMenu = [this](const RecordTable::Paths& paths, const QPoint& at) {
    QMenu* menu = buildContextMenu(paths);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (menu->isEmpty()) {
      delete menu;
      return;
    }
    menu->popup(at);
  };
  // The Delete key starts the uninstall only when `menuApp` finds a listed app in the selection
  // and that app's uninstall is not refused.
  connect(table_, &PaintedTable::deleteRequested, this, [this] {
    const InstalledApp* app = menuApp(listed_, table_->selection());
    if (app && !app->isUninstallRefused()) uninstall(*app);
  });
  // `clickedAppHeader` derives the new order from the current one and the clicked column's key.
  connect(table_, &RecordTable::headerClicked, this,
          [this](int column) { setSortOrder(clickedAppHeader(sortOrder_, kApplicationsViewColumnKeys[column])); });
  connect(table_, &RecordTable::recordSelectionChanged, this, [this] {
    // Invalidating the timer makes the next `refresh` read the running processes, whatever the
    // one-second limit.
    runningRead_.invalidate();  // a newly selected application is judged on the processes of now
    refreshNow();
  });
  return table_;
}

// The inspector's column: "Select an app" until one is selected.
QWidget* ApplicationsView::buildInspector() {
  inspectorColumn_ = new QWidget;
  inspectorColumn_->setObjectName(QLatin1String(names::appsInspectorColumn));
  // Widths for the design's body size: the inspector's lines and its button grow with the font.
  inspectorColumn_->setMinimumWidth(Theme::scaled(280));
  inspectorColumn_->setMaximumWidth(Theme::scaled(420));
  auto* inspectorLayout = new QVBoxLayout(inspectorColumn_);
  inspectorLayout->setContentsMargins(0, 0, 0, 0);
  //: Empty inspector: the user is asked to pick an app.
  selectAnApp_ = new QLabel(tr("Select an app"), inspectorColumn_);
  selectAnApp_->setObjectName(QLatin1String(names::appsSelectAnApp));
  selectAnApp_->setAlignment(Qt::AlignCenter);
  Theme::setForeground(selectAnApp_, Tone::secondary);
  inspectorLayout->addWidget(selectAnApp_);
  return inspectorColumn_;
}

QWidget* ApplicationsView::headerRow() {
  // Capsule holding a magnifying-glass symbol and a frameless line edit. It grows no taller than
  // its contents and no wider than 260 scaled pixels.
  auto* field = new SearchBox;
  field->setMaximumWidth(Theme::scaled(260));
  field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* fieldRow = new QHBoxLayout(field);
  fieldRow->setContentsMargins(10, 6, 10, 6);
  fieldRow->setSpacing(6);
  auto* symbol = new SymbolView(QStringLiteral("magnifyingglass"), 13, field);
  Theme::setForeground(symbol, Tone::secondary);
  fieldRow->addWidget(symbol);
  search_ = new QLineEdit(field);
  search_->setObjectName(QLatin1String(names::appsSearch));
  //: Accessible name of the search field (noun).
  search_->setAccessibleName(tr("Search"));
  //: Placeholder of the search field.
  search_->setPlaceholderText(tr("Search apps"));
  search_->setFrame(false);
  // The line edit has no background of its own, so the capsule's tint shows through.
  search_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
  syncPlaceholder();
  search_->setMinimumWidth(Theme::scaled(160));
  fieldRow->addWidget(search_, 1);
  // `textEdited` fires only for the user's typing, not for text set by code. Each keystroke
  // filters again.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
    filters_.query = text;
    refreshNow();
  });

  auto* filters = new QWidget;
  auto* row = new QHBoxLayout(filters);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  //: Check box (verb phrase): leave out the system's own apps.
  hideSystemApps_ = new QCheckBox(tr("Hide system apps"), filters);
  hideSystemApps_->setObjectName(QLatin1String(names::appsHideSystemApps));
  // The box starts from the filters' own default. `clicked` fires only on user action, so setting
  // the state here does not refresh.
  hideSystemApps_->setChecked(filters_.hideSystemApps);
  connect(hideSystemApps_, &QCheckBox::clicked, this, [this](bool on) {
    filters_.hideSystemApps = on;
    refreshNow();
  });
  row->addWidget(hideSystemApps_);
  unusedOnly_ = new QCheckBox(tr("Unused for 3 months"), filters);
  unusedOnly_->setObjectName(QLatin1String(names::appsUnusedOnly));
  unusedOnly_->setChecked(filters_.unusedOnly);
  connect(unusedOnly_, &QCheckBox::clicked, this, [this](bool on) {
    filters_.unusedOnly = on;
    refreshNow();
  });
  row->addWidget(unusedOnly_);
  summary_ = new QLabel;
  summary_->setObjectName(QLatin1String(names::appsSummary));
  summary_->setFont(Theme::monospacedDigitFont(TextStyle::body));
  Theme::setForeground(summary_, Tone::secondary);
  // Kept as a plain QWidget; `refresh` casts it back to HeaderRow to re-decide the form after the
  // count text changes.
  header_ = new HeaderRow(field, filters, summary_);
  return header_;
}

void ApplicationsView::showEvent(QShowEvent* event) {
  reload();  // first, so that the first drawing already shows the measuring
  Screen::showEvent(event);
}

// The placeholder colour comes from the view's palette, so it follows a light or dark switch.
// `changeEvent` calls this again on PaletteChange.
void ApplicationsView::syncPlaceholder() {
  QPalette palette = search_->palette();
  palette.setColor(QPalette::PlaceholderText, Theme::secondary(this->palette()));
  search_->setPalette(palette);
}

void ApplicationsView::changeEvent(QEvent* event) {
  Screen::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) syncPlaceholder();
}

// `false` leaves apps already listed or being measured alone. `true` in `refreshApps` measures
// again.
void ApplicationsView::reload() { state().loadApps(false); }
void ApplicationsView::refreshApps() { state().loadApps(true); }
void ApplicationsView::uninstall(const InstalledApp& app) { state().planUninstall(app); }

void ApplicationsView::setSortOrder(AppSortOrder order) {
  // An empty order is replaced by the default before it is stored.
  sortOrder_ = order.empty() ? defaultAppSortOrder() : std::move(order);
  refreshNow();
}

std::optional<std::string> ApplicationsView::selection() const {
  // The selection is a set of paths; the first in the set's order is taken. That path may be
  // filtered out of `listed_` or gone from the store.
  if (table_->selection().empty()) return std::nullopt;
  return *table_->selection().begin();
}

void ApplicationsView::refresh() {
  const AppState& store = state();
  // Without a clock, `now_` is 0 and the "last used" texts and the unused filter work from that.
  now_ = store.environment().clock ? store.environment().clock() : 0;
  // The process list is read at most once a second: the store publishes often while a scan runs.
  if (!runningRead_.isValid() || runningRead_.elapsed() >= 1000) {
    running_ = store.environment().runningApplications ? store.environment().runningApplications()
                                                       : std::vector<std::string>{};
    runningRead_.start();
  }
  // Filtering and sorting happen in `visibleApps`. `largest_` is the top of the Total column's
  // bars.
  listed_ = visibleApps(store.apps(), filters_, now_, sortOrder_);
  largest_ = largestTotal(listed_);
  summary_->setText(appsHeaderText(listed_.size(), summedTotal(listed_)));
  // The new count may make the one-line form fit or stop fitting.
  static_cast<HeaderRow*>(header_)->rearrange();
  refresh_->setEnabled(!store.appsLoading());
  // The measuring panel shows only for a first scan with nothing yet. A new scan over existing
  // apps keeps the table, whose rows update as the store publishes.
  faces_->setCurrentWidget(store.appsLoading() && store.apps().empty() ? loading_ : static_cast<QWidget*>(table_));
  // A list read to the end with nothing in it says why; while it is still being read, it waits.
  const bool none = listed_.empty() && !store.appsLoading();
  if (none) emptyNote_->setTexts(appsEmptyTexts(store.apps(), filters_));
  emptyNote_->setVisible(none);
  std::vector<std::string> ids;
  ids.reserve(listed_.size());
  for (const InstalledApp& app : listed_) ids.push_back(app.path);
  // Row ids are the apps' paths, in `listed_` order, which is also the order the callbacks index.
  table_->setRows(std::move(ids));
  table_->viewport()->update();
  // Reads the first key of the current order and marks the column whose key it is.
  const auto& first = sortOrder_.front();
  const auto* key =
      std::find(std::begin(kApplicationsViewColumnKeys), std::end(kApplicationsViewColumnKeys), first.key);
  table_->setSortIndicator(static_cast<int>(key - std::begin(kApplicationsViewColumnKeys)), first.ascending);
  // The inspector comes last so it judges "running" on the process list just read.
  showInspector();
}

// Four outcomes. No selection: the column is hidden. The selected path is not in the store: the
// pane is dropped and "Select an app" shows. Same app and same running state as the pane's: the
// pane stays. Otherwise a new pane replaces the old. The app is looked up in the whole store, so
// an app hidden by the filters still shows in the inspector.
void ApplicationsView::showInspector() {
  const std::optional<std::string> selected = selection();
  inspectorColumn_->setVisible(selected.has_value());
  if (!selected) return;
  const InstalledApp* app = findApp(state().apps(), *selected);
  if (!app) {
    dropInspector();
    selectAnApp_->show();
    return;
  }
  const bool running = app->isRunning(running_);
  // Refresh runs often during a scan; without this test the pane would be rebuilt each time.
  if (inspector_ && inspector_->app() == *app && inspector_->isRunning() == running) return;
  dropInspector();
  inspector_ = new AppInspector(state(), *app, running, inspectorColumn_);
  selectAnApp_->hide();
  inspectorColumn_->layout()->addWidget(inspector_);
}

void ApplicationsView::dropInspector() {
  if (!inspector_) return;
  // Later: the pane's own button may be what led here.
  inspector_->hide();
  inspector_->deleteLater();
  inspector_ = nullptr;
}

QMenu* ApplicationsView::buildContextMenu(const std::set<std::string>& paths) {
  // The menu is parented to the view. It comes back empty when `menuApp` finds no listed app among
  // the paths.
  auto* menu = new QMenu(this);
  const InstalledApp* found = menuApp(listed_, paths);
  if (!found) return menu;
  // A copy, because the actions may run after a refresh has replaced `listed_`.
  const InstalledApp app = *found;
  menu->addAction(showInFileManagerText(), this, [path = app.path] { revealPathInFileManager(path); });
  //: Button (verb) opening the uninstall sheet.
  QAction* remove = menu->addAction(tr("Uninstall\u2026"), this, [this, app] { uninstall(app); });
  // A running application may be planned: its bundle's verdict protects it.
  remove->setEnabled(!app.isUninstallRefused());
  return menu;
}

// The width each column's cells need. Total is fixed, measured for the text of 999,990,000,000
// bytes plus the size cell's spacing and 12 px, so it does not shift as sizes grow. Other columns
// measure each listed row's text in the font it is painted with: plain body for Last Used,
// monospaced digits otherwise.
int ApplicationsView::contentWidth(int column) const {
  constexpr int kSides = 16;  // the cells are drawn 8 in from both edges
  if (column == totalColumn) return SizeCell::textWidthFor(999'990'000'000) + SizeCell::kSpacing + 12 + kSides;
  const QFontMetrics fm(column == lastUsedColumn ? Theme::font(TextStyle::body)
                                                 : Theme::monospacedDigitFont(TextStyle::body));
  int widest = 0;
  for (size_t row = 0; row < listed_.size(); ++row)
    widest = std::max(widest, fm.horizontalAdvance(cellText(static_cast<int>(row), column)));
  return widest + kSides + 2;
}

QString ApplicationsView::cellText(int row, int column) const {
  // Rows outside `listed_` give an empty text, as do unknown columns.
  if (row < 0 || static_cast<size_t>(row) >= listed_.size()) return {};
  const InstalledApp& app = listed_[static_cast<size_t>(row)];
  switch (column) {
    case appColumn: return QString::fromUtf8(app.name);
    case totalColumn: return bytesText(app.totalSize());
    case bundleColumn: return bytesText(app.appSize);
    case dataColumn: return appDataText(app);
    case lastUsedColumn: return lastUsedText(app, now_);
    default: return {};
  }
}

void ApplicationsView::paintCell(QPainter* painter, const QStyleOptionViewItem& option, int row, int column) const {
  if (row < 0 || static_cast<size_t>(row) >= listed_.size()) return;
  const InstalledApp& app = listed_[static_cast<size_t>(row)];
  const QPalette& palette = option.palette;
  // Cell contents are drawn 8 px in from each side, the same 16 px that `contentWidth` adds.
  const QRect r = option.rect.adjusted(8, 0, -8, 0);
  switch (column) {
    case appColumn: {
      // A 26 px icon centred vertically at the cell's left. The text starts 36 px in, leaving 10
      // px after the icon.
      FileIcon::paint(painter, QRect(r.left(), r.center().y() - 13, 26, 26), app.path, app.iconName);
      const QRect text = r.adjusted(36, 0, 0, 0);
      const QFont nameFont = Theme::font(TextStyle::body, QFont::Medium);
      const QFont captionFont = Theme::font(TextStyle::caption);
      const int h1 = QFontMetrics(nameFont).height(), h2 = QFontMetrics(captionFont).height();
      // The name line, a 1 px gap and the caption line are centred together. For example, with h1
      // = 17 and h2 = 14 the block is 32 px high and starts 16 px above the centre.
      const int top = r.center().y() - (h1 + 1 + h2) / 2;
      const bool running = app.isRunning(running_);
      const QString name = QString::fromUtf8(app.name);
      // A running app's name gives up 12 px, room for a 6 px gap and the 6 px dot.
      QRect nameRect(text.left(), top, text.width() - (running ? 12 : 0), h1);
      paintCellText(painter, nameRect, name, nameFont, Theme::primary(palette));
      if (running) {
        // The dot follows the end of the drawn name, capped at the name rect's width when the name
        // is elided.
        const int used = std::min(QFontMetrics(nameFont).horizontalAdvance(name), nameRect.width());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Theme::success(palette));
        // A 6 px green dot, vertically centred on the name line.
        painter->drawEllipse(QRectF(nameRect.left() + used + 6, top + h1 / 2.0 - 3, 6, 6));
      }
      paintCellText(painter, QRect(text.left(), top + h1 + 1, text.width(), h2), appCaptionLine(app), captionFont,
                    Theme::secondary(palette));
      break;
    }
    case totalColumn:
      // The bar's fraction is the app's total over the largest listed total, with a floor of 1 to
      // avoid dividing by zero. For example, 2 GB against a largest of 8 GB fills 0.25. The text
      // width matches `contentWidth`, so every row's bar starts at the same place.
      SizeCell::paint(painter, r, app.totalSize(),
                      static_cast<double>(app.totalSize()) / static_cast<double>(std::max<int64_t>(largest_, 1)),
                      ThemeColor(Theme::blue()), palette, SizeCell::textWidthFor(999'990'000'000), option.direction);
      break;
    case bundleColumn:
      paintCellText(painter, r, bytesText(app.appSize), Theme::monospacedDigitFont(TextStyle::body),
                    Theme::secondary(palette));
      break;
    case dataColumn:
      paintCellText(painter, r, appDataText(app), Theme::monospacedDigitFont(TextStyle::body),
                    dataOutweighsApp(app) ? Theme::warning(palette) : Theme::secondary(palette));
      break;
    case lastUsedColumn:
      paintCellText(painter, r, lastUsedText(app, now_), Theme::font(TextStyle::body), Theme::secondary(palette));
      break;
    default: break;
  }
}

}  // namespace tolvex
