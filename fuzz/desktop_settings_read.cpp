// libFuzzer target: the desktop's settings files and answers Tolvex reads (user-dirs.dirs, GTK's
// settings.ini, KDE's kdeglobals, what gsettings prints); the first byte chooses which. Any user or
// program may write them. Whatever comes in, nothing crashes, and a download folder is never the
// home itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/KeyedFile.h"
#include "platform/UserDirs.h"
#include "system/ColorSchemeSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      for (const char* key : {"XDG_DOWNLOAD_DIR", "XDG_DOCUMENTS_DIR"})
        if (const auto folder = tolvex::userDirFromText(input, key, "/home/u"))
          if (folder->empty() || *folder == "/home/u") std::abort();
      break;
    case 1:
      (void)tolvex::colorSchemeFromGtkSettings(input);
      if (const auto file = tolvex::KeyedFile::parse(input)) (void)file->value("Settings", "gtk-icon-theme-name");
      break;
    case 2:
      (void)tolvex::colorSchemeFromKdeGlobals(input);
      if (const auto file = tolvex::KeyedFile::parse(input)) (void)file->value("Icons", "Theme");
      break;
    default:
      (void)tolvex::colorSchemeFromGsettings(input);
      break;
  }
  return 0;
}
