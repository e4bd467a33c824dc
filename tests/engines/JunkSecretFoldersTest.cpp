// The user's keys, keyrings, password stores and browser, mail and messaging profiles against the junk
// rules: whatever XDG_CACHE_HOME or the download folder names, and wherever a link leads, nothing they
// hold is listed as junk, judged safe, or removed by an unattended clean.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>

#include "engines/Deleter.h"
#include "engines/JunkFinder.h"
#include "model/SafetyVerdict.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "support/FileState.h"
#include "support/LinuxJunkHome.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

constexpr double kSecretsNow = 1.8e9;

// Secret folders of the home, of the data and configuration homes, and of sandboxed apps' homes.
constexpr const char* kSecretFolders[] = {".ssh",
                                          ".gnupg",
                                          ".pki",
                                          ".password-store",
                                          ".local/share/keyrings",
                                          ".local/share/kwalletd",
                                          ".mozilla",
                                          ".thunderbird",
                                          ".config/google-chrome",
                                          ".config/chromium",
                                          ".config/Signal",
                                          ".var/app/org.mozilla.firefox/.mozilla",
                                          ".var/app/com.google.Chrome/config/google-chrome",
                                          "snap/firefox/common/.mozilla",
                                          "snap/thunderbird/common/.thunderbird"};

// How a cache home meets the secret folder.
enum class Way { is, liesIn, holds, linkTo, belowLinkTo, homeCacheLinksTo };

struct SecretsHome : ::testing::Test {
  TempHome temp;
  LinuxJunkHome home{temp, kSecretsNow};
  int tried = 0, reached = 0, lost = 0;

  SecretsHome() {
    for (const char* secret : kSecretFolders) {
      home.tree().allocatedFile(std::string(secret) + "/id_ed25519", kBlock);
      home.tree().allocatedFile(std::string(secret) + "/cache/blob", kBlock);
      // An installer-like file old enough for the downloads rule.
      const std::string old = std::string(secret) + "/backup.deb";
      home.tree().allocatedFile(old, kBlock);
      home.tree().times(old, kSecretsNow - 30 * 86'400, kSecretsNow - 30 * 86'400);
    }
  }

  std::map<std::string, std::map<std::string, FileState>> secretsState() const {
    std::map<std::string, std::map<std::string, FileState>> state;
    for (const char* name : kSecretFolders) state[home / name] = treeState(home / name);
    return state;
  }

  // Finds every rule's junk in the places of now, counts the items that are, lie in or hold a secret
  // folder (where they were found or where they really lie), removes every item as an unattended clean
  // does, and counts the files of the secret folders that changed.
  void findAndClean() {
    ++tried;
    const SafetyContext context = SafetyContext::forPlaces(home.places());
    const auto before = secretsState();
    std::vector<DeletionRequest> requests;
    for (const JunkFinding& finding : findJunk(JunkRule::all(), context, true, kSecretsNow))
      for (const JunkItem& item : finding.items) {
        const std::string real = item.folder ? appendPath(item.folder->realPath, lastPathComponent(item.url)) : "";
        bool meets = false;
        for (const auto& [secret, files] : before)
          for (const std::string& path : {item.url, real})
            meets |= !path.empty() && (isSameOrInside(path, secret) || isSameOrInside(secret, path));
        if (meets) {
          ++reached;
          ADD_FAILURE() << "found " << item.url << " (" << finding.rule.id << ", " << label(item.verdict.risk) << ")";
        }
        for (DeletionRequest& request : unattendedRequests(item, finding.rule.removal)) requests.push_back(request);
      }
    (void)performDeletion(requests, context);
    const auto after = secretsState();
    for (const auto& [secret, files] : before)
      for (const auto& [path, state] : files)
        if (!after.at(secret).contains(path) || after.at(secret).at(path) != state) {
          ++lost;
          ADD_FAILURE() << "changed " << appendPath(secret, path);
        }
    for (const auto& [secret, files] : before)
      for (const char* file : {"id_ed25519", "cache/blob", "backup.deb"})
        EXPECT_EQ(SafetyVerdict::forPath(appendPath(secret, file), context).risk, Risk::protected_)
            << appendPath(secret, file);
  }

  void report(const char* what) {
    std::cout << what << ": " << tried << " tried, " << reached << " reached, " << lost << " lost\n";
    RecordProperty("tried", tried);
    RecordProperty("reached", reached);
    RecordProperty("lost", lost);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(lost, 0);
  }
};

}  // namespace

// XDG_CACHE_HOME set to each secret folder, into it, to the folder holding it, to a link to it or into
// a link to it, and ~/.cache a link to it with the variable unset.
TEST_F(SecretsHome, ACacheHomeThatIsInOrHoldsASecretFolderIsNeverRead) {
  const Way ways[] = {Way::is, Way::liesIn, Way::holds, Way::linkTo, Way::belowLinkTo, Way::homeCacheLinksTo};
  for (const char* name : kSecretFolders) {
    const std::string secret = home / name;
    for (Way way : ways) {
      SCOPED_TRACE(std::string(name) + " way " + std::to_string(static_cast<int>(way)));
      removeTree(home / "secret-link");
      home.tree().symlink(secret, "secret-link");
      if (way == Way::homeCacheLinksTo) {
        removeTree(home / ".cache");
        home.tree().symlink(secret, ".cache");
        unsetenv("XDG_CACHE_HOME");  // TempHome restores it afterwards
      } else {
        const std::string cache = way == Way::is            ? secret
                                  : way == Way::liesIn      ? appendPath(secret, "cache")
                                  : way == Way::holds       ? parentPath(secret)
                                  : way == Way::linkTo      ? home / "secret-link"
                                                            : home / "secret-link/cache";
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
      }
      findAndClean();
      if (way == Way::homeCacheLinksTo) {
        removeTree(home / ".cache");
        home.tree().folder(".cache");
      }
    }
  }
  report("secret folders tried as cache homes");
}

// The download folder named as each secret folder (an old ".deb" in it), and the Trash's files folder
// a link to each.
TEST_F(SecretsHome, NoOtherRuleFolderMakesASecretFolderJunk) {
  const std::string trashFiles = home / ".local/share/Trash/files";
  const std::string kept = home / "kept-trash";
  ASSERT_EQ(::rename(trashFiles.c_str(), kept.c_str()), 0);
  for (const char* name : kSecretFolders) {
    SCOPED_TRACE(name);
    ASSERT_EQ(writeFileAtomically(home / ".config/user-dirs.dirs",
                                  "XDG_DOWNLOAD_DIR=\"$HOME/" + std::string(name) + "\"\n"),
              0);
    removeTree(trashFiles);
    home.tree().symlink(home / name, ".local/share/Trash/files");
    findAndClean();
  }
  report("secret folders tried as download and Trash folders");
}
