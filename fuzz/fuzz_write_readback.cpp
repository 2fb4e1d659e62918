// Turns every input into a drawing written through the write exports, closes it, reads it back
// and aborts when something that a write call accepted does not come back as it was written.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "work_dir.h"
#include "write_readback.h"

namespace {

// The calls are capped per input; longer inputs add nothing but time.
constexpr std::size_t kMaxInput = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    ztkfuzz::EnterWorkDir();
    const std::string lost = ztkfuzz::WriteReadBack().Run(data, size);
    if (!lost.empty()) {
        std::fprintf(stderr, "write-readback: %s\n", lost.c_str());
        std::abort();
    }
    return 0;
}
