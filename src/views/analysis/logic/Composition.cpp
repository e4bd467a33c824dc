/*
 * Turns a scan's per-category byte breakdown, and for whole-disk scans the volume's figures, into
 * what the composition card draws. `make` is the only place the numbers are set: it keeps the rows
 * in the order given, sums them with saturating adds, and adds the unseen "other" space.
 * `segments`, `centre` and `sectors` read those fields. `sectorAt` maps a pointer position back to
 * an index into the vector `sectors` returned, so both must describe the same donut.
 */
#include "views/analysis/logic/Composition.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/UiText.h"
#include "app/theme/Theme.h"
#include "model/Formatting.h"
#include "platform/PlatformWords.h"
#include "platform/Saturating.h"

namespace tolvex {
namespace {

QString bucketTitle(StorageBucket bucket) { return QCoreApplication::translate("StorageBucket", title(bucket)); }

}  // namespace

int64_t Composition::otherSizeFor(const std::optional<VolumeInfo>& volume, const std::optional<ScanTarget>& target,
                                  int64_t scannedSize) {
  // Any other target, or a missing volume or target, has no "other" share.
  if (!volume || !target || target->kind != ScanTarget::Kind::wholeDisk) return 0;
  // The difference is held at zero when the scan counted more than the volume reports as used:
  // used 80, scanned 100 gives 0, not −20.
  return std::max<int64_t>(0, saturatingSub(volume->used(), scannedSize));
}

Composition Composition::make(std::vector<std::pair<StorageBucket, int64_t>> breakdown,
                              const std::optional<VolumeInfo>& volume, const std::optional<ScanTarget>& target,
                              int64_t scannedSize) {
  Composition c;
  for (const auto& [bucket, size] : breakdown) {
    c.rows.push_back({bucket, size});
    c.total = saturatingAdd(c.total, size);
  }
  c.otherSize = otherSizeFor(volume, target, scannedSize);
  c.total = saturatingAdd(c.total, c.otherSize);
  const bool wholeDisk = volume && target && target->kind == ScanTarget::Kind::wholeDisk;
  // For a whole-disk scan the bar measures against the volume's capacity rather than the sum of
  // its segments. Otherwise the two totals are equal.
  c.barTotal = wholeDisk ? volume->capacity() : c.total;
  return c;
}

std::vector<Segment> Composition::segments() const {
  std::vector<Segment> out;
  for (const CompositionRow& row : rows) {
    const QString name = bucketTitle(row.bucket);
    out.push_back({name, name, row.bytes, Theme::colorFor(row.bucket)});
  }
  // The "other" segment is added only when positive and always last, after every category row.
  if (otherSize > 0)
    out.push_back({QStringLiteral("macos"), QCoreApplication::translate("tolvex::CompositionCard", "The system and other"),
                   otherSize, Theme::withOpacity(Theme::graphite(), 0.5)});
  return out;
}

CompositionCentre Composition::centre(std::optional<StorageBucket> selected) const {
  if (selected) {
    for (const CompositionRow& row : rows)
      if (row.bucket == *selected) return {bytesText(row.bytes), bucketTitle(*selected)};
    // A selected category that has no row still gets its title in the caption, with the overall
    // total as the value.
    return {bytesText(total), bucketTitle(*selected)};
  }
  //: Label (noun): the whole of the disk's categories.
  return {bytesText(total), QCoreApplication::translate("tolvex::CompositionCard", "Total")};
}

QString Composition::percent(int64_t part) const { return QString::fromStdString(percentText(part, total)); }

std::vector<DonutSector> Composition::sectors() const {
  std::vector<DonutSector> out;
  // An empty or zero total gives no sectors, which also keeps the division below from dividing by
  // zero.
  if (total < 1) return out;
  double start = 90;  // twelve o'clock; clockwise is a negative span
  auto add = [&](std::optional<StorageBucket> bucket, int64_t size) {
    // With a total of 400 and a row of 100, the span is −90. That sector starts at 90 (twelve
    // o'clock), and the next starts at 0 (three o'clock).
    const double span = -360.0 * static_cast<double>(size) / static_cast<double>(total);
    out.push_back({bucket, start, span});
    start += span;
  };
  for (const CompositionRow& row : rows) add(row.bucket, row.bytes);
  if (otherSize > 0) add(std::nullopt, otherSize);
  return out;
}

std::optional<size_t> sectorAt(const std::vector<DonutSector>& sectors, QPointF centre, double outerRadius,
                               double innerRatio, QPointF point) {
  const double dx = point.x() - centre.x();
  const double dy = centre.y() - point.y();  // up is positive, as the angles count
  const double distance = std::hypot(dx, dy);
  // Both edges count as inside the ring: with an outer radius of 100 and a ratio of 0.6, distances
  // from 60 to 100 hit.
  if (distance > outerRadius || distance < outerRadius * innerRatio) return std::nullopt;
  // `atan2` gives degrees in (−180, 180], measured counter-clockwise from three o'clock like the
  // sector angles.
  double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  for (size_t i = 0; i < sectors.size(); ++i) {
    const DonutSector& s = sectors[i];
    const double low = std::min(s.startAngle, s.startAngle + s.spanAngle);
    const double high = std::max(s.startAngle, s.startAngle + s.spanAngle);
    // The angle once turned into the sector's range of degrees, if it can be.
    double a = angle;
    while (a < low) a += 360;
    while (a >= low + 360) a -= 360;
    // The angle is shifted by whole turns into [low, low+360) before the test. For the fourth
    // quarter (start −270, span −90, so low −360 and high −270), a point at 45° becomes −315 and
    // hits.
    if (a >= low && a < high) return i;
  }
  return std::nullopt;
}

}  // namespace tolvex
