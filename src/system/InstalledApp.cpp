/*
 * Computes derived answers on an installed-application record: sizes, whether it is running, and
 * whether uninstalling is refused. It also gives the hashes that let `RelatedItem` and
 * `InstalledApp` key unordered containers; both fold fields into one seed with `mix`.
 */
#include "system/InstalledApp.h"

#include <algorithm>
#include <functional>

#include "platform/RunningApps.h"
#include "platform/Saturating.h"

namespace tolvex {

namespace {

// Folds `value` into `seed`; the result depends on the order of the calls.
void mix(size_t& seed, size_t value) { seed ^= value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2); }

// An absent string still contributes a fixed value, so each field keeps its turn in the mix.
size_t hashOf(const std::optional<std::string>& text) { return text ? std::hash<std::string>{}(*text) : 0x5A5A; }

}  // namespace

size_t RelatedItemHash::operator()(const RelatedItem& item) const {
  size_t seed = std::hash<std::string>{}(item.path);
  mix(seed, std::hash<std::string>{}(item.label));
  mix(seed, std::hash<int64_t>{}(item.size));
  return seed;
}

int64_t InstalledApp::relatedSize() const {
  return saturatingSum(related, [](const RelatedItem& item) { return item.size; });
}

int64_t InstalledApp::totalSize() const { return saturatingAdd(appSize, relatedSize()); }

bool InstalledApp::isRunning(const std::vector<std::string>& runningIdentifiers) const {
  auto listed = [&](const std::string& text) {
    return std::find(runningIdentifiers.begin(), runningIdentifiers.end(), text) != runningIdentifiers.end();
  };
  return (bundleID && listed(*bundleID)) || (program && listed(*program));
}

bool InstalledApp::isRunning() const {
  // Without either identifier, the running applications are never listed.
  if (!bundleID && !program) return false;
  std::vector<std::string> running = runningApplicationIdentifiers();
  // The check runs against both lists together: running identifiers and running desktop programs.
  for (std::string& item : runningDesktopApplications()) running.push_back(std::move(item));
  return isRunning(running);
}

bool InstalledApp::isUninstallRefused() const {
  // Flatpaks, Snaps and system packages are always refused; the other kinds only when they are the
  // system's own.
  switch (kind) {
    case AppKind::flatpak:
    case AppKind::snap:
    case AppKind::systemPackage: return true;
    case AppKind::handInstalled: return isSystemApp;
    case AppKind::bundle:
    case AppKind::appImage: return isSystemApp;
  }
  // Reached only for a value outside the enumerators.
  return true;
}

// Mixes every field that `operator==` compares except `package` and `iconName`, so equal records
// hash equal.
size_t InstalledAppHash::operator()(const InstalledApp& app) const {
  size_t seed = std::hash<std::string>{}(app.path);
  mix(seed, std::hash<std::string>{}(app.name));
  mix(seed, hashOf(app.bundleID));
  mix(seed, hashOf(app.version));
  mix(seed, std::hash<int64_t>{}(app.appSize));
  for (const RelatedItem& item : app.related) mix(seed, RelatedItemHash{}(item));
  mix(seed, app.lastUsed ? std::hash<double>{}(*app.lastUsed) : 0xA5A5);
  // Flags go in bits 0 and 1 and the kind from bit 2: a system Snap gives 1 | (2 << 2) = 9.
  mix(seed, (app.isSystemApp ? 1u : 0u) | (app.isFromStore ? 2u : 0u) | (static_cast<size_t>(app.kind) << 2));
  mix(seed, std::hash<std::string>{}(app.desktopID));
  mix(seed, hashOf(app.program));
  return seed;
}

}  // namespace tolvex
