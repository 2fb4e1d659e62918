#include "p21/header_lex.h"

namespace ztk {

namespace {

// Bytes "A" to "z" (the range includes [ \ ] ^ _ `).
bool IsLetterRange(int c) { return c >= 'A' && c <= 'z'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsWordStart(int c) { return IsLetterRange(c) || c == '_' || c == '$' || IsDigit(c); }
bool IsWordPart(int c) { return IsLetterRange(c) || c == '_' || c == '$' || c == '.' || IsDigit(c); }

struct Keyword {
    const char* word;
    int code;
};
const Keyword kKeywords[] = {
    {"HEADER", ZTKTokHeader},       {"FILE_DESCRIPTION", ZTKTokFileDescription},
    {"FILE_NAME", ZTKTokFileName},  {"FILE_SCHEMA", ZTKTokFileSchema},
    {"ENDSEC", ZTKTokEndSec},
};

}  // namespace

// The end of the text is known by its length, so every byte of it, 0xFF included, is an ordinary
// character.
int CZTKHeaderLex::GetChar() {
    if (position_ >= text_.size()) return -1;
    return static_cast<unsigned char>(text_[position_++]);
}

// The body is one stretch of the text: from the byte after the opening quote up to the closing
// quote, or to the line feed or the end that cuts the string short.
void CZTKHeaderLex::ReadQuoted() {
    const std::size_t start = position_;
    for (;;) {
        const std::size_t stop = text_.find_first_of("'\n", position_);
        if (stop == std::string_view::npos) {
            position_ = text_.size();
            tokenText_ = text_.substr(start);
            return;
        }
        if (text_[stop] == '\'' && stop + 1 < text_.size() && text_[stop + 1] == '\'') {
            position_ = stop + 2;  // a doubled quote stays in the body
            continue;
        }
        // A closing quote is taken; a line feed is a token of its own.
        position_ = text_[stop] == '\'' ? stop + 1 : stop;
        tokenText_ = text_.substr(start, stop - start);
        return;
    }
}

int CZTKHeaderLex::NextToken() {
    const std::size_t start = position_;
    int c = GetChar();
    if (c < 0) {
        tokenText_ = std::string_view();
        return ZTKTokEnd;
    }
    if (c == '\'') {
        ReadQuoted();
        return ZTKTokQuoted;
    }
    if (c == '/' || c == '*') {
        int n = GetChar();
        if (c == '/' && n == '/') {
            SetTokenText(start);
            return ZTKTokLineComment;
        }
        if (c == '/' && n == '*') {
            SetTokenText(start);
            return ZTKTokCommentOpen;
        }
        if (c == '*' && n == '/') {
            SetTokenText(start);
            return ZTKTokCommentClose;
        }
        if (n >= 0) --position_;
    }
    if (c == '\n') {
        ++lineNumber_;
        SetTokenText(start);
        return '\n';
    }
    if (IsWordStart(c) || c == '/') {
        while (position_ < text_.size() && IsWordPart(static_cast<unsigned char>(text_[position_]))) ++position_;
        SetTokenText(start);
        for (const Keyword& k : kKeywords) {
            if (tokenText_ == k.word) return k.code;
        }
        return ZTKTokWord;
    }
    SetTokenText(start);
    return c;
}

}  // namespace ztk
