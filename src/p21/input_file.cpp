#include "p21/input_file.h"

#include <climits>
#include <new>
#include <cstring>

#include "base/text_util.h"
#include "p21/byte_blocks.h"
#include "p21/header_lex.h"
#include "p21/instance_table.h"
#include "p21/split_params.h"
#include "p21/text_forms.h"

namespace ztk {

namespace {

constexpr std::size_t kFirstBufferSize = 256 * 1024;

// A set of bytes, looked up by value.
struct StopBytes {
    bool stop[256] = {};
    constexpr explicit StopBytes(const char* bytes) {
        for (const char* p = bytes; *p; ++p) stop[static_cast<unsigned char>(*p)] = true;
    }
    constexpr bool operator[](unsigned char c) const { return stop[c]; }
};
// The bytes at which the statement scanner must look, outside strings and inside them.
constexpr StopBytes kPlainStop("'; \t\r\n\v\f/");
constexpr StopBytes kStringStop("'\r\n");
constexpr StopBytes kSpaces(" \t\r\n\v\f");

// The bytes that separate tokens outside strings: blanks, tabs and line ends.
bool IsSpace(char c) { return kSpaces[static_cast<unsigned char>(c)]; }

#if defined(ZTK_BYTE_BLOCKS)
// Sixteen bytes at a time where the processor has the instructions: a block's bits mark its bytes
// that are c, or (Blanks) that are " " or 0x09 to 0x0D, or (Below21) that are below 0x21.
inline __m128i Below21(__m128i v) { return _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x20)), v); }
inline __m128i Blanks(__m128i v) {
    const __m128i shifted = _mm_sub_epi8(v, _mm_set1_epi8(0x09));
    return _mm_or_si128(ZTKBytesAre(v, ' '), _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(0x04)), shifted));
}
// The bytes of a block that may be stop bytes: outside strings every byte below 0x21 counts as
// well, so that the exact tables above decide for those.
inline unsigned BlockFlags(const unsigned char* p, bool inString) {
    const __m128i v = ZTKLoadBlock(p);
    const __m128i quotes = ZTKBytesAre(v, '\'');
    if (inString) {
        return ZTKBlockBits(_mm_or_si128(quotes, _mm_or_si128(ZTKBytesAre(v, '\r'), ZTKBytesAre(v, '\n'))));
    }
    const __m128i ends = _mm_or_si128(ZTKBytesAre(v, ';'), ZTKBytesAre(v, '/'));
    return ZTKBlockBits(_mm_or_si128(_mm_or_si128(quotes, Below21(v)), ends));
}

// A block of a statement as the scanner sees it. The quotes of a block tell, by the parity of the
// quotes up to each byte, which bytes are inside strings, given whether the block starts inside
// one, so that no byte needs to be looked at alone.
struct BlockBits {
    unsigned inside;    // opening quotes and the bytes inside strings (a closing quote is not)
    unsigned ends;      // ";" outside strings
    unsigned comments;  // "/" outside strings, where a comment may begin
    unsigned dropped;   // what the plain form drops: blanks outside strings, line ends inside them
    bool EndsInString() const { return (inside >> 15) != 0; }
};
BlockBits ReadBlock(const unsigned char* p, bool inString) {
    const __m128i v = ZTKLoadBlock(p);
    const unsigned inside = ZTKInsideStrings(ZTKBlockBits(ZTKBytesAre(v, '\'')), inString);
    const unsigned lineEnds = ZTKBlockBits(_mm_or_si128(ZTKBytesAre(v, '\r'), ZTKBytesAre(v, '\n')));
    return BlockBits{inside, ZTKBlockBits(ZTKBytesAre(v, ';')) & ~inside,
                     ZTKBlockBits(ZTKBytesAre(v, '/')) & ~inside,
                     (ZTKBlockBits(Blanks(v)) & ~inside) | (lineEnds & inside)};
}

// Passes over a statement block by block. True, with n at the statement's ";", when it ends within
// b[n, size) with no "/" outside strings before it. False, with n and inString as they are at the
// start of the block that holds such a "/", or at the last whole block of b, where the byte-wise
// scan goes on. plain becomes false at a byte the plain form drops (see PlainStatement), as the
// byte-wise scan has it.
bool PassBlocks(const unsigned char* b, std::size_t size, std::size_t& n, bool& inString, bool& plain) {
    while (n + 16 <= size) {
        const BlockBits block = ReadBlock(b + n, inString);
        if (block.ends) {
            const unsigned before = (block.ends & (0u - block.ends)) - 1;
            if (block.comments & before) return false;
            if (block.dropped & before) plain = false;
            n += ZTKLowestBit(block.ends);
            return true;
        }
        if (block.comments) return false;
        if (block.dropped) plain = false;
        inString = block.EndsInString();
        n += 16;
    }
    return false;
}
#endif

// The first byte of b at or after n and before limit that is a stop byte outside strings
// (inString false, kPlainStop) or inside them (kStringStop); limit when there is none.
std::size_t FindStop(const unsigned char* b, std::size_t n, std::size_t limit, bool inString) {
    const StopBytes& stop = inString ? kStringStop : kPlainStop;
#if defined(ZTK_BYTE_BLOCKS)
    for (bool flagged = true; flagged;) {
        flagged = false;
        while (n + 16 <= limit) {
            if (const unsigned bits = BlockFlags(b + n, inString)) {
                n += ZTKLowestBit(bits);
                flagged = true;
                break;
            }
            n += 16;
        }
        if (flagged) {
            if (stop[b[n]]) return n;
            ++n;  // a control byte, which the flags take for a blank
        }
    }
#endif
    while (n < limit && !stop[b[n]]) ++n;
    return n;
}

// Punctuation next to which a space separates nothing.
bool IsDelimiter(char c) { return c == '(' || c == ')' || c == ',' || c == ';' || c == '='; }

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// A positive decimal id that fits an int; 0 for anything else (no digits, other characters, too
// large).
int ParseId(std::string_view s) {
    if (s.empty()) return 0;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
        if (v > INT_MAX) return 0;
    }
    return static_cast<int>(v);
}

// The plain form of a statement, the one every later reader of its text relies on: comments
// removed; outside strings, blanks, tabs and line ends dropped, but for one blank kept between two
// tokens that would otherwise run together (a comment counts as such a space); inside strings line
// ends dropped (they are where a writer broke the line, not part of the text) and every other byte
// kept. So "#1 = A ( 'x y' , ( 1. , 2. ) ) " becomes "#1=A('x y',(1.,2.))". A statement that is
// already plain is left as it is by the scanner.
void PlainStatement(std::string_view raw, std::string& out) {
    // The plain form is never longer than the statement (a blank it keeps stands for at least one
    // byte dropped), so it is written into room taken at once.
    out.resize(raw.size());
    char* const first = &out[0];
    char* o = first;
    const auto put = [&o](const char* p, std::size_t n) {
        if (n) std::memcpy(o, p, n);
        o += n;
    };
    const unsigned char* b = reinterpret_cast<const unsigned char*>(raw.data());
    const std::size_t size = raw.size();
    bool inString = false;
    bool space = false;  // a blank or a comment outside strings since the last byte kept
    std::size_t i = 0;
    // A blank, when one is kept, goes before the first byte kept after a run of dropped ones.
    const auto keep = [&](const char* p, std::size_t n) {
        if (space && o != first && !IsDelimiter(o[-1]) && !IsDelimiter(*p)) *o++ = ' ';
        space = false;
        put(p, n);
    };
    while (i < size) {
        if (inString) {
            const std::size_t j = FindStop(b, i, size, true);
            put(raw.data() + i, j - i);
            if (j >= size) break;
            i = j + 1;
            if (raw[j] == '\'') {
                *o++ = '\'';
                inString = false;  // a doubled quote opens the string again at once
            }
            continue;
        }
        const char c = raw[i];
        if (c == '/' && i + 1 < size && raw[i + 1] == '*') {
            const std::size_t close = raw.find("*/", i + 2);
            i = close == std::string_view::npos ? size : close + 2;
            space = true;
            continue;
        }
        if (IsSpace(c)) {
            space = true;
            ++i;
            continue;
        }
        if (c == '\'') {
            keep(raw.data() + i, 1);
            inString = true;
            ++i;
            continue;
        }
        const std::size_t j = FindStop(b, i + 1, size, false);
        keep(raw.data() + i, j - i);
        i = j;
    }
    out.resize(static_cast<std::size_t>(o - first));
}

}  // namespace

ZTKFileError ZTKPart21FileExC::OpenRead(const char* path) {
    CloseRead();
    if (!path) return ZTKFileError::OpenFailed;
    ZTKFileError err = ZTKFileError::None;
    fp_ = ZTKPlatformOpenRead(path, &err);
    if (!fp_) return err == ZTKFileError::None ? ZTKFileError::OpenFailed : err;
#if defined(_WIN32)
    if (_fseeki64(fp_, 0, SEEK_END) == 0) length_ = _ftelli64(fp_);
    _fseeki64(fp_, 0, SEEK_SET);
#else
    if (fseeko(fp_, 0, SEEK_END) == 0) length_ = static_cast<long long>(ftello(fp_));
    fseeko(fp_, 0, SEEK_SET);
#endif
    buffer_.reset(static_cast<char*>(std::malloc(kFirstBufferSize)));
    if (!buffer_) {
        CloseRead();
        return ZTKFileError::OpenFailed;
    }
    capacity_ = kFirstBufferSize;
    begin_ = end_ = 0;
    read_ = 0;
    eof_ = false;
    begun_ = 0;
    section_ = Section::BeforeData;
    return ZTKFileError::None;
}

void ZTKPart21FileExC::ReleaseBuffers() {
    buffer_.reset();
    capacity_ = 0;
    std::string().swap(plain_);
    begin_ = end_ = 0;
    eof_ = true;
}

void ZTKPart21FileExC::CloseRead() {
    if (fp_) std::fclose(fp_);
    fp_ = nullptr;
    buffer_.reset();
    capacity_ = 0;
    std::string().swap(plain_);
    begin_ = end_ = 0;
    eof_ = true;
}

bool ZTKPart21FileExC::Fill() {
    if (eof_ || !fp_) return false;
    const std::size_t pending = end_ - begin_;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, pending);
        begin_ = 0;
        end_ = pending;
    }
    // A statement longer than the buffer doubles it, so one long statement costs linear time, but
    // never past what the rest of the file can hold.
    if (end_ == capacity_) {
        std::size_t grown = capacity_ * 2;
        if (length_ >= read_) {
            const unsigned long long rest = static_cast<unsigned long long>(length_ - read_);
            if (rest < grown - end_) grown = end_ + static_cast<std::size_t>(rest) + 1;
        }
        char* bigger = static_cast<char*>(std::realloc(buffer_.get(), grown));
        if (!bigger) throw std::bad_alloc();
        buffer_.release();
        buffer_.reset(bigger);
        capacity_ = grown;
    }
    const std::size_t got = std::fread(buffer_.get() + end_, 1, capacity_ - end_, fp_);
    end_ += got;
    read_ += static_cast<long long>(got);
    if (got == 0) eof_ = true;
    return got > 0;
}

bool ZTKPart21FileExC::NextStatement(std::string_view& out, bool& complete) {
    // The spaces between statements belong to none.
    for (;;) {
        if (begin_ >= end_ && !Fill()) return false;
        if (!IsSpace(buffer_.get()[begin_])) break;
        ++begin_;
    }
    // A statement ends at the first ";" outside strings and comments, wherever the lines end. A
    // statement without spaces outside strings, comments or line ends in strings (every line the
    // library writes but for its few instances over several lines) is already plain and is handed
    // out where it stands.
    bool inString = false;
    bool inComment = false;
    bool plain = true;
    complete = false;
    std::size_t n = 0;  // bytes of the statement scanned, from begin_
    // Looks at the byte c at n (next is the byte after it, or 0 at the end of the file): false at
    // the statement's ";".
    const auto step = [&](char c, char next) {
        if (inComment) {
            if (c == '*' && next == '/') {
                inComment = false;
                ++n;
            }
        } else if (inString) {
            if (c == '\'') {
                inString = false;
            } else if (c == '\r' || c == '\n') {
                plain = false;
            }
        } else if (c == '\'') {
            inString = true;
        } else if (c == ';') {
            complete = true;
            return false;
        } else if (c == '/' && next == '*') {
            inComment = true;
            plain = false;
            ++n;
        } else if (IsSpace(c)) {
            plain = false;
        }
        ++n;
        return true;
    };
    // Most statements end within the buffer with no comment before their end: blocks of bytes take
    // them at once, and the byte-wise scan below goes on where they stop.
#if defined(ZTK_BYTE_BLOCKS)
    complete = PassBlocks(reinterpret_cast<const unsigned char*>(buffer_.get() + begin_), end_ - begin_, n,
                          inString, plain);
#endif
    while (!complete) {
        const std::size_t avail = end_ - begin_;
        // One byte of look-ahead for "/*" and "*/", where the file has it.
        if (n + 1 >= avail) {
            if (Fill()) continue;
            if (n >= avail) break;
            if (!step(buffer_.get()[begin_ + n], '\0')) break;
            continue;
        }
        // Runs of bytes that change nothing are passed over at once, by blocks where they can be;
        // every other byte is looked at with the one after it.
        const unsigned char* b = reinterpret_cast<const unsigned char*>(buffer_.get() + begin_);
        const std::size_t last = avail - 1;
        bool more = true;
        while (more && n < last) {
            if (inComment) {
                while (n < last && b[n] != '*') ++n;
            } else {
                n = FindStop(b, n, last, inString);
            }
            if (n < last) more = step(static_cast<char>(b[n]), static_cast<char>(b[n + 1]));
        }
        if (!more) break;
    }
    const std::string_view raw(buffer_.get() + begin_, n);
    begin_ += complete ? n + 1 : n;
    if (plain) {
        out = raw;
    } else {
        PlainStatement(raw, plain_);
        out = plain_;
    }
    return complete || !out.empty();
}

void ZTKPart21FileExC::ShrinkBuffers() {
    if (plain_.capacity() > kFirstBufferSize) std::string().swap(plain_);
    const std::size_t pending = end_ - begin_;
    if (capacity_ <= kFirstBufferSize || pending > kFirstBufferSize || !buffer_) return;
    std::memmove(buffer_.get(), buffer_.get() + begin_, pending);
    begin_ = 0;
    end_ = pending;
    if (char* smaller = static_cast<char*>(std::realloc(buffer_.get(), kFirstBufferSize))) {
        buffer_.release();
        buffer_.reset(smaller);
        capacity_ = kFirstBufferSize;
    }
}

void ZTKPart21FileExC::NoteSection(std::string_view statement) {
    if (statement == "DATA" || statement.substr(0, 5) == "DATA(") {
        section_ = Section::InData;
    } else if (statement == "ENDSEC") {
        if (section_ == Section::InData) section_ = Section::AfterData;
    } else if (statement == "END-ISO-10303-21") {
        if (section_ == Section::AfterData) section_ = Section::Ended;
    }
}

bool ZTKPart21FileExC::GetHeaderParams(CZTKHeaderLex& lex, std::vector<HeaderParam>& out) {
    out.clear();
    int depth = 0;
    const auto current = [&out]() -> HeaderParam& {
        if (out.empty()) out.emplace_back();
        return out.back();
    };
    for (;;) {
        int t = lex.NextToken();
        if (t == ZTKTokEnd || t == ';') return true;
        if (t == ZTKTokQuoted || t == ZTKTokWord) {
            HeaderParam& p = current();
            if (p.items++ == 0) p.first = lex.GetTokenText();
        } else if (t == '(') {
            if (depth++ == 0) current();  // the first parameter, empty when the list is
        } else if (t == ')') {
            if (depth > 0) --depth;
        } else if (t == ',') {
            if (depth <= 1) {
                current();
                out.emplace_back();
            }
        } else if (t == ZTKTokCommentOpen) {
            while ((t = lex.NextToken()) != ZTKTokEnd && t != ZTKTokCommentClose) {
            }
            if (t == ZTKTokEnd) return false;
        } else if (t == ZTKTokLineComment) {
            while ((t = lex.NextToken()) != ZTKTokEnd && t != '\n') {
            }
            if (t == ZTKTokEnd) return false;
        }
    }
}

namespace {

// The most of a header text that is decoded: like every string value read, well beyond the 256
// bytes handed out, and a huge string in the header costs no more than this.
constexpr std::size_t kHeaderTextLimit = 4096;

// The decoded text of a header parameter's first string; empty for an empty list.
std::string HeaderText(const ZTKPart21FileExC::HeaderParam& p) {
    return p.items ? ZTKDecodeP21String(p.first, kHeaderTextLimit) : std::string();
}

}  // namespace

int ZTKPart21FileExC::ReadHeaderStatement(std::string_view statement, ZTKFileHeaderInfo* info, bool& afterHeader) {
    CZTKHeaderLex lex(statement);
    std::vector<HeaderParam> params;
    for (;;) {
        int t = lex.NextToken();
        if (t == ZTKTokEnd) return 1;
        if (t == ZTKTokHeader) {
            afterHeader = true;
        } else if (t == ZTKTokEndSec) {
            afterHeader = false;
        } else if (t == ZTKTokFileDescription || t == ZTKTokFileName) {
            const bool whole = GetHeaderParams(lex, params);
            const bool description = t == ZTKTokFileDescription;
            if (params.size() != (description ? 2u : 7u)) return afterHeader ? -2 : -3;
            if (description) {
                // The description is a list of strings: the first says level and mode.
                std::string text = HeaderText(params[0]);
                std::vector<std::string> words;
                ZTKSplitByDelimiter(text, ' ', words);
                if (words.size() < 3) return afterHeader ? -2 : -3;
                if (words[0] != "TALVEK") return 0;
                info->headerFlag = 1;
                for (const std::string& w : words) {
                    if (ZTKEqualsNoCase(w, "level1")) {
                        info->level = 1;
                    } else if (ZTKEqualsNoCase(w, "level2")) {
                        info->level = 2;
                    } else if (ZTKEqualsNoCase(w, "ambi_mode")) {
                        info->mode = 0;
                    } else if (ZTKEqualsNoCase(w, "feature_mode")) {
                        info->mode = 1;
                    } else if (ZTKEqualsNoCase(w, "AP202_mode")) {
                        info->mode = 2;
                    }
                }
            } else {
                // Author and organization are lists: their first strings are the texts. The
                // time stamp and the authorization are not used.
                info->fileName = HeaderText(params[0]);
                info->author = HeaderText(params[2]);
                info->organization = HeaderText(params[3]);
                info->preprocessorVersion = HeaderText(params[4]);
                info->originatingSystem = HeaderText(params[5]);
            }
            if (!whole) return 2;
        }
    }
}

int ZTKPart21FileExC::ReadHeader(ZTKFileHeaderInfo* info) {
    if (!info) return -1;
    // The header is every statement up to the first ENDSEC, so that a quoted "ENDSEC" (in an
    // author, say) does not end it. Each is looked at where it stands and none is kept: only the
    // decoded texts, each bounded, outlast it. Once the result is known, the rest of the header
    // is read without being looked at, so that the data section starts after it.
    std::string_view statement;
    bool complete = false;
    bool any = false;
    bool afterHeader = false;
    int result = 1;
    bool decided = false;
    while (NextStatement(statement, complete)) {
        any = true;
        if (!decided) {
            const int r = ReadHeaderStatement(statement, info, afterHeader);
            if (r != 1) {
                decided = true;
                result = r == 2 ? 1 : r;
            }
        }
        if (statement == "ENDSEC") break;
    }
    if (!any) return -3;
    return result;
}

int ZTKPart21FileExC::ReadInstance(ZTKInstanceText* record) {
    ShrinkBuffers();  // the last record's texts, in the buffers, have been taken
    // Nothing after END-ISO-10303-21 belongs to the file; a statement that the end of the file cut
    // short is not read (the file did not reach its end, which the load reports).
    std::string_view text;
    bool complete = false;
    if (section_ != Section::Ended && NextStatement(text, complete) && complete) {
        if (!text.empty() && text[0] == '#') {
            section_ = Section::InData;
            return ParseInstance(text, record);
        }
        NoteSection(text);
        return -2;
    }
    return begun_ > 0 ? -1 : -3;
}

int ZTKPart21FileExC::ParseInstance(std::string_view text, ZTKInstanceText* record) {
    if (text.empty() || text[0] != '#') return -2;
    ++begun_;
    // Nearly every instance starts "#", up to nine digits and "=", which reads as it stands; any
    // other start is taken apart by the general steps (which read that start alike).
    std::size_t eq = 1;
    int id = 0;
    for (; eq < text.size() && eq < 10 && text[eq] >= '0' && text[eq] <= '9'; ++eq) id = id * 10 + (text[eq] - '0');
    if (eq == 1 || eq >= text.size() || text[eq] != '=') {
        eq = text.find('=');
        if (eq == std::string_view::npos || eq < 2) return -2;
        id = ParseId(Trim(text.substr(1, eq - 1)));
    }
    if (id <= 0) return -2;
    std::string_view right = text.substr(eq + 1);
    if (!right.empty() && (IsSpace(right.front()) || IsSpace(right.back()))) right = Trim(right);
    std::size_t paren = right.find('(');
    if (right.empty() || paren == std::string_view::npos) return -2;
    if (!record) return -2;
    record->id = id;
    if (paren == 0) {
        record->entityName = ZTK_COMPLEX_INSTANCE;
        record->paramText = right;
    } else {
        record->entityName = right.substr(0, paren);
        record->paramText = right.substr(paren);
    }
    return 1;
}

}  // namespace ztk
