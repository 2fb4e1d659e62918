/*
 * Opens files through Win32 handles, which allow share modes, and makes a C stream of each in
 * StreamOf. Ownership moves from handle to descriptor to stream, and a step that fails closes what
 * is held at that point and sets err.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/text_file.h"

namespace ztk {

namespace {

ZTKFileError CauseOf(DWORD e) {
    return (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) ? ZTKFileError::NotFound
                                                                    : ZTKFileError::OpenFailed;
}

// Hands a file handle over to a C stream; the stream owns it from then on.
std::FILE* StreamOf(HANDLE h, int flags, const char* mode, ZTKFileError* err) {
    // Binary mode keeps the runtime from adding a CR of its own, which would turn a written CR LF
    // into CR CR LF.
    int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(h);
        *err = ZTKFileError::OpenFailed;
        return nullptr;
    }
    std::FILE* fp = ::_fdopen(fd, mode);
    // The descriptor owns the handle by now, so _close releases both; CloseHandle as well would
    // close it twice.
    if (!fp) {
        ::_close(fd);
        *err = ZTKFileError::OpenFailed;
    }
    return fp;
}

}  // namespace

// Without exclusive use, others may read and write the file while it is open, as on POSIX.
std::FILE* ZTKPlatformOpenWrite(const char* path, bool exclusive, ZTKFileError* err) {
    DWORD share = exclusive ? 0 : (FILE_SHARE_READ | FILE_SHARE_WRITE);
    HANDLE h = ::CreateFileA(path, GENERIC_WRITE, share, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *err = CauseOf(::GetLastError());
        return nullptr;
    }
    return StreamOf(h, _O_WRONLY, "wb", err);
}

std::FILE* ZTKPlatformOpenRead(const char* path, ZTKFileError* err) {
    DWORD attrs = ::GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so it is ruled out first; a
    // missing path then goes on to CreateFileA, whose error gives NotFound.
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        *err = ZTKFileError::OpenFailed;
        return nullptr;
    }
    HANDLE h = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *err = CauseOf(::GetLastError());
        return nullptr;
    }
    return StreamOf(h, _O_RDONLY, "rb", err);
}

bool ZTKFileExists(const char* path) {
    if (!path) return false;
    DWORD attrs = ::GetFileAttributesA(path);
    return attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace ztk
