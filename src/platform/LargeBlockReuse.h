#pragma once

namespace tolvex {

// Every filter edit and sort of a file list makes and drops buffers of a few megabytes (a million
// rows take 8 to 16 MB each). By default glibc hands blocks that large out as fresh mappings and
// unmaps them when freed, so each edit faults in every page again: on a million rows that was a
// third of the time from the edit to its rows on screen. Called once at start, before any thread
// runs, this keeps blocks up to 32 MiB in the heap and keeps up to 64 MiB freed at the heap's top
// for the next edit.
void keepLargeBlocksForReuse();

}  // namespace tolvex
