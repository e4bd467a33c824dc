// The desktop's own folders (Documents, Pictures, the folders user-dirs.dirs names) against the junk
// rules: whatever XDG_CACHE_HOME names, and wherever a link leads, nothing they hold is junk that an
// unattended clean removes; and a file system mounted inside a junk folder is not part of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engines/Deleter.h"
#include "engines/JunkFinder.h"
#include "model/SafetyVerdict.h"
#include "platform/Paths.h"
#include "support/FileState.h"
#include "support/LinuxJunkHome.h"
#include "support/TmpfsMount.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

constexpr double kPersonalNow = 1.8e9;

struct PersonalFoldersHome : ::testing::Test {
  TempHome temp;
  LinuxJunkHome home{temp, kPersonalNow};
  PersonalFoldersHome() {
    home.tree().allocatedFile("Documents/taxes/2025.pdf", 2 * kBlock);
    home.tree().allocatedFile("Pictures/holiday.jpg", 3 * kBlock);
    home.tree().allocatedFile("Bureau/todo.txt", kBlock);  // the desktop folder, by user-dirs.dirs
  }
  std::vector<JunkFinding> find(const SafetyContext& context) const {
    return findJunk(JunkRule::all(), context, true, kPersonalNow);
  }
};

std::string realPathOf(const JunkItem& item) {
  return item.folder ? appendPath(item.folder->realPath, lastPathComponent(item.url)) : item.url;
}

}  // namespace

// XDG_CACHE_HOME set to a personal folder, into one, to a link to one, or the home's ~/.cache a link
// to the Documents folder (named or not): none of their files is safe junk, and the scheduled clean
// and Quick Clean (every finding, unattended) leave them as they were.
TEST_F(PersonalFoldersHome, ACacheHomeThatIsOrLeadsToAPersonalFolderIsNeverCleaned) {
  home.tree().symlink(home / "Documents", "docs-link");
  home.tree().allocatedFile("Documents/cache/index.db", kBlock);
  struct Case {
    const char* name;
    std::optional<std::string> cacheHome;  // none: unset
    bool cacheIsLinkToDocuments;
  };
  const Case cases[] = {
      {"the Documents folder", home / "Documents", false},
      {"the Pictures folder", home / "Pictures", false},
      {"inside the desktop folder", home / "Bureau/cache", false},
      {"a link to the Documents folder", home / "docs-link", false},
      {"below a link to the Documents folder", home / "docs-link/cache", false},
      {"~/.cache, a link to the Documents folder", home / ".cache", true},
      {"unset, ~/.cache a link to the Documents folder", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.cacheIsLinkToDocuments) {
      removeTree(home / ".cache");
      home.tree().symlink(home / "Documents", ".cache");
    }
    if (c.cacheHome)
      setenv("XDG_CACHE_HOME", c.cacheHome->c_str(), 1);  // TempHome restores it afterwards
    else
      unsetenv("XDG_CACHE_HOME");
    const SafetyContext context = SafetyContext::forPlaces(home.places());
    const auto documents = treeState(home / "Documents");
    const auto pictures = treeState(home / "Pictures");
    const auto desktop = treeState(home / "Bureau");

    const auto findings = find(context);
    std::vector<DeletionRequest> requests;
    for (const JunkFinding& finding : findings)
      for (const JunkItem& item : finding.items) {
        for (const char* personal : {"Documents", "Pictures", "Bureau"})
          if (isSameOrInside(realPathOf(item), home / personal)) {
            EXPECT_NE(item.verdict.risk, Risk::safe) << item.url;
          }
        for (DeletionRequest& request : unattendedRequests(item, finding.rule.removal)) requests.push_back(request);
      }
    (void)performDeletion(requests, context);
    EXPECT_EQ(treeState(home / "Documents"), documents);
    EXPECT_EQ(treeState(home / "Pictures"), pictures);
    EXPECT_EQ(treeState(home / "Bureau"), desktop);
    for (const char* file : {"Documents/taxes/2025.pdf", "Documents/thesis.tex", "Pictures/holiday.jpg"})
      EXPECT_NE(SafetyVerdict::forPath(home / file, context).risk, Risk::safe) << file;
  }
}

// A file system mounted at an entry of a junk folder (the document portal at ~/.cache/doc, a FUSE
// mount as a Flatpak app's cache) is neither listed nor measured: the user's exported files are there.
TEST_F(PersonalFoldersHome, AMountPointInAJunkFolderIsNotJunk) {
  TmpfsMount portal(home / ".cache/doc");
  if (!portal.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  TreeBuilder(portal.path()).file("by-app/exported.odt", 5000);
  TmpfsMount appCache(home / ".var/app/org.gimp.GIMP/cache");
  ASSERT_TRUE(appCache.mounted());
  TreeBuilder(appCache.path()).file("swap", 5000);
  TmpfsMount xorgLogs(home / ".local/share/xorg/remote");
  ASSERT_TRUE(xorgLogs.mounted());
  TreeBuilder(xorgLogs.path()).file("Xorg.1.log", 5000);

  const auto findings = find(SafetyContext::forPlaces(home.places()));
  auto expected = LinuxJunkHome::expectedNames();
  std::erase(expected["user-caches"], "org.gimp.GIMP");
  std::map<std::string, std::vector<std::string>> names;
  for (const JunkFinding& finding : findings) {
    for (const JunkItem& item : finding.items) {
      names[finding.rule.id].push_back(item.name());
      EXPECT_FALSE(isSameOrInside(item.url, portal.path())) << item.url;
    }
    std::sort(names[finding.rule.id].begin(), names[finding.rule.id].end());
  }
  EXPECT_EQ(names, expected);
}
