// Part 21 text and number forms: CP932 text to and from Part 21 string bodies (written in
// \X2\ ... \X0\ runs, read in every form of the control directives), the text of plane-angle
// values and the direction angle of a vector.
#include "p21/text_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/text_util.h"
#include "p21/cp932_table.h"
#include "p21/iso8859_table.h"

namespace ztk {

namespace {

constexpr std::uint16_t kIdeographicSpace = 0x3000;

// Bytes that can follow a lead byte as the second byte of a double-byte character.
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Four upper-case hexadecimal digits, high byte first.
void AppendCodeUnit(std::string& out, unsigned unit) {
    static const char kHex[] = "0123456789ABCDEF";
    const char digits[4] = {kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF],
                            kHex[unit & 0xF]};
    out.append(digits, 4);
}

// Writes the bytes of one CP932 text as a Part 21 string body. Runs of code units
// (non-ASCII characters and control bytes) share one \X2\ ... \X0\ pair.
class Encoder {
public:
    explicit Encoder(std::string& out) : out_(out) {}

    void Ascii(char c) {
        CloseRun();
        if (c == '\'' || c == '\\') out_.push_back(c);
        out_.push_back(c);
    }
    void Unit(unsigned unit) {
        OpenRun();
        AppendCodeUnit(out_, unit);
    }
    void OpenRun() {
        if (!inRun_) out_.append("\\X2\\");
        inRun_ = true;
    }
    void CloseRun() {
        if (inRun_) out_.append("\\X0\\");
        inRun_ = false;
    }

private:
    std::string& out_;
    bool inRun_ = false;
};

// The lowest double-byte code mapped to a code unit, or 0 when none is.
unsigned LowestDoubleByteCode(unsigned unit) {
    const ZTKCP932ReverseEntry* end = g_ZTKCP932Reverse + kCP932ReverseCount;
    const ZTKCP932ReverseEntry* it = std::lower_bound(
        g_ZTKCP932Reverse, end, unit,
        [](const ZTKCP932ReverseEntry& e, unsigned u) { return e.unit < u; });
    return it != end && it->unit == unit ? it->code : 0;
}

// Appends the CP932 form of a character (a Unicode code point): its lowest double-byte code,
// else the single byte of an ASCII character or a half-width katakana. False, with nothing
// written, for a character that CP932 does not hold.
bool AppendCP932(std::string& out, std::uint32_t cp) {
    if (cp > 0xFFFF) return false;
    if (unsigned code = LowestDoubleByteCode(cp)) {
        out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code & 0xFF));
    } else if (cp <= 0x7F) {
        out.push_back(static_cast<char>(cp));
    } else if (cp >= 0xFF61 && cp <= 0xFF9F) {
        out.push_back(static_cast<char>(cp - 0xFF61 + 0xA1));
    } else {
        return false;
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True when body[pos..] starts with the directive \X<digit>\ (the X in either case).
bool IsDirective(std::string_view body, std::size_t pos, char digit) {
    return body.size() - pos >= 4 && body[pos] == '\\' && Upper(body[pos + 1]) == 'X' && body[pos + 2] == digit &&
           body[pos + 3] == '\\';
}

// The number of `width` hexadecimal digits at body[pos..], or -1 when fewer than `width`
// characters are left or one of them is not a hexadecimal digit.
std::int64_t HexAt(std::string_view body, std::size_t pos, std::size_t width) {
    if (body.size() - pos < width) return -1;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const int v = HexValue(body[pos + i]);
        if (v < 0) return -1;
        value = value * 16 + v;
    }
    return value;
}

// Upper-case hexadecimal digits of a value.
std::string Hex(std::uint32_t value, int width) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%0*X", width, static_cast<unsigned>(value));
    return buf;
}

// Decodes one string body into CP932 text. Inside a \X2\ run each group of four hexadecimal
// digits is a UTF-16 code unit; outside, a doubled quote or backslash stands for one, the
// control directives \X\hh, \S\c and \X4\ ... \X0\ give one character each, and \PA\ to
// \PI\ select the character set of \S\. A character that CP932 does not hold is handed out as the
// directive text that encodes it alone, so that nothing of it is lost (a \X2\ code unit
// without a CP932 form gives nothing). A directive that is not well formed is read as plain
// text.
class Decoder {
public:
    Decoder(std::string_view body, std::size_t limit) : body_(body), limit_(limit) {
        out_.reserve(std::min(body.size(), limit));
    }

    std::string Run() {
        const std::size_t n = body_.size();
        while (i_ < n && out_.size() < limit_) {
            if (body_[i_] == '\\' && Directive()) continue;
            if (inRun_ && RunGroup()) continue;
            // Not a group of four hexadecimal digits: a run ends here and the characters are
            // taken as plain text.
            inRun_ = false;
            Plain();
        }
        // Cut short right after a raw lead byte: its trail byte comes with it, so that the
        // character that crosses the limit is kept whole, as a decoded character is.
        if (pendingLead_ && i_ < n && IsTrailByte(static_cast<unsigned char>(body_[i_]))) out_.push_back(body_[i_]);
        return std::move(out_);
    }

private:
    // A plain byte: a quote is the first of a doubled pair (a lone final quote is kept), two
    // backslashes give one, any other byte is copied. Raw bytes are copied as they stand, so a
    // lead byte copied last waits for its trail byte.
    void Plain() {
        const char c = body_[i_];
        std::size_t step = 1;
        if (c == '\'') {
            step = std::min<std::size_t>(2, body_.size() - i_);
        } else if (c == '\\' && i_ + 1 < body_.size() && body_[i_ + 1] == '\\') {
            step = 2;
        }
        out_.push_back(c);
        pendingLead_ = !pendingLead_ && step == 1 && ZTKIsCp932LeadByte(static_cast<unsigned char>(c));
        i_ += step;
    }

    // One code unit of a \X2\ run, or a surrogate pair of two as one character.
    bool RunGroup() {
        const std::int64_t unit = HexAt(body_, i_, 4);
        if (unit < 0) return false;
        std::uint32_t cp = static_cast<std::uint32_t>(unit);
        std::size_t step = 4;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const std::int64_t low = HexAt(body_, i_ + 4, 4);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + static_cast<std::uint32_t>(low - 0xDC00);
                step = 8;
            }
        }
        // A code unit (or pair) without a CP932 form writes nothing.
        AppendCP932(out_, cp);
        pendingLead_ = false;
        i_ += step;
        return true;
    }

    // A control directive at the backslash at i_: true when one was decoded (and i_ moved past
    // it), false when none stands there.
    bool Directive() {
        const std::string_view rest = body_.substr(i_);
        if (rest.size() < 4) return false;
        const char kind = Upper(rest[1]);
        if (kind == 'X' && rest[2] == '\\') return Latin1(rest);
        if (kind == 'X' && rest[3] == '\\') {
            if (rest[2] == '2' || rest[2] == '0') {
                inRun_ = rest[2] == '2';
                i_ += 4;
                return true;
            }
            if (rest[2] == '4') return Ucs4Run();
            return false;
        }
        if (kind == 'S' && rest[2] == '\\') return UpperHalf(rest);
        if (kind == 'P' && rest[3] == '\\') {
            const char part = Upper(rest[2]);
            if (part < 'A' || part >= 'A' + kIso8859PartCount) return false;
            part_ = part - 'A';
            i_ += 4;
            return true;
        }
        return false;
    }

    // \X\hh: the ISO 8859-1 character U+00hh.
    bool Latin1(std::string_view rest) {
        const std::int64_t hh = HexAt(rest, 3, 2);
        if (hh < 0) return false;
        Character(static_cast<std::uint32_t>(hh), [&] { return "\\X\\" + Hex(static_cast<std::uint32_t>(hh), 2); });
        i_ += 5;
        return true;
    }

    // \S\c: the character c + 128 of the ISO 8859 part selected last by \PA\ to \PI\ (part 1
    // until one comes). A quote or a backslash as c is doubled, as everywhere in a body.
    bool UpperHalf(std::string_view rest) {
        const char c = rest[3];
        if (c < 0x20 || c > 0x7E) return false;
        std::size_t step = 4;
        if (c == '\'' || c == '\\') {
            if (rest.size() < 5 || rest[4] != c) return false;
            step = 5;
        }
        const std::uint32_t cp = g_ZTKIso8859Upper[part_][static_cast<unsigned char>(c) + 128 - kIso8859UpperFirst];
        // Under another part than the first the text names its part, which \S\ alone does not.
        const auto text = [&] {
            std::string t = part_ ? std::string("\\P") + static_cast<char>('A' + part_) + "\\" : std::string();
            return t + "\\S\\" + c;
        };
        if (cp) {
            Character(cp, text);
        } else {
            // A position the part leaves unassigned holds no character: its directive text stands.
            out_ += text();
            pendingLead_ = false;
        }
        i_ += step;
        return true;
    }

    // \X4\ followed by groups of eight hexadecimal digits up to \X0\: one character each. A run
    // that the body ends before its \X0\, or that holds anything but whole groups, is plain text.
    bool Ucs4Run() {
        std::size_t end = i_ + 4;
        while (HexAt(body_, end, 8) >= 0) end += 8;
        if (!IsDirective(body_, end, '0')) return false;
        std::size_t at = i_ + 4;
        for (; at < end && out_.size() < limit_; at += 8) {
            const auto cp = static_cast<std::uint32_t>(HexAt(body_, at, 8));
            Character(cp, [&] { return "\\X4\\" + Hex(cp, 8) + "\\X0\\"; });
        }
        // Cut short by the limit, decoding stops inside the run; else it goes on after it.
        i_ = at < end ? at : end + 4;
        return true;
    }

    // Appends a character of a directive: its CP932 form, or the directive text that encodes it
    // alone. That text counts as one character for the limit, so it is never cut.
    template <class DirectiveText>
    void Character(std::uint32_t cp, DirectiveText&& text) {
        if (!AppendCP932(out_, cp)) out_ += text();
        pendingLead_ = false;
    }

    std::string_view body_;
    std::size_t limit_;
    std::string out_;
    std::size_t i_ = 0;
    bool inRun_ = false;       // inside a \X2\ run
    int part_ = 0;             // the ISO 8859 part of \S\, less one
    bool pendingLead_ = false; // the last byte written is a raw lead byte without its trail byte
};

}  // namespace

std::string ZTKEncodeP21String(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    Encoder enc(out);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7F) {
            // Control bytes travel as code units so that no caller text can break a line.
            enc.Unit(b);
            ++i;
        } else if (b < 0x80) {
            enc.Ascii(static_cast<char>(b));
            ++i;
        } else if (b >= 0xA0 && b <= 0xDF) {
            enc.Unit(g_ZTKCP932SingleByte[b - 0xA0]);
            ++i;
        } else if (ZTKIsCp932LeadByte(b) && i + 1 < n && IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
            // A double-byte character. Lead bytes without a row (the user-defined and unassigned
            // codes) have no mapping: an ideographic space stands for the character.
            const int row = ZTKCP932RowOfLead(b);
            const auto trail = static_cast<unsigned char>(text[i + 1]);
            enc.Unit(row >= 0 ? g_ZTKCP932DoubleByte[row][trail - kCP932TrailFirst] : kIdeographicSpace);
            i += 2;
        } else {
            // A byte that starts no character (0x80, 0xFD to 0xFF), or a lead byte without its
            // trail byte: an ideographic space stands for it, and the byte after it starts the
            // next character.
            enc.Unit(kIdeographicSpace);
            ++i;
        }
    }
    enc.CloseRun();
    return out;
}

std::string ZTKDecodeP21String(std::string_view body, std::size_t limit) { return Decoder(body, limit).Run(); }

std::string& ZTKFormatReal(std::string& out, double value) {
    if (!std::isfinite(value)) {
        // Not a number a Part 21 real can hold; the mappings never pass one.
        out = "0.00000000000000";
        return out;
    }
    const bool negative = value < 0;
    double m = std::fabs(value);
    // Values near zero are lifted by half a unit of the last decimal, so that cutting
    // the digits below rounds them and zero itself gives 0.00000000000000.
    if (m <= 1e-14) m += 5e-15;

    // 15 significant digits d1..d15 and the exponent e with m = 0.d1d2...d15 x 10^e.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", m);
    char digits[15];
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, 14);
    const int e = std::atoi(std::strchr(buf, 'e') + 1) + 1;

    std::string text;
    if (e > 0) {
        const std::size_t whole = static_cast<std::size_t>(e);
        if (whole < 15) {
            text.assign(digits, whole);
            text.push_back('.');
            text.append(digits + whole, 15 - whole);
        } else {
            // 1e14 and more: every digit goes before the point.
            text.assign(digits, 15);
            text.append(whole - 15, '0');
            text.push_back('.');
        }
    } else {
        const int zeros = std::min(-e, 14);
        text = "0.";
        text.append(static_cast<std::size_t>(zeros), '0');
        text.append(digits, static_cast<std::size_t>(14 - zeros));
    }
    const bool allZero = text.find_first_not_of("0.") == std::string::npos;
    out.clear();
    if (negative && !allZero) out.push_back('-');
    out += text;
    return out;
}

double ZTKVectorAngle(double y, double x) {
    const double pi = std::acos(-1.0);
    double a = std::atan2(y, x) * 180.0 / pi;
    if (a < 0) a += 360.0;
    // A tiny negative angle becomes exactly 360 when added; the range is [0, 360).
    if (a >= 360.0) a = 0.0;
    return a + 0.0;  // no negative zero
}

}  // namespace ztk
