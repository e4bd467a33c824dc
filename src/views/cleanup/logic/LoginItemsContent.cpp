#include "views/cleanup/logic/LoginItemsContent.h"

#include <QCoreApplication>

#include "app/UiText.h"

namespace tolvex {

std::vector<LoginItemSection> loginItemSections(const std::vector<LaunchItem>& items) {
  std::vector<LoginItemSection> sections;
  for (LaunchItem::Scope scope : kAllLaunchItemScopes) {
    LoginItemSection section{scope, {}};
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].scope == scope) section.items.push_back(i);
    if (!section.items.empty()) sections.push_back(std::move(section));
  }
  return sections;
}

std::string launchItemDisplayName(const LaunchItem& item) {
  if (item.ownerName) return *item.ownerName;
  if (item.name && !item.name->empty()) return *item.name;
  return item.label;
}

std::vector<LaunchItemBadge> launchItemBadges(const LaunchItem& item) {
  std::vector<LaunchItemBadge> badges;
  if (item.isOrphan) badges.push_back(LaunchItemBadge::appRemoved);
  if (item.runAtLoad) badges.push_back(LaunchItemBadge::atLogin);
  if (item.keepAlive) badges.push_back(LaunchItemBadge::alwaysRunning);
  return badges;
}

QString badgeText(LaunchItemBadge badge) {
  switch (badge) {
    //: Badge: the item's application is no longer installed.
    case LaunchItemBadge::appRemoved: return QCoreApplication::translate("tolvex::LoginItemsView", "App removed");
    //: Badge: the item starts when the user logs in.
    case LaunchItemBadge::atLogin: return QCoreApplication::translate("tolvex::LoginItemsView", "At login");
    //: Badge: the item runs all the time.
    case LaunchItemBadge::alwaysRunning: return QCoreApplication::translate("tolvex::LoginItemsView", "Always running");
  }
  return {};
}

LaunchItemControl launchItemControl(const LaunchItem& item) {
  if (item.label.starts_with("com.apple.")) return LaunchItemControl::protectedBadge;
  return item.scope == LaunchItem::Scope::user ? LaunchItemControl::remove : LaunchItemControl::removeAsAdministrator;
}

QString launchItemControlTitle(LaunchItemControl control) {
  switch (control) {
    case LaunchItemControl::protectedBadge: return {};
    //: Button (verb).
    case LaunchItemControl::remove: return QCoreApplication::translate("tolvex::LoginItemsView", "Remove");
    //: Button (verb): asks the administrator's permission first.
    case LaunchItemControl::removeAsAdministrator: return QCoreApplication::translate("tolvex::LoginItemsView", "Remove\u2026");
  }
  return {};
}

QString launchItemRemovalOutcome(const LaunchItem& item, const LaunchItemRemoval& outcome) {
  // A failure without words is still a failure: it gets the general line, never the success line.
  if (const auto& failure = outcome.failure) {
    return reasonText(failure->empty() ? std::string(kCouldNotRemoveMessage) : *failure);
  }
  const QString name = QString::fromStdString(launchItemDisplayName(item));
  // A unit that another package installed is only stopped from starting: its file stays.
  return QCoreApplication::translate("tolvex::LoginItemsView",
                                     outcome.trashed ? kLaunchItemRemovedFormat : kLaunchItemStoppedFormat)
      .arg(name);
}

QString launchItemRemovalDetail(const LaunchItemRemoval& outcome) {
  if (!outcome.failure || !outcome.detail || outcome.detail->empty()) return {};
  //: %1 is the item's program and arguments.
  return QCoreApplication::translate("tolvex::LoginItemsView", "Details: %1").arg(QString::fromStdString(*outcome.detail));
}

QString launchItemScopeTitle(LaunchItem::Scope scope) {
  return QCoreApplication::translate("tolvex::LoginItemsView", title(scope));
}

}  // namespace tolvex
