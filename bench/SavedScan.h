#pragma once
// A generated scan saved where the application, started with this process's environment (see
// BenchHome.h), restores its last scan from.
#include <sys/stat.h>

#include <cstddef>

#include "GeneratedScan.h"
#include "app/AppEnvironment.h"
#include "model/ScanArchive.h"

namespace tolvex::bench {

// Saves a generated scan of about `nodes` nodes; the number of nodes it holds.
inline size_t saveGeneratedScan(size_t nodes) {
  const AppEnvironment env = AppEnvironment::standard();
  ::mkdir(env.appFolder.c_str(), 0700);
  const ScanResult scan = generatedScan(nodes);
  writeScanArchive(scan, ScanTarget::wholeDisk(), env.archivePath());
  return scan.tree->nodeCount();
}

}  // namespace tolvex::bench
