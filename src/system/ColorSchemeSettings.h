#pragma once
// The desktop's light or dark as its own settings say it, read from their text: GNOME's setting as
// gsettings prints it, GTK's settings.ini and KDE's kdeglobals. These are other programs' words,
// so anything they hold gives an answer or none, never more.
#include <optional>
#include <string_view>

namespace tolvex {

enum class ColorScheme { light, dark };

// `gsettings get org.gnome.desktop.interface color-scheme`: "'prefer-dark'" or "'prefer-light'";
// "'default'" says nothing (GNOME then follows the GTK theme).
std::optional<ColorScheme> colorSchemeFromGsettings(std::string_view output);
// A settings.ini: gtk-application-prefer-dark-theme, else a theme whose name ends in "-dark"; a
// file that names a light theme or says "prefer light" is an answer too.
std::optional<ColorScheme> colorSchemeFromGtkSettings(std::string_view text);
// kdeglobals: dark when its window background ("r,g,b") is dark.
std::optional<ColorScheme> colorSchemeFromKdeGlobals(std::string_view text);

}  // namespace tolvex
