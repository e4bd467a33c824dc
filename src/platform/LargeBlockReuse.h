#pragma once

namespace tolvex {

// Every filter edit and sort of a file list makes and drops buffers of a few megabytes (a million
// rows take 8 to 16 MB each). By default glibc hands blocks that large out as fresh mappings and
// unmaps them when freed, so each edit faults in every page again: on a million rows that was a
// third of the time from the edit to its rows on screen. Called once at start, before any thread
// runs, this keeps blocks up to 32 MiB in the heap and keeps up to 64 MiB freed at the heap's top
// for the next edit.
void keepLargeBlocksForReuse();

// Hands the free pages glibc holds in every arena back to the system (the top kept above and the
// whole free pages between blocks in use). Kept freed memory is only worth its pages while the next
// edit reuses it: a rescan rebuilds every screen and leaves its free blocks scattered, so that
// without this the resident size crept up across rescans in steps of 1.6 MB. Blocks in use are left
// as they are; takes a few milliseconds and holds each arena's lock meanwhile, so it runs off the UI
// thread, once a rescan's work is done.
void giveBackFreeMemory();

}  // namespace tolvex
