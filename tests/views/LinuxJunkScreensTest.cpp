// The Junk screen and Quick Clean on a Linux home whose junk the real search finds: the browser,
// thumbnail and font caches and a Flatpak app's cache under App caches, ticked for Quick Clean; pip
// and Hugging Face under Tool caches, not ticked; the Trash; the installers of the translated
// download folder. Quick Clean frees the ticked groups and nothing else.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ObjectNames.h"
#include "support/LinuxJunkHome.h"
#include "views/QuickCleanFixture.h"
#include "views/cleanup/GroupCard.h"
#include "views/cleanup/JunkList.h"
#include "views/cleanup/JunkView.h"
#include "views/cleanup/ReviewStage.h"
#include "views/cleanup/RuleRow.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Display names of the item rows filed under `ruleID`; section and rule rows are skipped by their
// kind, so only the rows of one rule's contents are counted.
QStringList linuxItemNames(JunkListModel* model, const std::string& ruleID) {
  QStringList names;
  for (int r = 0; r < model->rowCount(); ++r) {
    const QModelIndex index = model->index(r);
    if (static_cast<JunkRow::Kind>(index.data(JunkListModel::KindRole).toInt()) == JunkRow::Kind::item &&
        index.data(JunkListModel::RuleIdRole).toString() == QString::fromStdString(ruleID))
      names.push_back(index.data().toString());
  }
  // Sorted, so the check does not rest on the order the model gives the rows.
  names.sort();
  return names;
}

}  // namespace

TEST(LinuxJunkScreens, JunkListsEachKindInItsRowUnderItsGroup) {
  AppFixture f;
  LinuxJunkHome home(f.home, f.now->load());
  AppState state(f.environment(home.places()));
  // The view is built only once the start-up has finished, so what it shows comes from the search
  // over this home.
  waitOrFail([&] { return !state.isRestoringScan(); }, "the start-up has finished");
  QWidget window;
  window.resize(1040, 680);
  auto* layout = new QVBoxLayout(&window);
  auto* view = new JunkView(state, &window);
  layout->addWidget(view);
  window.show();
  // Waits for the junk search to end with at least one finding, so the rows below exist.
  ASSERT_TRUE(waitUntil([&] { return !state.junkLoading() && !state.junk().empty(); }));
  JunkListModel* model = view->list()->junkModel();
  QStringList sections, rules;
  std::vector<std::string> ids;
  // A single pass gathers the section and rule rows and keeps each rule's id for expanding
  // afterwards.
  for (int r = 0; r < model->rowCount(); ++r) {
    const QModelIndex index = model->index(r);
    const auto kind = static_cast<JunkRow::Kind>(index.data(JunkListModel::KindRole).toInt());
    if (kind == JunkRow::Kind::section) sections.push_back(index.data().toString());
    if (kind == JunkRow::Kind::rule) {
      rules.push_back(index.data().toString());
      ids.push_back(index.data(JunkListModel::RuleIdRole).toString().toStdString());
    }
  }
  // Expanding happens after the loop: each expansion inserts item rows, which would shift the row
  // numbers while they are being read.
  for (const std::string& id : ids) view->toggleExpanded(id);
  // Sections are compared in the order they stand; rules are sorted first, so only their set
  // counts.
  EXPECT_EQ(sections, (QStringList{"System Junk", "Trash", "Developer", "Downloads"}));
  rules.sort();
  EXPECT_EQ(rules, (QStringList{"App caches", "Installers in Downloads", "Tool caches (~/.cache)", "Trash",
                                "X session logs"}));
  for (const auto& [rule, names] : LinuxJunkHome::expectedNames()) {
    QStringList expected;
    for (const std::string& name : names) expected.push_back(QString::fromStdString(name));
    EXPECT_EQ(linuxItemNames(model, rule), expected) << rule;
  }
  // Waits for the state's background work to end before the state and the home go out of scope.
  state.waitForBackgroundWork();
}

TEST(LinuxJunkScreens, QuickCleanReviewsTheSafeGroupsTickedAndFreesThem) {
  QuickCleanScreen q(false);
  LinuxJunkHome home(q.fixture.home, q.fixture.now->load());
  q.places = home.places();
  q.start();
  q.show();
  q.reachReview();
  auto* stage = qobject_cast<ReviewStage*>(q.view->stage());
  ASSERT_NE(stage, nullptr);
  // Each card's group maps to its rules and whether each is ticked; the map orders the groups.
  std::map<std::string, std::vector<std::pair<std::string, bool>>> cards;  // group → rule, ticked
  for (GroupCard* card : stage->cards())
    for (RuleRow* row : card->rows()) cards[rawValue(card->group())].emplace_back(row->ruleID(), row->checkBox()->isChecked());
  // Rows are sorted by rule id, so the comparison does not rest on the order of a card's rows.
  for (auto& [group, rows] : cards) std::sort(rows.begin(), rows.end());
  using Rows = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(cards, (std::map<std::string, Rows>{{"system", {{"user-caches", true}, {"user-logs", true}}},
                                                {"trash", {{"trash", true}}},
                                                {"developer", {{"dot-cache", false}}},
                                                {"downloads", {{"old-installers", false}}}}));
  // Runs the clean through to its result, so only the ticked groups are freed.
  q.reachResult();
  for (const std::string& path : home.scheduledItems()) EXPECT_FALSE(pathExists(path)) << path;
  EXPECT_FALSE(pathExists(home / ".local/share/Trash/files/old-report.pdf"));
  for (const std::string& path : home.keptPaths()) EXPECT_TRUE(pathExists(path)) << path;
  // Tool caches and installers were not ticked, so they must still be there after the clean.
  EXPECT_TRUE(pathExists(home / ".cache/pip"));
  EXPECT_TRUE(pathExists(home / ".cache/huggingface"));
  EXPECT_TRUE(pathExists(home / (std::string(LinuxJunkHome::kDownloads) + "/tool_1.0_amd64.deb")));
  ASSERT_TRUE(q.state->lastReport());
  EXPECT_TRUE(q.state->lastReport()->failures.empty());
}
