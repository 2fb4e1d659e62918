#include "platform/text_file.h"

#include <cstring>
#include <ctime>
#include <vector>

namespace ztk {

ZTKTextOutFile::~ZTKTextOutFile() { Close(); }

ZTKFileError ZTKTextOutFile::Open(const char* path, bool exclusive) {
    Close();
    failed_ = false;
    if (!path) return ZTKFileError::OpenFailed;
    ZTKFileError err = ZTKFileError::None;
    fp_ = ZTKPlatformOpenWrite(path, exclusive, &err);
    return fp_ ? ZTKFileError::None : err;
}

bool ZTKTextOutFile::Write(const char* text, std::size_t length) {
    if (!fp_ || failed_) {
        failed_ = true;
        return false;
    }
    // Line feeds become CR LF; runs without one go out in a single call.
    const char* p = text;
    const char* end = text + length;
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* stop = nl ? nl : end;
        std::size_t n = static_cast<std::size_t>(stop - p);
        if (n && std::fwrite(p, 1, n, fp_) != n) {
            failed_ = true;
            return false;
        }
        if (nl) {
            if (std::fwrite("\r\n", 1, 2, fp_) != 2) {
                failed_ = true;
                return false;
            }
            p = nl + 1;
        } else {
            p = end;
        }
    }
    return true;
}

bool ZTKTextOutFile::Flush() {
    if (!fp_) return false;
    if (std::fflush(fp_) != 0) failed_ = true;
    return !failed_;
}

bool ZTKTextOutFile::Close() {
    if (!fp_) return !failed_;
    if (std::fflush(fp_) != 0) failed_ = true;
    if (std::fclose(fp_) != 0) failed_ = true;
    fp_ = nullptr;
    return !failed_;
}

ZTKFileError ZTKReadWholeFile(const char* path, std::string& out) {
    out.clear();
    ZTKFileError err = ZTKFileError::None;
    std::FILE* fp = path ? ZTKPlatformOpenRead(path, &err) : nullptr;
    if (!fp) return path ? err : ZTKFileError::OpenFailed;
    char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) out.append(buf, n);
    bool bad = std::ferror(fp) != 0;
    std::fclose(fp);
    return bad ? ZTKFileError::OpenFailed : ZTKFileError::None;
}

std::string ZTKLocalTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tmv{};
#if defined(_WIN32)
    localtime_s(&tmv, &now);
#else
    localtime_r(&now, &tmv);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tmv);
    return buf;
}

void ZTKWriteStdErr(const char* text) {
    std::fputs(text ? text : "", stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

}  // namespace ztk
