// The instance lines that the parts of a callout leave in a file, from a given first id on, for
// the tests of dimensions, labels and balloons: files opened with the usual tables (colour #20,
// curve font #30, width #40) and the text font "Mincho" (#60, ratios 1 and 0).
#pragma once

#include <cstdio>
#include <string>

#include "writemap/feature_lines.h"
#include "writemap/write_fixture.h"
#include "ztk_ap202.h"

namespace callouttest {

inline std::string Id(int n) { return "#" + std::to_string(n); }

// Opens a file with the usual tables and a text font, "Mincho" unless named.
inline void OpenWithFont(const char* fontName = "Mincho") {
    writetest::OpenWithTables();
    ZTKT_TEXT_FONT font{};
    std::snprintf(font.name, sizeof font.name, "%s", fontName);
    ASSERT_EQ(ZTKwrite_table_AP202(7, &font), 1);
}

// The text group of the tests: font 1, anchor (50, 5) on the baseline centre, height 10, width
// 30, spacing 1, upright.
inline ZTKTextFields TextGroup(int flag, const char* str) {
    ZTKTextFields t{};
    t.text_flag = flag;
    t.font = 1;
    std::snprintf(t.str, sizeof t.str, "%s", str);
    t.text_x = 50;
    t.text_y = 5;
    t.text_height = 10;
    t.text_width = 30;
    t.text_spacing = 1;
    t.text_base_point = 2;
    t.text_direction = 1;
    return t;
}

// The value text of TextGroup from #n on (nine instances, the styled item #n+80); `literal` in
// its file form.
inline std::string ValueTextLines(int n, const std::string& literal) {
    auto id = [n](int k) { return Id(n + 10 * k); };
    return id(0) + "=PLANAR_EXTENT(' ',30.000000,10.000000);\n" + id(1) +
           "=DIRECTION(' ',(1.00000000000000,0.00000000000000));\n" + id(2) +
           "=CARTESIAN_POINT(' ',(50.000000,10.000000));\n" + id(3) + "=AXIS2_PLACEMENT_2D(' '," + id(2) + "," + id(1) +
           ");\n" + id(4) + "=TEXT_LITERAL_WITH_EXTENT('$$ZTK_baseline centre'," + literal + "," + id(3) +
           ",'baseline centre',.RIGHT.,#60," + id(0) + ");\n" + id(5) + "=TEXT_STYLE_FOR_DEFINED_FONT(#20);\n" +
           id(6) + "=(\nTEXT_STYLE(' '," + id(5) +
           ")\nTEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_HEIGHT(10.000000),BOX_WIDTH(8.000000),"
           "BOX_SLANT_ANGLE(0.00000000000000),BOX_ROTATE_ANGLE(0.00000000000000)))\n"
           "TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(1.000000))\n);\n" +
           id(7) + "=PRESENTATION_STYLE_ASSIGNMENT((" + id(6) + "));\n" +
           writetest::Occurrence(n + 80,
                                 {"ANNOTATION_OCCURRENCE", "ANNOTATION_TEXT_OCCURRENCE",
                                  "DRAUGHTING_ANNOTATION_OCCURRENCE", "GEOMETRIC_REPRESENTATION_ITEM"},
                                 "'dimension value'", "(" + id(7) + ")," + id(4));
}

// The symbol placement of an arrow from #n on: direction, point, placement and target with
// both scales.
inline std::string ArrowPlacement(int n, const std::string& direction, const std::string& point,
                                  const std::string& scale) {
    auto id = [n](int k) { return Id(n + 10 * k); };
    return id(0) + "=DIRECTION(' ',(" + direction + "));\n" + id(1) + "=CARTESIAN_POINT(' ',(" + point + "));\n" +
           id(2) + "=AXIS2_PLACEMENT_2D(' '," + id(1) + "," + id(0) + ");\n" + id(3) + "=SYMBOL_TARGET(' '," + id(2) +
           "," + scale + "," + scale + ");\n";
}

// An arrow with its own style from #n on (ten instances, the terminator #n+90, its style
// #n+80) on the curve `curve`. `role` is ".ORIGIN." for a dimension arrow, "" for the leader
// form.
inline std::string OwnStyleArrowLines(int n, const std::string& direction, const std::string& point,
                                      const std::string& scale, const std::string& symbol, const std::string& role,
                                      const std::string& name, int curve) {
    auto id = [n](int k) { return Id(n + 10 * k); };
    const std::string partials =
        role.empty() ? "ANNOTATION_OCCURRENCE()\nANNOTATION_SYMBOL_OCCURRENCE()\nDRAUGHTING_ANNOTATION_OCCURRENCE()\n"
                       "GEOMETRIC_REPRESENTATION_ITEM()\nLEADER_TERMINATOR()\n"
                     : "ANNOTATION_OCCURRENCE()\nANNOTATION_SYMBOL_OCCURRENCE()\nDIMENSION_CURVE_TERMINATOR(" + role +
                           ")\nDRAUGHTING_ANNOTATION_OCCURRENCE()\nGEOMETRIC_REPRESENTATION_ITEM()\n";
    return ArrowPlacement(n, direction, point, scale) + id(4) + "=PRE_DEFINED_TERMINATOR_SYMBOL('" + symbol +
           "');\n" + id(5) + "=DEFINED_SYMBOL(' '," + id(4) + "," + id(3) + ");\n" + id(6) + "=SYMBOL_COLOUR(#20);\n" +
           id(7) + "=SYMBOL_STYLE(' '," + id(6) + ");\n" + id(8) + "=PRESENTATION_STYLE_ASSIGNMENT((" + id(7) +
           "));\n" + id(9) + "=(\n" + partials + "REPRESENTATION_ITEM('" + name + "')\nSTYLED_ITEM((" + id(8) + ")," +
           id(5) + ")\nTERMINATOR_SYMBOL(" + Id(curve) + ")\n);\n";
}

// The second arrow of a dimension from #n on (seven instances, the terminator #n+60), sharing
// the style `style` of the first.
inline std::string SharedStyleArrowLines(int n, const std::string& direction, const std::string& point,
                                         const std::string& scale, const std::string& symbol, int style, int curve) {
    auto id = [n](int k) { return Id(n + 10 * k); };
    return ArrowPlacement(n, direction, point, scale) + id(4) + "=PRE_DEFINED_TERMINATOR_SYMBOL('" + symbol +
           "');\n" + id(5) + "=DEFINED_SYMBOL(' '," + id(4) + "," + id(3) + ");\n" + id(6) +
           "=(\nANNOTATION_OCCURRENCE()\nANNOTATION_SYMBOL_OCCURRENCE()\nDIMENSION_CURVE_TERMINATOR(.TARGET.)\n"
           "DRAUGHTING_ANNOTATION_OCCURRENCE()\nGEOMETRIC_REPRESENTATION_ITEM()\nREPRESENTATION_ITEM('$$ZTK_arw_2')\n"
           "STYLED_ITEM((" +
           Id(style) + ")," + id(5) + ")\nTERMINATOR_SYMBOL(" + Id(curve) + ")\n);\n";
}

// The plain styled item of a callout on a sheet.
inline std::string NullStyledLine(int n, int assignment, int item) {
    return Id(n) + "=STYLED_ITEM(' ',(" + Id(assignment) + ")," + Id(item) + ");\n";
}

inline std::string NullStyleLine(int n) { return Id(n) + "=PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)));\n"; }

// Writes one feature into a sheet opened as the first assembly and closes: the data section.
inline std::string WriteOnSheetAndClose(const char* typeName, void* feature, int expectedId) {
    EXPECT_EQ(writetest::WriteOnSheet(typeName, feature), expectedId);
    EXPECT_EQ(ZTKclose_AP202(), 0);
    return writetest::DataSection();
}

}  // namespace callouttest
