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
