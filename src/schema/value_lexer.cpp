#include "schema/value_lexer.h"

namespace ztk {

void ZTKCKValueLexC::SetText(std::string_view text) {
    text_ = text;
    cursor_ = 0;
    Advance();
}

void ZTKCKValueLexC::Advance() {
    current_ = cursor_ < text_.size() ? static_cast<unsigned char>(text_[cursor_]) : 0;
    if (current_ != 0) ++cursor_;
}

// Digits, an optional fraction, an optional exponent; letters or digits glued to the number make
// the whole run a word.
void ZTKCKValueLexC::TakeNumber() {
    bool real = false;
    bool word = false;
    while (ZTKCKIsDigit(current_)) Take();
    if (current_ == '.') {
        Take();
        while (ZTKCKIsDigit(current_)) Take();
        real = true;
    }
    if (current_ == 'E' || current_ == 'e') {
        Take();
        real = true;
        if (current_ == '+' || current_ == '-') Take();
        if (ZTKCKIsDigit(current_)) {
            while (ZTKCKIsDigit(current_)) Take();
        } else {
            // An exponent without digits takes the next character whatever it is.
            if (current_ != 0) Take();
            word = true;
        }
    }
    if (ZTKCKIsLetter(current_) || ZTKCKIsDigit(current_)) {
        while (ZTKCKIsLetter(current_) || ZTKCKIsDigit(current_)) Take();
        word = true;
    }
    tokenKind = word ? kWord : real ? kReal : kInteger;
}

int ZTKCKValueLexC::NextToken() {
    while (ZTKCKIsSpace(current_)) Advance();
    if (current_ == 0) {
        tokenKind = kEnd;
        return 0;
    }
    tokenText.clear();
    const int c = current_;
    if (ZTKCKIsLetter(c) || c == '_') {
        while (ZTKCKIsLetter(current_) || ZTKCKIsDigit(current_) || current_ == '_') Take();
        tokenKind = kWord;
    } else if (ZTKCKIsDigit(c)) {
        TakeNumber();
    } else if (c == '\'') {
        Take();
        while (current_ != 0) {
            if (current_ != '\'') {
                Take();
                continue;
            }
            Take();  // a quote: doubled it stands for one quote, else it closes the string
            if (current_ != '\'') break;
            Advance();
        }
        tokenKind = kWord;
    } else if (c == '"') {
        Take();
        while (current_ != 0 && current_ != '"') Take();
        if (current_ == '"') Take();
        tokenKind = kWord;
    } else if (c == '#') {
        Take();
        while (ZTKCKIsDigit(current_)) Take();
        tokenKind = kReference;
    } else if (c == '-' || c == '+') {
        const bool digitFollows =
            cursor_ < text_.size() && ZTKCKIsDigit(static_cast<unsigned char>(text_[cursor_]));
        Take();
        if (digitFollows) {
            TakeNumber();
        } else {
            tokenKind = kPunct;
        }
    } else if (ZTKCKIsPunct(c)) {
        Take();
        tokenKind = kPunct;
    } else {
        // Control characters and bytes of 0x80 and above: everything up to a space.
        while (current_ != 0 && !ZTKCKIsSpace(current_)) Take();
        tokenKind = kWord;
    }
    return 1;
}

}  // namespace ztk
