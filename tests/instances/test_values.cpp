// The parameter forms of every value kind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "instances/arena.h"
#include "support/test_support.h"

namespace {

using ztk::ZTKInstanceArenaC;
using ztk::ZTKInstanceC;

struct ValueCase {
    const char* what;
    std::function<ZTKInstanceC*(ZTKInstanceArenaC&)> make;
    std::string expected;
};

TEST(Values, ParameterForms) {
    const double pi = std::acos(-1.0);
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
    };
    for (const ValueCase& c : cases) {
        ZTKInstanceArenaC g;
        std::string out;
        c.make(g)->WriteValue(out);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(Values, LongTextIsEncodedWhole) {
    // Beyond any fixed working buffer: every character must still be written.
    std::string text;
    for (int i = 0; i < 4000; ++i) text += ztktest::Cp932("あ") + "'";
    ztk::ZTKD_StrC value(text);
    std::string out;
    value.WriteValue(out);
    std::string expected = "'";
    for (int i = 0; i < 4000; ++i) expected += "\\X2\\3042\\X0\\''";
    expected += "'";
    EXPECT_EQ(out, expected);
}

TEST(Values, BoolKeepsItsText) {
    EXPECT_EQ(ztk::ZTKD_BoolC(1).text, "TRUE");
    EXPECT_EQ(ztk::ZTKD_BoolC(0).text, "FALSE");
    ztk::ZTKD_BoolC fromText("TRUE");
    EXPECT_EQ(fromText.flag, 1);
}

}  // namespace
