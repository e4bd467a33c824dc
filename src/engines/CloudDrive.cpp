/*
 * Measures the iCloud folders under a home's "Library/Mobile Documents" and evicts chosen
 * downloads. inspectICloud lists that folder once and builds a CloudFolder for each iCloud Drive
 * subfolder, one for Drive's loose top-level files, and one for each application container.
 * accountTree walks each folder with fts and passes every entry to accountCloudFile, which uses
 * the provider's resource values to add each regular file to the local or cloud-only figures.
 * Empty folders are dropped, then items and folders are sorted largest first. evictICloudItems
 * records every item it is given as either evicted or a failure.
 */
#include "engines/CloudDrive.h"

#include <algorithm>
#include <dirent.h>
#include <fts.h>
#include <optional>
#include <sys/stat.h>

#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/Saturating.h"
#include "platform/UnicodeText.h"
#include "platform/Translatable.h"

namespace tolvex {

namespace {

// A file with at least this many allocated bytes becomes a CloudItem. A file with 999,999
// allocated bytes still counts toward localSize but is not listed.
constexpr int64_t kLargeItemBytes = 1'000'000;
constexpr const char* kICloudDrive = "com~apple~CloudDocs";

// The names in a folder, in the order the file system lists them; none when it cannot be listed.
std::optional<std::vector<std::string>> listFolder(const std::string& path) {
  // Only a failed opendir gives nullopt; an empty folder gives an empty vector.
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return std::nullopt;
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

// Everything beneath `root` (hidden files and package contents included, links not followed below
// the root), each passed to accountCloudFile. Unreadable parts are skipped.
void accountTree(const std::string& root, CloudFolder& folder, const CloudProvider& provider) {
  // fts_open takes a null-terminated array of mutable char pointers, so the root is copied rather
  // than cast.
  std::string rootCopy = root;
  char* paths[] = {rootCopy.data(), nullptr};
  // FTS_PHYSICAL leaves links below the root unfollowed, FTS_COMFOLLOW follows the root itself if
  // it is a link, and FTS_NOCHDIR leaves the working directory alone.
  FTS* fts = ::fts_open(paths, FTS_PHYSICAL | FTS_NOCHDIR | FTS_COMFOLLOW, nullptr);
  if (!fts) return;
  while (FTSENT* entry = ::fts_read(fts)) {
    // Level 0 is the root. FTS_DP is a directory's second, post-order visit, so skipping it passes
    // each directory on only once.
    if (entry->fts_level == 0 || entry->fts_info == FTS_DP) continue;
    accountCloudFile(std::string(entry->fts_path, entry->fts_pathlen), folder, provider);
  }
  ::fts_close(fts);
}

bool isUpperOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

// Only uploaded items count, because evictICloudItems refuses the others; saturatingAdd caps the
// total instead of wrapping.
int64_t CloudFolder::evictableSize() const {
  int64_t bytes = 0;
  for (const CloudItem& item : items)
    if (item.isUploaded) bytes = saturatingAdd(bytes, item.size);
  return bytes;
}

int64_t totalEvictableSize(const std::vector<CloudFolder>& folders) {
  int64_t bytes = 0;
  for (const CloudFolder& folder : folders) bytes = saturatingAdd(bytes, folder.evictableSize());
  return bytes;
}

void accountCloudFile(const std::string& path, CloudFolder& folder, const CloudProvider& provider) {
  const std::string name = lastPathComponent(path);
  // The stand-in of a file that was never downloaded.
  if (name.starts_with(".") && name.ends_with(".icloud")) {
    folder.cloudOnlyCount += 1;
    return;
  }
  // Finder metadata is never counted.
  if (name == ".DS_Store") return;
  const auto values = provider.resourceValues(path);
  if (!values || !values->isRegularFile) return;
  // A size the provider does not report counts as 0.
  const int64_t allocated = values->totalFileAllocatedSize.value_or(0);
  const int64_t length = values->fileSize.value_or(0);
  // A file that is not downloaded adds its logical length to the cloud-only figures and nothing to
  // localSize.
  if (values->downloadingStatus == CloudDownloadingStatus::notDownloaded) {
    folder.cloudOnlySize = saturatingAdd(folder.cloudOnlySize, length);
    folder.cloudOnlyCount += 1;
    return;
  }
  // With no allocation but a nonzero length, a file counts as cloud-only; a file with zero length
  // and no allocation is counted nowhere.
  if (allocated > 0) {
    folder.localSize = saturatingAdd(folder.localSize, allocated);
    // An unknown upload state counts as not uploaded, which keeps the item out of evictableSize.
    if (allocated >= kLargeItemBytes)
      folder.items.push_back({path, name, allocated, values->isUploaded.value_or(false)});
  } else if (length >= 1) {
    // A file without local data: its bytes are only in iCloud.
    folder.cloudOnlySize = saturatingAdd(folder.cloudOnlySize, length);
    folder.cloudOnlyCount += 1;
  }
}

CloudReport inspectICloud(const std::string& home, const CloudProvider& provider) {
  CloudReport report;
  const std::string base = home + "/Library/Mobile Documents";
  const auto entries = listFolder(base);
  // When the folder cannot be listed, the report has no folders and isAvailable stays false.
  if (!entries) return report;

  std::vector<CloudFolder> folders;
  for (const std::string& name : *entries) {
    if (name.starts_with(".")) continue;
    const std::string path = base + "/" + name;
    if (name == kICloudDrive) {
      // iCloud Drive itself: one folder per subfolder, then one for the loose files at its top.
      CloudFolder loose{path, TOLVEX_TR_NOOP("tolvex::CloudView", "Files at the top of iCloud Drive"), false, 0, 0, 0, {}};
      // An unlistable Drive still gives the loose folder, which stays empty and is erased below.
      for (const std::string& childName : listFolder(path).value_or(std::vector<std::string>{})) {
        if (childName == ".DS_Store" || childName == ".Trash") continue;
        const std::string childPath = path + "/" + childName;
        struct stat st {};
        // stat follows links, so a link to a folder is measured as a folder; an entry that cannot
        // be stat'ed is skipped.
        if (::stat(childPath.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
          CloudFolder folder{childPath, childName, false, 0, 0, 0, {}};
          accountTree(childPath, folder, provider);
          folders.push_back(std::move(folder));
        } else {
          accountCloudFile(childPath, loose, provider);
        }
      }
      folders.push_back(std::move(loose));
    } else {
      // An application's container.
      CloudFolder folder{path, cloudFolderTitle(name, provider), true, 0, 0, 0, {}};
      accountTree(path, folder, provider);
      folders.push_back(std::move(folder));
    }
  }

  std::erase_if(folders, [](const CloudFolder& folder) { return folder.localSize <= 0 && folder.cloudOnlySize <= 0; });
  for (CloudFolder& folder : folders)
    std::stable_sort(folder.items.begin(), folder.items.end(),
                     [](const CloudItem& a, const CloudItem& b) { return a.size > b.size; });
  // stable_sort keeps the listing order among folders with equal localSize.
  std::stable_sort(folders.begin(), folders.end(),
                   [](const CloudFolder& a, const CloudFolder& b) { return a.localSize > b.localSize; });
  report.folders = std::move(folders);
  report.isAvailable = true;
  return report;
}

CloudReport inspectICloud(const std::string& home) { return inspectICloud(home, LocalCloudProvider(home)); }

bool hasICloudDrive(const std::string& home) {
  struct stat st {};
  return ::stat((home + "/Library/Mobile Documents").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

EvictionReport evictICloudItems(const std::vector<CloudItem>& items, const CloudProvider& provider) {
  EvictionReport report;
  for (const CloudItem& item : items) {
    // The provider is never asked to evict a file that is not uploaded.
    if (!item.isUploaded) {
      report.failures.push_back({makeUUID(), item.path, kNotUploadedReason});
      continue;
    }
    if (auto error = provider.evictUbiquitousItem(item.path)) {
      report.failures.push_back({makeUUID(), item.path, std::move(*error)});
      continue;
    }
    // freed uses the allocated size recorded when the folder was measured.
    report.freed = saturatingAdd(report.freed, item.size);
    report.evicted.push_back(item.path);
  }
  return report;
}

EvictionReport evictICloudItems(const std::vector<CloudItem>& items) {
  // Eviction looks no application up: no folders to search.
  return evictICloudItems(items, LocalCloudProvider(std::vector<std::string>{}));
}

std::string cloudFolderTitle(const std::string& containerName, const CloudProvider& provider) {
  std::vector<std::string> parts;
  // Splits on '~'. Using <= handles the last part, and empty parts are skipped, so
  // "iCloud~com~example~notes" gives iCloud, com, example, notes, which becomes
  // "com.example.notes" once the prefix is dropped.
  for (size_t start = 0; start <= containerName.size();) {
    size_t end = containerName.find('~', start);
    if (end == std::string::npos) end = containerName.size();
    if (end > start) parts.push_back(containerName.substr(start, end - start));
    start = end + 1;
  }
  // A leading "iCloud" or team identifier (upper-case letters and digits) is not part of the
  // application's identifier.
  if (!parts.empty() &&
      (parts.front() == "iCloud" || std::all_of(parts.front().begin(), parts.front().end(), isUpperOrDigit)))
    parts.erase(parts.begin());

  std::string identifier;
  for (const std::string& part : parts) identifier += (identifier.empty() ? "" : ".") + part;
  if (!identifier.empty())
    if (auto application = provider.applicationPath(identifier)) {
      // The application's name as the file manager shows it: without the bundle's own ".app" (one
      // inside the name, as in "My.application Studio", is part of the name).
      std::string title = lastPathComponent(*application);
      // The size > 4 test keeps a name that is exactly ".app".
      if (title.size() > 4 && title.ends_with(".app")) title.resize(title.size() - 4);
      return title;
    }

  // Without an installed application the last part is capitalised, so "notes" gives "Notes"; if
  // there are no parts, the container name is used.
  return withFirstCharacterUpperCased(parts.empty() ? containerName : parts.back());
}

}  // namespace tolvex
