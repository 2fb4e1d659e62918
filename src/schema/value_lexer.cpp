#include "schema/value_lexer.h"

namespace ztk {

void ZTKCKValueLexC::SetText(std::string_view text) {
    text_ = text;
    cursor_ = 0;
    Advance();
}

// The tokens are runs of the text: each is found by moving the cursor and then copied once. The
// cursor stands one past the byte loaded last (current_), except at the end of the text or at
// a NUL byte, where current_ is 0 and the cursor stays.
std::size_t ZTKCKValueLexC::Position() const { return current_ != 0 ? cursor_ - 1 : cursor_; }

void ZTKCKValueLexC::TakeDigits() { SkipWhile(ZTKCKIsDigit); }

// Digits, an optional fraction, an optional exponent; letters or digits glued to the number make
// the whole run a word.
void ZTKCKValueLexC::TakeNumber() {
    bool real = false;
    bool word = false;
    TakeDigits();
    if (current_ == '.') {
        Advance();
        TakeDigits();
        real = true;
    }
    if (current_ == 'E' || current_ == 'e') {
        Advance();
        real = true;
        if (current_ == '+' || current_ == '-') Advance();
        if (ZTKCKIsDigit(current_)) {
            TakeDigits();
        } else {
            // An exponent without digits takes the next character whatever it is.
            if (current_ != 0) Advance();
            word = true;
        }
    }
    if (ZTKCKIsLetter(current_) || ZTKCKIsDigit(current_)) {
        SkipWhile([](int c) { return ZTKCKIsLetter(c) || ZTKCKIsDigit(c); });
        word = true;
    }
    tokenKind = word ? kWord : real ? kReal : kInteger;
}

// A quoted string, quotes included; a doubled quote stands for one quote in the token, which is
// then copied.
void ZTKCKValueLexC::TakeQuoted() {
    const std::size_t start = Position();
    std::size_t run = start;
    bool doubled = false;
    Advance();  // the opening quote
    while (current_ != 0) {
        if (current_ != '\'') {
            SkipWhile([](int c) { return c != '\''; });
            continue;
        }
        Advance();  // a quote: doubled it stands for one quote, else it closes the string
        if (current_ != '\'') break;
        if (!doubled) quoted_.clear();
        doubled = true;
        quoted_.append(text_.data() + run, Position() - run);
        Advance();
        run = Position();
    }
    if (doubled) {
        quoted_.append(text_.data() + run, Position() - run);
        tokenText = quoted_;
    } else {
        tokenText = text_.substr(start, Position() - start);
    }
    tokenKind = kWord;
}

int ZTKCKValueLexC::NextToken() {
    SkipWhile(ZTKCKIsSpace);
    if (current_ == 0) {
        tokenKind = kEnd;
        return 0;
    }
    const int c = current_;
    if (c == '\'') {
        TakeQuoted();
        return 1;
    }
    const std::size_t start = Position();
    if (ZTKCKIsLetter(c) || c == '_') {
        SkipWhile([](int b) { return ZTKCKIsLetter(b) || ZTKCKIsDigit(b) || b == '_'; });
        tokenKind = kWord;
    } else if (ZTKCKIsDigit(c)) {
        TakeNumber();
    } else if (c == '"') {
        Advance();
        SkipWhile([](int b) { return b != '"'; });
        if (current_ == '"') Advance();
        tokenKind = kWord;
    } else if (c == '#') {
        Advance();
        TakeDigits();
        tokenKind = kReference;
    } else if (c == '-' || c == '+') {
        const bool digitFollows =
            cursor_ < text_.size() && ZTKCKIsDigit(static_cast<unsigned char>(text_[cursor_]));
        Advance();
        if (digitFollows) {
            TakeNumber();
        } else {
            tokenKind = kPunct;
        }
    } else if (ZTKCKIsPunct(c)) {
        Advance();
        tokenKind = kPunct;
    } else {
        // Control characters and bytes of 0x80 and above: everything up to a space.
        SkipWhile([](int b) { return !ZTKCKIsSpace(b); });
        tokenKind = kWord;
    }
    tokenText = text_.substr(start, Position() - start);
    return 1;
}

}  // namespace ztk
