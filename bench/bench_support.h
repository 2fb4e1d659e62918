// Shared by the benchmark programs: a scratch directory of their own, removed at exit, and the
// peak memory of one call.
#pragma once

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ztk_ap202.h"

namespace ztkbench {

inline const std::string& BenchDir() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ztk_bench_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(BenchDir(), ec);
        });
        return tmpl;
    }();
    return dir;
}

// Opens `path` for writing and writes the tables of the benchmark drawings (layer 1 "layer1",
// the predefined colour "red" and line type "dashed", the width 0.35, and with `font` the font
// "font1": codes 1, 2, 2, 4 and 1) and the sheet, so that features with the style
// {1, 2, 2, 4} follow.
inline void OpenSheetWithTables(const std::string& path, bool font) {
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    static char empty[257];
    if (ZTKopen_AP202(name.data(), 1, 0.01, 0.001, 0.0, 2, 2, empty, empty, empty, empty) != 0) std::abort();
    ZTKT_LAYER layer{};
    std::strcpy(layer.name, "layer1");
    ZTKT_PREDEF_COLOUR colour{};
    std::strcpy(colour.name, "red");
    ZTKT_PREDEF_LINETYPE type{};
    std::strcpy(type.name, "dashed");
    ZTKT_LINE_WIDTH width{0.35};
    ZTKwrite_table_AP202(ZTK_TABLE_LAYER, &layer);
    ZTKwrite_table_AP202(ZTK_TABLE_PREDEF_COLOUR, &colour);
    ZTKwrite_table_AP202(ZTK_TABLE_PREDEF_LINETYPE, &type);
    ZTKwrite_table_AP202(ZTK_TABLE_LINE_WIDTH, &width);
    if (font) {
        ZTKT_TEXT_FONT textFont{};
        std::strcpy(textFont.name, "font1");
        ZTKwrite_table_AP202(ZTK_TABLE_TEXT_FONT, &textFont);
    }
    ZTKA_SHEET sheet{};
    std::strcpy(sheet.name, "sheet");
    sheet.sheet_size = 2;
    sheet.orientation = 1;
    ZTKwrite_assembly_name_AP202(ZTK_ASSEMBLY_SHEET, &sheet);
}

// A field of /proc/self/status in kB, or -1.
inline long long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    std::size_t n = std::strlen(field);
    while (std::getline(in, line)) {
        if (line.compare(0, n, field) == 0) return std::atoll(line.c_str() + n + 1);
    }
    return -1;
}

// The bytes by which the process's resident high-water mark rose above what it held before the
// call (mapped work-file pages included), or -1 when the system does not tell.
template <class F>
long long PeakBytesOf(F&& call) {
#if defined(__GLIBC__)
    malloc_trim(0);  // what an earlier run freed must not hide this call's rise
#endif
    { std::ofstream("/proc/self/clear_refs") << "5"; }  // restarts the high-water mark
    long long before = StatusKb("VmRSS:");
    call();
    long long peak = StatusKb("VmHWM:");
    return before > 0 && peak > 0 ? (peak - before) * 1024 : -1;
}

}  // namespace ztkbench
