#pragma once
// The desktop portal's answer about light or dark, as it comes over the bus.
#include <QVariant>
#include <optional>

#include "system/ColorSchemeSettings.h"

namespace tolvex {

// The portal's color-scheme value: 1 prefers dark, 2 prefers light; 0 (no preference) and anything
// else (another type included) say nothing. Variants inside variants (the portal's Read wraps its
// value twice) are unwrapped, a few levels deep at most.
std::optional<ColorScheme> schemeFromPortal(const QVariant& value);

}  // namespace tolvex
