#pragma once
#include <cstddef>

namespace tolvex {

// Asks for huge pages under a large buffer about to be written front to back: its first touch is
// then several times cheaper (far fewer page faults) and reading it later misses the TLB less. Only
// a hint, for buffers of 8 MiB or more; ignored where unsupported.
void adviseHugePages(char* data, size_t size);

}  // namespace tolvex
