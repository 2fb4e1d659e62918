#include "schema/value_lexer.h"

#include <cstring>

namespace ztk {

namespace {

// The classes of the bytes, looked up once per byte: the lexer runs over every parameter text of
// a file.
enum : unsigned char {
    kSpace = 1,   // separates tokens
    kLetter = 2,  // A-Z, a-z
    kDigit = 4,   // 0-9
    kUnder = 8,   // _
};

struct ByteClasses {
    unsigned char of[256] = {};
    constexpr ByteClasses() {
        for (int c = 0; c < 256; ++c) {
            if (ZTKCKIsSpace(c)) of[c] |= kSpace;
            if (ZTKCKIsLetter(c)) of[c] |= kLetter;
            if (ZTKCKIsDigit(c)) of[c] |= kDigit;
        }
        of[static_cast<unsigned char>('_')] |= kUnder;
    }
};
constexpr ByteClasses kClasses;

// The first position at or after p whose byte is not of the classes (the size at the end).
inline std::size_t SkipClass(const unsigned char* t, std::size_t p, std::size_t n, unsigned char classes) {
    while (p < n && (kClasses.of[t[p]] & classes)) ++p;
    return p;
}

}  // namespace

void ZTKCKValueLexC::SetText(std::string_view text) {
    // Nothing after a NUL byte is read.
    const void* nul = text.empty() ? nullptr : std::memchr(text.data(), '\0', text.size());
    text_ = nul ? text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data())) : text;
    cursor_ = 0;
}

// Digits, an optional fraction, an optional exponent; letters or digits glued to the number make
// the whole run a word.
std::size_t ZTKCKValueLexC::TakeNumber(std::size_t p, int* kind) const {
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t n = text_.size();
    bool real = false;
    bool word = false;
    p = SkipClass(t, p, n, kDigit);
    if (p < n && t[p] == '.') {
        p = SkipClass(t, p + 1, n, kDigit);
        real = true;
    }
    if (p < n && (t[p] == 'E' || t[p] == 'e')) {
        ++p;
        real = true;
        if (p < n && (t[p] == '+' || t[p] == '-')) ++p;
        if (p < n && (kClasses.of[t[p]] & kDigit)) {
            p = SkipClass(t, p, n, kDigit);
        } else {
            // An exponent without digits takes the next character whatever it is.
            if (p < n) ++p;
            word = true;
        }
    }
    if (p < n && (kClasses.of[t[p]] & (kLetter | kDigit))) {
        p = SkipClass(t, p, n, kLetter | kDigit);
        word = true;
    }
    *kind = word ? kWord : real ? kReal : kInteger;
    return p;
}

// A quoted string, quotes included; a doubled quote stands for one quote in the token, which is
// then copied. A string that the text ends before it closes runs to the end.
std::size_t ZTKCKValueLexC::TakeQuoted(std::size_t start) {
    const char* t = text_.data();
    const std::size_t n = text_.size();
    std::size_t p = start + 1;
    std::size_t run = start;
    bool doubled = false;
    for (;;) {
        const void* q = p < n ? std::memchr(t + p, '\'', n - p) : nullptr;
        if (!q) {
            p = n;
            break;
        }
        p = static_cast<std::size_t>(static_cast<const char*>(q) - t);
        if (p + 1 < n && t[p + 1] == '\'') {
            if (!doubled) quoted_.clear();
            doubled = true;
            quoted_.append(t + run, p + 1 - run);  // up to and with the first quote of the pair
            p += 2;
            run = p;
            continue;
        }
        ++p;  // the closing quote
        break;
    }
    if (doubled) {
        quoted_.append(t + run, p - run);
        tokenText = quoted_;
    } else {
        tokenText = text_.substr(start, p - start);
    }
    tokenKind = kWord;
    return p;
}

int ZTKCKValueLexC::ScanToken() {
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t n = text_.size();
    std::size_t p = SkipClass(t, cursor_, n, kSpace);
    if (p >= n) {
        cursor_ = n;
        tokenKind = kEnd;
        return 0;
    }
    const int c = t[p];
    if (c == '\'') {
        cursor_ = TakeQuoted(p);
        return 1;
    }
    const std::size_t start = p;
    const unsigned char cls = kClasses.of[c];
    if (cls & (kLetter | kUnder)) {
        p = SkipClass(t, p + 1, n, kLetter | kDigit | kUnder);
        tokenKind = kWord;
    } else if (cls & kDigit) {
        p = TakeNumber(p, &tokenKind);
    } else if (c == '"') {
        const void* close = p + 1 < n ? std::memchr(t + p + 1, '"', n - p - 1) : nullptr;
        p = close ? static_cast<std::size_t>(static_cast<const unsigned char*>(close) - t) + 1 : n;
        tokenKind = kWord;
    } else if (c == '#') {
        p = SkipClass(t, p + 1, n, kDigit);
        tokenKind = kReference;
    } else if (c == '-' || c == '+') {
        if (p + 1 < n && (kClasses.of[t[p + 1]] & kDigit)) {
            p = TakeNumber(p + 1, &tokenKind);
        } else {
            ++p;
            tokenKind = kPunct;
        }
    } else if (ZTKCKIsPunct(c)) {
        ++p;
        tokenKind = kPunct;
    } else {
        // Control characters and bytes of 0x80 and above: everything up to a space.
        while (p < n && !(kClasses.of[t[p]] & kSpace)) ++p;
        tokenKind = kWord;
    }
    tokenText = text_.substr(start, p - start);
    cursor_ = p;
    return 1;
}

}  // namespace ztk
