// Compile-time checks of the caller structures' layouts.
//
// Structures without pointers have the same layout in every build, so their sizes and offsets
// are checked everywhere. The list-holding structures (array objects) and their plain twins
// (element pointers) have the interface layout in the 32-bit build; a 64-bit build checks that
// their fields keep the interface order.
#include <cstddef>
#include <type_traits>

#include "ztk_ap202_types.h"

namespace {

// Pointer size decides how strict the checks are: with 4-byte pointers every number below is
// exact, otherwise the ZTK_LIST_ checks compare less.
constexpr bool kInterfaceBuild = sizeof(void*) == 4;

// The offsets below are built from these two sizes, so a platform with others stops here with a
// clear message.
static_assert(sizeof(int) == 4 && sizeof(double) == 8, "int32 and double of the interface");

// Standard layout is what makes offsetof well defined. It also rules out virtual functions, so the
// vtable field of the array objects has to be an ordinary declared member.
template <class S>
constexpr bool kPlain = std::is_standard_layout_v<S>;

}  // namespace

// Exact size and offset, for every build.
#define ZTK_SIZE(S, n) static_assert(kPlain<S> && sizeof(S) == (n), "size of " #S)
// The message is put together from the arguments, so a failed check reads for example
// "ZTKF_LINE.start_x at 16".
#define ZTK_AT(S, f, off) static_assert(offsetof(S, f) == (off), #S "." #f " at " #off)
// Size and offset of a field at or after a pointer-holding member: exact in the interface build,
// order only elsewhere (prev is the field before f).
#define ZTK_LIST_SIZE(S, n) static_assert(kPlain<S> && (!kInterfaceBuild || sizeof(S) == (n)), "size of " #S)
// With 8-byte pointers off is ignored and only the order counts. For y of ZTKF_POLYLINE the 32-bit
// build demands offset 40, while a 64-bit build only demands that x comes before y. Give the
// direct predecessor as prev, or a swap between the two goes unnoticed.
#define ZTK_LIST_AT(S, prev, f, off)                                                           \
    static_assert(kInterfaceBuild ? offsetof(S, f) == (off) : offsetof(S, prev) < offsetof(S, f), \
                  #S "." #f " at " #off)

// ---- Array object and field groups ----
ZTK_LIST_SIZE(ZTKDoubleArray, 20);
// Five fields of 4 bytes make 20 in the interface build. Each array member below therefore moves
// the next field on by 20.
ZTK_LIST_SIZE(ZTKIntArray, 20);
ZTK_AT(ZTKDoubleArray, vtable, 0);
ZTK_LIST_AT(ZTKDoubleArray, vtable, elements, 4);
ZTK_LIST_AT(ZTKDoubleArray, elements, count, 8);
ZTK_LIST_AT(ZTKDoubleArray, count, allocated, 12);
ZTK_LIST_AT(ZTKDoubleArray, allocated, grow_by, 16);
// Holds in every build, unlike the sizes above, so the position of count can be relied on for
// either element type.
static_assert(sizeof(ZTKIntArray) == sizeof(ZTKDoubleArray) &&
                  offsetof(ZTKIntArray, count) == offsetof(ZTKDoubleArray, count),
              "both array objects share one layout");

// Many features start with this group at offset 0, which is why their own fields begin at 16.
ZTK_SIZE(ZTKStyleCodes, 16);
ZTK_AT(ZTKStyleCodes, layer, 0);
ZTK_AT(ZTKStyleCodes, color, 4);
ZTK_AT(ZTKStyleCodes, type, 8);
ZTK_AT(ZTKStyleCodes, line_width, 12);

// Two 4-byte codes fill the first 8 bytes, so the three doubles follow without padding: 8 + 3 * 8
// = 32.
ZTK_SIZE(ZTKArrowFields, 32);
ZTK_AT(ZTKArrowFields, code, 0);
ZTK_AT(ZTKArrowFields, side, 4);
ZTK_AT(ZTKArrowFields, x, 8);
ZTK_AT(ZTKArrowFields, y, 16);
ZTK_AT(ZTKArrowFields, scale, 24);

// flag has the first 8 bytes to itself because x0 is aligned to 8; six doubles then give 8 + 48 =
// 56.
ZTK_SIZE(ZTKProjectionFields, 56);
ZTK_AT(ZTKProjectionFields, flag, 0);
ZTK_AT(ZTKProjectionFields, x0, 8);
ZTK_AT(ZTKProjectionFields, y0, 16);
ZTK_AT(ZTKProjectionFields, x1, 24);
ZTK_AT(ZTKProjectionFields, y1, 32);
ZTK_AT(ZTKProjectionFields, x2, 40);
ZTK_AT(ZTKProjectionFields, y2, 48);

// str ends at 8 + 257 = 265, and the next multiple of 8 is 272, where text_x starts. The two
// 4-byte fields at the end fill 328 to 336, so no padding follows them.
ZTK_SIZE(ZTKTextFields, 336);
ZTK_AT(ZTKTextFields, text_flag, 0);
ZTK_AT(ZTKTextFields, font, 4);
ZTK_AT(ZTKTextFields, str, 8);
ZTK_AT(ZTKTextFields, text_x, 272);
ZTK_AT(ZTKTextFields, text_y, 280);
ZTK_AT(ZTKTextFields, text_height, 288);
ZTK_AT(ZTKTextFields, text_width, 296);
ZTK_AT(ZTKTextFields, text_spacing, 304);
ZTK_AT(ZTKTextFields, text_angle, 312);
ZTK_AT(ZTKTextFields, text_slant, 320);
ZTK_AT(ZTKTextFields, text_base_point, 328);
ZTK_AT(ZTKTextFields, text_direction, 332);
// Checked on its own because the offsets would not show a changed length: any str of 257 to 264
// bytes leaves text_x at 272.
static_assert(sizeof(ZTKTextFields::str) == 257, "text fields hold 256 bytes and a NUL");

// The boundary group of the four hatch and fill types: two 4-byte fields and one array object, 8 +
// 20 = 28.
ZTK_LIST_SIZE(ZTKHoleFields, 28);
ZTK_AT(ZTKHoleFields, out_id, 0);
ZTK_AT(ZTKHoleFields, hole_count, 4);
ZTK_LIST_AT(ZTKHoleFields, hole_count, in_id, 8);
// A 4-byte pointer takes the place of the 20-byte array object, so the plain group is 16 bytes
// shorter: 8 + 4 = 12.
ZTK_LIST_SIZE(ZTKHoleFields_C, 12);
ZTK_AT(ZTKHoleFields_C, out_id, 0);
ZTK_AT(ZTKHoleFields_C, hole_count, 4);
ZTK_LIST_AT(ZTKHoleFields_C, hole_count, in_id, 8);

// ---- Features without array members ----
ZTK_SIZE(ZTKF_LINE, 48);
ZTK_AT(ZTKF_LINE, style, 0);
ZTK_AT(ZTKF_LINE, start_x, 16);
ZTK_AT(ZTKF_LINE, start_y, 24);
ZTK_AT(ZTKF_LINE, end_x, 32);
ZTK_AT(ZTKF_LINE, end_y, 40);

// Has only layer and color in front instead of the full style group, so the coordinates start at 8
// and not at 16.
ZTK_SIZE(ZTKF_POINT_MARKER, 48);
ZTK_AT(ZTKF_POINT_MARKER, layer, 0);
ZTK_AT(ZTKF_POINT_MARKER, color, 4);
ZTK_AT(ZTKF_POINT_MARKER, x, 8);
ZTK_AT(ZTKF_POINT_MARKER, y, 16);
ZTK_AT(ZTKF_POINT_MARKER, marker_code, 24);
ZTK_AT(ZTKF_POINT_MARKER, rotation_angle, 32);
ZTK_AT(ZTKF_POINT_MARKER, scale, 40);

ZTK_SIZE(ZTKF_CIRCLE, 40);
ZTK_AT(ZTKF_CIRCLE, style, 0);
ZTK_AT(ZTKF_CIRCLE, center_x, 16);
ZTK_AT(ZTKF_CIRCLE, center_y, 24);
ZTK_AT(ZTKF_CIRCLE, radius, 32);

// direction occupies the 8 bytes from 40 to 48, as the start angle needs an offset that is a
// multiple of 8.
ZTK_SIZE(ZTKF_ARC, 64);
ZTK_AT(ZTKF_ARC, style, 0);
ZTK_AT(ZTKF_ARC, center_x, 16);
ZTK_AT(ZTKF_ARC, center_y, 24);
ZTK_AT(ZTKF_ARC, radius, 32);
ZTK_AT(ZTKF_ARC, direction, 40);
ZTK_AT(ZTKF_ARC, start_angle, 48);
ZTK_AT(ZTKF_ARC, end_angle, 56);

ZTK_SIZE(ZTKF_ELLIPSE, 56);
ZTK_AT(ZTKF_ELLIPSE, style, 0);
ZTK_AT(ZTKF_ELLIPSE, center_x, 16);
ZTK_AT(ZTKF_ELLIPSE, center_y, 24);
ZTK_AT(ZTKF_ELLIPSE, radius_x, 32);
ZTK_AT(ZTKF_ELLIPSE, radius_y, 40);
ZTK_AT(ZTKF_ELLIPSE, rotation_angle, 48);

// Not an extension of ZTKF_ELLIPSE: direction comes before the rotation angle, which moves from 48
// to 56. The two agree only up to radius_y.
ZTK_SIZE(ZTKF_ELLIPSE_ARC, 80);
ZTK_AT(ZTKF_ELLIPSE_ARC, style, 0);
ZTK_AT(ZTKF_ELLIPSE_ARC, center_x, 16);
ZTK_AT(ZTKF_ELLIPSE_ARC, center_y, 24);
ZTK_AT(ZTKF_ELLIPSE_ARC, radius_x, 32);
ZTK_AT(ZTKF_ELLIPSE_ARC, radius_y, 40);
ZTK_AT(ZTKF_ELLIPSE_ARC, direction, 48);
ZTK_AT(ZTKF_ELLIPSE_ARC, rotation_angle, 56);
ZTK_AT(ZTKF_ELLIPSE_ARC, start_angle, 64);
ZTK_AT(ZTKF_ELLIPSE_ARC, end_angle, 72);

ZTK_SIZE(ZTKF_CLOTHOID, 72);
ZTK_AT(ZTKF_CLOTHOID, style, 0);
ZTK_AT(ZTKF_CLOTHOID, base_x, 16);
ZTK_AT(ZTKF_CLOTHOID, base_y, 24);
ZTK_AT(ZTKF_CLOTHOID, parameter, 32);
ZTK_AT(ZTKF_CLOTHOID, direction, 40);
ZTK_AT(ZTKF_CLOTHOID, angle, 48);
ZTK_AT(ZTKF_CLOTHOID, start_length, 56);
ZTK_AT(ZTKF_CLOTHOID, end_length, 64);

// As long as ZTKTextFields but not interchangeable with it: font comes third here, so str starts
// at 12 instead of 8. It ends at 269, which still rounds up to 272, and from there on the offsets
// of both are the same.
ZTK_SIZE(ZTKF_TEXT, 336);
ZTK_AT(ZTKF_TEXT, layer, 0);
ZTK_AT(ZTKF_TEXT, color, 4);
ZTK_AT(ZTKF_TEXT, font, 8);
ZTK_AT(ZTKF_TEXT, str, 12);
ZTK_AT(ZTKF_TEXT, x, 272);
ZTK_AT(ZTKF_TEXT, y, 280);
ZTK_AT(ZTKF_TEXT, height, 288);
ZTK_AT(ZTKF_TEXT, width, 296);
ZTK_AT(ZTKF_TEXT, spacing, 304);
ZTK_AT(ZTKF_TEXT, angle, 312);
ZTK_AT(ZTKF_TEXT, slant, 320);
ZTK_AT(ZTKF_TEXT, base_point, 328);
ZTK_AT(ZTKF_TEXT, direction, 332);

// name has 260 bytes up to x at 264, enough for 256 bytes, a NUL and the padding.
ZTK_SIZE(ZTKF_SFIG_LOCATE, 304);
ZTK_AT(ZTKF_SFIG_LOCATE, layer, 0);
ZTK_AT(ZTKF_SFIG_LOCATE, name, 4);
ZTK_AT(ZTKF_SFIG_LOCATE, x, 264);
ZTK_AT(ZTKF_SFIG_LOCATE, y, 272);
ZTK_AT(ZTKF_SFIG_LOCATE, angle, 280);
ZTK_AT(ZTKF_SFIG_LOCATE, scale_x, 288);
ZTK_AT(ZTKF_SFIG_LOCATE, scale_y, 296);

// color_flag and color push name and the coordinates 8 bytes further than in ZTKF_SFIG_LOCATE. One
// scale instead of two makes up for it, so both end at 304.
ZTK_SIZE(ZTKF_EXTERNALLY_DEFINED_SYMBOL, 304);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_SYMBOL, layer, 0);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_SYMBOL, color_flag, 4);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_SYMBOL, color, 8);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_SYMBOL, name, 12);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_SYMBOL, x, 272);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_SYMBOL, y, 280);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_SYMBOL, angle, 288);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_SYMBOL, scale, 296);

// Made up of the shared groups: projections of 56 bytes at 48 and 104, arrows of 32 at 160 and
// 192, then the text group, 224 + 336 = 560. A change to one group therefore shows up here as
// well.
ZTK_SIZE(ZTKF_LINEAR_DIMENSION, 560);
ZTK_AT(ZTKF_LINEAR_DIMENSION, style, 0);
ZTK_AT(ZTKF_LINEAR_DIMENSION, dim_x1, 16);
ZTK_AT(ZTKF_LINEAR_DIMENSION, dim_y1, 24);
ZTK_AT(ZTKF_LINEAR_DIMENSION, dim_x2, 32);
ZTK_AT(ZTKF_LINEAR_DIMENSION, dim_y2, 40);
ZTK_AT(ZTKF_LINEAR_DIMENSION, projection1, 48);
ZTK_AT(ZTKF_LINEAR_DIMENSION, projection2, 104);
ZTK_AT(ZTKF_LINEAR_DIMENSION, arrow1, 160);
ZTK_AT(ZTKF_LINEAR_DIMENSION, arrow2, 192);
ZTK_AT(ZTKF_LINEAR_DIMENSION, text, 224);

// Five doubles after the style, one more than in the linear dimension, move every later group by
// 8: the text starts at 232 and ends at 568.
ZTK_SIZE(ZTKF_CURVE_DIMENSION, 568);
ZTK_AT(ZTKF_CURVE_DIMENSION, style, 0);
ZTK_AT(ZTKF_CURVE_DIMENSION, center_x, 16);
ZTK_AT(ZTKF_CURVE_DIMENSION, center_y, 24);
ZTK_AT(ZTKF_CURVE_DIMENSION, radius, 32);
ZTK_AT(ZTKF_CURVE_DIMENSION, start_angle, 40);
ZTK_AT(ZTKF_CURVE_DIMENSION, end_angle, 48);
ZTK_AT(ZTKF_CURVE_DIMENSION, projection1, 56);
ZTK_AT(ZTKF_CURVE_DIMENSION, projection2, 112);
ZTK_AT(ZTKF_CURVE_DIMENSION, arrow1, 168);
ZTK_AT(ZTKF_CURVE_DIMENSION, arrow2, 200);
ZTK_AT(ZTKF_CURVE_DIMENSION, text, 232);
// Because both names mean one type, the checks above cover the angular dimension too.
static_assert(std::is_same_v<ZTKF_ANGULAR_DIMENSION, ZTKF_CURVE_DIMENSION>, "one layout for both");

// One arrow and no projections: 48 + 32 = 80 for the text, and 80 + 336 = 416.
ZTK_SIZE(ZTKF_RADIUS_DIMENSION, 416);
ZTK_AT(ZTKF_RADIUS_DIMENSION, style, 0);
ZTK_AT(ZTKF_RADIUS_DIMENSION, dim_x1, 16);
ZTK_AT(ZTKF_RADIUS_DIMENSION, dim_y1, 24);
ZTK_AT(ZTKF_RADIUS_DIMENSION, dim_x2, 32);
ZTK_AT(ZTKF_RADIUS_DIMENSION, dim_y2, 40);
ZTK_AT(ZTKF_RADIUS_DIMENSION, arrow1, 48);
ZTK_AT(ZTKF_RADIUS_DIMENSION, text, 80);

// The second arrow adds 32 bytes to the radius layout, so the text moves from 80 to 112.
ZTK_SIZE(ZTKF_DIAMETER_DIMENSION, 448);
ZTK_AT(ZTKF_DIAMETER_DIMENSION, style, 0);
ZTK_AT(ZTKF_DIAMETER_DIMENSION, dim_x1, 16);
ZTK_AT(ZTKF_DIAMETER_DIMENSION, dim_y1, 24);
ZTK_AT(ZTKF_DIAMETER_DIMENSION, dim_x2, 32);
ZTK_AT(ZTKF_DIAMETER_DIMENSION, dim_y2, 40);
ZTK_AT(ZTKF_DIAMETER_DIMENSION, arrow1, 48);
ZTK_AT(ZTKF_DIAMETER_DIMENSION, arrow2, 80);
ZTK_AT(ZTKF_DIAMETER_DIMENSION, text, 112);

// Character fields need no alignment, so the texts follow each other every 257 bytes. The seventh
// ends at 1799 and year starts at 1800, the next multiple of 4. The last text ends at 2069 + 257 =
// 2326, and the size is rounded up to 2328.
ZTK_SIZE(ZTKF_ATTRIBUTE, 2328);
ZTK_AT(ZTKF_ATTRIBUTE, contract_purpose, 0);
ZTK_AT(ZTKF_ATTRIBUTE, contract_name, 257);
ZTK_AT(ZTKF_ATTRIBUTE, contract_type, 514);
ZTK_AT(ZTKF_ATTRIBUTE, title, 771);
ZTK_AT(ZTKF_ATTRIBUTE, drawing_number, 1028);
ZTK_AT(ZTKF_ATTRIBUTE, drawing_type, 1285);
ZTK_AT(ZTKF_ATTRIBUTE, revision, 1542);
ZTK_AT(ZTKF_ATTRIBUTE, year, 1800);
ZTK_AT(ZTKF_ATTRIBUTE, month, 1804);
ZTK_AT(ZTKF_ATTRIBUTE, day, 1808);
ZTK_AT(ZTKF_ATTRIBUTE, creator_name, 1812);
ZTK_AT(ZTKF_ATTRIBUTE, owner_name, 2069);

// ---- List-holding features (array layout) ----
ZTK_LIST_SIZE(ZTKF_POLYLINE, 60);
// Fields before the first array object have the same offset in every build, so they use the exact
// check.
ZTK_AT(ZTKF_POLYLINE, style, 0);
ZTK_AT(ZTKF_POLYLINE, number, 16);
ZTK_LIST_AT(ZTKF_POLYLINE, number, x, 20);
ZTK_LIST_AT(ZTKF_POLYLINE, x, y, 40);

// open_close stands before number, so the count and both arrays lie 4 bytes further than in
// ZTKF_POLYLINE.
ZTK_LIST_SIZE(ZTKF_SPLINE, 64);
ZTK_AT(ZTKF_SPLINE, style, 0);
ZTK_AT(ZTKF_SPLINE, open_close, 16);
ZTK_AT(ZTKF_SPLINE, number, 20);
ZTK_LIST_AT(ZTKF_SPLINE, number, x, 24);
ZTK_LIST_AT(ZTKF_SPLINE, x, y, 44);

// The two arrays end at 60, where the 4-byte arrow_code fits exactly in front of the double at 64.
ZTK_LIST_SIZE(ZTKF_LABEL, 408);
ZTK_AT(ZTKF_LABEL, style, 0);
ZTK_AT(ZTKF_LABEL, vertex_count, 16);
ZTK_LIST_AT(ZTKF_LABEL, vertex_count, x, 20);
ZTK_LIST_AT(ZTKF_LABEL, x, y, 40);
ZTK_LIST_AT(ZTKF_LABEL, y, arrow_code, 60);
ZTK_LIST_AT(ZTKF_LABEL, arrow_code, arrow_scale, 64);
ZTK_LIST_AT(ZTKF_LABEL, arrow_scale, text, 72);

// The arrays end at 60 as in ZTKF_LABEL, but a double follows, so center_x moves up to 64.
// arrow_code is followed by padding here: it starts at 88, and arrow_scale needs 96, not 92.
ZTK_LIST_SIZE(ZTKF_BALLOON, 440);
ZTK_AT(ZTKF_BALLOON, style, 0);
ZTK_AT(ZTKF_BALLOON, vertex_count, 16);
ZTK_LIST_AT(ZTKF_BALLOON, vertex_count, x, 20);
ZTK_LIST_AT(ZTKF_BALLOON, x, y, 40);
ZTK_LIST_AT(ZTKF_BALLOON, y, center_x, 64);
ZTK_LIST_AT(ZTKF_BALLOON, center_x, center_y, 72);
ZTK_LIST_AT(ZTKF_BALLOON, center_y, radius, 80);
ZTK_LIST_AT(ZTKF_BALLOON, radius, arrow_code, 88);
ZTK_LIST_AT(ZTKF_BALLOON, arrow_code, arrow_scale, 96);
ZTK_LIST_AT(ZTKF_BALLOON, arrow_scale, text, 104);

// boundary holds the only pointer and comes last. Its offset is a multiple of 8, so it is exact in
// a 64-bit build too and only the size differs.
ZTK_LIST_SIZE(ZTKF_EXTERNALLY_DEFINED_HATCH, 292);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_HATCH, layer, 0);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_HATCH, name, 4);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_HATCH, boundary, 264);

ZTK_LIST_SIZE(ZTKF_FILL_AREA_STYLE_COLOUR, 36);
ZTK_AT(ZTKF_FILL_AREA_STYLE_COLOUR, layer, 0);
ZTK_AT(ZTKF_FILL_AREA_STYLE_COLOUR, color, 4);
ZTK_AT(ZTKF_FILL_AREA_STYLE_COLOUR, boundary, 8);

// The gaps show fixed room for four patterns: 16 bytes for each group of 4-byte codes and 32 for
// each group of doubles. boundary ends at 184 + 28 = 212, and the doubles round the size up to
// 216.
ZTK_LIST_SIZE(ZTKF_FILL_AREA_STYLE_HATCHING, 216);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING, layer, 0);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING, pattern_count, 4);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING, color, 8);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING, type, 24);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING, line_width, 40);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING, start_x, 56);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING, start_y, 88);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING, spacing, 120);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING, angle, 152);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING, boundary, 184);

// boundary ends at 344 + 28 = 372, which is rounded up to 376 for the alignment of the doubles.
ZTK_LIST_SIZE(ZTKF_FILL_AREA_STYLE_TILES, 376);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, layer, 0);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, name, 4);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, color, 264);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, x, 272);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, y, 280);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, vector1_size, 288);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, vector1_angle, 296);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, vector2_size, 304);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, vector2_angle, 312);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, scale_x, 320);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, scale_y, 328);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, angle, 336);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES, boundary, 344);

// ---- Plain twins ----
ZTK_LIST_SIZE(ZTKF_POLYLINE_C, 28);
// Each of the two arrays shrinks from 20 bytes to a 4-byte pointer, so the plain twin is 32 bytes
// shorter: 60 becomes 28.
ZTK_AT(ZTKF_POLYLINE_C, style, 0);
ZTK_AT(ZTKF_POLYLINE_C, number, 16);
ZTK_LIST_AT(ZTKF_POLYLINE_C, number, x, 20);
ZTK_LIST_AT(ZTKF_POLYLINE_C, x, y, 24);

ZTK_LIST_SIZE(ZTKF_SPLINE_C, 32);
ZTK_AT(ZTKF_SPLINE_C, style, 0);
ZTK_AT(ZTKF_SPLINE_C, open_close, 16);
ZTK_AT(ZTKF_SPLINE_C, number, 20);
ZTK_LIST_AT(ZTKF_SPLINE_C, number, x, 24);
ZTK_LIST_AT(ZTKF_SPLINE_C, x, y, 28);

// The pointers end at 28 and arrow_code fills the gap up to 32, so no padding is needed: 40 + 336
// = 376.
ZTK_LIST_SIZE(ZTKF_LABEL_C, 376);
ZTK_AT(ZTKF_LABEL_C, style, 0);
ZTK_AT(ZTKF_LABEL_C, vertex_count, 16);
ZTK_LIST_AT(ZTKF_LABEL_C, vertex_count, x, 20);
ZTK_LIST_AT(ZTKF_LABEL_C, x, y, 24);
ZTK_LIST_AT(ZTKF_LABEL_C, y, arrow_code, 28);
ZTK_LIST_AT(ZTKF_LABEL_C, arrow_code, arrow_scale, 32);
ZTK_LIST_AT(ZTKF_LABEL_C, arrow_scale, text, 40);

// The second pointer ends at 28, and center_x moves up to 32. The padding is the same as in the
// array layout, so everything from center_x on lies exactly 32 bytes earlier.
ZTK_LIST_SIZE(ZTKF_BALLOON_C, 408);
ZTK_AT(ZTKF_BALLOON_C, style, 0);
ZTK_AT(ZTKF_BALLOON_C, vertex_count, 16);
ZTK_LIST_AT(ZTKF_BALLOON_C, vertex_count, x, 20);
ZTK_LIST_AT(ZTKF_BALLOON_C, x, y, 24);
ZTK_LIST_AT(ZTKF_BALLOON_C, y, center_x, 32);
ZTK_LIST_AT(ZTKF_BALLOON_C, center_x, center_y, 40);
ZTK_LIST_AT(ZTKF_BALLOON_C, center_y, radius, 48);
ZTK_LIST_AT(ZTKF_BALLOON_C, radius, arrow_code, 56);
ZTK_LIST_AT(ZTKF_BALLOON_C, arrow_code, arrow_scale, 64);
ZTK_LIST_AT(ZTKF_BALLOON_C, arrow_scale, text, 72);

// Same offsets as the array layout up to boundary; only the group at the end is shorter, 264 + 12
// = 276.
ZTK_LIST_SIZE(ZTKF_EXTERNALLY_DEFINED_HATCH_C, 276);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_HATCH_C, layer, 0);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_HATCH_C, name, 4);
ZTK_AT(ZTKF_EXTERNALLY_DEFINED_HATCH_C, boundary, 264);

ZTK_LIST_SIZE(ZTKF_FILL_AREA_STYLE_COLOUR_C, 20);
ZTK_AT(ZTKF_FILL_AREA_STYLE_COLOUR_C, layer, 0);
ZTK_AT(ZTKF_FILL_AREA_STYLE_COLOUR_C, color, 4);
ZTK_AT(ZTKF_FILL_AREA_STYLE_COLOUR_C, boundary, 8);

// Ends at 184 + 12 = 196, rounded up to 200, so the twin is still 16 bytes shorter than the array
// layout.
ZTK_LIST_SIZE(ZTKF_FILL_AREA_STYLE_HATCHING_C, 200);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING_C, layer, 0);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING_C, pattern_count, 4);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING_C, color, 8);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING_C, type, 24);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING_C, line_width, 40);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING_C, start_x, 56);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING_C, start_y, 88);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING_C, spacing, 120);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING_C, angle, 152);
ZTK_AT(ZTKF_FILL_AREA_STYLE_HATCHING_C, boundary, 184);

// Ends at 344 + 12 = 356, rounded up to 360.
ZTK_LIST_SIZE(ZTKF_FILL_AREA_STYLE_TILES_C, 360);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES_C, layer, 0);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES_C, name, 4);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES_C, color, 264);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES_C, x, 272);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES_C, angle, 336);
ZTK_AT(ZTKF_FILL_AREA_STYLE_TILES_C, boundary, 344);

// ---- Assemblies ----
ZTK_SIZE(ZTKA_SHEET, 276);
// width and height are 4 bytes each, as their offsets show, unlike the 8-byte measures of the
// features.
ZTK_AT(ZTKA_SHEET, name, 0);
ZTK_AT(ZTKA_SHEET, sheet_size, 260);
ZTK_AT(ZTKA_SHEET, orientation, 264);
ZTK_AT(ZTKA_SHEET, width, 268);
ZTK_AT(ZTKA_SHEET, height, 272);

ZTK_SIZE(ZTKA_SFIG_ORG, 264);
ZTK_AT(ZTKA_SFIG_ORG, name, 0);
ZTK_AT(ZTKA_SFIG_ORG, kind, 260);

// As long as ZTKStyleCodes but without a layer: color comes first and flag takes the last place,
// so one must not be passed for the other.
ZTK_SIZE(ZTKA_COMPOSITE_CURVE_ORG, 16);
ZTK_AT(ZTKA_COMPOSITE_CURVE_ORG, color, 0);
ZTK_AT(ZTKA_COMPOSITE_CURVE_ORG, type, 4);
ZTK_AT(ZTKA_COMPOSITE_CURVE_ORG, line_width, 8);
ZTK_AT(ZTKA_COMPOSITE_CURVE_ORG, flag, 12);

// ---- Table elements ----
ZTK_SIZE(ZTKT_LAYER, 264);
ZTK_AT(ZTKT_LAYER, name, 0);
ZTK_AT(ZTKT_LAYER, flag, 260);

// Nothing but characters, so there is no padding and the size is the bare 257; the layer entry
// above needs 264 because a 4-byte flag follows its name.
ZTK_SIZE(ZTKT_PREDEF_COLOUR, 257);
ZTK_AT(ZTKT_PREDEF_COLOUR, name, 0);

ZTK_SIZE(ZTKT_USER_COLOUR, 12);
ZTK_AT(ZTKT_USER_COLOUR, red, 0);
ZTK_AT(ZTKT_USER_COLOUR, green, 4);
ZTK_AT(ZTKT_USER_COLOUR, blue, 8);

ZTK_SIZE(ZTKT_PREDEF_LINETYPE, 257);
ZTK_AT(ZTKT_PREDEF_LINETYPE, name, 0);

// pitch runs from 264 to 328, 64 bytes or room for eight doubles, whatever the value of segment.
ZTK_SIZE(ZTKT_USER_LINETYPE, 328);
ZTK_AT(ZTKT_USER_LINETYPE, name, 0);
ZTK_AT(ZTKT_USER_LINETYPE, segment, 260);
ZTK_AT(ZTKT_USER_LINETYPE, pitch, 264);

ZTK_SIZE(ZTKT_LINE_WIDTH, 8);
ZTK_AT(ZTKT_LINE_WIDTH, width, 0);

ZTK_SIZE(ZTKT_TEXT_FONT, 257);
ZTK_AT(ZTKT_TEXT_FONT, name, 0);
