// Part 21 text and number forms: CP932 text to and from the \X2\ ... \X0\ form of a
// Part 21 string body, the text of plane-angle values and the direction angle of a vector.
#include "p21/text_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/text_util.h"
#include "p21/cp932_table.h"

namespace ztk {

namespace {

constexpr std::uint16_t kIdeographicSpace = 0x3000;

// Trail bytes that make a pair with a lead byte that has no row of the mapping.
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Bytes that start a double-byte character (a row of the mapping or a lead byte without one).
bool IsLeadByte(unsigned char b) { return (b >= 0x80 && b <= 0x9F) || b >= 0xE0; }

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

void AppendCP932(std::string& out, unsigned unit) {
    if (unsigned code = LowestDoubleByteCode(unit)) {
        out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code & 0xFF));
    } else if (unit <= 0x7F) {
        out.push_back(static_cast<char>(unit));
    } else if (unit >= 0xFF61 && unit <= 0xFF9F) {
        out.push_back(static_cast<char>(unit - 0xFF61 + 0xA1));
    }
    // Any other code unit has no CP932 form and writes nothing.
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// True when body[pos..] starts with the directive \X<digit>\ or \x<digit>\.
bool IsDirective(std::string_view body, std::size_t pos, char digit) {
    return body.size() - pos >= 4 && body[pos] == '\\' && (body[pos + 1] == 'X' || body[pos + 1] == 'x') &&
           body[pos + 2] == digit && body[pos + 3] == '\\';
}

// The code unit of four hexadecimal digits at body[pos..], or -1 when there are fewer
// than four characters left or one of them is not a hexadecimal digit.
long CodeUnitAt(std::string_view body, std::size_t pos) {
    if (body.size() - pos < 4) return -1;
    long unit = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        int v = HexValue(body[pos + i]);
        if (v < 0) return -1;
        unit = unit * 16 + v;
    }
    return unit;
}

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
        } else if (IsLeadByte(b)) {
            if (i + 1 == n) {
                // A lead byte without its trail byte ends the text: it stands for a character
                // without a mapping (an empty run is not a valid string body).
                enc.Unit(kIdeographicSpace);
                break;
            }
            const auto trail = static_cast<unsigned char>(text[i + 1]);
            const int row = ZTKCP932RowOfLead(b);
            if (row >= 0 && trail >= kCP932TrailFirst) {
                enc.Unit(g_ZTKCP932DoubleByte[row][trail - kCP932TrailFirst]);
                i += 2;
            } else {
                // No mapping for this character (0x80, user-defined or unassigned lead
                // bytes, or a trail byte below the rows): an ideographic space stands for
                // it, and a byte that cannot be its trail byte starts the next character.
                enc.Unit(kIdeographicSpace);
                i += (row < 0 && IsTrailByte(trail)) ? 2 : 1;
            }
        }
    }
    enc.CloseRun();
    return out;
}

std::string ZTKDecodeP21String(std::string_view body, std::size_t limit) {
    std::string out;
    out.reserve(std::min(body.size(), limit));
    const std::size_t n = body.size();
    bool inRun = false;
    std::size_t i = 0;
    while (i < n && out.size() < limit) {
        if (IsDirective(body, i, '2')) {
            inRun = true;
            i += 4;
            continue;
        }
        if (IsDirective(body, i, '0')) {
            inRun = false;
            i += 4;
            continue;
        }
        if (inRun) {
            const long unit = CodeUnitAt(body, i);
            if (unit >= 0) {
                AppendCP932(out, static_cast<unsigned>(unit));
                i += 4;
                continue;
            }
            // Not a group of four hexadecimal digits: the run ends here and the
            // characters are taken as plain text.
            inRun = false;
        }
        const char c = body[i];
        if (c == '\'') {
            // A quote is the first of a doubled pair; a lone final quote is kept.
            out.push_back(c);
            i += std::min<std::size_t>(2, n - i);
        } else if (c == '\\' && i + 1 < n && body[i + 1] == '\\') {
            out.push_back(c);
            i += 2;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    if (i < n) {
        // Cut short right after a raw lead byte: its trail byte comes with it, so that the
        // character that crosses the limit is kept whole, as a run's character is.
        std::size_t k = 0;
        while (k < out.size()) k += ZTKIsCp932LeadByte(static_cast<unsigned char>(out[k])) ? 2 : 1;
        if (k > out.size() && IsTrailByte(static_cast<unsigned char>(body[i]))) out.push_back(body[i]);
    }
    return out;
}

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
