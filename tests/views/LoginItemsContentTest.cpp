// What the Login Items screen makes of its launch items: sections, names, badges, remove controls
// and the outcome line of a removal.
#include <gtest/gtest.h>

#include "platform/Privileged.h"
#include "views/cleanup/logic/LoginItemsContent.h"

namespace tolvex {
namespace {

using Scope = LaunchItem::Scope;

// Checks the pure helpers behind the Login Items screen: how launch items are grouped into
// sections, which control and badges a row gets, which name it shows, and which outcome and detail
// lines a removal produces. `loginItemsContentItem` builds a `LaunchItem` from a label, a scope
// and an optional owner name. Each test feeds such items, or hand-made `LaunchItemRemoval` values,
// to one helper and compares the answer. The table-driven tests stream the case name into each
// failure message. No test shares state with another.
LaunchItem loginItemsContentItem(std::string label, Scope scope, std::optional<std::string> owner = std::nullopt) {
  LaunchItem i;
  // The path is built from `label` before the next line moves it out; in the other order the path
  // would use a moved-from string, whose value is unspecified.
  i.path = "/Library/LaunchAgents/" + label + ".plist";
  i.label = std::move(label);
  i.scope = scope;
  i.ownerName = std::move(owner);
  return i;
}

TEST(LoginItemsContent, SectionsFollowTheScopeOrderAndKeepTheLoadersOrderInside) {
  struct Case {
    const char* name;
    std::vector<LaunchItem> items;
    std::vector<LoginItemSection> expected;
  };
  // Expected sections hold indexes into the input vector, not copies. In the third case the input
  // order system, shared, user, system gives user {2}, shared {1}, system {0, 3}. Sections follow
  // the fixed order user, shared, system, and indexes inside a section keep the input order. A
  // scope with no items gets no section, and empty input gives none at all.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"only user agents: one section, no other header",
       {loginItemsContentItem("b", Scope::user), loginItemsContentItem("a", Scope::user)},
       {{Scope::user, {0, 1}}}},
      {"scopes interleaved by the loader's order (orphans first)",
       {loginItemsContentItem("d", Scope::system), loginItemsContentItem("s", Scope::shared),
        loginItemsContentItem("u", Scope::user), loginItemsContentItem("d2", Scope::system)},
       {{Scope::user, {2}}, {Scope::shared, {1}}, {Scope::system, {0, 3}}}},
      {"no system agents: their header is left out",
       {loginItemsContentItem("u", Scope::user), loginItemsContentItem("d", Scope::system)},
       {{Scope::user, {0}}, {Scope::system, {1}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(loginItemSections(c.items), c.expected) << c.name;
}

TEST(LoginItemsContent, SectionTitles) {
  EXPECT_EQ(launchItemScopeTitle(Scope::user), "Your login items");
  EXPECT_EQ(launchItemScopeTitle(Scope::shared), "Login items for all users");
  EXPECT_EQ(launchItemScopeTitle(Scope::system), "Services");
}

TEST(LoginItemsContent, TheSystemsOwnItemsAreProtectedInEveryScopeOthersNeedAnAdministratorOutsideTheUsersFolder) {
  struct Case {
    const char* label;
    Scope scope;
    LaunchItemControl control;
    QString title;
  };
  // A label beginning with "com.apple." gets the protected badge with an empty title in every
  // scope. Other labels get a plain remove in the user scope and the administrator remove, titled
  // with an ellipsis, in the shared and system scopes. The last two cases show that the prefix
  // match needs the dot: "com.applesauce.agent" and a bare "com.apple" are both removable.
  const Case cases[] = {
      {"com.apple.Safari.agent", Scope::user, LaunchItemControl::protectedBadge, ""},
      {"com.apple.cfprefsd.xpc", Scope::shared, LaunchItemControl::protectedBadge, ""},
      {"com.apple.backupd", Scope::system, LaunchItemControl::protectedBadge, ""},
      {"com.example.helper", Scope::user, LaunchItemControl::remove, "Remove"},
      {"com.example.helper", Scope::shared, LaunchItemControl::removeAsAdministrator, "Remove\u2026"},
      {"com.example.helper", Scope::system, LaunchItemControl::removeAsAdministrator, "Remove\u2026"},
      {"com.applesauce.agent", Scope::user, LaunchItemControl::remove, "Remove"},  // not "com.apple."
      {"com.apple", Scope::system, LaunchItemControl::removeAsAdministrator, "Remove\u2026"},
  };
  for (const Case& c : cases) {
    // The title is taken from the computed control, not from the item, so a wrong control also
    // shows up as a wrong title.
    const LaunchItemControl control = launchItemControl(loginItemsContentItem(c.label, c.scope));
    EXPECT_EQ(control, c.control) << c.label;
    EXPECT_EQ(launchItemControlTitle(control), c.title) << c.label;
  }
}

TEST(LoginItemsContent, BadgesInOrderAndTheNameFallsBackToTheLabel) {
  LaunchItem i = loginItemsContentItem("com.example.sync", Scope::user);
  // With no flag and no owner set, there are no badges and the label is the display name.
  EXPECT_TRUE(launchItemBadges(i).empty());
  EXPECT_EQ(launchItemDisplayName(i), "com.example.sync");
  i.keepAlive = true;
  i.runAtLoad = true;
  i.isOrphan = true;
  i.ownerName = "Sync";
  // The flags were set keepAlive first, yet the badges come out as appRemoved, atLogin,
  // alwaysRunning: the helper's own order wins over the order the fields were set in.
  EXPECT_EQ(launchItemBadges(i),
            (std::vector{LaunchItemBadge::appRemoved, LaunchItemBadge::atLogin, LaunchItemBadge::alwaysRunning}));
  EXPECT_EQ(launchItemDisplayName(i), "Sync");
  EXPECT_EQ(badgeText(LaunchItemBadge::appRemoved), "App removed");
  EXPECT_EQ(badgeText(LaunchItemBadge::atLogin), "At login");
  EXPECT_EQ(badgeText(LaunchItemBadge::alwaysRunning), "Always running");
}

TEST(LoginItemsContent, AnOutcomeIsTheFailuresOwnTextOrWhatBecameOfTheItem) {
  const LaunchItem owned = loginItemsContentItem("com.example.sync", Scope::user, "Sync Pro");
  const LaunchItem bare = loginItemsContentItem("com.example.sync", Scope::user);
  // No failure text plus a history entry is the trashed case. The default-constructed removal
  // further down has neither, and gets the sentence without the Trash part.
  const LaunchItemRemoval trashed{std::nullopt, HistoryEntry{"ID", 1, "/a/x.desktop", "/t/x.desktop", 4096, false}};
  EXPECT_EQ(launchItemRemovalOutcome(owned, trashed),
            "\u201CSync Pro\u201D won't start automatically any more. Its file is in the Trash.");
  EXPECT_EQ(launchItemRemovalOutcome(bare, trashed),
            "\u201Ccom.example.sync\u201D won't start automatically any more. Its file is in the Trash.");
  // A unit only disabled keeps its file where it is: the Trash is not mentioned.
  EXPECT_EQ(launchItemRemovalOutcome(owned, LaunchItemRemoval{}),
            "\u201CSync Pro\u201D won't start automatically any more.");
  // Each non-empty failure text comes back verbatim, converted from UTF-8, with nothing added.
  for (const char* failure : {"Cancelled.", "Unsupported file name.", "Couldn't remove it.", "mv: Permission denied"})
    EXPECT_EQ(launchItemRemovalOutcome(owned, LaunchItemRemoval{std::string(failure), std::nullopt}),
              QString::fromUtf8(failure));
  // An empty failure text is still a failure, never the success line.
  EXPECT_EQ(launchItemRemovalOutcome(owned, LaunchItemRemoval{std::string(), std::nullopt}), "Couldn't remove it.");
}

// A removal that pkexec could not ask permission for says so in words, with pkexec's own words as the
// details; a failure without such words has no details.
TEST(LoginItemsContent, APermissionNotAskedForIsSaidInWordsWithTheRawTextAsDetails) {
  const LaunchItem item = loginItemsContentItem("com.example.sync", Scope::shared, "Sync Pro");
  // The third field carries the runner's raw text. A failure equal to `kPermissionNotAskedMessage`
  // is replaced by a longer sentence in the outcome.
  const LaunchItemRemoval notAsked{std::string(kPermissionNotAskedMessage), std::nullopt,
                                   std::string("Error getting authority: Could not connect")};
  EXPECT_EQ(launchItemRemovalOutcome(item, notAsked),
            QString::fromUtf8("Couldn’t ask for the administrator’s permission: nothing is running on this desktop "
                              "that asks for the password."));
  // The detail line is the raw text behind a "Details: " prefix.
  EXPECT_EQ(launchItemRemovalDetail(notAsked), "Details: Error getting authority: Could not connect");
  // Without raw text the detail is empty, whether the removal failed or succeeded.
  EXPECT_EQ(launchItemRemovalDetail(LaunchItemRemoval{std::string("Couldn't remove it."), std::nullopt}), "");
  EXPECT_EQ(launchItemRemovalDetail(LaunchItemRemoval{}), "");
}

}  // namespace
}  // namespace tolvex
