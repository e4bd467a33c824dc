#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "support/TreeBuilder.h"
#include "system/InstallOrigin.h"

using namespace tolvex;
using namespace tolvex::test;

TEST(InstallOrigin, TheOwnerIsTheFirstPackageOfTheLineThatEndsInThePath) {
  struct Case {
    const char* output;
    std::optional<std::string> owner;
  } cases[] = {
      {"tolvex: /usr/bin/tolvex\n", "tolvex"},
      {"tolvex:amd64: /usr/bin/tolvex\n", "tolvex"},
      {"tolvex:amd64, tolvex-extra:i386: /usr/bin/tolvex\n", "tolvex"},
      {"diversion by other from: /usr/bin/tolvex\ndiversion by other to: /usr/bin/tolvex.real\n"
       "tolvex: /usr/bin/tolvex",
       "tolvex"},
      {"diversion by other from: /usr/bin/tolvex\n", std::nullopt},
      {"tolvex: /usr/bin/tolvex-helper\n", std::nullopt},  // another file's line
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(dpkgOwnerInOutput(c.output, "/usr/bin/tolvex"), c.owner) << c.output;
}

// The package that owns the program (dpkg may know it without "/usr"), else a build of one's own, in
// its build tree when it runs from one; dpkg is never asked about a path it would read as a pattern,
// and a dpkg that fails or is missing owns nothing.
TEST(InstallOrigin, APackageElseABuildOfOnesOwnInItsTree) {
  TempHome home;
  TreeBuilder tree(home.home());
  tree.file("src/tolvex/build/CMakeCache.txt", 10);
  const std::string built = tree.file("src/tolvex/build/src/app/tolvex", 10);
  const std::string copied = tree.file("opt/tolvex/bin/tolvex", 10);
  const std::string pattern = tree.file("opt/tol*vex/tolvex", 10);
  const std::string buildFolder = home.home() + "/src/tolvex/build";
  struct Case {
    std::string executable;
    std::string owned;  // the one path dpkg knows an owner of ("-": dpkg is missing)
    InstallOrigin origin;
    std::vector<std::string> asked;
  } cases[] = {
      {"/usr/bin/tolvex", "/usr/bin/tolvex", {InstallOrigin::Kind::package, "tolvex", {}}, {"/usr/bin/tolvex"}},
      {"/usr/bin/tolvex", "/bin/tolvex", {InstallOrigin::Kind::package, "tolvex", {}},
       {"/usr/bin/tolvex", "/bin/tolvex"}},
      {built, "", {InstallOrigin::Kind::ownBuild, "", buildFolder}, {built}},
      {copied, "", {InstallOrigin::Kind::ownBuild, "", {}}, {copied}},
      {copied, "-", {InstallOrigin::Kind::ownBuild, "", {}}, {copied}},
      {pattern, pattern, {InstallOrigin::Kind::ownBuild, "", {}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> asked;
    const ProcessRunner run = [&](const std::vector<std::string>& argv) -> std::optional<ProcessResult> {
      EXPECT_EQ(argv.size(), 3u);
      EXPECT_EQ(argv[0], "dpkg-query");
      EXPECT_EQ(argv[1], "-S");
      asked.push_back(argv.back());
      if (c.owned == "-") return std::nullopt;
      if (argv.back() == c.owned) return ProcessResult{0, "tolvex: " + c.owned + "\n", "", false};
      return ProcessResult{1, "", "dpkg-query: no path found matching pattern " + argv.back(), false};
    };
    EXPECT_EQ(installOriginOf(c.executable, run), c.origin) << c.executable << " " << c.owned;
    EXPECT_EQ(asked, c.asked) << c.executable << " " << c.owned;
  }
}

// This machine's dpkg: a file of an installed package has its owner, a file of none has none.
TEST(InstallOrigin, AsksTheSystemsDpkg) {
  if (!runProcess({"dpkg-query", "--version"})) GTEST_SKIP() << "no dpkg-query here";
  EXPECT_EQ(dpkgOwnerOf("/usr/bin/dpkg-query", dpkgQueryRunner()), "dpkg");
  TempHome home;
  EXPECT_EQ(dpkgOwnerOf(home.home() + "/tolvex", dpkgQueryRunner()), std::nullopt);
}
