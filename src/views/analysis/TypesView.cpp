/*
 * The By Type screen and its tiles. Each KindTile paints a rounded box with a symbol and three
 * lines (title, size, count), sizes itself to its widest text, and springs its tint between chosen
 * and not chosen. TypesView builds one tile per kind in a horizontal strip above the inherited
 * filter bar and a note above the table. On each scan the tiles are re-sorted by the scan's totals
 * and given fresh values, clicking a tile changes the kind and refreshes at once, and the Tab
 * order is rebuilt after every re-sort so it follows the tiles as they stand.
 */
#include "views/analysis/TypesView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "views/analysis/FilesTable.h"
#include "views/analysis/HorizontalStrip.h"
#include "views/analysis/logic/CsvExport.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {

namespace {

// Lengths drawn for the design's body size; the tiles grow with the desktop's font (Theme::scaled).
constexpr int kTileMinimumText = 130;
constexpr int kTilePadding = 14;
constexpr int kTileSpacing = 6;
constexpr int kTileSymbol = 17;

// The kind is picked with the tiles, so the bar hides its own kind choice; it still offers size
// buckets and export.
FilterBar::Config typesViewBarConfig() {
  FilterBar::Config config;
  config.showKinds = false;
  config.showBucket = true;
  config.canExport = true;
  return config;
}

// The fonts of a tile's lines, top to bottom after the symbol.
QFont titleFont() { return Theme::font(TextStyle::callout, QFont::DemiBold); }
QFont typesViewSizeFont() { return Theme::monospacedDigitFont(TextStyle::title3, QFont::Bold); }
QFont countFont() { return Theme::font(TextStyle::caption); }

// The width a text takes in a font, so that no line of a tile is ever cut: a long title, or a
// translation longer than the English, widens its tile. The fractional advance is rounded up, and
// a pixel added, as eliding compares the unrounded width.
int tileTextAdvance(const QString& text, const QFont& font) {
  return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

}  // namespace

// ---- Tile ---------------------------------------------------------------------------------------

KindTile::KindTile(FileKind kind, QWidget* parent)
    : QAbstractButton(parent), kind_(kind), selection_(new SpringAnimation(Spring{0.5, 0.85}, this)) {
  setObjectName(QLatin1String(names::kindTile));
  setProperty("kind", static_cast<int>(kind));
  setText(literalButtonText(kindTitle(kind)));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  Symbols::tag(this, Symbols::forKind(kind));
}

void KindTile::setValues(int64_t size, int64_t count, bool selected) {
  // Equal values return early, so a rescan with the same numbers neither restarts the spring nor
  // relays out the tile.
  if (size == size_ && count == count_ && selected == selected_) return;
  size_ = size;
  count_ = count;
  const bool selectionChanged = selected != selected_;
  selected_ = selected;
  setAccessibleDescription(sizeText() + QStringLiteral(", ") + countText());
  const double target = selected ? 1.0 : 0.0;
  // The first setValues() jumps straight to its look, so tiles do not animate when the screen
  // first fills.
  if (selectionChanged && valuesSet_) {
    // The choice of a kind springs over: the old tile fades out as the new one fills in.
    const double from = emphasis_;
    // The spring blends from the current emphasis to the target; for example from 0.3 to 0 at v =
    // 0.5 gives 0.15. Starting from the current value lets a reversed choice turn back mid-flight.
    selection_->start([this, from, target](qreal v) {
      emphasis_ = from + (target - from) * v;
      update();
    });
  } else if (!selection_->isRunning()) {
    emphasis_ = target;
  }
  valuesSet_ = true;
  updateGeometry();  // a longer size text may widen the tile
  update();
}

QString KindTile::sizeText() const { return bytesText(size_); }
QString KindTile::countText() const { return fileCountText(count_); }

int KindTile::textWidth() const {
  // The text box is as wide as the longest of the three lines, but never narrower than the scaled
  // minimum.
  return std::max({Theme::scaled(kTileMinimumText), tileTextAdvance(shownButtonText(text()), titleFont()),
                   tileTextAdvance(sizeText(), typesViewSizeFont()), tileTextAdvance(countText(), countFont())});
}

QRect KindTile::textRect() const {
  const int padding = Theme::scaled(kTilePadding);
  return QRect(padding, padding, width() - 2 * padding, height() - 2 * padding);
}

QSize KindTile::sizeHint() const {
  // One symbol, three text lines and three gaps: after the symbol, after the title and after the
  // size.
  const int lines = Theme::scaled(kTileSymbol) + QFontMetrics(titleFont()).height() +
                    QFontMetrics(typesViewSizeFont()).height() + QFontMetrics(countFont()).height() +
                    3 * Theme::scaled(kTileSpacing);
  const int padding = Theme::scaled(kTilePadding);
  return {textWidth() + 2 * padding, lines + 2 * padding};
}

void KindTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& pal = palette();
  const QColor kindColor = Theme::colorFor(kind_);
  QPainterPath shape;
  // The shape is inset by half the 1.5 pixel outline, so the stroke stays inside the widget.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
  // Clamped because the spring may overshoot past 0 or 1.
  const double e = std::clamp(emphasis_, 0.0, 1.0);
  // The neutral fill fades out as the kind's tint fades in; at e = 0.5 the fills are 0.02 and 0.08
  // opaque.
  painter.fillPath(shape, Theme::primary(pal, 0.04 * (1 - e)));
  painter.fillPath(shape, Theme::withOpacity(kindColor, 0.16 * e));
  if (e > 0) {
    painter.setPen(QPen(Theme::withOpacity(kindColor, 0.7 * e), 1.5));
    painter.drawPath(shape);
  }
  // The focus ring is drawn last, over any selection outline.
  if (hasFocus()) {
    painter.setPen(QPen(Theme::withOpacity(Theme::accent(), 0.8), 2));
    painter.drawPath(shape);
  }

  const QRect box = textRect();
  const int symbol = Theme::scaled(kTileSymbol);
  const int spacing = Theme::scaled(kTileSpacing);
  int y = box.top();
  Symbols::paint(&painter, QRectF(box.left(), y, symbol, symbol), Symbols::forKind(kind_), kindColor);
  y += symbol + spacing;
  auto line = [&](const QString& shown, const QFont& font, const QColor& color) {
    const QFontMetrics fm(font);
    painter.setFont(font);
    painter.setPen(color);
    // sizeHint() makes the tile wide enough for every line; eliding only cuts when the layout
    // gives it less than that.
    painter.drawText(QRect(box.left(), y, box.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     fm.elidedText(shown, Qt::ElideRight, box.width()));
    y += fm.height() + spacing;
  };
  line(shownButtonText(text()), titleFont(), Theme::primary(pal));
  line(sizeText(), typesViewSizeFont(), Theme::primary(pal));
  line(countText(), countFont(), Theme::secondary(pal));
}

// ---- Screen -------------------------------------------------------------------------------------

TypesView::TypesView(AppState& state, QWidget* parent)
    : FileListScreen(state, AppSection::types, tr("By File Type"),
                     tr("Based on each file’s extension, wherever it is."), typesViewBarConfig(), parent) {
  setObjectName(QLatin1String(names::typesView));

  auto* stripBox = new QWidget(this);
  auto* stripLayout = new QHBoxLayout(stripBox);
  stripLayout->setContentsMargins(24, 4, 24, 4);
  strip_ = new HorizontalStrip(10, stripBox);
  strip_->setObjectName(QLatin1String(names::kindTileStrip));
  stripLayout->addWidget(strip_);
  // scanShown() and keepInView() index tiles_ by a kind's value, which matches only while
  // kAllFileKinds lists the kinds in the order of their values.
  for (FileKind kind : kAllFileKinds) {
    auto* tile = new KindTile(kind, strip_->widget());
    tiles_.push_back(tile);
    connect(tile, &QAbstractButton::clicked, this, [this, kind] { setKind(kind); });
  }
  // Inserted at the bar's index, the strip lands above the filter bar; the note, at the table's
  // index, lands just above the table.
  column()->insertWidget(barIndex(), stripBox);

  note_ = new QLabel(this);
  note_->setObjectName(QLatin1String(names::typesSmallFilesNote));
  note_->setFont(Theme::font(TextStyle::caption));
  note_->setWordWrap(true);
  note_->setContentsMargins(24, 0, 24, 0);
  Theme::setForeground(note_, Tone::secondary);
  note_->hide();
  column()->insertWidget(tableIndex(), note_);
  orderTabs();
}

void TypesView::setKind(FileKind kind) {
  // Clicking the chosen tile again does nothing.
  if (kind == kind_) return;
  kind_ = kind;
  refreshNow();
}

void TypesView::storeFilter(const FileFilter& filter) {
  filter_ = filter;
  // The filter lives on the screen and is applied right away.
  refreshNow();
}

QString TypesView::exportName() const { return kindExportName(kind_); }

std::vector<KindTile*> TypesView::tiles() const {
  std::vector<KindTile*> shown;
  // Read from the row layout rather than tiles_, because scanShown() reorders the row.
  for (int i = 0; i < strip_->row()->count(); ++i)
    if (auto* tile = qobject_cast<KindTile*>(strip_->row()->itemAt(i)->widget())) shown.push_back(tile);
  return shown;
}

void TypesView::scanShown(const ScanResult& scan) {
  // The tiles are put back in the order of the scan's totals.
  const std::vector<FileKind> order = kindTileOrder(scan);
  // Every tile is taken out of the row and added back in the new order; removeWidget() only
  // detaches it from the layout.
  for (KindTile* tile : tiles_) strip_->row()->removeWidget(tile);
  for (FileKind kind : order) {
    KindTile* tile = tiles_[static_cast<size_t>(kind)];
    // Each tile gets the scan's size and count for its kind, and is marked selected only if it
    // holds the current kind.
    tile->setValues(kindTotal(scan, kind), kindCount(scan, kind), kind == kind_);
    strip_->row()->addWidget(tile);
  }
  // The selected kind may have sorted to the far end (a kind with no files): its tile stays in view,
  // so the empty list below has its reason in sight.
  strip_->keepInView(tiles_[static_cast<size_t>(kind_)]);
  orderTabs();
}

void TypesView::orderTabs() {
  std::vector<QWidget*> chain;
  for (KindTile* tile : tiles()) chain.push_back(tile);
  QWidget* below[] = {filterBar(), filesTable()};
  QWidget* w = filterBar();
  // Starting at the filter bar, one lap of the focus chain collects every widget inside the bar or
  // the table that takes Tab focus; the loop stops on returning to the bar, or on a null link.
  do {  // the bar's and the table's controls, in their own order
    const bool inside = std::any_of(std::begin(below), std::end(below),
                                    [w](QWidget* part) { return part == w || part->isAncestorOf(w); });
    if (inside && (w->focusPolicy() & Qt::TabFocus)) chain.push_back(w);
    w = w->nextInFocusChain();
  } while (w && w != filterBar());
  // Each widget is chained to the next, so Tab runs from the first tile through the last control
  // of the table.
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TypesView::listShown() {
  const auto& scan = state().scan();
  const std::optional<int64_t> unlisted =
      scan ? unlistedSmallFiles(*scan, kind_, filter_, list().nodes.size()) : std::nullopt;
  note_->setVisible(unlisted.has_value());
  if (unlisted) note_->setText(smallFilesNoteText(*unlisted));
}

}  // namespace tolvex
