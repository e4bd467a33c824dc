/*
 * Builds the menu-bar panel as one column: a ring and texts for the volume that the background
 * services report, a forecast row, the last auto-clean line, a row for a removed app's leftovers,
 * a Quick Clean button and a footer with Open and Quit. Actions never open anything themselves:
 * they may set the section on AppState, then emit mainWindowRequested or quitRequested for the
 * owner to act on. All content is written by refresh, which reads the volume, trend samples,
 * auto-clean record and removed app from AppState and hides each row that has nothing to show.
 * Changes of AppState or the services queue one refresh for the next event-loop turn, while each
 * showing reads the volume again and refreshes at once.
 */
#include "shell/MenuBarPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/components/Buttons.h"
#include "app/components/DiskRing.h"
#include "app/components/RowButton.h"
#include "app/components/SymbolView.h"
#include "app/theme/Theme.h"
#include "shell/logic/MenuBarText.h"
#include "system/RemovedApp.h"
#include "views/analysis/RowDivider.h"
#include "views/analysis/logic/ForecastSummary.h"

namespace tolvex {

namespace {

// Pixel metrics: the margin on all four sides, the gap between rows, the ring's side and its
// stroke width.
constexpr int kPadding = 16;
constexpr int kSpacing = 14;
constexpr int kRingSize = 54;
constexpr qreal kRingLine = 6;

// Gives a new child label an object name and a theme text style; its text is set later by refresh.
QLabel* label(QWidget* parent, const char* name, TextStyle style, QFont::Weight weight = QFont::Normal) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  Theme::setTextStyle(label, style, weight);
  return label;
}

// A row that is one plain button: a symbol and a title that wraps, in the caption font.
RowButton* linkRow(QWidget* parent, const char* name, const QString& symbol, SymbolLabel** title) {
  auto* row = new RowButton(parent);
  row->setObjectName(QLatin1String(name));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  *title = labelWithSymbol(QString(), symbol, row);
  (*title)->setTextStyle(TextStyle::caption, QFont::Medium);
  (*title)->label()->setWordWrap(true);
  layout->addWidget(*title);
  row->passMouseThroughChildren();
  return row;
}

// A flat text button with a hand cursor; autoDefault is off so it never becomes the button that
// Return presses.
QPushButton* borderless(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setFlat(true);
  button->setAutoDefault(false);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// build must come before refresh, which writes into the widgets build creates. Both change signals
// go through scheduleRefresh, so a burst of changes costs one refresh.
MenuBarPanel::MenuBarPanel(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QLatin1String(names::menuBarPanel));
  setFixedWidth(kWidth);
  build();
  refresh();
  connect(&state_, &AppState::changed, this, &MenuBarPanel::scheduleRefresh);
  connect(&state_.services(), &BackgroundServices::changed, this, &MenuBarPanel::scheduleRefresh);
}

void MenuBarPanel::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(kSpacing);

  // The order of the addWidget calls is the top-to-bottom order of the panel.
  spaceLine_ = buildSpaceLine();
  column->addWidget(spaceLine_);

  // The forecast row starts with no symbol and no text; refresh sets its title, symbol and tint
  // from the forecast summary.
  forecast_ = linkRow(this, names::menuBarForecast, QString(), &forecastLabel_);
  //: Button (verb phrase).
  forecast_->setToolTip(tr("Open Trends"));
  connect(forecast_, &QAbstractButton::clicked, this, &MenuBarPanel::openTrends);
  column->addWidget(forecast_);

  // A plain label, not a button, so the last auto-clean is shown but cannot be clicked.
  autoClean_ = labelWithSymbol(QString(), QStringLiteral("calendar.badge.clock"), this);
  autoClean_->setObjectName(QLatin1String(names::menuBarAutoClean));
  autoClean_->setTextStyle(TextStyle::caption);
  Theme::setForeground(autoClean_, Tone::secondary);
  column->addWidget(autoClean_);

  // Clicking the leftovers row only asks for the main window and leaves the section as it is.
  leftovers_ = linkRow(this, names::menuBarLeftovers, QStringLiteral("puzzlepiece.extension.fill"), &leftoversLabel_);
  leftoversLabel_->setColor(Theme::indigo());
  connect(leftovers_, &QAbstractButton::clicked, this, &MenuBarPanel::openMainWindow);
  column->addWidget(leftovers_);

  column->addWidget(new RowDivider(this));

  // Expands horizontally so the main action spans the whole column width.
  quickClean_ = new PrimaryButton(QString(), false, this);
  quickClean_->setObjectName(QLatin1String(names::menuBarQuickClean));
  //: Button (verb phrase).
  labelWithSymbol(quickClean_, tr("Quick Clean…"), QStringLiteral("wand.and.stars"));
  quickClean_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(quickClean_, &QAbstractButton::clicked, this, &MenuBarPanel::quickClean);
  column->addWidget(quickClean_);

  column->addWidget(buildFooter());
}

// The percent label is centred inside the ring by a layout set on the ring itself. The texts sit
// to its right with stretch 1, so they take the remaining width and wrap there. The ring starts at
// zero used of zero until refresh gives it values.
QWidget* MenuBarPanel::buildSpaceLine() {
  auto* line = new QWidget(this);
  line->setObjectName(QLatin1String(names::menuBarSpace));
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kSpacing);

  ring_ = new DiskRing(0, 0, line);
  ring_->setObjectName(QLatin1String(names::menuBarRing));
  ring_->setFixedSize(kRingSize, kRingSize);
  ring_->setLineWidth(kRingLine);
  auto* centre = new QVBoxLayout(ring_);
  centre->setContentsMargins(0, 0, 0, 0);
  percent_ = label(ring_, names::menuBarPercent, TextStyle::caption2, QFont::Bold);
  percent_->setFont(Theme::monospacedDigitFont(TextStyle::caption2, QFont::Bold));
  percent_->setAlignment(Qt::AlignCenter);
  centre->addWidget(percent_);
  row->addWidget(ring_, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  volumeName_ = label(line, names::menuBarVolumeName, TextStyle::headline);
  free_ = label(line, names::menuBarFree, TextStyle::callout);
  free_->setFont(Theme::monospacedDigitFont(TextStyle::callout));
  purgeable_ = label(line, names::menuBarPurgeable, TextStyle::caption);
  Theme::setForeground(purgeable_, Tone::secondary);
  for (QLabel* text : {volumeName_, free_, purgeable_}) {
    text->setWordWrap(true);
    texts->addWidget(text);
  }
  row->addLayout(texts, 1);
  return line;
}

// Open sits at the left and Quit at the right, with a stretch between them. Quit only emits
// quitRequested; whoever owns the panel does the quitting.
QWidget* MenuBarPanel::buildFooter() {
  auto* footer = new QWidget(this);
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(0, 0, 0, 0);
  //: Button (verb phrase).
  QPushButton* open = borderless(tr("Open Tolvex"), names::menuBarOpen, footer);
  //: Button (verb).
  QPushButton* quit = borderless(tr("Quit"), names::menuBarQuit, footer);
  row->addWidget(open);
  row->addStretch();
  row->addWidget(quit);
  connect(open, &QPushButton::clicked, this, &MenuBarPanel::openMainWindow);
  connect(quit, &QPushButton::clicked, this, &MenuBarPanel::quitRequested);
  return footer;
}

// ---- Actions ----------------------------------------------------------------------------------------

void MenuBarPanel::openTrends() {
  // The section is set before the window is asked for, so the window comes up already on Trends.
  state_.setSection(AppSection::trends);
  emit mainWindowRequested();
}

void MenuBarPanel::openMainWindow() { emit mainWindowRequested(); }

// The section changes and the window is asked for before the clean starts, so the window is
// already on the Quick Clean screen when that screen's stage is published.
void MenuBarPanel::quickClean() {
  state_.setSection(AppSection::quickClean);
  emit mainWindowRequested();
  // Publishes the scanning stage at once; a search or clean already under way is left to finish.
  state_.startQuickClean();
}

// ---- Drawing ----------------------------------------------------------------------------------------

void MenuBarPanel::showEvent(QShowEvent* event) {
  // The services tick before refresh, so the refresh reads the new volume and not the one from the
  // last opening.
  QWidget::showEvent(event);
  // Each opening reads the volume afresh and records a free-space sample.
  state_.services().tick();
  refresh();
  // The panel's main action takes the keys, not whichever row happens to come first.
  quickClean_->setFocus(Qt::PopupFocusReason);
}

// Fills with the window colour. A border is drawn only when the panel is a window of its own; as a
// child it has none. The rectangle is shrunk by one pixel so its right and bottom edges fall
// inside the widget.
void MenuBarPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  if (isWindow()) {
    painter.setPen(Theme::primary(palette(), 0.15));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// Coalesces refreshes: the flag stays set until the zero-delay timer fires, so three change
// signals in one event-loop turn give one refresh. The timer is bound to this, so it does not fire
// once the panel is gone.
void MenuBarPanel::scheduleRefresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshQueued_ = false;
    refresh();
  });
}

// With no volume the space line is hidden, and so is the forecast row, since the summary is then
// never made. ForecastSummary::make may also return nothing for a volume it has samples for, which
// hides the row as well. A null removed app hides the leftovers row.
void MenuBarPanel::refresh() {
  const std::optional<VolumeInfo>& volume = state_.services().volume();
  const double now = state_.environment().clock();
  spaceLine_->setVisible(volume.has_value());
  std::optional<ForecastSummary> summary;
  if (volume) {
    ring_->setValues(volume->used(), volume->capacity());
    percent_->setText(usedPercentText(*volume));
    volumeName_->setText(QString::fromStdString(shownVolumeName(*volume)));
    free_->setText(freeOfText(*volume));
    const std::optional<QString> purgeable = purgeableText(*volume);
    purgeable_->setVisible(purgeable.has_value());
    purgeable_->setText(purgeable.value_or(QString()));
    summary = ForecastSummary::make(
        forecastSpace(state_.trends().samples(), volume->available, now, kForecastWindowDays), now);
  }
  forecast_->setVisible(summary.has_value());
  if (summary) {
    forecastLabel_->setText(summary->title);
    forecastLabel_->setSymbol(summary->symbol);
    forecastLabel_->setColor(summary->tint);
  }

  const BackgroundServices& services = state_.services();
  // The line shows only once an auto-clean has been recorded; its text takes the bytes cleaned and
  // the current clock.
  autoClean_->setVisible(services.lastAutoClean().has_value());
  if (services.lastAutoClean())
    autoClean_->setText(autoCleanText(*services.lastAutoClean(), services.lastAutoCleanBytes(), now));

  const RemovedApp* removed = state_.removedApp();
  leftovers_->setVisible(removed != nullptr);
  if (removed) leftoversLabel_->setText(leftoversText(*removed));
  // Rows that appear or vanish change the needed height. As a window the panel resizes to fit; as
  // a child its parent's layout does the sizing.
  if (isWindow()) adjustSize();
}

}  // namespace tolvex
