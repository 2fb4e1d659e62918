/*
 * Opens files by descriptor first, where flags and errno are at hand, then wraps the descriptor in
 * a C stream that owns it.
 */
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text_file.h"

namespace ztk {

namespace {
// ENOTDIR means that a folder part of the path is no folder, so it counts as missing.
ZTKFileError CauseOf(int e) { return (e == ENOENT || e == ENOTDIR) ? ZTKFileError::NotFound : ZTKFileError::OpenFailed; }
}  // namespace

// POSIX has no share modes; exclusive use is the caller's convention there.
std::FILE* ZTKPlatformOpenWrite(const char* path, bool, ZTKFileError* err) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        *err = CauseOf(errno);
        return nullptr;
    }
    std::FILE* fp = ::fdopen(fd, "wb");
    // A failed fdopen leaves the descriptor open, so it is closed here.
    if (!fp) {
        ::close(fd);
        *err = ZTKFileError::OpenFailed;
    }
    return fp;
}

std::FILE* ZTKPlatformOpenRead(const char* path, ZTKFileError* err) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *err = CauseOf(errno);
        return nullptr;
    }
    struct stat st;
    // POSIX lets a directory be opened for reading, so it is refused here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        *err = ZTKFileError::OpenFailed;
        return nullptr;
    }
    std::FILE* fp = ::fdopen(fd, "rb");
    if (!fp) {
        ::close(fd);
        *err = ZTKFileError::OpenFailed;
    }
    return fp;
}

bool ZTKFileExists(const char* path) {
    struct stat st;
    // stat follows links, so a link to a regular file counts.
    return path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace ztk
