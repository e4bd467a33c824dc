/*
 * Fills a card with a segmented bar, a donut and a legend column that BesideOrUnder places next to
 * or below the donut. refresh builds a Composition from AppState's bucket breakdown, volume,
 * scanned target and root size. Only on the first call, or when that Composition differs, does it
 * push the result to the bar and donut and rebuild the legend. Hovering a donut sector and
 * hovering a legend row both go through enter and leave to select. select keeps selected_, the
 * donut's highlight and each row's fill in step, and a row's click goes to open.
 */
#include "views/analysis/CompositionCard.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/BesideOrUnder.h"
#include "app/components/ElidedLabel.h"
#include "app/components/RowButton.h"
#include "app/components/SegmentedBar.h"
#include "app/components/SymbolView.h"
#include "app/theme/Theme.h"
#include "model/Formatting.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "platform/PlatformWords.h"
#include "views/analysis/CompositionDonut.h"

namespace tolvex {
namespace {

// Lengths at the design's body size (Theme::scaled gives them at the desktop's).
constexpr int kBarHeight = 22;
constexpr int kSymbolFrame = 22;

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// The symbol in its frame, then the title over a one-line detail.
void addHead(QHBoxLayout* row, QWidget* parent, SymbolView* symbol, const QString& title, const QString& detail) {
  // A fixed frame width starts every title at the same x, whatever the symbol's own width.
  symbol->setFixedWidth(Theme::scaled(kSymbolFrame));
  row->addWidget(symbol, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->addWidget(plainLabel(title, Theme::font(TextStyle::callout, QFont::Medium), parent));
  auto* line = new ElidedLabel(detail, parent);
  line->setFont(Theme::font(TextStyle::caption));
  Theme::setForeground(line, Tone::secondary);
  texts->addWidget(line);
  row->addLayout(texts, 1);
}

QFont compositionSizeFont() { return Theme::monospacedDigitFont(TextStyle::callout, QFont::DemiBold); }

// The sizes' column: the design's 84 pixels, or what the widest size takes in the font it is shown
// in where that is more (a larger desktop font, a wider family).
int compositionSizeWidth() {
  // The wider one wins: if "999.9 MB" measures 90 px in the size font, the column is max(scaled
  // 84, 94).
  return std::max(Theme::scaled(84), QFontMetrics(compositionSizeFont()).horizontalAdvance(QStringLiteral("999.9 MB")) +
                                         Theme::scaled(4));
}

QLabel* sizeLabel(int64_t bytes, QWidget* parent) {
  // Negative sizes are clamped to zero before formatting.
  auto* size = plainLabel(QString::fromStdString(formatBytes(std::max<int64_t>(bytes, 0))), compositionSizeFont(),
                          parent);
  size->setObjectName(QLatin1String(names::compositionRowSize));
  size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return size;
}

}  // namespace

CompositionCard::CompositionCard(AppState& state, QWidget* parent) : Card(20, parent), state_(state) {
  setObjectName(QLatin1String(names::compositionCard));
  body()->setSpacing(16);
  body()->addWidget(plainLabel(tr("Where your space goes"), Theme::font(TextStyle::headline), this));
  // Starts with no segments and a total of 0; the first refresh fills it.
  bar_ = new SegmentedBar({}, 0, Theme::scaled(kBarHeight), this);
  bar_->setObjectName(QLatin1String(names::compositionBar));
  body()->addWidget(bar_);

  donut_ = new CompositionDonut(this);
  legend_ = new QWidget(this);
  auto* legendColumn = new QVBoxLayout(legend_);
  legendColumn->setContentsMargins(0, 0, 0, 0);
  legendColumn->setSpacing(2);
  // The legend goes under the donut where the card is too narrow for both side by side.
  body()->addWidget(new BesideOrUnder({donut_, 0, Qt::AlignVCenter, Qt::AlignHCenter},
                                      {legend_, 1, Qt::AlignVCenter, Qt::AlignVCenter}, 28, this));

  // Both sector signals carry an optional bucket; an empty one is ignored, so no selection
  // changes.
  connect(donut_, &CompositionDonut::sectorEntered, this, [this](std::optional<StorageBucket> bucket) {
    if (bucket) enter(*bucket);
  });
  connect(donut_, &CompositionDonut::sectorLeft, this, [this](std::optional<StorageBucket> bucket) {
    if (bucket) leave(*bucket);
  });
}

void CompositionCard::refresh() {
  const std::optional<ScanResult>& scan = state_.scan();
  // scanned is 0 when there is no scan or no root.
  const int64_t scanned = scan && scan->root ? get(scan->root->size) : 0;
  Composition next = Composition::make(state_.bucketBreakdown(), state_.volume(), state_.scannedTarget(), scanned);
  // Returning before the legend is rebuilt keeps the rows and the highlighted category when
  // nothing changed.
  if (built_ && next == composition_) return;
  built_ = true;
  composition_ = std::move(next);
  bar_->setSegments(composition_.segments(), composition_.barTotal);
  donut_->setComposition(composition_);
  rebuildLegend();
}

void CompositionCard::rebuildLegend() {
  // The cast relies on legend_ holding the QVBoxLayout made in the constructor.
  auto* column = static_cast<QVBoxLayout*>(legend_->layout());
  removeRows(column);
  // The old row pointers are dropped with the old rows, so select never reaches a removed row.
  rows_.clear();
  // App data lies in ~/Library too where the home folder has one (a home copied from a Mac).
  const bool homeHasLibrary = homeHasMacLibrary(state_.environment().places.home);
  for (const CompositionRow& entry : composition_.rows) {
    const StorageBucket bucket = entry.bucket;
    auto* row = new RowButton(legend_);
    row->setObjectName(QLatin1String(names::compositionRow));
    const QString title = QCoreApplication::translate("StorageBucket", tolvex::title(bucket));
    row->setText(literalButtonText(title));
    // select reads this property back to find each row's category.
    row->setProperty("bucket", static_cast<int>(bucket));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 5, 8, 5);
    line->setSpacing(10);
    addHead(line, row, new SymbolView(QString::fromLatin1(symbol(bucket)), Theme::colorFor(bucket), 15, row), title,
            QCoreApplication::translate("StorageBucket", detail(bucket, homeHasLibrary)));
    auto* percent = plainLabel(composition_.percent(entry.bytes), Theme::monospacedDigitFont(TextStyle::caption), row);
    percent->setObjectName(QLatin1String(names::compositionRowPercent));
    Theme::setForeground(percent, Tone::secondary);
    line->addWidget(percent, 0, Qt::AlignVCenter);
    QLabel* size = sizeLabel(entry.bytes, row);
    size->setFixedWidth(compositionSizeWidth());
    line->addWidget(size, 0, Qt::AlignVCenter);
    auto* chevron = new SymbolView(QStringLiteral("chevron.right"), 10, row);
    Theme::setForeground(chevron, Tone::tertiary);
    line->addWidget(chevron, 0, Qt::AlignVCenter);
    row->passMouseThroughChildren();
    // A rebuilt legend keeps the highlight: the selected category's row gets its colour at 0.1
    // opacity with 8 px corners.
    row->setFill(selected_ == bucket ? std::optional<ThemeColor>(Theme::colorFor(bucket)) : std::nullopt, 0.1, 8);
    connect(row, &RowButton::entered, this, [this, bucket] { enter(bucket); });
    connect(row, &RowButton::left, this, [this, bucket] { leave(bucket); });
    connect(row, &RowButton::clicked, this, [this, bucket] { open(bucket); });
    column->addWidget(row);
    rows_.push_back(row);
  }
  // The row appears only for one byte or more; as a plain widget outside rows_, it is never
  // highlighted or clicked.
  if (composition_.otherSize >= 1) {
    auto* other = new QWidget(legend_);
    other->setObjectName(QLatin1String(names::compositionOtherRow));
    auto* line = new QHBoxLayout(other);
    // The extra right margin stands in for the chevron the category rows end with.
    line->setContentsMargins(8, 5, 8 + 18, 5);
    line->setSpacing(10);
    // The disk, not a vendor's logo: this row is whatever of the disk the scan could not see.
    auto* disk = new SymbolView(QStringLiteral("internaldrive"), 15, other);
    Theme::setForeground(disk, Tone::secondary);
    addHead(line, other, disk, tr("The system and other"),
            tr("File system overhead, snapshots and folders without access."));
    line->addWidget(sizeLabel(composition_.otherSize, other), 0, Qt::AlignVCenter);
    column->addWidget(other);
  }
}

void CompositionCard::select(std::optional<StorageBucket> bucket) {
  // Unchanged selections return early, so repeated enter events do no work.
  if (selected_ == bucket) return;
  selected_ = bucket;
  donut_->setSelected(bucket);
  // Each row compares its own bucket with the new selection, so at most one row is filled.
  for (RowButton* row : rows_) {
    const auto rowBucket = static_cast<StorageBucket>(row->property("bucket").toInt());
    row->setFill(selected_ == rowBucket ? std::optional<ThemeColor>(Theme::colorFor(rowBucket)) : std::nullopt, 0.1, 8);
  }
}

void CompositionCard::enter(StorageBucket bucket) { select(bucket); }

// Moving straight from one row to the next leaves the new row selected, whichever event comes first.
void CompositionCard::leave(StorageBucket bucket) {
  // Leaving A after B was entered finds B selected and changes nothing; if A's leave comes first,
  // the selection clears and B's enter sets it again.
  if (selected_ == bucket) select(std::nullopt);
}

void CompositionCard::open(StorageBucket bucket) {
  FileFilter filter;
  // Only the bucket is set, so the new filter replaces any earlier one with this category alone;
  // the section switch follows the filter.
  filter.bucket = bucket;
  state_.setLargeFilter(filter);
  state_.setSection(AppSection::large);
}

}  // namespace tolvex
