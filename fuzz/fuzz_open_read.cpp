// Opens every input as a file for reading through the exported open, reads every table,
// assembly and feature it hands out, then closes it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/errors.h"
#include "read_everything.h"
#include "ztk_ap202.h"

namespace {

// Large inputs only make each run slow; the reader's limits are reached well below this.
constexpr std::size_t kMaxInput = 256 * 1024;

std::string g_dir;

void RemoveDir() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(g_dir, ec);
}

// Works in a directory of its own: the log and the work files go there too.
void EnterDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ztk_fuzz_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    g_dir = tmpl;
    if (chdir(g_dir.c_str()) != 0) std::abort();
    setenv("TMPDIR", g_dir.c_str(), 1);
    std::atexit(RemoveDir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    if (g_dir.empty()) EnterDir();
    std::FILE* fp = std::fopen("input.stp", "wb");
    if (!fp) std::abort();
    if (size) std::fwrite(data, 1, size, fp);
    std::fclose(fp);

    // Everything the file holds is read and handed back; records are dropped so they do not pile
    // up across runs.
    ztkfuzz::ReadEverything("input.stp");
    return 0;
}
