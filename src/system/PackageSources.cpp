/*
 * Answers what dpkg, Flatpak, snapd and AppStream metadata know of an application. DpkgDatabase
 * loads lazily under call_once: it reads the database's state, takes cached dpkg answers when they
 * match that state and otherwise runs dpkg-query and stores the result. It then parses package
 * lines and owner lines into two maps that every query reads after load. The free functions read
 * Flatpak deploy folders, AppStream files, snap mounts and snapd's state folder directly from
 * disk.
 */
#include "system/PackageSources.h"

#include <climits>
#include <cstdlib>
#include <algorithm>
#include <string_view>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace tolvex {

namespace {

// Caps each metadata read at 4 MiB (4 << 20 = 4194304 bytes).
constexpr size_t kMetadataLimit = 4u << 20;

bool pathExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
  // A final newline adds no empty line: "a\n" visits only "a", while "a\n\nb" visits "a", "" and
  // "b".
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    visit(text.substr(start, end - start));
    start = end + 1;
  }
}

// Always yields at least one field: "" gives one empty field, "a\t\tb" gives "a", "" and "b", and
// a trailing tab gives a trailing empty field.
std::vector<std::string_view> tabFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// The caller must pass a line that begins with `field`. Leading blanks and tabs and trailing
// blanks and CRs are cut, so "version: '1.2' \r" gives "'1.2'".
std::string_view fieldValue(std::string_view line, std::string_view field) {
  std::string_view value = line.substr(field.size());
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
  return value;
}

}  // namespace

// An empty runner falls back to dpkgRunner().
DpkgDatabase::DpkgDatabase(std::string adminDir, std::string systemRoot, std::string cacheFile, ProcessRunner run)
    : adminDir_(std::move(adminDir)),
      systemRoot_(std::move(systemRoot)),
      cacheFile_(std::move(cacheFile)),
      run_(run ? std::move(run) : dpkgRunner()) {}

// An empty result means no cache file, because there is no own cache folder.
std::string DpkgDatabase::cacheFileFor(const DesktopSources& sources) {
  return sources.ownCache.empty() ? std::string() : appendPath(sources.ownCache, "dpkg-answers");
}

void DpkgDatabase::load() const {
  std::call_once(loaded_, [this] {
    // With no admin folder given, dpkg's default folder is looked for below systemRoot_.
    const std::string adminFolder = adminDir_.empty() ? systemRoot_ + "/var/lib/dpkg" : adminDir_;
    // Taken before asking: answers given while dpkg changes its database are kept for the state
    // before the change, and so asked again next time.
    const std::optional<std::string> state = dpkgDatabaseState(adminFolder);
    if (!state) {
      readable_ = true;  // no database: nothing is installed by dpkg
      return;
    }
    std::optional<DpkgAnswers> answers;
    if (!cacheFile_.empty()) answers = cachedDpkgAnswers(cacheFile_, *state);
    if (!answers) {
      answers = askDpkg(adminDir_, run_);
      if (!answers) return;  // unknown: never "nothing installed"
      if (!cacheFile_.empty()) keepDpkgAnswers(cacheFile_, *state, *answers);
    }
    // Set before parsing, which only fills the maps. A failed ask returns above with readable_
    // false and empty maps, and call_once counts that as done, so this object never asks again.
    readable_ = true;
    parse(*answers);
  });
}

void DpkgDatabase::parse(const DpkgAnswers& answers) const {
  forEachLine(answers.packages, [&](std::string_view line) {
    const std::vector<std::string_view> fields = tabFields(line);
    // Each line needs exactly four tab fields: a status ending in " installed", a non-empty name,
    // a version that may be empty, and Installed-Size in KiB. Any other line is skipped.
    if (fields.size() != 4 || !fields[0].ends_with(" installed") || fields[1].empty()) return;
    DpkgPackage package{std::string(fields[1]), std::nullopt, 0};
    if (!fields[2].empty()) package.version = std::string(fields[2]);
    const std::string kib(fields[3]);
    char* end = nullptr;
    const long long value = std::strtoll(kib.c_str(), &end, 10);
    // "150" gives 153600 bytes. A size that does not parse, is not positive, or is at least
    // LLONG_MAX/1024 leaves 0, which keeps the multiplication in range.
    if (end != kib.c_str() && value > 0 && value < LLONG_MAX / 1024) package.installedSize = value * 1024;
    // If a name repeats, emplace keeps the first entry.
    packages_.emplace(package.name, std::move(package));
  });
  // Owners of desktop entries: "package[:arch][, package…]: /path"; diversions are no owners.
  forEachLine(answers.owners, [&](std::string_view line) {
    const size_t separator = line.find(": /");
    if (separator == std::string_view::npos || line.starts_with("diversion by ")) return;
    // Only the first listed package counts. In "libfoo:amd64, libbar:
    // /usr/share/applications/x.desktop", min() stops at ", " and the next line cuts ":amd64",
    // leaving "libfoo". A ", " that appears only after the separator is ignored.
    std::string package(line.substr(0, std::min(line.find(", "), separator)));
    if (const size_t colon = package.find(':'); colon != std::string::npos) package.resize(colon);  // pkg:arch
    // An owner is recorded only if it is an installed package parsed above.
    if (!packages_.contains(package)) return;
    // separator + 2 keeps the leading '/'.
    const std::string_view path = line.substr(separator + 2);
    // Only .desktop files in an applications folder count. The key is prefixed with systemRoot_ so
    // that it matches paths as they are seen below that root.
    if (path.ends_with(".desktop") && path.find("/applications/") != std::string_view::npos)
      owners_.emplace(systemRoot_ + std::string(path), package);
  });
}

bool DpkgDatabase::readable() const {
  load();
  return readable_;
}

// Returns none both when nothing owns the path and when the database was unreadable. Callers tell
// the two apart with readable().
std::optional<std::string> DpkgDatabase::ownerOf(const std::string& path) const {
  load();
  const auto found = owners_.find(path);
  if (found == owners_.end()) return std::nullopt;
  return found->second;
}

std::optional<DpkgPackage> DpkgDatabase::installed(const std::string& name) const {
  load();
  const auto found = packages_.find(name);
  if (found == packages_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> flatpakDeployFolder(const DesktopSources& sources, const std::string& id) {
  // Rejects an empty id, an id with '/', or one starting with '.', so the id names one entry
  // directly inside "app". The empty check must come before front().
  if (id.empty() || id.find('/') != std::string::npos || id.front() == '.') return std::nullopt;
  // Installations are tried in list order, and the first one with a "current/active" wins.
  for (const std::string& installation : sources.flatpakInstallations) {
    const std::string folder = appendPath(appendPath(installation, "app"), id);
    if (pathExists(appendPath(folder, "current/active"))) return folder;
  }
  return std::nullopt;
}

std::set<std::string> installedFlatpaks(const DesktopSources& sources) {
  std::set<std::string> ids;
  for (const std::string& installation : sources.flatpakInstallations) {
    const std::string apps = appendPath(installation, "app");
    // An apps folder that cannot be listed counts as empty.
    for (const std::string& id : folderNames(apps).value_or(std::vector<std::string>{}))
      if (pathExists(appendPath(appendPath(apps, id), "current/active"))) ids.insert(id);
  }
  return ids;
}

std::optional<std::string> metainfoVersionFromText(std::string_view xml) {
  for (size_t at = xml.find("<release"); at != std::string_view::npos; at = xml.find("<release", at + 1)) {
    // "<release" is 8 characters, so at+8 is the next character. "<releases>" has 's' there and is
    // skipped.
    const char next = at + 8 < xml.size() ? xml[at + 8] : '\0';
    if (next != ' ' && next != '\t' && next != '\n' && next != '\r') continue;  // "<releases>"
    const size_t close = xml.find('>', at);
    // Without a closing '>', the tag runs to the end of the text.
    const std::string_view tag = xml.substr(at, close == std::string_view::npos ? std::string_view::npos : close - at);
    for (const char* quote : {"version=\"", "version='"}) {
      const size_t attribute = tag.find(quote);
      if (attribute == std::string_view::npos) continue;
      // 9 is the length of `version="`, and quote[8] is the matching closing quote. `<release
      // version="1.4" ...` gives "1.4". An empty value breaks out to the return of none below.
      const size_t begin = attribute + 9;
      const size_t end = tag.find(quote[8], begin);
      if (end == std::string_view::npos || end == begin) break;
      return std::string(tag.substr(begin, end - begin));
    }
    return std::nullopt;  // the newest release names no version
  }
  return std::nullopt;
}

std::optional<std::string> metainfoVersion(const std::string& path) {
  // Follows links. A file that is missing, unreadable or over the cap gives none.
  const std::optional<std::string> xml = readWholeFile(path, FileLinks::follow, kMetadataLimit);
  return xml ? metainfoVersionFromText(*xml) : std::nullopt;
}

std::optional<std::string> flatpakVersion(const std::string& deployFolder, const std::string& id) {
  const std::string share = appendPath(deployFolder, "current/active/files/share");
  // Tries the three locations in order, with '%' replaced by the id. The first file that names a
  // version wins.
  for (const char* file : {"metainfo/%.metainfo.xml", "metainfo/%.appdata.xml", "appdata/%.appdata.xml"}) {
    std::string relative = file;
    relative.replace(relative.find('%'), 1, id);
    if (auto version = metainfoVersion(appendPath(share, relative))) return version;
  }
  return std::nullopt;
}

std::optional<std::string> componentVersion(const DesktopSources& sources, const std::string& id) {
  // Data folders are tried in order, and within each, the same three file names as for Flatpak.
  for (const std::string& dir : sources.dataDirs)
    for (const char* file : {"metainfo/%.metainfo.xml", "metainfo/%.appdata.xml", "appdata/%.appdata.xml"}) {
      std::string relative = file;
      relative.replace(relative.find('%'), 1, id);
      if (auto version = metainfoVersion(appendPath(dir, relative))) return version;
    }
  return std::nullopt;
}

bool isSnapInstalled(const DesktopSources& sources, const std::string& name) {
  // Uses the same name rules as Flatpak ids.
  if (name.empty() || name.find('/') != std::string::npos || name.front() == '.') return false;
  return pathExists(appendPath(appendPath(sources.snapMount, name), "current"));
}

std::optional<std::string> snapVersion(const DesktopSources& sources, const std::string& name) {
  if (!isSnapInstalled(sources, name)) return std::nullopt;
  // A missing or oversized snap.yaml reads as empty and yields none.
  const std::string yaml =
      readWholeFile(appendPath(sources.snapMount, name + "/current/meta/snap.yaml"), FileLinks::follow, kMetadataLimit)
          .value_or("");
  std::optional<std::string> version;
  forEachLine(yaml, [&](std::string_view line) {
    // Only the first line that begins with "version:" at column 0 is used.
    if (version || !line.starts_with("version:")) return;
    std::string_view value = fieldValue(line, "version:");
    // A matching pair of quotes is removed: `"2.0"` becomes 2.0.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (!value.empty()) version = std::string(value);
  });
  return version;
}

int64_t snapSize(const DesktopSources& sources, const std::string& name) {
  if (!isSnapInstalled(sources, name)) return 0;
  char revision[PATH_MAX];
  const ssize_t length = ::readlink(appendPath(sources.snapMount, name + "/current").c_str(), revision, sizeof revision);
  // readlink writes no terminating NUL. A length that fills the buffer may be truncated, so it
  // gives 0.
  if (length <= 0 || static_cast<size_t>(length) >= sizeof revision) return 0;
  const std::string file =
      appendPath(sources.snapState, "snaps/" + name + "_" + lastPathComponent(std::string(revision, static_cast<size_t>(length))) + ".snap");
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  // st_blocks counts 512-byte units, so 8 blocks give 4096 allocated bytes.
  return static_cast<int64_t>(st.st_blocks) * 512;
}

}  // namespace tolvex
