#pragma once
// The desktop's named folders of the home (Downloads, Documents, …), as xdg-user-dirs records them in
// $XDG_CONFIG_HOME/user-dirs.dirs, translated into the user's language ("Téléchargements").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// The folder `key` ("XDG_DOWNLOAD_DIR") names in the text of a user-dirs.dirs file, for the home
// folder `home`. The file is read as xdg-user-dirs writes it: one `KEY="$HOME/folder"` or
// `KEY="/absolute/folder"` a line, a backslash taking the next character as it is, "#" lines ignored;
// the last line of the key wins. None when the key is absent, its value has another form, or it
// names the home itself (how a folder the user turned off is recorded), or it has a "." or ".."
// component (a folder named through its parents is not a place of its own). No trailing "/".
std::optional<std::string> userDirFromText(std::string_view text, std::string_view key, const std::string& home);

// The usual names of the desktop's own folders in the home, when user-dirs.dirs names none.
inline constexpr const char* kUsualPersonalFolderNames[] = {"Desktop",  "Documents", "Downloads", "Movies", "Music",
                                                            "Pictures", "Public",    "Templates", "Videos"};

// The desktop's own folders of the home, whose contents are the user's: the folders the text of a
// user-dirs.dirs file names for the desktop, documents, downloads, music, pictures, public share,
// templates and videos, then the standard folders of `home` by their usual names (Desktop, Documents,
// Downloads, Movies, Music, Pictures, Public, Templates, Videos), each once, as spelled.
std::vector<std::string> personalFoldersFromText(std::string_view text, const std::string& home);

// What user-dirs.dirs in `configHome` says for the home `home` (a file over 64 KiB or unreadable
// counts as absent).
struct UserFolders {
  // XDG_DOWNLOAD_DIR, a relative value joined to the resolved home, an absolute one resolved (the user
  // chose that place); else `home`/Downloads. Empty when that folder is, holds, lies in or leads to
  // one of the personal folders other than the downloads (a download folder set to Documents or the
  // Desktop would make the user's files downloads): then the user has no download folder.
  std::string downloads;
  // `personalFoldersFromText` of the file.
  std::vector<std::string> personal;
};
UserFolders userFolders(const std::string& configHome, const std::string& home);

// The download folder of `userFolders`.
std::string downloadFolder(const std::string& configHome, const std::string& home);

}  // namespace tolvex
