// Lengths and distances are judged on writing as the file will hold them, in the six-decimal
// real form: a write that succeeds reads back, and a value the file would hold as zero (or as
// points closer than tolerance 1) is refused at the write with the code reading would give.
// Reading judges what it reads as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "checks/check_fixture.h"
#include "readmap/read_fixture.h"
#include "support/test_support.h"
#include "writemap/write_fixture.h"
#include "ztk_ap202.h"

using checktest::CheckTest;
using namespace writetest;

namespace {

// Small enough that only the file's six decimals decide whether points differ.
constexpr double kTinyTolerance = 1e-7;

void OpenWithFont() {
    OpenWithTables("w.p21", kTinyTolerance);
    ZTKT_TEXT_FONT font{};
    std::snprintf(font.name, sizeof font.name, "Mincho");
    ASSERT_EQ(ZTKwrite_table_AP202(7, &font), 1);
    ztktest::PopAll();
}

ZTKF_TEXT Text(double height, double width) {
    ZTKF_TEXT t{};
    t.layer = 1;
    t.color = 1;
    t.font = 1;
    std::snprintf(t.str, sizeof t.str, "A");
    t.height = height;
    t.width = width;
    t.base_point = 1;
    t.direction = 1;
    return t;
}

ZTKF_POLYLINE Polyline(const std::vector<double>& x, const std::vector<double>& y) {
    ZTKF_POLYLINE p{};
    p.style = Style();
    p.number = static_cast<int>(x.size());
    checktest::SetList(p.x, x);
    checktest::SetList(p.y, y);
    return p;
}

ZTKF_CLOTHOID Clothoid(double start, double end) {
    ZTKF_CLOTHOID c{};
    c.style = Style();
    c.parameter = 10;
    c.start_length = start;
    c.end_length = end;
    return c;
}

}  // namespace

// The value a real reads back as is the C library's six-decimal text parsed again, on both
// sides of zero, at exact ties (0.0078125 is 7812.5 millionths), across the magnitudes of
// either way of computing it, and beyond 2^63, where a double has no digits after the point.
TEST(WrittenLengths, AsWrittenIsTheSixDecimalTextReadAgain) {
    std::vector<double> values = {0.0, -0.0, 1e-7, 5e-7, 5.0000001e-7, 4.76837158203125e-07, 0.0078125,
                                  -0.0078125, 0.0234375, 2.5e-6, 999999999.9999996, 1e9 + 0.25, 12345678901.0000005,
                                  999999999999999.4, 9.3e18, -1e300};
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int decade = -9; decade <= 14; ++decade) {
        for (int i = 0; i < 40; ++i) values.push_back((unit(random) - 0.3) * std::pow(10.0, decade));
    }
    for (double v : values) {
        char text[400];
        std::snprintf(text, sizeof text, "%.6f", v);
        const double expected = std::strtod(text, nullptr);
        const double got = ztk::ZTKComFunctionC::AsWritten(v);
        EXPECT_EQ(expected, got) << text;
        EXPECT_EQ(std::signbit(expected), std::signbit(got)) << text;
    }
    EXPECT_TRUE(std::isnan(ztk::ZTKComFunctionC::AsWritten(std::nan(""))));
}

TEST(WrittenLengths, AValueTheFileHoldsAsZeroIsRefusedWithTheReadingCode) {
    struct Case {
        const char* what;
        int code;
        const char* label;
        std::function<int()> write;
    };
    const std::vector<Case> cases = {
        {"radius 1e-7", -31005, "CIRCLE", [] { ZTKF_CIRCLE c = Circle(0, 0, 1e-7); return Feature("CIRCLE", &c); }},
        // 5e-7 lies just below the half in binary: the file holds 0.000000.
        {"radius 5e-7", -31005, "CIRCLE", [] { ZTKF_CIRCLE c = Circle(0, 0, 5e-7); return Feature("CIRCLE", &c); }},
        {"arc radius", -31005, "ARC", [] { ZTKF_ARC a = Arc(0, 0, 4e-7, 0, 0, 90); return Feature("ARC", &a); }},
        {"ellipse radius", -31005, "ELLIPSE",
         [] { ZTKF_ELLIPSE e = writetest::Ellipse(0, 0, 10, 1e-7, 0); return Feature("ELLIPSE", &e); }},
        {"text width", -31007, "TEXT", [] { ZTKF_TEXT t = Text(5, 1e-7); return Feature("TEXT", &t); }},
        {"text height", -31008, "TEXT", [] { ZTKF_TEXT t = Text(1e-7, 5); return Feature("TEXT", &t); }},
        {"line", -31004, "LINE", [] { ZTKF_LINE l = Line(0, 0, 3e-7, 3e-7); return Feature("LINE", &l); }},
        {"two vertices", -31028, "POLYLINE",
         [] { ZTKF_POLYLINE p = Polyline({0, 4e-7}, {0, 0}); return Feature("POLYLINE", &p); }},
        {"clothoid lengths", -31004, "CLOTHOID",
         [] { ZTKF_CLOTHOID c = Clothoid(1, 1.0000004); return Feature("CLOTHOID", &c); }},
        {"line width", -20007, "LINE_WIDTH", [] { ZTKT_LINE_WIDTH w{4e-7}; return ZTKwrite_table_AP202(6, &w); }},
    };
    OpenWithFont();
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(Assembly(1, &sheet), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.write(), c.code);
        const std::vector<ztktest::Popped> popped = ztktest::PopAll();
        ASSERT_EQ(popped.size(), 1u);
        EXPECT_EQ(popped[0].code, -c.code);
        EXPECT_EQ(popped[0].name, c.label);
    }
    ZTKclose_AP202();
}

TEST(WrittenLengths, ValuesJustAboveTheEdgeReadBackAsTheFileHoldsThem) {
    OpenWithFont();
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(Assembly(1, &sheet), 1);
    ZTKF_CIRCLE circle = Circle(0, 0, 6e-7);
    ASSERT_GT(Feature("CIRCLE", &circle), 0);
    ZTKF_TEXT text = Text(5, 6e-7);
    ASSERT_GT(Feature("TEXT", &text), 0);
    ZTKF_LINE line = Line(0, 0, 6e-7, 0);
    ASSERT_GT(Feature("LINE", &line), 0);
    // The middle vertex coincides with the first as the file holds them: writing drops it, and
    // the caller sees the change.
    ZTKF_POLYLINE polyline = Polyline({0, 4e-7, 10}, {0, 0, 0});
    ASSERT_GT(Feature("POLYLINE", &polyline), 0);
    EXPECT_EQ(polyline.number, 2);
    ASSERT_EQ(ZTKclose_AP202(), 0);

    readtest::Reader reader;
    ASSERT_EQ(reader.Open("w.p21", kTinyTolerance), 0);
    ASSERT_EQ(reader.Assembly(1), 1);
    const std::vector<readtest::Read>& read = reader.Features();
    ASSERT_EQ(reader.Types(), (std::vector<std::string>{"CIRCLE", "TEXT", "LINE", "POLYLINE"}));
    EXPECT_EQ(reader.At<ZTKF_CIRCLE>(0).radius, 1e-6);
    EXPECT_EQ(reader.At<ZTKF_TEXT>(1).width, 1e-6);
    EXPECT_EQ(reader.At<ZTKF_LINE>(2).end_x, 1e-6);
    const auto& p = reader.At<ZTKF_POLYLINE>(3);
    ASSERT_EQ(p.number, 2);
    EXPECT_EQ(p.x[1], 10.0);
    EXPECT_EQ(read.back().end, 1);
    reader.Free();
    ZTKclose_AP202();
}

// A file of another writer may hold more decimals: reading tests the values as read. The line's
// end point lies 0.01000054 from its start, 0.0099999 once written with six decimals.
TEST_F(CheckTest, ReadingJudgesLengthsAsRead) {
    const ZTKStyleCodes style{checktest::kLayer, checktest::kColour, checktest::kLineType, checktest::kWidth};
    ZTKF_LINE line{style, 0, 0, 0.0070714, 0.0070714};
    EXPECT_EQ(checker_.CheckFeature(1, "LINE", &line), -31004);
    ztk::ZTKClearErrorList();
    Reading("#10");
    EXPECT_EQ(checker_.CheckFeature(1, "LINE", &line), 0);
    ZTKF_CIRCLE circle{style, 0, 0, 1e-7};
    EXPECT_EQ(checker_.CheckFeature(1, "CIRCLE", &circle), 0);
    EXPECT_TRUE(ztk::ZTKProcess().errors.empty());
}
