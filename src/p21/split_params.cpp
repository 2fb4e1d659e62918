#include "p21/split_params.h"

#include <cstring>

#include "base/text_util.h"

namespace ztk {

namespace {

// The classes of bytes the splitters act on; every other byte is plain and stepped over in a
// tight loop. A CP932 lead byte starts a double-byte character whose second byte may be any of
// the others, so the character is stepped over whole.
enum ByteClass : unsigned char { kPlain, kQuote, kOpen, kClose, kComma, kLead, kEnd };

struct ByteClasses {
    unsigned char outside[256] = {};     // outside strings
    unsigned char terminated[256] = {};  // the same where a NUL ends the text
    unsigned char inside[256] = {};      // inside a string, where only the quote and lead bytes count
    constexpr ByteClasses() {
        for (int b = 0; b < 256; ++b) {
            if (ZTKIsCp932LeadByte(static_cast<unsigned char>(b))) outside[b] = inside[b] = kLead;
        }
        outside[static_cast<unsigned char>('\'')] = inside[static_cast<unsigned char>('\'')] = kQuote;
        outside[static_cast<unsigned char>('(')] = kOpen;
        outside[static_cast<unsigned char>(')')] = kClose;
        outside[static_cast<unsigned char>(',')] = kComma;
        for (int b = 0; b < 256; ++b) terminated[b] = outside[b];
        terminated[0] = kEnd;
    }
};
constexpr ByteClasses kClasses;

bool IsBlankOnly(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

void CopyOut(const ZTKViewList& views, std::vector<std::string>& out) {
    out.clear();
    out.reserve(views.size());
    for (std::string_view v : views) out.emplace_back(v);
}

// The length of the CP932 character whose lead byte stands at i (a lead byte at the very end
// counts alone).
std::size_t LeadStep(std::size_t i, std::size_t n) { return i + 1 < n ? 2 : 1; }

// The position just past the string whose opening quote stands at i, or n when it does not
// close. A doubled quote closes the string and opens the next at once, which comes to the same.
std::size_t SkipString(const unsigned char* p, std::size_t i, std::size_t n) {
    ++i;
    for (;;) {
        while (i < n && kClasses.inside[p[i]] == kPlain) ++i;
        if (i >= n) return n;
        if (p[i] == '\'') return i + 1;
        i += LeadStep(i, n);
    }
}

// The next byte at or after i that is not plain outside strings, or n. Where a NUL follows the
// text, it ends the run there, so the bytes are not counted against the end.
// Numbers and names are long runs of plain bytes, so the loop takes four bytes a turn, each still
// tested in order: it reads no byte past the first that stops it.
template <bool kTerminated>
std::size_t NextStop(const unsigned char* p, std::size_t i, std::size_t n) {
    const unsigned char* classes = kTerminated ? kClasses.terminated : kClasses.outside;
    if constexpr (!kTerminated) {
        for (; i + 4 <= n; i += 4) {
            if (classes[p[i]] != kPlain) return i;
            if (classes[p[i + 1]] != kPlain) return i + 1;
            if (classes[p[i + 2]] != kPlain) return i + 2;
            if (classes[p[i + 3]] != kPlain) return i + 3;
        }
        while (i < n && classes[p[i]] == kPlain) ++i;
        return i;
    }
    for (;; i += 4) {
        if (classes[p[i]] != kPlain) return i;
        if (classes[p[i + 1]] != kPlain) return i + 1;
        if (classes[p[i + 2]] != kPlain) return i + 2;
        if (classes[p[i + 3]] != kPlain) return i + 3;
    }
}

// The splitters ask the cursor for the parentheses and commas outside strings, one after the
// other, each with its class (n when there is none left); it steps over strings and double-byte
// characters. The class that stopped the run is the one acted on, so each stop is classed once.
template <bool kTerminated>
class ByteCursor {
public:
    ByteCursor(const unsigned char* text, std::size_t length) : p_(text), n_(length) {}
    std::size_t Next(unsigned char* cls) {
        const unsigned char* classes = kTerminated ? kClasses.terminated : kClasses.outside;
        std::size_t i = pos_;
        for (;;) {
            i = NextStop<kTerminated>(p_, i, n_);
            if (!kTerminated && i >= n_) return pos_ = n_;
            switch (const unsigned char c = classes[p_[i]]) {
            case kOpen:
            case kClose:
            case kComma: *cls = c; pos_ = i + 1; return i;
            case kQuote: i = SkipString(p_, i, n_); break;
            case kLead: i += LeadStep(i, n_); break;
            default:  // the NUL after the text, or one inside it
                if (i >= n_) return pos_ = n_;
                ++i;
            }
        }
    }

private:
    const unsigned char* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

template <class Cursor, class Out>
int AppendParams(std::string_view text, Out& out) {
    const std::size_t first = out.size();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    Cursor cursor(p, n);
    int depth = 0;
    std::size_t start = 0;
    bool closed = false;
    unsigned char c = kPlain;
    for (std::size_t i = cursor.Next(&c); i < n; i = cursor.Next(&c)) {
        if (c == kOpen) {
            if (++depth == 1) start = i + 1;
        } else if (c == kComma) {
            if (depth == 1) {
                out.push_back(std::string_view(text.data() + start, i - start));
                start = i + 1;
            }
        } else if (--depth < 1) {  // the closing parenthesis
            out.push_back(std::string_view(text.data() + start, i - start));
            closed = true;
            break;
        }
    }
    if (!closed) out.push_back(std::string_view(text.data() + start, n - start));  // start is at most n
    // An empty list holds no parameter (not one empty one, which readers would take as id 0).
    if (out.size() == first + 1 && IsBlankOnly(out[first])) out.pop_back();
    return static_cast<int>(out.size() - first);
}

// The parameters of the parts of a complex split, kept as the walk meets them: the list of a
// part opens at depth 2 and its items are split at depth 2, as the ordinary split does at depth 1.
class PartParamsOf {
public:
    explicit PartParamsOf(ZTKPartParams* parts) : parts_(parts) {
        if (parts_) {
            parts_->params.clear();
            parts_->count = 0;
            parts_->first[0] = 0;
        }
    }
    void Open(std::size_t at) {
        start_ = at;
        if (parts_) items_ = parts_->params.size();
    }
    void Item(std::string_view text, std::size_t at) {
        if (parts_) parts_->params.push_back(text.substr(start_, at - start_));
        start_ = at + 1;
    }
    // The part closes at `at`; a list of blanks alone holds no parameter, as in the ordinary split.
    void Close(std::string_view text, std::size_t at) {
        if (!parts_ || parts_->count >= ZTKPartParams::kParts) return;
        ZTKViewList& params = parts_->params;
        params.push_back(text.substr(start_, at - start_));
        if (params.size() == items_ + 1 && IsBlankOnly(params.back())) params.pop_back();
        parts_->first[++parts_->count] = static_cast<std::uint32_t>(params.size());
    }

private:
    ZTKPartParams* parts_;
    std::size_t start_ = 0;  // of the item being read
    std::size_t items_ = 0;  // the parameters before the part's own
};

template <class Cursor, class Out>
int AppendComplexParams(std::string_view text, Out& out, ZTKPartParams* partParams = nullptr) {
    const std::size_t first = out.size();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    Cursor cursor(p, n);
    PartParamsOf params(partParams);
    int depth = 0;
    std::size_t start = 0;
    unsigned char c = kPlain;
    std::size_t i = cursor.Next(&c);
    for (; i < n; i = cursor.Next(&c)) {
        if (c == kOpen) {
            ++depth;
            if (depth == 1) {
                start = i + 1;
            } else if (depth == 2) {
                params.Open(i + 1);
            }
        } else if (c == kClose) {
            --depth;
            if (depth == 1) {
                params.Close(text, i);
                out.push_back(std::string_view(text.data() + start, i + 1 - start));
                start = i + 1;
            } else if (depth <= 0) {
                break;
            }
        } else if (depth == 2) {
            params.Item(text, i);
        }
    }
    std::size_t stop = i < n ? i : n;
    if (start < stop) out.push_back(std::string_view(text.data() + start, stop - start));
    return static_cast<int>(out.size() - first);
}

// The split of text; kTerminated where a NUL follows it.
template <bool kTerminated, class Out>
int Append(std::string_view text, bool complex, Out& out) {
    using Cursor = ByteCursor<kTerminated>;
    return complex ? AppendComplexParams<Cursor>(text, out) : AppendParams<Cursor>(text, out);
}

}  // namespace

int ZTKAppendParams(std::string_view text, std::vector<std::string_view>& out) { return Append<false>(text, false, out); }
int ZTKAppendParams(std::string_view text, ZTKViewList& out) { return Append<false>(text, false, out); }
int ZTKAppendComplexParams(std::string_view text, std::vector<std::string_view>& out) {
    return Append<false>(text, true, out);
}
int ZTKAppendComplexParams(std::string_view text, ZTKViewList& out) { return Append<false>(text, true, out); }

int ZTKAppendRecordParams(ZTKTerminatedText text, bool complex, ZTKViewList& out, ZTKPartParams* partParams) {
    using Cursor = ByteCursor<true>;
    if (partParams && !complex) {
        partParams->params.clear();
        partParams->count = 0;
    }
    return complex ? AppendComplexParams<Cursor>(text.view(), out, partParams) : AppendParams<Cursor>(text.view(), out);
}

int ZTKSplitParams(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    return Append<false>(text, false, out);
}
int ZTKSplitParams(std::string_view text, ZTKViewList& out) {
    out.clear();
    return Append<false>(text, false, out);
}

int ZTKSplitComplexParams(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    return Append<false>(text, true, out);
}
int ZTKSplitComplexParams(std::string_view text, ZTKViewList& out) {
    out.clear();
    return Append<false>(text, true, out);
}

int ZTKSplitParams(std::string_view text, std::vector<std::string>& out) {
    ZTKViewList views;
    ZTKSplitParams(text, views);
    CopyOut(views, out);
    return static_cast<int>(out.size());
}

int ZTKSplitComplexParams(std::string_view text, std::vector<std::string>& out) {
    ZTKViewList views;
    ZTKSplitComplexParams(text, views);
    CopyOut(views, out);
    return static_cast<int>(out.size());
}

int ZTKSplitByDelimiter(char* text, int delimiter, std::vector<std::string>& out) {
    out.clear();
    if (!text) {
        out.emplace_back();
        return 1;
    }
    std::size_t n = std::strlen(text);
    std::string_view rest(text, n);
    char d = static_cast<char>(delimiter);
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = rest.find(d, pos);
        if (hit == std::string_view::npos || d == '\0') {
            out.emplace_back(rest.substr(pos));
            break;
        }
        text[hit] = '\0';
        out.emplace_back(rest.substr(pos, hit - pos));
        pos = hit + 1;
    }
    return static_cast<int>(out.size());
}

int ZTKSplitByDelimiter(std::string& text, int delimiter, std::vector<std::string>& out) {
    out.clear();
    char d = static_cast<char>(delimiter);
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = d == '\0' ? std::string::npos : text.find(d, pos);
        if (hit == std::string::npos) {
            out.emplace_back(text, pos);
            break;
        }
        text[hit] = '\0';
        out.emplace_back(text, pos, hit - pos);
        pos = hit + 1;
    }
    return static_cast<int>(out.size());
}

}  // namespace ztk
