/*
 * Moves each scan and its target into one shared pair, which the BackgroundWriter's "archive" job
 * passes to the write function.
 */
#include "app/ArchiveWriter.h"

#include <memory>
#include <utility>

namespace tolvex {

ArchiveWriter::ArchiveWriter(Write write) : write_(std::move(write)) {}

void ArchiveWriter::submit(ScanResult result, ScanTarget target) {
  auto request = std::make_shared<const std::pair<ScanResult, ScanTarget>>(std::move(result), std::move(target));
  writer_.submit("archive", [this, request] {
    return write_(request->first, request->second);  // a failed write leaves the previous archive
  });
}

}  // namespace tolvex
