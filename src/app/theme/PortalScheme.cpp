#include "app/theme/PortalScheme.h"

#include <QDBusVariant>

namespace tolvex {

std::optional<ColorScheme> schemeFromPortal(const QVariant& value) {
  QVariant inner = value;
  for (int depth = 0; depth < 4 && inner.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
    inner = qvariant_cast<QDBusVariant>(inner).variant();
  // The value is an unsigned 32-bit number; some portals send it signed. A text or a fraction that
  // reads as a number is no answer.
  const int type = inner.metaType().id();
  bool ok = false;
  qlonglong scheme = 0;
  if (type == QMetaType::UInt || type == QMetaType::Int || type == QMetaType::UChar || type == QMetaType::UShort ||
      type == QMetaType::Short || type == QMetaType::LongLong || type == QMetaType::ULongLong)
    scheme = inner.toLongLong(&ok);
  if (!ok) return std::nullopt;
  if (scheme == 1) return ColorScheme::dark;
  if (scheme == 2) return ColorScheme::light;
  return std::nullopt;
}

}  // namespace tolvex
