#include "engines/Recommendation.h"

#include <algorithm>

#include "model/DisplayPath.h"
#include "model/Formatting.h"
#include "platform/Paths.h"
#include "model/LocalText.h"
#include "platform/Saturating.h"

namespace tolvex {

namespace {

const JunkFinding* findingWithID(const std::vector<JunkFinding>& junk, const std::string& id) {
  for (const JunkFinding& finding : junk)
    if (finding.rule.id == id) return &finding;
  return nullptr;
}

// A finding that exists and holds at least one item.
const JunkFinding* nonEmptyFinding(const std::vector<JunkFinding>& junk, const std::string& id) {
  const JunkFinding* finding = findingWithID(junk, id);
  return finding && !finding->items.empty() ? finding : nullptr;
}

Recommendation row(std::string id, std::string symbol, RecommendationTint tint, std::string title, std::string detail,
                   int64_t size, std::function<void()> action) {
  return Recommendation{std::move(id), std::move(symbol), tint, std::move(title), std::move(detail),
                        size,          std::move(action)};
}

std::function<void()> withFinding(const std::function<void(const JunkFinding&)>& act, const JunkFinding& finding) {
  return [act, finding] {
    if (act) act(finding);
  };
}

// Safe rules marked for Quick Clean, the Trash left out: what the "junk" card would clean.
int64_t safeJunkTotal(const std::vector<JunkFinding>& junk) {
  int64_t total = 0;
  for (const JunkFinding& finding : junk)
    if (finding.rule.risk == Risk::safe && finding.rule.inQuickClean && finding.rule.id != "trash")
      total = saturatingAdd(total, finding.totalSize());
  return total;
}

// The kinds of installer among the items, as the rule's explanation writes them and in its order; the
// kinds the row covers when none of them is among the items.
std::string installerKindsOf(const JunkFinding& installers) {
  std::string kinds;
  for (const InstallerKind& kind : installerKinds()) {
    const bool present = std::any_of(installers.items.begin(), installers.items.end(), [&](const JunkItem& item) {
      return asciiLowercased(pathExtension(item.url)) == kind.extension;
    });
    if (present) kinds += (kinds.empty() ? "" : ", ") + std::string(kind.shown);
  }
  // Items of no listed kind (an extension the rule took but the list does not show) still name what
  // the row covers: never an empty pair of brackets.
  return kinds.empty() ? std::string(".deb, .rpm, .AppImage, .flatpakref, .flatpakrepo, .snap") : kinds;
}

// Files of at least 500 MB, unchanged for 180 days, in the home folder but not in its Library.
std::vector<const FileNode*> oldLargeFiles(const ScanResult& scan, const std::string& home, double now) {
  const double cutOff = now - kOldLargeFileAge;
  const std::string library = home + "/Library";
  std::vector<const FileNode*> found;
  for (const FileNode* file : scan.files) {
    if (file->isGone() || get(file->size) < kOldLargeFileMinimum || get(file->modified) >= cutOff) continue;
    const std::string folded = foldedPath(file->path());
    if (isInside(folded, home) && !isInside(folded, library)) found.push_back(file);
  }
  return found;
}

// The download folder in the scanned tree, found from the root's folded path.
FileNode* downloadsNode(const ScanResult& scan, const std::string& downloads) {
  if (!scan.root) return nullptr;
  const std::string root = foldedPath(scan.root->path());
  if (!isSameOrInside(downloads, root)) return nullptr;
  FileNode* node = scan.root;
  for (std::string_view piece : pathComponents(std::string_view(downloads).substr(root.size()))) {
    auto next = std::find_if(node->children.begin(), node->children.end(),
                             [&](const FileNode* child) { return child->name == piece && !get(child->deleted); });
    if (next == node->children.end()) return nullptr;
    node = *next;
  }
  return node;
}

// The cards the junk search gives: safe junk, the Trash, old installers and device backups.
void appendJunkRecommendations(const RecommendationInputs& in, const RecommendationActions& actions,
                               std::vector<Recommendation>& rows) {
  using T = RecommendationTint;
  if (const int64_t total = safeJunkTotal(in.junk); total > kSafeJunkThreshold)
    rows.push_back(
        //: Title of a recommendation card (noun): junk that is safe to remove.
        row("junk", "sparkles", T::green, localText("Recommendation", TOLVEX_TR_NOOP("Recommendation", "Safe junk")),
            localText("Recommendation",
                      TOLVEX_TR_NOOP("Recommendation",
                                     "Caches, logs and leftovers that regenerate on their own. One click to clean.")),
            total, [act = actions.startQuickClean] {
              if (act) act();
            }));

  if (const JunkFinding* trash = nonEmptyFinding(in.junk, "trash"); trash && trash->totalSize() > kTrashThreshold)
    rows.push_back(row(
        //: Title of a recommendation (imperative, a button-like title).
        "trash", "trash.fill", T::tan, localText("Recommendation", TOLVEX_TR_NOOP("Recommendation", "Empty the Trash")),
        localText("Recommendation", TOLVEX_TR_NOOP("Recommendation", "Whatever is in the Trash still takes up space.")),
        trash->totalSize(), withFinding(actions.emptyTrash, *trash)));

  if (const JunkFinding* installers = nonEmptyFinding(in.junk, "old-installers");
      installers && installers->totalSize() > 0)
    rows.push_back(row("installers", "shippingbox.fill", T::orange,
                       //: Title of a recommendation (noun): old installers.
                       localText("Recommendation", TOLVEX_TR_NOOP("Recommendation", "Forgotten installers")),
                       fillIn(countedLocalText("Recommendation", "%Ln installer (%1) in Downloads older than a week.",
                                               //: %Ln is the number of installers, %1 their total size.
                                               TOLVEX_TR_N_NOOP("Recommendation",
                                                                "%Ln installers (%1) in Downloads older than a week."),
                                               static_cast<int64_t>(installers->items.size()),
                                               groupedNumber(static_cast<int64_t>(installers->items.size()))),
                              installerKindsOf(*installers)),
                       installers->totalSize(), withFinding(actions.deleteInstallers, *installers)));

  if (const JunkFinding* backups = nonEmptyFinding(in.junk, "ios-backups");
      backups && backups->totalSize() > kBackupsThreshold)
    rows.push_back(row(
        "backups", "iphone", T::purple,
        localText("Recommendation", TOLVEX_TR_NOOP("Recommendation", "iPhone/iPad backups")),
        // Backups a computer made of the user's phones and tablets: worth keeping unless the devices
        // are backed up somewhere else as well (no particular service is named: none is certain here).
        countedLocalText(
            "Recommendation",
            "%Ln local backup of your devices. If your devices are also backed up elsewhere, you may not need it.",
            //: %Ln is the number of backups.
            TOLVEX_TR_N_NOOP("Recommendation",
                             "%Ln local backups of your devices. If your devices are also backed up elsewhere, you "
                             "may not need them."),
            static_cast<int64_t>(backups->items.size()), groupedNumber(static_cast<int64_t>(backups->items.size()))),
        backups->totalSize(), [act = actions.openJunk] {
          if (act) act();
        }));
}

}  // namespace

std::vector<Recommendation> buildRecommendations(const RecommendationInputs& in, const RecommendationActions& actions) {
  std::vector<Recommendation> rows;
  using T = RecommendationTint;
  appendJunkRecommendations(in, actions, rows);

  if (in.scan) {
    const auto files = oldLargeFiles(*in.scan, in.home, in.now);
    int64_t total = 0;
    for (const FileNode* file : files) total = saturatingAdd(total, get(file->size));
    if (!files.empty())
      rows.push_back(
          row("oldbig", "clock.badge.exclamationmark.fill", T::warning,
              //: Title of a recommendation (noun).
              localText("Recommendation", TOLVEX_TR_NOOP("Recommendation", "Forgotten large files")),
              countedLocalText("Recommendation", "%Ln file over 500 MB unchanged for 6 months.",
                               //: %Ln is the number of files.
                               TOLVEX_TR_N_NOOP("Recommendation", "%Ln files over 500 MB unchanged for 6 months."),
                               static_cast<int64_t>(files.size()), groupedNumber(static_cast<int64_t>(files.size()))),
              total, [act = actions.showLargeFiles, home = in.home] {
                if (act) act(home);
              }));
  }

  int64_t developerTotal = 0;
  for (const DevItem& item : in.developerItems)
    if (item.removal == Removal::permanent) developerTotal = saturatingAdd(developerTotal, item.size);
  if (developerTotal > kDeveloperThreshold)
    rows.push_back(row(
        "dev", "hammer.fill", T::cyan,
        //: Title of a recommendation (noun): build outputs and caches of developer tools.
        localText("Recommendation", TOLVEX_TR_NOOP("Recommendation", "Developer artifacts")),
        localText(
            "Recommendation",
            TOLVEX_TR_NOOP("Recommendation", "node_modules, virtual environments and builds that can be regenerated.")),
        developerTotal, [act = actions.openDeveloper] {
          if (act) act();
        }));

  if (in.scan)
    if (FileNode* downloads = downloadsNode(*in.scan, in.downloads.empty() ? in.home + "/Downloads" : in.downloads);
        downloads && get(downloads->size) > kDownloadsThreshold)
      // The action holds the tree, so the node it reveals stays valid however long the card lives.
      rows.push_back(row("downloads", "arrow.down.circle.fill", T::accent,
                         //: Title of a recommendation (noun): the user's Downloads folder.
                         localText("Recommendation", TOLVEX_TR_NOOP("Recommendation", "Downloads folder")),
                         localText("Recommendation",
                                   TOLVEX_TR_NOOP("Recommendation", "Review what you no longer need, sorted by size.")),
                         get(downloads->size), [act = actions.revealInExplorer, tree = in.scan->tree, downloads] {
                           if (act) act(downloads);
                         }));

  std::stable_sort(rows.begin(), rows.end(),
                   [](const Recommendation& a, const Recommendation& b) { return a.size > b.size; });
  return rows;
}

}  // namespace tolvex
