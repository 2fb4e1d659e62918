#include "p21/input_file.h"

#include <climits>
#include <new>
#include <cstring>

#include "core/text_util.h"
#include "p21/header_lex.h"
#include "p21/instance_table.h"
#include "p21/split_params.h"
#include "p21/text_forms.h"

namespace ztk {

namespace {

constexpr std::size_t kFirstBufferSize = 256 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string_view TrimRight(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1])) --e;
    return s.substr(0, e);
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

// Bytes the header lexer takes as part of a word.
bool IsWordByte(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    return (c >= 'A' && c <= 'z') || c == '_' || c == '$' || c == '.' || (c >= '0' && c <= '9');
}

// Scans text[from, end) with the string state open, and says whether it holds the keyword ENDSEC
// outside strings. The state is carried on to the next line.
bool HasEndSec(const std::string& text, std::size_t from, bool& open) {
    static const char kEndSec[] = "ENDSEC";
    const std::size_t n = sizeof kEndSec - 1;
    for (std::size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\'') {
            open = !open;
        } else if (!open && c == 'E' && text.compare(i, n, kEndSec) == 0 && (i == 0 || !IsWordByte(text[i - 1])) &&
                   (i + n >= text.size() || !IsWordByte(text[i + n]))) {
            return true;
        }
    }
    return false;
}

bool Contains(std::string_view s, const char* pair) { return s.find(pair) != std::string_view::npos; }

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
    eof_ = false;
    return ZTKFileError::None;
}

void ZTKPart21FileExC::ReleaseBuffers() {
    buffer_.reset();
    capacity_ = 0;
    std::string().swap(instance_);
    begin_ = end_ = 0;
    eof_ = true;
}

void ZTKPart21FileExC::CloseRead() {
    if (fp_) std::fclose(fp_);
    fp_ = nullptr;
    buffer_.reset();
    capacity_ = 0;
    std::string().swap(instance_);
    begin_ = end_ = 0;
    eof_ = true;
}

bool ZTKPart21FileExC::ReadLine(std::string_view& line) {
    std::size_t scanFrom = begin_;
    for (;;) {
        const char* base = buffer_.get();
        const void* nl = scanFrom < end_ ? std::memchr(base + scanFrom, '\n', end_ - scanFrom) : nullptr;
        if (nl) {
            std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nl) - base);
            std::size_t stop = at;
            if (stop > begin_ && base[stop - 1] == '\r') --stop;
            line = std::string_view(base + begin_, stop - begin_);
            begin_ = at + 1;
            return true;
        }
        if (eof_ || !fp_) {
            if (begin_ >= end_) return false;
            std::size_t stop = end_;
            if (stop > begin_ && base[stop - 1] == '\r') --stop;
            line = std::string_view(base + begin_, stop - begin_);
            begin_ = end_;
            return true;
        }
        // Keep the unfinished line at the front and fill the rest; a line longer than the buffer
        // doubles it, so one long line costs linear time.
        std::size_t pending = end_ - begin_;
        if (begin_ > 0) {
            std::memmove(buffer_.get(), base + begin_, pending);
            begin_ = 0;
            end_ = pending;
        }
        if (end_ == capacity_) {
            char* bigger = static_cast<char*>(std::realloc(buffer_.get(), capacity_ * 2));
            if (!bigger) throw std::bad_alloc();
            buffer_.release();
            buffer_.reset(bigger);
            capacity_ *= 2;
        }
        scanFrom = end_;
        std::size_t got = std::fread(buffer_.get() + end_, 1, capacity_ - end_, fp_);
        end_ += got;
        if (got == 0) eof_ = true;
    }
}

void ZTKPart21FileExC::GetHeaderParams(CZTKHeaderLex& lex, std::vector<std::string>& out) {
    out.clear();
    for (;;) {
        int t = lex.NextToken();
        if (t == ZTKTokEnd || t == ';') return;
        if (t == ZTKTokQuoted || t == ZTKTokWord) {
            out.push_back(lex.GetTokenText());
        } else if (t == ZTKTokCommentOpen) {
            while ((t = lex.NextToken()) != ZTKTokEnd && t != ZTKTokCommentClose) {
            }
            if (t == ZTKTokEnd) return;
        } else if (t == ZTKTokLineComment) {
            while ((t = lex.NextToken()) != ZTKTokEnd && t != '\n') {
            }
            if (t == ZTKTokEnd) return;
        }
    }
}

int ZTKPart21FileExC::ReadHeader(ZTKFileHeaderInfo* info) {
    if (!info) return -1;
    // The header runs up to the first line holding the keyword ENDSEC outside a string, so a
    // quoted "ENDSEC" (in an author, say) does not cut it.
    std::string header;
    bool open = false;
    std::string_view line;
    while (ReadLine(line)) {
        std::size_t from = header.size();
        header.append(Trim(line));
        if (HasEndSec(header, from, open)) break;
    }
    if (header.empty()) return -3;

    CZTKHeaderLex lex(std::move(header));
    bool afterHeader = false;
    std::vector<std::string> params;
    std::vector<std::string> words;
    for (;;) {
        int t = lex.NextToken();
        if (t == ZTKTokEnd) break;
        if (t == ZTKTokHeader) {
            afterHeader = true;
        } else if (t == ZTKTokEndSec) {
            afterHeader = false;
        } else if (t == ZTKTokFileDescription) {
            GetHeaderParams(lex, params);
            if (params.size() != 2) return afterHeader ? -2 : -3;
            ZTKSplitByDelimiter(params[0], ' ', words);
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
        } else if (t == ZTKTokFileName) {
            GetHeaderParams(lex, params);
            if (params.size() != 7) return afterHeader ? -2 : -3;
            info->fileName = ZTKDecodeP21String(params[0]);
            info->author = ZTKDecodeP21String(params[2]);
            info->organization = ZTKDecodeP21String(params[3]);
            info->preprocessorVersion = ZTKDecodeP21String(params[4]);
            info->originatingSystem = ZTKDecodeP21String(params[5]);
        }
    }
    return 1;
}

bool ZTKPart21FileExC::InstanceEndsInString() {
    for (std::size_t i = quoteScanned_; i < instance_.size(); ++i) {
        if (instance_[i] == '\'') quoteOpen_ = !quoteOpen_;
    }
    quoteScanned_ = instance_.size();
    return quoteOpen_;
}

std::string ZTKPart21FileExC::StripComment(std::string_view line, bool inString) {
    // The string state is followed from the start of the instance text, so "/*" inside a string
    // (a doubled quote keeps it open) never starts a comment. A comment ends at the first "*/"
    // after its "/*", on this line or a later one; at the end of the file it takes the rest.
    std::string out;
    std::string current(line);  // further lines replace the one the views point into
    std::size_t i = 0;
    std::size_t kept = 0;
    while (i < current.size()) {
        char c = current[i];
        if (c == '\'') {
            inString = !inString;
            ++i;
            continue;
        }
        if (inString || c != '/' || i + 1 >= current.size() || current[i + 1] != '*') {
            ++i;
            continue;
        }
        out.append(current, kept, i - kept);
        std::size_t close = current.find("*/", i + 2);
        while (close == std::string::npos) {
            std::string_view next;
            if (!ReadLine(next)) return std::string(Trim(out));
            current.assign(Trim(next));
            close = current.find("*/");
        }
        i = kept = close + 2;
    }
    out.append(current, kept, std::string::npos);
    return std::string(Trim(out));
}

int ZTKPart21FileExC::ReadInstance(ZTKInstanceRecord* record) {
    instance_.clear();
    quoteScanned_ = 0;
    quoteOpen_ = false;
    std::string stripped;
    std::string_view line;
    for (;;) {
        if (!ReadLine(line)) {
            if (instance_.empty()) return begun_ > 0 ? -1 : -3;
            break;  // an unfinished text at the end is parsed like any other
        }
        line = Trim(line);
        if (Contains(line, "/*")) {
            stripped = StripComment(line, InstanceEndsInString());
            line = stripped;
        }
        // The usual line holds one whole instance: parse it where it stands.
        if (instance_.empty() && !line.empty() && line.back() == ';') return ParseInstance(line, record);
        instance_.append(line);
        if (!instance_.empty() && instance_.back() == ';') break;
    }
    return ParseInstance(instance_, record);
}

int ZTKPart21FileExC::ParseInstance(std::string_view text, ZTKInstanceRecord* record) {
    while (!text.empty() && text.back() == ';') text.remove_suffix(1);
    if (text.empty() || text[0] != '#') return -2;
    ++begun_;
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos || eq < 2) return -2;
    int id = ParseId(Trim(text.substr(1, eq - 1)));
    if (id <= 0) return -2;
    std::string_view right = Trim(text.substr(eq + 1));
    std::size_t paren = right.find('(');
    if (right.empty() || paren == std::string_view::npos) return -2;
    if (!record) return -2;
    record->id = id;
    if (paren == 0) {
        record->entityName.assign(ZTK_COMPLEX_INSTANCE);
        record->paramText.assign(right);
    } else {
        std::string_view name = TrimRight(right.substr(0, paren));
        record->entityName.assign(name);
        record->paramText.assign(right.substr(paren));
    }
    record->kind = ZTKRecordKindOf(record->entityName);
    return 1;
}

}  // namespace ztk
