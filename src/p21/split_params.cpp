#include "p21/split_params.h"

#include <cstring>

#include "base/text_util.h"

namespace ztk {

namespace {

// The bytes the splitters stop at: quotes, parentheses, commas and CP932 lead bytes (whose
// second byte may be any of the others). Every other byte is stepped over in a tight loop.
struct StopBytes {
    bool stop[256] = {};
    StopBytes() {
        for (int b = 0; b < 256; ++b) stop[b] = ZTKIsCp932LeadByte(static_cast<unsigned char>(b));
        for (unsigned char c : {'\'', '(', ')', ','}) stop[c] = true;
    }
};
const StopBytes kStops;

// The position of the next stop byte at or after i, or the size.
std::size_t NextStop(std::string_view t, std::size_t i) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(t.data());
    while (i < t.size() && !kStops.stop[p[i]]) ++i;
    return i;
}

// The length of the CP932 character at i (a lead byte at the very end counts alone).
std::size_t CharLength(std::string_view t, std::size_t i) {
    return (ZTKIsCp932LeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size()) ? 2 : 1;
}

bool IsBlankOnly(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

void CopyOut(const std::vector<std::string_view>& views, std::vector<std::string>& out) {
    out.clear();
    out.reserve(views.size());
    for (std::string_view v : views) out.emplace_back(v);
}

}  // namespace

int ZTKAppendParams(std::string_view text, std::vector<std::string_view>& out) {
    const std::size_t first = out.size();
    int depth = 0;
    bool inString = false;
    std::size_t start = 0;
    std::size_t i = NextStop(text, 0);
    bool closed = false;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\'') {
            inString = !inString;
        } else if (!inString) {
            if (c == '(') {
                if (++depth == 1) start = i + 1;
            } else if (c == ',' && depth == 1) {
                out.push_back(text.substr(start, i - start));
                start = i + 1;
            } else if (c == ')') {
                if (--depth < 1) {
                    out.push_back(text.substr(start, i - start));
                    closed = true;
                    break;
                }
            }
        }
        i = NextStop(text, i + CharLength(text, i));
    }
    if (!closed) out.push_back(text.substr(start < text.size() ? start : text.size()));
    // An empty list holds no parameter (not one empty one, which readers would take as id 0).
    if (out.size() == first + 1 && IsBlankOnly(out[first])) out.pop_back();
    return static_cast<int>(out.size() - first);
}

int ZTKAppendComplexParams(std::string_view text, std::vector<std::string_view>& out) {
    const std::size_t first = out.size();
    int depth = 0;
    bool inString = false;
    std::size_t start = 0;
    std::size_t i = NextStop(text, 0);
    while (i < text.size()) {
        char c = text[i];
        if (c == '\'') {
            inString = !inString;
        } else if (!inString) {
            if (c == '(') {
                if (++depth == 1) start = i + 1;
            } else if (c == ')') {
                --depth;
                if (depth == 1) {
                    out.push_back(text.substr(start, i + 1 - start));
                    start = i + 1;
                } else if (depth <= 0) {
                    break;
                }
            }
        }
        i = NextStop(text, i + CharLength(text, i));
    }
    std::size_t stop = i < text.size() ? i : text.size();
    if (start < stop) out.push_back(text.substr(start, stop - start));
    return static_cast<int>(out.size() - first);
}

int ZTKSplitParams(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    return ZTKAppendParams(text, out);
}

int ZTKSplitComplexParams(std::string_view text, std::vector<std::string_view>& out) {
    out.clear();
    return ZTKAppendComplexParams(text, out);
}

int ZTKSplitParams(std::string_view text, std::vector<std::string>& out) {
    std::vector<std::string_view> views;
    ZTKSplitParams(text, views);
    CopyOut(views, out);
    return static_cast<int>(out.size());
}

int ZTKSplitComplexParams(std::string_view text, std::vector<std::string>& out) {
    std::vector<std::string_view> views;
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
