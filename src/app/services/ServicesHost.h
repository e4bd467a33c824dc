#pragma once
#include <functional>
#include <vector>

#include "engines/Deleter.h"

namespace tolvex {

class TrendStore;
struct RemovedApp;

// What the background services feed and ask of the application's store. The store implements it, so
// the services know nothing else of it. The host is a QObject: once it is gone, nothing is fed.
class ServicesHost {
 public:
  using ReportHandler = std::function<void(const DeletionReport&)>;

  virtual TrendStore& trends() = 0;
  virtual bool isScanStale() const = 0;
  // Tells the screens that a field that follows the clock (the scan's staleness) changed.
  virtual void announceChange() = 0;
  virtual void runDeletion(std::vector<DeletionRequest> requests, bool quiet, ReportHandler done) = 0;
  virtual void setRemovedApp(const RemovedApp& app) = 0;
  // The installed applications changed: the lists that show them are read again.
  virtual void reloadApplications() = 0;

 protected:
  ~ServicesHost() = default;
};

}  // namespace tolvex
