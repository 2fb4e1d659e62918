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
    ByteClasses() {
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
const ByteClasses kClasses;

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
template <bool kTerminated>
std::size_t NextStop(const unsigned char* p, std::size_t i, std::size_t n) {
    if constexpr (kTerminated) {
        while (kClasses.terminated[p[i]] == kPlain) ++i;
    } else {
        while (i < n && kClasses.outside[p[i]] == kPlain) ++i;
    }
    return i;
}

bool IsBlankOnly(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

void CopyOut(const ZTKViewList& views, std::vector<std::string>& out) {
    out.clear();
    out.reserve(views.size());
    for (std::string_view v : views) out.emplace_back(v);
}

template <bool kTerminated, class Out>
int AppendParams(std::string_view text, Out& out) {
    const std::size_t first = out.size();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    int depth = 0;
    std::size_t start = 0;
    bool closed = false;
    for (std::size_t i = NextStop<kTerminated>(p, 0, n); i < n; i = NextStop<kTerminated>(p, i, n)) {
        switch (kClasses.outside[p[i]]) {
        case kPlain: ++i; continue;  // a NUL inside the text
        case kQuote: i = SkipString(p, i, n); continue;
        case kLead: i += LeadStep(i, n); continue;
        case kOpen:
            if (++depth == 1) start = i + 1;
            break;
        case kComma:
            if (depth == 1) {
                out.push_back(text.substr(start, i - start));
                start = i + 1;
            }
            break;
        default:  // the closing parenthesis
            if (--depth < 1) {
                out.push_back(text.substr(start, i - start));
                closed = true;
            }
            break;
        }
        if (closed) break;
        ++i;
    }
    if (!closed) out.push_back(text.substr(start < n ? start : n));
    // An empty list holds no parameter (not one empty one, which readers would take as id 0).
    if (out.size() == first + 1 && IsBlankOnly(out[first])) out.pop_back();
    return static_cast<int>(out.size() - first);
}

template <bool kTerminated, class Out>
int AppendComplexParams(std::string_view text, Out& out) {
    const std::size_t first = out.size();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    int depth = 0;
    std::size_t start = 0;
    std::size_t i = NextStop<kTerminated>(p, 0, n);
    while (i < n) {
        unsigned char c = kClasses.outside[p[i]];
        if (c == kQuote) {
            i = SkipString(p, i, n);
        } else if (c == kLead) {
            i += LeadStep(i, n);
        } else {
            if (c == kOpen) {
                if (++depth == 1) start = i + 1;
            } else if (c == kClose) {
                --depth;
                if (depth == 1) {
                    out.push_back(text.substr(start, i + 1 - start));
                    start = i + 1;
                } else if (depth <= 0) {
                    break;
                }
            }
            ++i;
        }
        i = NextStop<kTerminated>(p, i, n);
    }
    std::size_t stop = i < n ? i : n;
    if (start < stop) out.push_back(text.substr(start, stop - start));
    return static_cast<int>(out.size() - first);
}

}  // namespace

int ZTKAppendParams(std::string_view text, std::vector<std::string_view>& out) { return AppendParams<false>(text, out); }
int ZTKAppendParams(std::string_view text, ZTKViewList& out) { return AppendParams<false>(text, out); }
int ZTKAppendComplexParams(std::string_view text, std::vector<std::string_view>& out) {
    return AppendComplexParams<false>(text, out);
}
int ZTKAppendComplexParams(std::string_view text, ZTKViewList& out) { return AppendComplexParams<false>(text, out); }

int ZTKAppendRecordParams(const char* text, std::size_t length, bool complex, ZTKViewList& out) {
    const std::string_view t(text, length);
    return complex ? AppendComplexParams<true>(t, out) : AppendParams<true>(t, out);
}

int ZTKSplitParams(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    return AppendParams<false>(text, out);
}
int ZTKSplitParams(std::string_view text, ZTKViewList& out) {
    out.clear();
    return AppendParams<false>(text, out);
}

int ZTKSplitComplexParams(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    return AppendComplexParams<false>(text, out);
}
int ZTKSplitComplexParams(std::string_view text, ZTKViewList& out) {
    out.clear();
    return AppendComplexParams<false>(text, out);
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
