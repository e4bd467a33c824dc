/*
 * Checks the risk and reason that SafetyVerdict gives each path, compared as exact texts.
 * FakeContext puts a home at /Users/alice and swaps the bundle reader and the running-app list for
 * recording fakes, so the tests read no real files. The tables go from roots and system folders
 * through path normalisation, junk rules, the Trash and personal folders to items reached through
 * links, packages and applications. The last tests use a real home built by MacHome, and check the
 * secret folders that are protected and that keep a cache home from being read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "model/JunkRule.h"
#include "model/SafetyVerdict.h"
#include "model/SecretFolders.h"
#include "support/MacHome.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Every "~" case expands to this home, so the Mac-style user-folder rules apply.
const std::string kHome = "/Users/alice";

// Expected reasons are compared word for word, so any change to a reason text in SafetyVerdict
// must also be made here.
const char* const kRoot = "Root folder of the system or your user account.";
const char* const kKept = "Folder used by the system. Tolvex empties its contents but keeps the folder.";
const char* const kStandard = "Standard folder in your user account. You can delete its contents, but not the folder.";
const char* const kApplication = "Application. Use Uninstall to remove its data too.";
const char* const kShared = "Shared file used by the system or a tool. May require an administrator password.";
const char* const kAppData = "App data. The app may lose settings or content if it\u2019s still installed.";
const char* const kPersonal = "Personal file. Make sure you have a backup if it matters.";
const char* const kDownload = "Download. Make sure you don\u2019t need it.";
const char* const kReview = "Review before deleting.";
const char* const kSIP = "Part of the system, protected by System Integrity Protection (SIP).";

// Looks up a junk rule's explanation by id. An unknown id returns a text no verdict gives, so a
// mistyped id fails its row instead of passing.
std::string explanationOf(const std::string& id) {
  for (const auto& rule : JunkRule::all())
    if (rule.id == id) return rule.explanation;
  return "no rule " + id;
}

// Builds the reason expected for an item inside a package with the given extension, e.g. "app" for
// anything below Example.app.
std::string packageReason(const std::string& name) {
  return "Inside a ." + name +
         " package. Deleting individual pieces corrupts it; remove the whole package if you no longer use it.";
}

// A home at /Users/alice (only strings: no file is read except through the fake bundle reader).
struct FakeContext {
  // Maps bundle paths to identifiers. NoId.app is absent, so the reader returns nullopt for it,
  // and Empty.app has an empty identifier. The copy on the data volume shares Example's
  // identifier.
  std::map<std::string, std::string> bundles = {
      {"/Applications/Example.app", "com.example.Example"},
      {"/System/Volumes/Data/Applications/Example.app", "com.example.Example"},
      {"/Applications/Safari.app", "com.apple.Safari"},
      {"/Applications/Running.app", "com.example.Running"},
      {"/Applications/Tolvex.app", "com.tolvex.Tolvex"},
      {"/Applications/Empty.app", ""},
      {kHome + "/Applications/Mine.app", "com.example.Mine"},
  };
  // Records every path the bundle reader is asked for, in order, so a test can prove which paths
  // were looked up.
  std::vector<std::string> lookups;
  // Counts the calls to runningApplications.
  int runningAsked = 0;
  SafetyContext context;

  // The callbacks capture this, so the object must stay where it was built while its context is in
  // use.
  FakeContext() {
    context.places = JunkPlaces::forHome(kHome);
    context.bundleIdentifier = [this](const std::string& path) -> std::optional<std::string> {
      lookups.push_back(path);
      auto found = bundles.find(path);
      if (found == bundles.end()) return std::nullopt;
      return found->second;
    };
    context.runningApplications = [this] {
      ++runningAsked;
      // The running list holds our own identifier and an empty string; the empty entry checks that
      // Empty.app's empty identifier is not taken as running.
      return std::vector<std::string>{"com.example.Running", "com.tolvex.Tolvex", ""};
    };
    context.ownBundleIdentifier = "com.tolvex.Tolvex";
  }
};

struct Case {
  std::string path;  // "~" at the start stands for the home folder
  Risk risk;
  std::string reason;
};

// Replaces only a leading "~": "~/.cache" becomes "/Users/alice/.cache" and "~" alone becomes
// kHome.
std::string expand(const std::string& path) { return path.starts_with("~") ? kHome + path.substr(1) : path; }

// Risk and reason are compared together, and a failure prints the verdict actually given.
void expectVerdicts(const std::vector<Case>& cases, const SafetyContext& context) {
  for (const auto& c : cases) {
    const SafetyVerdict verdict = SafetyVerdict::forPath(expand(c.path), context);
    EXPECT_EQ(verdict, (SafetyVerdict{c.risk, c.reason}))
        << c.path << " gave " << label(verdict.risk) << ": " << verdict.reason;
  }
}

// One-letter names keep the case tables aligned.
const Risk P = Risk::protected_, R = Risk::review, S = Risk::safe;

}  // namespace

// Root folders are protected with kRoot, and deeper system places carry their own reasons.
// "com.apple.TCCx" falls to the shared-file reason, showing that rule paths match whole
// components. /usr/local, /opt/homebrew and /private/tmp are only review, unlike /usr/bin.
TEST(SafetyVerdict, RootsAndSystemFolders) {
  FakeContext fake;
  expectVerdicts(
      {
          {"/", P, kRoot},
          {"/System/Volumes/Data", P, kRoot},
          {"~", P, kRoot},
          {"/Users", P, kRoot},
          {"/Applications", P, kRoot},
          {"/Library", P, kRoot},
          {"/System", P, kRoot},
          {"/bin", P, kRoot},
          {"/Volumes", P, kRoot},
          {"/opt", P, kRoot},
          {"/private", P, kRoot},
          {"/home", P, kRoot},
          {"/etc", P, kRoot},
          {"/System/Library", P, kSIP},
          {"/System/Applications/Calculator.app", P, kSIP},
          {"/bin/ls", P, "Core system tools."},
          {"/sbin/init", P, "Core system tools."},
          {"/usr/bin/ls", P, "System tools."},
          {"/usr/lib/x", P, "System libraries."},
          {"/usr/libexec/x", P, "System components."},
          {"/usr/share/doc", P, "System data."},
          {"/private/var/db/x", P, "System databases (security, updates, users)."},
          {"/private/etc/hosts", P, "System configuration."},
          {"/Library/Preferences/SystemConfiguration/x.plist", P, "Network and system configuration."},
          {"/Library/Application Support/com.apple.TCC/TCC.db", P, "Privacy and permissions database."},
          {"/Library/Application Support/com.apple.TCCx/x", R, kShared},  // whole components only
          {"/.fseventsd/0001", P, "File system change log."},
          {"/MobileSoftwareUpdate/x", P, "System updates in progress."},
          {"/usr/local/bin/tool", R, kShared},
          {"/usr/local", R, kShared},
          {"/opt/homebrew/x", R, kShared},
          {"/private/tmp/x", R, kShared},
          {"/Users/Shared/x", R, kReview},
          {"/media/usb/x", R, kReview},
      },
      fake.context);
}

// Linux system folders are protected with kOperatingSystemReason, but a path the Mac rows already
// cover keeps the Mac reason, so those rows take precedence. /lib32x and /var/log fall through to
// review.
TEST(SafetyVerdict, LinuxSystemFoldersAfterTheMacRows) {
  FakeContext fake;
  const char* os = kOperatingSystemReason;
  expectVerdicts(
      {
          {"/etc/passwd", P, os},
          {"/boot/vmlinuz", P, os},
          {"/dev/sda", P, os},
          {"/proc/1/status", P, os},
          {"/sys/kernel/x", P, os},
          {"/run/user/1000", P, os},
          {"/snap/core/1", P, os},
          {"/lib/x86_64-linux-gnu/libc.so.6", P, os},
          {"/lib32/x", P, os},
          {"/lib64/ld-linux-x86-64.so.2", P, os},
          {"/libx32/x", P, os},
          {"/usr/include/stdio.h", P, os},
          {"/usr/src/linux", P, os},
          {"/var/lib", P, os},
          {"/var/lib/dpkg/status", P, os},
          {"/bin/ls", P, "Core system tools."},  // the Mac rows keep their reasons
          {"/usr/share/x", P, "System data."},
          {"/lib32x/foo", R, kReview},  // not a system folder
          {"/var/log/syslog", R, kReview},
          {"/var/library/x", R, kReview},
      },
      fake.context);
}

// A path is judged only after repeated slashes, "." components and a trailing slash are removed.
// Any ".." component, a relative or empty path, or a NUL byte makes it protected with
// kUnplainPathReason. The length arguments keep the NUL inside the strings: 11 bytes of
// "~/Documents", the NUL and 8 more make 20.
TEST(SafetyVerdict, PathsAreJudgedInTheirPlainForm) {
  FakeContext fake;
  expectVerdicts(
      {
          {"//usr//bin/ls", P, "System tools."},
          {"/usr/./lib/x", P, "System libraries."},
          {"/usr/lib/", P, "System libraries."},
          {"~/Documents/", P, kStandard},
          {"~//Documents", P, kStandard},
          {"~/.", P, kRoot},
          {"~/Downloads/./setup.dmg", R, kInstallerReason},
          {"/System/Volumes/Data//Users/alice/./Documents", P, kStandard},
          {"~/Downloads/../.ssh/id_rsa", P, kUnplainPathReason},
          {"~/Documents/..", P, kUnplainPathReason},
          {"/..", P, kUnplainPathReason},
          {"/tmp/x/../../etc", P, kUnplainPathReason},
          {"relative/path", P, kUnplainPathReason},
          {"", P, kUnplainPathReason},
          // A NUL byte ends the path for every system call: the text after it is never what is acted on.
          {std::string("~/Documents\0junk.iso", 20), P, kUnplainPathReason},
          {std::string("~/Downloads/a.zip\0", 18), P, kUnplainPathReason},
          {"~/a..b/file", R, kPersonal},  // ".." inside a name is just a name
      },
      fake.context);
  // ".." is never resolved against its parent; the whole path is refused with nullopt.
  EXPECT_EQ(pathForJudging("//a/./b//c/"), "/a/b/c");
  EXPECT_EQ(pathForJudging("/./"), "/");
  EXPECT_EQ(pathForJudging("/a/../b"), std::nullopt);
}

// A rule's own folder is protected with kKept, while its contents get the rule's risk and
// explanation. An excluded cache (com.apple.bird) or our own cache falls back to the general app
// data or personal reason. In Downloads an installer extension gives review and anything else is
// safe, judged only on the first component below Downloads, so a disk image in a subfolder is a
// plain download. "Mail.backup" gets the mail reason while "Mailbox" does not.
TEST(SafetyVerdict, HomeFolderJunkRulesAndTrash) {
  FakeContext fake;
  expectVerdicts(
      {
          {"~/Library/Caches", P, kKept},
          {"/Library/Logs", P, kKept},
          {"~/.cache", P, kKept},
          {"~/Downloads", P, kKept},  // a rule's folder before a standard folder
          {"~/.local/share/Trash/files", P, kKept},
          {"~/.local/share/Trash", P, kKept},
          {"~/.local/share/Trash/info", P, kKept},
          {"~/.local/share/Trash/files/old.txt", S, explanationOf("trash")},
          {"~/.local/share/Trash/files/.DS_Store", S, explanationOf("trash")},
          {"~/Library/Caches/com.example/x", S, explanationOf("user-caches")},
          {"~/Library/Caches/com.apple.bird/x", R, kAppData},  // excluded by rule 1: no rule at all
          {"~/Library/Caches/com.tolvex.Tolvex", R, kAppData},
          {"~/.cache/pip/wheels", R, explanationOf("dot-cache")},
          {"~/.cache/Tolvex", R, kPersonal},  // our own cache is never junk
          {"~/.cache/Tolvex/thumbnails", R, kPersonal},
          {"~/Downloads/Setup.PKG", R, kInstallerReason},  // of any age: no word of it
          {"~/Downloads/setup.zip", S, kDownload},
          {"~/Downloads/Folder/inner.dmg", S, kDownload},  // only the first component counts
          {"/Library/Logs/install.log", R, explanationOf("system-logs")},
          {"~/Library/Containers/com.apple.mail/Data/Library/Mail Downloads/a.pdf", S, explanationOf("mail-downloads")},
          {"~/Library/Developer/Xcode/Archives/2024", R, explanationOf("xcode-archives")},
          {"~/Documents", P, kStandard},
          {"~/Library", P, kStandard},
          {"~/Applications", P, kStandard},
          {"~/Documents/report.txt", R, kPersonal},
          {"~/Library/Preferences", R, "App settings. Deleting them resets the apps."},
          {"~/Library/Preferences/com.example.plist", R, "App settings. Deleting them resets the apps."},
          {"~/Library/Mail/V10", P, "Your Mail mailboxes. Manage your email from the Mail app."},
          {"~/Library/Mail.backup", P, "Your Mail mailboxes. Manage your email from the Mail app."},
          {"~/Library/Mailbox", R, kAppData},
          {"~/Library/Containers/com.apple.Safari/x", P, "Apple app data."},
          {"~/Library/CloudStorage/Dropbox/x", P,
           "Synced files (Dropbox, Google Drive, OneDrive\u2026). They would also be deleted from the cloud."},
          {"~/Library/Application Support/Foo/x", R, kAppData},
          {"~/.Trash", R, kPersonal},  // the Trash here is the freedesktop one
          {"~/.ssh/id_rsa", P,
           "Your keys and certificates. Without them you can lose access to servers, accounts and encrypted files."},
          {"~/.sshkeys.txt", R, kPersonal},
          {"/Users/bob/Documents", R, kReview},
      },
      fake.context);
}

// The desktop's own folders win over any rule's folder: a cache home or download folder set to one of
// them (or inside one) makes nothing there junk or a download, and the folders that user-dirs.dirs
// names are standard folders like the usual ones.
TEST(SafetyVerdict, PersonalFoldersWinOverEveryRuleFolder) {
  // One setting of the cache home and the download folder, with the rows to expect under it.
  struct PlacesCase {
    const char* name;
    std::string cacheHome;
    std::string downloads;
    std::vector<Case> cases;
  };
  // Each row moves the cache home or download folder onto or into a personal folder. Nothing there
  // becomes junk or a download, and the folder itself stays a standard one. The last row shows
  // that a download folder with a non-ASCII name still works as downloads.
  const PlacesCase placesCases[] = {
      {"cache home = Documents", "~/Documents", "~/Downloads",
       {{"~/Documents", P, kStandard}, {"~/Documents/report.pdf", R, kPersonal}, {"~/Documents/cache", R, kPersonal}}},
      {"cache home in Pictures", "~/Pictures/cache", "~/Downloads",
       {{"~/Pictures/cache", R, kPersonal}, {"~/Pictures/cache/thumb.png", R, kPersonal}}},
      {"cache home in a named folder", "~/Dokumente/cache", "~/Downloads",
       {{"~/Dokumente", P, kStandard}, {"~/Dokumente/cache/x", R, kPersonal}}},
      {"downloads = Documents", "~/.cache", "~/Documents",
       {{"~/Documents/setup.deb", R, kPersonal}, {"~/Documents/a.pdf", R, kPersonal}}},
      {"downloads in the desktop", "~/.cache", "~/Desktop/in",
       {{"~/Desktop/in/a.zip", R, kPersonal}, {"~/Desktop", P, kStandard}}},
      {"downloads = Templates", "~/.cache", "~/Templates", {{"~/Templates/x.odt", R, kPersonal}}},
      {"translated downloads", "~/.cache", "~/T\u00E9l\u00E9chargements",
       {{"~/T\u00E9l\u00E9chargements/a.zip", S, kDownload}, {"~/.cache/mozilla", S, explanationOf("user-caches")}}},
  };
  for (const PlacesCase& c : placesCases) {
    SCOPED_TRACE(c.name);
    // A fresh context per case keeps one case's places from leaking into the next.
    FakeContext fake;
    fake.context.places.cacheHome = expand(c.cacheHome);
    fake.context.places.downloads = expand(c.downloads);
    // Adds a folder the way user-dirs.dirs would name one, so "Dokumente" counts as a standard
    // folder.
    fake.context.places.personalFolders.push_back(expand("~/Dokumente"));
    expectVerdicts(c.cases, fake.context);
  }
}

// An item is judged where it really lies; reached through a link it is never safe, and the stricter
// of both places holds.
TEST(SafetyVerdict, AnItemIsJudgedWhereItReallyLies) {
  FakeContext fake;
  struct PlaceCase {
    const char* path;
    const char* realPath;
    Risk risk;
    std::string reason;
  };
  // The same place after normalisation keeps its verdict. A different real place gives the
  // stricter of both: a protected real place stays protected, and a personal one gives kPersonal.
  // When both places are rule folders the link reason is given. When the real place has no words
  // of its own, the reason names its folder after normalisation, here /mnt/fast/cache.
  const PlaceCase cases[] = {
      {"~/Library/Caches/com.example", "~/Library/Caches/com.example", S, explanationOf("user-caches")},
      {"~/Library/Caches/com.example", "~/Library/Caches/./com.example", S, explanationOf("user-caches")},
      {"~/Library/Caches/Work", "~/Documents/Work", R, kPersonal},
      {"~/Library/Logs/Documents", "~/Documents", P, kStandard},
      {"~/Library/Caches/setup.zip", "~/Downloads/setup.zip", R, kReachedThroughLinkReason},
      {"~/Library/Logs/x.log", "~/Library/Caches/x.log", R, kReachedThroughLinkReason},
      // A place without words of its own: where it really lies.
      {"~/.cache/pip", "/mnt/fast/cache/pip", R,
       "Reached through a link: it really lies in /mnt/fast/cache. Make sure you don\u2019t need it."},
      {"~/.cache/mozilla", "/mnt/fast/cache/./mozilla", R,
       "Reached through a link: it really lies in /mnt/fast/cache. Make sure you don\u2019t need it."},
      {"~/Library/Caches/big", "~/Projects/big", R, kPersonal},  // the real place's words
      {"~/Library/Mail/x", "/mnt/mail/x", P, "Your Mail mailboxes. Manage your email from the Mail app."},
      {"~/Library/Caches/keys", "/etc/ssl", P, kOperatingSystemReason},
  };
  for (const PlaceCase& c : cases) {
    // forPlace takes the real path first and the path as reached second.
    const SafetyVerdict verdict = SafetyVerdict::forPlace(expand(c.realPath), expand(c.path), fake.context);
    EXPECT_EQ(verdict, (SafetyVerdict{c.risk, c.reason})) << c.path << " at " << c.realPath;
  }
}

// Absolute rule folders lie below the places' system root: a test's own folder, never the host's.
TEST(SafetyVerdict, AbsoluteRuleFoldersLieBelowTheSystemRoot) {
  // Absolute rule folders are taken below systemRoot, so only /tmp/root/Library/Logs is the
  // system-logs folder. The host's /Library/Logs loses the rule and gets the shared-file reason.
  FakeContext fake;
  fake.context.places.systemRoot = "/tmp/root";
  expectVerdicts(
      {
          {"/tmp/root/Library/Logs", P, kKept},
          {"/tmp/root/Library/Logs/install.log", R, explanationOf("system-logs")},
          {"/Library/Logs/install.log", R,
           "Shared file used by the system or a tool. May require an administrator password."},
      },
      fake.context);
}

// Anything inside a package is protected with that package's reason. A photo or music library
// itself is protected, while an application is review unless it is a system app, running, or this
// program.
TEST(SafetyVerdict, PackagesLibrariesAndApplications) {
  FakeContext fake;
  expectVerdicts(
      {
          {"/Applications/Example.app/Contents/MacOS/Example", P, packageReason("app")},
          {"~/Pictures/Photos Library.photoslibrary/database/x", P, packageReason("photoslibrary")},
          {"~/Music/Song.logicx/Alternatives", P, packageReason("logicx")},
          {"~/Pictures/Photos Library.photoslibrary", P, "Your photo or music library. Manage it from its app."},
          {"~/Music/Music.musiclibrary", P, "Your photo or music library. Manage it from its app."},
          {"/Applications/Example.app", R, kApplication},
          {"/System/Volumes/Data/Applications/Example.app", R, kApplication},
          {"/Applications/Safari.app", P, "Apple app included with the system or required by it."},
          {"/Applications/Running.app", P, "The app is open. Quit it before removing it."},
          {"/Applications/Tolvex.app", P, "This is Tolvex."},  // even though it is running
          {"/Applications/NoId.app", R, kApplication},
          {"/Applications/Empty.app", R, kApplication},  // an empty identifier matches no running app
          {"~/Applications/Mine.app", R, kApplication},
      },
      fake.context);
  // The bundle is looked up at the caller's path, and only for application bundles.
  EXPECT_EQ(fake.lookups, (std::vector<std::string>{
                              "/Applications/Example.app", "/System/Volumes/Data/Applications/Example.app",
                              "/Applications/Safari.app", "/Applications/Running.app", "/Applications/Tolvex.app",
                              "/Applications/NoId.app", "/Applications/Empty.app", kHome + "/Applications/Mine.app"}));
  // NoId.app, with no identifier, and Empty.app, with an empty one, are not asked about either.
  // That leaves Example at both of its paths, Running and Mine: four calls.
  EXPECT_EQ(fake.runningAsked, 4);  // Example twice, Running and Mine; never for Apple's or our own

  // Without our own identifier (or with an empty one) our bundle is an application like any other.
  fake.context.ownBundleIdentifier = "";
  // An empty running list keeps Tolvex.app from being judged as an open app.
  fake.context.runningApplications = [] { return std::vector<std::string>{}; };
  EXPECT_EQ(SafetyVerdict::forPath("/Applications/Tolvex.app", fake.context), (SafetyVerdict{R, kApplication}));
}

// Builds a real home with MacHome and three app bundles. The expectations require Places::current
// to pick up that home, its trash files folder and the own cache at .cache/Tolvex below it, and
// SafetyContext::forPlaces to read bundle identifiers from the bundles on disk.
TEST(SafetyVerdict, CurrentContextUsesTheHomeTheTrashAndInfoPlists) {
  MacHome home;
  writeAppBundle(home / "Applications/Apple.app", "com.apple.Thing", true);
  writeAppBundle(home / "Applications/Us.app", "com.tolvex.Tolvex");
  writeAppBundle(home / "Applications/Other.app", "com.example.Other");
  home.tree().file("Downloads/x.zip", 1);

  const SafetyContext context = SafetyContext::forPlaces(Places::current());
  EXPECT_EQ(context.places.home, home.home());
  EXPECT_EQ(context.places.trashFiles, home.trashFiles());
  EXPECT_EQ(context.places.ownCache, home / ".cache/Tolvex");

  EXPECT_EQ(SafetyVerdict::forPath(home.home(), context).reason, kRoot);
  EXPECT_EQ(SafetyVerdict::forPath(home.trashFiles(), context).reason, kKept);
  EXPECT_EQ(SafetyVerdict::forPath(home.trashFiles() + "/x", context).reason, explanationOf("trash"));
  EXPECT_EQ(SafetyVerdict::forPath(home / "Downloads/x.zip", context).reason, kDownload);
  EXPECT_EQ(SafetyVerdict::forPath(home / "Applications/Apple.app", context).reason,
            "Apple app included with the system or required by it.");
  EXPECT_EQ(SafetyVerdict::forPath(home / "Applications/Us.app", context).reason, "This is Tolvex.");
  EXPECT_EQ(SafetyVerdict::forPath(home / "Applications/Other.app", context).reason, kApplication);
}

// The user's secrets are protected wherever a program keeps them (the home, the data and configuration
// homes where the variables put them and at their usual places, a Flatpak or Snap app's own home),
// and win over any rule's folder: a cache home or download folder named as one of them, or holding
// one, is not read. What merely looks alike (a browser's cache) stays junk.
TEST(SafetyVerdict, SecretFoldersAreProtectedWhateverTheVariablesSay) {
  // Starts from the usual places of this home, then moves the data and configuration homes so that
  // rows can check secrets both where the variables point and at their usual places.
  const std::string home = "/home/al";
  struct Case {
    const char* path;
    bool secret;
  };
  const Case cases[] = {
      {"/home/al/.ssh", true},
      {"/home/al/.ssh/id_ed25519", true},
      {"/home/al/.gnupg/private-keys-v1.d/k.key", true},
      {"/home/al/.pki/nssdb/cert9.db", true},
      {"/home/al/.password-store/mail.gpg", true},
      {"/home/al/.local/share/keyrings/login.keyring", true},
      {"/data/al/keyrings/login.keyring", true},  // $XDG_DATA_HOME
      {"/home/al/.local/share/kwalletd/kdewallet.kwl", true},
      {"/home/al/.mozilla/firefox/x.default/logins.json", true},
      {"/home/al/.thunderbird/x.default/Mail/Inbox", true},
      {"/home/al/.config/google-chrome/Default/Login Data", true},
      {"/conf/al/chromium/Default/Cookies", true},  // $XDG_CONFIG_HOME
      {"/home/al/.config/Signal/sql/db.sqlite", true},
      {"/home/al/.var/app/org.mozilla.firefox/.mozilla/firefox/profiles.ini", true},
      {"/home/al/.var/app/com.google.Chrome/config/google-chrome/Default/Cookies", true},
      {"/home/al/.var/app/org.gnome.Evolution/data/evolution/mail/local", true},
      {"/home/al/snap/firefox/common/.mozilla/firefox/profiles.ini", true},
      {"/home/al/snap/chromium/2497/.config/chromium/Default/Cookies", true},
      {"/home/al/snap/thunderbird/current/.thunderbird/x/Mail", true},
      {"/home/al/.cache/mozilla/firefox/x.default/cache2", false},
      {"/home/al/.cache/google-chrome/Default/Cache", false},
      {"/home/al/.var/app/org.mozilla.firefox/cache/mozilla", false},
      {"/home/al/snap/firefox/common/.cache/mozilla", false},
      {"/home/al/.sshfs-notes", false},
      {"/home/al/Documents/.ssh-backup", false},
  };
  SafetyContext context;
  context.places = Places::forHome(home);
  context.places.dataHome = "/data/al";
  context.places.configHome = "/conf/al";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Names that only start like a secret folder (".sshfs-notes", ".ssh-backup") get no reason, so
    // whole components are matched. Every secret path must also be protected by forPath, not only
    // be recognised.
    EXPECT_EQ(secretFolderReason(c.path, context.places).has_value(), c.secret);
    if (c.secret) {
      EXPECT_EQ(SafetyVerdict::forPath(c.path, context).risk, Risk::protected_);
    }
  }

  // A cache home that is, lies in or holds a secret folder, or holds sandboxed apps' homes, is not read
  // (the app caches of ~/.var/app and ~/snap are read for their caches only).
  struct CacheCase {
    const char* cacheHome;
    bool read;
  };
  // Only the usual cache homes are read. A cache home that is, lies in or holds a secret folder,
  // or holds the sandboxed apps' homes, is rejected.
  const CacheCase caches[] = {
      {"/home/al/.cache", true},
      {"/home/al/.var/app/org.mozilla.firefox/cache", true},
      {"/home/al/snap/firefox/common/.cache", true},
      {"/home/al/.ssh", false},
      {"/home/al/.gnupg/cache", false},
      {"/home/al/.mozilla", false},
      {"/data/al/keyrings", false},
      {"/home/al/.var/app/org.mozilla.firefox", false},
      {"/home/al/.var/app", false},
      {"/home/al/.var", false},
      {"/home/al/snap/firefox", false},
      {"/home/al/snap/firefox/common", false},
      {"/home/al/snap", false},
  };
  // Relies on the app-cache rule being first in JunkRule::all(); the assert stops the test if that
  // order changes.
  const JunkRule& appCaches = JunkRule::all().front();
  ASSERT_EQ(appCaches.id, "user-caches");
  for (const CacheCase& c : caches) {
    SCOPED_TRACE(c.cacheHome);
    context.places.cacheHome = c.cacheHome;
    // The cache home counts as read when the rule gives at least one folder whose place is
    // cacheHome.
    const auto folders = appCaches.folders(context.places);
    const bool read = std::any_of(folders.begin(), folders.end(),
                                  [&](const JunkFolder& f) { return f.place == LinuxJunkPlace::cacheHome; });
    EXPECT_EQ(read, c.read);
    // A secret file below an unread cache home must never come out safe.
    const std::string file = std::string(c.cacheHome) + "/.mozilla/key4.db";
    if (!c.read) {
      EXPECT_NE(SafetyVerdict::forPath(file, context).risk, Risk::safe);
    }
  }
}
