// Texts: the nine base points with the placement point moved by the font's ratios, the box
// characteristics, the writing direction, Japanese text, the value text of a callout, and a
// placement that cannot be computed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/status.h"
#include "support/test_support.h"
#include "writemap/direct_fixture.h"
#include "writemap/feature_lines.h"
#include "writemap/text_mapping.h"
#include "ztk_ap202.h"

using namespace writetest;
using namespace ztk;

namespace {

ZTKF_TEXT Text(const std::string& str, double x, double y, double height, double angle, int basePoint) {
    ZTKF_TEXT t{};
    t.layer = 1;
    t.color = 1;
    t.font = 1;
    std::snprintf(t.str, sizeof t.str, "%s", str.c_str());
    t.x = x;
    t.y = y;
    t.height = height;
    t.width = 30;
    t.spacing = 1;
    t.angle = angle;
    t.slant = 0;
    t.base_point = basePoint;
    t.direction = 1;
    return t;
}

// What a written text shows, one field per value that the cases change.
struct TextShown {
    std::string direction;  // the DIRECTION's ratios
    std::string point;      // the placement point
    std::string name;       // the literal's name
    std::string literal;    // the text in its file form
    std::string alignment;
    std::string path;
    std::string extent;     // width, height
    std::string box;        // the box characteristics
};

// The instance lines of a text written from #70 on, after the font #60.
std::string TextLines(const TextShown& s) {
    return "#70=PLANAR_EXTENT(' '," + s.extent + ");\n#80=DIRECTION(' ',(" + s.direction +
           "));\n#90=CARTESIAN_POINT(' ',(" + s.point + "));\n#100=AXIS2_PLACEMENT_2D(' ',#90,#80);\n"
           "#110=TEXT_LITERAL_WITH_EXTENT('" + s.name + "'," + s.literal + ",#100,'" + s.alignment + "',." + s.path +
           ".,#60,#70);\n#120=TEXT_STYLE_FOR_DEFINED_FONT(#20);\n#130=(\nTEXT_STYLE(' ',#120)\n"
           "TEXT_STYLE_WITH_BOX_CHARACTERISTICS((" + s.box + "))\nTEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(1.000000))\n"
           ");\n#140=PRESENTATION_STYLE_ASSIGNMENT((#130));\n" +
           Occurrence(150,
                      {"ANNOTATION_OCCURRENCE", "ANNOTATION_TEXT_OCCURRENCE", "DRAUGHTING_ANNOTATION_OCCURRENCE",
                       "GEOMETRIC_REPRESENTATION_ITEM"},
                      "' '", "(#140),#110");
}

const char* const kZero = "0.00000000000000";
const char* const kUpright = "1.00000000000000,0.00000000000000";

std::string Box(const char* height, const char* width, const char* rotate = kZero) {
    return std::string("BOX_HEIGHT(") + height + "),BOX_WIDTH(" + width + "),BOX_SLANT_ANGLE(" + kZero +
           "),BOX_ROTATE_ANGLE(" + rotate + ")";
}

// Opens a file with the usual tables and the font, writes the text on a sheet and closes.
std::string WriteText(const char* font, ZTKF_TEXT text, int expectedId = 150) {
    OpenWithTables();
    ZTKT_TEXT_FONT f{};
    std::snprintf(f.name, sizeof f.name, "%s", font);
    EXPECT_EQ(ZTKwrite_table_AP202(7, &f), 1);
    EXPECT_EQ(WriteOnSheet("TEXT", &text), expectedId);
    // A sheet left without features is not written, and close says so.
    EXPECT_EQ(ZTKclose_AP202(), expectedId > 0 ? 0 : -30001);
    return DataSection();
}

}  // namespace

TEST(TextWrite, BasePointsMoveThePlacementPointFromTheAnchor) {
    const std::string box = Box("10.000000", "8.000000");
    struct Case {
        const char* font;
        int basePoint;
        double x, y, angle;
        TextShown shown;
    };
    const Case cases[] = {
        // Ratios 1.0 and 0.0: the baseline lies half the height below the middle line and the full
        // height below the top line.
        {"Mincho", 1, 100, 50, 0,
         {kUpright, "100.000000,55.000000", "$$ZTK_baseline left", "'ABC'", "baseline left", "RIGHT",
          "30.000000,10.000000", box}},
        {"Mincho", 5, 100, 50, 0,
         {kUpright, "100.000000,45.000000", "$$ZTK_middleline centre", "'ABC'", "baseline centre", "RIGHT",
          "30.000000,10.000000", box}},
        {"Mincho", 9, 100, 50, 0,
         {kUpright, "100.000000,40.000000", "$$ZTK_topline right", "'ABC'", "baseline right", "RIGHT",
          "30.000000,10.000000", box}},
        // The offset follows the rotated normal: at 90 degrees the top line lies to the left.
        {"Mincho", 7, 0, 0, 90,
         {"0.00000000000000,1.00000000000000", "10.000000,-0.000000", "$$ZTK_topline left", "'ABC'",
          "baseline left", "RIGHT", "30.000000,10.000000", Box("10.000000", "8.000000", "1.57079632679490")}},
        // Ascent 0.8 and descent 0.2: d = 3 and t = 8.
        {"Gothic-0.8-0.2", 3, 100, 50, 0,
         {kUpright, "100.000000,53.000000", "$$ZTK_baseline right", "'ABC'", "baseline right", "RIGHT",
          "30.000000,10.000000", box}},
        {"Gothic-0.8-0.2", 4, 100, 50, 0,
         {kUpright, "100.000000,47.000000", "$$ZTK_middleline left", "'ABC'", "baseline left", "RIGHT",
          "30.000000,10.000000", box}},
        {"Gothic-0.8-0.2", 8, 100, 50, 0,
         {kUpright, "100.000000,42.000000", "$$ZTK_topline centre", "'ABC'", "baseline centre", "RIGHT",
          "30.000000,10.000000", box}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " base point " + std::to_string(c.basePoint));
        const std::string data = WriteText(c.font, Text("ABC", c.x, c.y, 10, c.angle, c.basePoint));
        EXPECT_EQ(LinesFrom(data, 70), TextLines(c.shown));
    }
}

TEST(TextWrite, BoxWidthDirectionAndJapaneseText) {
    // The box is 0.8 of the height whatever the width field says; direction 2 writes downward; a
    // Japanese text is one \X2\ run between its ASCII neighbours.
    ZTKF_TEXT text = Text(ztktest::Cp932("A寸法B"), 0, 0, 5, 0, 1);
    text.width = 99;
    text.direction = 2;
    const std::string data = WriteText("Mincho", text);
    EXPECT_EQ(LinesFrom(data, 70),
              TextLines({kUpright, "0.000000,2.500000", "$$ZTK_baseline left", "'A\\X2\\5BF86CD5\\X0\\B'",
                         "baseline left", "DOWN", "99.000000,5.000000", Box("5.000000", "4.000000")}));
    EXPECT_NE(data.find("=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(#150));"), std::string::npos);
}

TEST(TextWrite, APlacementThatCannotBeComputedFailsAndLeavesNothing) {
    // Ratios 0 and 0 leave no height to divide: the call fails, nothing is written and the layer
    // stays empty.
    ztktest::PopAll();
    const std::string data = WriteText("Flat-0-0", Text("ABC", 100, 50, 10, 0, 1), -1);
    EXPECT_EQ(data.find("TEXT_LITERAL_WITH_EXTENT"), std::string::npos);
    EXPECT_EQ(data.find("PRESENTATION_LAYER_ASSIGNMENT('BASE'"), std::string::npos);
    EXPECT_NE(ztktest::ReadLog().find("31002"), std::string::npos);
}

class TextMapping : public DirectWrite {
protected:
    void SetUp() override {
        DirectWrite::SetUp();
        ZTKT_TEXT_FONT font{};
        std::snprintf(font.name, sizeof font.name, "Mincho");
        ASSERT_EQ(tables_->WriteTable(7, &font), 1);
    }
};

TEST_F(TextMapping, AValueTextIsNamedAndStillJoinsItsLayer) {
    ZTKTextFields fields{};
    fields.text_flag = 1;
    fields.font = 1;
    std::snprintf(fields.str, sizeof fields.str, "12.5");
    fields.text_x = 10;
    fields.text_y = 20;
    fields.text_height = 2;
    fields.text_width = 8;
    fields.text_spacing = 0.5;
    fields.text_angle = 0;
    fields.text_slant = 15;
    fields.text_base_point = 2;
    fields.text_direction = 1;
    ZTKTextStringMappingC text(tables_.get(), 1, "LINEAR_DIMENSION");
    ASSERT_EQ(text.BuildInstances(ZTKTextOfFields(1, 1, fields)), 0);
    ASSERT_EQ(text.WriteInstances(&file_), 0);
    const std::string id = std::to_string(text.GetInstanceIds());
    EXPECT_TRUE(WrittenHolds("TEXT_LITERAL_WITH_EXTENT('$$ZTK_baseline centre','12.5',"));
    EXPECT_TRUE(WrittenHolds("BOX_SLANT_ANGLE(0.26179938779914)"));
    EXPECT_TRUE(WrittenHolds("TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(0.500000))"));
    EXPECT_TRUE(WrittenHolds("REPRESENTATION_ITEM('dimension value')\n"));
    EXPECT_EQ(tables_->GetLayer(1)->memberIds, std::vector<unsigned>{static_cast<unsigned>(text.GetInstanceIds())});
}

TEST_F(TextMapping, AFullFieldIsReadWithinItsBound) {
    ZTKF_TEXT text = Text("", 0, 0, 10, 0, 1);
    std::memset(text.str, 'a', sizeof text.str);  // no NUL in the field
    ZTKTextStringMappingC mapping(tables_.get(), 0);
    ASSERT_EQ(mapping.BuildInstances(text), 0);
    ASSERT_EQ(mapping.WriteInstances(&file_), 0);
    EXPECT_TRUE(WrittenHolds("','" + std::string(256, 'a') + "',"));
}

TEST_F(TextMapping, BasePointsAndDirectionsOutsideTheirTablesBuildNothing) {
    struct Case {
        int basePoint, direction;
    };
    for (const Case& c : {Case{0, 1}, Case{10, 1}, Case{1, 0}, Case{1, 3}}) {
        ZTKF_TEXT text = Text("A", 0, 0, 10, 0, c.basePoint);
        text.direction = c.direction;
        const int before = tables_->InstanceSpace().ids.Next();
        ZTKTextStringMappingC mapping(tables_.get(), 0);
        EXPECT_EQ(mapping.BuildInstances(text), ztk::status::kRefused);
        EXPECT_EQ(tables_->InstanceSpace().ids.Next(), before);
    }
}
