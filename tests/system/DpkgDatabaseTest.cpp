#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"
#include "support/LinuxDesktop.h"
#include "system/AppInventory.h"
#include "system/DesktopApps.h"
#include "system/DpkgAnswers.h"
#include "system/LaunchItem.h"
#include "system/PackageSources.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

const std::string kPackages = "install ok installed\teditor\t1.4\t300\n";
const std::string kOwners = "editor: /usr/share/applications/editor.desktop\n";

ProcessResult answer(std::string output, int status = 0) {
  ProcessResult result;
  result.exitStatus = status;
  result.output = std::move(output);
  return result;
}

// dpkg-query as a test scripts it: `show` answers "--show", `search` answers "--search"; each call
// is counted.
struct ScriptedDpkg {
  std::optional<ProcessResult> show = answer(kPackages);
  std::optional<ProcessResult> search = answer(kOwners);
  std::shared_ptr<int> calls = std::make_shared<int>(0);
  ProcessRunner runner() const {
    return [show = show, search = search, calls = calls](const std::vector<std::string>& argv) {
      ++*calls;
      const bool searching = std::find(argv.begin(), argv.end(), "--search") != argv.end();
      return searching ? search : show;
    };
  }
};

std::vector<std::string> setAside(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : folderNames(folder).value_or(std::vector<std::string>{}))
    if (name.find(".unreadable-") != std::string::npos) names.push_back(name);
  return names;
}

}  // namespace

// A database that is there but cannot be read is unknown, never "nothing installed"; a system
// without one has nothing installed by dpkg.
TEST(DpkgDatabase, ADatabaseThatCannotBeReadIsUnknownNotEmpty) {
  LinuxDesktop desktop;
  const std::string admin = desktop.inRoot("var/lib/dpkg");
  ProcessResult timedOut = answer(kPackages, -1);
  timedOut.timedOut = true;
  ProcessResult cut = answer(kPackages);
  cut.outputCut = true;
  struct Case {
    const char* name;
    std::optional<ProcessResult> show, search;
    bool readable;
  };
  const Case cases[] = {
      {"both answered", answer(kPackages), answer(kOwners), true},
      {"no entry has an owner (dpkg-query exits with 1)", answer(kPackages), answer("", 1), true},
      {"dpkg-query does not start", std::nullopt, std::nullopt, false},
      {"it runs out of time", timedOut, answer(kOwners), false},
      {"it fails", answer("", 2), answer(kOwners), false},
      {"its answer was cut", cut, answer(kOwners), false},
      {"the search fails", answer(kPackages), answer("", 2), false},
      {"the search runs out of time", answer(kPackages), timedOut, false},
  };
  for (const Case& c : cases) {
    ScriptedDpkg dpkg{c.show, c.search};
    const DpkgDatabase database(admin, desktop.root(), {}, dpkg.runner());
    EXPECT_EQ(database.readable(), c.readable) << c.name;
    EXPECT_EQ(database.installed("editor").has_value(), c.readable) << c.name;
    EXPECT_EQ(DesktopInventory::isKnownToSource(desktop.sources(), database, AppKind::systemPackage, "editor"), true)
        << c.name << ": installed, or not known to be gone";
  }
  // Readable and without the package: gone. A name never known is not taken for gone.
  const DpkgDatabase readable(admin, desktop.root(), {}, ScriptedDpkg{}.runner());
  EXPECT_FALSE(DesktopInventory::isKnownToSource(desktop.sources(), readable, AppKind::systemPackage, "other"));
  EXPECT_TRUE(DesktopInventory::isKnownToSource(desktop.sources(), readable, AppKind::systemPackage, ""));

  // dpkg-query itself, over a status file it cannot parse.
  desktop.write(desktop.inRoot("var/lib/dpkg/status"), "Package: editor\nStatus: broken beyond words\n");
  EXPECT_FALSE(DpkgDatabase(admin, desktop.root()).readable());
  // No status file at all: no dpkg here, so nothing of it is installed, and nothing is asked.
  ScriptedDpkg none;
  ASSERT_EQ(::unlink(desktop.inRoot("var/lib/dpkg/status").c_str()), 0);
  const DpkgDatabase missing(admin, desktop.root(), {}, none.runner());
  EXPECT_TRUE(missing.readable());
  EXPECT_FALSE(missing.installed("editor"));
  EXPECT_EQ(*none.calls, 0);
}

// dpkg is asked again only once its database changed; a damaged cache is set aside and rebuilt;
// answers that could not be had are never kept.
TEST(DpkgDatabase, AnswersAreKeptUntilTheDatabaseChanges) {
  LinuxDesktop desktop;
  const std::string admin = desktop.inRoot("var/lib/dpkg");
  const std::string cache = desktop.inHome(".cache/Tolvex/dpkg-answers");
  ScriptedDpkg dpkg;
  const auto ask = [&](const ScriptedDpkg& which) {
    const DpkgDatabase database(admin, desktop.root(), cache, which.runner());
    return std::make_pair(database.readable(), database.ownerOf(desktop.inRoot("usr/share/applications/editor.desktop")));
  };
  const auto known = std::make_pair(true, std::optional<std::string>("editor"));

  EXPECT_EQ(ask(dpkg), known);
  EXPECT_EQ(*dpkg.calls, 2);
  EXPECT_EQ(ask(dpkg), known);
  EXPECT_EQ(*dpkg.calls, 2) << "the same database: the kept answers";

  // A package installed: dpkg rewrites its status file (and its lists).
  desktop.dpkgApp("viewer", "viewer.desktop", LinuxDesktop::entry("Viewer", "viewer"), "1", 1);
  EXPECT_EQ(ask(dpkg), known);
  EXPECT_EQ(*dpkg.calls, 4);
  // A list written without the status changing is a change too.
  desktop.write(desktop.inRoot("var/lib/dpkg/info/other.list"), "/usr/share/applications/other.desktop\n");
  EXPECT_EQ(ask(dpkg), known);
  EXPECT_EQ(*dpkg.calls, 6);

  // A damaged cache: set aside beside it, never read as answers, and written anew.
  desktop.write(cache, "Tolvex dpkg answers 1\n99999\nshort");
  EXPECT_EQ(ask(dpkg), known);
  EXPECT_EQ(*dpkg.calls, 8);
  EXPECT_EQ(setAside(parentPath(cache)).size(), 1u);
  EXPECT_EQ(ask(dpkg), known);
  EXPECT_EQ(*dpkg.calls, 8) << "rebuilt";

  // A failure is not kept: the next run asks again.
  desktop.dpkgApp("third", "third.desktop", LinuxDesktop::entry("Third", "third"), "1", 1);
  ScriptedDpkg failing{std::nullopt, std::nullopt};
  EXPECT_FALSE(ask(failing).first);
  EXPECT_EQ(ask(dpkg), known);
  EXPECT_EQ(*dpkg.calls, 10);
}

TEST(DpkgDatabase, TheCacheFileDecodesOnlyWhatWasEncoded) {
  const DpkgAnswers answers{kPackages, kOwners + std::string("x\n\0y", 4)};
  const std::string bytes = encodeDpkgAnswers("status 1 2 3 4", answers);
  const auto decoded = decodeDpkgAnswers(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->first, "status 1 2 3 4");
  EXPECT_EQ(decoded->second, answers);
  for (size_t cut = 0; cut < bytes.size(); ++cut) EXPECT_FALSE(decodeDpkgAnswers(bytes.substr(0, cut))) << cut;
  for (const std::string& damaged : {bytes + "x", "Tolvex dpkg answers 2\n" + bytes.substr(22),
                                     std::string("Tolvex dpkg answers 1\n-1\n"), std::string("Tolvex dpkg answers 1\n\n")})
    EXPECT_FALSE(decodeDpkgAnswers(damaged)) << damaged;
}

// The inventory and the login items ask dpkg once for as long as its database stays as it is: the
// stand-in for dpkg-query found first on the PATH counts the runs.
TEST(DpkgDatabase, TheInventoryAndTheLoginItemsAskDpkgOnceWhileItsDatabaseStays) {
  LinuxDesktop desktop;
  desktop.dpkgApp("editor", "editor.desktop", LinuxDesktop::entry("Editor", "editor"), "1.4", 300);
  desktop.write(desktop.inHome(".config/autostart/editor.desktop"), LinuxDesktop::entry("Editor", "editor"));
  const std::string bin = desktop.inHome("stand-in");
  const std::string counter = desktop.inHome("runs");
  const char* real = "/usr/bin/dpkg-query";
  desktop.program(bin + "/dpkg-query");
  desktop.write(bin + "/dpkg-query", "#!/bin/sh\necho run >> '" + counter + "'\nexec " + real + " \"$@\"\n");
  ASSERT_EQ(::chmod((bin + "/dpkg-query").c_str(), 0755), 0);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  ::setenv("PATH", (bin + ":" + path).c_str(), 1);
  const auto runs = [&] {
    const std::string text = readWholeFile(counter).value_or("");
    return std::count(text.begin(), text.end(), '\n');
  };
  const InventoryContext context = desktop.context();
  for (int start = 0; start < 3; ++start) {
    const auto apps = AppInventory::installedApps(context);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].package, "editor");
  }
  EXPECT_EQ(runs(), 2) << "one --show and one --search, for three inventories";

  // Login Items find the entry's owner among the same applications, from the answers kept.
  LaunchItemContext launch;
  launch.home = desktop.home();
  launch.folders = {desktop.inHome("none/1"), desktop.inHome("none/2"), desktop.inHome("none/3")};
  launch.userAutostartFolder = desktop.inHome(".config/autostart");
  launch.desktop = desktop.sources();
  launch.runProcess = [](const std::vector<std::string>&) { return std::optional<ProcessResult>(answer("")); };
  for (int start = 0; start < 2; ++start) {
    const std::vector<LaunchItem> items = loadLaunchItems(launch);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].ownerName, "Editor");
  }
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(runs(), 2) << "opening Login Items asks dpkg nothing the inventory was told";
}
