// Polylines, splines and clothoids: their instances on a sheet and as the segments of a
// composite curve, the points they add to the curve's mean, the leader form, and counts that do
// not fit the caller's arrays.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/status.h"
#include "support/test_support.h"
#include "writemap/direct_fixture.h"
#include "writemap/feature_lines.h"
#include "writemap/polyline_mappings.h"
#include "ztk_ap202.h"

using namespace writetest;
using namespace ztk;

namespace {

// The styled curve tail after the curve #curve: CURVE_STYLE, its assignment and the occurrence.
std::string Tail(int curve) {
    // The tail takes the three ids after the curve. For a curve at #80 they are the style #90, the
    // assignment #100 and the occurrence #110, which is the styledItem expected of the polyline
    // below.
    const std::string style = std::to_string(curve + 10);
    const std::string assignment = std::to_string(curve + 20);
    return "#" + style + "=CURVE_STYLE(' ',#30,#40,#20);\n#" + assignment + "=PRESENTATION_STYLE_ASSIGNMENT((#" +
           style + "));\n" + Occurrence(curve + 30, CurvePartials(), "' '", "(#" + assignment + "),#" + std::to_string(curve));
}

}  // namespace

// Each curve is tried alone, so its first instance is #50. The styled item then follows from the
// instance count: a polyline of three points has its curve at #80 and ends at #110, while four
// control points put the spline at #90 and its end at #120.
TEST(PolylineWrite, EachCurveOnASheetGivesItsExactInstances) {
    ZTKF_POLYLINE polyline = Polyline({{0, 0}, {10, 0}, {10, 5}});
    // The first argument alone decides the closed flag: 0 is written as .T. and 1 as .F. The
    // points are the same in both splines, and their ends, (0,0) and (4,0), do not meet, so the
    // flag cannot have been worked out from the geometry.
    ZTKF_SPLINE closed = Spline(0, {{0, 0}, {1, 2}, {3, 2}, {4, 0}});
    ZTKF_SPLINE open = Spline(1, {{0, 0}, {1, 2}, {3, 2}, {4, 0}});
    // After the style come the base point, the clothoid's parameter, the flag written as its name,
    // the angle in degrees, and the start and end values. Here the flag 1 gives CLOTHOID('1',...)
    // and the range 0 to 10 gives the sense .T.
    ZTKF_CLOTHOID clothoid{Style(), 0, 0, 5, 1, 0, 0, 10};
    ZTKF_CLOTHOID backward{Style(), 2, 3, 5, 0, 0, 10, 2.5};
    const std::string points4 =
        "#50=CARTESIAN_POINT(' ',(0.000000,0.000000));\n#60=CARTESIAN_POINT(' ',(1.000000,2.000000));\n"
        "#70=CARTESIAN_POINT(' ',(3.000000,2.000000));\n#80=CARTESIAN_POINT(' ',(4.000000,0.000000));\n";
    const struct {
        const char* type;
        void* data;
        int styledItem;
        std::string lines;
    } cases[] = {
        {"POLYLINE", &polyline, 110,
         "#50=CARTESIAN_POINT(' ',(0.000000,0.000000));\n#60=CARTESIAN_POINT(' ',(10.000000,0.000000));\n"
         "#70=CARTESIAN_POINT(' ',(10.000000,5.000000));\n#80=POLYLINE(' ',(#50,#60,#70));\n" +
             Tail(80)},
        {"SPLINE", &closed, 120,
         points4 + "#90=BEZIER_CURVE(' ',3,(#50,#60,#70,#80),.UNSPECIFIED.,.T.,.U.);\n" + Tail(90)},
        {"SPLINE", &open, 120,
         points4 + "#90=BEZIER_CURVE(' ',3,(#50,#60,#70,#80),.UNSPECIFIED.,.F.,.U.);\n" + Tail(90)},
        {"CLOTHOID", &clothoid, 120,
         "#50=DIRECTION(' ',(1.00000000000000,0.00000000000000));\n#60=CARTESIAN_POINT(' ',(0.000000,0.000000));\n"
         "#70=AXIS2_PLACEMENT_2D(' ',#60,#50);\n#80=CLOTHOID('1',#70,5.000000);\n"
         "#90=TRIMMED_CURVE('0.000000,10.000000',#80,(PARAMETER_VALUE(0.000000)),(PARAMETER_VALUE(10.000000)),"
         ".T.,.PARAMETER.);\n" +
             Tail(90)},
        // A clothoid whose end comes before its start runs against the curve.
        {"CLOTHOID", &backward, 120,
         "#50=DIRECTION(' ',(1.00000000000000,0.00000000000000));\n#60=CARTESIAN_POINT(' ',(2.000000,3.000000));\n"
         "#70=AXIS2_PLACEMENT_2D(' ',#60,#50);\n#80=CLOTHOID('0',#70,5.000000);\n"
         "#90=TRIMMED_CURVE('10.000000,2.500000',#80,(PARAMETER_VALUE(10.000000)),(PARAMETER_VALUE(2.500000)),"
         ".F.,.PARAMETER.);\n" +
             Tail(90)},
    };
    // The cases point to the locals above, which therefore have to stay alive until this loop
    // ends.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ExpectAloneOnSheet(c.type, c.data, c.styledItem, c.lines);
    }
}

// Each feature call returns the id of its segment, not of a styled occurrence: the polyline's
// points and curve take #50 to #80 and its segment is #90. The segments carry no style; one style
// and one occurrence, #230 to #250, serve the whole curve.
TEST(PolylineWrite, InsideACompositeCurveTheyAreSegmentsInWritingOrder) {
    OpenWithTables();
    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(1);
    EXPECT_EQ(Assembly(3, &curve), 1);
    ZTKF_POLYLINE polyline = Polyline({{0, 0}, {10, 0}, {10, 5}});
    ZTKF_SPLINE spline = Spline(1, {{10, 5}, {12, 6}, {14, 6}, {16, 5}});
    // The angle of 90 degrees gives the direction (0,1) in #160, where the clothoids tested alone
    // have (1,0).
    ZTKF_CLOTHOID clothoid{Style(), 16, 5, 5, 0, 90, 0, 10};
    EXPECT_EQ(Feature("POLYLINE", &polyline), 90);
    EXPECT_EQ(Feature("SPLINE", &spline), 150);
    EXPECT_EQ(Feature("CLOTHOID", &clothoid), 210);
    ZTKA_SHEET sheet = Sheet("S1");
    // The curve's own instances, #220 to #250, come after the last segment #210 and before those
    // of the sheet's line, because #220 has to list all the segments.
    EXPECT_EQ(Assembly(1, &sheet), 2);
    ZTKF_LINE line = Line(0, 0, 10, 0);
    EXPECT_GT(Feature("LINE", &line), 0);
    ASSERT_EQ(ZTKclose_AP202(), 0);

    const std::string expected =
        "#50=CARTESIAN_POINT(' ',(0.000000,0.000000));\n#60=CARTESIAN_POINT(' ',(10.000000,0.000000));\n"
        "#70=CARTESIAN_POINT(' ',(10.000000,5.000000));\n#80=POLYLINE(' ',(#50,#60,#70));\n"
        "#90=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#80);\n"
        "#100=CARTESIAN_POINT(' ',(10.000000,5.000000));\n#110=CARTESIAN_POINT(' ',(12.000000,6.000000));\n"
        "#120=CARTESIAN_POINT(' ',(14.000000,6.000000));\n#130=CARTESIAN_POINT(' ',(16.000000,5.000000));\n"
        "#140=BEZIER_CURVE(' ',3,(#100,#110,#120,#130),.UNSPECIFIED.,.F.,.U.);\n"
        "#150=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#140);\n"
        "#160=DIRECTION(' ',(0.00000000000000,1.00000000000000));\n#170=CARTESIAN_POINT(' ',(16.000000,5.000000));\n"
        "#180=AXIS2_PLACEMENT_2D(' ',#170,#160);\n#190=CLOTHOID('0',#180,5.000000);\n"
        "#200=TRIMMED_CURVE('0.000000,10.000000',#190,(PARAMETER_VALUE(0.000000)),(PARAMETER_VALUE(10.000000)),"
        ".T.,.PARAMETER.);\n"
        "#210=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#200);\n"
        "#220=COMPOSITE_CURVE(' ',(#90,#150,#210),.T.);\n#230=CURVE_STYLE(' ',#30,#40,#20);\n"
        "#240=PRESENTATION_STYLE_ASSIGNMENT((#230));\n" +
        Occurrence(250, CurvePartials(), "' '", "(#240),#220");
    const std::string data = DataSection();
    EXPECT_EQ(LinesFrom(data, 50, "=CARTESIAN_POINT(' ',(10.000000,0.000000));\n#270="), expected);
    // Neither the segments nor the curve join a layer: the sheet's line is the layer's only member.
    EXPECT_NE(data.find("=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(#340));"), std::string::npos);
}

using PolylineSums = DirectWrite;

// The sums run on across the segments of one curve and are checked after each call, so a wrong
// contribution shows at the segment that made it.
TEST_F(PolylineSums, SegmentsAddTheirPointsToTheMeanOfTheCurve) {
    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(1);
    ASSERT_EQ(manager_->WriteAssemblyName(3, &curve), 1);
    // Every vertex of a polyline counts.
    ZTKF_POLYLINE polyline = Polyline({{0, 0}, {10, 0}, {10, 5}});
    EXPECT_GT(manager_->WriteNextFeature("POLYLINE", &polyline), 0);
    EXPECT_EQ(manager_->GetSegmentPointSums().count, 3);
    EXPECT_DOUBLE_EQ(manager_->GetSegmentPointSums().sumX, 20.0);
    EXPECT_DOUBLE_EQ(manager_->GetSegmentPointSums().sumY, 5.0);
    // Of a spline, control points 0, 3 and 6 count.
    ZTKF_SPLINE spline = Spline(1, {{100, 1}, {7, 7}, {7, 7}, {200, 2}, {7, 7}, {7, 7}, {300, 3}});
    EXPECT_GT(manager_->WriteNextFeature("SPLINE", &spline), 0);
    EXPECT_EQ(manager_->GetSegmentPointSums().count, 6);
    EXPECT_DOUBLE_EQ(manager_->GetSegmentPointSums().sumX, 620.0);
    EXPECT_DOUBLE_EQ(manager_->GetSegmentPointSums().sumY, 11.0);
    // A clothoid adds nothing.
    ZTKF_CLOTHOID clothoid{Style(), 50, 50, 5, 0, 0, 0, 10};
    EXPECT_GT(manager_->WriteNextFeature("CLOTHOID", &clothoid), 0);
    EXPECT_EQ(manager_->GetSegmentPointSums().count, 6);

    ZTKA_SHEET sheet = Sheet("S1");
    // Opening the sheet ends the curve, and its mean is then available: 620 / 6 is about 103.33
    // and 11 / 6 about 1.83.
    ASSERT_EQ(manager_->WriteAssemblyName(1, &sheet), 2);
    ASSERT_EQ(manager_->GetAssemblyMeanPoints().size(), 1u);
    EXPECT_DOUBLE_EQ(manager_->GetAssemblyMeanPoints()[0].x, 620.0 / 6);
    EXPECT_DOUBLE_EQ(manager_->GetAssemblyMeanPoints()[0].y, 11.0 / 6);
}

using PolylineMapping = DirectWrite;

TEST_F(PolylineMapping, TheLeaderOfALabelIsALeaderCurveWithItsOwnStyle) {
    // The leader form differs from the plain curve by the added LEADER_CURVE part in the
    // occurrence. Two points take #50 and #60, the polyline #70 and the curve style #80, which
    // leaves #90 for the assignment and #100 for the occurrence.
    ZTKPolylineMappingC leader(tables_.get(), 1, "LABEL");
    ASSERT_EQ(leader.BuildInstances(Polyline({{0, 0}, {5, 5}})), 0);
    EXPECT_EQ(leader.GetInstanceIds(), 100);
    EXPECT_EQ(leader.GetStyleId(), 90);
    ASSERT_EQ(leader.WriteInstances(&file_), 0);
    EXPECT_TRUE(WrittenHolds("#100=(\nANNOTATION_CURVE_OCCURRENCE()\nANNOTATION_OCCURRENCE()\n"
                             "DRAUGHTING_ANNOTATION_OCCURRENCE()\nGEOMETRIC_REPRESENTATION_ITEM()\nLEADER_CURVE()\n"
                             "REPRESENTATION_ITEM(' ')\nSTYLED_ITEM((#90),#70)\n);\n"));
    // Only the occurrence joins the layer; the points, the curve and the styles do not.
    EXPECT_EQ(tables_->GetLayer(1)->memberIds, std::vector<unsigned>{100});
}

// The count is checked against both arrays before an id is taken or a sum changed, so a refusal
// leaves no gap in the numbering and no partial sum.
TEST_F(PolylineMapping, ACountBeyondTheArraysIsRefusedBeforeAnyPointIsRead) {
    struct Case {
        int number;
        int xs, ys;
    };
    // The cases are a count above both arrays, a count that fits x but not y, and a negative one.
    // A check of x alone would let the second through and read past the end of y.
    for (const Case& c : {Case{4, 3, 3}, Case{3, 3, 2}, Case{-1, 3, 3}}) {
        ZTKF_POLYLINE polyline{};
        polyline.style = Style();
        polyline.number = c.number;
        for (int i = 0; i < c.xs; ++i) polyline.x.Add(i);
        for (int i = 0; i < c.ys; ++i) polyline.y.Add(i);
        ZTKF_SPLINE spline{};
        spline.style = Style();
        spline.number = c.number;
        spline.x = polyline.x;
        spline.y = polyline.y;
        // Reading the next id does not use it up, or the comparison after the two builds could not
        // hold.
        const int before = tables_->InstanceSpace().ids.Next();
        ZTKPolylineMappingC polylineMapping(tables_.get(), 0);
        EXPECT_EQ(polylineMapping.BuildInstances(polyline), ztk::status::kRefused);
        ZTKSplineMappingC splineMapping(tables_.get());
        ZTKSegmentPointSums sums;
        EXPECT_EQ(splineMapping.BuildSegmentInstances(spline, &sums), ztk::status::kRefused);
        EXPECT_EQ(tables_->InstanceSpace().ids.Next(), before);
        EXPECT_EQ(sums.count, 0);
        // One code comes from each mapping. The list must hold only what was recorded since it was
        // last asked for, as the second round would otherwise find four.
        EXPECT_EQ(Codes(), (std::vector<int>{-31038, -31038}));
    }
}

// Forms 0 and 1 are the ones that give a closed flag; 2 has none. Unlike a count that does not
// fit, this refusal records no code, so the caller learns of it from the return value alone.
TEST_F(PolylineMapping, ASplineOfAnotherFormFailsWithoutRecord) {
    ZTKSplineMappingC spline(tables_.get());
    EXPECT_EQ(spline.BuildInstances(Spline(2, {{0, 0}, {1, 2}, {3, 2}, {4, 0}})), ztk::status::kRefused);
    EXPECT_EQ(spline.WriteInstances(&file_), ztk::status::kNotBuilt);
    EXPECT_TRUE(Codes().empty());
    EXPECT_FALSE(WrittenHolds("BEZIER_CURVE"));
}

TEST_F(PolylineMapping, NonFiniteValuesNeverReachTheFile) {
    const double inf = std::numeric_limits<double>::infinity();
    // Only the end value is infinite, so the check has to cover the curve's range as well as its
    // coordinates.
    ZTKF_CLOTHOID clothoid{Style(), 0, 0, 5, 0, 0, 0, inf};
    ZTKClothoidMappingC mapping(tables_.get());
    EXPECT_EQ(mapping.BuildInstances(clothoid), -31002);
    EXPECT_EQ(Codes(), std::vector<int>{-31002});

    // Sums that would overflow fail the segment.
    ZTKSegmentPointSums sums;
    // Both vertices are finite and could be written; it is the addition that fails. The largest
    // double is about 1.8e308, so adding 1e308 to it gives infinity. The count must stay 0, or a
    // failed segment would weigh in the curve's mean.
    sums.sumX = std::numeric_limits<double>::max();
    ZTKPolylineMappingC polyline(tables_.get(), 0);
    EXPECT_EQ(polyline.BuildSegmentInstances(Polyline({{1e308, 0}, {1e308, 1}}), &sums), -31002);
    EXPECT_EQ(Codes(), std::vector<int>{-31002});
    EXPECT_EQ(sums.count, 0);
}
