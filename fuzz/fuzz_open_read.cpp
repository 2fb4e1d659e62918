// Opens every input as a file for reading through the exported open, reads every table,
// assembly and feature it hands out, then closes it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "read_everything.h"
#include "work_dir.h"

namespace {

// Large inputs only make each run slow; the reader's limits are reached well below this.
constexpr std::size_t kMaxInput = 256 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    ztkfuzz::EnterWorkDir();
    std::FILE* fp = std::fopen("input.stp", "wb");
    if (!fp) std::abort();
    if (size) std::fwrite(data, 1, size, fp);
    std::fclose(fp);

    // Everything the file holds is read and handed back; records are dropped so they do not pile
    // up across runs.
    ztkfuzz::ReadEverything("input.stp");
    return 0;
}
