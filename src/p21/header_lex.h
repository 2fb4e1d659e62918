// The lexer of a Part 21 header text.
#pragma once

#include <string_view>

namespace ztk {

// Token codes of CZTKHeaderLex::NextToken besides the characters returned as themselves (tab 9,
// blank 32, line feed 10 and every other byte, 0x80 to 0xFF included, as 0..255).
enum ZTKHeaderToken {
    ZTKTokEnd = -1,
    ZTKTokQuoted = -5,
    ZTKTokLineComment = -6,   // "//"
    ZTKTokCommentOpen = -7,   // "/*"
    ZTKTokCommentClose = -8,  // "*/"
    ZTKTokWord = -9,
    ZTKTokHeader = -10,
    ZTKTokFileDescription = -11,
    ZTKTokFileName = -12,
    ZTKTokFileSchema = -13,
    ZTKTokEndSec = -14,
};

// Token texts are views into the text, which the caller keeps alive while it lexes: a header
// string of any length costs no copy, and each text lasts until the text itself goes.
class CZTKHeaderLex {
public:
    explicit CZTKHeaderLex(std::string_view text) : text_(text) {}
    virtual ~CZTKHeaderLex() = default;

    // The next token code; its text is then GetTokenText().
    int NextToken();
    std::string_view GetTokenText() const { return tokenText_; }
    int GetLineNumber() const { return lineNumber_; }

private:
    // The next byte as 0..255, or -1 at the end.
    int GetChar();
    // The body of a quoted string after its opening quote, doubled quotes kept as they stand.
    void ReadQuoted();
    // The token is the text from start up to the current position.
    void SetTokenText(std::size_t start) { tokenText_ = text_.substr(start, position_ - start); }

    std::size_t position_ = 0;
    int lineNumber_ = 1;
    std::string_view text_;
    std::string_view tokenText_;
};

}  // namespace ztk
