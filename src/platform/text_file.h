// Text files of our own: what the library writes and reads as text goes through here, so that
// every line feed written becomes CR LF on disk on every platform, and reading removes them again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace ztk {

// The size of the output files' buffer: the disk is written in blocks of this size.
inline constexpr std::size_t kZTKTextOutBufferSize = std::size_t{1} << 18;

// Why a file operation failed, in the terms the callers report.
enum class ZTKFileError { None, NotFound, OpenFailed, WriteFailed };

// An output text file. Writes are buffered and reach the disk in blocks of kZTKTextOutBufferSize
// bytes, at Flush and at Close; a failed write is remembered (failed()) and every later write
// fails too, so a caller can test once at the end or at each line.
class ZTKTextOutFile {
public:
    ZTKTextOutFile() = default;
    ~ZTKTextOutFile();
    ZTKTextOutFile(const ZTKTextOutFile&) = delete;
    ZTKTextOutFile& operator=(const ZTKTextOutFile&) = delete;

    // Creates or empties the file. With exclusive set, no other process may open it while it is
    // open (where the platform can say so). Returns None, NotFound (the folder does not exist) or
    // OpenFailed.
    ZTKFileError Open(const char* path, bool exclusive = false);
    bool IsOpen() const { return fp_ != nullptr; }
    // Writes text; each '\n' becomes "\r\n". Returns false when any byte could not be written.
    bool Write(const char* text, std::size_t length);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    bool Flush();
    // Flushes and closes; false when a byte could not be written.
    bool Close();
    bool failed() const { return failed_; }

private:
    // Sends the buffered bytes to the stream; false when a byte could not be written.
    bool Drain();

    std::FILE* fp_ = nullptr;
    bool failed_ = false;
    // The bytes converted for the disk (CR LF line ends), sent in large writes; kept after a close
    // for the next file that this object opens.
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

// The platform's file opening, in text_file_posix.cpp / text_file_win32.cpp: opens for binary
// writing (the file is created or emptied) or reading; on failure returns null and sets err.
std::FILE* ZTKPlatformOpenWrite(const char* path, bool exclusive, ZTKFileError* err);
std::FILE* ZTKPlatformOpenRead(const char* path, ZTKFileError* err);


// Whether a path names an existing regular file.
bool ZTKFileExists(const char* path);

// The local time as "YYYY-MM-DDTHH:MM:SS".
std::string ZTKLocalTimeStamp();

// Writes a text and a line end to the standard error stream.
void ZTKWriteStdErr(const char* text);

}  // namespace ztk
