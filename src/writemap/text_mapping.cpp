/*
 * Writes a text as a literal with a fixed size, a box style and a styled occurrence in its layer.
 * The caller may anchor the text at any of nine points, but the alignment written is a baseline
 * one. The build therefore picks a table row by base point, computes a shift from the font's
 * ratios, and moves the placement point along the text's normal. Callouts reach the same build by
 * first turning their text fields into a text structure.
 */
#include "writemap/text_mapping.h"

#include "base/status.h"

#include <cmath>
#include <cstring>

#include "tables/table_elements.h"
#include "tables/table_manager.h"

namespace ztk {

namespace {

// One base point: the reserved name of the literal, the alignment written and the placement
// offset along the text's normal: +d from the baseline, -d from the middle line, -t from the
// top line.
enum class ZTKTextLine { kBase, kMiddle, kTop };
// The name keeps the base point the caller chose, while the alignment keeps just its left, centre
// or right part. The line selects the shift that makes up for the difference.
struct ZTKBasePointRow {
    const char* name;
    const char* alignment;
    ZTKTextLine line;
};
// Rows stand in the order of base points 1 to 9, three to a line. Base point 5 reads row 4, the
// middle line centre, which is written as "baseline centre". Reordering the rows would change the
// meaning of the codes.
constexpr ZTKBasePointRow kBasePoints[] = {
    {"$$ZTK_baseline left", "baseline left", ZTKTextLine::kBase},
    {"$$ZTK_baseline centre", "baseline centre", ZTKTextLine::kBase},
    {"$$ZTK_baseline right", "baseline right", ZTKTextLine::kBase},
    {"$$ZTK_middleline left", "baseline left", ZTKTextLine::kMiddle},
    {"$$ZTK_middleline centre", "baseline centre", ZTKTextLine::kMiddle},
    {"$$ZTK_middleline right", "baseline right", ZTKTextLine::kMiddle},
    {"$$ZTK_topline left", "baseline left", ZTKTextLine::kTop},
    {"$$ZTK_topline centre", "baseline centre", ZTKTextLine::kTop},
    {"$$ZTK_topline right", "baseline right", ZTKTextLine::kTop},
};

}  // namespace

ZTKF_TEXT ZTKTextOfFields(int layer, int colour, const ZTKTextFields& fields) {
    ZTKF_TEXT text{};
    text.layer = layer;
    text.color = colour;
    text.font = fields.font;
    // The size is that of the destination, so the whole array is copied, terminator or not. The
    // source field must be at least as large.
    std::memcpy(text.str, fields.str, sizeof text.str);
    text.x = fields.text_x;
    text.y = fields.text_y;
    text.height = fields.text_height;
    text.width = fields.text_width;
    text.spacing = fields.text_spacing;
    text.angle = fields.text_angle;
    text.slant = fields.text_slant;
    text.base_point = fields.text_base_point;
    text.direction = fields.text_direction;
    return text;
}

ZTKTextStringMappingC::ZTKTextStringMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName)
    : ZTKWriteMappingC(tables, featureName), partFlag_(partFlag) {}

int ZTKTextStringMappingC::BuildInstances(const ZTKF_TEXT& text) {
    // This test has to come before the table lookup, which would otherwise read outside the nine
    // rows. The direction test lets the later choice between RIGHT and DOWN treat anything but 1
    // as 2.
    if (text.base_point < 1 || text.base_point > 9) return status::kRefused;
    if (text.direction != 1 && text.direction != 2) return status::kRefused;
    const ZTKBasePointRow& row = kBasePoints[text.base_point - 1];

    // The placement point: the anchor moved along the rotated normal (-sin a, cos a).
    const double a = ZTKRadians(text.angle);
    double ascent = 1.0;
    double descent = 0.0;
    tables_->GetTextFontRatios(text.font, &ascent, &descent);
    const double s = ascent + descent;
    // Ascent and descent are ratios, so dividing by their sum scales them to the text height. With
    // ascent 0.8, descent 0.2 and height 10, s is 1, d is (0.8 - 0.5) * 10 = 3 and t is 8. The sum
    // is a divisor and must not be 0.
    const double d = (ascent - s * 0.5) * text.height / s;
    const double t = text.height * ascent / s;
    const double k = row.line == ZTKTextLine::kBase ? d : row.line == ZTKTextLine::kMiddle ? -d : -t;

    auto* extent = arena_.New<ZTKE_planar_extentC>(Blank(), Real(text.width), Real(text.height));
    auto* direction = arena_.New<ZTKE_directionC>(Blank(), AngleDirection(text.angle));
    // At angle 0 with y = 100 and the numbers above, a baseline anchor is written at y = 103, a
    // middle line anchor at 97 and a top line anchor at 92. At 90 degrees the same shift acts on x
    // with the opposite sign, and y stays.
    auto* point = Point(text.x - k * std::sin(a), text.y + k * std::cos(a));
    auto* placement = arena_.New<ZTKE_axis2_placement_2dC>(Blank(), point, direction);
    auto* literal = arena_.New<ZTKE_text_literal_with_extentC>(
        Str(row.name), Str(ZTKFieldText(text.str)), placement, Str(row.alignment),
        arena_.Enum(text.direction == 1 ? "RIGHT" : "DOWN"), Ref(tables_->GetElementID(kZTKTableTextFont, text.font)),
        extent);
    auto* font = arena_.New<ZTKE_text_style_for_defined_fontC>(Ref(ZTKColourId(tables_, text.color)));
    // The box describes one character and not the whole text: its width is 0.8 of the height, so 8
    // for height 10. The width given by the caller goes into the extent instead.
    auto* box = arena_.Aggr({arena_.Typed("BOX_HEIGHT", Real(text.height)),
                             arena_.Typed("BOX_WIDTH", Real(0.8 * text.height)),
                             arena_.Typed("BOX_SLANT_ANGLE", Angle(ZTKRadians(text.slant), text.slant)),
                             arena_.Typed("BOX_ROTATE_ANGLE", Angle(a, text.angle))});
    auto* style = arena_.New<ZTKE_text_style_with_box_characteristicsC>(
        Blank(), font, box, arena_.Typed("LENGTH_MEASURE", Real(text.spacing)));
    auto* assignment = arena_.New<ZTKE_presentation_style_assignmentC>(arena_.Aggr({style}));
    auto* styled = arena_.New<ZTKE_styled_itemC>(
        partFlag_ ? Str("dimension value") : Blank(), arena_.Aggr({assignment}), literal,
        std::initializer_list<const char*>{"ANNOTATION_OCCURRENCE", "ANNOTATION_TEXT_OCCURRENCE",
                                           "DRAUGHTING_ANNOTATION_OCCURRENCE", "GEOMETRIC_REPRESENTATION_ITEM"});
    // Value texts of callouts enter their layer too.
    RegisterOnLayer(text.layer, styled->GetInstanceId());
    return EndBuild(styled, styled->GetInstanceId());
}

}  // namespace ztk
