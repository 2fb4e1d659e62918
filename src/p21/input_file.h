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
struct ZTKInstanceText;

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
    // Reads the next instance text: 1 a record was read (its texts last until the next read), -2
    // a text that is no instance (skipped), -1 the end of the file after at least one instance
    // text, -3 the end before any.
    int ReadInstance(ZTKInstanceText* record) override;
    // One parameter of a header entity: how many strings and words it holds (one for a plain
    // value, every item of a list, nested lists flattened) and the first of them, its body as it
    // stands in the text that the lexer reads.
    struct HeaderParam {
        std::string_view first;
        std::size_t items = 0;
    };
    // The parameters of one header entity, up to the next ";": commas at the top of its list part
    // them; comments are passed over. False when a comment ran on to the end of the text.
    static bool GetHeaderParams(CZTKHeaderLex& lex, std::vector<HeaderParam>& out);

    // Gives back what one long statement made the buffers grow to, once it has been taken: the
    // texts of the last record read are then no longer valid.
    void ShrinkBuffers();

    // Whether the exchange structure ended as it must: the data section closed by ENDSEC and
    // then END-ISO-10303-21, each with its ";". False for a file cut short.
    bool ReachedEnd() const { return section_ == Section::Ended; }

private:
    enum class Section { BeforeData, InData, AfterData, Ended };

    // The next statement: the text up to a ";" outside strings and comments, without the ";",
    // in its plain form (see input_file.cpp). complete says whether the ";" was found (else the
    // file ended first). The view lasts until the next call. False at the end of the file.
    bool NextStatement(std::string_view& out, bool& complete);
    // Moves the unread bytes to the front of the buffer and reads more behind them, doubling the
    // buffer when they fill it. False when the file has nothing more.
    bool Fill();
    // Follows the section keywords of the data part.
    void NoteSection(std::string_view statement);
    // Reads the header entities of one statement into info: 1 go on, 0 a foreign header, -2 or
    // -3 malformed (as ReadHeader), 2 nothing more of the header is to be read (a comment ran on
    // to its end). afterHeader follows the HEADER and ENDSEC keywords.
    static int ReadHeaderStatement(std::string_view statement, ZTKFileHeaderInfo* info, bool& afterHeader);
    int ParseInstance(std::string_view text, ZTKInstanceText* record);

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
    long long read_ = 0;  // bytes read from the file
    bool eof_ = false;

    std::string plain_;  // a statement rewritten in its plain form
    int begun_ = 0;
    Section section_ = Section::BeforeData;
};

}  // namespace ztk
