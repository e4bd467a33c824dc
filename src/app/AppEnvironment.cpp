/*
 * Builds the application's environment: a set of callable hooks through which the rest of the
 * program reaches the file system, clocks, scanner, archive, app inventory and timers. forPlaces
 * binds each hook to the real implementation, and the other two constructors only choose the
 * places and paths it gets. Hooks capture what they need (places, home, inventory) by value, so
 * the environment stays usable after its arguments are gone.
 */
#include "app/AppEnvironment.h"

#include <QCoreApplication>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <system_error>

#include "app/ArchivePreload.h"
#include "app/Settings.h"
#include "engines/DiskImageSize.h"
#include "model/ScanArchive.h"
#include "platform/FullDiskAccess.h"
#include "platform/HomeFolder.h"
#include "platform/Identifiers.h"
#include "platform/StoreFile.h"
#include "platform/RunningApps.h"
#include "system/AppInventory.h"
#include "system/InventoryContext.h"
#include "system/RemovedAppWatcher.h"

namespace tolvex {

AppEnvironment AppEnvironment::forFolders(const std::string& home, const std::string& appFolder,
                                          const QString& settingsPath) {
  // Only the home is given; every other place is derived from it by Places::forHome.
  return forPlaces(Places::forHome(home), appFolder, settingsPath);
}

AppEnvironment AppEnvironment::forPlaces(const Places& places, const std::string& appFolder,
                                         const QString& settingsPath) {
  AppEnvironment env;
  env.places = places;
  env.appFolder = appFolder;
  env.settingsPath = settingsPath;
  env.accessProbe = [] { return hasFullDiskAccess(); };
  env.clock = [] { return nowSince1970(); };
  env.readVolume = [] { return VolumeInfo::read("/"); };
  env.walk = [](Scanner& scanner, const std::string& root, const std::set<std::string>& excluded,
                const Scanner::Progress& progress) { return scanner.walk(root, excluded, progress); };
  // Returns 0 when written, the system error's code when one is thrown, and EIO for any other
  // exception; each failure is logged with the path.
  env.writeArchive = [](const ScanResult& result, const ScanTarget& target, const std::string& path) {
    try {
      writeScanArchive(result, target, path);
      return 0;
    } catch (const std::system_error& error) {
      logUnsavedStore(path, error.what());
      return error.code().value();
    } catch (const std::exception& error) {
      // A failed write leaves the previous archive in place; the next save tries again.
      logUnsavedStore(path, error.what());
      return EIO;
    }
  };
  env.readArchive = [](const std::string& path) {
    // An archive already preloaded for this path is used instead of reading the file again;
    // otherwise it is read from disk.
    if (auto preloaded = ArchivePreload::process().take(path)) return std::move(*preloaded);
    return readScanArchive(path);
  };
  env.findJunk = [places](const std::vector<JunkRule>& rules, bool fullDiskAccess, double now) {
    return tolvex::findJunk(rules, places, fullDiskAccess, now);
  };
  env.findVirtualDisks = [](const ScanResult& scan) { return tolvex::findVirtualDisks(scan.files); };
  env.readDiskImageSize = [](const std::string& path) { return readDiskImageVirtualSize(path); };
  env.findDuplicates = [](const ScanResult& scan, int64_t minimumSize, const DuplicateProgress& progress) {
    return tolvex::findDuplicates(scan, minimumSize, progress);
  };
  // Captures the home string itself rather than places, so the hook carries only that copy.
  env.findDeveloperArtifacts = [home = places.home](const ScanResult* scan, const std::vector<JunkFinding>& junk) {
    return tolvex::findDeveloperArtifacts(scan, junk, home);
  };
  env.replaceWithClone = [](const std::string& duplicate, const std::string& keeper) {
    return ExtentSharing::replaceWithClone(duplicate, keeper);
  };
  env.inspectICloud = [home = places.home] { return tolvex::inspectICloud(home); };
  env.evictICloudItems = [](const std::vector<CloudItem>& items) { return tolvex::evictICloudItems(items); };
  env.hasICloudDrive = [home = places.home] { return tolvex::hasICloudDrive(home); };
  // The inventory is built once and copied into each hook below; desktop must be set before those
  // copies are made, since a lambda's by-value capture is taken when it is created.
  InventoryContext inventory = InventoryContext::forPlaces(places.home, defaultApplicationRoots(places.home));
  inventory.desktop = DesktopSources::current(places);
  env.installedApps = [inventory] { return AppInventory::installedApps(inventory); };
  env.findLeftovers = [inventory](const std::vector<InstalledApp>& apps) {
    return AppInventory::findLeftovers(apps, inventory);
  };
  // Dereferences desktop, which was set just above; the running list is the platform's identifiers
  // followed by the desktop applications found under its proc root and runtime folder.
  env.runningApplications = [desktop = *inventory.desktop] {
    std::vector<std::string> running = runningApplicationIdentifiers();
    for (std::string& item : runningDesktopApplications(desktop.procRoot, desktop.runtimeDir))
      running.push_back(std::move(item));
    return running;
  };
  env.steadyClock = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  env.wait = [](int ms, std::function<void()> then) {
    // The callback runs on the Qt event loop after ms milliseconds, so a QCoreApplication must
    // exist when this is called.
    QTimer::singleShot(ms, QCoreApplication::instance(), std::move(then));
  };
  env.notify = postNotification;
  env.makeAppWatcher = [inventory](int debounceMs) {
    return std::make_shared<RemovedAppWatcher>(inventory, std::chrono::milliseconds(debounceMs));
  };
  return env;
}

// The same path that startup preloads from, so the preload and readArchive meet on it.
std::string AppEnvironment::standardArchivePath() { return appSupportFolder() + kArchiveName; }

AppEnvironment AppEnvironment::standard() {
  return forPlaces(Places::current(), appSupportFolder(), Settings::defaultPath());
}

}  // namespace tolvex
