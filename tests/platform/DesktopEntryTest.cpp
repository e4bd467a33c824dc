/*
 * Tests desktop entries: parse turning text into groups and keys or a reason for refusing it, the
 * typed reads of plain, localised, list and boolean values, and the splitting of an Exec line into
 * arguments with field codes filled in. It also covers reading one entry file from disk and
 * readDesktopFiles building a single index from several data folders taken in order. The helpers
 * at the top parse text that must be valid, write files with their folders, and build a minimal
 * application entry. isShownApplication and findProgram are checked on entries and folders built
 * the same way.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/DesktopEntry.h"
#include "platform/DesktopFiles.h"
#include "platform/HomeFolder.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A failed parse counts as a test failure but still returns an entry, so the caller goes on and
// its own expectations fail instead of reading an empty optional.
DesktopEntry parsed(std::string_view text) {
  DesktopEntryRead read = DesktopEntry::parse(text);
  EXPECT_TRUE(read.entry) << read.reason;
  // The fallback is a bare group header, which must parse.
  return read.entry ? *read.entry : DesktopEntry::parse("[Desktop Entry]\n").entry.value();
}

// An ASSERT here returns from this helper only; the test itself goes on.
void write(const std::string& path, const std::string& text) {
  ASSERT_TRUE(makeFolders(path.substr(0, path.rfind('/'))));
  ASSERT_EQ(writeFileAtomically(path, text), 0);
}

// The entry's Name and Exec both get the given name, and the extra lines come after them.
std::string app(const std::string& name, const std::string& extra = "") {
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + name + "\n" + extra;
}

}  // namespace

TEST(DesktopEntry, ReadsGroupsKeysAndLocalisedValues) {
  // Covers comments, blank lines, a CRLF line end, spaces round '=', localised names with a
  // country or a modifier, escapes and a second group.
  const DesktopEntry entry = parsed(
      "# comment\n\n[Desktop Entry]\r\nType = Application\nName=Files\nName[de]=Dateien\nName[sr@latin]=Datoteke\n"
      "Name[pt_BR]=Arquivos\nComment=a\\sb\\nc\\\\d\\q\n  # indented comment\n"
      "[Desktop Action new]\nName=New Window\nExec=files --new\n");
  EXPECT_EQ(entry.string("Type"), "Application");
  EXPECT_EQ(entry.string("Comment"), "a b\nc\\d\\q");
  EXPECT_EQ(entry.string("Exec", "Desktop Action new"), "files --new");
  // Exec is only in the action group, so a read of the main group finds nothing.
  EXPECT_FALSE(entry.string("Exec"));
  const struct {
    const char* locale;
    const char* name;
  } cases[] = {
      {"de_DE.UTF-8", "Dateien"}, {"pt_BR.UTF-8", "Arquivos"}, {"pt_PT", "Files"},
      {"sr_RS.UTF-8@latin", "Datoteke"}, {"sr_RS", "Files"}, {"C", "Files"}, {"", "Files"},
  };
  // pt_PT matches neither pt_PT nor pt, and sr_RS without @latin does not match sr@latin, so both
  // fall back to the plain Name.
  for (const auto& c : cases) EXPECT_EQ(entry.localeString("Name", localeCandidates(c.locale)), c.name) << c.locale;
  // The encoding is dropped and the candidates run from most to least precise: language, country
  // and modifier first, language alone last.
  EXPECT_EQ(localeCandidates("sr_RS.UTF-8@latin"), (std::vector<std::string>{"sr_RS@latin", "sr_RS", "sr@latin", "sr"}));
}

TEST(DesktopEntry, ListsBooleansAndPrefixes) {
  const DesktopEntry entry = parsed(
      "[Desktop Entry]\nCategories=GNOME;GTK;Utility;\nKeywords=a\\;b;c\\\\;;d\nOnlyShowIn=KDE\n"
      "NoDisplay=True\nHidden=true\nX-AppImage-Version=1.2\n");
  EXPECT_EQ(entry.list("Categories"), (std::vector<std::string>{"GNOME", "GTK", "Utility"}));
  EXPECT_EQ(entry.list("Keywords"), (std::vector<std::string>{"a;b", "c\\", "", "d"}));
  EXPECT_EQ(entry.list("OnlyShowIn"), std::vector<std::string>{"KDE"});
  EXPECT_TRUE(entry.list("Missing").empty());
  EXPECT_FALSE(entry.boolean("NoDisplay")) << "only the exact value true is true";
  EXPECT_TRUE(entry.boolean("Hidden"));
  // The prefix is matched against the start of key names, so X-AppImage-Version counts.
  EXPECT_TRUE(entry.hasKeyWithPrefix("X-AppImage-"));
  EXPECT_FALSE(entry.hasKeyWithPrefix("X-Flatpak"));
}

// Each refused input's reason must contain the given part; line numbers in reasons count from 1.
TEST(DesktopEntry, RefusesWhatIsNotAnEntryWithAReason) {
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"Name=x\n[Desktop Entry]\n", "before the first group"},
      {"[Desktop Entry]\nthis is not a key\n", "Line 2 is not"},
      {"[Desktop Entry\nName=x\n", "Line 1 is not"},
      {"[Desktop Entry] trailing\n", "Line 1 is not"},
      {"[Desktop Entry]\n=value\n", "Line 2 is not"},
      {"[Desktop Entry]\nNa me=x\n", "Line 2 is not"},
      {"[Other]\nName=x\n", "no [Desktop Entry] group"},
      {std::string("[Desktop Entry]\nName=a\0b\n", 24), "NUL byte"},
      {"[Desktop Entry]\nName=\xff\xfe\n", "not UTF-8"},
      {"[Desktop Entry]\nName=\xc3\n", "not UTF-8"},
      {"[Desktop Entry]\nName=" + std::string(DesktopEntry::kMaximumSize, 'x') + "\n", "larger than 1 MB"},
  };
  for (const auto& c : cases) {
    const DesktopEntryRead read = DesktopEntry::parse(c.bytes);
    // Only the first 40 bytes are shown on failure, since one case is over a megabyte.
    EXPECT_FALSE(read.entry) << c.bytes.substr(0, 40);
    EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
  }
}

// Exec lines split into words with double quotes and backslash escapes; file and URL codes are
// dropped, %% gives %, and an unclosed quote or a line left with no program gives nothing.
TEST(DesktopEntry, ExecArgumentsQuotingAndFieldCodes) {
  using Args = std::vector<std::string>;
  const struct {
    const char* exec;  // with its string escapes already resolved
    std::optional<Args> arguments;
  } cases[] = {
      {"gimp-2.10 %U", Args{"gimp-2.10"}},
      {"vlc --started-from-file %F", Args{"vlc", "--started-from-file"}},
      {"app --file=%f --name %c --icon %i %k", Args{"app", "--file=", "--name", "--icon"}},
      {"\"/opt/My App/run\" --x", Args{"/opt/My App/run", "--x"}},
      {"sh -c \"echo \\\"hi\\\" \\$HOME \\\\ \\`x\\`\"", Args{"sh", "-c", "echo \"hi\" $HOME \\ `x`"}},
      {"printf 100%%", Args{"printf", "100%"}},
      {"app \"\" end", Args{"app", "", "end"}},
      {"  spaced    out  ", Args{"spaced", "out"}},
      {"app \"unclosed", std::nullopt},
      {"%U", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(execArguments(c.exec), c.arguments) << c.exec;
  // The entry's own codes stand for its icon, its name and its file.
  const ExecFields fields{"org.example.Icon", "Karten", "/usr/share/applications/maps.desktop"};
  // %i becomes two words, --icon and the icon, %c is replaced inside its word, %k gives the
  // entry's file path, and %U is dropped.
  EXPECT_EQ(execArguments("maps %i --class=%c --entry %k %U", fields),
            (Args{"maps", "--icon", "org.example.Icon", "--class=Karten", "--entry",
                  "/usr/share/applications/maps.desktop"}));
  // With an empty icon, %i adds nothing at all.
  EXPECT_EQ(execArguments("maps %i", ExecFields{"", "Karten", ""}), Args{"maps"}) << "no icon: no arguments";
  // env and its NAME=value words are passed over to find the program; env with nothing after its
  // assignments has no program.
  EXPECT_EQ(execProgram({"env", "GDK_BACKEND=x11", "LANG=C", "/opt/x/run.AppImage", "--a"}), "/opt/x/run.AppImage");
  EXPECT_EQ(execProgram({"firefox", "--new"}), "firefox");
  EXPECT_FALSE(execProgram({"env", "A=b"}));
}

// Two links pointing at each other, a file over the size limit, a FIFO with no writer and a
// missing file each give their own reason.
TEST(DesktopEntry, ReadingAFileRefusesLoopsFifosAndHugeFiles) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  tree.symlink("b.desktop", "a.desktop");
  tree.symlink("a.desktop", "b.desktop");
  // The padding alone is already 10 bytes over kMaximumSize.
  write(dir / "huge.desktop", "[Desktop Entry]\n" + std::string(DesktopEntry::kMaximumSize + 10, '#'));
  write(dir / "good.desktop", app("Good"));
  ASSERT_EQ(::mkfifo((dir / "fifo.desktop").c_str(), 0600), 0);
  EXPECT_NE(readDesktopEntry(dir / "a.desktop").reason.find("loop"), std::string::npos);
  EXPECT_NE(readDesktopEntry(dir / "huge.desktop").reason.find("larger"), std::string::npos);
  EXPECT_NE(readDesktopEntry(dir / "fifo.desktop").reason.find("not a regular file"), std::string::npos);
  EXPECT_NE(readDesktopEntry(dir / "missing.desktop").reason.find("can't be read"), std::string::npos);
  EXPECT_TRUE(readDesktopEntry(dir / "good.desktop").entry);
}

// Folders are given in order of priority and each one's applications folder is read. The first
// copy of an ID wins, a Hidden copy removes the ID though later copies exist, and a broken user
// copy is refused while the system copy is used. A subfolder's name joins the ID with '-', files
// that are not .desktop are skipped, and a missing folder is passed over.
TEST(DesktopFiles, FirstDataFolderWinsHiddenUserCopyRemovesAndSubfoldersGiveIds) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  // The user's folder first, then two system folders.
  write(dir / "user/applications/org.example.Editor.desktop", app("My Editor"));
  write(dir / "user/applications/org.example.Viewer.desktop", "[Desktop Entry]\nHidden=true\n");
  write(dir / "user/applications/broken.desktop", "not an entry");
  write(dir / "usr/applications/org.example.Editor.desktop", app("Editor"));
  write(dir / "usr/applications/org.example.Viewer.desktop", app("Viewer"));
  write(dir / "usr/applications/broken.desktop", app("Broken, but the system copy reads"));
  write(dir / "usr/applications/kde/org.kde.tool.desktop", app("Tool"));
  write(dir / "usr/applications/notes.txt", "not an entry");
  // The link leads back to applications, where kde would be reached again; the single kde ID shows
  // each folder is read once.
  tree.symlink("..", "usr/applications/kde/loop");  // a folder loop is read once
  write(dir / "local/applications/org.example.Editor.desktop", app("Third copy"));

  const DesktopFileIndex index = readDesktopFiles({dir / "user", dir / "usr", dir / "local", dir / "missing"});
  std::map<std::string, std::string> names;
  for (const DesktopFile& file : index.files) names[file.id] = file.entry.string("Name").value_or("");
  EXPECT_EQ(names, (std::map<std::string, std::string>{{"broken.desktop", "Broken, but the system copy reads"},
                                                       {"kde-org.kde.tool.desktop", "Tool"},
                                                       {"org.example.Editor.desktop", "My Editor"}}));
  // Only the user's broken copy is refused; the system's file with that ID reads.
  ASSERT_EQ(index.refused.size(), 1u);
  EXPECT_EQ(index.refused[0].path, dir / "user/applications/broken.desktop");
  // copies lists every file of an ID, even when the ID is hidden and shows no file.
  EXPECT_EQ(index.copies.at("org.example.Viewer.desktop").size(), 2u) << "a hidden ID still has its files";
  EXPECT_EQ(index.copies.at("org.example.Editor.desktop").size(), 3u);
}

TEST(DesktopFiles, LinksToEntriesAreReadLinksToFoldersNever) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  write(dir / "user/applications/own.desktop", app("Own"));
  // Flatpak's and snapd's exports are links to entry files: those are read.
  write(dir / "elsewhere/real.desktop", app("Exported"));
  // A link to an entry file elsewhere is read under the link's own name.
  tree.symlink(dir / "elsewhere/real.desktop", "user/applications/exported.desktop");
  // Links to folders lead out of the entry folder: another home, the documents, the whole disk.
  write(dir / "other-home/.local/share/applications/theirs.desktop", app("Theirs"));
  write(dir / "documents/secret.desktop", app("Secret"));
  tree.symlink(dir / "other-home", "user/applications/rootlink");
  tree.symlink(dir / "documents", "user/applications/docs");
  // A link to a folder whose name ends in .desktop is neither walked nor read as an entry.
  tree.symlink(dir / "documents", "user/applications/folder.desktop");
  tree.symlink(".", "user/applications/loop");
  // The entry folder itself may be a link (a home kept in a dotfiles repository).
  write(dir / "dotfiles/applications/kept.desktop", app("Kept"));
  // The applications folder is itself a link here and is still read.
  tree.symlink(dir / "dotfiles/applications", "linked/applications");

  const DesktopFileIndex index = readDesktopFiles({dir / "user", dir / "linked"});
  std::map<std::string, std::string> names;
  for (const DesktopFile& file : index.files) names[file.id] = file.entry.string("Name").value_or("");
  EXPECT_EQ(names, (std::map<std::string, std::string>{
                       {"exported.desktop", "Exported"}, {"kept.desktop", "Kept"}, {"own.desktop", "Own"}}));
  ASSERT_EQ(index.refused.size(), 1u) << "a link to a folder named like an entry is no entry";
  EXPECT_EQ(index.refused[0].path, dir / "user/applications/folder.desktop");
}

TEST(DesktopFiles, ShownApplicationsFollowTypeDisplayDesktopsAndTryExec) {
  // TryExec lookups go through this function, which finds only "present".
  auto exists = [](const std::string& program) { return program == "present"; };
  const struct {
    const char* extra;
    std::vector<std::string> desktops;
    bool shown;
  } cases[] = {
      {"", {}, true},
      {"NoDisplay=true\n", {}, false},
      {"Hidden=true\n", {}, false},
      {"OnlyShowIn=KDE;\n", {"GNOME"}, false},
      {"OnlyShowIn=KDE;GNOME;\n", {"ubuntu", "GNOME"}, true},
      {"OnlyShowIn=KDE;\n", {}, false},
      {"NotShowIn=GNOME;\n", {"GNOME"}, false},
      {"NotShowIn=GNOME;\n", {"KDE"}, true},
      {"TryExec=present\n", {}, true},
      {"TryExec=absent\n", {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isShownApplication(parsed(app("A", c.extra)), c.desktops, exists), c.shown) << c.extra;
  // An entry of type Link is never shown as an application.
  EXPECT_FALSE(isShownApplication(parsed("[Desktop Entry]\nType=Link\nName=x\n"), {}, exists));
}

// A bare name is looked for in each folder in order and the first executable file wins; a full
// path is checked as it stands, a relative path with a slash is not searched, and an empty name
// gives nothing.
TEST(DesktopFiles, FindsProgramsOnTheSearchPath) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  write(dir / "bin1/tool", "#!/bin/sh\n");
  write(dir / "bin2/tool", "#!/bin/sh\n");
  write(dir / "bin1/plain", "not executable");
  ASSERT_EQ(::chmod((dir / "bin1/tool").c_str(), 0755), 0);
  ASSERT_EQ(::chmod((dir / "bin2/tool").c_str(), 0755), 0);
  tree.folder("bin1/folder");
  // The missing folder comes first, so passing over it is tested too.
  const std::vector<std::string> path{dir / "missing", dir / "bin1", dir / "bin2"};
  EXPECT_EQ(findProgram("tool", path), dir / "bin1/tool");
  EXPECT_EQ(findProgram(dir / "bin2/tool", path), dir / "bin2/tool");
  // A folder on the path is no program, even with its name.
  EXPECT_FALSE(findProgram("folder", path));
  EXPECT_FALSE(findProgram("bin1/tool", path));
  EXPECT_FALSE(findProgram("", path));
  // A file without execute permission is no program.
  EXPECT_FALSE(findProgram("plain", path));
}
