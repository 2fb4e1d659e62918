// The value lexer of the schema check: cuts a Part 21 parameter text, or an aggregate type text
// such as "SET [ 1 : ? ] OF CURVE", into tokens.
#pragma once

#include <string>
#include <string_view>

namespace ztk {

class ZTKCKValueLexC {
public:
    // Token kinds.
    enum {
        kWord = 0,       // a word, a quoted string (quotes included) or a run of other characters
        kInteger = 1,    // an integer, with its sign if any
        kReal = 2,       // a real, with its sign if any
        kPunct = 3,      // one punctuation character, or a sign that no digit follows
        kReference = 4,  // "#" and the digits after it
        kEnd = 6         // the end of the text
    };

    ZTKCKValueLexC() = default;
    virtual ~ZTKCKValueLexC() = default;

    // Starts on a text and loads its first character; no token is read yet. The text is not
    // copied: it must stay unchanged while the lexer reads it.
    void SetText(std::string_view text);
    // Loads the character at the cursor (0 at the end of the text) and moves past it.
    void Advance() {
        current_ = cursor_ < text_.size() ? static_cast<unsigned char>(text_[cursor_]) : 0;
        if (current_ != 0) ++cursor_;
    }
    // Reads the next token into tokenKind and tokenText: 1 when a token was read, 0 at the end
    // of the text (kind kEnd, tokenText keeping the previous token), however often it is called.
    int NextToken();

    // True when the current token is that one punctuation character (never at the end of the
    // text, where tokenText still holds the previous token).
    bool TokenIs(char c) const { return tokenKind != kEnd && tokenText.size() == 1 && tokenText[0] == c; }

    int tokenKind = kWord;
    // The token: a view of the text, or of the lexer's own copy of a string whose doubled quotes
    // were made single; valid until the next token is read or the text changes.
    std::string_view tokenText;

protected:
    std::string_view text_;
    std::size_t cursor_ = 0;
    int current_ = 0;  // the byte loaded last (0..255), 0 at the end of the text
    std::string quoted_;  // a string with doubled quotes, made single

private:
    // Where the byte loaded last stands in the text (the size at the end).
    std::size_t Position() const;
    // Advances over the current byte and those after it while in(byte) holds, as many calls of
    // Advance would (a NUL byte never holds: it ends the text).
    template <class In>
    void SkipWhile(In in) {
        if (current_ == 0 || !in(current_)) return;
        const unsigned char* t = reinterpret_cast<const unsigned char*>(text_.data());
        std::size_t p = cursor_;
        while (p < text_.size() && t[p] != 0 && in(t[p])) ++p;
        cursor_ = p;
        Advance();
    }
    void TakeDigits();
    void TakeNumber();
    void TakeQuoted();
};

// Character classes by explicit ASCII ranges; bytes of 0x80 and above belong to none of them.
inline bool ZTKCKIsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool ZTKCKIsDigit(int c) { return c >= '0' && c <= '9'; }
// Blanks, tabs and line ends separate tokens and are nothing else.
inline bool ZTKCKIsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
inline bool ZTKCKIsPunct(int c) { return c >= 0x21 && c <= 0x7E && !ZTKCKIsLetter(c) && !ZTKCKIsDigit(c); }

}  // namespace ztk
