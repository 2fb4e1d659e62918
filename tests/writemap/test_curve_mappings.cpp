// The simple curve mappings on their own: instance ids in construction order, the style
// references by code range, the part forms used by dimensions and balloons, and trims.
#include <gtest/gtest.h>

#include <string>

#include "base/status.h"
#include "writemap/curve_mappings.h"
#include "writemap/direct_fixture.h"

using namespace writetest;
using namespace ztk;

using CurveMapping = DirectWrite;

// Nine instances from 1000 on: end point, start point, direction, vector, line, trimmed curve
// (#1050), curve style, style assignment (#1070) and styled item (#1080). The end point comes
// first, and the direction is the plain difference (3 - 1, 4 - 2) = (2, 2), not a unit vector.
TEST_F(CurveMapping, ALineTakesItsIdsInConstructionOrder) {
    tables_->InstanceSpace().ids.SetNext(1000);
    ZTKLineMappingC mapping(tables_.get(), 0);
    ASSERT_EQ(mapping.BuildInstances(Line(1, 2, 3, 4)), 0);
    EXPECT_EQ(mapping.GetInstanceIds(), 1080);
    EXPECT_EQ(mapping.GetStyleId(), 1070);
    EXPECT_EQ(tables_->InstanceSpace().ids.Next(), 1090);
    // Nothing enters the layer before the graph is written.
    EXPECT_TRUE(tables_->GetLayer(1)->memberIds.empty());
    // Writing is what enters the styled item in the layer, so a mapping that is built but never
    // written leaves no member behind.
    ASSERT_EQ(mapping.WriteInstances(&file_), 0);
    EXPECT_EQ(tables_->GetLayer(1)->memberIds, std::vector<unsigned>{1080});
    const std::string text = Written();
    EXPECT_NE(text.find("#1000=CARTESIAN_POINT(' ',(3.000000,4.000000));\n"
                        "#1010=CARTESIAN_POINT(' ',(1.000000,2.000000));\n"
                        "#1020=DIRECTION(' ',(2.000000,2.000000));\n"),
              std::string::npos);
    EXPECT_NE(text.find("STYLED_ITEM((#1070),#1050)\n);\n"), std::string::npos);
}

// Codes below 17 are looked up in the predefined tables (2 for colours, 4 for line types), codes
// from 17 on in the user tables (3 and 5). The first user entry therefore gets 17 even though few
// predefined ones exist.
TEST_F(CurveMapping, StylesReferToThePredefinedTablesBelowCode17) {
    ZTKT_PREDEF_COLOUR darkgray{};
    std::snprintf(darkgray.name, sizeof darkgray.name, "darkgray");
    ASSERT_EQ(tables_->WriteTable(2, &darkgray), 16);
    ZTKT_USER_COLOUR orange{255, 128, 0};
    ASSERT_EQ(tables_->WriteTable(3, &orange), 17);
    ZTKT_PREDEF_LINETYPE dashed{};
    std::snprintf(dashed.name, sizeof dashed.name, "dashed");
    ASSERT_EQ(tables_->WriteTable(4, &dashed), 2);
    ZTKT_USER_LINETYPE own{};
    std::snprintf(own.name, sizeof own.name, "own");
    own.segment = 2;
    own.pitch[0] = 3;
    own.pitch[1] = 1;
    ASSERT_EQ(tables_->WriteTable(5, &own), 17);
    const int darkgrayId = tables_->GetElementID(2, 16);
    const int orangeId = tables_->GetElementID(3, 17);
    const int dashedId = tables_->GetElementID(4, 2);
    const int ownId = tables_->GetElementID(5, 17);

    struct Case {
        int colour, type, colourId, typeId;
    };
    // The two cases stand on either side of the limit for colours, 16 and 17. In the second case
    // both codes are 17 and still lead to different instances, since colour and line type have
    // separate tables. The width stays #40 from the usual tables.
    for (const Case& c : {Case{16, 2, darkgrayId, dashedId}, Case{17, 17, orangeId, ownId}}) {
        ZTKF_CIRCLE circle = Circle(0, 0, 1);
        circle.style.color = c.colour;
        circle.style.type = c.type;
        ZTKCircleMappingC mapping(tables_.get(), 0);
        ASSERT_EQ(mapping.BuildInstances(circle), 0);
        ASSERT_EQ(mapping.WriteInstances(&file_), 0);
        const std::string style = "=CURVE_STYLE(' ',#" + std::to_string(c.typeId) + ",#40,#" +
                                  std::to_string(c.colourId) + ");";
        EXPECT_TRUE(WrittenHolds(style)) << style;
    }
}

// The second constructor argument 1 asks for the part form. For a line or an arc it only adds
// DIMENSION_CURVE to the styled item, while for a circle it also drops the style instances and the
// layer entry.
TEST_F(CurveMapping, PartsOfDimensionsAndBalloons) {
    ZTKLineMappingC line(tables_.get(), 1);
    ASSERT_EQ(line.BuildInstances(Line(0, 0, 5, 0)), 0);
    ASSERT_EQ(line.WriteInstances(&file_), 0);
    ZTKArcMappingC arc(tables_.get(), 1);
    ASSERT_EQ(arc.BuildInstances(Arc(0, 0, 5, 0, 0, 45)), 0);
    ASSERT_EQ(arc.WriteInstances(&file_), 0);
    // Both keep their own style and layer entry, and are dimension curves.
    EXPECT_EQ(tables_->GetLayer(1)->memberIds,
              (std::vector<unsigned>{static_cast<unsigned>(line.GetInstanceIds()),
                                     static_cast<unsigned>(arc.GetInstanceIds())}));
    const std::string dimensionCurve =
        "ANNOTATION_CURVE_OCCURRENCE()\nANNOTATION_OCCURRENCE()\nDIMENSION_CURVE()\n"
        "DRAUGHTING_ANNOTATION_OCCURRENCE()\nGEOMETRIC_REPRESENTATION_ITEM()\nREPRESENTATION_ITEM(' ')\n";
    const std::string text = Written();
    EXPECT_NE(text.find("#" + std::to_string(line.GetInstanceIds()) + "=(\n" + dimensionCurve), std::string::npos);
    EXPECT_NE(text.find("#" + std::to_string(arc.GetInstanceIds()) + "=(\n" + dimensionCurve), std::string::npos);

    // A part circle has no style of its own: it uses the owner's and joins no layer.
    const int before = tables_->InstanceSpace().ids.Next();
    ZTKCircleMappingC circle(tables_.get(), 1);
    // The style has to be set before the build, because a part circle creates none and its styled
    // item refers to this id.
    circle.SetStyleId(arc.GetStyleId());
    ASSERT_EQ(circle.BuildInstances(Circle(1, 1, 2)), 0);
    // Four instances only: centre, placement, circle (+20) and styled item (+30). A style of its
    // own would add a curve style and an assignment and move the styled item to +50.
    EXPECT_EQ(circle.GetInstanceIds(), before + 30);
    ASSERT_EQ(circle.WriteInstances(&file_), 0);
    EXPECT_TRUE(WrittenHolds("STYLED_ITEM((#" + std::to_string(arc.GetStyleId()) + "),#" +
                             std::to_string(before + 20) + ")\n);\n"));
    EXPECT_EQ(tables_->GetLayer(1)->memberIds.size(), 2u);
}

// Angles go in as degrees and come out as radians, so 90 becomes 1.5707963. Start and end keep
// their given order in both directions; only the sense flag changes, .F. for direction 1 and .T.
// for direction 0.
TEST_F(CurveMapping, ArcsTrimByParameterAnglesWithTheirSense) {
    struct Case {
        int direction;
        double start, end;
        const char* trims;
    };
    const Case cases[] = {
        {1, 0, 90, "(PARAMETER_VALUE(0.00000000000000)),(PARAMETER_VALUE(1.57079632679490)),.F.,.PARAMETER.);"},
        {0, 90, 180, "(PARAMETER_VALUE(1.57079632679490)),(PARAMETER_VALUE(3.14159265358979)),.T.,.PARAMETER.);"},
    };
    // Each case writes a circular and an elliptic arc with the same angles into one file, so each
    // trim text must occur twice.
    for (const Case& c : cases) {
        ZTKArcMappingC arc(tables_.get(), 0);
        ASSERT_EQ(arc.BuildInstances(Arc(0, 0, 5, c.direction, c.start, c.end)), 0);
        ASSERT_EQ(arc.WriteInstances(&file_), 0);
        ZTKEllipseArcMappingC ellipseArc(tables_.get());
        ASSERT_EQ(ellipseArc.BuildInstances(EllipseArc(0, 0, 5, 2, c.direction, 0, c.start, c.end)), 0);
        ASSERT_EQ(ellipseArc.WriteInstances(&file_), 0);
    }
    const std::string text = Written();
    for (const Case& c : cases) {
        std::size_t at = text.find(c.trims);
        ASSERT_NE(at, std::string::npos) << c.trims;
        // Searching from at + 1 skips the first match, so one arc alone cannot satisfy both
        // checks.
        EXPECT_NE(text.find(c.trims, at + 1), std::string::npos) << "the elliptic arc trims alike";
    }
}
