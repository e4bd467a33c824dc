/*
 * Tests the reading of app bundles: the identifier from Info.plist in XML or binary form, the text
 * values that openBundle gives for the Contents layout and the flat one, the innermost .app
 * holding an executable path, and the identifiers of running processes. Processes are found
 * through a /proc tree built of links, then through the real /proc while a copy of /bin/sleep runs
 * inside a bundle. Each test writes its bundles into a new temporary folder with the support
 * helpers, so the tests share no files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/RunningApps.h"
#include "support/MacHome.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

// Empty or blank identifiers count as missing, while a space inside one is kept; bytes that fail
// to parse, are cut short, have a root other than a dictionary or an identifier that is not a
// string all give nothing.
TEST(BundleIdentifier, ReadsXmlAndBinaryInfoPlists) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> identifier;
  };
  // Well-formed, with the key present, but holding an integer rather than text.
  const std::string xmlWithNumber =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
      "<key>CFBundleIdentifier</key><integer>7</integer></dict></plist>";
  // Well-formed, with a string that looks like an identifier, but under an array root, where it
  // must not be taken.
  const std::string xmlArray =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>"
      "<string>com.example.App</string></array></plist>";
  const Case cases[] = {
      {"xml", infoPlistBytes("com.example.App", false), "com.example.App"},
      {"binary", infoPlistBytes("com.example.Binary", true), "com.example.Binary"},
      {"non-ASCII", infoPlistBytes("com.example.caf\xC3\xA9", true), "com.example.caf\xC3\xA9"},
      {"no identifier", infoPlistBytes(std::nullopt, false), std::nullopt},
      {"empty identifier", infoPlistBytes("", true), std::nullopt},
      {"blank identifier", infoPlistBytes(" \t\n", false), std::nullopt},
      {"identifier with inner space", infoPlistBytes("com.example. App", false), "com.example. App"},
      {"identifier not a string", xmlWithNumber, std::nullopt},
      {"root not a dictionary", xmlArray, std::nullopt},
      {"garbage", "this is not a property list at all", std::nullopt},
      {"truncated binary", infoPlistBytes("com.example.App", true).substr(0, 20), std::nullopt},
      {"empty", "", std::nullopt},
  };
  // Each read as a bundle's Contents/Info.plist is.
  TempDir dir;
  for (const auto& c : cases) {
    // Each case gets its own bundle named after it, so no case reads another case's plist.
    const std::string bundle = dir / (std::string(c.name) + ".app");
    TreeBuilder(dir.path()).folder(std::string(c.name) + ".app/Contents");
    ASSERT_EQ(writeFileAtomically(bundle + "/Contents/Info.plist", c.bytes), 0) << c.name;
    // bundleIdentifier is given the bundle folder and reads the plist below it.
    EXPECT_EQ(bundleIdentifier(bundle), c.identifier) << c.name;
  }
}

TEST(BundleIdentifier, ADamagedPlistThatOnceStoppedTheProcessIsRead) {
  // Found by fuzzing: reading every key of this binary plist made the plist library abort.
  auto bytes = readWholeFile(TOLVEX_SOURCE_DIR "/fuzz/seeds/plist_read/damaged-strings.bplist");
  ASSERT_TRUE(bytes);
  // The file is read whole first; the plist bytes are parsed with no bundle around them.
  auto strings = infoStringsFromPlist(*bytes);
  ASSERT_TRUE(strings);
  // Only the one readable string comes back, and the read as a whole still succeeds.
  EXPECT_EQ(*strings, (std::map<std::string, std::string>{{"CFBundleExecutable", "Editor"}}));
}

// A bundle with a Contents folder but no plist and a bundle that does not exist both give nullopt.
TEST(BundleIdentifier, ReadsContentsInfoPlistOfABundle) {
  TempDir dir;
  writeAppBundle(dir / "Xml.app", "com.example.Xml");
  writeAppBundle(dir / "Bin.app", "com.example.Bin", true);
  TreeBuilder(dir.path()).folder("Empty.app/Contents");
  EXPECT_EQ(bundleIdentifier(dir / "Xml.app"), "com.example.Xml");
  EXPECT_EQ(bundleIdentifier(dir / "Bin.app"), "com.example.Bin");
  EXPECT_EQ(bundleIdentifier(dir / "Empty.app"), std::nullopt);
  EXPECT_EQ(bundleIdentifier(dir / "Missing.app"), std::nullopt);
}

TEST(OpenBundle, ReadsTheTextValuesOfEitherLayout) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  // The Contents layout, so executablePath is looked up under Contents/MacOS.
  writeApp(dir / "Full.app", {.identifier = "com.example.Full", .displayName = "Full Editor", .executable = "Full"},
           true);
  // The flat layout: Info.plist at the top, the executable beside it.
  tree.folder("Flat.app");
  // The CFBundleName expected below comes from what infoPlistBytes writes.
  ASSERT_EQ(writeFileAtomically(dir / "Flat.app/Info.plist", infoPlistBytes("com.example.Flat", false)), 0);
  // Values that are not text are left out of the dictionary.
  tree.folder("Typed.app/Contents");
  // An integer display name and an array identifier are dropped; the executable name is a string
  // and stays in info, although it has folder parts.
  ASSERT_EQ(writeFileAtomically(dir / "Typed.app/Contents/Info.plist",
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                "<key>CFBundleDisplayName</key><integer>3</integer>"
                                "<key>CFBundleName</key><string>Typed</string>"
                                "<key>CFBundleExecutable</key><string>../../evil</string>"
                                "<key>CFBundleIdentifier</key><array/></dict></plist>"),
            0);
  tree.folder("Bare.app/Contents");
  // A plain file with a bundle's name, which openBundle must refuse.
  tree.file("File.app");

  auto full = openBundle(dir / "Full.app");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->identifier, "com.example.Full");
  EXPECT_EQ(full->infoString("CFBundleDisplayName"), "Full Editor");
  EXPECT_EQ(full->executablePath(), dir / "Full.app/Contents/MacOS/Full");

  auto flat = openBundle(dir / "Flat.app");
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->identifier, "com.example.Flat");
  EXPECT_EQ(flat->infoString("CFBundleName"), "Example");
  // bundleIdentifier finds the flat layout's plist as well.
  EXPECT_EQ(bundleIdentifier(dir / "Flat.app"), "com.example.Flat");

  auto typed = openBundle(dir / "Typed.app");
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->info,
            (std::map<std::string, std::string>{{"CFBundleExecutable", "../../evil"}, {"CFBundleName", "Typed"}}));
  EXPECT_EQ(typed->identifier, std::nullopt);
  EXPECT_EQ(typed->executablePath(), std::nullopt);  // not a plain file name

  // A folder without Info.plist still opens, with nothing in it; a file is no bundle.
  auto bare = openBundle(dir / "Bare.app");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->info.empty());
  EXPECT_EQ(bare->identifier, std::nullopt);
  EXPECT_EQ(bare->executablePath(), std::nullopt);
  // Unlike Bare.app, which opens with empty info, a file and a missing path give no bundle.
  EXPECT_FALSE(openBundle(dir / "File.app"));
  EXPECT_FALSE(openBundle(dir / "Missing.app"));
}

// The innermost .app above the executable wins, a trailing " (deleted)" is ignored, and a path
// that is the .app itself, a nameless ".app" part or an empty path gives nothing.
TEST(RunningApps, BundleOfAnExecutableIsItsInnermostApp) {
  struct Case {
    const char* executable;
    std::optional<std::string> bundle;
  };
  const Case cases[] = {
      {"/Applications/Foo.app/Contents/MacOS/Foo", "/Applications/Foo.app"},
      {"/Applications/Foo.app/Contents/Frameworks/Helper.app/Contents/MacOS/Helper",
       "/Applications/Foo.app/Contents/Frameworks/Helper.app"},
      {"/opt/Foo.app/Contents/MacOS/Foo (deleted)", "/opt/Foo.app"},
      {"/usr/bin/bash", std::nullopt},
      {"/opt/Foo.app", std::nullopt},  // the bundle itself is not an executable inside it
      {"/opt/.app/bin", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(bundleOfExecutable(c.executable), c.bundle) << c.executable;
}

// Two processes running One count once, a bundle with no identifier and a program outside any
// bundle add nothing, and the result comes back sorted.
TEST(RunningApps, ListsIdentifiersOfProcessesRunFromBundles) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  writeAppBundle(dir / "Apps/One.app", "com.example.One");
  writeAppBundle(dir / "Apps/Two.app", "com.example.Two", true);
  writeAppBundle(dir / "Apps/NoId.app", std::nullopt);
  // A fake /proc: PID/exe links, the way the kernel shows them.
  tree.symlink(dir / "Apps/One.app/Contents/MacOS/One", "proc/100/exe");
  tree.symlink(dir / "Apps/One.app/Contents/MacOS/One", "proc/101/exe");
  // This target does not exist, so Two is found from the link's text and not by following it.
  tree.symlink(dir / "Apps/Two.app/Contents/MacOS/Two (deleted)", "proc/200/exe");
  tree.symlink(dir / "Apps/NoId.app/Contents/MacOS/NoId", "proc/300/exe");
  tree.symlink("/usr/bin/bash", "proc/400/exe");
  tree.symlink(dir / "Apps/Two.app/Contents/MacOS/Two", "proc/self/exe");  // not a process number
  tree.folder("proc/500");                                                 // no exe to read
  EXPECT_EQ(runningApplicationIdentifiers(dir / "proc"),
            (std::vector<std::string>{"com.example.One", "com.example.Two"}));
  // A /proc folder that is missing gives an empty list rather than an error.
  EXPECT_TRUE(runningApplicationIdentifiers(dir / "no-proc").empty());
}

TEST(RunningApps, TheRealProcNamesAProgramRunFromABundleWhileItRuns) {
  TempDir dir;
  const std::string bundle = writeAppBundle(dir / "Apps/Live.app", "com.example.Live");
  const std::string program = bundle + "/Contents/MacOS/Live";
  // A real program is needed so the kernel shows the bundle path as the child's exe.
  std::filesystem::copy_file("/bin/sleep", program);
  const auto names = [](const std::vector<std::string>& ids) {
    return std::count(ids.begin(), ids.end(), "com.example.Live");
  };
  EXPECT_EQ(names(runningApplicationIdentifiers()), 0);
  // sleep 60 outlives the check by far; the child is killed right after the list is read.
  char* const argv[] = {const_cast<char*>("Live"), const_cast<char*>("60"), nullptr};
  pid_t child = 0;
  // posix_spawn returns once the child has run the program, so /proc already shows it.
  ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
  // Read before the kill, while the child still runs.
  std::vector<std::string> running = runningApplicationIdentifiers();
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(names(running), 1);
  EXPECT_TRUE(std::is_sorted(running.begin(), running.end()));
  EXPECT_EQ(names(runningApplicationIdentifiers()), 0);
}
