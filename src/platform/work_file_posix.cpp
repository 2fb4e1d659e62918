#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/work_file.h"

namespace ztk {

std::string ZTKTempDirectory() {
    const char* dir = std::getenv("TMPDIR");
    std::string d = (dir && *dir) ? dir : "/tmp";
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
}

bool ZTKWorkFile::Create(std::size_t size) {
    Release();
    if (size == 0) return false;
    std::string name = ZTKTempDirectory() + "/ZTKXXXXXX";
    std::vector<char> templ(name.begin(), name.end());
    templ.push_back('\0');
    // mkstemp creates the file exclusively (O_EXCL) with the mode 0600.
    int fd = ::mkstemp(templ.data());
    if (fd < 0) return false;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    fd_ = fd;
    path_ = templ.data();
    // The open descriptor (and later the mapping) keeps the file; without its name nothing is left
    // behind in the temporary directory, however the process ends.
    ::unlink(templ.data());
    // Reserve the blocks, so that a full disk shows here and not as a fault on a later write
    // through the mapping; a file system that cannot reserve gets a plain length.
    int r = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (r != 0 && (r != EOPNOTSUPP && r != EINVAL)) {
        Release();
        return false;
    }
    if (r != 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        Release();
        return false;
    }
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        Release();
        return false;
    }
    view_ = static_cast<char*>(view);
    size_ = size;
    return true;
}

void ZTKWorkFile::Release() {
    if (view_) ::munmap(view_, size_);
    view_ = nullptr;
    size_ = 0;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace ztk
