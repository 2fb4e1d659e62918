// Dimensions: the five kinds on a sheet with their exact instances, a dimension inside a
// subfigure definition, the arrow directions of the straight and the arc dimensions with the
// arrow position test, projection lines, and builds that fail after their parts were made.
#include <gtest/gtest.h>

#include "base/status.h"

#include <cmath>
#include <string>
#include <vector>

#include "readmap/read_fixture.h"
#include "support/test_support.h"
#include "writemap/dimension_mappings.h"
#include "writemap/direct_fixture.h"
#include "writemap/feature_lines.h"
#include "writemap/test_callout_lines.h"
#include "writemap/write_mapping_manager.h"
#include "ztk_ap202.h"

using namespace callouttest;
using namespace writetest;
using namespace ztk;

namespace {

const char* const kPartialsDimensionCurve[] = {"ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_OCCURRENCE",
                                               "DIMENSION_CURVE", "DRAUGHTING_ANNOTATION_OCCURRENCE",
                                               "GEOMETRIC_REPRESENTATION_ITEM"};

std::string DimensionCurveOccurrence(int n, int style, int curve) {
    std::string text = Id(n) + "=(\n";
    for (const char* p : kPartialsDimensionCurve) text += std::string(p) + "()\n";
    return text + "REPRESENTATION_ITEM(' ')\nSTYLED_ITEM((" + Id(style) + ")," + Id(curve) + ")\n);\n";
}

// The dimension line from #n on (nine instances, the styled item #n+80, its style #n+70).
std::string DimensionLineLines(int n, const std::string& start, const std::string& end, const std::string& direction) {
    auto id = [n](int k) { return Id(n + 10 * k); };
    return id(0) + "=CARTESIAN_POINT(' ',(" + end + "));\n" + id(1) + "=CARTESIAN_POINT(' ',(" + start + "));\n" +
           id(2) + "=DIRECTION(' ',(" + direction + "));\n" + id(3) + "=VECTOR(' '," + id(2) + ",1.000000);\n" +
           id(4) + "=LINE(' '," + id(1) + "," + id(3) + ");\n" + id(5) + "=TRIMMED_CURVE(' '," + id(4) + ",(" +
           id(1) + "),(" + id(0) + "),.T.,.CARTESIAN.);\n" + id(6) + "=CURVE_STYLE(' ',#30,#40,#20);\n" + id(7) +
           "=PRESENTATION_STYLE_ASSIGNMENT((" + id(6) + "));\n" + DimensionCurveOccurrence(n + 80, n + 70, n + 50);
}

// The dimension arc around (0, 0) of radius 10 from 0 to 90 degrees, from #n on (seven
// instances, the styled item #n+60, its style #n+50). The arc runs counter-clockwise from start
// to end, the circle's own sense .T..
std::string DimensionArcLines(int n) {
    auto id = [n](int k) { return Id(n + 10 * k); };
    return id(0) + "=CARTESIAN_POINT(' ',(0.000000,0.000000));\n" + id(1) + "=AXIS2_PLACEMENT_2D(' '," + id(0) +
           ",$);\n" + id(2) + "=CIRCLE(' '," + id(1) + ",10.000000);\n" + id(3) + "=TRIMMED_CURVE(' '," + id(2) +
           ",(PARAMETER_VALUE(0.00000000000000)),(PARAMETER_VALUE(1.57079632679490)),.T.,.PARAMETER.);\n" + id(4) +
           "=CURVE_STYLE(' ',#30,#40,#20);\n" + id(5) + "=PRESENTATION_STYLE_ASSIGNMENT((" + id(4) + "));\n" +
           DimensionCurveOccurrence(n + 60, n + 50, n + 30);
}

// A projection line from #n on (eight instances, the styled item #n+70).
std::string ProjectionLineLines(int n, const std::string& name, const std::string& p2, const std::string& p1,
                                const std::string& direction, const std::string& p0, int style) {
    auto id = [n](int k) { return Id(n + 10 * k); };
    return id(0) + "=CARTESIAN_POINT(' ',(" + p2 + "));\n" + id(1) + "=CARTESIAN_POINT(' ',(" + p1 + "));\n" +
           id(2) + "=DIRECTION(' ',(" + direction + "));\n" + id(3) + "=VECTOR(' '," + id(2) + ",1.000000);\n" +
           id(4) + "=CARTESIAN_POINT(' ',(" + p0 + "));\n" + id(5) + "=LINE(' '," + id(4) + "," + id(3) + ");\n" +
           id(6) + "=TRIMMED_CURVE(' '," + id(5) + ",(" + id(1) + "),(" + id(0) + "),.T.,.CARTESIAN.);\n" + id(7) +
           "=(\nANNOTATION_CURVE_OCCURRENCE()\nANNOTATION_OCCURRENCE()\nDRAUGHTING_ANNOTATION_OCCURRENCE()\n"
           "GEOMETRIC_REPRESENTATION_ITEM()\nPROJECTION_CURVE()\nREPRESENTATION_ITEM('" +
           name + "')\nSTYLED_ITEM((" + Id(style) + ")," + id(6) + ")\n);\n";
}

// The callout, the dimension entity and the relationship from #n on, and on a sheet the null
// style and the two styled items (#n+40 and #n+50).
std::string DimensionTail(int n, const std::string& entity, int text, const std::string& contents, bool sheet) {
    auto id = [n](int k) { return Id(n + 10 * k); };
    const bool ownPartialFirst = entity != "LINEAR_DIMENSION" && entity != "RADIUS_DIMENSION";
    std::string lines = id(0) + "=(\nDRAUGHTING_CALLOUT((" + Id(text) +
                        "))\nDRAUGHTING_ELEMENTS()\nGEOMETRIC_REPRESENTATION_ITEM()\nREPRESENTATION_ITEM(' ')\n"
                        "STRUCTURED_DIMENSION_CALLOUT()\n);\n" +
                        id(1) + "=(\n" + (ownPartialFirst ? entity + "()\n" : "") +
                        "DIMENSION_CURVE_DIRECTED_CALLOUT()\nDRAUGHTING_CALLOUT((" + contents +
                        "))\nDRAUGHTING_ELEMENTS()\nGEOMETRIC_REPRESENTATION_ITEM()\n" +
                        (ownPartialFirst ? "" : entity + "()\n") + "REPRESENTATION_ITEM(' ')\n);\n" + id(2) +
                        "=DIMENSION_CALLOUT_RELATIONSHIP('primary',' '," + id(1) + "," + id(0) + ");\n";
    if (sheet) lines += NullStyleLine(n + 30) + NullStyledLine(n + 40, n + 30, n) + NullStyledLine(n + 50, n + 30, n + 10);
    return lines;
}

ZTKArrowFields Arrow(int side, double x, double y, int code = 6, double scale = 2) {
    return ZTKArrowFields{code, side, x, y, scale};
}

ZTKProjectionFields Projection(int flag, double x0, double y0, double x1, double y1, double x2, double y2) {
    return ZTKProjectionFields{flag, x0, y0, x1, y1, x2, y2};
}

ZTKF_LINEAR_DIMENSION Linear(double x1, double y1, double x2, double y2, ZTKArrowFields a1, ZTKArrowFields a2) {
    ZTKF_LINEAR_DIMENSION d{};
    d.style = Style();
    d.dim_x1 = x1;
    d.dim_y1 = y1;
    d.dim_x2 = x2;
    d.dim_y2 = y2;
    d.arrow1 = a1;
    d.arrow2 = a2;
    d.text = TextGroup(1, "100");
    return d;
}

// Centre (0, 0), radius 10, from 0 to 90 degrees.
ZTKF_CURVE_DIMENSION Quarter(ZTKArrowFields a1, ZTKArrowFields a2) {
    ZTKF_CURVE_DIMENSION d{};
    d.style = Style();
    d.radius = 10;
    d.start_angle = 0;
    d.end_angle = 90;
    d.arrow1 = a1;
    d.arrow2 = a2;
    d.text = TextGroup(1, "90");
    return d;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const std::string kOrigin = "0.000000,0.000000";
const std::string kLeft = "-1.00000000000000,0.00000000000000";
const std::string kRight = "1.00000000000000,0.00000000000000";
const std::string kTwo = "2.00000000000000";

}  // namespace

TEST(DimensionWrite, EachDimensionOnASheetGivesItsExactInstances) {
    // Linear: both projection lines, both arrows (arrow 1 near dimension point 1), a text.
    ZTKF_LINEAR_DIMENSION linear = Linear(0, 0, 100, 0, Arrow(1, 0, 0), Arrow(1, 100, 0));
    linear.projection1 = Projection(1, 0, -20, 0, -18, 0, 2);
    linear.projection2 = Projection(1, 100, -20, 100, -18, 100, 2);
    // Radius: one unnamed arrow along the dimension line, not normalised.
    ZTKF_RADIUS_DIMENSION radius{};
    radius.style = Style();
    radius.dim_x2 = 3;
    radius.dim_y2 = 4;
    radius.arrow1 = Arrow(1, 3, 4);
    radius.text = TextGroup(1, "R5");
    // Diameter: the arrows given far first, so arrow 2 is the near one.
    ZTKF_DIAMETER_DIMENSION diameter{};
    diameter.style = Style();
    diameter.dim_x2 = 10;
    diameter.arrow1 = Arrow(1, 10, 0);
    diameter.arrow2 = Arrow(1, 0, 0);
    diameter.text = TextGroup(1, "D10");
    // Angular: projection line 2 only, arrows at the start and the end of the arc.
    ZTKF_ANGULAR_DIMENSION angular = Quarter(Arrow(1, 10, 0), Arrow(1, 0, 10));
    angular.projection2 = Projection(1, 0, 0, 0, 2, 0, 12);
    // Curve: one arrow, clockwise at the end of the arc.
    ZTKF_CURVE_DIMENSION curve = Quarter(Arrow(1, 0, 10), Arrow(0, 0, 0));

    const struct {
        const char* type;
        void* data;
        int firstId;
        std::string lines;
        std::string layerMembers;
    } cases[] = {
        {"LINEAR_DIMENSION", &linear, 620,
         DimensionLineLines(70, kOrigin, "100.000000,0.000000", "100.000000,0.000000") +
             ProjectionLineLines(160, "$$ZTK_prj_1", "0.000000,2.000000", "0.000000,-18.000000", "0.000000,20.000000",
                                 "0.000000,-20.000000", 140) +
             ProjectionLineLines(240, "$$ZTK_prj_2", "100.000000,2.000000", "100.000000,-18.000000",
                                 "0.000000,20.000000", "100.000000,-20.000000", 140) +
             ValueTextLines(320, "'100'") +
             OwnStyleArrowLines(410, kLeft, kOrigin, kTwo, "filled arrow", ".ORIGIN.", "$$ZTK_arw_1", 150) +
             SharedStyleArrowLines(510, kRight, "100.000000,0.000000", kTwo, "filled arrow", 490, 150) +
             DimensionTail(580, "LINEAR_DIMENSION", 400, "#150,#230,#310,#400,#500,#570", true),
         "#150,#400"},
        {"RADIUS_DIMENSION", &radius, 390,
         DimensionLineLines(70, kOrigin, "3.000000,4.000000", "3.000000,4.000000") + ValueTextLines(160, "'R5'") +
             OwnStyleArrowLines(250, "3.00000000000000,4.00000000000000", "3.000000,4.000000", kTwo, "filled arrow",
                                ".ORIGIN.", " ", 150) +
             DimensionTail(350, "RADIUS_DIMENSION", 240, "#150,#240,#340", true),
         "#150,#240"},
        {"DIAMETER_DIMENSION", &diameter, 460,
         DimensionLineLines(70, kOrigin, "10.000000,0.000000", "10.000000,0.000000") + ValueTextLines(160, "'D10'") +
             OwnStyleArrowLines(250, kRight, "10.000000,0.000000", kTwo, "filled arrow", ".ORIGIN.", "$$ZTK_arw_1",
                                150) +
             SharedStyleArrowLines(350, kLeft, kOrigin, kTwo, "filled arrow", 330, 150) +
             DimensionTail(420, "DIAMETER_DIMENSION", 240, "#150,#240,#340,#410", true),
         "#150,#240"},
        {"ANGULAR_DIMENSION", &angular, 520,
         DimensionArcLines(70) +
             ProjectionLineLines(140, "$$ZTK_prj_2", "0.000000,12.000000", "0.000000,2.000000", "0.000000,10.000000",
                                 kOrigin, 120) +
             ValueTextLines(220, "'90'") +
             OwnStyleArrowLines(310, "0.00000000000000,-1.00000000000000", "10.000000,0.000000", kTwo,
                                "filled arrow", ".ORIGIN.", "$$ZTK_arw_1", 130) +
             SharedStyleArrowLines(410, kLeft, "0.000000,10.000000", kTwo, "filled arrow", 390, 130) +
             DimensionTail(480, "ANGULAR_DIMENSION", 300, "#130,#210,#300,#400,#470", true),
         "#130,#300"},
        {"CURVE_DIMENSION", &curve, 370,
         DimensionArcLines(70) + ValueTextLines(140, "'90'") +
             OwnStyleArrowLines(230, kRight, "0.000000,10.000000", kTwo, "filled arrow", ".ORIGIN.", "$$ZTK_arw_1",
                                130) +
             DimensionTail(330, "CURVE_DIMENSION", 220, "#130,#220,#320", true),
         "#130,#220"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        OpenWithFont();
        const std::string data = WriteOnSheetAndClose(c.type, c.data, c.firstId);
        EXPECT_EQ(LinesFrom(data, 70), c.lines);
        // Both ids are items of the sheet; the curve and the text are the layer's members.
        EXPECT_TRUE(Holds(data, "=DRAWING_SHEET_REVISION('A3_horizontal',(" + Id(c.firstId) + "," +
                                    Id(c.firstId + 10) + ","));
        EXPECT_TRUE(Holds(data, "=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(" + c.layerMembers + "));"));
    }
}

TEST(DimensionWrite, InsideASubfigureDefinitionTheCalloutHasNoStyledItems) {
    // No arrows, no projection lines, no text: the text is still written, with an empty string.
    OpenWithFont();
    ZTKA_SFIG_ORG definition = Subfigure("D1", 2);
    ASSERT_EQ(Assembly(2, &definition), 1);
    ZTKF_LINEAR_DIMENSION linear = Linear(0, 0, 100, 0, Arrow(0, 0, 0), Arrow(0, 0, 0));
    linear.text = TextGroup(0, "ignored");
    EXPECT_EQ(Feature("LINEAR_DIMENSION", &linear), 250);
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(Assembly(1, &sheet), 2);
    ZTKF_LINE line = Line(0, 0, 1, 0);
    ASSERT_GT(Feature("LINE", &line), 0);
    ASSERT_EQ(ZTKclose_AP202(), 0);
    const std::string data = DataSection();
    EXPECT_EQ(LinesFrom(data, 70, "NAMED_UNIT(*)"),
              DimensionLineLines(70, kOrigin, "100.000000,0.000000", "100.000000,0.000000") +
                  ValueTextLines(160, "''") + DimensionTail(250, "LINEAR_DIMENSION", 240, "#150,#240", false) +
                  "#280=(\n");
    EXPECT_TRUE(Holds(data, "=DRAUGHTING_SUBFIGURE_REPRESENTATION('$$ZTK_FG_D1',(#250,#260,#320),#300);"));
    EXPECT_FALSE(Holds(data, "NULL_STYLE"));
}

// The common caller who has no text leaves every text field 0 with text_flag 0: the dimension is
// written without a text element, passes the conformance check and reads back with text_flag 0.
// The angular dimension's arc runs counter-clockwise (.T.) and reads back with its angles.
TEST(DimensionWrite, ZeroTextFieldsWithTextFlagZeroAreWrittenAndReadBack) {
    OpenWithTables();
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(Assembly(1, &sheet), 1);
    ZTKF_LINEAR_DIMENSION linear = Linear(0, 0, 100, 0, Arrow(1, 0, 0), Arrow(1, 100, 0));
    linear.text = ZTKTextFields{};
    ZTKF_ANGULAR_DIMENSION angular = Quarter(Arrow(1, 10, 0), Arrow(1, 0, 10));
    angular.text = ZTKTextFields{};
    EXPECT_GT(Feature("LINEAR_DIMENSION", &linear), 0);
    EXPECT_GT(Feature("ANGULAR_DIMENSION", &angular), 0);
    ASSERT_EQ(ZTKclose_AP202(), 0);
    const std::string data = DataSection();
    EXPECT_FALSE(Holds(data, "TEXT_LITERAL"));
    EXPECT_FALSE(Holds(data, "STRUCTURED_DIMENSION_CALLOUT"));
    EXPECT_TRUE(Holds(data, ",(PARAMETER_VALUE(0.00000000000000)),(PARAMETER_VALUE(1.57079632679490)),.T.,.PARAMETER.);"));

    readtest::Reader reader;
    ASSERT_EQ(reader.Open("w.p21"), 0);
    for (const ztktest::Popped& p : ztktest::PopAll()) ADD_FAILURE() << "record " << p.code << " " << p.name;
    ASSERT_EQ(reader.Assembly(1), 1);
    reader.Features();
    ASSERT_EQ(reader.Types(), (std::vector<std::string>{"LINEAR_DIMENSION", "ANGULAR_DIMENSION"}));
    const auto& l = reader.At<ZTKF_LINEAR_DIMENSION>(0);
    EXPECT_EQ(l.text.text_flag, 0);
    EXPECT_EQ(l.dim_x2, 100.0);
    EXPECT_EQ(l.arrow1.side, 1);
    EXPECT_EQ(l.arrow2.side, 1);
    const auto& a = reader.At<ZTKF_ANGULAR_DIMENSION>(1);
    EXPECT_EQ(a.text.text_flag, 0);
    EXPECT_NEAR(a.start_angle, 0.0, 1e-9);
    EXPECT_NEAR(a.end_angle, 90.0, 1e-9);
    EXPECT_EQ(a.radius, 10.0);
    EXPECT_EQ(a.arrow1.side, 1);
    EXPECT_EQ(a.arrow2.side, 1);
}

using DimensionMapping = DirectWrite;

TEST_F(DimensionMapping, StraightArrowsPointAlongTheLineByNearAndFar) {
    struct Case {
        ZTKArrowFields a1, a2;
        double d1x, d1y, d2x, d2y;
    };
    const Case cases[] = {
        // Arrow 1 at dimension point 1 is near: side 1 points back, the far arrow forward.
        {Arrow(1, 0, 0), Arrow(1, 10, 0), -1, 0, 1, 0},
        // Given in swapped order: arrow 2 is near.
        {Arrow(1, 10, 0), Arrow(1, 0, 0), 1, 0, -1, 0},
        // Side 2 turns each arrow round.
        {Arrow(2, 0, 0), Arrow(2, 10, 0), 1, 0, -1, 0},
        // A lone arrow 2 counts as far, a lone arrow 1 as near, wherever they stand.
        {Arrow(0, 0, 0), Arrow(2, 0, 0), 0, 0, -1, 0},
        {Arrow(2, 10, 0), Arrow(0, 0, 0), 1, 0, 0, 0},
        // A tie makes arrow 1 near.
        {Arrow(1, 5, 1), Arrow(1, 5, -1), -1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        ZTKLinearDimMappingC mapping(tables_.get());
        double d[4];
        ASSERT_EQ(mapping.GetArrowDirections(Linear(0, 0, 10, 0, c.a1, c.a2), &d[0], &d[1], &d[2], &d[3]), 0);
        EXPECT_EQ((std::vector<double>{d[0], d[1], d[2], d[3]}), (std::vector<double>{c.d1x, c.d1y, c.d2x, c.d2y}));
    }
    // A side outside 0..2 gives no directions and records nothing.
    ZTKDiameterDimMappingC diameter(tables_.get());
    ZTKF_DIAMETER_DIMENSION d{};
    d.dim_x2 = 10;
    d.arrow1 = Arrow(3, 0, 0);
    double out[4];
    EXPECT_EQ(diameter.GetArrowDirections(d, &out[0], &out[1], &out[2], &out[3]), ztk::status::kRefused);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(DimensionMapping, ArcArrowsAreTangentAndTestedAgainstTheArc) {
    info_.tolerance2 = 0.5;  // the larger tolerance bounds the tests
    struct Case {
        const char* what;
        ZTKArrowFields a1, a2;
        double start, end;
        int result;
        double d1x, d1y, d2x, d2y;
    };
    const Case cases[] = {
        {"at start and end", Arrow(1, 10, 0), Arrow(1, 0, 10), 0, 90, 0, 0, -1, -1, 0},
        {"side 2", Arrow(2, 10, 0), Arrow(2, 0, 10), 0, 90, 0, 0, 1, 1, 0},
        {"swapped", Arrow(1, 0, 10), Arrow(1, 10, 0), 0, 90, -31036, 0, 0, 0, 0},
        {"off the arc", Arrow(1, -10, 0), Arrow(1, 0, 10), 0, 90, -31036, 0, 0, 0, 0},
        {"across 0 degrees", Arrow(1, 10, 0), Arrow(1, 0, 10), 270, 90, 0, 0, -1, -1, 0},
        // 10 degrees before the start: within 0.5 of the start point.
        {"within tolerance", Arrow(1, 9.84807753012208, -1.73648177666930), Arrow(1, 0, 10), 0, 90, 0,
         -0.17364817766693, -0.98480775301221, -1, 0},
        // A lone arrow is not tested against the arc.
        {"lone arrow 1", Arrow(1, 0, 10), Arrow(0, 0, 0), 0, 45, 0, 1, 0, 0, 0},
        {"lone arrow 1 side 2", Arrow(2, 0, 10), Arrow(0, 0, 0), 0, 45, 0, -1, 0, 0, 0},
        {"lone arrow 2", Arrow(0, 0, 0), Arrow(1, 10, 0), 0, 45, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZTKAngularDimMappingC mapping(tables_.get(), &info_);
        ZTKF_ANGULAR_DIMENSION d = Quarter(c.a1, c.a2);
        d.start_angle = c.start;
        d.end_angle = c.end;
        double out[4] = {};
        ASSERT_EQ(mapping.GetArrowDirections(d, &out[0], &out[1], &out[2], &out[3]), c.result);
        if (c.result == 0) {
            EXPECT_NEAR(out[0], c.d1x, 1e-12);
            EXPECT_NEAR(out[1], c.d1y, 1e-12);
            EXPECT_NEAR(out[2], c.d2x, 1e-12);
            EXPECT_NEAR(out[3], c.d2y, 1e-12);
            EXPECT_TRUE(Codes().empty());
        } else {
            EXPECT_EQ(Codes(), std::vector<int>{-31036});
        }
    }
    // With both tolerances at 0.01 the arrow 10 degrees before the start lies off the arc.
    info_.tolerance2 = 0.01;
    ZTKCurveDimMappingC strict(tables_.get(), &info_);
    double out[4];
    EXPECT_EQ(strict.GetArrowDirections(Quarter(Arrow(1, 9.84807753012208, -1.73648177666930), Arrow(1, 0, 10)),
                                        &out[0], &out[1], &out[2], &out[3]),
              -31036);
}

TEST_F(DimensionMapping, AngleOnArcAndAngleBetween) {
    const double pi = std::acos(-1.0);
    double angle = 0;
    ZTKArcDimMappingC::AngleFromTo(pi / 2, 0, &angle);
    EXPECT_DOUBLE_EQ(angle, 1.5 * pi);
    ZTKArcDimMappingC::AngleFromTo(0, pi / 2, &angle);
    EXPECT_DOUBLE_EQ(angle, 0.5 * pi);
    struct Case {
        double s, e, t;
        int inside;
    };
    const Case cases[] = {
        {0, pi / 2, pi / 4, 1},          {0, pi / 2, pi, 0},
        {1.5 * pi, pi / 2, 0, 1},        {1.5 * pi, pi / 2, pi, 0},  // across 0
        {-pi / 2, pi / 2, 0, 1},         {pi / 2, pi / 2, pi / 2, 1},  // negative start; no extent
        {pi / 2, pi / 2, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZTKAngularDimMappingC::IsAngleInArc(c.s, c.e, c.t, 0.01), c.inside) << c.s << " " << c.e << " " << c.t;
    }
}

TEST(DimensionWrite, ArrowsOffTheArcFailTheFeatureAndLeaveNothing) {
    for (const char* type : {"ANGULAR_DIMENSION", "CURVE_DIMENSION"}) {
        SCOPED_TRACE(type);
        OpenWithFont();
        ztktest::PopAll();
        ZTKF_CURVE_DIMENSION d = Quarter(Arrow(1, 0, 10), Arrow(1, 10, 0));
        EXPECT_EQ(WriteOnSheet(type, &d), -1);
        const std::vector<ztktest::Popped> records = ztktest::PopAll();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].code, 31036);  // handed out without its sign
        EXPECT_EQ(records[0].name, type);
        EXPECT_TRUE(Holds(records[0].message, "X<0.000000> Y<10.000000>"));
        ZTKF_LINE line = Line(0, 0, 1, 0);
        ASSERT_GT(Feature("LINE", &line), 0);
        ASSERT_EQ(ZTKclose_AP202(), 0);
        // The arc and the text built before the test are not written, nor entered in the layer.
        const std::string data = DataSection();
        EXPECT_FALSE(Holds(data, "CIRCLE("));
        EXPECT_FALSE(Holds(data, "dimension value"));
        EXPECT_TRUE(Holds(data, "=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(#310));"));
    }
}

TEST_F(DimensionMapping, TheDispatchHandsOnTheArcDimensionsOwnFailure) {
    std::vector<int> ids;
    std::vector<tagZTK_POINT> means;
    ZTKWriteMappingManagerC mapper(&file_, tables_.get(), kZTKSheet, &ids, &means, nullptr, &info_);
    ZTKF_CURVE_DIMENSION d = Quarter(Arrow(1, 0, 10), Arrow(1, 10, 0));
    int id1 = 0;
    int id2 = 0;
    EXPECT_EQ(mapper.WriteFeature("ANGULAR_DIMENSION", &d, &id1, &id2, nullptr), -31036);
    EXPECT_EQ(id1, -1);
    EXPECT_EQ(id2, -1);
    // The straight dimensions fail with -1.
    ZTKF_LINEAR_DIMENSION linear = Linear(0, 0, 10, 0, Arrow(3, 0, 0), Arrow(0, 0, 0));
    EXPECT_EQ(mapper.WriteFeature("LINEAR_DIMENSION", &linear, &id1, &id2, nullptr), -1);
}

TEST_F(DimensionMapping, DirectionsThatCannotBeComputedFailWithARecord) {
    // A dimension line of no length, and an arc arrow at the centre.
    ZTKLinearDimMappingC linear(tables_.get());
    EXPECT_EQ(linear.BuildInstances(Linear(5, 5, 5, 5, Arrow(1, 5, 5), Arrow(0, 0, 0)), kZTKSheet), -31004);
    EXPECT_EQ(Codes(), std::vector<int>{-31004});
    ZTKCurveDimMappingC curve(tables_.get(), &info_);
    EXPECT_EQ(curve.BuildInstances(Quarter(Arrow(1, 0, 0), Arrow(0, 0, 0)), kZTKSheet), -31004);
    EXPECT_EQ(Codes(), std::vector<int>{-31004});
}

TEST_F(DimensionMapping, AnEmptyTextThatCannotBeMappedIsLeftOut) {
    // Nothing checks the text fields when text_flag is 0: a base point, direction or font that
    // does not exist, or a value that is not finite, leaves the dimension without a text element
    // (no record; the dimension entity stands alone in its styled item).
    struct Case {
        int basePoint, direction, font;
        double x;
    };
    const Case cases[] = {{0, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 5, 0}, {0, 0, 0, 0}, {1, 1, 1, std::nan("")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.basePoint << " " << c.direction << " " << c.font << " " << c.x);
        ZTKF_LINEAR_DIMENSION d = Linear(0, 0, 10, 0, Arrow(0, 0, 0), Arrow(0, 0, 0));
        d.text = TextGroup(0, "");
        d.text.text_base_point = c.basePoint;
        d.text.text_direction = c.direction;
        d.text.font = c.font;
        d.text.text_x = c.x;
        const int n = tables_->InstanceSpace().ids.Next();
        ZTKLinearDimMappingC mapping(tables_.get());
        ASSERT_EQ(mapping.BuildInstances(d, kZTKSheet), 0);
        EXPECT_TRUE(Codes().empty());
        const int styled = mapping.GetInstanceIds();
        EXPECT_EQ(mapping.GetSecondInstanceId(), -1);
        const std::size_t before = Written().size();
        ASSERT_EQ(mapping.WriteInstances(&file_), 0);
        const std::string lines = Written().substr(before);
        EXPECT_FALSE(Holds(lines, "TEXT_LITERAL"));
        EXPECT_FALSE(Holds(lines, "STRUCTURED_DIMENSION_CALLOUT"));
        EXPECT_FALSE(Holds(lines, "DIMENSION_CALLOUT_RELATIONSHIP"));
        // The dimension holds the dimension line's styled item alone; its own styled item, over
        // the null style just before it, is the last line.
        EXPECT_TRUE(Holds(lines, "DRAUGHTING_CALLOUT((" + Id(n + 80) + "))"));
        EXPECT_TRUE(EndsWith(lines, NullStyledLine(styled, styled - 10, styled - 20)));
    }
}

TEST_F(DimensionMapping, AProjectionLineCarriesItsThreePointsAndItsName) {
    // P0 equal to P1 still gives three points; an unnumbered line is named ' '.
    const int n = tables_->InstanceSpace().ids.Next();
    ZTKProjMappingC line(tables_->InstanceSpace(), 0);
    ASSERT_EQ(line.BuildInstances(999, 1, 2, 1, 2, 4, 6), 0);
    EXPECT_EQ(line.GetInstanceIds(), n + 70);
    ASSERT_EQ(line.WriteInstances(&file_), 0);
    EXPECT_TRUE(WrittenHolds(ProjectionLineLines(n, " ", "4.000000,6.000000", "1.000000,2.000000", "3.000000,4.000000",
                                                 "1.000000,2.000000", 999)));
    EXPECT_TRUE(tables_->GetLayer(1)->memberIds.empty());
}
