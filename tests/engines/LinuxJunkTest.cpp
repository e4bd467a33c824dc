// The junk rules on a Linux home: the cache home split between App caches and Tool caches by the
// first name below it, Flatpak apps' caches, the X server's logs, the Trash and the download folder
// under its translated name; and what links on the way change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engines/Deleter.h"
#include "engines/JunkFinder.h"
#include "model/SafetyVerdict.h"
#include "platform/Paths.h"
#include "model/FolderSize.h"
#include "support/FileState.h"
#include "support/LinuxJunkHome.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

constexpr double kLinuxNow = 1.8e9;

std::map<std::string, std::vector<std::string>> namesByRule(const std::vector<JunkFinding>& findings) {
  std::map<std::string, std::vector<std::string>> names;
  for (const JunkFinding& finding : findings) {
    auto& list = names[finding.rule.id];
    for (const JunkItem& item : finding.items) list.push_back(item.name());
    std::sort(list.begin(), list.end());
  }
  return names;
}

const JunkItem* linuxItem(const std::vector<JunkFinding>& findings, const std::string& name) {
  for (const JunkFinding& finding : findings)
    for (const JunkItem& item : finding.items)
      if (item.name() == name) return &item;
  return nullptr;
}

struct LinuxJunkFinder : ::testing::Test {
  TempHome temp;
  LinuxJunkHome home{temp, kLinuxNow};
  std::vector<JunkFinding> find() const {
    return findJunk(JunkRule::all(), SafetyContext::forPlaces(home.places()), true, kLinuxNow);
  }
};

}  // namespace

TEST_F(LinuxJunkFinder, EachKindOfJunkIsFoundInItsRow) {
  const Places places = home.places();
  EXPECT_EQ(places.downloads, home / LinuxJunkHome::kDownloads);
  EXPECT_EQ(places.cacheHome, home / ".cache");
  const auto findings = find();
  EXPECT_EQ(namesByRule(findings), LinuxJunkHome::expectedNames());

  // Every item is its row's by `ruleForPath` too, and judged as its row says.
  for (const JunkFinding& finding : findings)
    for (const JunkItem& item : finding.items) {
      SCOPED_TRACE(item.url);
      const JunkRule* owner = ruleForPath(item.url, places);
      ASSERT_TRUE(owner);
      EXPECT_EQ(owner->id, finding.rule.id);
      EXPECT_EQ(item.verdict.risk, finding.rule.risk);
    }
  const JunkItem* gimp = linuxItem(findings, "org.gimp.GIMP");
  ASSERT_TRUE(gimp);
  EXPECT_EQ(gimp->url, home / ".var/app/org.gimp.GIMP/cache");
  EXPECT_EQ(gimp->anchor()->path, home / ".var/app/org.gimp.GIMP");
  EXPECT_EQ(gimp->size, folderSize(gimp->url).bytes);

  // The rows that read a Linux place say so in Linux words.
  for (const JunkFinding& finding : findings) {
    EXPECT_EQ(finding.rule.explanation.find("Library"), std::string::npos) << finding.rule.id;
    EXPECT_EQ(finding.rule.explanation.find("macOS"), std::string::npos) << finding.rule.id;
  }
  EXPECT_EQ(JunkRule::all()[0].explanation.find("pip"), std::string::npos);
  EXPECT_EQ(JunkRule::all()[13].group, JunkGroup::developer);
}

// A Snap app keeps caches in its common folder and in each revision's folder: the app is one item,
// named after it, that counts them all, and removing it removes each of them, where it was found. An
// app with only a revision's cache is one item too.
TEST_F(LinuxJunkFinder, ASnapAppsCachesAreOneItemNamedAfterTheApp) {
  home.tree().allocatedFile("snap/firefox/4801/.cache/mesa_shader_cache/index", 3 * kBlock);
  home.tree().allocatedFile("snap/spotify/72/.cache/spotify/Data/a", 5 * kBlock);
  home.tree().allocatedFile("snap/spotify/72/.config/spotify/prefs", kBlock);
  const auto findings = find();
  const auto names = namesByRule(findings).at("user-caches");
  EXPECT_EQ(std::count(names.begin(), names.end(), "firefox"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "spotify"), 1);

  struct Expected {
    const char* app;
    std::vector<std::string> folders;  // common first, then the revisions
  };
  const Expected expected[] = {
      {"firefox", {"snap/firefox/common/.cache", "snap/firefox/4801/.cache", "snap/firefox/4848/.cache"}},
      {"spotify", {"snap/spotify/72/.cache"}},
  };
  const SafetyContext context = SafetyContext::forPlaces(home.places());
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.app);
    const JunkItem* item = linuxItem(findings, e.app);
    ASSERT_TRUE(item);
    std::vector<std::string> folders;
    int64_t total = 0;
    for (const JunkPart& part : item->parts()) {
      folders.push_back(part.url);
      EXPECT_EQ(part.size, folderSize(part.url).bytes) << part.url;
      EXPECT_EQ(part.anchor()->path, parentPath(part.url));
      total += part.size;
    }
    std::vector<std::string> wanted;
    for (const std::string& folder : e.folders) wanted.push_back(home / folder);
    EXPECT_EQ(folders, wanted);
    EXPECT_EQ(item->size, total);
    EXPECT_EQ(item->verdict.risk, Risk::safe);

    const auto requests = unattendedRequests(*item, Removal::permanent);
    ASSERT_EQ(requests.size(), wanted.size());
    const auto outcome = performDeletion(requests, context);
    EXPECT_EQ(outcome.report.deletedPaths, wanted);
    for (const std::string& folder : wanted) EXPECT_FALSE(pathExists(folder)) << folder;
  }
  EXPECT_TRUE(pathExists(home / "snap/spotify/72/.config/spotify/prefs"));
  EXPECT_TRUE(pathExists(home / "snap/firefox/4848/.mozilla/firefox/profile/places.sqlite"));
}

TEST(LinuxJunkRules, RuleForPathPartitionsTheCacheHomeByItsFirstName) {
  Places places = Places::forHome("/home/al");
  places.downloads = "/home/al/T\u00E9l\u00E9chargements";
  const std::pair<std::string, const char*> cases[] = {
      {"/home/al/.cache/mozilla/firefox/x", "user-caches"},
      {"/home/al/.cache/thumbnails", "user-caches"},
      {"/home/al/.cache/pip/x", "dot-cache"},
      {"/home/al/.cache/huggingface/hub/x", "dot-cache"},
      {"/home/al/.cache/JetBrains", "dot-cache"},
      {"/home/al/.cache/Tolvex/x", nullptr},
      {"/home/al/.cache", nullptr},
      {"/home/al/.var/app/org.gimp.GIMP/cache/gegl/swap", "user-caches"},
      {"/home/al/.var/app/org.gimp.GIMP/cache", "user-caches"},
      {"/home/al/.var/app/org.gimp.GIMP/data/x", nullptr},
      {"/home/al/.var/app/org.gimp.GIMP", nullptr},
      {"/home/al/.var/app/cache", nullptr},
      {"/home/al/snap/firefox/common/.cache/mozilla/x", "user-caches"},
      {"/home/al/snap/firefox/4848/.cache", "user-caches"},
      {"/home/al/snap/code/x12/.cache/y", "user-caches"},
      {"/home/al/snap/firefox/current/.cache", nullptr},  // a link to a revision, listed there
      {"/home/al/snap/firefox/common/data", nullptr},
      {"/home/al/snap/firefox/4848/.mozilla", nullptr},
      {"/home/al/snap/firefox", nullptr},
      {"/home/al/.xsession-errors", "user-logs"},
      {"/home/al/.xsession-errors.old", "user-logs"},
      {"/home/al/.xsession-errors.bak", nullptr},
      {"/home/al/Documents/.xsession-errors", nullptr},
      {"/home/al/.local/share/xorg/Xorg.0.log", "user-logs"},
      {"/home/al/.local/share/Trash/files/a", "trash"},
      {"/home/al/T\u00E9l\u00E9chargements/a.deb", "old-installers"},
      {"/home/al/T\u00E9l\u00E9chargements/a.txt", nullptr},
      {"/home/al/Downloads/a.AppImage", "old-installers"},
  };
  for (const auto& [path, id] : cases) {
    const JunkRule* found = ruleForPath(path, places);
    EXPECT_EQ(found ? found->id : std::string("none"), id ? id : "none") << path;
  }
  // Verdicts follow: the cache home and the download folder are kept, their items are their rows'.
  const SafetyContext context = SafetyContext::forPlaces(places);
  EXPECT_EQ(SafetyVerdict::forPath("/home/al/.cache", context).risk, Risk::protected_);
  EXPECT_EQ(SafetyVerdict::forPath("/home/al/T\u00E9l\u00E9chargements", context).risk, Risk::protected_);
  EXPECT_EQ(SafetyVerdict::forPath("/home/al/.cache/mozilla", context).risk, Risk::safe);
  EXPECT_EQ(SafetyVerdict::forPath("/home/al/T\u00E9l\u00E9chargements/song.ogg", context).reason,
            "Download. Make sure you don\u2019t need it.");
}

// A cache or download folder named where the user keeps things is not read as junk.
TEST(LinuxJunkRules, ACacheHomeThatHoldsTheUsersFilesIsNotRead) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/al", "/home/al/Downloads"},           {"/", "/home/al/Downloads"},
      {"/home/al/.config", "/home/al/Downloads"},   {"/home/al/.local", "/home/al/Downloads"},
      {"/home/al/Downloads", "/home/al/Downloads"}, {"/home/al/Downloads/cache", "/home/al/Downloads"},
      // The desktop's own folders, by their usual names or as user-dirs.dirs names them.
      {"/home/al/Documents", "/home/al/Downloads"}, {"/home/al/Pictures", "/home/al/Downloads"},
      {"/home/al/Videos/c", "/home/al/Downloads"},  {"/home/al/Schreibtisch", "/home/al/Downloads"},
      {"/home/al/Schreibtisch/c", "/home/al/Downloads"},
  };
  for (const auto& [cache, downloads] : cases) {
    Places places = Places::forHome("/home/al");
    places.personalFolders.push_back("/home/al/Schreibtisch");
    places.cacheHome = cache;
    places.downloads = downloads;
    EXPECT_EQ(JunkRule::all()[0].folders(places).size(), 3u) << cache;  // the Mac folder, Flatpak's and Snap's
    const JunkRule* found = ruleForPath("/home/al/Documents/thesis.tex", places);
    EXPECT_EQ(found, nullptr) << cache;
  }
  Places places = Places::forHome("/home/al");
  places.downloads = "/home/al";  // a folder the user turned off
  EXPECT_EQ(JunkRule::all()[16].folders(places).size(), 1u);
}

// ~/.cache leads to the Documents folder, or to another disk; a Flatpak app's folder leads to the
// Documents folder. Each item is judged where it really lies: nothing there is safe, so the unattended
// clean removes none of it, and no item is listed twice.
TEST_F(LinuxJunkFinder, LinkedCacheFoldersAreJudgedWhereTheyLead) {
  TempDir disk("tolvex-disk");
  TreeBuilder(disk.path()).allocatedFile("cache/mesa_shader_cache/index", 2 * kBlock);
  TreeBuilder(disk.path()).allocatedFile("cache/pip/wheel", 2 * kBlock);
  home.tree().allocatedFile("Documents/org.evil.App/cache/notes.txt", kBlock);
  removeTree(home / ".var/app/org.gimp.GIMP");
  home.tree().symlink(home / "Documents/org.evil.App", ".var/app/org.gimp.GIMP");
  for (const std::string& target : {home / "Documents", disk / "cache"}) {
    SCOPED_TRACE(target);
    removeTree(home / ".cache");
    home.tree().symlink(target, ".cache");
    const Places places = home.places();
    const SafetyContext context = SafetyContext::forPlaces(places);
    treeState(temp.home());
    const auto before = treeState(temp.home());
    const auto diskBefore = treeState(disk.path());
    const auto findings = findJunk(JunkRule::all(), context, true, kLinuxNow);
    std::vector<DeletionRequest> requests;
    std::vector<std::string> urls;
    for (const JunkFinding& finding : findings)
      for (const JunkItem& item : finding.items) {
        if (isInside(item.url, home / ".cache") || isInside(item.url, home / ".var/app")) {
          EXPECT_NE(item.verdict.risk, Risk::safe) << item.url;
        }
        for (DeletionRequest& request : unattendedRequests(item, Removal::permanent)) requests.push_back(request);
        urls.push_back(item.folder ? appendPath(item.folder->realPath, lastPathComponent(item.url)) : item.url);
      }
    std::sort(urls.begin(), urls.end());
    EXPECT_EQ(std::adjacent_find(urls.begin(), urls.end()), urls.end());
    std::vector<DeletionRequest> linked;
    for (const DeletionRequest& request : requests)
      if (isInside(request.path, home / ".cache") || isInside(request.path, home / ".var/app"))
        linked.push_back(request);
    ASSERT_FALSE(linked.empty());
    const auto outcome = performDeletion(linked, context);
    EXPECT_TRUE(outcome.report.deletedPaths.empty());
    EXPECT_EQ(treeState(temp.home()), before);
    EXPECT_EQ(treeState(disk.path()), diskBefore);
  }
}

// A cache home the user named in XDG_CACHE_HOME is read by its name, like ~/.cache: a link there leads
// to where each item is judged, and never makes that place the cache itself. Our own cache in it stays
// out of the junk, however the variable spells it.
TEST_F(LinuxJunkFinder, TheCacheHomeIsTheOneTheEnvironmentNames) {
  TempDir disk("tolvex-disk");
  TreeBuilder(disk.path()).allocatedFile("cache/mesa_shader_cache/index", 2 * kBlock);
  TreeBuilder(disk.path()).allocatedFile("cache/Tolvex/p", 2 * kBlock);
  TreeBuilder(disk.path()).allocatedFile("cache/go-build/aa/bb", 2 * kBlock);
  removeTree(home / ".cache/Tolvex");
  home.tree().symlink(disk / "cache", "fast-cache");
  setenv("XDG_CACHE_HOME", (home / "fast-cache").c_str(), 1);  // TempHome restores it afterwards
  const Places places = home.places();
  EXPECT_EQ(places.cacheHome, home / "fast-cache");
  const auto findings = find();
  auto names = namesByRule(findings);
  // ~/.cache is no longer the cache home: as on a Mac, its entries are tool caches to review.
  EXPECT_EQ(names["user-caches"], (std::vector<std::string>{"firefox", "mesa_shader_cache", "org.gimp.GIMP"}));
  EXPECT_EQ(names["dot-cache"], (std::vector<std::string>{"fontconfig", "go-build", "google-chrome",
                                                          "huggingface", "mozilla", "pip", "thumbnails"}));
  EXPECT_EQ(linuxItem(findings, "mesa_shader_cache")->verdict.risk, Risk::review);
  setenv("XDG_CACHE_HOME", (home / "./fast-cache//").c_str(), 1);
  EXPECT_EQ(home.places().cacheHome, home / "fast-cache");
  setenv("XDG_CACHE_HOME", (home / "../fast-cache").c_str(), 1);
  EXPECT_EQ(home.places().cacheHome, "");
}
