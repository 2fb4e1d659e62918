// Drawings written through the write exports read back through the read exports: assembly
// order and numbers, every feature with its fields, end flags and the attribute block.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "readmap/read_fixture.h"
#include "writemap/write_fixture.h"
#include "ztk_ap202.h"

using readtest::Reader;

namespace {

// Absolute tolerance for values that went through the text of the file and back. Codes, counts and
// flags are compared exactly.
constexpr double kTol = 1e-9;

// Builds x and y as parallel arrays and takes the count from the same list, so number always
// agrees with their lengths.
ZTKF_POLYLINE Polyline(std::initializer_list<std::pair<double, double>> points, ZTKStyleCodes style) {
    ZTKF_POLYLINE p;
    p.style = style;
    p.number = static_cast<int>(points.size());
    for (const auto& pt : points) {
        p.x.Add(pt.first);
        p.y.Add(pt.second);
    }
    return p;
}

ZTKF_SFIG_LOCATE Placement(const char* name, double x, double y, double angle, double sx, double sy) {
    ZTKF_SFIG_LOCATE p{};
    p.layer = 1;
    // snprintf cuts a name that is too long for the field and still ends it with a null character.
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.x = x;
    p.y = y;
    p.angle = angle;
    p.scale_x = sx;
    p.scale_y = sy;
    return p;
}

// The arguments stand in the order in which ZTKStyleCodes is initialised in this file, so {2, 2,
// 1, 4} is checked as layer 2, color 2, type 1, width 4.
void ExpectStyle(const ZTKStyleCodes& s, int layer, int color, int type, int width) {
    EXPECT_EQ(s.layer, layer);
    EXPECT_EQ(s.color, color);
    EXPECT_EQ(s.type, type);
    EXPECT_EQ(s.line_width, width);
}

// Tables with a second layer (hidden) and a red colour; the drawing:
//   subfigure definition BOLT (kind 2): a circle and a line;
//   composite curve 1 (shown, red): two arcs; composite curve 2 (hidden): an arc and a polyline;
//   the sheet (A3 horizontal): line, circle, arc, ellipse, elliptic arc, polyline on the
//   hidden layer, a placement of BOLT, and the attribute block.
void WriteDrawing(const char* path) {
    // The function returns void because the ASSERT macros of gtest can only be used in such
    // functions.
    writetest::OpenWithTables(path);
    ZTKT_PREDEF_COLOUR red{};
    std::snprintf(red.name, sizeof red.name, "red");
    // The tables opened above already hold code 1, so red becomes color 2 and the layer below
    // becomes layer 2. The styles and curves further down use these codes as literals, which is
    // why the returned values are asserted.
    ASSERT_EQ(ZTKwrite_table_AP202(2, &red), 2);
    ZTKT_LAYER hidden{};
    std::snprintf(hidden.name, sizeof hidden.name, "HIDDEN");
    hidden.flag = 0;
    ASSERT_EQ(ZTKwrite_table_AP202(1, &hidden), 2);
    const ZTKStyleCodes base = writetest::Style();
    const ZTKStyleCodes onHidden = {2, 2, 1, 4};

    ZTKA_SFIG_ORG bolt = writetest::Subfigure("BOLT", 2);
    // Written assemblies are numbered in the order of the calls: BOLT 1, the curves 2 and 3, the
    // sheet 4. Reading numbers them by kind instead, so the sheet comes back as 1 and BOLT as 4,
    // while the curves keep 2 and 3.
    ASSERT_EQ(writetest::Assembly(2, &bolt), 1);
    ZTKF_CIRCLE head{base, 0.0, 0.0, 4.0};
    ZTKF_LINE shank{base, 0.0, -4.0, 0.0, -20.0};
    ASSERT_GT(writetest::Feature("CIRCLE", &head), 0);
    ASSERT_GT(writetest::Feature("LINE", &shank), 0);

    ZTKA_COMPOSITE_CURVE_ORG shown{2, 1, 4, 1};
    ASSERT_EQ(writetest::Assembly(3, &shown), 2);
    // The two half circles about (50, 50) meet at (40, 50) and (60, 50), so the curve is closed.
    ZTKF_ARC upper{base, 50.0, 50.0, 10.0, 0, 0.0, 180.0};
    ZTKF_ARC lower{base, 50.0, 50.0, 10.0, 0, 180.0, 360.0};
    ASSERT_GT(writetest::Feature("ARC", &upper), 0);
    ASSERT_GT(writetest::Feature("ARC", &lower), 0);

    ZTKA_COMPOSITE_CURVE_ORG invisible{1, 1, 4, 0};
    ASSERT_EQ(writetest::Assembly(3, &invisible), 3);
    // The arc runs from (0, 5) to (5, 0). The polyline starts there and returns through the centre
    // to (0, 5), which closes the curve. Changing one of them without the other would open it.
    ZTKF_ARC quarter{base, 0.0, 0.0, 5.0, 1, 90.0, 0.0};
    ZTKF_POLYLINE back = Polyline({{5.0, 0.0}, {0.0, 0.0}, {0.0, 5.0}}, base);
    ASSERT_GT(writetest::Feature("ARC", &quarter), 0);
    ASSERT_GT(writetest::Feature("POLYLINE", &back), 0);

    ZTKA_SHEET sheet = writetest::Sheet("EXAMPLE", 3, 1);
    ASSERT_EQ(writetest::Assembly(1, &sheet), 4);
    ZTKF_LINE border{base, 10.0, 10.0, 410.0, 10.0};
    ZTKF_CIRCLE hole{base, 100.0, 100.0, 15.0};
    ZTKF_ARC arc{base, 200.0, 100.0, 30.0, 0, 0.0, 90.0};
    ZTKF_ELLIPSE ellipse{onHidden, 300.0, 150.0, 40.0, 20.0, 30.0};
    // After the centre and the two radii come direction 1, rotation 0, start angle 45 and end
    // angle 270. They all differ, so fields swapped on the way would show in the checks.
    ZTKF_ELLIPSE_ARC ellipseArc{base, 300.0, 60.0, 40.0, 20.0, 1, 0.0, 45.0, 270.0};
    ZTKF_POLYLINE zigzag = Polyline({{0.0, 0.0}, {10.0, 5.0}, {20.0, 0.0}, {30.0, 5.5}}, onHidden);
    ZTKF_SFIG_LOCATE placed = Placement("BOLT", 120.0, 80.0, 45.0, 2.0, 0.5);
    ZTKF_ATTRIBUTE attribute = {"manufacture", "C-100", "order", "Example drawing", "D-0001", "part",
                                "A",           2024,    4,       1,                 "designer", "works"};
    ASSERT_GT(writetest::Feature("LINE", &border), 0);
    ASSERT_GT(writetest::Feature("CIRCLE", &hole), 0);
    ASSERT_GT(writetest::Feature("ARC", &arc), 0);
    ASSERT_GT(writetest::Feature("ELLIPSE", &ellipse), 0);
    ASSERT_GT(writetest::Feature("ELLIPSE_ARC", &ellipseArc), 0);
    ASSERT_GT(writetest::Feature("POLYLINE", &zigzag), 0);
    ASSERT_GT(writetest::Feature("SFIG_LOCATE", &placed), 0);
    // The attribute block answers 0 on success, unlike the features above it, which answer a
    // positive number.
    ASSERT_EQ(writetest::Feature("ATTRIBUTE", &attribute), 0);
    // The file has to be closed before the test opens it again for reading.
    ASSERT_EQ(ZTKclose_AP202(), 0);
}

TEST(ReadRoundTrip, DrawingWrittenByTheLibraryReadsBackField_ForField) {
    WriteDrawing("d.p21");
    Reader reader;
    ASSERT_EQ(reader.Open("d.p21"), 0);
    ztktest::PopAll();

    // The sheet comes first with number 1, its features in written order, the attribute last.
    int end = -7;
    ASSERT_EQ(reader.Assembly(1, &end), 1);
    // There is just one sheet, so the first one read is also the last.
    EXPECT_EQ(end, 1);
    const ZTKA_SHEET& sheet = reader.AssemblyAs<ZTKA_SHEET>();
    // With an attribute block the drawing's title carries the block's title, which the sheet's
    // name is read from.
    EXPECT_STREQ(sheet.name, "Example drawing");
    EXPECT_EQ(sheet.sheet_size, 3);
    EXPECT_EQ(sheet.orientation, 1);
    // Size 3 with orientation 1 is A3 lying on its side, hence 420 by 297. The writer was given
    // only the two codes here.
    EXPECT_EQ(sheet.width, 420);
    EXPECT_EQ(sheet.height, 297);

    reader.Features();
    ASSERT_EQ(reader.Types(), (std::vector<std::string>{"LINE", "CIRCLE", "ARC", "ELLIPSE", "ELLIPSE_ARC",
                                                         "POLYLINE", "SFIG_LOCATE", "ATTRIBUTE"}));
    const ZTKF_LINE& line = reader.At<ZTKF_LINE>(0);
    ExpectStyle(line.style, 1, 1, 1, 4);
    EXPECT_NEAR(line.start_x, 10.0, kTol);
    EXPECT_NEAR(line.start_y, 10.0, kTol);
    EXPECT_NEAR(line.end_x, 410.0, kTol);
    EXPECT_NEAR(line.end_y, 10.0, kTol);
    const ZTKF_CIRCLE& circle = reader.At<ZTKF_CIRCLE>(1);
    ExpectStyle(circle.style, 1, 1, 1, 4);
    EXPECT_NEAR(circle.center_x, 100.0, kTol);
    EXPECT_NEAR(circle.center_y, 100.0, kTol);
    EXPECT_NEAR(circle.radius, 15.0, kTol);
    const ZTKF_ARC& arc = reader.At<ZTKF_ARC>(2);
    EXPECT_NEAR(arc.center_x, 200.0, kTol);
    EXPECT_NEAR(arc.radius, 30.0, kTol);
    EXPECT_EQ(arc.direction, 0);
    EXPECT_NEAR(arc.start_angle, 0.0, kTol);
    EXPECT_NEAR(arc.end_angle, 90.0, kTol);
    const ZTKF_ELLIPSE& ellipse = reader.At<ZTKF_ELLIPSE>(3);
    // The layer is hidden, yet its features are still handed out, with their own layer and colour
    // codes.
    ExpectStyle(ellipse.style, 2, 2, 1, 4);
    EXPECT_NEAR(ellipse.center_x, 300.0, kTol);
    EXPECT_NEAR(ellipse.center_y, 150.0, kTol);
    EXPECT_NEAR(ellipse.radius_x, 40.0, kTol);
    EXPECT_NEAR(ellipse.radius_y, 20.0, kTol);
    EXPECT_NEAR(ellipse.rotation_angle, 30.0, kTol);
    const ZTKF_ELLIPSE_ARC& ellipseArc = reader.At<ZTKF_ELLIPSE_ARC>(4);
    EXPECT_EQ(ellipseArc.direction, 1);
    EXPECT_NEAR(ellipseArc.rotation_angle, 0.0, kTol);
    EXPECT_NEAR(ellipseArc.start_angle, 45.0, kTol);
    EXPECT_NEAR(ellipseArc.end_angle, 270.0, kTol);
    const ZTKF_POLYLINE& polyline = reader.At<ZTKF_POLYLINE>(5);
    ExpectStyle(polyline.style, 2, 2, 1, 4);
    ASSERT_EQ(polyline.number, 4);
    ASSERT_EQ(polyline.x.GetSize(), 4);
    // The arrays are asserted to hold four points before index 3 is used below.
    ASSERT_EQ(polyline.y.GetSize(), 4);
    EXPECT_NEAR(polyline.x[3], 30.0, kTol);
    EXPECT_NEAR(polyline.y[3], 5.5, kTol);
    const ZTKF_SFIG_LOCATE& placement = reader.At<ZTKF_SFIG_LOCATE>(6);
    EXPECT_EQ(placement.layer, 1);
    EXPECT_STREQ(placement.name, "BOLT");
    EXPECT_NEAR(placement.x, 120.0, kTol);
    EXPECT_NEAR(placement.y, 80.0, kTol);
    EXPECT_NEAR(placement.angle, 45.0, kTol);
    EXPECT_NEAR(placement.scale_x, 2.0, kTol);
    EXPECT_NEAR(placement.scale_y, 0.5, kTol);
    const ZTKF_ATTRIBUTE& attribute = reader.At<ZTKF_ATTRIBUTE>(7);
    EXPECT_STREQ(attribute.title, "Example drawing");
    EXPECT_STREQ(attribute.contract_name, "C-100");
    EXPECT_EQ(attribute.year, 2024);
    // The attribute block counts as a feature of the sheet, so the end flag is on it and not on
    // the placement before it.
    EXPECT_EQ(reader.Ends(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1}));

    // Composite curves next, numbers 2 and 3 in written order.
    ASSERT_EQ(reader.Assembly(3, &end), 2);
    // The second curve is still to come, so the flag is 0 here and 1 on the next read.
    EXPECT_EQ(end, 0);
    const ZTKA_COMPOSITE_CURVE_ORG& shown = reader.AssemblyAs<ZTKA_COMPOSITE_CURVE_ORG>();
    EXPECT_EQ(shown.color, 2);
    EXPECT_EQ(shown.type, 1);
    EXPECT_EQ(shown.line_width, 4);
    EXPECT_EQ(shown.flag, 1);
    reader.Features();
    ASSERT_EQ(reader.Types(), (std::vector<std::string>{"ARC", "ARC"}));
    const ZTKF_ARC& upper = reader.At<ZTKF_ARC>(0);
    // The arcs were written with the base style but come back with zeros. Inside a composite curve
    // the style is that of the curve, checked above as color 2, type 1 and width 4.
    ExpectStyle(upper.style, 0, 0, 0, 0);
    EXPECT_NEAR(upper.center_x, 50.0, kTol);
    EXPECT_NEAR(upper.end_angle, 180.0, kTol);
    // A full turn stays 360 and is not folded to 0, which would turn the lower half into another
    // arc.
    EXPECT_NEAR(reader.At<ZTKF_ARC>(1).end_angle, 360.0, kTol);

    ASSERT_EQ(reader.Assembly(3, &end), 3);
    EXPECT_EQ(end, 1);
    // An invisible curve is enumerated like a shown one and differs only in its flag.
    EXPECT_EQ(reader.AssemblyAs<ZTKA_COMPOSITE_CURVE_ORG>().flag, 0);
    reader.Features();
    ASSERT_EQ(reader.Types(), (std::vector<std::string>{"ARC", "POLYLINE"}));
    EXPECT_EQ(reader.At<ZTKF_ARC>(0).direction, 1);
    EXPECT_NEAR(reader.At<ZTKF_ARC>(0).start_angle, 90.0, kTol);
    EXPECT_EQ(reader.At<ZTKF_POLYLINE>(1).number, 3);
    // The last of the three points is (0, 5), where the arc began, so the closing point has not
    // been dropped.
    EXPECT_NEAR(reader.At<ZTKF_POLYLINE>(1).y[2], 5.0, kTol);

    // Then the subfigure definition, number 4 (after the curves).
    ASSERT_EQ(reader.Assembly(2, &end), 4);
    EXPECT_EQ(end, 1);
    EXPECT_STREQ(reader.AssemblyAs<ZTKA_SFIG_ORG>().name, "BOLT");
    EXPECT_EQ(reader.AssemblyAs<ZTKA_SFIG_ORG>().kind, 2);
    reader.Features();
    ASSERT_EQ(reader.Types(), (std::vector<std::string>{"CIRCLE", "LINE"}));
    EXPECT_NEAR(reader.At<ZTKF_LINE>(1).end_y, -20.0, kTol);
    // End flags count within one assembly, so they start again at 0 for the definition.
    EXPECT_EQ(reader.Ends(), (std::vector<int>{0, 1}));

    reader.Free();
    EXPECT_EQ(ZTKclose_AP202(), 0);
}

// Definition names that hold the reserved prefixes themselves come back with their kinds and
// names, and so do the placements that name them.
TEST(ReadRoundTrip, SubfigureNamesHoldingReservedPrefixes) {
    writetest::OpenWithTables("p.p21");
    // Each name holds a reserved prefix as ordinary text. A reader that looked for a prefix
    // anywhere in the name, or stripped more than one, would return a wrong kind or a shortened
    // name; "$$ZTK_P_" would even become empty.
    const struct {
        const char* name;
        int kind;
    } definitions[] = {{"A$$ZTK_FM_B", 2}, {"$$ZTK_FG_C", 4}, {"$$ZTK_P_", 1}};
    for (const auto& d : definitions) {
        ZTKA_SFIG_ORG definition = writetest::Subfigure(d.name, d.kind);
        ASSERT_GT(writetest::Assembly(2, &definition), 0);
        ZTKF_CIRCLE circle = writetest::Circle(0, 0, 1);
        ASSERT_GT(writetest::Feature("CIRCLE", &circle), 0);
    }
    ZTKA_SHEET sheet = writetest::Sheet("S");
    ASSERT_GT(writetest::Assembly(1, &sheet), 0);
    // Only two of the three definitions are placed. "$$ZTK_FG_C" is written but has no placement,
    // so the reads of definitions below do not expect it.
    ZTKF_SFIG_LOCATE placement = Placement("A$$ZTK_FM_B", 0, 0, 0, 1, 1);
    ASSERT_GT(writetest::Feature("SFIG_LOCATE", &placement), 0);
    placement = Placement("$$ZTK_P_", 5, 0, 0, 1, 1);
    ASSERT_GT(writetest::Feature("SFIG_LOCATE", &placement), 0);
    ASSERT_EQ(ZTKclose_AP202(), 0);

    Reader reader;
    ASSERT_EQ(reader.Open("p.p21"), 0);
    ASSERT_EQ(reader.Assembly(1), 1);
    reader.Features();
    ASSERT_EQ(reader.Types(), (std::vector<std::string>{"SFIG_LOCATE", "SFIG_LOCATE"}));
    // A placement has to give the same name as its definition, since the name is what links the
    // two for the caller.
    EXPECT_STREQ(reader.At<ZTKF_SFIG_LOCATE>(0).name, "A$$ZTK_FM_B");
    EXPECT_STREQ(reader.At<ZTKF_SFIG_LOCATE>(1).name, "$$ZTK_P_");
    // The placed definitions, the later placement first.
    ASSERT_GT(reader.Assembly(2), 0);
    EXPECT_STREQ(reader.AssemblyAs<ZTKA_SFIG_ORG>().name, "$$ZTK_P_");
    // The kind comes back as it was written, 1 here and 2 for the next one, whatever prefix the
    // name itself contains.
    EXPECT_EQ(reader.AssemblyAs<ZTKA_SFIG_ORG>().kind, 1);
    ASSERT_GT(reader.Assembly(2), 0);
    EXPECT_STREQ(reader.AssemblyAs<ZTKA_SFIG_ORG>().name, "A$$ZTK_FM_B");
    EXPECT_EQ(reader.AssemblyAs<ZTKA_SFIG_ORG>().kind, 2);
    reader.Free();
    EXPECT_EQ(ZTKclose_AP202(), 0);
}

}  // namespace
