#include "p21/header_lex.h"

#include <cstring>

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
CZTKHeaderLex::CZTKHeaderLex(std::string text) : text_(std::move(text)) {}

int CZTKHeaderLex::GetChar() {
    if (position_ >= text_.size()) return -1;
    return static_cast<unsigned char>(text_[position_++]);
}

void CZTKHeaderLex::ReadQuoted() {
    std::string body;
    for (;;) {
        int c = GetChar();
        if (c < 0) break;
        if (c == '\n') {
            --position_;  // the line feed is a token of its own
            break;
        }
        if (c == '\'') {
            int n = GetChar();
            if (n == '\'') {
                body += "''";
                continue;
            }
            if (n >= 0) --position_;
            break;
        }
        body += static_cast<char>(c);
    }
    SetTokenText(std::move(body));
}

int CZTKHeaderLex::NextToken() {
    int c = GetChar();
    if (c < 0) {
        tokenText_.clear();
        return ZTKTokEnd;
    }
    if (c == '\'') {
        ReadQuoted();
        return ZTKTokQuoted;
    }
    if (c == '/' || c == '*') {
        int n = GetChar();
        if (c == '/' && n == '/') {
            SetTokenText("//");
            return ZTKTokLineComment;
        }
        if (c == '/' && n == '*') {
            SetTokenText("/*");
            return ZTKTokCommentOpen;
        }
        if (c == '*' && n == '/') {
            SetTokenText("*/");
            return ZTKTokCommentClose;
        }
        if (n >= 0) --position_;
    }
    if (c == '\n') {
        ++lineNumber_;
        SetTokenText("\n");
        return '\n';
    }
    if (IsWordStart(c) || c == '/') {
        std::size_t start = position_ - 1;
        while (position_ < text_.size() && IsWordPart(static_cast<unsigned char>(text_[position_]))) ++position_;
        SetTokenText(text_.substr(start, position_ - start));
        for (const Keyword& k : kKeywords) {
            if (tokenText_ == k.word) return k.code;
        }
        return ZTKTokWord;
    }
    SetTokenText(std::string(1, static_cast<char>(c)));
    return c;
}

}  // namespace ztk
