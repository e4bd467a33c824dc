/*
 * Builds the menu-bar panel's texts and places its popup. The label's icon name and free-space
 * text come from the volume and the low-space limit; the other lines are translated strings filled
 * with byte, percent and relative-date texts. popupPosition puts the panel beside the tray icon,
 * or at the cursor when the icon's rectangle is empty, then keeps it on the screen.
 */
#include "shell/logic/MenuBarText.h"

#include <QCoreApplication>
#include <algorithm>

#include "app/UiText.h"
#include "model/Formatting.h"
#include "system/RemovedApp.h"

namespace tolvex {

namespace {

// Decimal gigabytes, as the limit is set in GB of 10⁹ bytes.
constexpr double kMenuBarTextBytesPerGB = 1'000'000'000.0;
constexpr int kPopupGap = 4;

}  // namespace

MenuBarLabelContent menuBarLabel(const std::optional<VolumeInfo>& volume, int lowSpaceGB) {
  if (!volume) return {QStringLiteral("internaldrive"), std::nullopt};
  const int64_t free = volume->available;
  // Compared in double so the limit times 10⁹ cannot overflow an int: a limit of 10 with 8 000 000
  // 000 bytes free gives the warning triangle.
  const bool low = static_cast<double>(lowSpaceGB) * kMenuBarTextBytesPerGB > static_cast<double>(free);
  return {low ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("internaldrive"), bytesText(free)};
}

QString freeOfText(const VolumeInfo& volume) {
  //: %1 is the free space, %2 the disk's size.
  return QCoreApplication::translate("tolvex::MenuBarPanel", "%1 free of %2")
      .arg(bytesText(volume.available), bytesText(volume.total));
}

std::optional<QString> purgeableText(const VolumeInfo& volume) {
  const int64_t purgeable = volume.purgeable();
  // Zero or negative purgeable space gives no line at all.
  if (purgeable < 1) return std::nullopt;
  //: %1 is the purgeable space.
  return QCoreApplication::translate("tolvex::MenuBarPanel", "+ %1 purgeable").arg(bytesText(purgeable));
}

QString usedPercentText(const VolumeInfo& volume) {
  return QString::fromStdString(percentText(volume.used(), volume.capacity()));
}

QString leftoversText(const RemovedApp& app) {
  //: %1 is an application's name, %2 a size.
  return QCoreApplication::translate("tolvex::MenuBarPanel", "%1 left %2 behind")
      .arg(QString::fromStdString(app.name), bytesText(app.totalSize()));
}

QString autoCleanText(const QDateTime& lastClean, int64_t bytes, double now) {
  const double date = static_cast<double>(lastClean.toMSecsSinceEpoch()) / 1000.0;
  //: %1 is the schedule ('every week'), %2 when it last ran.
  return QCoreApplication::translate("tolvex::MenuBarPanel", "Auto-clean %1: %2")
      .arg(QString::fromStdString(relativeDateText(date, now)), bytesText(bytes));
}

QPoint popupPosition(const QRect& icon, const QSize& panel, const QRect& screen, const QPoint& cursor) {
  QPoint at;
  // With no icon rectangle the panel centres on the cursor, below it, or above it when the cursor
  // is in the screen's lower half.
  if (icon.isEmpty()) {
    at = QPoint(cursor.x() - panel.width() / 2, cursor.y() + kPopupGap);
    if (cursor.y() > screen.center().y()) at.setY(cursor.y() - kPopupGap - panel.height());
  } else {
    at.setX(icon.center().x() - panel.width() / 2);
    const bool below = icon.center().y() <= screen.center().y();
    // QRect's bottom is inclusive, hence the +1: an icon at y 0 to 23 puts the panel at 23 + 1 + 4
    // = 28.
    at.setY(below ? icon.bottom() + 1 + kPopupGap : icon.top() - kPopupGap - panel.height());
  }
  // Inside the screen; a panel larger than the screen keeps its top-left corner on it.
  at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - panel.width())));
  // On a screen from 0 to 1079 a 500-high panel wanted at 700 moves up to 1080 − 500 = 580.
  at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - panel.height())));
  return at;
}

}  // namespace tolvex
