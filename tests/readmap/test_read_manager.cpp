// The read manager: assembly numbers, the order of subfigure definitions, the enumeration of
// assemblies and features with its end flags, and the answers it gives the checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "base/errors.h"
#include "base/open_info.h"
#include "handout/handout.h"
#include "p21/instance_table.h"
#include "p21/reader.h"
#include "readmap/read_fixture.h"
#include "readmap/read_manager.h"
#include "support/crafted_instances.h"
#include "tables/table_manager.h"
#include "ztk_ap202.h"

using readtest::CraftedDrawing;
using readtest::Prepared;
using readtest::Reader;

using ztktest::PendingCodes;

namespace {

// The sheet is read first as 1, then all composite curves, then all definitions. File order counts
// only within a kind: c1, s1, c2, s2 in the file become 2, 4, 3, 5.
TEST(ReadManager, AssemblyNumbersFollowFileOrderCurvesBeforeDefinitions) {
    CraftedDrawing d;
    const int c1 = d.CompositeCurve(1);
    const int s1 = d.Definition("$$ZTK_FG_S1", {d.Line(0)});
    const int c2 = d.CompositeCurve(2);
    const int s2 = d.Definition("$$ZTK_FG_S2", {d.Line(0)});
    const int sheet = d.Sheet({d.Placement(s1), d.Placement(s2)});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    EXPECT_EQ(p.reads.GetAssemblyCode(sheet), 1);
    EXPECT_EQ(p.reads.GetAssemblyCode(c1), 2);
    EXPECT_EQ(p.reads.GetAssemblyCode(c2), 3);
    EXPECT_EQ(p.reads.GetAssemblyCode(s1), 4);
    EXPECT_EQ(p.reads.GetAssemblyCode(s2), 5);
    // An id that belongs to no assembly answers -1, a value no assembly number can take.
    EXPECT_EQ(p.reads.GetAssemblyCode(12345), -1);
    EXPECT_EQ(p.Ids(3), (std::vector<int>{c1, c2}));
}

TEST(ReadManager, SubfigureReadOrderListsDeepestAndLaterPlacementsFirst) {
    CraftedDrawing d;
    const int s3 = d.Definition("$$ZTK_FG_S3", {d.Line(0)});
    const int s1 = d.Definition("$$ZTK_FG_S1", {d.Placement(s3)});
    const int s2 = d.Definition("$$ZTK_FG_S2", {d.Line(0)});
    d.Definition("$$ZTK_FG_S4", {d.Line(0)});  // placed nowhere
    d.Sheet({d.Placement(s1), d.Placement(s2)});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    // The order is that of a breadth-first walk from the sheet (s1, s2, then s3) read backwards. A
    // definition therefore stands before the one that places it, and s4, which the walk never
    // reaches, is left out.
    EXPECT_EQ(p.reads.GetSubfigureReadOrder(), (std::vector<int>{s3, s2, s1}));
    // Called only to empty the list of codes left by the load, so that the comparison below sees
    // just the one raised when the enumeration runs out.
    PendingCodes();
    EXPECT_EQ(p.Ids(2), (std::vector<int>{s3, s2, s1}));
    EXPECT_EQ(PendingCodes(), (std::vector<int>{-20048}));
    int type = 0, placed = 0;
    EXPECT_TRUE(p.reads.FindSubfigure("S4", &type, &placed));  // named, though never handed out
    EXPECT_EQ(type, 2);
    // The lookup overwrites the 0 passed in with -1, as no placement names this definition.
    EXPECT_EQ(placed, -1);
}

TEST(ReadManager, DefinitionPlacedOnTheSheetAndInsideAnotherComesOutOnceBeforeIt) {
    CraftedDrawing d;
    const int shared = d.Definition("$$ZTK_FG_SHARED", {d.Line(0)});
    const int outer = d.Definition("$$ZTK_FG_OUTER", {d.Placement(shared)});
    // The walk meets the shared definition at two depths, beside the outer one and below it. The
    // deeper place has to win, or the outer definition would be read before what it places.
    d.Sheet({d.Placement(shared), d.Placement(outer)});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    EXPECT_EQ(p.reads.GetSubfigureReadOrder(), (std::vector<int>{shared, outer}));
}

TEST(ReadManager, PlacementsInACycleFailThePreparationInsteadOfWalkingForever) {
    // A places B and B places A; the ids of the placements are known before they are written
    // (a definition takes 40 ids, its placement's occurrence is the sixth of the next ones).
    CraftedDrawing d;
    // With base 100, A takes 100 to 139 and B 140 to 179. The placement of B starts at 180 with
    // its occurrence at 185, and the placement of A, 60 ids later, has its occurrence at 245.
    const int base = d.PeekNext();
    const int placeB = base + 80 + 5;   // after A and B
    const int placeA = base + 140 + 5;  // after that placement
    const int a = d.Definition("$$ZTK_FG_A", {placeB});
    const int b = d.Definition("$$ZTK_FG_B", {placeA});
    // These two assertions guard the arithmetic above. If the helper used another number of ids, A
    // and B would point at other instances and there would be no cycle to find.
    ASSERT_EQ(d.Placement(b), placeB);
    ASSERT_EQ(d.Placement(a), placeA);
    // This further placement of A stands outside the cycle and gives the walk from the sheet its
    // way in.
    d.Sheet({d.Placement(a)});
    Prepared p;
    EXPECT_EQ(p.Load(d), 0);
    EXPECT_EQ(PendingCodes().back(), -53001);
    // A failed preparation leaves no partial order behind.
    EXPECT_TRUE(p.reads.GetSubfigureReadOrder().empty());
}

TEST(ReadManager, DuplicateNamesDropTheSecondDefinitionAndKeepTheNext) {
    CraftedDrawing d;
    const int first = d.Definition("$$ZTK_FG_SAME", {d.Line(0)});
    const int second = d.Definition("$$ZTK_FG_SAME", {d.Line(0)});
    const int next = d.Definition("$$ZTK_FM_NEXT", {d.Line(0)});
    // The dropped definition is not placed here, so the load succeeds and the duplicate shows only
    // as a code.
    d.Sheet({d.Placement(first), d.Placement(next)});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    std::vector<int> codes = PendingCodes();
    // The code is searched for in the whole list, so the test does not depend on its position or
    // on other codes raised with it.
    EXPECT_NE(std::find(codes.begin(), codes.end(), -20024), codes.end());
    int type = 0, placed = 0;
    EXPECT_TRUE(p.reads.FindSubfigure("NEXT", &type, &placed));
    EXPECT_EQ(type, 1);
    // The sheet is 1 and the first definition 2. The second would have been 3 and the next 4, but
    // dropping a definition closes the gap in the numbers.
    EXPECT_EQ(p.reads.GetAssemblyCode(second), -1);
    EXPECT_EQ(p.reads.GetAssemblyCode(next), 3);  // moved up into the dropped one's number
    std::string name;
    EXPECT_EQ(p.reads.FindSubfigureByID(next, &type, &name), 1);
    EXPECT_EQ(name, "NEXT");
    EXPECT_EQ(p.reads.FindSubfigureByID(second, &type, &name), 0);

    // A placement of the dropped definition on the sheet fails the preparation.
    CraftedDrawing bad;
    bad.Definition("$$ZTK_FG_SAME", {bad.Line(0)});
    const int dropped = bad.Definition("$$ZTK_FG_SAME", {bad.Line(0)});
    bad.Sheet({bad.Placement(dropped)});
    Prepared q;
    EXPECT_EQ(q.Load(bad), 0);
}

// A sheet is required as soon as the file holds a definition. A file with neither still opens, as
// FileWithoutSheetOrDefinitionOpensAndHasNoSheet shows.
TEST(ReadManager, DefinitionsWithoutSheetFailThePreparation) {
    CraftedDrawing d;
    d.Definition("$$ZTK_FG_LONELY", {d.Line(0)});
    Prepared p;
    EXPECT_EQ(p.Load(d), 0);
    EXPECT_EQ(PendingCodes().back(), -30001);
}

TEST(ReadManager, LargeInstanceIdsOfDefinitionsBehaveLikeSmallOnes) {
    CraftedDrawing d;
    for (int i = 0; i < 7000; ++i) d.Raw("CARTESIAN_POINT(' ',(0.,0.))");  // ids pass 65535
    const int inner = d.Definition("$$ZTK_G_INNER", {d.Line(0)});
    const int outer = d.Definition("$$ZTK_P_OUTER", {d.Placement(inner)});
    d.Sheet({d.Placement(outer)});
    // Makes sure the ids really exceed the 16-bit range, where 65536 would fold to 0. With smaller
    // ids the test would pass without trying anything.
    ASSERT_GT(inner, 65535);
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    EXPECT_EQ(p.reads.GetSubfigureReadOrder(), (std::vector<int>{inner, outer}));
}

TEST(ReadManager, EnumerationRestartsAtAChangeOfTypeAndGivesTheSheetEveryTime) {
    CraftedDrawing d;
    const int c1 = d.CompositeCurve(1);
    const int s1 = d.Definition("$$ZTK_FG_S1", {d.Line(0)});
    const int s2 = d.Definition("$$ZTK_FG_S2", {d.Line(0)});
    const int sheet = d.Sheet({d.Placement(s1), d.Placement(s2)});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    struct Step {
        int type;
        int result;
        int id;
        int end;
    };
    // The numbers are sheet 1, c1 2, s1 3 and s2 4, and s2 is read before s1. Asking for type 3
    // after the first s2 restarts the definitions, so s2 comes again instead of s1. The invalid
    // type 4 also breaks the run: c1 is then handed out a second time.
    const Step steps[] = {
        {2, 4, s2, 0}, {3, 2, c1, 1}, {2, 4, s2, 0}, {2, 3, s1, 1},   {2, -20048, 0, 1},
        {1, 1, sheet, 1}, {1, 1, sheet, 1}, {4, -20037, -1, 0}, {3, 2, c1, 1}, {3, -20048, 0, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.type);
        void* data = nullptr;
        // No expected result is -7, so a call that failed to set the end flag would show.
        int end = -7, id = -7;
        EXPECT_EQ(p.reads.ReadAssemblyName(s.type, data, &end, &id), s.result);
        // The ids in the failing rows are only fillers and are not compared.
        if (s.result >= 0) {
            EXPECT_EQ(id, s.id);
        }
        EXPECT_EQ(end, s.end);
        // A failing call leaves the pointer null, so only the data of a successful step is
        // released, under the type it was read with.
        if (data) ztk::ZTKReleaseAssembly(s.type, data);
    }
}

TEST(ReadManager, ItemsThatYieldNoFeatureArePassedOver) {
    CraftedDrawing d;
    const int a = d.Line(0);
    const int skipped = d.Raw("AXIS2_PLACEMENT_2D(' ',#71,$)");
    // This point lies between the lines in the file but is not listed by the sheet, so it plays no
    // part in the enumeration.
    d.Raw("CARTESIAN_POINT(' ',(0.,0.))");
    const int c = d.Line(20);
    d.Sheet({a, skipped, c});
    d.Write("items.stp");
    Reader reader;
    ASSERT_EQ(reader.Open("items.stp"), 0);
    ASSERT_EQ(reader.Assembly(1), 1);
    reader.Features();
    EXPECT_EQ(reader.Types(), (std::vector<std::string>{"LINE", "LINE"}));
    // The end flag goes with the last line. The passed-over item between the two neither ends the
    // enumeration nor adds an entry.
    EXPECT_EQ(reader.Ends(), (std::vector<int>{0, 1}));
    EXPECT_NEAR(reader.At<ZTKF_LINE>(1).start_x, 20.0, 1e-9);
    char type[64] = "";
    void* data = nullptr;
    int end = 0;
    // Reading past the last feature fails, repeats the end flag and leaves the data pointer null.
    EXPECT_EQ(ZTKread_next_feature_AP202(type, data, &end), -20036);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(data, nullptr);
    reader.Free();
    ZTKclose_AP202();
}

TEST(ReadManager, AnAssemblyWhoseOnlyItemYieldsNothingEndsAtOnce) {
    CraftedDrawing d;
    const int box = d.Raw("PLANAR_BOX(' ',420.,297.,#71)");
    d.Sheet({box});
    d.Write("empty.stp");
    Reader reader;
    ASSERT_EQ(reader.Open("empty.stp"), 0);
    ASSERT_EQ(reader.Assembly(1), 1);
    reader.Features();
    // The sheet itself is handed out. The first feature call then fails, which the fixture notes
    // as a type entry made of "!" and the code.
    EXPECT_EQ(reader.Types(), (std::vector<std::string>{"!-20036"}));
    EXPECT_EQ(reader.Ends(), (std::vector<int>{1}));
    reader.Free();
    ZTKclose_AP202();
}

TEST(ReadManager, ACurveLeftWithoutReadingAFeatureBoundsNoArea) {
    CraftedDrawing d;
    d.CompositeCurve(1);
    d.CompositeCurve(1);
    d.Sheet({d.Line(0)});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    EXPECT_TRUE(p.reads.IsValidCompositeCurveCode(2));
    EXPECT_TRUE(p.reads.IsValidCompositeCurveCode(3));
    // Number 1 is the sheet, and 0 and 4 lie on either side of the numbers in use.
    for (int number : {0, 1, 4}) EXPECT_FALSE(p.reads.IsValidCompositeCurveCode(number)) << number;
    void* data = nullptr;
    int end = 0, id = 0;
    ASSERT_EQ(p.reads.ReadAssemblyName(3, data, &end, &id), 2);
    ztk::ZTKReleaseAssembly(3, data);
    ASSERT_EQ(p.reads.ReadAssemblyName(1, data, &end, &id), 1);  // moved on without a feature
    ztk::ZTKReleaseAssembly(1, data);
    // Moving on to the sheet settles curve 2 as unusable because no feature of it was read. Curve
    // 3 was never opened and keeps its standing.
    EXPECT_FALSE(p.reads.IsValidCompositeCurveCode(2));
    EXPECT_TRUE(p.reads.IsValidCompositeCurveCode(3));
}

TEST(ReadManager, FileWithoutSheetOrDefinitionOpensAndHasNoSheet) {
    CraftedDrawing d;
    d.Line(0);
    d.Write("nosheet.stp");
    Reader reader;
    ASSERT_EQ(reader.Open("nosheet.stp"), 0);
    ztktest::PopAll();
    EXPECT_EQ(reader.Assembly(1), -20048);
    // The export returns the first code negated, while the list holds both codes as positive
    // numbers.
    EXPECT_EQ(readtest::Codes(), (std::vector<int>{20048, 53005}));
    ZTKclose_AP202();
}

TEST(ReadManager, SecondSheetIsNotTaken) {
    CraftedDrawing d;
    const int first = d.Sheet({d.Line(0)});
    d.Sheet({d.Line(5)});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    // The extra sheet raises a code but does not fail the load, and it is missing from the
    // assembly ids as well.
    EXPECT_EQ(p.reads.GetAssemblyInstanceIds(), (std::vector<int>{first}));
    EXPECT_EQ(PendingCodes().front(), -20017);
}

TEST(ReadManager, CurveStyleIsThatOfTheFirstComplexStyledItemInFileOrderElseThePlainOne) {
    // Three curves, each with its plain styled item of #60; complex styled items of another
    // style for the third and (twice) the second, the third's first in the file. The curves
    // are asked out of file order.
    CraftedDrawing d;
    const int first = d.CompositeCurve(1);
    const int second = d.CompositeCurve(1);
    const int third = d.CompositeCurve(1);
    const int style = d.Raw("PRESENTATION_STYLE_ASSIGNMENT((#50))");
    const std::string kinds = "ANNOTATION_CURVE_OCCURRENCE()ANNOTATION_OCCURRENCE()";
    const int ofThird = d.Annotation(kinds, "' '", CraftedDrawing::Ref(style), third, false);
    const int ofSecond = d.Annotation(kinds, "' '", CraftedDrawing::Ref(style), second, false);
    // This second complex item refers to #60 again. If the last match won instead of the first,
    // the style expected for the second curve would come out as 60.
    d.Annotation(kinds, "' '", "#60", second, false);
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    struct Case {
        int curve, style, styledItem;
    };
    // The first curve has no complex item, so the lookup falls back to its plain styled item,
    // which the helper writes one id after the curve.
    for (const Case& c : {Case{second, style, ofSecond}, Case{third, style, ofThird}, Case{first, 60, first + 1}}) {
        int styleId = -1, styledItemId = -1;
        EXPECT_EQ(p.reads.FindCurveStyle(c.curve, &styleId, &styledItemId), 1) << c.curve;
        EXPECT_EQ(styleId, c.style) << c.curve;
        EXPECT_EQ(styledItemId, c.styledItem) << c.curve;
    }
    int styleId = -1, styledItemId = -1;
    EXPECT_EQ(p.reads.FindCurveStyle(12345, &styleId, &styledItemId), 0);
    // An unknown curve sets both outputs to 0 instead of leaving the -1 they came with.
    EXPECT_EQ(styleId, 0);
    EXPECT_EQ(styledItemId, 0);
}

}  // namespace
