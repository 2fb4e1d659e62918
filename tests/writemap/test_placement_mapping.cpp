// Subfigure placements: the occurrence of a written definition with its name, angle and scales,
// two placements of one definition, the placeholder layer, and definitions that the mapping
// cannot place.
#include <gtest/gtest.h>

#include <string>

#include "base/status.h"
#include "writemap/direct_fixture.h"
#include "writemap/feature_lines.h"
#include "writemap/placement_mapping.h"
#include "ztk_ap202.h"

using namespace writetest;
using namespace ztk;

namespace {

// The struct starts zeroed, so a field not set here is zero. A name longer than the field is cut
// by snprintf and still ends in a null character.
ZTKF_SFIG_LOCATE Placement(const char* name, int layer, double x, double y, double angle, double sx, double sy) {
    ZTKF_SFIG_LOCATE p{};
    p.layer = layer;
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.x = x;
    p.y = y;
    p.angle = angle;
    p.scale_x = sx;
    p.scale_y = sy;
    return p;
}

// The seven instances of a placement from #n on, of the definition map #map.
std::string PlacementLines(int n, const std::string& direction, const std::string& point, const std::string& scales,
                           int map, const std::string& name) {
    // Ids run in steps of ten. With n = 210 the direction is #210, the point #220, the axis
    // placement #230, the target #240, the mapped symbol #250 and the style assignment #260. The
    // occurrence follows at n + 60, so #270, and that is the id the feature call returns.
    auto id = [n](int k) { return "#" + std::to_string(n + 10 * k); };
    return id(0) + "=DIRECTION(' ',(" + direction + "));\n" + id(1) + "=CARTESIAN_POINT(' ',(" + point + "));\n" +
           id(2) + "=AXIS2_PLACEMENT_2D(' '," + id(1) + "," + id(0) + ");\n" + id(3) + "=SYMBOL_TARGET(' '," + id(2) +
           "," + scales + ");\n" + id(4) + "=(\nANNOTATION_SYMBOL()\nGEOMETRIC_REPRESENTATION_ITEM()\nMAPPED_ITEM(#" +
           std::to_string(map) + "," + id(3) + ")\nREPRESENTATION_ITEM(' ')\n);\n" + id(5) +
           "=PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)));\n" +
           Occurrence(n + 60,
                      {"ANNOTATION_OCCURRENCE", "ANNOTATION_SUBFIGURE_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE",
                       "DRAUGHTING_ANNOTATION_OCCURRENCE", "GEOMETRIC_REPRESENTATION_ITEM"},
                      "'" + name + "'", "(" + id(5) + ")," + id(4));
}

}  // namespace

// The expected ids hold only for this order of calls: tables, definition, its line, sheet,
// placements. An instance added before the placements shifts the numbers after it.
TEST(PlacementWrite, TwoPlacementsReferToTheDefinitionsMap) {
    OpenWithTables();
    // The definition: a line #50..#130, then, when the sheet opens, its context #140..#160, its
    // origin #170, #180, the representation #190 and the map #200.
    ZTKA_SFIG_ORG definition = Subfigure("P1", 4);
    ASSERT_EQ(Assembly(2, &definition), 1);
    ZTKF_LINE line = Line(0, 0, 10, 0);
    ASSERT_EQ(Feature("LINE", &line), 130);
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(Assembly(1, &sheet), 2);
    // The angle is in degrees: 0 becomes the direction (1,0) and 90, on the second placement,
    // (0,1). The two differ in point, scales and layer as well, so a value carried over from the
    // first would show.
    ZTKF_SFIG_LOCATE first = Placement("P1", 1, 10, 20, 0, 1, 1);
    ZTKF_SFIG_LOCATE second = Placement("P1", 0, 30, 40, 90, 2, 0.5);
    // Each placement takes seven ids, #210 to #270 and #280 to #340. No new map comes between
    // them, as both refer to #200.
    EXPECT_EQ(Feature("SFIG_LOCATE", &first), 270);
    EXPECT_EQ(Feature("SFIG_LOCATE", &second), 340);
    ASSERT_EQ(ZTKclose_AP202(), 0);

    // A layer's line lists members from the whole drawing, such as #130 and #270, so the text is
    // examined after the close.
    const std::string data = DataSection();
    EXPECT_NE(data.find("#200=SYMBOL_REPRESENTATION_MAP(#180,#190);\n"), std::string::npos);
    EXPECT_EQ(LinesFrom(data, 210),
              PlacementLines(210, "1.00000000000000,0.00000000000000", "10.000000,20.000000",
                             "1.00000000000000,1.00000000000000", 200, "$$ZTK_P_P1") +
                  PlacementLines(280, "0.00000000000000,1.00000000000000", "30.000000,40.000000",
                                 "2.00000000000000,0.50000000000000", 200, "$$ZTK_P_P1"));
    // The first joins its layer after the definition's line, the second, on layer 0, the
    // placeholder layer.
    EXPECT_NE(data.find("=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(#130,#270));"), std::string::npos);
    EXPECT_NE(data.find("=PRESENTATION_LAYER_ASSIGNMENT('$$ZTK_dummy_layer_for_subfigure',' ',(#340));"),
              std::string::npos);
}

// Kinds 1 to 3 are run here; kind 4, with the prefix $$ZTK_P_, is the one used in the test above.
TEST(PlacementWrite, TheOccurrenceBearsThePrefixOfTheDefinitionsKind) {
    const struct {
        int kind;
        const char* name;
    } cases[] = {{1, "$$ZTK_FM_A"}, {2, "$$ZTK_FG_A"}, {3, "$$ZTK_G_A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each round opens a new drawing, so the ids start over and the occurrence is #270 every
        // time.
        OpenWithTables();
        ZTKA_SFIG_ORG definition = Subfigure("A", c.kind);
        ASSERT_EQ(Assembly(2, &definition), 1);
        ZTKF_LINE line = Line(0, 0, 10, 0);
        ASSERT_GT(Feature("LINE", &line), 0);
        ZTKA_SHEET sheet = Sheet("S1");
        ASSERT_EQ(Assembly(1, &sheet), 2);
        ZTKF_SFIG_LOCATE placement = Placement("A", 1, 0, 0, 0, 1, 1);
        EXPECT_EQ(Feature("SFIG_LOCATE", &placement), 270);
        ASSERT_EQ(ZTKclose_AP202(), 0);
        // Matching the style #260 and the symbol #250 together with the name ties the prefix to
        // the placement's own occurrence and not to some other instance that bears the name.
        EXPECT_NE(DataSection().find("REPRESENTATION_ITEM('" + std::string(c.name) + "')\nSTYLED_ITEM((#260),#250)"),
                  std::string::npos);
    }
}

using PlacementMapping = DirectWrite;

TEST_F(PlacementMapping, ADefinitionItCannotPlaceBuildsNothing) {
    sfigorgcheck written;
    written.instanceId = 500;
    // The id and status are filled in as for a written definition, which leaves the type as the
    // only reason for refusal.
    written.type = 5;  // no kind of definition
    written.status = 1;
    sfigorgcheck open;
    open.type = 1;  // accepted, never written
    // The registry holds pointers to the two locals above, so they must outlive every mapping that
    // looks them up. The third name, "none", has no entry at all.
    ZTKSubfigureMap registry{{"odd", &written}, {"open", &open}};
    for (const char* name : {"odd", "open", "none"}) {
        SCOPED_TRACE(name);
        ZTKSfiglocMappingC mapping(tables_.get(), &registry);
        EXPECT_EQ(mapping.BuildInstances(Placement(name, 1, 0, 0, 0, 1, 1)), ztk::status::kRefused);
        // A refused build leaves nothing to write, and the later write reports that with a status
        // of its own.
        EXPECT_EQ(mapping.WriteInstances(&file_), ztk::status::kNotBuilt);
    }
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(tables_->GetLayer(1)->memberIds.empty());
}
