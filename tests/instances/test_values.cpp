// The parameter forms of every value kind.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "instances/arena.h"
#include "support/test_support.h"

namespace {

using ztk::ZTKInstanceArenaC;
using ztk::ZTKInstanceC;

// Checks the text that values write through WriteValue. A table of cases builds values in an arena
// and compares their text with literals; the real form is compared, over a large set of doubles,
// with what the C library prints. Further tests cover a long string, a value class defined here
// and placed inside other values, and the link between a boolean's flag and its text. Wherever
// text is written, it goes into a string that starts empty, so the comparison sees that value
// alone.
struct ValueCase {
    const char* what;
    // The table's lambdas take auto&, so this signature fixes their argument to the arena type,
    // and whatever value class they return must convert to the base pointer.
    std::function<ZTKInstanceC*(ZTKInstanceArenaC&)> make;
    std::string expected;
};

TEST(Values, ParameterForms) {
    const double pi = std::acos(-1.0);
    // Angles are expected with 15 significant digits, so the decimals shrink as the whole part
    // grows: 1.0 has 14 of them, 100.0 has 12. Reals keep six decimals at any size.
    const ValueCase cases[] = {
        {"caller's $ is a string", [](auto& g) { return g.Str("$"); }, "'$'"},
        {"omitted value", [](auto& g) { return g.Omitted(); }, "$"},
        {"blank name", [](auto& g) { return g.Blank(); }, "' '"},
        {"empty string", [](auto& g) { return g.Str(""); }, "''"},
        {"quote doubled", [](auto& g) { return g.Str("it's"); }, "'it''s'"},
        {"backslash doubled", [](auto& g) { return g.Str("a\\b"); }, "'a\\\\b'"},
        {"Japanese as one run", [](auto& g) { return g.Str(ztktest::Cp932("あい")); }, "'\\X2\\30423044\\X0\\'"},
        {"real zero", [](auto& g) { return g.Real(0.0); }, "0.000000"},
        {"real tiny negative keeps sign", [](auto& g) { return g.Real(-0.0000001); }, "-0.000000"},
        {"real six decimals", [](auto& g) { return g.Real(1234567.125); }, "1234567.125000"},
        {"real half", [](auto& g) { return g.Real(12.5); }, "12.500000"},
        {"real rounds", [](auto& g) { return g.Real(2.0000005); }, "2.000001"},
        {"real beyond padding", [](auto& g) { return g.Real(1e20); }, "100000000000000000000.000000"},
        {"angle zero", [](auto& g) { return g.Angle(0.0); }, "0.00000000000000"},
        {"angle one", [](auto& g) { return g.Angle(1.0); }, "1.00000000000000"},
        {"angle hundred", [](auto& g) { return g.Angle(100.0); }, "100.000000000000"},
        {"angle pi", [pi](auto& g) { return g.Angle(pi); }, "3.14159265358979"},
        {"int", [](auto& g) { return g.Int(-42); }, "-42"},
        {"int zero", [](auto& g) { return g.Int(0); }, "0"},
        {"int smallest", [](auto& g) { return g.Int(INT_MIN); }, "-2147483648"},
        {"int largest", [](auto& g) { return g.Int(INT_MAX); }, "2147483647"},
        {"int digit steps", [](auto& g) { return g.Aggr({g.Int(9), g.Int(10), g.Int(99), g.Int(100), g.Int(9999), g.Int(10000)}); },
         "(9,10,99,100,9999,10000)"},
        {"enumeration", [](auto& g) { return g.Enum("MILLI"); }, ".MILLI."},
        {"bool from 0", [](auto& g) { return g.Bool(0); }, ".F."},
        {"bool from 7", [](auto& g) { return g.Bool(7); }, ".T."},
        {"logical TRUE", [](auto& g) { return g.Logical("TRUE"); }, ".T."},
        {"logical true is not TRUE", [](auto& g) { return g.Logical("true"); }, ".F."},
        {"logical UNKNOWN", [](auto& g) { return g.Logical("UNKNOWN"); }, ".U."},
        {"logical UNSPECIFIED", [](auto& g) { return g.Logical("UNSPECIFIED"); }, ".UNSPECIFIED."},
        {"logical NULL", [](auto& g) { return g.Logical("NULL"); }, ".NULL."},
        {"typed angle", [pi](auto& g) { return g.Typed("PARAMETER_VALUE", g.Angle(pi / 2)); },
         "PARAMETER_VALUE(1.57079632679490)"},
        {"typed without value", [](auto& g) { return g.Typed("ANNOTATION_OCCURRENCE"); }, "ANNOTATION_OCCURRENCE()"},
        {"empty aggregate", [](auto& g) { return g.Aggr(); }, "()"},
        {"aggregate of reals", [](auto& g) { return g.Reals({10, 20}); }, "(10.000000,20.000000)"},
        {"nested aggregates", [](auto& g) { return g.Aggr({g.Aggr({g.Ref(20)}), g.ListAggr({g.Int(1), g.Int(2)})}); },
         "((#20),(1,2))"},
        {"bare reference", [](auto& g) { return g.Ref(120); }, "#120"},
        {"large reference", [](auto& g) { return g.Ref(2147483640); }, "#2147483640"},
    };
    for (const ValueCase& c : cases) {
        // A space and arena per row keep one row's instances out of the next. The space comes
        // first because the arena is built on it and must be destroyed before it.
        ztk::ZTKInstanceSpaceC space;
        ZTKInstanceArenaC g(space);
        std::string out;
        c.make(g)->WriteValue(out);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

// The real form against the C library's "%16.6lf" with the blanks removed, over values of every
// kind: random bit patterns (all magnitudes and signs), drawing-sized coordinates, exact ties at
// the sixth decimal (multiples of 2^-k), values next to a rounding step and to the 2^63 limit.
std::string LibraryRealForm(double v) {
    // The longest finite double needs 309 digits, a sign, a point, six decimals and the
    // terminator, 318 bytes in all, so n is the length really written and not that of a cut text.
    char buf[400];
    const int n = std::snprintf(buf, sizeof buf, "%16.6lf", v);
    std::string s(buf, static_cast<std::size_t>(n));
    // The width of 16 pads short numbers on the left: 12.5 prints as seven blanks and "12.500000".
    // Longer numbers have no blanks to remove.
    const std::size_t b = s.find_first_not_of(' ');
    const std::size_t e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string RealForm(double v) {
    std::string out;
    ztk::ZTKD_RealC(v).WriteValue(out);
    return out;
}

TEST(Values, RealFormIsTheLibraryForm) {
    // The fixed seed repeats the same engine output on each run. The distributions below are not
    // specified bit for bit, so another standard library may draw other values.
    std::mt19937_64 rng(20240307);
    // 0.0078125 is 1/128, or 7812.5 millionths, an exact tie. 9223372036854775807.0 is stored as
    // 2^63, and 9223372036854774784.0 is the largest double below it.
    std::vector<double> values = {0.0, -0.0, 0.0000005, -0.0000005, 0.00000050000000000001, 0.0078125, 0.0234375,
                                  1.0 / 64, 0.5, 1.5, 2.5, 999999.9999995, 4.9999995, 9223372036854775807.0,
                                  -9223372036854775807.0, 9223372036854774784.0, 1e300, -1e300, 5e-324,
                                  2.2250738585072014e-308, HUGE_VAL, -HUGE_VAL, std::nan("")};
    auto fromBits = [](std::uint64_t bits) {
        double d;
        // Copying the bytes gives the double with exactly these bits; a pointer cast would break
        // the aliasing rules.
        std::memcpy(&d, &bits, sizeof d);
        return d;
    };
    std::uniform_real_distribution<double> drawing(-20000.0, 20000.0);
    std::uniform_int_distribution<int> power(1, 70);
    // Each round adds eight values, so about 480000 are compared. Random bit patterns can also be
    // NaN, which the comparison loop skips.
    for (int i = 0; i < 60000; ++i) {
        values.push_back(fromBits(rng()));
        // Magnitudes from 2^-40 to 2^70, where the exact path and its limits lie.
        values.push_back(std::ldexp(static_cast<double>(rng() >> 11), power(rng) - 93));
        values.push_back(drawing(rng));
        // Ties: an odd numerator over 2^k with k from 7 on; and the doubles on both sides.
        const double tie = std::ldexp(static_cast<double>(rng() % 200000000 | 1), -power(rng) / 3 - 7);
        values.push_back(tie);
        // The numerator is odd and so never zero, which makes these the next double below and the
        // next above. For 3/128, or 23437.5 millionths, they must round to 0.023437 and 0.023438,
        // which shows up any loss of the last bits.
        values.push_back(std::nextafter(tie, 0.0));
        values.push_back(std::nextafter(tie, 1e300));
        // A half millionth step, as printed values meet it.
        const double step = (static_cast<double>(rng() % 2000000000) + 0.5) / 1e6;
        values.push_back(step);
        values.push_back(-step);
    }
    int mismatches = 0;
    for (double v : values) {
        // The C libraries disagree on the sign of a NaN's text, and no NaN reaches a file.
        if (std::isnan(v)) continue;
        const std::string expected = LibraryRealForm(v);
        const std::string got = RealForm(v);
        // The counter moves only when the texts differ, because && stops before it otherwise. All
        // mismatches are counted, but only the first ten are reported one by one.
        if (got != expected && ++mismatches <= 10) {
            // Hexadecimal output identifies the exact double, where neighbours could look alike in
            // rounded decimals.
            ADD_FAILURE() << "value " << std::hexfloat << v << ": got " << got << ", expected " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Values, LongTextIsEncodedWhole) {
    // Beyond any fixed working buffer: every character must still be written.
    std::string text;
    for (int i = 0; i < 4000; ++i) text += ztktest::Cp932("あ") + "'";
    ztk::ZTKD_StrC value(text);
    std::string out;
    value.WriteValue(out);
    std::string expected = "'";
    // Each round is 14 characters: 12 for the encoded character and 2 for the doubled quote. With
    // the outer quotes the whole text is 56002 characters.
    for (int i = 0; i < 4000; ++i) expected += "\\X2\\3042\\X0\\''";
    expected += "'";
    EXPECT_EQ(out, expected);
}

// A value kind of its own that only gives its text form is written the same inside a line.
class TextOnlyValue : public ZTKInstanceC {
public:
    // Appends, because the string may already hold the text of what comes before this value in the
    // line.
    void WriteValue(std::string& out) const override { out += "OWN(1)"; }
};

TEST(Values, KindsWithATextFormOnlyStandInLines) {
    ztk::ZTKInstanceSpaceC space;
    ZTKInstanceArenaC g(space);
    auto* own = g.New<TextOnlyValue>();
    // The same object stands directly in the list and inside a typed value, so its text must
    // appear at both places.
    auto* list = g.Aggr({g.Int(1), own, g.Typed("T", own)});
    std::string out;
    list->WriteValue(out);
    EXPECT_EQ(out, "(1,OWN(1),T(OWN(1)))");
}

// The table above sees only .T. and .F.; here the flag and the text must agree whichever of the
// two the value was built from.
TEST(Values, BoolKeepsItsText) {
    EXPECT_EQ(ztk::ZTKD_BoolC(1).text, "TRUE");
    EXPECT_EQ(ztk::ZTKD_BoolC(0).text, "FALSE");
    ztk::ZTKD_BoolC fromText("TRUE");
    EXPECT_EQ(fromText.flag, 1);
}

}  // namespace
