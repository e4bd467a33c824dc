#pragma once
// The words every text uses for the things of the desktop Tolvex runs on: the computer, its file
// manager, its settings app, the operating system. Texts are built from these (string literals, so
// they join other literals at compile time), so naming another desktop's thing is one edit here.

// "your computer", "this computer".
#define TOLVEX_COMPUTER "computer"
// The file manager, as in "Show in Files".
#define TOLVEX_FILE_MANAGER "Files"
// The desktop's settings app, as in "Turn it on in Settings".
#define TOLVEX_SETTINGS_APP "Settings"
// The operating system as a noun in a sentence ("managed by the system"), at a sentence's start,
// and as a word before another ("system tools").
#define TOLVEX_OS "the system"
#define TOLVEX_OS_START "The system"
#define TOLVEX_OS_ADJ "system"
#define TOLVEX_OS_ADJ_START "System"
// Why two files cannot share their storage here.
#define TOLVEX_NO_SHARED_BLOCKS "this file system can't share blocks between files"
// The installer files of this platform, as the texts name them.
#define TOLVEX_INSTALLER_FILES ".deb, .rpm, .AppImage, .flatpakref, .flatpakrepo, .snap"

namespace tolvex::words {

inline constexpr const char* kShowInFileManager = "Show in " TOLVEX_FILE_MANAGER;

}  // namespace tolvex::words
