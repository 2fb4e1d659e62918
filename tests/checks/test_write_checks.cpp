// The checks on the write path: structures refused or changed by the write exports (the polyline
// in the caller's own structure), the subfigure placement rules and the boundaries of areas, with
// the records PopMsg hands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/process_state.h"
#include "support/test_support.h"
#include "readmap/read_fixture.h"
#include "writemap/write_fixture.h"
#include "ztk_ap202.h"

using namespace writetest;

namespace {

// Pops every record and expects exactly one: the code under the name.
void ExpectOnlyCode(int code, const std::string& name) {
    std::vector<ztktest::Popped> popped = ztktest::PopAll();
    ASSERT_EQ(1u, popped.size());
    EXPECT_EQ(-code, popped[0].code);
    EXPECT_EQ(name, popped[0].name);
}

ZTKF_SFIG_LOCATE Placement(const char* name) {
    ZTKF_SFIG_LOCATE p{};
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.layer = 1;
    p.scale_x = p.scale_y = 1;
    return p;
}

// Opens a definition of the kind holding one circle.
void DefinitionWithCircle(const char* name, int kind) {
    ZTKA_SFIG_ORG definition = Subfigure(name, kind);
    ASSERT_GT(Assembly(2, &definition), 0);
    ZTKF_CIRCLE circle = Circle(0, 0, 1);
    ASSERT_GT(Feature("CIRCLE", &circle), 0);
}

int Place(const char* name) {
    ZTKF_SFIG_LOCATE p = Placement(name);
    return Feature("SFIG_LOCATE", &p);
}

// The checks accepted the structure. Every refusal of a check is a recorded code below -20000,
// so nothing is pending; the result is the mapping's (an instance id, or its own failure).
void ExpectAccepted(int result) {
    EXPECT_GT(result, -20000);
    EXPECT_TRUE(ztk::ZTKProcess().errors.empty()) << "result " << result;
    ztk::ZTKClearErrorList();
}

}  // namespace

TEST(WriteChecks, FeatureBeforeAnyAssemblyKindOutsideItsCurveAndUnknownName) {
    OpenWithTables();
    ZTKF_LINE line = Line(0, 0, 10, 0);
    EXPECT_EQ(-20022, Feature("LINE", &line));
    ExpectOnlyCode(-20022, "LINE");

    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(1);
    ASSERT_EQ(1, Assembly(3, &curve));
    EXPECT_EQ(-30014, Feature("LINE", &line));
    ExpectOnlyCode(-30014, "LINE");
    EXPECT_EQ(-30016, Feature("LINES", &line));
    ExpectOnlyCode(-30016, "");

    // The segment kinds pass without style codes of their own.
    ZTKF_ARC arc = Arc(0, 0, 10, 0, 0, 90);
    arc.style = ZTKStyleCodes{0, 0, 0, 0};
    EXPECT_GT(Feature("ARC", &arc), 0);
    EXPECT_TRUE(ztk::ZTKProcess().errors.empty());
    EXPECT_EQ(-30001, ZTKclose_AP202());
}

TEST(WriteChecks, SubfigureNameUsedTwice) {
    OpenWithTables();
    DefinitionWithCircle("A", 4);
    ZTKA_SFIG_ORG again = Subfigure("A", 3);
    EXPECT_EQ(-20024, Assembly(2, &again));
    std::vector<ztktest::Popped> popped = ztktest::PopAll();
    ASSERT_FALSE(popped.empty());
    EXPECT_EQ(20024, popped.back().code);  // the oldest record: the check's
    EXPECT_EQ("SFIG_ORG", popped.back().name);
    EXPECT_EQ(-30001, ZTKclose_AP202());
}

TEST(WriteChecks, PlacementOfADefinitionThatWasNotWritten) {
    OpenWithTables();
    ZTKA_SFIG_ORG empty = Subfigure("EMPTY", 4);
    ASSERT_GT(Assembly(2, &empty), 0);
    ZTKA_SHEET sheet = Sheet("S1");
    Assembly(1, &sheet);  // the empty definition is dropped here
    ztktest::PopAll();
    EXPECT_EQ(-30002, Place("EMPTY"));
    ExpectOnlyCode(-30002, "SFIG_LOCATE");
    EXPECT_EQ(-30001, ZTKclose_AP202());  // the sheet holds no feature
}

TEST(WriteChecks, AreaBoundariesNameWrittenCompositeCurves) {
    OpenWithTables();
    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(1);
    ASSERT_EQ(1, Assembly(3, &curve));
    ZTKF_ARC arc = Arc(0, 0, 10, 0, 0, 360);
    ASSERT_GT(Feature("ARC", &arc), 0);
    ZTKA_COMPOSITE_CURVE_ORG dropped = CompositeCurve(1);
    ASSERT_EQ(2, Assembly(3, &dropped));  // left empty
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(2, Assembly(1, &sheet));
    ztktest::PopAll();

    ZTKF_FILL_AREA_STYLE_COLOUR fill{};
    fill.layer = 1;
    fill.color = 1;
    fill.boundary.out_id = 1;
    fill.boundary.hole_count = 1;
    fill.boundary.in_id.SetSize(1);
    fill.boundary.in_id[0] = 1;
    EXPECT_EQ(-31037, Feature("FILL_AREA_STYLE_COLOUR", &fill));
    ExpectOnlyCode(-31037, "FILL_AREA_STYLE_COLOUR");
    fill.boundary.in_id[0] = 2;
    EXPECT_EQ(-31034, Feature("FILL_AREA_STYLE_COLOUR", &fill));
    ExpectOnlyCode(-31034, "FILL_AREA_STYLE_COLOUR");
    fill.boundary.out_id = 2;
    EXPECT_EQ(-31033, Feature("FILL_AREA_STYLE_COLOUR", &fill));
    ExpectOnlyCode(-31033, "FILL_AREA_STYLE_COLOUR");
    EXPECT_EQ(-30001, ZTKclose_AP202());  // the sheet holds no feature
}

TEST(WriteChecks, PolylineComesBackWithItsCoincidentVerticesRemoved) {
    OpenWithTables();
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(1, Assembly(1, &sheet));
    ZTKF_POLYLINE polyline{};
    polyline.style = Style();
    polyline.number = 5;
    const double xs[] = {0, 0.001, 10, 20, 20.004};
    const double ys[] = {0, 0.002, 0, 0, 0.003};
    polyline.x.SetSize(5);
    polyline.y.SetSize(5);
    for (int i = 0; i < 5; ++i) {
        polyline.x[i] = xs[i];
        polyline.y[i] = ys[i];
    }
    ExpectAccepted(Feature("POLYLINE", &polyline));
    EXPECT_EQ(3, polyline.number);
    ASSERT_EQ(3, polyline.x.GetSize());
    ASSERT_EQ(3, polyline.y.GetSize());
    EXPECT_EQ(0, polyline.x[0]);
    EXPECT_EQ(10, polyline.x[1]);
    EXPECT_EQ(20.004, polyline.x[2]);
    EXPECT_EQ(0.003, polyline.y[2]);
    EXPECT_EQ(0, ZTKclose_AP202());
}

TEST(WriteChecks, PartialDrawingIsPlacedOnceAndOnlyOnTheSheet) {
    OpenWithTables();
    DefinitionWithCircle("PART", 2);
    DefinitionWithCircle("GROUP", 3);
    EXPECT_EQ(-30011, Place("PART"));
    ExpectOnlyCode(-30011, "SFIG_LOCATE");
    DefinitionWithCircle("PIECE", 4);
    EXPECT_EQ(-30010, Place("PART"));
    ExpectOnlyCode(-30010, "SFIG_LOCATE");
    DefinitionWithCircle("FRAME", 1);
    EXPECT_EQ(-30012, Place("PART"));
    ExpectOnlyCode(-30012, "SFIG_LOCATE");

    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_GT(Assembly(1, &sheet), 0);
    ExpectAccepted(Place("PART"));
    EXPECT_EQ(-31035, Place("PART"));
    ExpectOnlyCode(-31035, "SFIG_LOCATE");
    EXPECT_EQ(0, ZTKclose_AP202());
}

TEST(WriteChecks, DrawingGroupsAndDrawingParts) {
    OpenWithTables();
    DefinitionWithCircle("GROUP", 3);
    DefinitionWithCircle("PIECE", 4);
    // A drawing group does not go into a drawing part; the refusal does not count as placed.
    EXPECT_EQ(-30010, Place("GROUP"));
    ExpectOnlyCode(-30010, "SFIG_LOCATE");
    DefinitionWithCircle("OTHER", 4);
    // A drawing part goes anywhere any number of times, also into another drawing part.
    ExpectAccepted(Place("PIECE"));
    ExpectAccepted(Place("PIECE"));
    DefinitionWithCircle("OUTER", 3);
    ExpectAccepted(Place("GROUP"));
    EXPECT_EQ(-31035, Place("GROUP"));
    ExpectOnlyCode(-31035, "SFIG_LOCATE");
    EXPECT_EQ(-30001, ZTKclose_AP202());
}


// A symbol, a hatch style and the symbol of tiles are known in the file by their names only, and
// reading refuses an item without one: the write refuses an empty name with the code reading
// gives, and a name of one blank still reads back.
TEST(WriteChecks, ExternallyDefinedItemsNeedANameToReadBack) {
    OpenWithTables();
    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(1);
    ASSERT_EQ(1, Assembly(3, &curve));
    ZTKF_ARC arc = Arc(0, 0, 10, 0, 0, 360);
    ASSERT_GT(Feature("ARC", &arc), 0);
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(2, Assembly(1, &sheet));
    ztktest::PopAll();

    ZTKF_EXTERNALLY_DEFINED_SYMBOL symbol{1, 0, 0, "", 1, 2, 0, 1};
    ZTKF_EXTERNALLY_DEFINED_HATCH hatch;
    hatch.layer = 1;
    hatch.name[0] = '\0';
    hatch.boundary.out_id = 1;
    hatch.boundary.hole_count = 0;
    ZTKF_FILL_AREA_STYLE_TILES tiles{};
    tiles.layer = 1;
    tiles.color = 1;
    tiles.vector1_size = tiles.vector2_size = 5;
    tiles.vector2_angle = 90;
    tiles.scale_x = tiles.scale_y = 1;
    tiles.boundary.out_id = 1;
    const struct {
        const char* type;
        void* data;
        char* name;
        const char* entity;
    } cases[] = {
        {"EXTERNALLY_DEFINED_SYMBOL", &symbol, symbol.name, "EXTERNALLY_DEFINED_SYMBOL"},
        {"EXTERNALLY_DEFINED_HATCH", &hatch, hatch.name, "EXTERNALLY_DEFINED_HATCH_STYLE"},
        {"FILL_AREA_STYLE_TILES", &tiles, tiles.name, "EXTERNALLY_DEFINED_SYMBOL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(-55001, Feature(c.type, c.data));
        std::vector<ztktest::Popped> popped = ztktest::PopAll();
        ASSERT_EQ(1u, popped.size());
        EXPECT_EQ(55001, popped[0].code);
        EXPECT_EQ(c.type, popped[0].name);
        EXPECT_NE(popped[0].message.find(c.entity), std::string::npos) << popped[0].message;
        std::snprintf(c.name, ZTK_TEXT_FIELD_SIZE, " ");
        ExpectAccepted(Feature(c.type, c.data));
    }
    EXPECT_EQ(0, ZTKclose_AP202());

    readtest::Reader reader;
    ASSERT_EQ(0, reader.Open("w.p21"));
    ASSERT_EQ(1, reader.Assembly(1));
    reader.Features();
    ASSERT_EQ(reader.Types(), (std::vector<std::string>{"EXTERNALLY_DEFINED_SYMBOL", "EXTERNALLY_DEFINED_HATCH",
                                                         "FILL_AREA_STYLE_TILES"}));
    EXPECT_STREQ(reader.At<ZTKF_EXTERNALLY_DEFINED_SYMBOL>(0).name, " ");
    EXPECT_STREQ(reader.At<ZTKF_EXTERNALLY_DEFINED_HATCH>(1).name, " ");
    EXPECT_STREQ(reader.At<ZTKF_FILL_AREA_STYLE_TILES>(2).name, " ");
    reader.Free();
    ZTKclose_AP202();
}

// Two definition names that differ in their bytes but read back alike (0xFA5C and 0xED40 are
// one character, which reading gives as its lowest code 0xED40): the second is refused on
// writing, since reading would keep only the first and a file placing both would not open.
TEST(WriteChecks, SubfigureNamesThatReadBackAlike) {
    OpenWithTables();
    DefinitionWithCircle("\xfa\x5c", 2);
    ZTKA_SFIG_ORG same = Subfigure("\xed\x40", 2);
    EXPECT_EQ(-20024, Assembly(2, &same));
    std::vector<ztktest::Popped> popped = ztktest::PopAll();
    ASSERT_FALSE(popped.empty());
    EXPECT_EQ(20024, popped.back().code);
    EXPECT_EQ("SFIG_ORG", popped.back().name);
    DefinitionWithCircle("\xed\x41", 2);
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_GT(Assembly(1, &sheet), 0);
    for (const char* name : {"\xfa\x5c", "\xed\x41"}) {
        ZTKF_SFIG_LOCATE p = Placement(name);
        ExpectAccepted(Feature("SFIG_LOCATE", &p));
    }
    EXPECT_EQ(0, ZTKclose_AP202());

    readtest::Reader reader;
    ASSERT_EQ(0, reader.Open("w.p21"));
    ztktest::PopAll();
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(reader.Assembly(2), 0);
        names.push_back(reader.AssemblyAs<ZTKA_SFIG_ORG>().name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"\xed\x40", "\xed\x41"}));
    reader.Free();
    ZTKclose_AP202();
}
