// The value lexer of the schema check: cuts a Part 21 parameter text, or an aggregate type text
// such as "SET [ 1 : ? ] OF CURVE", into tokens.
#pragma once

#include <cstddef>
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

    // Starts on a text; no token is read yet. A NUL byte ends the text. The text is not copied:
    // it must stay unchanged while the lexer reads it.
    void SetText(std::string_view text);
    // Reads the next token into tokenKind and tokenText: 1 when a token was read, 0 at the end
    // of the text (kind kEnd, tokenText keeping the previous token), however often it is called.
    int NextToken() {
        // Most tokens of a parameter text are single punctuation characters that nothing else
        // can begin: those are taken here, the others by the full scan.
        if (cursor_ < text_.size()) {
            const char c = text_[cursor_];
            if (c == '(' || c == ')' || c == ',' || c == '$' || c == '*' || c == '.') {
                tokenText = std::string_view(text_.data() + cursor_, 1);
                tokenKind = kPunct;
                ++cursor_;
                return 1;
            }
        }
        return ScanToken();
    }

    // True when the current token is that one punctuation character (never at the end of the
    // text, where tokenText still holds the previous token).
    bool TokenIs(char c) const { return tokenKind != kEnd && tokenText.size() == 1 && tokenText[0] == c; }

    int tokenKind = kWord;
    // The token: a view of the text, or of the lexer's own copy of a string whose doubled quotes
    // were made single; valid until the next token is read or the text changes.
    std::string_view tokenText;

protected:
    std::string_view text_;  // up to its first NUL byte
    std::size_t cursor_ = 0;  // the first byte not yet taken into a token
    std::string quoted_;     // a string with doubled quotes, made single

private:
    int ScanToken();
    // The end of the number whose digits begin at p (after its sign, if any); *kind gets its kind.
    std::size_t TakeNumber(std::size_t p, int* kind) const;
    // The end of the string whose opening quote is at start; the token is set.
    std::size_t TakeQuoted(std::size_t start);
};

// Character classes by explicit ASCII ranges; bytes of 0x80 and above belong to none of them.
inline constexpr bool ZTKCKIsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline constexpr bool ZTKCKIsDigit(int c) { return c >= '0' && c <= '9'; }
// Blanks, tabs and line ends separate tokens and are nothing else.
inline constexpr bool ZTKCKIsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
inline constexpr bool ZTKCKIsPunct(int c) { return c >= 0x21 && c <= 0x7E && !ZTKCKIsLetter(c) && !ZTKCKIsDigit(c); }

}  // namespace ztk
