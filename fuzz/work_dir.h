// The fuzz targets work in a temporary directory of their own, one per process: the files they
// write, the log and the library's work files go there, and it is removed at exit.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ztkfuzz {

inline std::string& WorkDir() {
    static std::string dir;
    return dir;
}

inline void RemoveWorkDir() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(WorkDir(), ec);
}

// Makes the directory and enters it on the first call. It lies in memory where the system has a
// memory file system: every open writes a work file of its own, a megabyte when writing.
inline void EnterWorkDir() {
    if (!WorkDir().empty()) return;
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "ztk_fuzz_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    WorkDir() = tmpl;
    if (chdir(tmpl.c_str()) != 0) std::abort();
    setenv("TMPDIR", tmpl.c_str(), 1);
    std::atexit(RemoveWorkDir);
}

}  // namespace ztkfuzz
