// A temporary work file mapped into memory: a writable store of a fixed size that lives as long as
// its owner and is removed with it. The file is created exclusively, readable and writable by its
// owner only, in the system's temporary directory, under a unique name beginning with "ZTK". A
// killed process leaves nothing behind: on POSIX the name is removed as soon as the file is open,
// on Windows the system deletes the file when its last handle closes.
#pragma once

#include <cstddef>
#include <string>

namespace ztk {

class ZTKWorkFile {
public:
    ZTKWorkFile() = default;
    ~ZTKWorkFile() { Release(); }
    ZTKWorkFile(const ZTKWorkFile&) = delete;
    ZTKWorkFile& operator=(const ZTKWorkFile&) = delete;

    // Creates the file with room for size bytes and maps all of it; false on any failure (what was
    // made is removed again). A size of 0 cannot be mapped and fails.
    bool Create(std::size_t size);
    // Unmaps, closes and deletes the file; nothing when none was made.
    void Release();

    char* data() const { return view_; }
    std::size_t size() const { return size_; }
    // The full path the file was created under (on POSIX no longer in the directory); empty when
    // none was made.
    const std::string& path() const { return path_; }

private:
    char* view_ = nullptr;
    std::size_t size_ = 0;
    std::string path_;
#if defined(_WIN32)
    void* file_ = nullptr;     // HANDLE of the file (null when none)
    void* mapping_ = nullptr;  // HANDLE of the mapping
#else
    int fd_ = -1;
#endif
};

// The system's temporary directory, without a trailing separator.
std::string ZTKTempDirectory();

}  // namespace ztk
