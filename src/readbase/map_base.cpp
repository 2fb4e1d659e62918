#include "readbase/map_base.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/errors.h"
#include "p21/instance_table.h"
#include "p21/split_params.h"
#include "p21/text_forms.h"

namespace ztk {

namespace {

// The blanks of the runtime's space test: the space and the controls tab to carriage return.
bool IsBlank(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t'; }

// The trims work on views of the parameter text, so reading a value copies nothing but the
// value itself. None of the characters trimmed here (blanks, parentheses, '#', ASCII letters)
// can be the second byte of a CP932 character when it stands at either end after a trim, and a
// CP932 lead byte is none of them, so byte steps stop where character steps would. Mostly there
// is nothing to trim, which the first byte shows.
std::string_view TrimBlanksLeft(std::string_view s) {
    if (s.empty() || !IsBlank(s.front())) return s;
    std::size_t i = 1;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}
std::string_view TrimBlanksRight(std::string_view s) {
    if (s.empty() || !IsBlank(s.back())) return s;
    std::size_t n = s.size() - 1;
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return s.substr(0, n);
}
std::string_view TrimCharLeft(std::string_view s, char c) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == c) ++i;
    return s.substr(i);
}
std::string_view TrimCharRight(std::string_view s, char c) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == c) --n;
    return s.substr(0, n);
}
// Removes the leading run of characters that each occur in the name (a set of characters).
std::string_view TrimNameCharsLeft(std::string_view s, const char* name) {
    // Mostly s begins with the name itself: the ASCII characters it shares with the name's start
    // are in the set and go at once, and the next character is mostly outside the set.
    std::size_t same = 0;
    while (same < s.size() && name[same] && s[same] == name[same] && static_cast<unsigned char>(name[same]) < 0x80) {
        ++same;
    }
    s.remove_prefix(same);
    if (s.empty()) return s;
    const unsigned char first = static_cast<unsigned char>(s[0]);
    if (first == 0 || first >= 0x80 || !std::strchr(name, first)) return s;
    // The set as a bitmap of the ASCII characters.
    std::uint64_t inName[2] = {0, 0};
    for (const char* c = name; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u < 0x80) inName[u >> 6] |= std::uint64_t{1} << (u & 63);
    }
    auto in = [&](unsigned char u) { return u < 0x80 && ((inName[u >> 6] >> (u & 63)) & 1) != 0; };
    std::size_t i = 0;
    while (i < s.size() && in(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// The number inside TYPE(...): the characters of the type name, blanks and the parentheses
// trimmed off.
std::string_view StripTypedValue(std::string_view s, const char* typeName) {
    s = TrimBlanksLeft(TrimNameCharsLeft(s, typeName));
    s = TrimCharLeft(s, '(');
    return TrimCharRight(TrimBlanksRight(s), ')');
}

// The runtime's conversions read a NUL-terminated copy of the view: on the stack for any
// ordinary number, on the heap for a longer text.
template <class F>
auto Convert(std::string_view s, F&& convert) {
    constexpr std::size_t kShort = 64;
    if (s.size() < kShort) {
        char buf[kShort];
        std::memcpy(buf, s.data(), s.size());
        buf[s.size()] = '\0';
        return convert(buf);
    }
    return convert(std::string(s).c_str());
}

// Whether s begins as a plain decimal number ([-]digit or [-].), which the standard library's
// locale-free conversions read exactly as the runtime's text conversions do; blanks, a plus
// sign, hexadecimal and the words inf and nan are left to the latter.
bool IsPlainNumberStart(std::string_view s) {
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (i >= s.size()) return false;
    char c = s[i];
    if (c == '.') return true;
    if (c < '0' || c > '9') return false;
    return !(c == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X'));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text-to-integer conversion of any text: digits after optional blanks and sign, bounded
// to int.
int ToIntGeneral(std::string_view s) {
    long long v = 0;
    bool done = false;
    if (IsPlainNumberStart(s)) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), v, 10);
        done = r.ec == std::errc();
        if (!done && r.ec == std::errc::invalid_argument) {
            v = 0;  // no digits (".5", "-."): no conversion
            done = true;
        }
    }
    if (!done) v = Convert(s, [](const char* t) { return std::strtoll(t, nullptr, 10); });
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
// Whether one arithmetic step on doubles is rounded once, to double. Where it is carried out in a
// wider format it is rounded twice, and may then differ from the correctly rounded result.
#if defined(FLT_EVAL_METHOD) && (FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1)
constexpr bool kExactDoubleSteps = true;
#else
constexpr bool kExactDoubleSteps = false;
#endif

// The powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The usual decimal number by one exact step: a text that is wholly [-]digits[.digits] with an
// optional exponent, of at most 15 significant digits and a power of ten of at most 22 either
// way. The digits then form an integer a double holds exactly, and so does the power of ten, so
// the one multiplication or division is rounded once, correctly: the correctly rounded value
// the locale-free conversion gives. False for any other text, which the conversion takes.
bool PlainReal(std::string_view s, double* out) {
    if (!kExactDoubleSteps) return false;
    const char* p = s.data();
    const char* const end = p + s.size();
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    // The digit at p, or a value above 9 for any other character or the end.
    auto digitAt = [&](const char* q) { return q < end ? static_cast<unsigned>(static_cast<unsigned char>(*q)) - '0' : 10u; };
    // Zeros before the first significant digit count for nothing; the digits from there on
    // form the integer (wrapping past 19 digits, when it is not used).
    std::uint64_t digits = 0;
    const char* const intStart = p;
    while (p < end && *p == '0') ++p;
    const char* sigStart = p;
    for (unsigned d; (d = digitAt(p)) <= 9; ++p) digits = digits * 10 + d;
    std::size_t significant = static_cast<std::size_t>(p - sigStart);
    bool any = p > intStart;
    std::size_t scale = 0;  // digits after the point
    if (p < end && *p == '.') {
        const char* const fracStart = ++p;
        if (significant == 0) {
            while (p < end && *p == '0') ++p;
        }
        sigStart = p;
        for (unsigned d; (d = digitAt(p)) <= 9; ++p) digits = digits * 10 + d;
        significant += static_cast<std::size_t>(p - sigStart);
        scale = static_cast<std::size_t>(p - fracStart);
        any = any || p > fracStart;
    }
    if (significant > 15 || scale > 400) return false;
    if (!any) return false;
    std::size_t i = static_cast<std::size_t>(p - s.data());
    const std::size_t n = s.size();
    int exponent = 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool minus = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
        const std::size_t first = i;
        for (; i < n && IsDigit(s[i]); ++i) {
            if (i - first == 3) return false;
            exponent = exponent * 10 + (s[i] - '0');
        }
        if (i == first) return false;
        if (minus) exponent = -exponent;
    }
    if (i != n) return false;
    const int power = exponent - static_cast<int>(scale);
    if (power > 22 || power < -22) return false;
    double v = static_cast<double>(digits);
    v = power >= 0 ? v * kExactPowers[power] : v / kExactPowers[-power];
    *out = negative ? -v : v;
    return true;
}

// The value of the digit c, or a value above 9 for any other character.
unsigned DigitOf(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// The usual integer, [-]digits with at most 9 of them, read by hand from p on: the digits up to
// the first other character or end, as the conversion reads them, which give a value within
// int. Past the digits when they are of that form (the value in *out), else null.
const char* ScanPlainInt(const char* p, const char* end, int* out) {
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* const first = p;
    std::uint64_t v = 0;  // wrapping past 19 digits, when it is not used
    for (unsigned d; p < end && (d = DigitOf(*p)) <= 9; ++p) v = v * 10 + d;
    if (p == first || p - first > 9) return nullptr;
    *out = negative ? -static_cast<int>(v) : static_cast<int>(v);
    return p;
}

// The text-to-integer conversion: the usual integer by hand, any other text by the general
// conversion.
int ToInt(std::string_view s) {
    if (int v = 0; ScanPlainInt(s.data(), s.data() + s.size(), &v)) return v;
    return ToIntGeneral(s);
}

// The id of a plain reference "#digits" (at most 9 digits) at p, as the converters read it:
// past the digits (the id in *out), else null.
const char* ScanPlainId(const char* p, const char* end, int* out) {
    if (end - p < 2 || p[0] != '#' || DigitOf(p[1]) > 9) return nullptr;
    return ScanPlainInt(p + 1, end, out);
}

// The plainest decimal number, [-]digits[.digits] with at least one and at most 15 digits in
// all, read by hand from p on up to the first other character or end. The digits form an
// integer a double holds exactly, and so does the power of ten of the digits after the point,
// so the one division is rounded once, correctly: the value the conversion gives for the
// number's text. Past the number (the value in *out), else null.
const char* ScanPlainReal(const char* p, const char* end, double* out) {
    if (!kExactDoubleSteps) return nullptr;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    const char* const first = p;
    std::uint64_t digits = 0;  // wrapping past 19 digits, when it is not used
    for (unsigned d; p < end && (d = DigitOf(*p)) <= 9; ++p) digits = digits * 10 + d;
    std::size_t count = static_cast<std::size_t>(p - first);
    std::size_t scale = 0;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        for (unsigned d; p < end && (d = DigitOf(*p)) <= 9; ++p) digits = digits * 10 + d;
        scale = static_cast<std::size_t>(p - fraction);
        count += scale;
    }
    if (count == 0 || count > 15) return nullptr;
    const double v = static_cast<double>(digits) / kExactPowers[scale];
    *out = negative ? -v : v;
    return p;
}

double ToReal(std::string_view s) {
    const char* const end = s.data() + s.size();
    if (double v = 0.0; const char* past = ScanPlainReal(s.data(), end, &v)) {
        if (past == end) return v;
    }
    if (double v = 0.0; PlainReal(s, &v)) return v;
    if (IsPlainNumberStart(s)) {
        double v = 0.0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
        if (r.ec == std::errc()) return v;
        // Out of range (the runtime's overflow and underflow results) or no digits: the runtime
        // decides.
    }
    return Convert(s, [](const char* t) { return std::strtod(t, nullptr); });
}

// Calls item for each piece of s between commas, empty pieces included; returns their number.
template <class F>
int ForEachItem(std::string_view s, F&& item) {
    int count = 0;
    for (std::size_t pos = 0;; ++count) {
        std::size_t hit = s.find(',', pos);
        item(s.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos));
        if (hit == std::string_view::npos) return count + 1;
        pos = hit + 1;
    }
}

// The body between the quotes of a Part 21 string, doubled quotes kept for the decoder. It is
// always one stretch of the text.
std::string_view StripQuotes(std::string_view s) {
    std::size_t first = s.find('\'');
    if (first == std::string_view::npos) return s;
    std::size_t last = s.rfind('\'');
    std::size_t i = first + 1;
    while (i < s.size()) {
        if (s[i] != '\'') {
            ++i;
            continue;
        }
        if (i + 1 >= s.size() || s[i + 1] != '\'') break;  // the closing quote
        if (i + 1 == last) {
            // The second quote is the text's last one: it closes the string.
            ++i;
            break;
        }
        i += 2;
    }
    return s.substr(first + 1, i - first - 1);
}

// The body of a quoted string that holds neither a quote nor a backslash, which has nothing to
// undo; else false.
bool PlainStringBody(std::string_view s, std::string_view* body) {
    if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return false;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == '\'' || s[i] == '\\') return false;
    }
    *body = s.substr(1, s.size() - 2);
    return true;
}

// A Part 21 string: quotes stripped and escapes undone, as far as a reader ever keeps.
std::string DecodeStringView(std::string_view s) {
    if (std::string_view body; PlainStringBody(s, &body)) return std::string(body.substr(0, kZTKReadTextLimit));
    return ZTKDecodeP21String(StripQuotes(s), kZTKReadTextLimit);
}
// The same into out, which the text s must not lie in.
void DecodeStringInto(std::string_view s, std::string* out) {
    // Mostly a name of one character, often the blank.
    if (s.size() == 3 && s[0] == '\'' && s[2] == '\'' && s[1] != '\'' && s[1] != '\\') {
        out->clear();
        out->push_back(s[1]);
        return;
    }
    if (std::string_view body; PlainStringBody(s, &body)) {
        out->clear();
        out->append(body.data(), std::min(body.size(), kZTKReadTextLimit));
        return;
    }
    *out = ZTKDecodeP21String(StripQuotes(s), kZTKReadTextLimit);
}

bool HasText(const char* name) { return name && *name; }

// Whether every byte of s is below 0x80; eight bytes are looked at together.
bool IsAscii(std::string_view s) {
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        any |= w;
    }
    for (; i < s.size(); ++i) any |= static_cast<unsigned char>(s[i]);
    return (any & 0x8080808080808080u) == 0;
}

}  // namespace

// ---- ZTKMapInstIDC ----

std::string_view ZTKMapInstIDC::GetEntityName(int id) const {
    const ZTKEntityDataC* e = instances_ ? instances_->FindEntity(id) : nullptr;
    named_ = e;
    namedId_ = id;
    return e ? e->GetEntityName() : std::string_view();
}

const ZTKEntityDataC* ZTKMapInstIDC::FindRecord(int id) const {
    if (named_ && id == namedId_) return named_;
    return instances_ ? instances_->FindEntity(id) : nullptr;
}

std::string_view ZTKMapInstIDC::GetParameterText(int id) const {
    const ZTKEntityDataC* e = FindRecord(id);
    return e ? e->GetParamView() : std::string_view();
}

int ZTKMapInstIDC::GetParameters(int id, ZTKParamList& out) const {
    const ZTKEntityDataC* e = FindRecord(id);
    if (e) e->GetParamList(out);
    return 1;
}

const std::vector<int>* ZTKMapInstIDC::GetInstanceList(const char* entityName) const {
    return (instances_ && entityName) ? instances_->GetIdList(entityName) : nullptr;
}

// ---- ZTKMapEntityBaseC ----

int ZTKMapEntityBaseC::Load() { return LoadRecord(instances_ ? instances_->FindEntity(instanceId_) : nullptr); }

int ZTKMapEntityBaseC::LoadRecord(const ZTKEntityDataC* e) {
    const std::string_view name = e ? e->GetEntityName() : std::string_view();
    if (name.empty()) {
        entityName_ = std::string_view();  // the text and list of what was bound before stay
        return kZTKMapNoRecord;
    }
    entityName_ = name;
    paramText_ = e->GetParamView();
    unsplit_ = e;
    return 0;
}

const ZTKParamList& ZTKMapEntityBaseC::GetParameterList() const {
    if (unsplit_) {
        params_.clear();
        unsplit_->GetParamList(params_);
        unsplit_ = nullptr;
    }
    return params_;
}

int ZTKMapEntityBaseC::SetInstance(int id) {
    if (id == 0) {
        return ZTKFail(msg::kNoEntity, BoundName(), instanceId_);
    }
    instanceId_ = id;
    if (Load() != 0) return ZTKFail(msg::kNoEntity, "", id);
    return 0;
}

int ZTKMapEntityBaseC::SetInstanceFrom(const ZTKMapInstIDC& finder, int id) {
    if (finder.GetInstanceTable() != instances_) return SetInstance(id);
    if (id == 0) {
        return ZTKFail(msg::kNoEntity, BoundName(), instanceId_);
    }
    instanceId_ = id;
    if (LoadRecord(finder.FindRecord(id)) != 0) return ZTKFail(msg::kNoEntity, "", id);
    return 0;
}

int ZTKMapEntityBaseC::ReloadInstance() {
    if (instanceId_ == 0) return kZTKMapNoKind;
    return Load();
}

int ZTKMapEntityBaseC::SetInstanceText(int id, std::string_view entityName, ZTKParamList params) {
    instanceId_ = id;
    entityName_ = entityName;
    params_ = std::move(params);
    unsplit_ = nullptr;
    return 0;
}

// ---- ZTKMapEntDConvC ----

namespace {

int LogicalOf(std::string_view v, int* out) {
    if (v.find(".T.") != std::string_view::npos) {
        *out = 1;
    } else if (v.find(".F.") != std::string_view::npos) {
        *out = 0;
    } else if (v.find(".UNSPECIFIED.") != std::string_view::npos) {
        *out = 1;
    } else {
        return kZTKMapNoKind;
    }
    return 0;
}

int ReferenceOf(std::string_view v, int* out) {
    // "#digits" as the general reading below reads it: no blank to trim, one '#', the digits.
    if (ScanPlainId(v.data(), v.data() + v.size(), out)) return 0;
    v = TrimBlanksLeft(v);
    if (v.empty() || v[0] != '#') return kZTKMapNoKind;
    *out = ToInt(TrimCharLeft(v, '#'));
    return 0;
}

void TypedStringOf(std::string_view v, const char* typeName, std::string* out) {
    v = TrimBlanksLeft(v);
    if (HasText(typeName) && v.find(typeName) != std::string_view::npos) {
        *out = DecodeStringView(StripTypedValue(v, typeName));
    } else {
        *out = DecodeStringView(*out);
    }
}

int TypedRealOf(std::string_view v, const char* typeName, double* out) {
    v = TrimBlanksLeft(v);
    if (!HasText(typeName) || v.find(typeName) == std::string_view::npos) return kZTKMapNoKind;
    *out = ToReal(StripTypedValue(v, typeName));
    return 0;
}

// The text between the parentheses of a list "(a...z)" that neither begins nor ends with a
// blank or another parenthesis inside them: what the trims of either kind of list give it.
bool PlainListBody(std::string_view v, std::string_view* body) {
    const std::size_t n = v.size();
    if (n < 3 || v[0] != '(' || v[n - 1] != ')') return false;
    const char first = v[1], last = v[n - 2];
    if (first == '(' || last == ')' || IsBlank(first) || IsBlank(last)) return false;
    *body = v.substr(1, n - 2);
    return true;
}

// The items of a list of numbers: the text between the parentheses, blanks trimmed.
std::string_view RealListBody(std::string_view v) {
    if (std::string_view body; PlainListBody(v, &body)) return body;
    v = TrimBlanksLeft(TrimCharLeft(v, '('));
    return TrimBlanksRight(TrimCharRight(v, ')'));
}

// The number of commas from p to end.
std::size_t CommasIn(const char* p, const char* end) { return static_cast<std::size_t>(std::count(p, end, ',')); }

// The end of the item that begins at p: the next comma, or end.
const char* ItemEnd(const char* p, const char* end) {
    while (p < end && *p != ',') ++p;
    return p;
}

// Converts the items of a list body, the pieces between its commas (empty ones included), in
// one pass, each as ToReal converts it, and hands the first `most` values to put; returns the
// number of items. A plain number that fills its item is read where it stands.
template <class Put>
int ForEachRealItem(std::string_view body, int most, Put&& put) {
    const char* p = body.data();
    const char* const end = p + body.size();
    int count = 0;
    for (;;) {
        if (count >= most) return count + static_cast<int>(CommasIn(p, end)) + 1;
        double v = 0.0;
        const char* past = ScanPlainReal(p, end, &v);
        if (!past || (past < end && *past != ',')) {
            past = ItemEnd(p, end);
            v = ToReal(std::string_view(p, static_cast<std::size_t>(past - p)));
        }
        put(v);
        ++count;
        if (past == end) return count;
        p = past + 1;
    }
}

// The numbers of the first `most` items into values, which has room for them: their number.
// The count is the number of items.
int RealsOf(std::string_view v, int* count, double* values, int most) {
    int taken = 0;
    *count = ForEachRealItem(RealListBody(v), most, [&](double value) { values[taken++] = value; });
    return taken;
}

void RealListOf(std::string_view v, int* count, std::vector<double>* out, int most) {
    out->clear();
    v = RealListBody(v);
    // The values are counted first, so that the array takes what they need and no more.
    std::size_t items = CommasIn(v.data(), v.data() + v.size()) + 1;
    if (most < 0) most = 0;
    out->reserve(std::min(items, static_cast<std::size_t>(most)));
    *count = ForEachRealItem(v, most, [&](double value) { out->push_back(value); });
}

// The items of a list of references: the text between the parentheses, blanks trimmed; empty
// for a list without items (splitting the empty text would give one empty piece, id 0).
std::string_view ReferenceListBody(std::string_view v) {
    if (std::string_view body; PlainListBody(v, &body)) return body;
    v = TrimCharLeft(TrimBlanksLeft(v), '(');
    v = TrimCharRight(TrimBlanksRight(v), ')');
    if (std::all_of(v.begin(), v.end(), IsBlank)) return std::string_view();
    return v;
}

int ReferenceItemOf(std::string_view item) { return ToInt(TrimCharLeft(TrimBlanksLeft(item), '#')); }

// The id of the item that begins at p, as ReferenceItemOf reads it, into *out: past the item
// (the next comma, or end). A plain reference that fills its item is read where it stands.
const char* ReferenceItemAt(const char* p, const char* end, int* out) {
    const char* past = ScanPlainId(p, end, out);
    if (past && (past == end || *past == ',')) return past;
    past = ItemEnd(p, end);
    *out = ReferenceItemOf(std::string_view(p, static_cast<std::size_t>(past - p)));
    return past;
}

void ReferenceListOf(std::string_view v, int* count, std::vector<int>* out) {
    out->clear();
    v = ReferenceListBody(v);
    if (v.empty()) {
        *count = 0;
        return;
    }
    const char* p = v.data();
    const char* const end = p + v.size();
    out->reserve(CommasIn(p, end) + 1);
    for (;;) {
        int id = 0;
        p = ReferenceItemAt(p, end, &id);
        out->push_back(id);
        if (p == end) break;
        ++p;
    }
    *count = static_cast<int>(out->size());
}

// The first id of a list of references, written only when the list has an item; the count is
// the number of items.
void FirstReferenceOf(std::string_view v, int* count, int* first) {
    v = ReferenceListBody(v);
    if (v.empty()) {
        *count = 0;
        return;
    }
    const char* const end = v.data() + v.size();
    const char* const past = ReferenceItemAt(v.data(), end, first);
    *count = static_cast<int>(CommasIn(past, end)) + 1;
}

void TypedListOf(std::string_view v, const char* typeName, int* count, std::vector<double>* out) {
    out->clear();
    v = TrimCharLeft(TrimBlanksLeft(v), '(');
    if (!v.empty()) v.remove_suffix(1);  // the list's closing parenthesis
    bool typed = HasText(typeName);
    *count = ForEachItem(v, [&](std::string_view item) {
        if (typed && item.find(typeName) != std::string_view::npos) {
            out->push_back(ToReal(StripTypedValue(TrimBlanksLeft(item), typeName)));
        }
    });
}

// For each type name, the value of the first item that holds it, read as TypedListOf reads it:
// one walk over the items for all the names.
void FirstTypedRealsOf(std::string_view v, const char* const* typeNames, int n, double* out, bool* found) {
    v = TrimCharLeft(TrimBlanksLeft(v), '(');
    if (!v.empty()) v.remove_suffix(1);  // the list's closing parenthesis
    ForEachItem(v, [&](std::string_view item) {
        for (int i = 0; i < n; ++i) {
            if (found[i] || !HasText(typeNames[i]) || item.find(typeNames[i]) == std::string_view::npos) continue;
            out[i] = ToReal(StripTypedValue(TrimBlanksLeft(item), typeNames[i]));
            found[i] = true;
        }
    });
}

}  // namespace

// ---- ZTKMapEntAConvC ----

namespace {

ZTKParamList ViewsOf(const std::vector<std::string>* texts) {
    ZTKParamList views;
    if (texts) views.assign(texts->begin(), texts->end());
    return views;
}

}  // namespace

ZTKMapEntAConvC::ZTKMapEntAConvC(const std::vector<std::string>* params) : list_(&own_), own_(ViewsOf(params)) {}

ZTKMapEntAConvC::ZTKMapEntAConvC(const ZTKMapEntAConvC& other)
    : ZTKMapEntDConvC(other), list_(other.list_ == &other.own_ ? &own_ : other.list_), own_(other.own_) {}

// The accessors read parameter k where it stands in the list, without making it the value text.
const std::string_view* ZTKMapEntAConvC::Param(int k) const {
    if (!list_ || k < 0 || k >= static_cast<int>(list_->size())) return nullptr;
    return &(*list_)[static_cast<std::size_t>(k)];
}

int ZTKMapEntAConvC::GetLogical(int k, int* out) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    LogicalOf(*p, out);
    return 0;
}

int ZTKMapEntAConvC::GetString(int k, std::string* out) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    DecodeStringInto(*p, out);
    return 0;
}

int ZTKMapEntAConvC::GetReal(int k, double* out) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    *out = ToReal(*p);
    return 0;
}

int ZTKMapEntAConvC::GetReference(int k, int* out) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    ReferenceOf(*p, out);
    return 0;
}

int ZTKMapEntAConvC::GetInteger(int k, int* out) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    *out = ToInt(*p);
    return 0;
}

int ZTKMapEntAConvC::GetTypedString(int k, const char* typeName, std::string* out) {
    const std::string_view* p = Param(k);
    if (!p) return 0;
    TypedStringOf(*p, typeName, out);
    return 1;
}

int ZTKMapEntAConvC::GetTypedReal(int k, const char* typeName, double* out) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    TypedRealOf(*p, typeName, out);
    return 0;
}

int ZTKMapEntAConvC::GetRealList(int k, int* count, std::vector<double>* out, int most) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    RealListOf(*p, count, out, most);
    return 0;
}

int ZTKMapEntAConvC::GetReals(int k, int* count, double* values, int most, int* taken) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    *taken = RealsOf(*p, count, values, most);
    return 0;
}

int ZTKMapEntAConvC::GetFirstReference(int k, int* count, int* first) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    FirstReferenceOf(*p, count, first);
    return 0;
}

int ZTKMapEntAConvC::GetReferenceList(int k, int* count, std::vector<int>* out) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    ReferenceListOf(*p, count, out);
    return 0;
}

int ZTKMapEntAConvC::GetTypedList(int k, const char* typeName, int* count, std::vector<double>* out) {
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    TypedListOf(*p, typeName, count, out);
    return 0;
}

int ZTKMapEntAConvC::GetFirstTypedReals(int k, const char* const* typeNames, int n, double* out, bool* found) {
    std::fill(found, found + n, false);
    const std::string_view* p = Param(k);
    if (!p) return kZTKMapPastEnd;
    FirstTypedRealsOf(*p, typeNames, n, out, found);
    return 0;
}

// ---- ZTKMapEntCConvC ----

// The accessors read the selected part's parameters, which SelectPart puts in own_.
ZTKMapEntCConvC::ZTKMapEntCConvC(const ZTKParamList* parts)
    : ZTKMapEntAConvC(static_cast<const ZTKParamList*>(nullptr)), parts_(parts) {
    list_ = &own_;
}

ZTKMapEntCConvC::ZTKMapEntCConvC(const std::vector<std::string>* parts)
    : ZTKMapEntAConvC(static_cast<const ZTKParamList*>(nullptr)), parts_(&ownParts_), ownParts_(ViewsOf(parts)) {
    list_ = &own_;
}

ZTKMapEntCConvC::ZTKMapEntCConvC(const ZTKMapEntityBaseC& bound)
    : ZTKMapEntAConvC(static_cast<const ZTKParamList*>(nullptr)), parts_(&ownParts_) {
    list_ = &own_;
    if (const ZTKEntityDataC* record = bound.GetUnsplitRecord()) {
        record->GetParamList(ownParts_, &partParams_);
    } else {
        parts_ = &bound.GetParameterList();
    }
}

int ZTKMapEntCConvC::SelectPart(const char* entityName) {
    if (!entityName) entityName = "";
    const std::string_view selected(entityName);
    own_.clear();
    if (!parts_) return 0;
    const std::size_t n = selected.size();
    for (std::size_t k = 0; k < parts_->size(); ++k) {
        const std::string_view part = (*parts_)[k];
        // The part begins with the name; the first byte mostly shows that it does not.
        if (part.size() < n || (n > 0 && (part[0] != selected[0] || std::memcmp(part.data(), selected.data(), n) != 0))) continue;
        // The name's own characters belong to the set trimmed, so a name of ASCII characters
        // that does not begin with a blank goes at once.
        const bool plainName = n > 0 && !IsBlank(selected[0]) && IsAscii(selected);
        // What is trimmed off lies before the part's list, where the split skips every byte
        // but a parenthesis, so the parameters the complex split found are the same.
        if (plainName && parts_ == &ownParts_ && k < partParams_.count) {
            const ZTKViewList& params = partParams_.params;
            own_.assign(params.begin() + partParams_.first[k], params.begin() + partParams_.first[k + 1]);
            return 1;
        }
        const std::string_view rest = plainName ? part.substr(selected.size()) : TrimBlanksLeft(part);
        ZTKSplitParams(TrimNameCharsLeft(rest, entityName), own_);
        return 1;
    }
    return 0;
}

}  // namespace ztk
