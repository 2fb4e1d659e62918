// The lexer of a Part 21 header text.
#pragma once

#include <string>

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

class CZTKHeaderLex {
public:
    explicit CZTKHeaderLex(std::string text);
    virtual ~CZTKHeaderLex() = default;

    // The next token code; its text is then GetTokenText().
    int NextToken();
    const std::string& GetTokenText() const { return tokenText_; }
    int GetLineNumber() const { return lineNumber_; }

private:
    // The next byte as 0..255, or -1 at the end.
    int GetChar();
    // The body of a quoted string after its opening quote, doubled quotes kept as they stand.
    void ReadQuoted();
    void SetTokenText(std::string text) { tokenText_ = std::move(text); }

    std::size_t position_ = 0;
    int lineNumber_ = 1;
    std::string text_;
    std::string tokenText_;
};

}  // namespace ztk
