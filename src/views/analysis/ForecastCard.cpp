/*
 * Shows the disk-space forecast card. The constructor builds three parts once: a summary of when
 * the disk would fill, a "learning" panel with a progress bar, and a chart of the samples.
 * showSamples computes the forecast from the samples and the volume's available space, then turns
 * it into a summary. It shows exactly one of the two text panels, depending on whether a summary
 * exists, and refills that panel. The chart appears only when there are at least two samples and a
 * known volume.
 */
#include "views/analysis/ForecastCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/ObjectNames.h"
#include "app/components/CapsuleBar.h"
#include "app/components/SymbolTile.h"
#include "app/theme/Theme.h"
#include "views/analysis/SpaceChart.h"
#include "views/analysis/logic/ForecastSummary.h"

namespace tolvex {
namespace {

// Sample dates and `now` are in seconds, so a difference divided by this gives days: 24 × 60 × 60
// = 86,400.
constexpr double kSecondsPerDay = 86'400;
constexpr int kTileSymbolPx = 24;
constexpr int kChartHeight = 220;
constexpr int kProgressWidth = 260;

// Plain text, so any '<' or '&' in a title shows as written. Word wrap keeps a long headline
// inside the card's width.
QLabel* headline(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(Theme::systemFont(24, QFont::Bold));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

QLabel* secondaryText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(Theme::font(TextStyle::body));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  Theme::setForeground(label, Tone::secondary);
  return label;
}

// A tile beside a column of texts, aligned to the top.
QVBoxLayout* tileRow(QWidget* row, SymbolTile* tile, int spacing) {
  // Returns the inner column so the caller adds the texts itself. The tile is top-aligned so it
  // stays beside the first line when the texts wrap, and the column's stretch of 1 gives it all
  // the remaining width.
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(tile, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(spacing);
  layout->addLayout(column, 1);
  return column;
}

}  // namespace

ForecastCard::ForecastCard(QWidget* parent) : Card(20, parent) {
  setObjectName(QLatin1String(names::forecastCard));
  body()->setSpacing(18);

  summary_ = new QWidget(this);
  summary_->setObjectName(QLatin1String(names::forecastSummary));
  // Symbol and tint are set again by showSamples whenever a summary is shown.
  summaryTile_ =
      new SymbolTile(QStringLiteral("checkmark.seal.fill"), Theme::success(), kTileSymbolPx, 54, 14, summary_);
  // Title and detail start empty; showSamples fills them from the summary.
  summaryTitle_ = headline(QString(), summary_);
  summaryTitle_->setObjectName(QLatin1String(names::forecastTitle));
  summaryDetail_ = secondaryText(QString(), summary_);
  summaryDetail_->setObjectName(QLatin1String(names::forecastDetail));
  QVBoxLayout* texts = tileRow(summary_, summaryTile_, 4);
  texts->addWidget(summaryTitle_);
  texts->addWidget(summaryDetail_);
  body()->addWidget(summary_);

  learning_ = new QWidget(this);
  learning_->setObjectName(QLatin1String(names::forecastLearning));
  auto* learningTile = new SymbolTile(QStringLiteral("hourglass"), Theme::indigo(), kTileSymbolPx, 54, 14, learning_);
  texts = tileRow(learning_, learningTile, 6);
  texts->addWidget(headline(tr("Learning how your disk fills up"), learning_));
  texts->addWidget(
      secondaryText(tr("Tolvex notes your free space about once an hour while it’s open or in the tray. "
                       "After two days it can estimate when the disk would fill up."),
                    learning_));
  learningProgress_ = new CapsuleBar(0.1, learning_);
  learningProgress_->setFixedSize(kProgressWidth, 6);
  learningProgress_->setObjectName(QLatin1String(names::forecastLearningProgress));
  // The bar counts in kProgressSteps whole steps; showSamples maps the days learned onto this
  // range.
  learningProgress_->setRange(0, kProgressSteps);
  texts->addSpacing(4);
  texts->addWidget(learningProgress_, 0, Qt::AlignLeft);  // aligned, so its width limit stays its own
  body()->addWidget(learning_);

  chart_ = new SpaceChart(this);
  chart_->setFixedHeight(kChartHeight);
  body()->addWidget(chart_);
}

std::optional<SpaceForecast> ForecastCard::forecastFor(const std::vector<SpaceSample>& samples,
                                                       const std::optional<VolumeInfo>& volume, double now) {
  // Without a volume there is no available space to project from, so there is no forecast.
  if (!volume) return std::nullopt;
  return forecastSpace(samples, volume->available, now, kWindowDays);
}

double ForecastCard::daysLearned(const std::vector<SpaceSample>& samples, double now) {
  // With no samples nothing has been learned, and front() must not be read.
  if (samples.empty()) return 0;
  // Days since the oldest sample. For example, a first sample 129,600 s before `now` gives 1.5
  // days.
  return (now - samples.front().date) / kSecondsPerDay;
}

void ForecastCard::showSamples(const std::vector<SpaceSample>& samples, const std::optional<VolumeInfo>& volume,
                               double now) {
  const std::optional<SpaceForecast> forecast = forecastFor(samples, volume, now);
  const std::optional<ForecastSummary> summary = ForecastSummary::make(forecast, now);
  // The two panels are exclusive: a summary replaces the learning panel entirely.
  summary_->setVisible(summary.has_value());
  learning_->setVisible(!summary.has_value());
  if (summary) {
    summaryTile_->setSymbol(summary->symbol, summary->tint);
    summaryTitle_->setText(summary->title);
    summaryDetail_->setText(summary->detail);
  } else {
    // A clock set back before the first sample reads as nothing learned yet.
    double days = std::min(daysLearned(samples, now), kLearningDays);
    // Besides a negative value from a clock set back, a NaN or infinite date would otherwise reach
    // lround.
    if (!std::isfinite(days) || days < 0) days = 0;
    // The fraction of kLearningDays, scaled to steps and rounded. For example, half of
    // kLearningDays gives kProgressSteps / 2, and the full period fills the bar.
    learningProgress_->setValue(static_cast<int>(std::lround(days / kLearningDays * kProgressSteps)));
  }
  // A chart needs at least two points to draw and the volume's capacity for its scale. The
  // forecast may still be empty; it is passed as is.
  const bool withChart = samples.size() > 1 && volume.has_value();
  chart_->setVisible(withChart);
  if (withChart) chart_->setData(samples, volume->capacity(), forecast);
}

}  // namespace tolvex
