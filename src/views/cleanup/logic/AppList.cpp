/*
 * Turns the installed-application list into what the applications screen shows: matching against
 * its filters, multi-key sorting, and the header, caption, empty-list, data-size and
 * uninstall-refusal texts. visibleApps is the main path; it filters a copy with appMatchesFilters
 * and orders it with sortApps, using the AppSortOrder that clickedAppHeader builds up one click at
 * a time. The other functions format or look up a single app, or sum or bound sizes over a list,
 * and hold no state of their own.
 */
#include "views/cleanup/logic/AppList.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <limits>

#include "model/Formatting.h"
#include "platform/Saturating.h"
#include "app/UiText.h"

namespace tolvex {

namespace {

// The stored name is UTF-8 bytes, so it is decoded before the case-insensitive search.
bool containsIgnoringCase(const std::string& text, const QString& query) {
  return QString::fromUtf8(text).contains(query, Qt::CaseInsensitive);
}

// Three-way comparison built from operator< alone, so each key type needs nothing more than
// less-than.
template <typename T>
int compareValues(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int compareApps(const InstalledApp& a, const InstalledApp& b, AppKey key) {
  switch (key) {
    // Equal keys return 0, which lets sortApps go on to the next comparator.
    case AppKey::name: return compareValues(a.name, b.name);  // bytes, not the locale
    case AppKey::totalSize: return compareValues(a.totalSize(), b.totalSize());
    case AppKey::appSize: return compareValues(a.appSize, b.appSize);
    case AppKey::dataSize: return compareValues(a.dataSize(), b.dataSize());
    case AppKey::lastUsed: return compareValues(a.lastUsedOrDistantPast(), b.lastUsedOrDistantPast());
  }
  // Reached only for a key outside the enumerators; such a key leaves the pair tied.
  return 0;
}

}  // namespace

bool appMatchesFilters(const InstalledApp& app, const AppFilters& filters, double cutDate) {
  if (filters.hideSystemApps && app.isSystemApp) return false;
  // With a cut of now minus kUnusedSeconds, an app qualifies only when its last use falls strictly
  // before that cut.
  if (filters.unusedOnly && !(app.lastUsedOrDistantPast() < cutDate)) return false;
  if (filters.query.isEmpty()) return true;
  if (containsIgnoringCase(app.name, filters.query)) return true;
  // A missing bundle ID is searched as empty text, so it cannot match the non-empty query that
  // reaches this line.
  return containsIgnoringCase(app.bundleID.value_or(std::string()), filters.query);
}

// Largest total size first.
AppSortOrder defaultAppSortOrder() { return {AppComparator{AppKey::totalSize, false}}; }

// Clicking the header that already leads only flips its direction. Any other key moves to the
// front ascending, and earlier keys stay behind it as tie-breakers. For example, [total
// descending] becomes [name ascending, total descending] after a click on name, and a second click
// gives [name descending, total descending].
AppSortOrder clickedAppHeader(const AppSortOrder& order, AppKey key) {
  AppSortOrder out = order;
  if (!out.empty() && out.front().key == key) {
    out.front().ascending = !out.front().ascending;
    return out;
  }
  // The key is removed first so it never appears twice in the order.
  std::erase_if(out, [key](const AppComparator& c) { return c.key == key; });
  out.insert(out.begin(), AppComparator{key, true});
  return out;
}

void sortApps(std::vector<InstalledApp>& apps, const AppSortOrder& order) {
  // The first comparator that tells the two apps apart decides. When every key ties, the stable
  // sort keeps their incoming order.
  std::stable_sort(apps.begin(), apps.end(), [&](const InstalledApp& a, const InstalledApp& b) {
    for (const AppComparator& c : order) {
      const int r = compareApps(a, b, c.key);
      if (r != 0) return c.ascending ? r < 0 : r > 0;
    }
    return false;
  });
}

std::vector<InstalledApp> visibleApps(const std::vector<InstalledApp>& apps, const AppFilters& filters, double now,
                                      const AppSortOrder& order) {
  // The cut-off is computed once here rather than for each app.
  const double cut = now - kUnusedSeconds;
  std::vector<InstalledApp> out;
  for (const InstalledApp& app : apps)
    if (appMatchesFilters(app, filters, cut)) out.push_back(app);
  sortApps(out, order);
  return out;
}

int64_t largestTotal(const std::vector<InstalledApp>& apps) {
  // Starting at 1 keeps the result at least 1, even for an empty list or one where every size is
  // zero.
  int64_t largest = 1;
  for (const InstalledApp& app : apps) largest = std::max(largest, app.totalSize());
  return largest;
}

int64_t summedTotal(const std::vector<InstalledApp>& apps) {
  return saturatingSum(apps, [](const InstalledApp& app) { return app.totalSize(); });
}

EmptyTexts appsEmptyTexts(const std::vector<InstalledApp>& apps, const AppFilters& filters) {
  // An empty list gets its own explanation, since no filter can be what hides anything.
  if (apps.empty())
    return {QCoreApplication::translate("tolvex::ApplicationsView", "No applications found"),
            QCoreApplication::translate("tolvex::ApplicationsView",
                                        "Applications are found through the desktop’s menu entries: Flatpak and "
                                        "Snap applications, AppImages and those of the system’s packages. None "
                                        "could be read here. After installing one, choose Refresh.")};
  // Only the filters that leave something out are named.
  QStringList set;
  if (!filters.query.isEmpty())
    //: Named in a list of active filters; %1 is what the user typed.
    set << QCoreApplication::translate("tolvex::ApplicationsView", "the search “%1”").arg(filters.query);
  const auto isSystemApp = [](const InstalledApp& a) { return a.isSystemApp; };
  // The hide-system filter is named only when some app is a system app, because only then does it
  // hide anything.
  if (filters.hideSystemApps && std::any_of(apps.begin(), apps.end(), isSystemApp))
    //: Named in a list of active filters: the check box of that name.
    set << QCoreApplication::translate("tolvex::ApplicationsView", "“Hide system apps”");
  // Unlike the system filter, this one is named whenever it is on.
  if (filters.unusedOnly) set << QCoreApplication::translate("tolvex::ApplicationsView", "“Unused for 3 months”");
  const int count = pluralCount(apps.size());
  return {QCoreApplication::translate("tolvex::ApplicationsView", "No application matches"),
          //: %n is the number of applications; %1 the list of filters ('the search “x” and “Hide system apps”').
          QCoreApplication::translate("tolvex::ApplicationsView",
                                      "All %n applications are left out by %1. Change or clear the filters to see "
                                      "them.",
                                      nullptr, count)
              .arg(QLocale().createSeparatedList(set))};
}

QString appsHeaderText(size_t count, int64_t total) {
  //: Header line: %1 is the number of apps ('12 apps'), %2 their total size.
  return QCoreApplication::translate("tolvex::ApplicationsView", "%1 \u00B7 %2")
      //: %Ln is the number of applications.
      .arg(QCoreApplication::translate("tolvex::ApplicationsView", "%Ln apps", nullptr, pluralCount(count)), bytesText(total));
}

QString appCaptionLine(const InstalledApp& app) {
  QStringList pieces;
  //: An application's version in its caption line ("v2.1"); %1 is the version as the application gives it.
  if (app.version)
    pieces << QCoreApplication::translate("tolvex::ApplicationsView", "v%1").arg(QString::fromUtf8(*app.version));
  // Store apps of any other kind are labelled with the generic store text.
  if (app.isFromStore) {
    switch (app.kind) {
      case AppKind::flatpak: pieces << QStringLiteral("Flatpak"); break;
      case AppKind::snap: pieces << QStringLiteral("Snap"); break;
      //: In an application's caption line: it came from the Mac's App Store.
      default: pieces << QCoreApplication::translate("tolvex::ApplicationsView", "App Store"); break;
    }
  }
  //: In an application's caption line: it came with the operating system (an adjective-like tag).
  const QString systemTag = QCoreApplication::translate("tolvex::ApplicationsView", "System");
  // Bundle-kind system apps get the vendor tag; every other kind gets the translated system tag.
  // With no version, store source or system flag, the caption is empty.
  if (app.isSystemApp) pieces << (app.kind == AppKind::bundle ? QStringLiteral("Apple") : systemTag);
  return pieces.join(QStringLiteral(" \u00B7 "));
}

QString uninstallRefusal(const InstalledApp& app) {
  // An empty string means the app can be uninstalled.
  if (!app.isUninstallRefused()) return {};
  switch (app.kind) {
    case AppKind::flatpak:
      return QCoreApplication::translate(
          "tolvex::ApplicationsView",
          "Installed with Flatpak. Remove it in your software centre or with “flatpak uninstall”.");
    case AppKind::snap:
      return QCoreApplication::translate(
          "tolvex::ApplicationsView",
          "Installed as a Snap. Remove it in your software centre or with \u201Csnap remove\u201D.");
    case AppKind::systemPackage:
      // An empty package name is taken to mean the package list could not be read.
      if (app.package.empty())  // the package list could not be read
        return QCoreApplication::translate(
            "tolvex::ApplicationsView",
            "Installed for the whole system. The package list couldn\u2019t be read, so Tolvex can\u2019t tell "
            "which package it came from, and doesn\u2019t uninstall it.");
      //: %1 is the Debian package's name.
      return QCoreApplication::translate(
                 "tolvex::ApplicationsView",
                 "Installed by the system\u2019s package manager: remove the package \u201C%1\u201D with it.")
          .arg(QString::fromStdString(app.package));
    case AppKind::handInstalled:
      return QCoreApplication::translate("tolvex::ApplicationsView",
                                         "Installed for every user: Tolvex doesn\u2019t uninstall it.");
    case AppKind::bundle:
    // These kinds fall through to the text at the end.
    case AppKind::appImage: break;
  }
  return QCoreApplication::translate("tolvex::ApplicationsView", "Apple app: Tolvex doesn\u2019t uninstall it.");
}

QString appDataText(const InstalledApp& app) {
  // Sizes below one byte show a dash instead of a zero size.
  if (app.dataSize() < 1) return QStringLiteral("\u2014");
  return bytesText(app.dataSize());
}

// Strictly larger only: equal sizes do not count as outweighing.
bool dataOutweighsApp(const InstalledApp& app) { return app.appSize < app.dataSize(); }

QString lastUsedText(const InstalledApp& app, double now) {
  //: When an app was last used: never, or not known.
  if (!app.lastUsed) return QCoreApplication::translate("tolvex::ApplicationsView", "Never / unknown");
  return QString::fromStdString(relativeDateText(*app.lastUsed, now));
}

const InstalledApp* findApp(const std::vector<InstalledApp>& apps, const std::string& path) {
  // Returns the first app with this exact path. The pointer points into `apps` and stays valid
  // only while that vector is left unchanged.
  auto it = std::find_if(apps.begin(), apps.end(), [&](const InstalledApp& app) { return app.path == path; });
  return it == apps.end() ? nullptr : &*it;
}

// The result follows the order of `listed`, not the set: the first listed app whose path is in
// `paths` wins.
const InstalledApp* menuApp(const std::vector<InstalledApp>& listed, const std::set<std::string>& paths) {
  auto it =
      std::find_if(listed.begin(), listed.end(), [&](const InstalledApp& app) { return paths.contains(app.path); });
  return it == listed.end() ? nullptr : &*it;
}

}  // namespace tolvex
