/*
 * Tests the widget-free logic behind the applications list and the leftovers list: filtering, sort
 * orders built up by header clicks, header and cell texts, picking from a selection, plan items
 * and the texts of an empty list. The helpers build InstalledApp and Leftover values with
 * predictable paths and identifiers, so expected paths can be written out in full. Every date is
 * measured against the fixed clock kNow, so results do not depend on when the test runs.
 */
#include <gtest/gtest.h>

#include "model/DisplayPath.h"
#include "model/Formatting.h"
#include "model/SafetyVerdict.h"
#include "views/cleanup/logic/AppList.h"
#include "views/cleanup/logic/LeftoverList.h"

using namespace tolvex;

namespace {

// A fixed time in epoch seconds, so relative dates and the unused cut come out the same on every
// run.
constexpr double kNow = 1.8e9;
constexpr double kDay = 86'400;

// Places the app under /Applications with identifier com.example.<name>, and turns each data entry
// into a related Caches item, e.g. app("Zed", 500, {100}) has app size 500 and related data 100, a
// total of 600.
InstalledApp app(const std::string& name, int64_t appSize = 0, std::vector<int64_t> data = {}) {
  InstalledApp a;
  a.path = "/Applications/" + name + ".app";
  a.name = name;
  a.bundleID = "com.example." + name;
  a.appSize = appSize;
  for (size_t i = 0; i < data.size(); ++i)
    a.related.push_back(RelatedItem{"/h/Library/Caches/" + name + std::to_string(i), "Caches", data[i]});
  return a;
}

std::vector<std::string> appNames(const std::vector<InstalledApp>& apps) {
  std::vector<std::string> out;
  for (const auto& a : apps) out.push_back(a.name);
  return out;
}

// The path is /h/Library/<location>/<identifier>, which is why the plan test can spell out
// /h/Library/Logs/com.a.
Leftover leftover(const std::string& identifier, const std::string& location, int64_t size) {
  return Leftover{"/h/Library/" + location + "/" + identifier, identifier, location, size, {}};
}

std::vector<std::string> identifiers(const std::vector<Leftover>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.identifier);
  return out;
}

}  // namespace

// The 89-day and 91-day cases bracket the cut, so they pass only while kUnusedSeconds lies between
// those two spans; the filter fields are hideSystemApps, unusedOnly and query, in that order.
TEST(AppListLogic, FiltersDecideInOrder) {
  InstalledApp apple = app("Safari");
  apple.bundleID = "com.apple.Safari";
  apple.isSystemApp = true;
  InstalledApp noDate = app("Never");
  InstalledApp recent = app("Recent");
  recent.lastUsed = kNow - 89 * kDay;
  InstalledApp old = app("Old");
  old.lastUsed = kNow - 91 * kDay;
  InstalledApp atCut = app("AtCut");
  // lastUsed equals the cut exactly, and only use strictly earlier than the cut counts as unused,
  // so this app stays hidden under unusedOnly.
  atCut.lastUsed = kNow - kUnusedSeconds;
  InstalledApp noID = app("Loose");
  noID.bundleID.reset();
  struct Case {
    const InstalledApp& app;
    AppFilters filters;
    bool visible;
  };
  const std::vector<Case> cases = {
      {apple, {true, false, {}}, false},
      {apple, {false, false, {}}, true},
      {noDate, {true, true, {}}, true},                              // never seen in use counts as unused
      {recent, {true, true, {}}, false},                             // used 89 days ago
      {old, {true, true, {}}, true},                                 // 91 days ago
      {atCut, {true, true, {}}, false},                              // exactly at the cut is not earlier than it
      {recent, {true, false, QStringLiteral("reCEN")}, true},        // the name, any case
      {recent, {true, false, QStringLiteral("example.rec")}, true},  // the identifier
      {recent, {true, false, QStringLiteral("EXAMPLE.RECENT")}, true},
      {recent, {true, false, QStringLiteral("other")}, false},
      {recent, {true, false, QStringLiteral(" ")}, false},      // spaces are a query
      {noID, {true, false, QStringLiteral("com.")}, false},     // no identifier to search
      {apple, {true, false, QStringLiteral("Safari")}, false},  // hidden before the query
  };
  // The cut is passed in rather than derived inside appMatchesFilters, so the caller decides what
  // unused means.
  for (const Case& c : cases)
    EXPECT_EQ(appMatchesFilters(c.app, c.filters, kNow - kUnusedSeconds), c.visible)
        << c.app.name << " hide=" << c.filters.hideSystemApps << " unused=" << c.filters.unusedOnly
        << " q=" << c.filters.query.toStdString();
}

TEST(AppListLogic, VisibleAppsSortAndClickOrders) {
  InstalledApp zed = app("Zed", 500, {100});    // total 600
  InstalledApp alpha = app("alpha", 100, {});   // 100
  InstalledApp beta = app("Beta", 300, {300});  // 600: ties with Zed
  beta.lastUsed = kNow - kDay;
  const std::vector<InstalledApp> all = {zed, alpha, beta};
  AppSortOrder order = defaultAppSortOrder();
  // Totals are app size plus related data: Zed 600, Beta 600, alpha 100; in the expected list Zed
  // stays ahead of Beta in their tie.
  EXPECT_EQ(appNames(visibleApps(all, {}, kNow, order)), (std::vector<std::string>{"Zed", "Beta", "alpha"}));
  // Names by their bytes: upper case before lower case.
  order = clickedAppHeader(order, AppKey::name);
  EXPECT_EQ(order.front(), (AppComparator{AppKey::name, true}));
  EXPECT_EQ(appNames(visibleApps(all, {}, kNow, order)), (std::vector<std::string>{"Beta", "Zed", "alpha"}));
  order = clickedAppHeader(order, AppKey::name);
  EXPECT_EQ(appNames(visibleApps(all, {}, kNow, order)), (std::vector<std::string>{"alpha", "Zed", "Beta"}));
  // Without a date an application is the oldest; the earlier order breaks ties.
  order = clickedAppHeader(order, AppKey::lastUsed);
  EXPECT_EQ(order.size(), 3u);
  EXPECT_EQ(appNames(visibleApps(all, {}, kNow, order)), (std::vector<std::string>{"alpha", "Zed", "Beta"}));
  // Ascending by related data: alpha 0, Zed 100, Beta 300.
  order = clickedAppHeader(order, AppKey::dataSize);
  EXPECT_EQ(appNames(visibleApps(all, {}, kNow, order)), (std::vector<std::string>{"alpha", "Zed", "Beta"}));
  // Ascending by app size: alpha 100, Beta 300, Zed 500.
  order = clickedAppHeader(order, AppKey::appSize);
  EXPECT_EQ(appNames(visibleApps(all, {}, kNow, order)), (std::vector<std::string>{"alpha", "Beta", "Zed"}));
}

TEST(AppListLogic, HeaderFiguresAndCellTexts) {
  // largestTotal is at least 1 even for an empty list, so bar widths computed from it never divide
  // by zero.
  EXPECT_EQ(largestTotal({}), 1);
  EXPECT_EQ(largestTotal({app("A"), app("B")}), 1);  // all zero: the bars divide by 1
  EXPECT_EQ(largestTotal({app("A", 10, {5}), app("B", 40)}), 40);
  EXPECT_EQ(appsHeaderText(0, 0), QStringLiteral("0 apps \u00B7 Zero KB"));
  EXPECT_EQ(appsHeaderText(1234, 2'500'000), QStringLiteral("1,234 apps \u00B7 2.5 MB"));
  // A negative total reads as zero, and a count of one uses the singular.
  EXPECT_EQ(appsHeaderText(1, -5), QStringLiteral("1 app \u00B7 Zero KB"));
  // The sum saturates at INT64_MAX rather than overflowing.
  EXPECT_EQ(summedTotal({app("A", INT64_MAX), app("B", 10)}), INT64_MAX);

  InstalledApp a = app("A", 1000, {});
  // With no version and neither flag the caption is empty; each part that is present is joined in
  // the order version, store, system.
  EXPECT_EQ(appCaptionLine(a), QString());
  a.version = "2.1";
  a.isFromStore = true;
  a.isSystemApp = true;
  EXPECT_EQ(appCaptionLine(a), QStringLiteral("v2.1 \u00B7 App Store \u00B7 Apple"));
  EXPECT_EQ(appDataText(a), QStringLiteral("\u2014"));
  EXPECT_FALSE(dataOutweighsApp(a));
  // Related data of 2,000,000 against an app size of 1000 outweighs it.
  InstalledApp heavy = app("H", 1000, {2'000'000});
  EXPECT_EQ(appDataText(heavy), QStringLiteral("2 MB"));
  EXPECT_TRUE(dataOutweighsApp(heavy));
  // Without a date the text is fixed; with one it is relativeDateText against the same clock.
  EXPECT_EQ(lastUsedText(a, kNow), QStringLiteral("Never / unknown"));
  a.lastUsed = kNow - 3 * kDay;
  EXPECT_EQ(lastUsedText(a, kNow), QString::fromStdString(relativeDateText(kNow - 3 * kDay, kNow)));

  const std::vector<InstalledApp> listed = {app("A"), app("B")};
  // The pick follows the listed order, not the order of the selection; selections that match no
  // listed path give nullptr.
  EXPECT_EQ(menuApp(listed, {"/Applications/B.app", "/Applications/A.app"})->name, "A");  // displayed order
  EXPECT_EQ(menuApp(listed, {"/Applications/C.app"}), nullptr);
  EXPECT_EQ(menuApp(listed, {}), nullptr);
  EXPECT_EQ(findApp(listed, "/Applications/B.app")->name, "B");
}

TEST(LeftoverListLogic, OrderSelectionAndPlan) {
  const std::vector<Leftover> found = {leftover("com.b", "Caches", 70'000), leftover("com.a", "Logs", 90'000),
                                       leftover("com.c", "Caches", 80'000)};
  LeftoverSortOrder order = defaultLeftoverSortOrder();
  std::vector<Leftover> rows = sortedLeftovers(found, order);
  // By size, largest first: com.a 90,000, com.c 80,000, com.b 70,000.
  EXPECT_EQ(identifiers(rows), (std::vector<std::string>{"com.a", "com.c", "com.b"}));
  // By location, ascending: both Caches rows come before Logs, and between them the earlier size
  // order keeps com.c ahead of com.b; the second click puts Logs first.
  order = clickedLeftoverHeader(order, LeftoverKey::location);
  EXPECT_EQ(identifiers(sortedLeftovers(found, order)), (std::vector<std::string>{"com.c", "com.b", "com.a"}));
  order = clickedLeftoverHeader(order, LeftoverKey::location);
  EXPECT_EQ(identifiers(sortedLeftovers(found, order)), (std::vector<std::string>{"com.a", "com.c", "com.b"}));
  EXPECT_EQ(identifiers(sortedLeftovers(found, clickedLeftoverHeader({}, LeftoverKey::identifier))),
            (std::vector<std::string>{"com.a", "com.b", "com.c"}));

  // Selected rows in displayed order; a path that matches no row counts for nothing.
  const std::set<std::string> selection = {rows[2].path, rows[0].path, "/h/Library/Caches/gone"};
  const std::vector<Leftover> selected = selectedLeftovers(rows, selection);
  EXPECT_EQ(identifiers(selected), (std::vector<std::string>{"com.a", "com.b"}));
  EXPECT_EQ(summedSize(selected), 160'000);
  // The revealed row is the first selected one in row order; when nothing in the selection matches
  // a row, the result is nullopt.
  EXPECT_EQ(revealedLeftover(rows, selection), rows[0].path);
  EXPECT_EQ(revealedLeftover(rows, {"/elsewhere"}), std::nullopt);

  // Each plan item keeps the row's path, its identifier as name, and its size, goes to the trash,
  // and carries the verdict for its path under the same safety context.
  const SafetyContext safety = SafetyContext::forPlaces(Places::forHome("/h"));
  const std::vector<PlanItem> items = leftoverPlanItems(selected, safety);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].path, "/h/Library/Logs/com.a");
  EXPECT_EQ(items[0].name, "com.a");
  EXPECT_EQ(items[0].size, 90'000);
  EXPECT_EQ(items[0].removal, Removal::trash);
  EXPECT_EQ(items[0].verdict, SafetyVerdict::forPath("/h/Library/Logs/com.a", safety));
  EXPECT_EQ(items[1].name, "com.b");
}

// Times up to and including 86,400 seconds after the epoch count as no date: 86,400 and 0 give the
// dash, while 86,401 gives a date.
TEST(LeftoverListLogic, ModifiedDatesBeforeTheSecondDayAreAbsent) {
  EXPECT_EQ(leftoverModifiedText(std::nullopt), QStringLiteral("\u2014"));
  EXPECT_EQ(leftoverModifiedText(86'400.0), QStringLiteral("\u2014"));
  EXPECT_EQ(leftoverModifiedText(0.0), QStringLiteral("\u2014"));
  EXPECT_NE(leftoverModifiedText(86'401.0), QStringLiteral("\u2014"));
  EXPECT_EQ(leftoverModifiedText(1.7e9), QStringLiteral("Nov 14, 2023"));
}

// The location label is joined to the row's parent folder as shown with the home shortened to ~,
// so two rows of one identifier can be told apart.
TEST(LeftoverListLogic, TwoRowsOfOneIdentifierTellTheirFolders) {
  const auto shown = [](const std::string& folder) { return displayPath(folder, "/home/u"); };
  const Leftover flatpak{"/home/u/.var/app/com.spotify.Client", "com.spotify.Client", "Flatpak data", 70000, {}};
  const Leftover cache{"/home/u/.cache/com.spotify.Client", "com.spotify.Client", "Cache", 70000, {}};
  EXPECT_EQ(leftoverLocationText(flatpak, shown), QStringLiteral("Flatpak data \u00B7 ~/.var/app"));
  EXPECT_EQ(leftoverLocationText(cache, shown), QStringLiteral("Cache \u00B7 ~/.cache"));
}

// With no apps at all, the title says none were found and the message suggests Refresh. Otherwise
// it names only the filters that actually left apps out, quotes the search as typed, spaces
// included, and counts the apps as "The one application" or "All 2 applications".
TEST(AppListLogic, AnEmptyListSaysWhy) {
  InstalledApp system = app("Files");
  system.isSystemApp = true;
  const std::vector<InstalledApp> some = {app("Editor"), system};
  const std::vector<InstalledApp> noSystem = {app("Editor")};
  const struct {
    const char* name;
    std::vector<InstalledApp> apps;
    AppFilters filters;
    const char* title;
    const char* inMessage;
    const char* notInMessage;
  } cases[] = {
      {"none found", {}, AppFilters{true, true, QStringLiteral("x")}, "No applications found", "choose Refresh",
       "left out"},
      {"the search", noSystem, AppFilters{true, false, QStringLiteral(" zz")}, "No application matches",
       "The one application is left out by the search “ zz”", "Hide system apps"},
      {"every filter", some, AppFilters{true, true, QStringLiteral("zz")}, "No application matches",
       "All 2 applications are left out by the search “zz”, “Hide system apps”",
       "Refresh"},
      // Hiding system apps hides none here: it is not named.
      {"unused only", noSystem, AppFilters{true, true, QString()}, "No application matches",
       "left out by “Unused for 3 months”", "Hide system apps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EmptyTexts text = appsEmptyTexts(c.apps, c.filters);
    EXPECT_EQ(text.title, QString::fromUtf8(c.title));
    EXPECT_TRUE(text.message.contains(QString::fromUtf8(c.inMessage))) << text.message.toStdString();
    EXPECT_FALSE(text.message.contains(QString::fromUtf8(c.notInMessage))) << text.message.toStdString();
  }
}
