// Shared by the benchmark programs: a scratch directory of their own, removed at exit.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

}  // namespace ztkbench
