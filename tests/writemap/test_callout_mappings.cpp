// Labels and balloons: their exact instances on a sheet and inside a subfigure definition, the
// leader that gives the arrow no direction, counts that do not fit the caller's arrays, and a
// callout whose part fails after others were built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/status.h"
#include "support/test_support.h"
#include "writemap/callout_mappings.h"
#include "writemap/direct_fixture.h"
#include "writemap/feature_lines.h"
#include "writemap/test_callout_lines.h"
#include "ztk_ap202.h"

using namespace callouttest;
using namespace writetest;
using namespace ztk;

namespace {

// The leader (0, 0), (10, 0), (10, 5) from #70 on: its styled item #130, its style #120.
const std::string kLeaderLines =
    "#70=CARTESIAN_POINT(' ',(0.000000,0.000000));\n#80=CARTESIAN_POINT(' ',(10.000000,0.000000));\n"
    "#90=CARTESIAN_POINT(' ',(10.000000,5.000000));\n#100=POLYLINE(' ',(#70,#80,#90));\n"
    "#110=CURVE_STYLE(' ',#30,#40,#20);\n#120=PRESENTATION_STYLE_ASSIGNMENT((#110));\n"
    "#130=(\nANNOTATION_CURVE_OCCURRENCE()\nANNOTATION_OCCURRENCE()\nDRAUGHTING_ANNOTATION_OCCURRENCE()\n"
    "GEOMETRIC_REPRESENTATION_ITEM()\nLEADER_CURVE()\nREPRESENTATION_ITEM(' ')\nSTYLED_ITEM((#120),#100)\n);\n";

// The arrow at the leader's first vertex along its first segment.
std::string LeaderArrow(int n) {
    // The direction is the plain difference of the first two vertices, (10, 0) - (0, 0) = (10, 0),
    // and is not brought to unit length. The empty role selects the leader form, with
    // LEADER_TERMINATOR in place of DIMENSION_CURVE_TERMINATOR, and 130 ties the arrow to the
    // styled item of kLeaderLines.
    return OwnStyleArrowLines(n, "10.0000000000000,0.00000000000000", "0.000000,0.000000", "1.00000000000000",
                              "filled arrow", "", " ", 130);
}

// `contents` lists the styled items of the parts in the order they are built: leader, balloon
// circle, text, arrow. Parts that are absent are left out.
std::string CalloutLine(int n, const std::string& contents) {
    return Id(n) + "=(\nDRAUGHTING_CALLOUT((" + contents +
           "))\nDRAUGHTING_ELEMENTS()\nGEOMETRIC_REPRESENTATION_ITEM()\nLEADER_DIRECTED_CALLOUT()\n"
           "REPRESENTATION_ITEM(' ')\n);\n";
}

// Fits both feature structs because they name these fields alike. Arrow code 6 comes out as
// 'filled arrow', and the scale 1 fills both scales of its SYMBOL_TARGET.
template <class S>
void Leader(S& s, std::initializer_list<std::pair<double, double>> points) {
    s.style = Style();
    s.vertex_count = FillPoints(s.x, s.y, points);
    s.arrow_code = 6;
    s.arrow_scale = 1;
}

// With textFlag 0 the string "A" still stands in the struct, so the flag alone decides whether a
// text is written.
ZTKF_LABEL Label(int textFlag) {
    ZTKF_LABEL label{};
    Leader(label, {{0, 0}, {10, 0}, {10, 5}});
    label.text = TextGroup(textFlag, "A");
    return label;
}

// The vertices equal those of Label, so both features begin with the same kLeaderLines and differ
// only from #140 on.
ZTKF_BALLOON Balloon() {
    ZTKF_BALLOON balloon{};
    Leader(balloon, {{0, 0}, {10, 0}, {10, 5}});
    balloon.center_x = 20;
    balloon.center_y = 5;
    balloon.radius = 5;
    balloon.text = TextGroup(1, "A");
    return balloon;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// Ids step by ten, so each block starts where the one before ends: the label's leader takes seven
// instances (#70 to #130), its text nine (#140 to #220) and its arrow ten (#230 to #320), which
// puts the callout at #330. The id handed back is the last one, #350, the plain styled item that
// sets the callout on the sheet with the null style #340.
TEST(CalloutWrite, LabelAndBalloonOnASheetGiveTheirExactInstances) {
    ZTKF_LABEL label = Label(1);
    ZTKF_BALLOON balloon = Balloon();
    // The balloon's circle adds four instances, #140 to #170, which moves everything after it by
    // 40: the label's 350 becomes 390.
    const struct {
        const char* type;
        void* data;
        int id;
        std::string lines;
        std::string layerMembers;
    } cases[] = {
        {"LABEL", &label, 350,
         kLeaderLines + ValueTextLines(140, "'A'") + LeaderArrow(230) + CalloutLine(330, "#130,#220,#320") +
             NullStyleLine(340) + NullStyledLine(350, 340, 330),
         "#130,#220"},
        // The circle shares the leader's style and is in no layer.
        {"BALLOON", &balloon, 390,
         kLeaderLines +
             "#140=CARTESIAN_POINT(' ',(20.000000,5.000000));\n#150=AXIS2_PLACEMENT_2D(' ',#140,$);\n"
             "#160=CIRCLE(' ',#150,5.000000);\n" +
             Occurrence(170, CurvePartials(), "' '", "(#120),#160") + ValueTextLines(180, "'A'") + LeaderArrow(270) +
             CalloutLine(370, "#130,#170,#260,#360") + NullStyleLine(380) + NullStyledLine(390, 380, 370),
         "#130,#260"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        OpenWithFont();
        const std::string data = WriteOnSheetAndClose(c.type, c.data, c.id);
        EXPECT_EQ(LinesFrom(data, 70), c.lines);
        EXPECT_TRUE(Holds(data, "=DRAWING_SHEET_REVISION('A3_horizontal',(" + Id(c.id) + ","));
        // The arrow's styled item is listed in the callout but is no member of the layer.
        EXPECT_TRUE(Holds(data, "=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(" + c.layerMembers + "));"));
    }
}

// Inside a definition the id handed back is the callout itself: leader #70 to #130, arrow #140 to
// #230, callout #240. No null style or styled item follows, and the definition's representation
// lists #240 directly.
TEST(CalloutWrite, ALabelInsideASubfigureDefinitionIsItsOwnCallout) {
    // Without text the contents are the leader and the arrow.
    OpenWithFont();
    ZTKA_SFIG_ORG definition = Subfigure("L1", 4);
    ASSERT_EQ(Assembly(2, &definition), 1);
    ZTKF_LABEL label = Label(0);
    EXPECT_EQ(Feature("LABEL", &label), 240);
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(Assembly(1, &sheet), 2);
    ASSERT_EQ(ZTKclose_AP202(), -30001);  // the sheet holds no feature
    const std::string data = DataSection();
    // The expected text ends with the opening of #250, the instance that holds NAMED_UNIT, so
    // equality also proves that nothing of the label follows its callout.
    EXPECT_EQ(LinesFrom(data, 70, "NAMED_UNIT(*)"),
              kLeaderLines + LeaderArrow(140) + CalloutLine(240, "#130,#230") + "#250=(\n");
    EXPECT_TRUE(Holds(data, "=DRAUGHTING_SUBFIGURE_REPRESENTATION('$$ZTK_P_L1',(#240,#290),#270);"));
    EXPECT_FALSE(Holds(data, "NULL_STYLE"));
}

TEST(CalloutWrite, ALeaderOfOneVertexIsRefusedBeforeAnyInstance) {
    // The check lets one vertex pass; the arrow would have no segment to point along.
    OpenWithFont();
    // Empties the records left by the opening, so that the count of one below belongs to the
    // refused feature alone.
    ztktest::PopAll();
    ZTKA_SHEET sheet = Sheet("S1");
    ASSERT_EQ(Assembly(1, &sheet), 1);
    for (const char* type : {"LABEL", "BALLOON"}) {
        ZTKF_BALLOON balloon = Balloon();
        balloon.vertex_count = 1;
        ZTKF_LABEL label = Label(1);
        label.vertex_count = 1;
        void* data = std::string(type) == "LABEL" ? static_cast<void*>(&label) : static_cast<void*>(&balloon);
        EXPECT_EQ(Feature(type, data), -1);
        const std::vector<ztktest::Popped> records = ztktest::PopAll();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].code, 31006);
        EXPECT_EQ(records[0].name, type);
    }
    // No id was taken.
    ZTKF_LINE line = Line(0, 0, 1, 0);
    // A line takes nine instances and hands back the last, 70 + 8 * 10 = 150, so numbering still
    // starts at #70 after both refusals.
    EXPECT_EQ(Feature("LINE", &line), 150);
    ASSERT_EQ(ZTKclose_AP202(), 0);
}

TEST(CalloutWrite, ACalloutWhosePartFailsLeavesNoLayerMember) {
    // A font without height ratios gives the text no placement; the leader was built before.
    OpenWithFont("Flat-0-0");
    ztktest::PopAll();
    ZTKF_LABEL label = Label(1);
    EXPECT_EQ(WriteOnSheet("LABEL", &label), -1);
    EXPECT_EQ(ztktest::PopAll().size(), 1u);
    ZTKF_LINE line = Line(0, 0, 1, 0);
    // The id is taken from the call and not fixed, so the test does not depend on how many ids the
    // failed label used up.
    const int lineId = Feature("LINE", &line);
    ASSERT_GT(lineId, 0);
    ASSERT_EQ(ZTKclose_AP202(), 0);
    const std::string data = DataSection();
    EXPECT_FALSE(Holds(data, "POLYLINE("));
    EXPECT_TRUE(Holds(data, "=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(" + Id(lineId) + "));"));
}

using CalloutMapping = DirectWrite;

// Three vertices pass in the tests above, so 4 is the first count too many; -1 covers the other
// end.
TEST_F(CalloutMapping, AVertexCountIsCheckedAgainstTheArraysBeforeAnyIsRead) {
    for (int count : {4, -1}) {
        ZTKF_LABEL label = Label(0);
        label.vertex_count = count;
        const int before = tables_->InstanceSpace().ids.Next();
        ZTKLabelMappingC mapping(tables_.get());
        EXPECT_EQ(mapping.BuildInstances(label, kZTKSheet), -31038);
        // Codes must also empty the list it returns, or the second round would find two entries.
        EXPECT_EQ(Codes(), std::vector<int>{-31038});
        EXPECT_EQ(tables_->InstanceSpace().ids.Next(), before);
    }
}
