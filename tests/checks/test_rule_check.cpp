// The hub's own rules (no assembly open, unknown kinds, composite-curve membership, the place of
// the attribute block, assembly and table types), the numeric range tests and the checks of
// assemblies, placement values, areas and table elements.
#include <cmath>
#include <functional>
#include <limits>

#include "check_fixture.h"

#include "base/process_state.h"

using namespace ztk;
using checktest::CheckTest;
using checktest::ExpectOnlyRecord;
using checktest::Named;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

// The rows sit right at the limits to pin which bounds belong to the range: 5e-15 is a length but
// 999999999999999.5 is not, while 0, 360 and both slants of 85 degrees are accepted. Spacing has
// no tolerance at zero, so even -1e-300 is refused.
TEST(ComFunction, RangeBoundsAndNaN) {
    struct Case {
        bool (*test)(double);
        // Doubles of this size lie 0.125 apart: 999999999999999.5 is held exactly and
        // 999999999999999.4 becomes .375, so the two rows really test different numbers on either
        // side of the bound.
        double value;
        bool expected;
    } cases[] = {
        {ZTKComFunctionC::IsLength, 5e-15, true},
        {ZTKComFunctionC::IsLength, 4.9e-15, false},
        {ZTKComFunctionC::IsLength, 999999999999999.5, false},
        {ZTKComFunctionC::IsLength, 999999999999999.4, true},
        {ZTKComFunctionC::IsLength, kNaN, false},
        {ZTKComFunctionC::IsLength, kInf, false},
        {ZTKComFunctionC::IsSpacing, 0, true},
        {ZTKComFunctionC::IsSpacing, -1e-300, false},
        {ZTKComFunctionC::IsSpacing, 1e15, false},
        {ZTKComFunctionC::IsSpacing, kNaN, false},
        {ZTKComFunctionC::IsAngle, 0, true},
        {ZTKComFunctionC::IsAngle, 360, true},
        {ZTKComFunctionC::IsAngle, 360.0000001, false},
        {ZTKComFunctionC::IsAngle, kNaN, false},
        {ZTKComFunctionC::IsSlant, -85, true},
        {ZTKComFunctionC::IsSlant, 85, true},
        {ZTKComFunctionC::IsSlant, 85.5, false},
        {ZTKComFunctionC::IsSlant, kNaN, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, c.test(c.value)) << c.value;
    // The differences are 3 and 4, so the distance is 5.
    EXPECT_DOUBLE_EQ(5.0, ZTKComFunctionC::Distance(1, 1, 4, 5));
}

TEST_F(CheckTest, FeatureWithNoAssemblyOpenIsRefusedBeforeItsValues) {
    ZTKF_CIRCLE circle{};  // radius 0 would fail its own check
    // An assembly type of -1 means that none is open. The circle's own failure would be -31005, so
    // -20022 alone in the list proves that the values were not reached.
    EXPECT_EQ(-20022, checker_.CheckFeature(-1, "CIRCLE", &circle));
    ExpectOnlyRecord(-20022, "CIRCLE", {});
}

TEST_F(CheckTest, UnknownTypeNameIsRecordedUnderTheEmptyName) {
    ZTKF_CIRCLE circle{};
    // Names are matched with their case. The record cannot be filed under a kind the hub does not
    // know, so the given text becomes its value instead.
    EXPECT_EQ(-30016, checker_.CheckFeature(1, "circle", &circle));
    ExpectOnlyRecord(-30016, "", {"circle"});
}

TEST_F(CheckTest, CompositeCurveAdmitsOnlyTheFiveSegmentKinds) {
    // The kinds that do pass with assembly 3 are ARC, ELLIPSE_ARC, POLYLINE, SPLINE and CLOTHOID;
    // their rows are in the table of the curve checks.
    const char* refused[] = {"LINE", "CIRCLE", "ELLIPSE", "TEXT", "POINT_MARKER", "ATTRIBUTE", "SFIG_LOCATE",
                             "LINEAR_DIMENSION", "LABEL", "EXTERNALLY_DEFINED_SYMBOL", "FILL_AREA_STYLE_TILES"};
    ZTKF_ATTRIBUTE any{};  // large enough for every kind refused here
    for (const char* type : refused) {
        SCOPED_TRACE(type);
        // The zeroed structure would break the rules of several of these kinds, a circle of radius
        // 0 for one. Getting just -30014 shows that membership is settled before any value is
        // read.
        EXPECT_EQ(-30014, checker_.CheckFeature(3, type, &any));
        ExpectOnlyRecord(-30014, type, {type});
    }
}

TEST_F(CheckTest, AttributeBlockStandsOnTheSheetOrInPartialDrawings) {
    ZTKF_ATTRIBUTE attribute{};
    // Month 12 and day 31 are the highest values accepted; 13 and 32 are refused further down.
    attribute.month = 12;
    attribute.day = 31;
    attribute.year = -5;  // never tested
    EXPECT_EQ(0, checker_.CheckFeature(1, "ATTRIBUTE", &attribute));

    attribute.month = 13;
    EXPECT_EQ(-31042, checker_.CheckFeature(1, "ATTRIBUTE", &attribute));
    ExpectOnlyRecord(-31042, "ATTRIBUTE", {"-", 13, "ATTRIBUTE"});

    // In a drawing-group definition the value failure is recorded, then the place.
    ZTKA_SFIG_ORG group = Named<ZTKA_SFIG_ORG>("group");
    group.kind = 3;
    // A passing call also stores the kind of the open subfigure, which the hub consults for the
    // attribute block later. The rest of the test depends on it, hence the assertion.
    ASSERT_EQ(0, checker_.CheckAssembly(2, &group));
    EXPECT_EQ(3, checker_.GetCurrentSubfigureType());
    // The month is still 13, so both rules are broken. The value failure goes into the list first,
    // but the caller gets the code of the place.
    EXPECT_EQ(-30017, checker_.CheckFeature(2, "ATTRIBUTE", &attribute));
    std::vector<ztktest::Popped> popped = ztktest::PopAll();
    ASSERT_EQ(2u, popped.size());
    // The newest record comes out first, so the place precedes the month here. Records hold the
    // code without its minus sign.
    EXPECT_EQ(30017, popped[0].code);
    EXPECT_EQ(checktest::Message(-30017, {"ATTRIBUTE"}), popped[0].message);
    EXPECT_EQ(31042, popped[1].code);

    // A partial drawing takes it.
    ZTKA_SFIG_ORG partial = Named<ZTKA_SFIG_ORG>("partial");
    // Checking this definition replaces the stored kind 3 by 2, and nothing else about the
    // attribute calls changes.
    partial.kind = 2;
    ASSERT_EQ(0, checker_.CheckAssembly(2, &partial));
    attribute.month = 1;
    EXPECT_EQ(0, checker_.CheckFeature(2, "ATTRIBUTE", &attribute));
    attribute.day = 32;
    EXPECT_EQ(-31042, checker_.CheckFeature(2, "ATTRIBUTE", &attribute));
    ExpectOnlyRecord(-31042, "ATTRIBUTE", {"-", 32, "ATTRIBUTE"});
}

TEST_F(CheckTest, AssemblyChecks) {
    // The returned code and the recorded ones are kept apart because some findings are only noted:
    // lengths given with a standard size return 0 but leave -20035 twice, and an empty name
    // returns 0 with -20001.
    struct SheetCase {
        const char* what;
        ZTKA_SHEET sheet;
        int code;
        std::vector<int> recorded;  // every code recorded, oldest first
    } sheets[] = {
        {"free size with width 0", {"s", 9, 0, 0, 100}, -20028, {-20028}},
        {"free size ignores the orientation", {"s", 9, 5, 420, 297}, 0, {}},
        {"standard size with lengths", {"s", 2, 0, 420, 297}, 0, {-20035, -20035}},
        {"size 5", {"s", 5, 0, 0, 0}, -20026, {-20026}},
        {"orientation 2", {"s", 3, 2, 0, 0}, -20027, {-20027}},
        {"empty name passes", {"", 0, 1, 0, 0}, 0, {-20001}},
    };
    for (const SheetCase& c : sheets) {
        SCOPED_TRACE(c.what);
        // The hub takes a pointer it may write through, while the row is const, so a copy is
        // passed.
        ZTKA_SHEET sheet = c.sheet;
        EXPECT_EQ(c.code, checker_.CheckAssembly(1, &sheet));
        // A sheet is no subfigure, so the stored kind is -1 after each of these calls, failed ones
        // included.
        EXPECT_EQ(-1, checker_.GetCurrentSubfigureType());
        std::vector<ztktest::Popped> popped = ztktest::PopAll();
        // Ends the test on a different count, since the loop below uses the same index range for
        // both lists.
        ASSERT_EQ(c.recorded.size(), popped.size());
        for (std::size_t i = 0; i < popped.size(); ++i) {
            // The row lists its codes oldest first and with their sign, the popped ones come
            // newest first and positive. With two records, popped[0] is compared with recorded[1].
            EXPECT_EQ(-c.recorded[c.recorded.size() - 1 - i], popped[i].code);
            EXPECT_EQ("SHEET", popped[i].name);
        }
    }
    // The same sheet as in the first row, this time for the record's content: the refused width
    // alone, without id text or label.
    ZTKA_SHEET freeSheet{"s", 9, 0, 0, 100};
    checker_.CheckAssembly(1, &freeSheet);
    ExpectOnlyRecord(-20028, "SHEET", {0});

    ZTKA_SFIG_ORG definition = Named<ZTKA_SFIG_ORG>("def");
    definition.kind = 5;
    EXPECT_EQ(-20025, checker_.CheckAssembly(2, &definition));
    EXPECT_EQ(5, checker_.GetCurrentSubfigureType());  // set before any test
    ExpectOnlyRecord(-20025, "SFIG_ORG", {"-", 5, "SFIG_ORG"});

    // The final 2 is the fault here; its record carries the bare value, while the colour failure
    // below adds id text and label.
    ZTKA_COMPOSITE_CURVE_ORG curve{checktest::kColour, checktest::kLineType, checktest::kWidth, 2};
    EXPECT_EQ(-20015, checker_.CheckAssembly(3, &curve));
    ExpectOnlyRecord(-20015, "COMPOSITE_CURVE_ORG", {2});
    // The final 2 is still wrong, so -30004 shows that the colour is tested before it.
    curve.color = 0;
    EXPECT_EQ(-30004, checker_.CheckAssembly(3, &curve));
    ExpectOnlyRecord(-30004, "COMPOSITE_CURVE_ORG", {"-", 0, "COMPOSITE_CURVE_ORG"});

    // Assembly types end at 3. The curve only serves as a pointer, since the number itself is
    // refused and recorded under the empty name.
    EXPECT_EQ(-20037, checker_.CheckAssembly(4, &curve));
    ExpectOnlyRecord(-20037, "", {4});
}

TEST_F(CheckTest, ReadAssembliesPassUncheckedButCompositeCurves) {
    Reading("#30");
    ZTKA_SHEET sheet{"", 7, 9, 0, 0};
    // Size 7, orientation 9 and the empty name all go through, and even the note about the name is
    // left out, as the single record at the end of the test proves.
    EXPECT_EQ(0, checker_.CheckAssembly(1, &sheet));
    ZTKA_SFIG_ORG definition = Named<ZTKA_SFIG_ORG>("def");
    definition.kind = 0;
    EXPECT_EQ(0, checker_.CheckAssembly(2, &definition));
    // Kind 0 is not judged when reading, but it is still stored, because the place of later
    // features is decided by it.
    EXPECT_EQ(0, checker_.GetCurrentSubfigureType());
    ZTKA_COMPOSITE_CURVE_ORG curve{checktest::kColour, 16, checktest::kWidth, 1};
    EXPECT_EQ(-30005, checker_.CheckAssembly(3, &curve));
    // Nothing clears the list before this, so a sole record also confirms that the two calls above
    // left none.
    ExpectOnlyRecord(-30005, "COMPOSITE_CURVE_ORG", {"#30", 16, "COMPOSITE_CURVE_ORG"});
}

TEST_F(CheckTest, PlacementValues) {
    // Called directly, not through the hub, which would also look up the definition by name and
    // could answer -30002. The id text "-" therefore has to be passed by hand.
    ZTKSfigloc_checkC check;
    ZTKF_SFIG_LOCATE placement = Named<ZTKF_SFIG_LOCATE>("def");
    // Both scales need a value, since a scale of 0 is refused with -31003.
    placement.scale_x = placement.scale_y = 1;
    EXPECT_EQ(0, check.Check(&placement, tables_.get(), "-"));  // layer 0 is not tested
    placement.layer = 7;
    EXPECT_EQ(-30003, check.Check(&placement, tables_.get(), "-"));
    ExpectOnlyRecord(-30003, "SFIG_LOCATE", {"-", 7, "SFIG_LOCATE"});
    // Each step repairs the previous fault before it sets the next, so one failure at a time can
    // occur.
    placement.layer = checktest::kLayer;
    placement.angle = 361;
    EXPECT_EQ(-31001, check.Check(&placement, tables_.get(), "-"));
    ExpectOnlyRecord(-31001, "SFIG_LOCATE", {"-", 361.0, "SFIG_LOCATE"});
    placement.angle = 0;
    placement.scale_y = 0;
    EXPECT_EQ(-31003, check.Check(&placement, tables_.get(), "-"));
    ExpectOnlyRecord(-31003, "SFIG_LOCATE", {"-", 0.0, "SFIG_LOCATE"});
    placement.scale_y = 1;
    // A position fails as a whole: the record carries both coordinates, the valid y as well.
    placement.x = kNaN;
    EXPECT_EQ(-31002, check.Check(&placement, tables_.get(), "-"));
    ExpectOnlyRecord(-31002, "SFIG_LOCATE", {"-", kNaN, 0.0, "SFIG_LOCATE"});
}

TEST_F(CheckTest, PlacementOfAnUnknownDefinition) {
    ZTKF_SFIG_LOCATE placement = Named<ZTKF_SFIG_LOCATE>("nowhere");
    placement.scale_x = placement.scale_y = 1;
    EXPECT_EQ(-30002, checker_.CheckFeature(1, "SFIG_LOCATE", &placement));
    ExpectOnlyRecord(-30002, "SFIG_LOCATE", {"-", "nowhere", "SFIG_LOCATE"});
    Reading("#90");
    EXPECT_EQ(-30002, checker_.CheckFeature(1, "SFIG_LOCATE", &placement));
    // The name is the value here, and the id text stays "-" even though "#90" is being read,
    // unlike the circle that carries "#420" in the curve checks.
    ExpectOnlyRecord(-30002, "SFIG_LOCATE", {"-", "nowhere", "SFIG_LOCATE"});
}

TEST_F(CheckTest, AreaBoundaryOrder) {
    // No composite curve exists here, so every outline is invalid: what comes before the outline
    // test shows.
    ZTKF_EXTERNALLY_DEFINED_HATCH hatch{};
    hatch.layer = checktest::kLayer;
    hatch.boundary.out_id = 2;
    // The count promises three holes and the list has two. For a hatch on writing this is found
    // before the outline, and the count is what gets recorded.
    hatch.boundary.hole_count = 3;
    hatch.boundary.in_id.SetSize(2);
    EXPECT_EQ(-31039, checker_.CheckFeature(1, "EXTERNALLY_DEFINED_HATCH", &hatch));
    ExpectOnlyRecord(-31039, "EXTERNALLY_DEFINED_HATCH", {"-", 3, "EXTERNALLY_DEFINED_HATCH"});

    ZTKF_FILL_AREA_STYLE_TILES tiles{};
    tiles.layer = checktest::kLayer;
    tiles.color = checktest::kColour;
    // All four must be nonzero, or the test would stop there, as the vector size of 0 further down
    // does.
    tiles.vector1_size = tiles.vector2_size = tiles.scale_x = tiles.scale_y = 1;
    // The boundary still has its short hole list, yet tiles report outline 2 with -31033: the
    // order seen for hatches does not hold for this kind.
    tiles.boundary = hatch.boundary;
    EXPECT_EQ(-31033, checker_.CheckFeature(1, "FILL_AREA_STYLE_TILES", &tiles));
    ExpectOnlyRecord(-31033, "FILL_AREA_STYLE_TILES", {"-", 2, "FILL_AREA_STYLE_TILES"});
    // The invalid boundary is unchanged, so -31024 shows that the tile's own values come before
    // it.
    tiles.vector2_size = 0;
    EXPECT_EQ(-31024, checker_.CheckFeature(1, "FILL_AREA_STYLE_TILES", &tiles));
    ExpectOnlyRecord(-31024, "FILL_AREA_STYLE_TILES", {"-", 0.0, "FILL_AREA_STYLE_TILES"});

    ZTKF_FILL_AREA_STYLE_COLOUR colour{};
    colour.layer = checktest::kLayer;
    // Colour code 3 is unknown and is refused before the zeroed boundary is judged.
    colour.color = 3;
    EXPECT_EQ(-30004, checker_.CheckFeature(1, "FILL_AREA_STYLE_COLOUR", &colour));
    ExpectOnlyRecord(-30004, "FILL_AREA_STYLE_COLOUR", {"-", 3, "FILL_AREA_STYLE_COLOUR"});

    // Reading: the outline first, then a list shorter than its count is refused.
    Reading("#77");
    // The hatch that failed on its hole count when writing now fails on its outline, although the
    // count is no better.
    hatch.boundary.hole_count = -1;
    EXPECT_EQ(-31033, checker_.CheckFeature(1, "EXTERNALLY_DEFINED_HATCH", &hatch));
    ExpectOnlyRecord(-31033, "EXTERNALLY_DEFINED_HATCH", {"#77", 2, "EXTERNALLY_DEFINED_HATCH"});
}

TEST_F(CheckTest, HatchingTestsPatternCodesThenCount) {
    ZTKF_FILL_AREA_STYLE_HATCHING fill{};
    fill.layer = checktest::kLayer;
    // Fills all four pattern places, so that a later step can spoil one place and know that the
    // others are valid.
    for (int i = 0; i < 4; ++i) {
        fill.color[i] = checktest::kColour;
        fill.type[i] = checktest::kLineType;
        fill.line_width[i] = checktest::kWidth;
        fill.spacing[i] = 1;
    }
    // One more than the arrays hold. The codes are tested before the count, so that loop must stop
    // at four places and not trust the count.
    fill.pattern_count = 5;
    EXPECT_EQ(-31026, checker_.CheckFeature(1, "FILL_AREA_STYLE_HATCHING", &fill));
    ExpectOnlyRecord(-31026, "FILL_AREA_STYLE_HATCHING", {"-", 5, "FILL_AREA_STYLE_HATCHING"});
    // The fourth place is still examined with a count of 5, and its unknown line type is reported
    // instead of the count.
    fill.type[3] = 9;
    EXPECT_EQ(-30005, checker_.CheckFeature(1, "FILL_AREA_STYLE_HATCHING", &fill));
    ExpectOnlyRecord(-30005, "FILL_AREA_STYLE_HATCHING", {"-", 9, "FILL_AREA_STYLE_HATCHING"});
    fill.pattern_count = 0;
    fill.layer = 99;  // no code is tested with no pattern
    EXPECT_EQ(-31026, checker_.CheckFeature(1, "FILL_AREA_STYLE_HATCHING", &fill));
    ExpectOnlyRecord(-31026, "FILL_AREA_STYLE_HATCHING", {"-", 0, "FILL_AREA_STYLE_HATCHING"});
    fill.layer = checktest::kLayer;
    // The line type 9 in the fourth place is still there but lies beyond the two patterns in use,
    // so it no longer matters.
    fill.pattern_count = 2;
    // Two faults in two patterns: the angle of the first is reported, and the spacing of the
    // second only shows once the angle is repaired.
    fill.angle[0] = 400;
    fill.spacing[1] = 0;
    EXPECT_EQ(-31001, checker_.CheckFeature(1, "FILL_AREA_STYLE_HATCHING", &fill));
    ExpectOnlyRecord(-31001, "FILL_AREA_STYLE_HATCHING", {"-", 400.0, "FILL_AREA_STYLE_HATCHING"});
    fill.angle[0] = 0;
    EXPECT_EQ(-31032, checker_.CheckFeature(1, "FILL_AREA_STYLE_HATCHING", &fill));
    ExpectOnlyRecord(-31032, "FILL_AREA_STYLE_HATCHING", {"-", 0.0, "FILL_AREA_STYLE_HATCHING"});
}

TEST_F(CheckTest, TableElementChecksWhenWriting) {
    struct Case {
        const char* what;
        int type;
        // Called at the moment of the check and not when the table is built. Several rows share
        // one structure, so filling them all beforehand would leave only the last row's values.
        std::function<void*()> make;
        int code;
        const char* name;
        std::vector<ZTKMsgValue> values;
    };
    // Static, so that the lambdas can use them without a capture and the returned pointers stay
    // valid after the lambda ends.
    static ZTKT_LAYER layer;
    static ZTKT_USER_COLOUR colour;
    static ZTKT_USER_LINETYPE lineType;
    static ZTKT_LINE_WIDTH width;
    static ZTKT_TEXT_FONT font;
    static ZTKT_PREDEF_COLOUR preColour;
    static ZTKT_PREDEF_LINETYPE preType;
    auto layerOf = [](const char* name, int flag) {
        // Replaces the whole structure, so nothing from an earlier row remains.
        layer = Named<ZTKT_LAYER>(name);
        layer.flag = flag;
        return static_cast<void*>(&layer);
    };
    auto lineTypeOf = [](const char* name, int segment, double fourth) {
        lineType = Named<ZTKT_USER_LINETYPE>(name);
        lineType.segment = segment;
        // Valid pitches everywhere first; then only the fourth varies, which is the last one a
        // line type of four segments uses.
        for (double& p : lineType.pitch) p = 1;
        lineType.pitch[3] = fourth;
        lineType.pitch[4] = 0;  // beyond four segments: not looked at
        return static_cast<void*>(&lineType);
    };
    const Case cases[] = {
        {"new layer", 1, [&] { return layerOf("L2", 0); }, 0, "", {}},
        {"layer name taken", 1, [&] { return layerOf("L1", 2); }, -20024, "LAYER", {"L1"}},
        {"empty layer name", 1, [&] { return layerOf("", 1); }, -20003, "LAYER", {}},
        {"layer flag 2", 1, [&] { return layerOf("L3", 2); }, -30009, "LAYER", {2}},
        {"predefined colour taken", 2,
         [] {
             preColour = Named<ZTKT_PREDEF_COLOUR>("red");
             return static_cast<void*>(&preColour);
         },
         -20024, "PREDEFINED_COLOUR", {"red"}},
        {"green 256", 3,
         [] {
             // Only green is out of range, which shows that the record carries the component at
             // fault and not always the first.
             colour = {0, 256, 0};
             return static_cast<void*>(&colour);
         },
         -20004, "USERDEFINED_COLOR", {256}},
        {"red -1", 3,
         [] {
             // Red and blue are both out of range; the record names red, the first in order.
             colour = {-1, 0, 300};
             return static_cast<void*>(&colour);
         },
         -20004, "USERDEFINED_COLOR", {-1}},
        {"predefined line type taken", 4,
         [] {
             preType = Named<ZTKT_PREDEF_LINETYPE>("continuous");
             return static_cast<void*>(&preType);
         },
         -20024, "PREDEFINED_LINETYPE", {"continuous"}},
        {"three segments", 5, [&] { return lineTypeOf("t", 3, 1); }, -20005, "USERDEFINED_LINETYPE", {3}},
        {"no segment", 5, [&] { return lineTypeOf("t", 0, 1); }, -20005, "USERDEFINED_LINETYPE", {0}},
        {"ten segments", 5, [&] { return lineTypeOf("t", 10, 1); }, -20005, "USERDEFINED_LINETYPE", {10}},
        {"fourth pitch 0", 5, [&] { return lineTypeOf("t", 4, 0); }, -20006, "USERDEFINED_LINETYPE", {0.0}},
        {"four good pitches", 5, [&] { return lineTypeOf("t", 4, 2); }, 0, "", {}},
        {"width of a registered fixed code", 6,
         [] {
             // The same kind of clash as a taken name, but with a code of its own, -20032. When
             // reading, taken widths are not tested.
             width = {0.1301};
             return static_cast<void*>(&width);
         },
         -20032, "LINE_WIDTH", {0.1301}},
        {"width 0", 6,
         [] {
             width = {0};
             return static_cast<void*>(&width);
         },
         -20007, "LINE_WIDTH", {0.0}},
        {"empty font name", 7,
         [] {
             // An empty name has a separate code for each table, -20034 here and -20003 for
             // layers, and the record carries no value.
             font = Named<ZTKT_TEXT_FONT>("");
             return static_cast<void*>(&font);
         },
         -20034, "TEXT_FONT", {}},
        {"font name taken", 7,
         [] {
             font = Named<ZTKT_TEXT_FONT>("gothic-1.0-0.2");
             return static_cast<void*>(&font);
         },
         -20024, "TEXT_FONT", {"gothic-1.0-0.2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.code, checker_.CheckTable(c.type, c.make()));
        if (c.code == 0) {
            // The rows are not separated by a clearing call, so this also relies on the
            // expectation of the row before having emptied the list.
            EXPECT_TRUE(ztk::ZTKProcess().errors.empty());
        } else {
            ExpectOnlyRecord(c.code, c.name, c.values);
        }
    }
    // Table types run from 1 to 7. The width is only a pointer to pass; the record holds the
    // refused number under the empty name.
    EXPECT_EQ(-20038, checker_.CheckTable(8, &width));
    ExpectOnlyRecord(-20038, "", {8});
}

TEST_F(CheckTest, TableElementChecksWhenReading) {
    Reading("#5");
    // Red -1 and green 999 would both be refused when writing, with -20004. What a file already
    // holds is accepted here.
    ZTKT_USER_COLOUR colour{-1, 999, 0};
    EXPECT_EQ(0, checker_.CheckTable(3, &colour));
    // No segments and zero pitches, which the writing test refuses with -20005, pass as well.
    ZTKT_USER_LINETYPE lineType{};
    EXPECT_EQ(0, checker_.CheckTable(5, &lineType));
    auto font = Named<ZTKT_TEXT_FONT>("");
    EXPECT_EQ(0, checker_.CheckTable(7, &font));
    // This colour name is already taken, but uniqueness is a rule for writing only.
    auto preColour = Named<ZTKT_PREDEF_COLOUR>("red");
    EXPECT_EQ(0, checker_.CheckTable(2, &preColour));
    // Layers and widths keep their value tests, without uniqueness.
    auto layer = Named<ZTKT_LAYER>("L1");
    layer.flag = 1;
    EXPECT_EQ(0, checker_.CheckTable(1, &layer));
    layer.flag = 3;
    EXPECT_EQ(-30009, checker_.CheckTable(1, &layer));
    // Table records carry no instance id, not even when reading. Being alone in the list, it also
    // shows that the passing calls before it recorded nothing.
    ExpectOnlyRecord(-30009, "LAYER", {3});
    ZTKT_LINE_WIDTH width{0.13};
    EXPECT_EQ(0, checker_.CheckTable(6, &width));
    // The value test stays active when reading, and NaN is refused by the same code as a width of
    // 0.
    width.width = kNaN;
    EXPECT_EQ(-20007, checker_.CheckTable(6, &width));
    ExpectOnlyRecord(-20007, "LINE_WIDTH", {kNaN});
    // Type 0 lies just below the valid range, as 8 lies just above it, and is refused in the same
    // way in both modes.
    EXPECT_EQ(-20038, checker_.CheckTable(0, &width));
    ExpectOnlyRecord(-20038, "", {0});
}
