/*
 * Builds one row of the System Data components list. A gradient symbol sits in a fixed-width
 * column; beside it a column holds the part's title, risk badge and size, a bar of its size
 * against a scale shared by all rows, its explanation and advice; a reveal button sits at the
 * trailing edge. `makeSystemDataBar` also serves `SystemDataView` for its measuring progress, so
 * every such bar works in thousandths. Texts from the part are translated through `coreText` in
 * the "SystemDataPart" context.
 */
#include "views/cleanup/SystemDataPartRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/CapsuleBar.h"
#include "app/components/RiskBadge.h"
#include "app/components/SymbolView.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "views/cleanup/CleanupPieces.h"
#include "views/cleanup/logic/SystemDataContent.h"

namespace tolvex {

namespace {

constexpr int kSystemDataPartRowSymbolFrame = 28;
constexpr int kSystemDataPartRowBarHeight = 5;

// Used for the part's explanation and advice. They are shown as plain text, so any markup-like
// characters appear literally, and they wrap within the column.
QLabel* captionLabel(const std::string& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(coreText("SystemDataPart", text), parent);
  label->setObjectName(QLatin1String(name));
  label->setFont(Theme::font(TextStyle::caption));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// The 0–1000 range means callers set values in thousandths: `barPermille` for a part's share, or
// the measured fraction of places while loading.
QProgressBar* makeSystemDataBar(QWidget* parent) {
  auto* bar = new CapsuleBar(0.08, parent);
  bar->setRange(0, 1000);
  bar->setFixedHeight(kSystemDataPartRowBarHeight);
  return bar;
}

SystemDataPartRow::SystemDataPartRow(const SystemDataPart& part, int64_t scale, QWidget* parent)
    : QWidget(parent), part_(part), bar_(makeSystemDataBar(this)) {
  setObjectName(QLatin1String(names::systemDataPartRow));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);

  // The symbol is 3 pixels larger than title3 text.
  auto* symbol = new SymbolView(QString::fromStdString(part.symbol), Theme::pixelSize(TextStyle::title3) + 3, this);
  symbol->setBrandGradient(true);
  auto* symbolFrame = new QWidget(this);
  // The fixed-width frame keeps every row's text column starting at the same x, whatever the width
  // of the symbol.
  symbolFrame->setFixedWidth(kSystemDataPartRowSymbolFrame);
  auto* symbolColumn = new QVBoxLayout(symbolFrame);
  symbolColumn->setContentsMargins(0, 0, 0, 0);
  symbolColumn->addWidget(symbol, 0, Qt::AlignHCenter | Qt::AlignTop);
  row->addWidget(symbolFrame, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* titleLine = new QHBoxLayout;
  titleLine->setContentsMargins(0, 0, 0, 0);
  titleLine->setSpacing(8);
  auto* title = new QLabel(coreText("SystemDataPart", part.title), this);
  title->setObjectName(QLatin1String(names::systemDataPartTitle));
  title->setFont(Theme::font(TextStyle::callout, QFont::DemiBold));
  title->setTextFormat(Qt::PlainText);
  title->setWordWrap(true);  // onto a second line rather than past a narrow window's edge
  titleLine->addWidget(title);
  titleLine->addWidget(new RiskBadge(part.risk, true, this));
  titleLine->addStretch(1);
  auto* size = new QLabel(bytesText(part.size), this);
  size->setObjectName(QLatin1String(names::systemDataPartSize));
  size->setFont(Theme::monospacedDigitFont(TextStyle::callout, QFont::DemiBold));
  titleLine->addWidget(size);
  column->addLayout(titleLine);

  bar_->setObjectName(QLatin1String(names::systemDataPartBar));
  // `scale` comes from the list as a whole, so the bars of different rows can be compared with one
  // another.
  bar_->setValue(barPermille(part.size, scale));
  column->addWidget(bar_);

  auto* explanation = captionLabel(part.explanation, names::systemDataPartExplanation, this);
  Theme::setForeground(explanation, Tone::secondary);
  column->addWidget(explanation);
  // The advice is a wrapped caption like the explanation, told apart only by its colour.
  auto* advice = captionLabel(part.advice, names::systemDataPartAdvice, this);
  // Indigo as the advice's colour, deepened on light and lightened on dark windows so that small
  // text stays readable on both.
  Theme::setForeground(advice, Theme::dynamicColor(0x5443E8, 0xA99DFF));
  column->addWidget(advice);
  row->addLayout(column, 1);
  // Measured as the user: what only an administrator may read counts zero.
  if (part.partial)
    setToolTip(
        tr("At least this much: some of it can\u2019t be read without an administrator\u2019s password "
           "and counts as zero here."));

  auto* reveal = new QToolButton(this);
  reveal->setObjectName(QLatin1String(names::systemDataPartReveal));
  reveal->setAutoRaise(true);
  reveal->setIcon(searchSymbolImage(14));
  reveal->setIconSize(QSize(14, 14));
  reveal->setToolTip(tr("Show in Files"));
  // Named for a screen reader, which reads no tooltip as a name; the part tells the rows' buttons apart.
  reveal->setAccessibleName(reveal->toolTip());
  // The accessible description carries the part's translated title, so each row's button is
  // announced differently.
  reveal->setAccessibleDescription(title->text());
  reveal->setCursor(Qt::PointingHandCursor);
  Symbols::tag(reveal, QStringLiteral("magnifyingglass"));
  row->addWidget(reveal, 0, Qt::AlignTop);
  // Only a part with a path keeps `reveal_` and a click handler. The path is copied into the
  // lambda, so the handler holds its own string.
  if (part.path) {
    reveal_ = reveal;
    const std::string path = *part.path;
    connect(reveal_, &QToolButton::clicked, this, [path] { revealPathInFileManager(path); });
  } else {
    // Nothing to reveal; the button's room is kept so every size lines up with the others.
    QSizePolicy keep = reveal->sizePolicy();
    // Retaining the size when hidden keeps the button's width in the layout, so the size labels of
    // rows with and without paths line up.
    keep.setRetainSizeWhenHidden(true);
    reveal->setSizePolicy(keep);
    reveal->hide();
  }
}

}  // namespace tolvex
