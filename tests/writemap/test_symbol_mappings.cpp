// Point markers, externally defined symbols and terminators: the symbol placement with its
// scales, the marker and terminator names, the colour left out, the tile symbol of a fill, the
// style shared by a callout's two arrows and the leader form.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "base/status.h"
#include "writemap/direct_fixture.h"
#include "writemap/feature_lines.h"
#include "writemap/symbol_mappings.h"
#include "ztk_ap202.h"

using namespace writetest;
using namespace ztk;

namespace {

// The partial entities named in the occurrence of a marker or symbol, in alphabetical order as a
// complex instance of an exchange file needs them. The list is static because an initializer_list
// does not own its elements: with a local one, the returned reference and the array behind it
// would dangle.
const std::initializer_list<const char*>& SymbolPartials() {
    static const std::initializer_list<const char*> partials = {
        "ANNOTATION_OCCURRENCE", "ANNOTATION_SYMBOL_OCCURRENCE", "DRAUGHTING_ANNOTATION_OCCURRENCE",
        "GEOMETRIC_REPRESENTATION_ITEM"};
    return partials;
}

// The symbol placement from #50 on: direction, point, placement and target.
std::string Placement(const std::string& direction, const std::string& point, const std::string& scales) {
    // The ids can be fixed because the next free id is #50 once the usual tables are written, and
    // each instance takes the next multiple of ten. A caller's own lines therefore go on at #90.
    // The arguments are already in file form: ratios and scales with 14 decimals, coordinates with
    // 6.
    return "#50=DIRECTION(' ',(" + direction + "));\n#60=CARTESIAN_POINT(' ',(" + point +
           "));\n#70=AXIS2_PLACEMENT_2D(' ',#60,#50);\n#80=SYMBOL_TARGET(' ',#70," + scales + ");\n";
}

// The fields not set here stay zero through the value initialisation. The position (10, 20) and
// angle 0 are those of the upright marker, so both kinds of symbol can share one expected
// placement.
ZTKF_EXTERNALLY_DEFINED_SYMBOL Symbol(int colourFlag, const char* name, double scale) {
    ZTKF_EXTERNALLY_DEFINED_SYMBOL s{};
    s.layer = 1;
    s.color_flag = colourFlag;
    s.color = 1;
    // snprintf cuts a name that is too long for the field and still ends it with a NUL.
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.x = 10;
    s.y = 20;
    s.angle = 0;
    s.scale = scale;
    return s;
}

}  // namespace

// The expected lines are complete, so one more or one fewer instance shifts the ids and fails the
// case. A marker takes four instances for its placement, two for the symbol, three for the style
// and one for the occurrence: #50 to #140. An external symbol needs one more for its source and
// ends at #150.
TEST(SymbolWrite, EachSymbolOnASheetGivesItsExactInstances) {
    // As the expected lines show, 10 and 20 are the position, 4 picks 'plus', 0 is the angle in
    // degrees and 2 the scale, which is written for both x and y.
    ZTKF_POINT_MARKER plus{1, 1, 10, 20, 4, 0, 2};
    ZTKF_POINT_MARKER turned{1, 1, 10, 20, 7, 90, 0.5};
    ZTKF_EXTERNALLY_DEFINED_SYMBOL coloured = Symbol(1, "weld", 1.5);
    // The colour number is still 1 here; the flag 0 alone drops the SYMBOL_COLOUR instance, and
    // the occurrence moves from #150 to #140.
    ZTKF_EXTERNALLY_DEFINED_SYMBOL plain = Symbol(0, "weld", 1.5);
    const std::string upright = "1.00000000000000,0.00000000000000";
    const std::string source = "#90=EXTERNAL_SOURCE(IDENTIFIER('talvek'));\n"
                               "#100=EXTERNALLY_DEFINED_SYMBOL(IDENTIFIER('weld'),#90);\n"
                               "#110=DEFINED_SYMBOL(' ',#100,#80);\n";
    const struct {
        const char* type;
        void* data;
        // The id expected for the occurrence, which is the last instance of the symbol.
        int styledItem;
        std::string lines;
    } cases[] = {
        {"POINT_MARKER", &plus, 140,
         Placement(upright, "10.000000,20.000000", "2.00000000000000,2.00000000000000") +
             "#90=PRE_DEFINED_POINT_MARKER_SYMBOL('plus');\n#100=DEFINED_SYMBOL(' ',#90,#80);\n"
             "#110=SYMBOL_COLOUR(#20);\n#120=SYMBOL_STYLE(' ',#110);\n#130=PRESENTATION_STYLE_ASSIGNMENT((#120));\n" +
             Occurrence(140, SymbolPartials(), "' '", "(#130),#100")},
        // cos 90 degrees as computed is near 0, and written as 0 in the angle form.
        {"POINT_MARKER", &turned, 140,
         Placement("0.00000000000000,1.00000000000000", "10.000000,20.000000", "0.50000000000000,0.50000000000000") +
             "#90=PRE_DEFINED_POINT_MARKER_SYMBOL('x');\n#100=DEFINED_SYMBOL(' ',#90,#80);\n"
             "#110=SYMBOL_COLOUR(#20);\n#120=SYMBOL_STYLE(' ',#110);\n#130=PRESENTATION_STYLE_ASSIGNMENT((#120));\n" +
             Occurrence(140, SymbolPartials(), "' '", "(#130),#100")},
        {"EXTERNALLY_DEFINED_SYMBOL", &coloured, 150,
         Placement(upright, "10.000000,20.000000", "1.50000000000000,1.50000000000000") + source +
             "#120=SYMBOL_COLOUR(#20);\n#130=SYMBOL_STYLE(' ',#120);\n#140=PRESENTATION_STYLE_ASSIGNMENT((#130));\n" +
             Occurrence(150, SymbolPartials(), "' '", "(#140),#110")},
        // Without a colour of its own the style is left out and no colour is written.
        {"EXTERNALLY_DEFINED_SYMBOL", &plain, 140,
         Placement(upright, "10.000000,20.000000", "1.50000000000000,1.50000000000000") + source +
             "#120=SYMBOL_STYLE(' ',$);\n#130=PRESENTATION_STYLE_ASSIGNMENT((#120));\n" +
             Occurrence(140, SymbolPartials(), "' '", "(#130),#110")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.styledItem));
        ExpectAloneOnSheet(c.type, c.data, c.styledItem, c.lines);
    }
}

// The seven markers go into one file, and the search shows that each name occurs, not which code
// wrote it. The codes 4 and 7 are tied to 'plus' and 'x' by the exact lines of the test above.
TEST(SymbolWrite, EveryMarkerCodeHasItsName) {
    const char* names[] = {"asterisk", "circle", "dot", "plus", "square", "triangle", "x"};
    OpenWithTables();
    ZTKA_SHEET sheet = Sheet("S1");
    // The sheet has to be open before the markers are written, since a feature belongs to an
    // assembly.
    ASSERT_EQ(Assembly(1, &sheet), 1);
    for (int code = 1; code <= 7; ++code) {
        ZTKF_POINT_MARKER marker{1, 1, 0, 0, code, 0, 1};
        EXPECT_GT(Feature("POINT_MARKER", &marker), 0);
    }
    ASSERT_EQ(ZTKclose_AP202(), 0);
    // The data section is read after the close, when the pending sheet has been written too.
    const std::string data = DataSection();
    for (const char* name : names) {
        EXPECT_NE(data.find("=PRE_DEFINED_POINT_MARKER_SYMBOL('" + std::string(name) + "');"), std::string::npos)
            << name;
    }
}

using SymbolMapping = DirectWrite;

TEST_F(SymbolMapping, ATileSymbolTakesTheFillsYScaleAndJoinsNoLayer) {
    ZTKExSymbolMappingC tile(tables_.get(), 1, "FILL_AREA_STYLE_TILES");
    // The y scale is set before the build, which forms the SYMBOL_TARGET. The x scale stays the
    // symbol's own 2, so the target reads 2 and 3 where a symbol without this call repeats its
    // scale.
    tile.SetScaleY(3);
    ASSERT_EQ(tile.BuildInstances(Symbol(1, "brick", 2)), 0);
    // The point is the second instance of the placement: #50 is the direction, #60 the point.
    EXPECT_EQ(tile.GetPointId(), 60);
    // A coloured symbol takes eleven instances whether it is a tile or stands alone: #50 to #150.
    EXPECT_EQ(tile.GetInstanceIds(), 150);
    ASSERT_EQ(tile.WriteInstances(&file_), 0);
    EXPECT_TRUE(WrittenHolds("#80=SYMBOL_TARGET(' ',#70,2.00000000000000,3.00000000000000);\n"));
    EXPECT_TRUE(tables_->GetLayer(1)->memberIds.empty());
}

// The codes 0 and 8 lie just outside the table 1 to 7. A refusal is told by the return value alone
// and leaves no error record, unlike a value that fails during the build. Writing afterwards gives
// kNotBuilt and adds nothing to the file.
TEST_F(SymbolMapping, AMarkerCodeOutsideItsTableBuildsNoSymbol) {
    for (int code : {0, 8}) {
        ZTKPointMarkerMappingC marker(tables_.get());
        EXPECT_EQ(marker.BuildInstances(ZTKF_POINT_MARKER{1, 1, 0, 0, code, 0, 1}), ztk::status::kRefused);
        EXPECT_EQ(marker.WriteInstances(&file_), ztk::status::kNotBuilt);
    }
    EXPECT_TRUE(Codes().empty());
    EXPECT_FALSE(WrittenHolds("SYMBOL_TARGET"));
    EXPECT_TRUE(tables_->GetLayer(1)->memberIds.empty());
}

// Each of the two scales is checked: the marker has one NaN for both, while the tile has a finite
// x scale of 2 and an infinite y scale. Both fail with the same code.
TEST_F(SymbolMapping, AScaleThatIsNotFiniteFailsTheSymbol) {
    ZTKPointMarkerMappingC marker(tables_.get());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(marker.BuildInstances(ZTKF_POINT_MARKER{1, 1, 0, 0, 1, 0, nan}), -31003);
    EXPECT_EQ(Codes(), std::vector<int>{-31003});
    ZTKExSymbolMappingC tile(tables_.get(), 1);
    tile.SetScaleY(std::numeric_limits<double>::infinity());
    EXPECT_EQ(tile.BuildInstances(Symbol(0, "brick", 2)), -31003);
    // One code and not two, because the earlier call of Codes() already took the marker's record
    // off the list.
    EXPECT_EQ(Codes(), std::vector<int>{-31003});
}

// ---- terminators ----

namespace {

// The ten instances of a terminator built from #n on with its own style, the arrow at (5, 0)
// pointing back along the x axis, scale 2, on the curve #999.
std::string OwnStyleTerminator(int n, const char* symbol, const char* partials, const char* name) {
    // Ids go up by ten, so k counts instances. With n = 50 the direction is #50, the style
    // assignment id(8) is #130 and the occurrence id(9) is #140.
    auto id = [n](int k) { return "#" + std::to_string(n + 10 * k); };
    return id(0) + "=DIRECTION(' ',(-1.00000000000000,0.00000000000000));\n" + id(1) +
           "=CARTESIAN_POINT(' ',(5.000000,0.000000));\n" + id(2) + "=AXIS2_PLACEMENT_2D(' '," + id(1) + "," + id(0) +
           ");\n" + id(3) + "=SYMBOL_TARGET(' '," + id(2) + ",2.00000000000000,2.00000000000000);\n" + id(4) +
           "=PRE_DEFINED_TERMINATOR_SYMBOL('" + symbol + "');\n" + id(5) + "=DEFINED_SYMBOL(' '," + id(4) + "," +
           id(3) + ");\n" + id(6) + "=SYMBOL_COLOUR(#20);\n" + id(7) + "=SYMBOL_STYLE(' '," + id(6) + ");\n" + id(8) +
           "=PRESENTATION_STYLE_ASSIGNMENT((" + id(7) + "));\n" + id(9) + "=(\n" + partials + "REPRESENTATION_ITEM('" +
           name + "')\nSTYLED_ITEM((" + id(8) + ")," + id(5) + ")\nTERMINATOR_SYMBOL(#999)\n);\n";
}

// The partial entities up to REPRESENTATION_ITEM, in alphabetical order; the dimension's own part
// therefore stands between the ANNOTATION and DRAUGHTING ones, and the leader's part below comes
// last.
constexpr const char* kDimensionOrigin =
    "ANNOTATION_OCCURRENCE()\nANNOTATION_SYMBOL_OCCURRENCE()\nDIMENSION_CURVE_TERMINATOR(.ORIGIN.)\n"
    "DRAUGHTING_ANNOTATION_OCCURRENCE()\nGEOMETRIC_REPRESENTATION_ITEM()\n";
constexpr const char* kLeader =
    "ANNOTATION_OCCURRENCE()\nANNOTATION_SYMBOL_OCCURRENCE()\nDRAUGHTING_ANNOTATION_OCCURRENCE()\n"
    "GEOMETRIC_REPRESENTATION_ITEM()\nLEADER_TERMINATOR()\n";

}  // namespace

using TerminatorMapping = DirectWrite;

// Each case builds all ten instances, as no style id is handed in. The name follows the arrow
// number given to the constructor, so a lone second arrow is '$$ZTK_arw_2' although its role is
// ORIGIN. With the dimension flag 0 the arrow becomes a LEADER_TERMINATOR with a blank name.
TEST_F(TerminatorMapping, OneArrowBuildsItsOwnStyle) {
    struct Case {
        int arrowNumber, dimensionFlag, code;
        const char* symbol;
        const char* partials;
        const char* name;
    };
    const Case cases[] = {
        // A dimension with only its second arrow.
        {2, 1, 6, "filled arrow", kDimensionOrigin, "$$ZTK_arw_2"},
        {1, 1, 1, "blanked arrow", kDimensionOrigin, "$$ZTK_arw_1"},
        // The arrow of a label or balloon.
        {0, 0, 11, "unfilled arrow", kLeader, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        // Next() tells the coming id without taking it. It is read anew for each case because the
        // arrows share one id sequence.
        const int n = tables_->InstanceSpace().ids.Next();
        ZTKTermSymbolMappingC arrow(tables_.get(), c.arrowNumber, c.dimensionFlag, "LINEAR_DIMENSION");
        // 999 is the curve the arrow ends, (-1, 0) its direction, (5, 0) its position and the last
        // 2 its scale. The curve is named by its id alone and need not be in the file.
        ASSERT_EQ(arrow.BuildInstances(999, 1, 1, c.code, -1, 0, 5, 0, 2), 0);
        EXPECT_EQ(arrow.GetInstanceIds(), n + 90);
        EXPECT_EQ(arrow.GetStyleId(), n + 80);
        ASSERT_EQ(arrow.WriteInstances(&file_), 0);
        EXPECT_TRUE(WrittenHolds(OwnStyleTerminator(n, c.symbol, c.partials, c.name)));
    }
    // Terminators join no layer themselves, even after they are written.
    EXPECT_TRUE(tables_->GetLayer(1)->memberIds.empty());
}

// With the first arrow at #50 to #140, its style assignment is #130. The second then starts at
// #150 and needs seven instances instead of ten, ending at #210, because colour, style and
// assignment are not built again.
TEST_F(TerminatorMapping, TheSecondArrowOfACalloutSharesTheFirstOnesStyle) {
    ZTKTermSymbolMappingC first(tables_.get(), 1, 1);
    ASSERT_EQ(first.BuildInstances(999, 1, 1, 6, -1, 0, 5, 0, 2), 0);
    ZTKTermSymbolMappingC second(tables_.get(), 2, 1);
    // The style id has to be set before the build; without it the second arrow would build a style
    // of its own.
    second.SetStyleId(first.GetStyleId());
    const int n = tables_->InstanceSpace().ids.Next();
    ASSERT_EQ(second.BuildInstances(999, 2, 1, 6, 1, 0, 0, 0, 2), 0);
    EXPECT_EQ(second.GetInstanceIds(), n + 60);
    // The first arrow carries the shared style into the file, so it must be written as well, or
    // the second would point to an assignment that is not there.
    ASSERT_EQ(first.WriteInstances(&file_), 0);
    ASSERT_EQ(second.WriteInstances(&file_), 0);
    const std::string text = Written();
    // One colour, style and assignment for both.
    EXPECT_EQ(text.find("SYMBOL_COLOUR"), text.rfind("SYMBOL_COLOUR"));
    auto id = [n](int k) { return "#" + std::to_string(n + 10 * k); };
    // The second arrow has the role TARGET, and its STYLED_ITEM refers to the first arrow's
    // assignment while the symbol is its own.
    EXPECT_NE(text.find(id(5) + "=DEFINED_SYMBOL(' '," + id(4) + "," + id(3) + ");\n" + id(6) +
                        "=(\nANNOTATION_OCCURRENCE()\nANNOTATION_SYMBOL_OCCURRENCE()\n"
                        "DIMENSION_CURVE_TERMINATOR(.TARGET.)\nDRAUGHTING_ANNOTATION_OCCURRENCE()\n"
                        "GEOMETRIC_REPRESENTATION_ITEM()\nREPRESENTATION_ITEM('$$ZTK_arw_2')\nSTYLED_ITEM((#" +
                        std::to_string(first.GetStyleId()) + ")," + id(5) + ")\nTERMINATOR_SYMBOL(#999)\n);\n"),
              std::string::npos);
}

// The names are in alphabetical order and code n stands for names[n - 1], so code 6 is 'filled
// arrow'. The file grows with each arrow and is searched at once, so a name that came under a
// later code would be missed here.
TEST_F(TerminatorMapping, EveryArrowCodeHasItsNameAndOthersBuildNothing) {
    const char* names[] = {"blanked arrow", "blanked box", "blanked dot", "dimension origin", "filled box",
                           "filled arrow",  "filled dot",  "integral symbol", "open arrow", "slash",
                           "unfilled arrow"};
    for (int code = 1; code <= 11; ++code) {
        ZTKTermSymbolMappingC arrow(tables_.get(), 1, 1);
        ASSERT_EQ(arrow.BuildInstances(999, 1, 1, code, 1, 0, 0, 0, 1), 0);
        ASSERT_EQ(arrow.WriteInstances(&file_), 0);
        EXPECT_TRUE(WrittenHolds("=PRE_DEFINED_TERMINATOR_SYMBOL('" + std::string(names[code - 1]) + "');"));
    }
    // The nearest codes outside 1 to 11 are refused without an error record, as for the markers.
    for (int code : {0, 12}) {
        ZTKTermSymbolMappingC arrow(tables_.get(), 1, 1);
        EXPECT_EQ(arrow.BuildInstances(999, 1, 1, code, 1, 0, 0, 0, 1), ztk::status::kRefused);
        EXPECT_EQ(arrow.WriteInstances(&file_), ztk::status::kNotBuilt);
    }
    EXPECT_TRUE(Codes().empty());
}

// The position and scale are finite, so the failure comes from the direction. The record carries
// the feature name given to the constructor, which tells the caller which feature the arrow
// belonged to.
TEST_F(TerminatorMapping, ADirectionThatIsNotFiniteFailsTheArrow) {
    // A caller that divides by a zero length hands over NaN.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ZTKTermSymbolMappingC arrow(tables_.get(), 1, 1, "LINEAR_DIMENSION");
    EXPECT_EQ(arrow.BuildInstances(999, 1, 1, 1, nan, nan, 0, 0, 1), -31001);
    auto record = ZTKPopErrorRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->code, -31001);
    EXPECT_EQ(record->name, "LINEAR_DIMENSION");
}
