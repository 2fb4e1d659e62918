/*
 * Cuts and compares texts byte by byte, keeping double-byte CP932 characters whole when cutting.
 * ZTKCopyBounded takes its cut from the pointer form of ZTKBoundedLength.
 */
#include "base/text_util.h"

#include <cstring>

namespace ztk {

int ZTKBoundedLength(const char* text, int limit) {
    if (!text || limit <= 0) return 0;
    int i = 0;
    while (i < limit && text[i]) {
        // A lead byte just before the terminator counts as one byte, so the scan cannot step over
        // the NUL.
        int step = (ZTKIsCp932LeadByte(static_cast<unsigned char>(text[i])) && text[i + 1]) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

std::size_t ZTKBoundedLength(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t n = 0;
    while (n < limit) {
        std::size_t step = ZTKIsCp932LeadByte(static_cast<unsigned char>(text[n])) ? 2 : 1;
        // With limit 2, one ASCII letter followed by a double-byte character gives 1, since 1 + 2
        // exceeds 2.
        if (n + step > limit) break;
        n += step;
    }
    return n;
}

void ZTKCopyBounded(char* field, int size, const char* text) {
    if (size <= 0) return;
    int n = ZTKBoundedLength(text, size - 1);
    // A null text also gives n = 0, so memcpy never sees it.
    if (n) std::memcpy(field, text, static_cast<std::size_t>(n));
    field[n] = '\0';
}

bool ZTKEqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace ztk
