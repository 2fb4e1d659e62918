#include "instances/instance.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/errors.h"
#include "p21/output_file.h"
#include "p21/text_forms.h"

namespace ztk {

namespace {

constexpr int kIdStep = 10;

// Appends text without the blanks at both of its ends.
void AppendTrimmed(ZTKLineText& out, std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    out.Append(text.data() + b, e - b);
}

// True when a text can stand in a string body as it is: printable ASCII without quote or
// backslash (a control byte would break the line, so it goes through the encoder).
bool IsPlainText(std::string_view text) {
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F || c == '\'' || c == '\\') return false;
    }
    return true;
}

}  // namespace

int ZTKInstanceIdCounterC::Take(int count) {
    const int first = next_;
    if (count < 1 || first > INT_MAX - kIdStep * count) {
        ZTKRecordError(msg::kUnexpectedError, "");
        return -1;
    }
    next_ = first + kIdStep * count;
    return first;
}

namespace {

// The two digits of every number below 100.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of `value` so that they end just before `end`; returns where they
// begin.
template <class U>
char* DigitsBefore(char* end, U value) {
    while (value >= 100) {
        const unsigned pair = static_cast<unsigned>(value % 100) * 2;
        value /= 100;
        end -= 2;
        end[0] = kDigitPairs[pair];
        end[1] = kDigitPairs[pair + 1];
    }
    if (value >= 10) {
        const unsigned pair = static_cast<unsigned>(value) * 2;
        end -= 2;
        end[0] = kDigitPairs[pair];
        end[1] = kDigitPairs[pair + 1];
    } else {
        *--end = static_cast<char>('0' + value);
    }
    return end;
}

// The number of decimal digits of a value.
template <class U>
std::size_t DigitCount(U value) {
    std::size_t n = 1;
    while (value >= 10000) {
        value /= 10000;
        n += 4;
    }
    return n + (value >= 10) + (value >= 100) + (value >= 1000);
}

// Writes the decimal digits of a value at `out`; returns their number.
template <class U>
std::size_t PutDigitsAt(char* out, U value) {
    const std::size_t n = DigitCount(value);
    DigitsBefore(out + n, value);
    return n;
}

// Writes an int in decimal at `out`; returns the number of bytes (at most 11).
std::size_t PutIntAt(char* out, int value) {
    if (value >= 0) return PutDigitsAt(out, static_cast<unsigned>(value));
    // The magnitude as unsigned, so that the smallest int has one too.
    out[0] = '-';
    return 1 + PutDigitsAt(out + 1, 0u - static_cast<unsigned>(value));
}

// A value's line form as a text, for the callers that build texts.
void AppendValue(std::string& out, const ZTKInstanceC& value) {
    ZTKLineText text;
    value.PutValue(text);
    out.append(text.data(), text.size());
}

}  // namespace

void ZTKAppendInt(std::string& out, int value) {
    char buf[12];
    out.append(buf, PutIntAt(buf, value));
}

void ZTKPutInt(ZTKLineText& out, int value) { out.Commit(PutIntAt(out.Room(11), value)); }

bool ZTKFixed6Parts(double value, ZTKFixed6* parts) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) return false;  // infinity or NaN

    // value = mantissa x 2^exponent exactly; split it into its integer part and the numerator of
    // its fractional part over 2^shift, then round fraction x 10^6 to nearest, ties to even, as
    // the C library does with the exact binary value.
    std::uint64_t integer = 0;
    std::uint32_t millionths = 0;
    if (biased != 0) {
        const std::uint64_t mantissa = fraction | (std::uint64_t{1} << 52);
        const int exponent = biased - 1075;
        if (exponent >= 0) {
            if (exponent > 10) return false;  // 2^63 and beyond: left to the general form
            integer = mantissa << exponent;
        } else if (const int shift = -exponent; shift <= 74) {
            // Beyond a shift of 74 the value is below 2^-21, under half a millionth: zero.
            const std::uint64_t numerator = shift >= 53 ? mantissa : mantissa & ((std::uint64_t{1} << shift) - 1);
            integer = shift >= 53 ? 0 : mantissa >> shift;
            // numerator x 10^6 (below 2^73) as two 64-bit words, from 32-bit halves, so that no
            // wider integer type is needed on any platform.
            const std::uint64_t low = (numerator & 0xFFFFFFFFu) * 1000000u;
            const std::uint64_t high = (numerator >> 32) * 1000000u;
            const std::uint64_t productLow = low + (high << 32);
            const std::uint64_t productHigh = (high >> 32) + (productLow < low ? 1u : 0u);
            // Twice the exact millionths, floored (below 2 x 10^6), and whether anything is left
            // below it.
            const int t = shift - 1;
            std::uint64_t twice;
            bool rest;
            if (t == 0) {
                twice = productLow;
                rest = false;
            } else if (t < 64) {
                twice = (productLow >> t) | (productHigh << (64 - t));
                rest = (productLow & ((std::uint64_t{1} << t) - 1)) != 0;
            } else {
                twice = productHigh >> (t - 64);
                rest = productLow != 0 || (productHigh & ((std::uint64_t{1} << (t - 64)) - 1)) != 0;
            }
            std::uint32_t q = static_cast<std::uint32_t>(twice >> 1);
            if ((twice & 1) && (rest || (q & 1))) ++q;
            if (q == 1000000) {
                q = 0;
                ++integer;
            }
            millionths = q;
        }
    }
    // Subnormal numbers and zero are below half a millionth as well and keep only their sign.
    parts->negative = negative;
    parts->integer = integer;
    parts->millionths = millionths;
    return true;
}

std::size_t ZTKFormatFixed6Fast(double value, char* out) {
    ZTKFixed6 parts;
    if (!ZTKFixed6Parts(value, &parts)) return 0;
    const std::uint64_t integer = parts.integer;
    std::uint32_t millionths = parts.millionths;
    std::size_t n = 0;
    if (parts.negative) out[n++] = '-';
    n += integer <= 0xFFFFFFFFu ? PutDigitsAt(out + n, static_cast<std::uint32_t>(integer)) : PutDigitsAt(out + n, integer);
    out[n++] = '.';
    // The six decimals, two at a time from the last.
    for (int i = 2; i >= 0; --i) {
        const unsigned pair = (millionths % 100) * 2;
        millionths /= 100;
        out[n + 2 * static_cast<std::size_t>(i)] = kDigitPairs[pair];
        out[n + 2 * static_cast<std::size_t>(i) + 1] = kDigitPairs[pair + 1];
    }
    return n + 6;
}

// ---- ZTKInstanceC ----

int ZTKInstanceC::WriteInstance(ZTKPart21FileC*) { return 0; }
void ZTKInstanceC::WriteValue(std::string&) const {}

void ZTKInstanceC::PutValue(ZTKLineText& out) const {
    std::string text;
    WriteValue(text);
    out.Append(text);
}

// ---- ZTKValueList ----

void ZTKValueList::Grow() {
    const std::size_t capacity = capacity_ * 2;
    auto heap = std::make_unique<ZTKInstanceC*[]>(capacity);
    std::memcpy(heap.get(), data_, size_ * sizeof(ZTKInstanceC*));
    heap_ = std::move(heap);
    data_ = heap_.get();
    capacity_ = capacity;
}

void ZTKValueList::WriteValues(ZTKLineText& out) const {
    for (std::size_t i = 0; i < size_; ++i) {
        if (i) out.Append(',');
        if (data_[i]) {
            data_[i]->PutValue(out);
        } else {
            out.Append('$');
        }
    }
}

int ZTKValueList::WriteInstancesBackward(ZTKPart21FileC* file) const {
    for (std::size_t i = size_; i-- > 0;) {
        if (!data_[i]) continue;
        if (const int rc = data_[i]->WriteInstance(file)) return rc;
    }
    return 0;
}

int ZTKValueList::WriteInstancesForward(ZTKPart21FileC* file) const {
    for (std::size_t i = 0; i < size_; ++i) {
        if (!data_[i]) continue;
        if (const int rc = data_[i]->WriteInstance(file)) return rc;
    }
    return 0;
}

// ---- simple values ----
// Every kind writes its form into the line (PutValue); WriteValue gives the same form as a text.

void ZTKD_IntC::WriteValue(std::string& out) const { AppendValue(out, *this); }
void ZTKD_IntC::PutValue(ZTKLineText& out) const { ZTKPutInt(out, value); }

void ZTKD_RealC::WriteValue(std::string& out) const { AppendValue(out, *this); }

void ZTKD_RealC::PutValue(ZTKLineText& out) const {
    // The "%16.6lf" form without its padding blanks. Values below 2^63 in magnitude take the exact
    // integer path; the rest (and non-finite values) the library's form: a double printed in fixed
    // notation with six decimals takes at most 309 integer digits, the sign, the point and the
    // decimals.
    if (const std::size_t n = ZTKFormatFixed6Fast(value, out.Room(28))) {
        out.Commit(n);
        return;
    }
    char buf[400];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    out.Append(buf, static_cast<std::size_t>(r.ptr - buf));
#else
    const int n = std::snprintf(buf, sizeof buf, "%16.6lf", value);
    AppendTrimmed(out, std::string_view(buf, n > 0 ? std::min<std::size_t>(n, sizeof buf - 1) : 0));
#endif
}

void ZTKD_AngleC::WriteValue(std::string& out) const { AppendValue(out, *this); }

void ZTKD_AngleC::PutValue(ZTKLineText& out) const {
    AppendTrimmed(out, ZTKFormatReal(out.Scratch(), value));
}

ZTKD_StrC* ZTKD_StrC::Omitted() {
    static ZTKD_StrC omitted{OmittedTag{}};
    return &omitted;
}

void ZTKD_StrC::WriteValue(std::string& out) const { AppendValue(out, *this); }

void ZTKD_StrC::PutValue(ZTKLineText& out) const {
    if (omitted_) {
        out.Append('$');
        return;
    }
    if (IsPlainText(text_)) {
        char* p = out.Room(text_.size() + 2);
        p[0] = '\'';
        std::memcpy(p + 1, text_.data(), text_.size());
        p[text_.size() + 1] = '\'';
        out.Commit(text_.size() + 2);
        return;
    }
    out.Append('\'');
    out.Append(ZTKEncodeP21String(text_));
    out.Append('\'');
}

void ZTKD_EnumC::WriteValue(std::string& out) const { AppendValue(out, *this); }

void ZTKD_EnumC::PutValue(ZTKLineText& out) const {
    char* p = out.Room(word.size() + 2);
    p[0] = '.';
    std::memcpy(p + 1, word.data(), word.size());
    p[word.size() + 1] = '.';
    out.Commit(word.size() + 2);
}

ZTKD_BoolC::ZTKD_BoolC(int f) : flag(f), text(f ? "TRUE" : "FALSE") {}

ZTKD_BoolC::ZTKD_BoolC(const char* t) : flag(0), text(t ? t : "") { flag = text == "TRUE"; }

void ZTKD_BoolC::WriteValue(std::string& out) const { AppendValue(out, *this); }

void ZTKD_BoolC::PutValue(ZTKLineText& out) const {
    if (text == "UNKNOWN") {
        out.Append(".U.", 3);
    } else if (text == "UNSPECIFIED") {
        out.Append(".UNSPECIFIED.", 13);
    } else if (text == "NULL") {
        out.Append(".NULL.", 6);
    } else {
        out.Append(flag ? ".T." : ".F.", 3);
    }
}

// ---- typed values and aggregates ----

int ZTKD_TypeC::WriteInstance(ZTKPart21FileC* file) { return value_ ? value_->WriteInstance(file) : 0; }

void ZTKD_TypeC::WriteValue(std::string& out) const { AppendValue(out, *this); }

void ZTKD_TypeC::PutValue(ZTKLineText& out) const {
    out.Append(typeName_);
    out.Append('(');
    if (value_) value_->PutValue(out);
    out.Append(')');
}

int ZTKD_AggrC::WriteInstance(ZTKPart21FileC* file) { return values_.WriteInstancesBackward(file); }

void ZTKD_AggrC::WriteValue(std::string& out) const { AppendValue(out, *this); }

void ZTKD_AggrC::PutValue(ZTKLineText& out) const {
    out.Append('(');
    values_.WriteValues(out);
    out.Append(')');
}

int ZTKD_ListAggrC::WriteInstance(ZTKPart21FileC* file) { return values_.WriteInstancesForward(file); }

// ---- entity instances ----

ZTKD_InstC::ZTKD_InstC(const char* entityName, int idCount) : pending_(1), id_(-idCount), entity_(entityName) {}

void ZTKD_InstC::TakeIds(ZTKInstanceIdCounterC& ids) {
    const int idCount = -id_;
    const int first = ids.Take(idCount);
    id_ = first >= 0 ? first + kIdStep * (idCount - 1) : -1;
}

int ZTKD_InstC::StartWrite(ZTKPart21FileC* file, bool writeReferenced) {
    if (id_ < 0) return msg::kUnexpectedError.value();
    if (writeReferenced) {
        if (const int rc = values_.WriteInstancesBackward(file)) return rc;
    }
    return 0;
}

void ZTKD_InstC::AppendComplexStart(ZTKLineText& out) const {
    out.Append('#');
    ZTKPutInt(out, id_);
    out.Append("=(\n", 3);
}

void ZTKD_InstC::AppendLayout(ZTKLineText& out, const char* layout) const {
    const char* p = layout;
    while (*p) {
        const char* mark = std::strchr(p, '%');
        if (!mark) {
            out.Append(p, std::strlen(p));
            return;
        }
        out.Append(p, static_cast<std::size_t>(mark - p));
        if (mark[1] >= '0' && mark[1] <= '9') {
            if (ZTKInstanceC* v = Value(static_cast<std::size_t>(mark[1] - '0'))) {
                v->PutValue(out);
            } else {
                out.Append('$');
            }
            p = mark + 2;
        } else {
            out.Append('%');
            p = mark + 1;
        }
    }
}

int ZTKD_InstC::WritePlainLine(ZTKPart21FileC* file) {
    ZTKLineText& line = file->StartLine();
    const std::size_t nameLength = std::strlen(entity_);
    // "#id=ENTITY(" in one piece.
    char* p = line.Room(nameLength + 14);
    p[0] = '#';
    std::size_t n = 1 + PutIntAt(p + 1, id_);
    p[n++] = '=';
    std::memcpy(p + n, entity_, nameLength);
    n += nameLength;
    p[n++] = '(';
    line.Commit(n);
    values_.WriteValues(line);
    line.Append(");\n", 3);
    pending_ = 0;
    return file->WriteLine();
}

int ZTKD_InstC::WriteInstance(ZTKPart21FileC* file) {
    if (!pending_) return 0;
    if (const int rc = StartWrite(file, true)) return rc;
    return WritePlainLine(file);
}

void ZTKD_InstC::WriteValue(std::string& out) const { AppendValue(out, *this); }

void ZTKD_InstC::PutValue(ZTKLineText& out) const {
    char* p = out.Room(12);
    p[0] = '#';
    out.Commit(1 + PutIntAt(p + 1, id_));
}

}  // namespace ztk
