// Whole drawings written through the exports: the exact data section of a file, and the assembly
// sequence with its refusals and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "writemap/write_fixture.h"
#include "ztk_ap202.h"

using namespace writetest;

namespace {

// Drives whole drawings through the write exports and checks return values, popped error records,
// the log and the file text. A drawing is opened with its tables, an assembly is named, features
// go into the assembly named last, and close ends the file, which is only then read back.
// Subfigure definitions and composite curves have to come before the sheet, because once a sheet
// holds features a further name is refused. The open drawing and the error records live in the
// library, not in the tests, so a test clears old records before it checks those of a later call.
bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Takes the records off through PopAll and keeps just their codes, so codes from earlier calls
// show up too unless they were popped before.
std::vector<int> PoppedCodes() {
    std::vector<int> codes;
    for (const auto& p : ztktest::PopAll()) codes.push_back(p.code);
    return codes;
}

bool HasCode(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

// Assembly returns the running number of the assembly, here 1, while Feature returns an entity id.
// Ids step by ten, so a changed count of entities before or in the line moves 130 and every later
// id in the golden text.
TEST(WritePath, LineOnSheetGivesTheExactDataSection) {
    OpenWithTables();
    ZTKA_SHEET sheet = Sheet("S1");
    EXPECT_EQ(Assembly(1, &sheet), 1);
    ZTKF_LINE line = Line(0, 0, 10, 0);
    EXPECT_EQ(Feature("LINE", &line), 130);
    EXPECT_EQ(ZTKclose_AP202(), 0);
    EXPECT_EQ(DataSection(), Golden("line_sheet.txt"));
}

TEST(WritePath, SubfigureCompositeCurveAndCurvesGiveTheExactDataSection) {
    OpenWithTables();
    ZTKA_SFIG_ORG definition = Subfigure("P1", 2);
    EXPECT_EQ(Assembly(2, &definition), 1);
    ZTKF_CIRCLE circle = Circle(5, 5, 2);
    EXPECT_EQ(Feature("CIRCLE", &circle), 100);

    // Naming the curve also ends the subfigure, which holds a circle and so keeps number 1; the
    // curve gets 2.
    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(0);
    EXPECT_EQ(Assembly(3, &curve), 2);
    // The two arcs join: the first runs from (10,0) to (0,10), where the second starts and goes on
    // to (-10,0). The ids 220 and 270 lie five steps of ten apart.
    ZTKF_ARC first = Arc(0, 0, 10, 0, 0, 90);
    ZTKF_ARC second = Arc(0, 0, 10, 0, 90, 180);
    EXPECT_EQ(Feature("ARC", &first), 220);
    EXPECT_EQ(Feature("ARC", &second), 270);

    ZTKA_SHEET sheet = Sheet("S1");
    EXPECT_EQ(Assembly(1, &sheet), 3);
    ZTKF_ELLIPSE ellipse = Ellipse(50, 50, 20, 10, 0);
    EXPECT_EQ(Feature("ELLIPSE", &ellipse), 380);
    ZTKF_ELLIPSE_ARC ellipseArc = EllipseArc(100, 50, 20, 10, 1, 90, 0, 180);
    EXPECT_EQ(Feature("ELLIPSE_ARC", &ellipseArc), 460);
    EXPECT_EQ(ZTKclose_AP202(), 0);
    EXPECT_EQ(DataSection(), Golden("composite_sheet.txt"));
}

TEST(WritePath, AnEmptyAssemblyRecordsAndHandsOnItsNumber) {
    OpenWithTables();
    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(1);
    EXPECT_EQ(Assembly(3, &curve), 1);
    // Empties the records first, so that the 20036 found below can only come from the second
    // naming.
    ztktest::PopAll();
    EXPECT_EQ(Assembly(3, &curve), 1);  // the first curve had no feature
    EXPECT_TRUE(HasCode(PoppedCodes(), 20036));
    ZTKF_ARC arc = Arc(0, 0, 10, 0, 0, 90);
    EXPECT_GT(Feature("ARC", &arc), 0);
    ZTKA_SHEET sheet = Sheet("S1");
    // The sheet gets 2 and not 3: the empty curve gave its number 1 to the second curve, which
    // kept it because it received an arc.
    EXPECT_EQ(Assembly(1, &sheet), 2);
    ZTKF_LINE line = Line(0, 0, 10, 0);
    EXPECT_GT(Feature("LINE", &line), 0);
    EXPECT_EQ(ZTKclose_AP202(), 0);
}

TEST(WritePath, AfterTheSheetEveryNameIsRefusedByTypeAndTheSheetIsStillWritten) {
    OpenWithTables();
    ZTKA_SHEET sheet = Sheet("S1");
    EXPECT_EQ(Assembly(1, &sheet), 1);
    ZTKF_LINE line = Line(0, 0, 10, 0);
    const int lineId = Feature("LINE", &line);
    // Without this, records left from the setup could spoil the exact count of three below.
    ztktest::PopAll();

    ZTKA_SFIG_ORG definition = Subfigure("P1", 1);
    ZTKA_COMPOSITE_CURVE_ORG curve = CompositeCurve(1);
    // Each type has its own refusal code: 20017 for a sheet, 20039 for a subfigure, 20040 for a
    // composite curve. The structures themselves are of kinds accepted before a sheet, so only the
    // order of the calls causes the refusals.
    EXPECT_EQ(Assembly(1, &sheet), -20017);
    EXPECT_EQ(Assembly(2, &definition), -20039);
    EXPECT_EQ(Assembly(3, &curve), -20040);
    // Records come off newest first, so the names stand in the reverse order of the three calls.
    // The size is asserted because the lines after it index the vector.
    const auto popped = ztktest::PopAll();
    ASSERT_EQ(popped.size(), 3u);
    EXPECT_EQ(popped[0].name, "COMPOSITE_CURVE_ORG");
    EXPECT_EQ(popped[1].name, "SFIG_ORG");
    EXPECT_EQ(popped[2].name, "SHEET");
    EXPECT_LT(Feature("LINE", &line), 0);  // no assembly is open any more
    EXPECT_EQ(ZTKclose_AP202(), 0);

    const std::string data = DataSection();
    // The line must be the first item of the sheet, with at least one more reference after it. The
    // refused names must not cost the sheet its content.
    EXPECT_TRUE(Holds(data, "=DRAWING_SHEET_REVISION('A3_horizontal',(#" + std::to_string(lineId) + ",#"));
    EXPECT_FALSE(Holds(data, "DRAUGHTING_SUBFIGURE_REPRESENTATION"));
    // 20036 is the record for an assembly without features; this sheet had its line before the
    // first refusal.
    EXPECT_FALSE(Holds(ztktest::ReadLog(), "20036"));
}

TEST(WritePath, CloseWithoutSheetRecordsTheMissingSheet) {
    OpenWithTables();
    ZTKA_SFIG_ORG definition = Subfigure("P1", 1);
    EXPECT_EQ(Assembly(2, &definition), 1);
    ZTKF_LINE line = Line(0, 0, 10, 0);
    EXPECT_GT(Feature("LINE", &line), 0);
    // Close says that the drawing is lost, and still ends and closes the file.
    EXPECT_EQ(ZTKclose_AP202(), -30001);
    EXPECT_TRUE(Holds(ztktest::ReadLog(), "SHEET : 30001 : "));
    const std::string bytes = ztktest::ReadFile("w.p21");
    const std::string trailer = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    // The last occurrence of the trailer must end exactly at the end of the file, so nothing may
    // follow it.
    EXPECT_EQ(bytes.rfind(trailer), bytes.size() - trailer.size());
    const std::string data = DataSection();
    EXPECT_FALSE(Holds(data, "DRAWING_SHEET_REVISION"));
    // The definition is never finished, and no layer has a sheet to be written with.
    EXPECT_FALSE(Holds(data, "PRESENTATION_LAYER_ASSIGNMENT"));
}

// A sheet without features is not written, so close says that the file holds no sheet, whether
// the sheet waits for close or a refused name finished it before; the log tells why.
TEST(WritePath, ASheetWithoutFeaturesIsNotWrittenAndCloseSaysSo) {
    // Both passes write the same file name, so each one must close its drawing before the next
    // opens.
    for (const bool finishedByRefusal : {false, true}) {
        SCOPED_TRACE(finishedByRefusal);
        OpenWithTables();
        ZTKA_SFIG_ORG definition = Subfigure("P1", 4);
        EXPECT_EQ(Assembly(2, &definition), 1);
        ZTKF_LINE line = Line(0, 0, 10, 0);
        EXPECT_GT(Feature("LINE", &line), 0);
        ZTKA_SHEET sheet = Sheet("S1");
        // Naming the sheet finishes the definition, which is why the subfigure is found in the
        // data below even though the sheet is lost.
        EXPECT_EQ(Assembly(1, &sheet), 2);
        if (finishedByRefusal) {
            ZTKA_SHEET bad = Sheet("S2");
            bad.sheet_size = 5;
            // The size 5 gives code 20026, not the 20017 of a second sheet after one with
            // features.
            EXPECT_EQ(Assembly(1, &bad), -20026);
        }
        EXPECT_EQ(ZTKclose_AP202(), -30001);
        // Close returns -30001 in both passes, but the log carries 20036, the reason the sheet was
        // dropped, and no 30001 entry.
        EXPECT_TRUE(Holds(ztktest::ReadLog(), " : 20036 : "));
        EXPECT_FALSE(Holds(ztktest::ReadLog(), " : 30001 : "));
        const std::string data = DataSection();
        EXPECT_FALSE(Holds(data, "DRAWING_SHEET_REVISION"));
        EXPECT_TRUE(Holds(data, "DRAUGHTING_SUBFIGURE_REPRESENTATION"));
    }
}

TEST(WritePath, TheFirstAttributeBlockIsWrittenAfterTheSheet) {
    OpenWithTables();
    ZTKA_SHEET sheet = Sheet("S1");
    EXPECT_EQ(Assembly(1, &sheet), 1);
    ZTKF_ATTRIBUTE first{};
    std::snprintf(first.contract_purpose, sizeof first.contract_purpose, "purpose");
    std::snprintf(first.contract_name, sizeof first.contract_name, "contract");
    std::snprintf(first.contract_type, sizeof first.contract_type, "ctype");
    std::snprintf(first.title, sizeof first.title, "Title");
    std::snprintf(first.drawing_number, sizeof first.drawing_number, "D-1");
    std::snprintf(first.drawing_type, sizeof first.drawing_type, "assembly");
    std::snprintf(first.revision, sizeof first.revision, "B");
    first.year = 2024;
    first.month = 12;
    first.day = 31;
    std::snprintf(first.creator_name, sizeof first.creator_name, "Sato");
    std::snprintf(first.owner_name, sizeof first.owner_name, "Works");
    // A full copy that differs only in its title, so the text "Second" is the one trace it could
    // leave in the file.
    ZTKF_ATTRIBUTE second = first;
    std::snprintf(second.title, sizeof second.title, "Second");
    // An attribute block returns 0 instead of an entity id and takes no ids at this point: the
    // line after both blocks still gets 130, as in a drawing without them.
    EXPECT_EQ(Feature("ATTRIBUTE", &first), 0);
    EXPECT_EQ(Feature("ATTRIBUTE", &second), 0);
    ZTKF_LINE line = Line(0, 0, 10, 0);
    EXPECT_EQ(Feature("LINE", &line), 130);
    EXPECT_EQ(ZTKclose_AP202(), 0);

    const std::string data = DataSection();
    EXPECT_FALSE(Holds(data, "Second"));
    // The sheet from #140 on, with the drawing identification of the block; the block from #270.
    const std::string expected =
        "#140=DRAWING_DEFINITION('D-1','assembly');\n"
        "#150=DRAUGHTING_DRAWING_REVISION('01',#140,'B');\n"
        "#160=DRAUGHTING_TITLE((#150),'JAPANESE','Title');\n";
    EXPECT_TRUE(Holds(data, expected));
    // The assignments all point to #150, the drawing revision written with the sheet, so the block
    // can't come before it. The date is written as year, day, month: 31 December 2024 becomes
    // (2024,31,12). The layer assignment follows the block and lists the line #130.
    const std::string block =
        "#260=PRESENTATION_SIZE(#240,#200);\n"
        "#270=CONTRACT_TYPE('ctype');\n"
        "#280=CONTRACT('contract','purpose',#270);\n"
        "#290=DRAUGHTING_CONTRACT_ASSIGNMENT(#280,(#150));\n"
        "#300=APPROVAL_STATUS(' ');\n"
        "#310=APPROVAL(#300,' ');\n"
        "#320=CALENDAR_DATE(2024,31,12);\n"
        "#330=APPROVAL_DATE_TIME(#320,#310);\n"
        "#340=DRAUGHTING_APPROVAL_ASSIGNMENT(#310,(#150));\n"
        "#350=ORGANIZATION_ROLE('creator');\n"
        "#360=ORGANIZATION($,'Sato',' ');\n"
        "#370=DRAUGHTING_ORGANIZATION_ASSIGNMENT(#360,#350,(#150));\n"
        "#380=ORGANIZATION_ROLE('owner');\n"
        "#390=ORGANIZATION($,'Works',' ');\n"
        "#400=DRAUGHTING_ORGANIZATION_ASSIGNMENT(#390,#380,(#150));\n"
        "#410=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(#130));\n";
    EXPECT_TRUE(Holds(data, block)) << data;
}

TEST(WritePath, SheetSizesNameAndSizeTheBox) {
    struct Case {
        int size, orientation, width, height;
        const char* text;
    };
    // Orientation 1 gives the horizontal name and 0 the vertical one. Size 9 takes width and
    // height from the structure and has no orientation suffix; the other sizes ignore the zeros
    // given there.
    const Case cases[] = {
        {3, 1, 0, 0, "DRAWING_SHEET_REVISION('A3_horizontal'"},
        {3, 0, 0, 0, "DRAWING_SHEET_REVISION('A3_vertical'"},
        {9, 0, 500, 300, "DRAWING_SHEET_REVISION('FREE'"},
        {0, 1, 0, 0, "DRAWING_SHEET_REVISION('A0_horizontal'"},
    };
    // Runs parallel to the cases and is read with the same index, so a new case needs its box at
    // the same place. A3 vertical swaps 420 by 297 to 297 by 420, while the free sheet stays 500
    // by 300 although its orientation is 0.
    const char* boxes[] = {"PLANAR_BOX(' ',420.000000,297.000000,", "PLANAR_BOX(' ',297.000000,420.000000,",
                           "PLANAR_BOX(' ',500.000000,300.000000,", "PLANAR_BOX(' ',1189.000000,841.000000,"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each case writes its own file, s0.p21 to s3.p21.
        const std::string path = "s" + std::to_string(i) + ".p21";
        OpenWithTables(path.c_str());
        ZTKA_SHEET sheet = Sheet("S", cases[i].size, cases[i].orientation, cases[i].width, cases[i].height);
        EXPECT_EQ(Assembly(1, &sheet), 1);
        ZTKF_LINE line = Line(0, 0, 10, 0);
        EXPECT_GT(Feature("LINE", &line), 0);
        EXPECT_EQ(ZTKclose_AP202(), 0);
        const std::string data = DataSection(path.c_str());
        EXPECT_TRUE(Holds(data, cases[i].text)) << i;
        EXPECT_TRUE(Holds(data, boxes[i])) << i;
    }
}
