/*
 * Maps files and folders to the kinds and storage categories used in filters and charts, and
 * supplies each one's title, detail and symbol. A file's kind comes from its extension.
 * Space-separated lists build a string map, and kindForFileName reads a packed copy of that map
 * held in a fixed hash table built once. A folder's category comes from rules tried in order: name
 * rules, then, in PathClassifier, Linux places, then place rules over the path's components. A
 * parent's category is passed in as the inherited value. The texts are arrays indexed by enum
 * value, so their order must follow the enums'.
 */
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "model/FileKind.h"
#include "model/StorageBucket.h"
#include "platform/Paths.h"
#include "platform/Translatable.h"

namespace tolvex {

// ---------------------------------------------------------------------------------------------
// Titles and tables

const char* title(FileKind kind) {
  // Indexed by the kind's raw value, so these nine entries must follow FileKind's order.
  static constexpr const char* titles[] = {
      //: A kind of file (noun, plural), a filter and a chart label.
      TOLVEX_TR_NOOP("FileKind", "Documents"), TOLVEX_TR_NOOP("FileKind", "Images"),
      //: A kind of file (noun), a filter and a chart label.
      TOLVEX_TR_NOOP("FileKind", "Video"),     TOLVEX_TR_NOOP("FileKind", "Audio"),
      //: A kind of file (noun, plural): compressed archives.
      TOLVEX_TR_NOOP("FileKind", "Archives"),  TOLVEX_TR_NOOP("FileKind", "Disk Images & Installers"),
      //: A kind of file: source code (noun).
      TOLVEX_TR_NOOP("FileKind", "Code"),      TOLVEX_TR_NOOP("FileKind", "Applications"),
      //: A kind of file: everything not in another kind (noun).
      TOLVEX_TR_NOOP("FileKind", "Other")};
  // No bounds check: kind must be one of the nine enum values.
  return titles[static_cast<size_t>(kind)];
}

std::optional<FileKind> fileKindFromRaw(unsigned raw) {
  // 8 is the last kind, Other; anything larger names no kind.
  if (raw > 8) return std::nullopt;
  return static_cast<FileKind>(raw);
}

// Twelve entries in StorageBucket's order, which is also why storageBucketFromRaw accepts only 0
// to 11.
const char* title(StorageBucket bucket) {
  //: A storage category (noun, plural); a chart label.
  static constexpr const char* titles[] = {TOLVEX_TR_NOOP("StorageBucket", "Applications"),
                                           //: A storage category (noun, plural); a chart label.
                                           TOLVEX_TR_NOOP("StorageBucket", "Documents"),
                                           TOLVEX_TR_NOOP("StorageBucket", "Images & Photos"),
                                           //: A storage category (noun); a chart label.
                                           TOLVEX_TR_NOOP("StorageBucket", "Video"),
                                           TOLVEX_TR_NOOP("StorageBucket", "Music & Audio"),
                                           TOLVEX_TR_NOOP("StorageBucket", "Installers & Archives"),
                                           //: A storage category: developer tools' files (noun or adjective as a label); a chart label.
                                           TOLVEX_TR_NOOP("StorageBucket", "Developer"),
                                           //: A storage category: applications' own data (noun); a chart label.
                                           TOLVEX_TR_NOOP("StorageBucket", "App Data"),
                                           TOLVEX_TR_NOOP("StorageBucket", "Caches & Temporary Files"),
                                           //: A storage category: the Trash (noun); a chart label.
                                           TOLVEX_TR_NOOP("StorageBucket", "Trash"),
                                           //: A storage category: the operating system's files (noun); a chart label.
                                           TOLVEX_TR_NOOP("StorageBucket", "System"),
                                           //: A storage category: everything else (noun); a chart label.
                                           TOLVEX_TR_NOOP("StorageBucket", "Other")};
  return titles[static_cast<size_t>(bucket)];
}

const char* detail(StorageBucket bucket) {
  // Same order as the titles. These texts name Linux places; the two-argument overload swaps some
  // of them out for a home that also has a Library folder.
  static constexpr const char* details[] = {
      TOLVEX_TR_NOOP("StorageBucket", "Installed applications."),
      TOLVEX_TR_NOOP("StorageBucket", "PDFs, office files, text and data."),
      TOLVEX_TR_NOOP("StorageBucket", "Photos, pictures and design files."),
      TOLVEX_TR_NOOP("StorageBucket", "Movies, recordings and video projects."),
      TOLVEX_TR_NOOP("StorageBucket", "Music, podcasts and sound libraries."),
      TOLVEX_TR_NOOP("StorageBucket", "DEB, RPM, AppImage, ZIP\u2026 usually safe to delete after installing."),
      TOLVEX_TR_NOOP("StorageBucket", "node_modules, virtual environments, Docker, toolchains and package caches."),
      TOLVEX_TR_NOOP("StorageBucket",
                     "What apps store in ~/.config and ~/.local/share: databases, settings, containers."),
      TOLVEX_TR_NOOP("StorageBucket",
                     "Caches in ~/.cache, logs and temporary files. The system and apps recreate them."),
      TOLVEX_TR_NOOP("StorageBucket", "Items already in the Trash."),
      TOLVEX_TR_NOOP("StorageBucket", "Files of the system and shared components."),
      TOLVEX_TR_NOOP("StorageBucket", "Everything that doesn\u2019t fit another category.")};
  return details[static_cast<size_t>(bucket)];
}

// A home copied from a Mac also holds the Mac's kinds of these, so their texts name them there.
const char* detail(StorageBucket bucket, bool homeHasLibrary) {
  if (!homeHasLibrary) return detail(bucket);
  switch (bucket) {
    case StorageBucket::appData:
      return TOLVEX_TR_NOOP(
          "StorageBucket",
          "What apps store in ~/.config, ~/.local/share and ~/Library: databases, settings, containers.");
    case StorageBucket::images: return TOLVEX_TR_NOOP("StorageBucket", "Photos, the Photos library and design files.");
    case StorageBucket::archives:
      return TOLVEX_TR_NOOP("StorageBucket",
                            "DEB, RPM, AppImage, DMG, PKG, ZIP\u2026 usually safe to delete after installing.");
    // Every other category keeps its usual text.
    default: return detail(bucket);
  }
}

const char* symbol(StorageBucket bucket) {
  // Symbol names follow the same bucket order. They are identifiers rather than shown text, so
  // none is marked for translation.
  static constexpr const char* symbols[] = {"square.grid.2x2.fill", "doc.text.fill",    "photo.on.rectangle.angled",
                                            "film.stack.fill",      "music.note",       "shippingbox.fill",
                                            "hammer.fill",          "tray.full.fill",   "sparkles",
                                            "trash.fill",           "gearshape.2.fill", "ellipsis.circle.fill"};
  return symbols[static_cast<size_t>(bucket)];
}

std::optional<StorageBucket> storageBucketFromRaw(unsigned raw) {
  // 11 is Other, the last category.
  if (raw > 11) return std::nullopt;
  return static_cast<StorageBucket>(raw);
}

StorageBucket bucketForKind(FileKind kind) {
  // Code counts as documents, and disk images count with installers and archives. The trailing
  // return covers a value outside the enum.
  switch (kind) {
    case FileKind::document: return StorageBucket::documents;
    case FileKind::image: return StorageBucket::images;
    case FileKind::video: return StorageBucket::video;
    case FileKind::audio: return StorageBucket::audio;
    case FileKind::archive: return StorageBucket::archives;
    case FileKind::diskImage: return StorageBucket::archives;
    case FileKind::code: return StorageBucket::documents;
    case FileKind::application: return StorageBucket::applications;
    case FileKind::other: return StorageBucket::other;
  }
  return StorageBucket::other;
}

// A disk image whose extension names a virtual machine disk counts as app data rather than as an
// installer. vm.QCOW2 gives appData; ubuntu.iso gives archives.
StorageBucket bucketForFile(FileKind kind, std::string_view name) {
  if (kind != FileKind::diskImage) return bucketForKind(kind);
  static constexpr std::string_view kMachineDisks[] = {"qcow2", "vmdk", "vdi", "vhd", "vhdx"};
  // With no dot there is no extension to check, so the kind's own bucket applies.
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return bucketForKind(kind);
  const std::string extension = asciiLowercased(std::string(name.substr(dot + 1)));
  for (std::string_view machineDisk : kMachineDisks)
    if (extension == machineDisk) return StorageBucket::appData;
  return bucketForKind(kind);
}

namespace {

// Function-local statics: built once, race-free, read-only afterwards.
const std::unordered_map<std::string, FileKind>& extensionKinds() {
  // Built on the first call from one space-separated list per kind.
  static const std::unordered_map<std::string, FileKind> table = [] {
    const std::pair<FileKind, const char*> lists[] = {
        {FileKind::document,
         "pdf doc docx xls xlsx ppt pptx pages numbers key txt rtf rtfd md markdown csv tsv epub odt ods odp tex "
         "log json xml yaml yml html htm"},
        {FileKind::image,
         "jpg jpeg png heic heif gif tif tiff bmp webp raw cr2 cr3 nef arw dng orf raf rw2 psd psb ai svg eps "
         "sketch fig xcf exr hdr icns ico avif jxl"},
        {FileKind::video, "mov mp4 m4v avi mkv webm mts m2ts mpg mpeg wmv flv 3gp braw r3d mxf vob prproj fcpxml"},
        {FileKind::audio, "mp3 m4a m4b m4p aac wav aif aiff flac ogg opus caf alac wma mid midi exs sf2 als band"},
        {FileKind::archive, "zip rar 7z tar gz tgz bz2 tbz xz txz lz lzma zst cab sit sitx cpgz"},
        {FileKind::diskImage,
         "dmg iso img sparseimage sparsebundle toast vmdk vdi qcow2 vhd vhdx ipsw pkg mpkg xip deb rpm appimage "
         "flatpakref flatpakrepo snap"},
        {FileKind::code,
         "swift m mm h hpp c cc cpp js mjs cjs ts tsx jsx py rb go rs java kt kts php cs sh zsh bash sql lua "
         "dart scala r pl ex exs erl hs vue svelte css scss sass less gradle o a dylib so class jar wasm pyc"},
    };
    std::unordered_map<std::string, FileKind> map;
    // Lists are read in order, so a word that appears twice takes the later kind: exs is in both
    // the audio and code lists and ends up code.
    for (const auto& [kind, list] : lists) {
      // Splits on single spaces. The last word has no space after it, and the break below ends the
      // walk there.
      for (std::string_view rest = list; !rest.empty();) {
        size_t space = rest.find(' ');
        map[std::string(rest.substr(0, space))] = kind;  // a later list wins
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
      }
    }
    return map;
  }();
  return table;
}

const std::unordered_set<std::string_view>& packageExtensions() {
  // Looked up exactly as given, with no lowercasing, so savedState and prefPane match only in that
  // case.
  static const std::unordered_set<std::string_view> set = {
      "app",          "photoslibrary", "musiclibrary", "tvlibrary",  "imovielibrary", "fcpbundle",   "logicx",
      "bundle",       "framework",     "plugin",       "kext",       "xpc",           "appex",       "xcarchive",
      "xcodeproj",    "xcworkspace",   "rtfd",         "pages",      "numbers",       "key",         "sparsebundle",
      "photolibrary", "aplibrary",     "band",         "savedState", "mdimporter",    "qlgenerator", "prefPane",
      "saver",        "component",     "vst",          "vst3"};
  return set;
}

const std::unordered_set<std::string_view>& developerFolderNames() {
  // Matched exactly and case-sensitively against a folder's name; nameRules uses this set to mark
  // developer folders.
  static const std::unordered_set<std::string_view> set = {"node_modules",
                                                           "DerivedData",
                                                           "CoreSimulator",
                                                           ".gradle",
                                                           ".npm",
                                                           ".cargo",
                                                           ".rustup",
                                                           ".m2",
                                                           ".cocoapods",
                                                           ".pub-cache",
                                                           ".nuget",
                                                           "Pods",
                                                           ".venv",
                                                           "venv",
                                                           "__pycache__",
                                                           ".next",
                                                           ".turbo",
                                                           "Developer",
                                                           ".docker",
                                                           "com.docker.docker",
                                                           ".bun",
                                                           ".pnpm-store",
                                                           "go"};
  return set;
}

}  // namespace

bool isKnownExtension(std::string_view extension) {
  // Lowercases before the lookup, so PDF and pdf both count. Unlike kindForFileName, it accepts
  // extensions of any length.
  return extensionKinds().contains(asciiLowercased(std::string(extension)));
}
bool isPackageExtension(std::string_view extension) { return packageExtensions().contains(extension); }
bool isDeveloperFolderName(std::string_view name) { return developerFolderNames().contains(name); }

namespace {

// The known extensions, lowercased, as two words of their bytes (at most 12, padded with zeros: no
// extension holds a zero byte), in an open-addressed table. Looking one up hashes two words and
// compares two, where a map of strings would build a string and hash its bytes: the walk does it
// for every file it meets.
struct PackedExtension {
  // The extension's bytes in memory order, zero-padded. Since no extension holds a zero byte, two
  // keys are equal exactly when both words are.
  uint64_t low = 0, high = 0;
  bool operator==(const PackedExtension&) const = default;
};

class ExtensionKindTable {
 public:
  // Longer extensions are neither stored nor looked up, and so fall to other. The longest listed
  // one, sparsebundle, has 12 letters, so every list entry is stored.
  static constexpr size_t kLongest = 12;
  ExtensionKindTable() {
    for (const auto& [extension, kind] : extensionKinds()) {
      PackedExtension key;
      if (extension.size() > kLongest) continue;  // never looked up
      // Copies only the extension's bytes; the rest of key stays zero from its initialiser.
      std::memcpy(&key, extension.data(), extension.size());
      size_t at = slotOf(key);
      while (kinds_[at] != kEmpty) at = (at + 1) % kSlots;
      keys_[at] = key;
      kinds_[at] = static_cast<uint8_t>(kind);
    }
  }
  // A probe stops at the first empty slot. Entries are never removed, so an absent key ends there.
  // With far fewer keys than slots an empty slot is always reached, so the loop ends.
  FileKind find(const PackedExtension& key) const {
    for (size_t at = slotOf(key);; at = (at + 1) % kSlots) {
      if (kinds_[at] == kEmpty) return FileKind::other;
      if (keys_[at] == key) return static_cast<FileKind>(kinds_[at]);
    }
  }

 private:
  static constexpr size_t kSlots = 1024;  // a quarter full at most: chains stay short
  // No kind value reaches 255, so this value marks a free slot.
  static constexpr uint8_t kEmpty = 0xff;
  static size_t slotOf(const PackedExtension& key) {
    // Shifting the 64-bit mix right by 54 keeps its top 10 bits, a value from 0 to 1023, which is
    // one of the 1024 slots.
    return static_cast<size_t>(((key.low * 0x9E3779B97F4A7C15ull) ^ (key.high * 0xC2B2AE3D27D4EB4Full)) >> 54);
  }
  std::array<PackedExtension, kSlots> keys_{};
  // Every slot starts empty. A zeroed array would read as kind 0, which is a real kind.
  std::array<uint8_t, kSlots> kinds_ = [] {
    std::array<uint8_t, kSlots> all{};
    all.fill(kEmpty);
    return all;
  }();
};

}  // namespace

// Takes the last dot after the first character. So .bashrc, whose only dot is at the start, gives
// other, while archive.tar.gz reads gz.
FileKind kindForFileName(const char* name, size_t length) {
  if (length <= 1) return FileKind::other;
  size_t dot = 0;
  // The loop never checks index 0. dot stays 0 when no dot is found, which also serves as the
  // no-extension mark.
  for (size_t i = length - 1; i >= 1; --i) {
    if (name[i] == '.') {
      dot = i;
      break;
    }
  }
  if (dot == 0) return FileKind::other;
  const size_t extLength = length - dot - 1;
  // A trailing dot gives an empty extension, and anything past 12 bytes cannot be in the table;
  // both give other.
  if (extLength == 0 || extLength > ExtensionKindTable::kLongest) return FileKind::other;
  // Sixteen zero bytes, so the unused tail matches the zero padding stored in the table.
  char lower[sizeof(PackedExtension)] = {};
  for (size_t i = 0; i < extLength; ++i) {
    const char c = name[dot + 1 + i];
    if (c == '\0') return FileKind::other;  // no listed extension holds one
    // ASCII-only lowercasing: JPG becomes jpg, and non-ASCII bytes pass unchanged.
    lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  PackedExtension key;
  std::memcpy(&key, lower, sizeof key);
  // Built on the first call, from the map that extensionKinds builds.
  static const ExtensionKindTable table;
  return table.find(key);
}

// ---------------------------------------------------------------------------------------------
// Folder categories

namespace {

using Bucket = std::optional<StorageBucket>;
using Components = std::vector<std::string_view>;

// Rules 1 to 7: the folder's name and what it inherits. Answers nothing when no rule applies.
std::optional<Bucket> nameRules(std::string_view name, Bucket inherited) {
  // A bundle suffix decides whatever was inherited: a .photoslibrary folder is images even inside
  // app data.
  if (name.ends_with(".app")) return StorageBucket::applications;
  if (name.ends_with(".photoslibrary") || name.ends_with(".photolibrary")) return StorageBucket::images;
  if (name.ends_with(".musiclibrary") || name.ends_with(".logicx") || name.ends_with(".band"))
    return StorageBucket::audio;
  if (name.ends_with(".fcpbundle") || name.ends_with(".imovielibrary") || name.ends_with(".tvlibrary"))
    return StorageBucket::video;
  if (name.ends_with(".xcarchive")) return StorageBucket::developer;
  // A parent's category passes down unless it is appData, system or other, which a child may still
  // refine. So everything inside a developer folder stays developer.
  if (inherited && *inherited != StorageBucket::appData && *inherited != StorageBucket::system &&
      *inherited != StorageBucket::other)
    return inherited;
  // Reached only when nothing was inherited, or when appData, system or other was, so node_modules
  // inside app data still counts as developer.
  if (isDeveloperFolderName(name)) return StorageBucket::developer;
  return std::nullopt;
}

bool isOneOf(std::string_view value, std::initializer_list<std::string_view> options) {
  for (auto option : options)
    if (value == option) return true;
  return false;
}

// Rules 8 to 15: the folder's place in the file system.
Bucket placeRules(const Components& c, Bucket inherited) {
  // Components are the path's parts from the root, e.g. /Users/x/Library/Caches arrives as Users,
  // x, Library, Caches.
  const size_t n = c.size();
  if (n == 0) return inherited;
  // Within a home, a place with no rule of its own keeps only an inherited appData; any other
  // inherited category is dropped.
  const Bucket appDataOrNone = inherited == StorageBucket::appData ? Bucket(StorageBucket::appData) : std::nullopt;
  if (c[0] == "Users") {
    // /Users and a home folder itself get no category of their own.
    if (n < 3) return appDataOrNone;
    if (c[2] == ".Trash") return StorageBucket::trash;
    if (c[2] == "Library") {
      if (n == 3) return StorageBucket::appData;
      // Example: anything under /Users/x/Library/Caches is junk, while
      // /Users/x/Library/Preferences is appData.
      if (isOneOf(c[3], {"Caches", "Logs", "HTTPStorages", "Saved Application State"})) return StorageBucket::junk;
      if (c[3] == "Developer") return StorageBucket::developer;
      // Mail, messages and cloud-synced folders are left without a category rather than counted as
      // app data.
      if (isOneOf(c[3], {"Mail", "Messages", "Mobile Documents", "CloudStorage"})) return std::nullopt;
      return StorageBucket::appData;
    }
    // Applications folders, in a home or at the root, pass the inherited category through, so the
    // bundles inside are judged by the name rules.
    if (c[2] == "Applications") return inherited;
    return appDataOrNone;
  }
  if (c[0] == "Applications") return inherited;
  if (c[0] == "Library") {
    if (n == 1) return StorageBucket::system;
    if (c[1] == "Caches" || c[1] == "Logs") return StorageBucket::junk;
    if (c[1] == "Developer") return StorageBucket::developer;
    return StorageBucket::system;
  }
  if (c[0] == "private") {
    // Tested before the n == 1 check because it needs three components. /private/var/folders and
    // /private/var/log are junk; other places under /private/var are system.
    if (n >= 3 && c[1] == "var" && (c[2] == "folders" || c[2] == "log")) return StorageBucket::junk;
    if (n == 1) return StorageBucket::system;
    if (c[1] == "tmp") return StorageBucket::junk;
    return StorageBucket::system;
  }
  // Both whole trees count as developer here. The Linux rows run earlier in classify and make /usr
  // system, except under /usr/local.
  if (c[0] == "opt" || c[0] == "usr") return StorageBucket::developer;
  if (isOneOf(c[0], {"System", "cores", "sw", ".Spotlight-V100", ".fseventsd", ".DocumentRevisions-V100",
                     ".PKInstallSandboxManager-SystemSoftware", "MobileSoftwareUpdate"}))
    return StorageBucket::system;
  return inherited;
}

// The rows for a Linux system's own places, tested between the name rules and the place rules.
std::optional<Bucket> linuxRows(const Components& c, bool inHome, bool inTrash) {
  // Answers nothing to leave the decision to the place rules. Inside a home, c starts with Users
  // and the home's name, so c[2] is the first folder inside the home.
  const size_t n = c.size();
  // The Trash wins over every other place, in the home or not.
  if (inTrash) return StorageBucket::trash;
  if (inHome) {
    if (n >= 3 && c[2] == ".cache") return StorageBucket::junk;
    if (n >= 3 && (c[2] == ".config" || c[2] == ".local")) return StorageBucket::appData;
    // Other places in the home fall to the place rules, which treat the home as a /Users home.
    return std::nullopt;
  }
  if (n == 0) return std::nullopt;
  // /usr/local is left to the place rules, which make it developer.
  if (c[0] == "usr" && !(n >= 2 && c[1] == "local")) return StorageBucket::system;
  if (isOneOf(c[0], {"etc", "boot", "bin", "sbin", "lib", "lib32", "lib64", "libx32", "snap"}))
    return StorageBucket::system;
  if (c[0] == "tmp") return StorageBucket::junk;
  // Only /var/lib, /var/tmp, /var/cache and /var/log are decided here; /var itself and other
  // places under it fall through.
  if (c[0] == "var" && n >= 2) {
    if (c[1] == "lib") return StorageBucket::system;
    if (isOneOf(c[1], {"tmp", "cache", "log"})) return StorageBucket::junk;
  }
  return std::nullopt;
}

}  // namespace

// Name rules, then place rules on the components exactly as given, with no Linux rows and no home
// remapping.
std::optional<StorageBucket> bucketForPath(const std::vector<std::string_view>& components, std::string_view name,
                                           std::optional<StorageBucket> inherited) {
  if (auto byName = nameRules(name, inherited)) return *byName;
  return placeRules(components, inherited);
}

// homeName_ is the home's last component, used so that paths in the home read as
// /Users/<homeName_>.
PathClassifier::PathClassifier(std::string home, std::string trashFolder)
    : home_(std::move(home)), homeName_(lastPathComponent(home_)), trash_(std::move(trashFolder)) {}

std::optional<StorageBucket> PathClassifier::classify(std::string_view foldedPath, std::string_view name,
                                                      std::optional<StorageBucket> inherited) const {
  if (auto byName = nameRules(name, inherited)) return *byName;
  // A home of / would contain every path, so that case is never treated as being in the home.
  const bool inHome = home_ != "/" && isSameOrInside(foldedPath, home_);
  Components components;
  if (inHome) {
    // Remaps the home to Users/<name> so the /Users place rules apply: ~/Library/Caches gives
    // junk.
    components = {"Users", homeName_};
    // The rest of the path after the home prefix; for the home itself this is empty, leaving just
    // the two components.
    for (auto part : pathComponents(foldedPath.substr(home_.size()))) components.push_back(part);
  } else {
    components = pathComponents(foldedPath);
  }
  // An empty trash folder means none is known, and then no path counts as trash by its location.
  const bool inTrash = !trash_.empty() && isSameOrInside(foldedPath, trash_);
  // Runs after the name rules, so a bundle name still wins inside the Trash, and before the place
  // rules, which the Trash and Linux places override.
  if (auto linux = linuxRows(components, inHome, inTrash)) return *linux;
  return placeRules(components, inherited);
}

}  // namespace tolvex
