#include <windows.h>

#include "platform/work_file.h"

namespace ztk {

std::string ZTKTempDirectory() {
    char dir[MAX_PATH + 1];
    DWORD n = ::GetTempPathA(sizeof dir, dir);
    if (n == 0 || n > MAX_PATH) return ".";
    std::string d(dir, n);
    while (d.size() > 1 && (d.back() == '\\' || d.back() == '/')) d.pop_back();
    return d;
}

bool ZTKWorkFile::Create(std::size_t size) {
    Release();
    if (size == 0) return false;
    std::string dir = ZTKTempDirectory();
    char name[MAX_PATH + 1];
    // Makes a unique name and creates the empty file; the per-user temporary directory keeps it
    // out of other users' reach.
    if (::GetTempFileNameA(dir.c_str(), "ZTK", 0, name) == 0) return false;
    path_ = name;
    // Deleted by the system when its last handle closes, also when the process is killed.
    HANDLE file = ::CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Release();
        return false;
    }
    file_ = file;
    unsigned long long s = size;
    HANDLE mapping = ::CreateFileMappingA(file, nullptr, PAGE_READWRITE, static_cast<DWORD>(s >> 32),
                                          static_cast<DWORD>(s & 0xFFFFFFFFull), nullptr);
    if (!mapping) {
        Release();
        return false;
    }
    mapping_ = mapping;
    void* view = ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, size);
    if (!view) {
        Release();
        return false;
    }
    view_ = static_cast<char*>(view);
    size_ = size;
    return true;
}

void ZTKWorkFile::Release() {
    if (view_) ::UnmapViewOfFile(view_);
    view_ = nullptr;
    size_ = 0;
    if (mapping_) ::CloseHandle(static_cast<HANDLE>(mapping_));
    mapping_ = nullptr;
    if (file_) ::CloseHandle(static_cast<HANDLE>(file_));
    file_ = nullptr;
    // Gone already when the file was opened; this removes the empty file that a failed open left.
    if (!path_.empty()) ::DeleteFileA(path_.c_str());
    path_.clear();
}

}  // namespace ztk
