// Hatches and fills: the four kinds on a sheet with their exact instances over composite curves
// written before, the boundary numbers that name no finished curve, and counts that do not fit
// the caller's lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/status.h"
#include "writemap/area_mappings.h"
#include "writemap/direct_fixture.h"
#include "writemap/feature_lines.h"
#include "ztk_ap202.h"

using namespace writetest;
using namespace ztk;

namespace {

// Two composite curves, then the sheet: curve 1 a square (0, 0)-(10, 10) whose COMPOSITE_CURVE
// is #120 and mean point (4, 4) over its five vertices; curve 2 a triangle, COMPOSITE_CURVE #220.
// The next feature starts at #260.
void OpenWithBoundaries() {
    OpenWithTables();
    ZTKA_COMPOSITE_CURVE_ORG outer = CompositeCurve(1);
    ASSERT_EQ(Assembly(3, &outer), 1);
    ZTKF_POLYLINE square = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    ASSERT_EQ(Feature("POLYLINE", &square), 110);
    ZTKA_COMPOSITE_CURVE_ORG hole = CompositeCurve(1);
    ASSERT_EQ(Assembly(3, &hole), 2);
    ZTKF_POLYLINE triangle = Polyline({{2, 2}, {4, 2}, {4, 4}, {2, 2}});
    ASSERT_EQ(Feature("POLYLINE", &triangle), 210);
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(Assembly(1, &sheet), 3);
}

ZTKHoleFields Boundary(int out, std::initializer_list<int> holes) {
    ZTKHoleFields b{};
    b.out_id = out;
    for (int h : holes) b.in_id.Add(h);
    b.hole_count = static_cast<int>(holes.size());
    return b;
}

// The styled item of a fill.
std::string FillOccurrence(int n, int fillPoint, int assignment, int area) {
    return "#" + std::to_string(n) + "=(\nANNOTATION_FILL_AREA_OCCURRENCE(#" + std::to_string(fillPoint) +
           ")\nANNOTATION_OCCURRENCE()\nDRAUGHTING_ANNOTATION_OCCURRENCE()\nGEOMETRIC_REPRESENTATION_ITEM()\n"
           "REPRESENTATION_ITEM(' ')\nSTYLED_ITEM((#" +
           std::to_string(assignment) + "),#" + std::to_string(area) + ")\n);\n";
}

}  // namespace

TEST(AreaWrite, EachFillOnASheetGivesItsExactInstances) {
    ZTKF_EXTERNALLY_DEFINED_HATCH hatch{};
    hatch.layer = 1;
    std::snprintf(hatch.name, sizeof hatch.name, "ANSI31");
    hatch.boundary = Boundary(1, {});

    ZTKF_FILL_AREA_STYLE_COLOUR colour{};
    colour.layer = 1;
    colour.color = 1;
    colour.boundary = Boundary(1, {2});

    // Two patterns: at 0 degrees from (0, 0) every 2, at 90 degrees from (1, 1) every 3.
    ZTKF_FILL_AREA_STYLE_HATCHING hatching{};
    hatching.layer = 1;
    hatching.pattern_count = 2;
    for (int i = 0; i < 2; ++i) {
        hatching.color[i] = 1;
        hatching.type[i] = 1;
        hatching.line_width[i] = 4;
    }
    hatching.start_x[1] = hatching.start_y[1] = 1;
    hatching.spacing[0] = 2;
    hatching.spacing[1] = 3;
    hatching.angle[1] = 90;
    hatching.boundary = Boundary(1, {});

    ZTKF_FILL_AREA_STYLE_TILES tiles{};
    tiles.layer = 1;
    std::snprintf(tiles.name, sizeof tiles.name, "brick");
    tiles.color = 1;
    tiles.x = tiles.y = 5;
    tiles.vector1_size = 2;
    tiles.vector2_size = 3;
    tiles.vector2_angle = 90;
    tiles.scale_x = 1;
    tiles.scale_y = 2;
    tiles.boundary = Boundary(1, {});

    const struct {
        const char* type;
        void* data;
        int id;
        int firstWritten;
        std::string lines;
    } cases[] = {
        // The mean fill point is written first; the caller's name is only the identifier.
        {"EXTERNALLY_DEFINED_HATCH", &hatch, 320, 310,
         "#310=CARTESIAN_POINT(' ',(4.000000,4.000000));\n#260=ANNOTATION_FILL_AREA(' ',(#120));\n"
         "#270=EXTERNAL_SOURCE(IDENTIFIER('talvek'));\n"
         "#280=EXTERNALLY_DEFINED_HATCH_STYLE(IDENTIFIER('ANSI31'),#270,' ');\n#290=FILL_AREA_STYLE(' ',(#280));\n"
         "#300=PRESENTATION_STYLE_ASSIGNMENT((#290));\n" +
             FillOccurrence(320, 310, 300, 260)},
        // A hole joins the boundaries after the outer curve.
        {"FILL_AREA_STYLE_COLOUR", &colour, 310, 300,
         "#300=CARTESIAN_POINT(' ',(4.000000,4.000000));\n#260=ANNOTATION_FILL_AREA(' ',(#120,#220));\n"
         "#270=FILL_AREA_STYLE_COLOUR(' ',#20);\n#280=FILL_AREA_STYLE(' ',(#270));\n"
         "#290=PRESENTATION_STYLE_ASSIGNMENT((#280));\n" +
             FillOccurrence(310, 300, 290, 260)},
        // The last pattern first in the style; the fill point is the first pattern's start.
        {"FILL_AREA_STYLE_HATCHING", &hatching, 410, 260,
         "#260=ANNOTATION_FILL_AREA(' ',(#120));\n#270=CARTESIAN_POINT(' ',(0.000000,0.000000));\n"
         "#280=DIRECTION(' ',(0.00000000000000,1.00000000000000));\n#290=VECTOR(' ',#280,2.000000);\n"
         "#300=ONE_DIRECTION_REPEAT_FACTOR(' ',#290);\n#310=CURVE_STYLE(' ',#30,#40,#20);\n"
         "#320=FILL_AREA_STYLE_HATCHING(' ',#310,#300,#270,#270,0.00000000000000);\n"
         "#330=CARTESIAN_POINT(' ',(1.000000,1.000000));\n"
         "#340=DIRECTION(' ',(-1.00000000000000,0.00000000000000));\n#350=VECTOR(' ',#340,3.000000);\n"
         "#360=ONE_DIRECTION_REPEAT_FACTOR(' ',#350);\n#370=CURVE_STYLE(' ',#30,#40,#20);\n"
         "#380=FILL_AREA_STYLE_HATCHING(' ',#370,#360,#330,#330,1.57079632679490);\n"
         "#390=FILL_AREA_STYLE(' ',(#380,#320));\n#400=PRESENTATION_STYLE_ASSIGNMENT((#390));\n" +
             FillOccurrence(410, 270, 400, 260)},
        // The tile symbol with both scales, then vector 2 as the first repeat factor.
        {"FILL_AREA_STYLE_TILES", &tiles, 470, 260,
         "#260=DIRECTION(' ',(1.00000000000000,0.00000000000000));\n#270=CARTESIAN_POINT(' ',(5.000000,5.000000));\n"
         "#280=AXIS2_PLACEMENT_2D(' ',#270,#260);\n#290=SYMBOL_TARGET(' ',#280,1.00000000000000,2.00000000000000);\n"
         "#300=EXTERNAL_SOURCE(IDENTIFIER('talvek'));\n#310=EXTERNALLY_DEFINED_SYMBOL(IDENTIFIER('brick'),#300);\n"
         "#320=DEFINED_SYMBOL(' ',#310,#290);\n#330=SYMBOL_COLOUR(#20);\n#340=SYMBOL_STYLE(' ',#330);\n"
         "#350=PRESENTATION_STYLE_ASSIGNMENT((#340));\n" +
             Occurrence(360,
                        {"ANNOTATION_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE", "DRAUGHTING_ANNOTATION_OCCURRENCE",
                         "GEOMETRIC_REPRESENTATION_ITEM"},
                        "' '", "(#350),#320") +
             "#370=ANNOTATION_FILL_AREA(' ',(#120));\n#380=FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE(' ',#360);\n"
             "#390=DIRECTION(' ',(1.00000000000000,0.00000000000000));\n#400=VECTOR(' ',#390,2.000000);\n"
             "#410=DIRECTION(' ',(0.00000000000000,1.00000000000000));\n#420=VECTOR(' ',#410,3.000000);\n"
             "#430=TWO_DIRECTION_REPEAT_FACTOR(' ',#420,#400);\n#440=FILL_AREA_STYLE_TILES(' ',#430,(#380),1.000000);\n"
             "#450=FILL_AREA_STYLE(' ',(#440));\n#460=PRESENTATION_STYLE_ASSIGNMENT((#450));\n" +
             FillOccurrence(470, 270, 460, 370)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        OpenWithBoundaries();
        EXPECT_EQ(Feature(c.type, c.data), c.id);
        ASSERT_EQ(ZTKclose_AP202(), 0);
        const std::string data = DataSection();
        EXPECT_EQ(LinesFrom(data, c.firstWritten), c.lines);
        // The fill's styled item is the layer's one member; a tile symbol is in no layer.
        EXPECT_NE(data.find("=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(#" + std::to_string(c.id) + "));"),
                  std::string::npos);
    }
}

class AreaMapping : public DirectWrite {
protected:
    // Curve 1 finished as #120 with mean (4, 4); curve 2 finished with no entry yet.
    std::vector<int> ids_{120};
    std::vector<tagZTK_POINT> means_{{4, 4}};
};

TEST_F(AreaMapping, ABoundaryThatNamesNoFinishedCurveBuildsNothing) {
    struct Case {
        int out;
        std::vector<int> holes;
    };
    for (const Case& c : {Case{0, {}}, Case{2, {}}, Case{1, {0}}, Case{1, {2}}}) {
        ZTKF_FILL_AREA_STYLE_COLOUR fill{};
        fill.layer = 1;
        fill.color = 1;
        fill.boundary.out_id = c.out;
        for (int h : c.holes) fill.boundary.in_id.Add(h);
        fill.boundary.hole_count = static_cast<int>(c.holes.size());
        ZTKFillColourMappingC mapping(tables_.get(), &ids_, &means_);
        EXPECT_EQ(mapping.BuildInstances(fill), ztk::status::kRefused);
        EXPECT_TRUE(Codes().empty());
    }
    // A curve with an instance but no mean point: no fill point for the colour.
    ids_.push_back(220);
    ZTKF_FILL_AREA_STYLE_COLOUR fill{};
    fill.boundary.out_id = 2;
    ZTKFillColourMappingC mapping(tables_.get(), &ids_, &means_);
    EXPECT_EQ(mapping.BuildInstances(fill), ztk::status::kRefused);
}

TEST_F(AreaMapping, CountsAreCheckedAgainstTheCallersLists) {
    // More holes than the list holds, fewer than none, more patterns than there are columns.
    ZTKF_EXTERNALLY_DEFINED_HATCH hatch{};
    hatch.boundary.out_id = 1;
    hatch.boundary.in_id.Add(1);
    for (const auto& [count, code] : {std::pair<int, int>{2, -31039}, {-1, -31025}}) {
        hatch.boundary.hole_count = count;
        ZTKExHatchMappingC mapping(tables_.get(), &ids_, &means_);
        EXPECT_EQ(mapping.BuildInstances(hatch), ztk::status::kRefused);
        EXPECT_EQ(Codes(), std::vector<int>{code});
    }
    for (int count : {0, 5}) {
        ZTKF_FILL_AREA_STYLE_HATCHING hatching{};
        hatching.pattern_count = count;
        hatching.boundary.out_id = 1;
        ZTKFillHatchingMappingC mapping(tables_.get(), &ids_);
        EXPECT_EQ(mapping.BuildInstances(hatching), -31026);
        EXPECT_EQ(Codes(), std::vector<int>{-31026});
    }
}

TEST_F(AreaMapping, AFullNameFieldIsReadWithinItsBound) {
    ZTKF_EXTERNALLY_DEFINED_HATCH hatch{};
    std::memset(hatch.name, 'a', sizeof hatch.name);  // no NUL in the field
    hatch.layer = 1;
    hatch.boundary.out_id = 1;
    ZTKExHatchMappingC mapping(tables_.get(), &ids_, &means_);
    ASSERT_EQ(mapping.BuildInstances(hatch), 0);
    ASSERT_EQ(mapping.WriteInstances(&file_), 0);
    EXPECT_TRUE(WrittenHolds("=EXTERNALLY_DEFINED_HATCH_STYLE(IDENTIFIER('" + std::string(256, 'a') + "'),"));
}
