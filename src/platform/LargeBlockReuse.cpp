/*
 * Tunes glibc's malloc thresholds and trims its free memory; without glibc both do nothing.
 */
#include "platform/LargeBlockReuse.h"

#include <malloc.h>

namespace tolvex {

void keepLargeBlocksForReuse() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

void giveBackFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace tolvex
