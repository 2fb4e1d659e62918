// Opens every input as a file for reading through the exported open, then closes it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/errors.h"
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

    char name[] = "input.stp";
    char texts[4][257];
    if (ZTKopen_AP202(name, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]) == 0) ZTKclose_AP202();
    // A failed open leaves its records pending; drop them so they do not pile up across runs.
    ztk::ZTKClearErrorList();
    return 0;
}
