#pragma once
// The desktop's named folders of the home (Downloads, Documents, …), as xdg-user-dirs records them in
// $XDG_CONFIG_HOME/user-dirs.dirs, translated into the user's language ("Téléchargements").
#include <optional>
#include <string>
#include <string_view>

namespace tolvex {

// The folder `key` ("XDG_DOWNLOAD_DIR") names in the text of a user-dirs.dirs file, for the home
// folder `home`. The file is read as xdg-user-dirs writes it: one `KEY="$HOME/folder"` or
// `KEY="/absolute/folder"` a line, a backslash taking the next character as it is, "#" lines ignored;
// the last line of the key wins. None when the key is absent, its value has another form, or it
// names the home itself (how a folder the user turned off is recorded). No trailing "/".
std::optional<std::string> userDirFromText(std::string_view text, std::string_view key, const std::string& home);

// The download folder of the user: XDG_DOWNLOAD_DIR in `configHome`/user-dirs.dirs, a relative value
// joined to the resolved home, an absolute one resolved (the user chose that place); else
// `home`/Downloads. A file over 64 KiB or unreadable counts as absent.
std::string downloadFolder(const std::string& configHome, const std::string& home);

}  // namespace tolvex
