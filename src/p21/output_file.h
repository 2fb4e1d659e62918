// The output Part 21 text file: the header written at open and every instance line after it.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace ztk {

struct ZTKInstanceText;

// The text of one instance line as it is built: a growing buffer whose appends are inline, so
// that the many short pieces of a line cost no library call each. Kept by the output file and
// reused for every line, so that writing does not allocate once it has grown.
class ZTKLineText {
public:
    ZTKLineText() = default;
    ZTKLineText(const ZTKLineText&) = delete;
    ZTKLineText& operator=(const ZTKLineText&) = delete;
    ZTKLineText& operator=(std::string_view text) {
        clear();
        Append(text);
        return *this;
    }

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::string_view view() const { return std::string_view(data_, size_); }
    void clear() { size_ = 0; }

    void Append(char c) {
        if (size_ == capacity_) Grow(1);
        data_[size_++] = c;
    }
    void Append(const char* text, std::size_t length) {
        std::memcpy(Room(length), text, length);
        size_ += length;
    }
    void Append(std::string_view text) { Append(text.data(), text.size()); }
    // Room for `length` more bytes, where the caller writes; Commit then takes what it wrote.
    char* Room(std::size_t length) {
        if (length > capacity_ - size_) Grow(length);
        return data_ + size_;
    }
    void Commit(std::size_t length) { size_ += length; }
    // A text that the value writers may reuse while they compose lines, so that formatting a
    // number does not allocate each time.
    std::string& Scratch() { return scratch_; }

private:
    void Grow(std::size_t more);

    static constexpr std::size_t kInPlace = 256;
    char inPlace_[kInPlace];
    char* data_ = inPlace_;
    std::size_t size_ = 0;
    std::size_t capacity_ = kInPlace;
    std::unique_ptr<char[]> heap_;
    std::string scratch_;
};

// The header fields, written on writing and filled on reading.
struct ZTKFileHeaderInfo {
    std::string fileName;
    int level = -1;
    int mode = -1;
    std::string author;
    std::string organization;
    std::string preprocessorVersion;
    std::string originatingSystem;
    int headerFlag = 0;  // reading: 1 a TALVEK header, -1 a foreign one
};

// The part of a path after its last separator (the whole path when it has none). The path is
// walked character by character in CP932, so the second byte of a double-byte character is never
// taken for a separator.
std::string_view ZTKFileNamePart(std::string_view path, char separator);

// The separator of file names on this platform.
#ifdef _WIN32
inline constexpr char kZTKPathSeparator = '\\';
#else
inline constexpr char kZTKPathSeparator = '/';
#endif

// The id of the millimetre length unit, which every length measure refers to.
inline constexpr int kZTKLengthUnitId = 10;

// The output text file. Every '\n' written becomes "\r\n" on disk. A failed write is remembered:
// every later write fails too, and Close reports it.
class ZTKPart21FileC {
public:
    ZTKPart21FileC() = default;
    virtual ~ZTKPart21FileC() = default;
    ZTKPart21FileC(const ZTKPart21FileC&) = delete;
    ZTKPart21FileC& operator=(const ZTKPart21FileC&) = delete;

    // Reading operations, overridden by the reading file; here they do nothing.
    virtual int ReadHeader(ZTKFileHeaderInfo*) { return 1; }
    virtual int ReadInstance(ZTKInstanceText*) { return 1; }

    // Creates or empties the file, held exclusively while it is written unless exclusive is false
    // (for a reader that must see it before close).
    ZTKFileError Open(const char* path, bool exclusive = true) { return out_.Open(path, exclusive); }
    bool IsOpen() const { return out_.IsOpen(); }

    // Writes the header section and the opening of the data section, then, in modes 0 and 2,
    // the length-unit instance #10; flushed, so that a failure shows here. False when a byte
    // could not be written (nothing is recorded here).
    bool WriteHeader(const ZTKFileHeaderInfo& header);
    // Writes the length-unit instance #10 unless the file holds it already (a header in mode 1
    // leaves it to the first instance that refers to it): 0, or kDiskWriteFailed (recorded).
    int WriteLengthUnit();

    // Writes text as it is; false when a byte could not be written.
    bool WriteString(std::string_view text) { return out_.Write(text.data(), text.size()); }

    // The line buffer that instance lines are built in, emptied; reused for every line so that
    // writing does not allocate once the buffer has grown.
    ZTKLineText& StartLine() {
        line_.clear();
        return line_;
    }
    // Writes the line buffer: 0, or kDiskWriteFailed (recorded) when a byte could not be written.
    int WriteLine();

    bool Flush() { return out_.Flush(); }
    // Flushes and closes; false when any byte of the file could not be written.
    bool Close();
    bool failed() const { return out_.failed(); }

private:
    ZTKTextOutFile out_;
    ZTKLineText line_;
    bool lengthUnitWritten_ = false;
};

}  // namespace ztk
