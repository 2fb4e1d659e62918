// The input Part 21 file: header and instance lines.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "p21/output_file.h"
#include "platform/text_file.h"

namespace ztk {

class CZTKHeaderLex;
struct ZTKInstanceRecord;

// The file opened for reading. It reads through its own buffer; the writing side of its base is
// not used.
class ZTKPart21FileExC : public ZTKPart21FileC {
public:
    ZTKPart21FileExC() = default;
    ~ZTKPart21FileExC() override { CloseRead(); }

    // Opens the file for reading: None, NotFound or OpenFailed.
    ZTKFileError OpenRead(const char* path);
    void CloseRead();
    // Frees the read buffer and the instance text once the whole file has been read; the file
    // itself stays open until CloseRead.
    void ReleaseBuffers();
    // The length of the file in bytes when it was opened; -1 when unknown.
    long long GetLength() const { return length_; }

    // Reads the header: 1 read (a TALVEK header, or one without FILE_DESCRIPTION), 0 a foreign
    // header, -1 no record given, -2 malformed after the HEADER keyword, -3 empty or malformed
    // before it.
    int ReadHeader(ZTKFileHeaderInfo* info) override;
    // Reads the next instance text: 1 a record was read, -2 a text that is no instance (skipped),
    // -1 the end of the file after at least one instance text, -3 the end before any.
    int ReadInstance(ZTKInstanceRecord* record) override;
    // The parameters of one header entity, up to the next ";": quoted strings (bodies as they
    // stand) and words, nested lists flattened, comments passed over.
    static void GetHeaderParams(CZTKHeaderLex& lex, std::vector<std::string>& out);

    // The number of instance texts begun (texts that start with "#").
    int GetInstanceTextCount() const { return begun_; }

private:
    // The next line without its line end; the view lasts until the next call. False at the end.
    bool ReadLine(std::string_view& line);
    // Removes the comments of a line (reading further lines while a comment goes on); inString is
    // whether the line begins inside a string. The result is trimmed.
    std::string StripComment(std::string_view line, bool inString);
    // Whether the end of the instance text gathered so far lies inside a string.
    bool InstanceEndsInString();
    int ParseInstance(std::string_view text, ZTKInstanceRecord* record);

    std::FILE* fp_ = nullptr;
    long long length_ = -1;
    struct FreeDeleter {
        void operator()(char* p) const { std::free(p); }
    };
    // Grown with realloc, which can move a large block without a second copy of it.
    std::unique_ptr<char, FreeDeleter> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;  // unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    bool eof_ = false;

    std::string instance_;  // the instance text being joined
    std::size_t quoteScanned_ = 0;
    bool quoteOpen_ = false;
    int begun_ = 0;
};

}  // namespace ztk
