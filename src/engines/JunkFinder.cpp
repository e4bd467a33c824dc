#include "engines/JunkFinder.h"

#include <algorithm>
#include <set>
#include <span>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

#include "model/FolderSize.h"
#include "model/SecretFolders.h"
#include "platform/Fd.h"
#include "platform/HomeFolder.h"
#include "platform/MountPoints.h"
#include "platform/ParallelFor.h"
#include "platform/Paths.h"
#include "platform/Saturating.h"

namespace tolvex {

namespace {
// Rules listed, and items measured, at once. Most of the time goes to measuring the items, a few of
// which (a browser's cache, a model store) hold most of the files.
constexpr unsigned kRuleThreads = 8;
}  // namespace

int64_t JunkFinding::totalSize() const {
  int64_t total = 0;
  for (const auto& item : items) total = saturatingAdd(total, item.size);
  return total;
}

std::string JunkItem::name() const { return shownName.empty() ? lastPathComponent(url) : shownName; }

std::optional<FolderAnchor> JunkPart::anchor() const {
  if (!folder) return std::nullopt;
  return FolderAnchor{parentPath(url), *folder};
}

std::optional<FolderAnchor> JunkItem::anchor() const { return parts().front().anchor(); }

std::vector<JunkPart> JunkItem::parts() const {
  std::vector<JunkPart> out{JunkPart{url, size, fileCount, folder}};
  for (const JunkPart& part : moreParts) {
    out.front().size -= part.size;
    out.front().fileCount -= part.fileCount;
    out.push_back(part);
  }
  return out;
}

std::vector<DeletionRequest> unattendedRequests(const JunkItem& item, Removal removal) {
  std::vector<DeletionRequest> requests;
  for (const JunkPart& part : item.parts())
    requests.push_back(DeletionRequest::unattended(part.url, part.size, removal, part.anchor()));
  return requests;
}

namespace {

double modificationDateOf(const struct stat& st) {
  return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
}

// A folder opened for listing, with its identity as the items record it.
struct ListedFolder {
  DIR* dir = nullptr;
  std::optional<FolderIdentity> identity;
  dev_t device = 0;
  ListedFolder() = default;
  ListedFolder(const ListedFolder&) = delete;
  ListedFolder& operator=(const ListedFolder&) = delete;
  ~ListedFolder() {
    if (dir) ::closedir(dir);
  }
};

// Opens `name` below `parent` (or the path `name` with AT_FDCWD), following links: a rule's folder is
// listed wherever it leads, and each item then records that place and is judged there.
bool openListed(int parent, const char* name, ListedFolder& out) {
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  out.identity = folderIdentityOf(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return false;
  }
  out.device = st.st_dev;
  out.dir = ::fdopendir(fd);  // the listing owns the descriptor from here on
  if (out.dir) return true;
  ::close(fd);
  return false;
}

// Collects the items of one rule, each entry once, whichever of the rule's folders led to it.
class RuleSearch {
 public:
  RuleSearch(const JunkRule& rule, const SafetyContext& context, double now)
      : rule_(rule), context_(context), places_(context.places), realOwnCache_(resolvedFolder(places_.ownCache)) {
    if (rule.minAgeDays) cutoff_ = now - *rule.minAgeDays * 86400.0;
  }

  // Lists a folder's direct entries; false when it cannot be listed, or when it leads to, into or above
  // a secret folder (a cache home named through a link): the rules' folders are refused by their names
  // (`JunkRule::folders`), and here also by where they lead.
  bool listFolder(const std::string& folder) {
    if (meetsSecretFolder(resolvedFolder(folder), places_)) return false;
    return eachEntry(folder, [&](ListedFolder& listed, const std::string& name) {
      const auto st = entryOnFolderDevice(listed, name.c_str());
      if (!st) return;
      if (cutoff_ && modificationDateOf(*st) > *cutoff_) return;  // too young
      add(appendPath(folder, name), name, listed.identity, *st, {});
    });
  }

  // Lists the Flatpak apps of `apps` (~/.var/app) and takes each app's cache folder as one item named
  // after the app; false when the folder cannot be listed.
  bool listAppCaches(const std::string& apps) {
    return eachEntry(apps, [&](ListedFolder& listed, const std::string& id) {
      if (!entryOnFolderDevice(listed, id.c_str())) return;
      ListedFolder app;
      if (!openListed(::dirfd(listed.dir), id.c_str(), app)) return;
      const auto st = entryOnFolderDevice(app, "cache");
      if (!st || !S_ISDIR(st->st_mode)) return;
      const std::string path = appendPath(appendPath(apps, id), "cache");
      add(path, "cache", app.identity, *st, appCacheName(path).value_or(id));
    });
  }

  // Takes the named entries of `folder` (the X session's logs in the home) and nothing else it holds;
  // false when the folder cannot be opened.
  bool listNamed(const std::string& folder, std::span<const char* const> names) {
    ListedFolder listed;
    if (!openListed(AT_FDCWD, folder.c_str(), listed)) return false;
    for (const char* name : names)
      if (const auto st = entryOnFolderDevice(listed, name))
        add(appendPath(folder, name), name, listed.identity, *st, {});
    return true;
  }

  // Lists the Snap apps of `snaps` (~/snap) and takes the cache folders of each app's common folder and
  // of each of its revisions ("current" is a link to one of them) as one item named after the app,
  // the common folder's first; false when the folder cannot be listed.
  bool listSnapCaches(const std::string& snaps) {
    return eachEntry(snaps, [&](ListedFolder& listed, const std::string& name) {
      ListedFolder app;
      if (!entryOnFolderDevice(listed, name.c_str()) || !openListed(::dirfd(listed.dir), name.c_str(), app)) return;
      std::vector<std::string> holders;
      while (dirent* entry = ::readdir(app.dir))
        if (std::string sub = entry->d_name; sub == "common" || isSnapRevision(sub)) holders.push_back(std::move(sub));
      std::sort(holders.begin(), holders.end(), [](const std::string& a, const std::string& b) {
        return a == "common" ? b != "common" : (b != "common" && a < b);
      });
      std::optional<JunkItem> caches;
      for (const std::string& sub : holders) {
        const auto st = entryOnFolderDevice(app, sub.c_str());
        ListedFolder holder;
        if (!st || !S_ISDIR(st->st_mode) || !openListed(::dirfd(app.dir), sub.c_str(), holder)) continue;
        const auto cache = entryOnFolderDevice(holder, ".cache");
        if (!cache || !S_ISDIR(cache->st_mode)) continue;
        const std::string path = appendPath(appendPath(appendPath(snaps, name), sub), ".cache");
        if (auto found = itemAt(path, ".cache", holder.identity, *cache, name)) joinParts(caches, std::move(*found));
      }
      if (caches) items_.push_back(std::move(*caches));
    });
  }

  JunkFinding finish() { return JunkFinding{rule_, std::move(items_)}; }

 private:
  // Opens `folder` and calls `take` with each entry the rule may count by its name; false when the
  // folder cannot be listed.
  template <typename Take>
  bool eachEntry(const std::string& folder, Take take) {
    ListedFolder listed;
    if (!openListed(AT_FDCWD, folder.c_str(), listed)) return false;
    while (dirent* entry = ::readdir(listed.dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != ".." && countsByName(name)) take(listed, name);
    }
    return true;
  }

  // The entry `name` of a listed folder as it is (not followed), when it is on the folder's own mount:
  // a file system mounted there (the document portal's ~/.cache/doc, any FUSE mount below the home),
  // or a folder of the same one bind-mounted there, is not part of the folder, and neither listed nor
  // measured. None when it cannot be read.
  static std::optional<struct stat> entryOnFolderDevice(const ListedFolder& listed, const char* name) {
    struct stat st {};
    if (::fstatat(::dirfd(listed.dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    if (st.st_dev != listed.device || isMountPointAt(::dirfd(listed.dir), name)) return std::nullopt;
    return st;
  }

  bool countsByName(const std::string& name) const {
    if (rule_.excludedNames.contains(name)) return false;
    if (name == ".DS_Store" && rule_.id != "trash") return false;
    return !rule_.extensions || rule_.extensions->contains(asciiLowercased(pathExtension(name)));
  }

  // The item at `path` (the entry `name` of a folder whose identity is `folder`, `st` as read without
  // following a link), when it is this rule's both where it was found and where it really lies, and
  // not already taken through another folder.
  std::optional<JunkItem> itemAt(const std::string& path, const std::string& name,
                                 const std::optional<FolderIdentity>& folder, const struct stat& st,
                                 std::string shownName) {
    if (path == places_.ownCache) return std::nullopt;  // our own cache is never junk
    const std::string realPath = folder ? appendPath(folder->realPath, name) : path;
    if (realPath == realOwnCache_) return std::nullopt;
    if (!belongsHere(path) || (realPath != path && !mayLieHere(realPath))) return std::nullopt;
    if (!realPaths_.insert(realPath).second) return std::nullopt;
    JunkItem item{path, path, rule_.id, 0, 0, modificationDateOf(st), folder, {}, std::move(shownName),
                  S_ISDIR(st.st_mode)};  // measured later
    item.verdict = folder ? SafetyVerdict::forPlace(realPath, path, context_) : SafetyVerdict::forPath(path, context_);
    return item;
  }
  void add(const std::string& path, const std::string& name, const std::optional<FolderIdentity>& folder,
           const struct stat& st, std::string shownName) {
    if (auto item = itemAt(path, name, folder, st, std::move(shownName))) items_.push_back(std::move(*item));
  }
  // Makes `part` one more folder of `item` (or the item itself when there is none yet): the item is
  // as careful as its most careful folder, and as recent as its most recent one.
  static void joinParts(std::optional<JunkItem>& item, JunkItem part) {
    if (!item) {
      item = std::move(part);
      return;
    }
    item->moreParts.push_back(JunkPart{part.url, 0, 0, part.folder});
    if (part.verdict.risk > item->verdict.risk) item->verdict = std::move(part.verdict);
    if (part.modified && (!item->modified || *part.modified > *item->modified)) item->modified = part.modified;
  }
  // An item belongs to exactly one rule: the first in table order whose folders hold it.
  bool belongsHere(const std::string& path) const {
    const JunkRule* owner = ruleForPath(path, places_);
    return owner && owner->id == rule_.id;
  }
  // Reached through a link, it may lie anywhere but in another rule's folder, which lists it there.
  bool mayLieHere(const std::string& realPath) const {
    const JunkRule* owner = ruleForPath(realPath, places_);
    return !owner || owner->id == rule_.id;
  }

  const JunkRule& rule_;
  const SafetyContext& context_;
  const JunkPlaces& places_;
  const std::string realOwnCache_;
  std::optional<double> cutoff_;
  std::set<std::string> realPaths_;
  std::vector<JunkItem> items_;
};

// The items of one rule, not measured yet; none when no folder of the rule can be listed.
std::optional<JunkFinding> listRule(const JunkRule& rule, const SafetyContext& context, double now) {
  RuleSearch search(rule, context, now);
  bool listed = false;
  for (const JunkFolder& folder : rule.folders(context.places)) {
    switch (listingOf(folder.place)) {
      case PlaceListing::everyEntry: listed |= search.listFolder(folder.path); break;
      case PlaceListing::flatpakCaches: listed |= search.listAppCaches(folder.path); break;
      case PlaceListing::snapCaches: listed |= search.listSnapCaches(folder.path); break;
      case PlaceListing::sessionLogs: listed |= search.listNamed(folder.path, kSessionLogNames); break;
    }
  }
  if (!listed) return std::nullopt;
  return search.finish();
}

// Measures the items of the findings several at once, whichever rule they belong to (a few entries of
// the cache folder often hold most of its files), then drops the empty ones and puts each finding's
// largest first (equal sizes in byte order of their paths).
void measureItems(const std::vector<JunkFinding*>& findings) {
  // Each folder of each item: the item's own path, measured into the item, then its other parts.
  struct Folder {
    const std::string* path;
    int64_t* size;
    int64_t* count;
  };
  std::vector<Folder> folders;
  for (JunkFinding* finding : findings)
    for (JunkItem& item : finding->items) {
      folders.push_back(Folder{&item.url, &item.size, &item.fileCount});
      for (JunkPart& part : item.moreParts) folders.push_back(Folder{&part.url, &part.size, &part.fileCount});
    }
  parallelFor(folders.size(), kRuleThreads, [&](size_t i) {
    const FolderSize measured = folderSize(*folders[i].path);
    *folders[i].size = measured.bytes;
    *folders[i].count = measured.count;
  });
  for (JunkFinding* finding : findings)
    for (JunkItem& item : finding->items)
      for (const JunkPart& part : item.moreParts) {
        item.size = saturatingAdd(item.size, part.size);
        item.fileCount = saturatingAdd(item.fileCount, part.fileCount);
      }
  for (JunkFinding* finding : findings) {
    std::erase_if(finding->items, [](const JunkItem& item) { return item.size < 1; });
    std::sort(finding->items.begin(), finding->items.end(),
              [](const JunkItem& a, const JunkItem& b) { return a.size != b.size ? a.size > b.size : a.id < b.id; });
  }
}

}  // namespace

std::optional<JunkFinding> scanRule(const JunkRule& rule, const SafetyContext& context, double now) {
  std::optional<JunkFinding> finding = listRule(rule, context, now);
  if (finding) measureItems({&*finding});
  return finding;
}

std::vector<JunkFinding> findJunk(const std::vector<JunkRule>& rules, const JunkPlaces& places, bool fullDiskAccess,
                                  double now) {
  return findJunk(rules, SafetyContext::forPlaces(places), fullDiskAccess, now);
}

std::vector<JunkFinding> findJunk(const std::vector<JunkRule>& rules, const SafetyContext& context, bool fullDiskAccess,
                                  double now) {
  std::vector<const JunkRule*> searched;
  for (const JunkRule& rule : rules)
    if (fullDiskAccess || !rule.base.starts_with("Library/Containers/")) searched.push_back(&rule);
  // Each rule into its own slot: the findings keep the order of the rules, whichever ends first.
  std::vector<std::optional<JunkFinding>> found(searched.size());
  parallelFor(searched.size(), kRuleThreads, [&](size_t i) { found[i] = listRule(*searched[i], context, now); });
  std::vector<JunkFinding*> listed;
  for (auto& finding : found)
    if (finding) listed.push_back(&*finding);
  measureItems(listed);
  std::vector<JunkFinding> findings;
  for (auto& finding : found)
    if (finding && !finding->items.empty()) findings.push_back(std::move(*finding));
  std::stable_sort(findings.begin(), findings.end(),
                   [](const JunkFinding& a, const JunkFinding& b) { return a.totalSize() > b.totalSize(); });
  return findings;
}

}  // namespace tolvex
