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
    if (!fp_) return err;
    // The stream's own buffer would only copy the blocks once more.
    std::setvbuf(fp_, nullptr, _IONBF, 0);
    return ZTKFileError::None;
}

bool ZTKTextOutFile::Write(const char* text, std::size_t length) {
    if (!fp_ || failed_) {
        failed_ = true;
        return false;
    }
    if (!buffer_) buffer_.reset(new char[kZTKTextOutBufferSize]);  // filled before it is read
    // Line feeds become CR LF while the text is copied into the buffer; a full buffer goes out
    // in one write.
    char* const buffer = buffer_.get();
    const char* p = text;
    const char* const end = text + length;
    while (p < end) {
        // Room for the longest piece below: a run and, after it, CR LF.
        if (kZTKTextOutBufferSize - used_ < 2 && !Drain()) return false;
        const std::size_t room = kZTKTextOutBufferSize - used_ - 1;  // one byte kept for the CR
        const std::size_t left = static_cast<std::size_t>(end - p);
        const std::size_t scan = left < room ? left : room;
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', scan));
        const std::size_t run = nl ? static_cast<std::size_t>(nl - p) : scan;
        std::memcpy(buffer + used_, p, run);
        used_ += run;
        p += run;
        if (nl) {
            buffer[used_++] = '\r';
            buffer[used_++] = '\n';
            ++p;
        }
    }
    return true;
}

bool ZTKTextOutFile::Drain() {
    if (used_ && !failed_ && std::fwrite(buffer_.get(), 1, used_, fp_) != used_) failed_ = true;
    used_ = 0;
    return !failed_;
}

bool ZTKTextOutFile::Flush() {
    if (!fp_) return false;
    Drain();
    if (std::fflush(fp_) != 0) failed_ = true;
    return !failed_;
}

bool ZTKTextOutFile::Close() {
    if (!fp_) return !failed_;
    Drain();
    if (std::fflush(fp_) != 0) failed_ = true;
    if (std::fclose(fp_) != 0) failed_ = true;
    fp_ = nullptr;
    return !failed_;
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
