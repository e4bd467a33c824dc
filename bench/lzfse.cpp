// LZFSE codec round trip on the test vectors: ratio and MB/s of our encoder and decoder.
//   bench_lzfse [vector-folder]   (default: the repository's tests/data/lzfse)
#include <cstdio>
#include <string>

#include "BestTime.h"
#include "platform/AtomicFile.h"
#include "platform/lzfse/Lzfse.h"

using namespace tolvex;

// Each vector's raw input is read with its reference compressed file. Five encodes and five
// decodes are timed and the best time of each is kept. A missing file or a failed round trip exits
// with status 1.
int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : TOLVEX_TEST_DATA_DIR "/lzfse";
  std::printf("%-16s %10s %10s %10s %7s %10s %10s\n", "input", "bytes", "ours", "usual", "ratio", "enc MB/s",
              "dec MB/s");
  // Each name needs both NAME.bin and NAME.lzfse in the folder. The .lzfse size is printed in the
  // "usual" column.
  for (const char* name : {"text-200k", "records-2m", "repetitive-1.6m", "random-300k", "small-text"}) {
    const auto input = readWholeFile(folder + "/" + name + ".bin");
    const auto reference = readWholeFile(folder + "/" + name + ".lzfse");
    if (!input || !reference) {
      std::fprintf(stderr, "missing %s in %s\n", name, folder.c_str());
      return 1;
    }
    std::string encoded;
    const double enc = bench::best(5, [&] { encoded = lzfseEncode(*input); });
    bool ok = true;
    // ok holds only the last decode's comparison, but every decode reads the same encoded string.
    const double dec = bench::best(5, [&] { ok = lzfseDecode(encoded) == *input; });
    // Decimal megabytes: 2,000,000 bytes is 2.0, so a best time of 0.01 prints 200.0.
    const double mb = static_cast<double>(input->size()) / 1e6;
    // The ratio is input size over encoded size, so 200,000 bytes encoded to 50,000 prints 4.00x.
    std::printf("%-16s %10zu %10zu %10zu %6.2fx %10.1f %10.1f%s\n", name, input->size(), encoded.size(),
                reference->size(), static_cast<double>(input->size()) / static_cast<double>(encoded.size()), mb / enc,
                mb / dec, ok ? "" : "  ROUND TRIP FAILED");
    if (!ok) return 1;
  }
  return 0;
}
