// A drawing with every table type and every feature kind, written through the exports: three
// subfigure definitions (one with callouts, a text, a marker and a nested placement), three
// composite curves (every segment kind; a hidden square and a triangle that the fills take as
// boundaries), and a sheet with every feature kind and the attribute block.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "support/test_support.h"
#include "writemap/test_callout_lines.h"
#include "ztk_ap202.h"

namespace everykind {

// The assembly numbers of the square and the triangle that the fills take as boundaries.
inline int g_square = 0;
inline int g_triangle = 0;

inline ZTKStyleCodes Style(int layer = 1, int colour = 1, int type = 1, int width = 4) {
    return ZTKStyleCodes{layer, colour, type, width};
}

inline void Name(char (&field)[ZTK_TEXT_FIELD_SIZE], const char* text) { std::snprintf(field, sizeof field, "%s", text); }

// The text group of a callout at (x, y).
inline ZTKTextFields Text(const char* str, double x, double y) {
    ZTKTextFields t = callouttest::TextGroup(1, str);
    t.text_x = x;
    t.text_y = y;
    return t;
}

inline ZTKArrowFields Arrow(int side, double x, double y) { return ZTKArrowFields{6, side, x, y, 2.0}; }

// A dimension along the line from (x1, y1) to (x2, y2): linear, radius or diameter.
template <class D>
inline D Straight(double x1, double y1, double x2, double y2, const char* text, double tx, double ty) {
    D d{};
    d.style = Style();
    d.dim_x1 = x1;
    d.dim_y1 = y1;
    d.dim_x2 = x2;
    d.dim_y2 = y2;
    d.text = Text(text, tx, ty);
    return d;
}

// A curve or angular dimension along the arc of centre (cx, cy) and radius r from 0 to 90 degrees,
// with an arrow at each end.
inline ZTKF_CURVE_DIMENSION Quarter(double cx, double cy, double r, const char* text, double tx, double ty) {
    ZTKF_CURVE_DIMENSION d{};
    d.style = Style();
    d.center_x = cx;
    d.center_y = cy;
    d.radius = r;
    d.start_angle = 0;
    d.end_angle = 90;
    d.arrow1 = Arrow(1, cx + r, cy);
    d.arrow2 = Arrow(1, cx, cy + r);
    d.text = Text(text, tx, ty);
    return d;
}

// The leader, arrow and text of a label or balloon.
template <class S>
inline void Leader(S& s, std::initializer_list<std::pair<double, double>> points, int arrowCode, const char* text,
            double tx, double ty) {
    s.style = Style();
    s.vertex_count = writetest::FillPoints(s.x, s.y, points);
    s.arrow_code = arrowCode;
    s.arrow_scale = 1;
    s.text = Text(text, tx, ty);
}

inline ZTKHoleFields Boundary(int out, std::initializer_list<int> holes) {
    ZTKHoleFields b{};
    b.out_id = out;
    for (int h : holes) b.in_id.Add(h);
    b.hole_count = static_cast<int>(holes.size());
    return b;
}

// Every call of the writing must succeed: a result below 0 fails the test with the messages left.
inline void Ok(const char* what, int result) {
    std::string messages;
    for (const ztktest::Popped& p : ztktest::PopAll()) messages += " [" + std::to_string(p.code) + " " + p.message + "]";
    EXPECT_GE(result, 0) << what << messages;
}

inline int Feature(const char* type, void* data) {
    char name[64];
    std::snprintf(name, sizeof name, "%s", type);
    const int r = ZTKwrite_next_feature_AP202(name, data);
    Ok(type, r);
    return r;
}

inline void WriteTables() {
    ZTKT_PREDEF_COLOUR black{}, red{};
    Name(black.name, "black");
    Name(red.name, "red");
    Ok("colour black", ZTKwrite_table_AP202(2, &black));
    Ok("colour red", ZTKwrite_table_AP202(2, &red));
    ZTKT_PREDEF_COLOUR brown{};
    Name(brown.name, "brown");
    Ok("colour brown", ZTKwrite_table_AP202(2, &brown));
    ZTKT_USER_COLOUR orange{200, 100, 50};
    Ok("user colour", ZTKwrite_table_AP202(3, &orange));
    ZTKT_PREDEF_LINETYPE continuous{}, dashed{};
    Name(continuous.name, "continuous");
    Name(dashed.name, "dashed");
    Ok("line type continuous", ZTKwrite_table_AP202(4, &continuous));
    Ok("line type dashed", ZTKwrite_table_AP202(4, &dashed));
    ZTKT_USER_LINETYPE dotDash{};
    Name(dotDash.name, "dot dash");
    dotDash.segment = 4;
    dotDash.pitch[0] = 5;
    dotDash.pitch[1] = 1;
    dotDash.pitch[2] = 0.5;
    dotDash.pitch[3] = 1;
    Ok("user line type", ZTKwrite_table_AP202(5, &dotDash));
    ZTKT_LINE_WIDTH width{0.35};
    Ok("width", ZTKwrite_table_AP202(6, &width));
    ZTKT_LAYER base{}, hidden{};
    Name(base.name, "BASE");
    base.flag = 1;
    Name(hidden.name, "HIDDEN");
    hidden.flag = 0;
    Ok("layer BASE", ZTKwrite_table_AP202(1, &base));
    Ok("layer HIDDEN", ZTKwrite_table_AP202(1, &hidden));
    ZTKT_TEXT_FONT font{};
    Name(font.name, "Mincho-0.8-0.2");
    Ok("font", ZTKwrite_table_AP202(7, &font));
}

inline void WriteSubfigure() {
    ZTKA_SFIG_ORG bolt{};
    Name(bolt.name, "BOLT");
    bolt.kind = 2;
    Ok("subfigure", ZTKwrite_assembly_name_AP202(2, &bolt));
    ZTKF_CIRCLE head{Style(), 0, 0, 4};
    ZTKF_LINE shank{Style(), 0, -4, 0, -20};
    Feature("CIRCLE", &head);
    Feature("LINE", &shank);

    // A drawing part, which may be placed inside another definition and more than once.
    ZTKA_SFIG_ORG pin{};
    Name(pin.name, "PIN");
    pin.kind = 4;
    Ok("subfigure 2", ZTKwrite_assembly_name_AP202(2, &pin));
    ZTKF_CIRCLE pinHead{Style(), 0, 0, 1};
    Feature("CIRCLE", &pinHead);

    // A third definition with callouts, a text, a marker and a placement of the first one: its
    // callouts carry no styled items, and every part is referenced from the representation.
    ZTKA_SFIG_ORG plate{};
    Name(plate.name, "PLATE");
    plate.kind = 1;
    Ok("subfigure 3", ZTKwrite_assembly_name_AP202(2, &plate));
    auto width = Straight<ZTKF_LINEAR_DIMENSION>(0, 0, 40, 0, "40", 20, 2);
    width.style.color = 10;
    width.arrow1 = Arrow(1, 0, 0);
    width.arrow2 = Arrow(1, 40, 0);
    Feature("LINEAR_DIMENSION", &width);
    ZTKF_LABEL note{};
    Leader(note, {{0, 10}, {10, 20}}, 1, "NOTE", 12, 20);
    Feature("LABEL", &note);
    ZTKF_BALLOON item{};
    Leader(item, {{40, 10}, {50, 20}}, 2, "2", 55, 20);
    item.center_x = 55;
    item.center_y = 20;
    item.radius = 5;
    Feature("BALLOON", &item);
    ZTKF_TEXT caption{1, 10, 1, "PLATE", 0, -10, 5, 25, 0, 0, 0, 5, 2};
    Feature("TEXT", &caption);
    ZTKF_POINT_MARKER centre{1, 10, 20, 10, 1, 0, 2};
    Feature("POINT_MARKER", &centre);
    ZTKF_SFIG_LOCATE pinInPlate{0, "PIN", 20, 10, 0, 1, 1};
    Feature("SFIG_LOCATE", &pinInPlate);
}

// Composite curve 1: an arc, an elliptic arc, a polyline, a spline and a clothoid; composite
// curve 2, hidden: a closed square that the fills take as their outer boundary; composite curve 3:
// a triangle inside it, the hole.
inline void WriteCompositeCurves() {
    ZTKA_COMPOSITE_CURVE_ORG first{1, 1, 4, 1};
    Ok("composite curve 1", ZTKwrite_assembly_name_AP202(3, &first));
    ZTKF_ARC arc{Style(), 0, 0, 10, 0, 0, 90};
    Feature("ARC", &arc);
    ZTKF_ELLIPSE_ARC ellipseArc{Style(), 0, 20, 10, 5, 0, 0, 270, 360};
    Feature("ELLIPSE_ARC", &ellipseArc);
    ZTKF_POLYLINE polyline = writetest::Polyline({{10, 20}, {20, 20}, {20, 30}});
    Feature("POLYLINE", &polyline);
    ZTKF_SPLINE spline = writetest::Spline(1, {{20, 30}, {25, 35}, {30, 30}, {35, 35}});
    Feature("SPLINE", &spline);
    ZTKF_CLOTHOID clothoid{Style(), 35, 35, 20, 0, 0, 0, 10};
    Feature("CLOTHOID", &clothoid);

    ZTKA_COMPOSITE_CURVE_ORG square{2, 2, 4, 0};
    g_square = ZTKwrite_assembly_name_AP202(3, &square);
    Ok("composite curve 2", g_square);
    ZTKF_POLYLINE outline = writetest::Polyline({{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}});
    Feature("POLYLINE", &outline);

    ZTKA_COMPOSITE_CURVE_ORG triangle{1, 1, 4, 1};
    g_triangle = ZTKwrite_assembly_name_AP202(3, &triangle);
    Ok("composite curve 3", g_triangle);
    ZTKF_POLYLINE hole = writetest::Polyline({{120, 120}, {140, 120}, {140, 140}, {120, 120}});
    Feature("POLYLINE", &hole);
}

inline void WriteSheetFeatures() {
    ZTKA_SHEET sheet{};
    Name(sheet.name, "EVERY KIND");
    sheet.sheet_size = 3;
    sheet.orientation = 1;
    Ok("sheet", ZTKwrite_assembly_name_AP202(1, &sheet));

    ZTKF_LINE line{Style(), 10, 10, 410, 10};
    Feature("LINE", &line);
    ZTKF_TEXT text{1, 1, 1, "TEXT", 300, 250, 5, 35, 0.5, 10, 5, 1, 1};
    Feature("TEXT", &text);
    ZTKF_CIRCLE circle{Style(1, 17), 100, 100, 15};
    Feature("CIRCLE", &circle);
    ZTKF_POINT_MARKER marker{1, 1, 380, 250, 4, 30, 1};
    Feature("POINT_MARKER", &marker);
    ZTKF_ARC arc{Style(1, 1, 17), 200, 100, 30, 0, 0, 90};
    Feature("ARC", &arc);
    ZTKF_ELLIPSE ellipse{Style(2, 2, 2), 300, 150, 40, 20, 30};
    Feature("ELLIPSE", &ellipse);
    ZTKF_ELLIPSE_ARC ellipseArc{Style(), 300, 60, 40, 20, 1, 0, 45, 270};
    Feature("ELLIPSE_ARC", &ellipseArc);
    ZTKF_POLYLINE polyline = writetest::Polyline({{20, 240}, {30, 250}, {40, 240}});
    Feature("POLYLINE", &polyline);
    ZTKF_SPLINE spline = writetest::Spline(0, {{100, 240}, {110, 260}, {120, 240}, {100, 240}});
    Feature("SPLINE", &spline);
    ZTKF_CLOTHOID clothoid{Style(), 200, 240, 50, 1, 15, 5, 40};
    Feature("CLOTHOID", &clothoid);
    ZTKF_SFIG_LOCATE bolt{1, "BOLT", 150, 150, 90, 1, 1};
    Feature("SFIG_LOCATE", &bolt);
    ZTKF_SFIG_LOCATE plate{1, "PLATE", 250, 150, 0, 2, 1};
    Feature("SFIG_LOCATE", &plate);
    ZTKF_SFIG_LOCATE pin{1, "PIN", 350, 150, 45, 1, 1};
    Feature("SFIG_LOCATE", &pin);
    ZTKF_EXTERNALLY_DEFINED_SYMBOL symbol{1, 1, 1, "datum", 390, 250, 0, 1};
    Feature("EXTERNALLY_DEFINED_SYMBOL", &symbol);

    auto linear = Straight<ZTKF_LINEAR_DIMENSION>(0, 300, 100, 300, "100", 50, 302);
    linear.projection1 = ZTKProjectionFields{1, 0, 280, 0, 282, 0, 302};
    linear.projection2 = ZTKProjectionFields{1, 100, 280, 100, 282, 100, 302};
    linear.arrow1 = Arrow(1, 0, 300);
    linear.arrow2 = Arrow(1, 100, 300);
    Feature("LINEAR_DIMENSION", &linear);
    ZTKF_CURVE_DIMENSION curve = Quarter(200, 100, 40, "63", 230, 130);
    Feature("CURVE_DIMENSION", &curve);
    ZTKF_ANGULAR_DIMENSION angular = Quarter(300, 300, 20, "90", 320, 320);
    angular.projection1 = ZTKProjectionFields{1, 302, 300, 305, 300, 322, 300};
    angular.projection2 = ZTKProjectionFields{1, 300, 302, 300, 305, 300, 322};
    Feature("ANGULAR_DIMENSION", &angular);
    auto radius = Straight<ZTKF_RADIUS_DIMENSION>(100, 100, 115, 100, "R15", 108, 102);
    radius.arrow1 = Arrow(1, 115, 100);
    Feature("RADIUS_DIMENSION", &radius);
    auto diameter = Straight<ZTKF_DIAMETER_DIMENSION>(85, 100, 115, 100, "D30", 100, 92);
    diameter.arrow1 = Arrow(1, 85, 100);
    diameter.arrow2 = Arrow(1, 115, 100);
    Feature("DIAMETER_DIMENSION", &diameter);
    ZTKF_LABEL label{};
    Leader(label, {{50, 50}, {60, 60}, {70, 60}}, 6, "LABEL", 75, 60);
    Feature("LABEL", &label);
    ZTKF_BALLOON balloon{};
    Leader(balloon, {{60, 30}, {70, 40}, {80, 40}}, 6, "1", 85, 40);
    balloon.center_x = 85;
    balloon.center_y = 40;
    balloon.radius = 5;
    Feature("BALLOON", &balloon);

    ZTKF_EXTERNALLY_DEFINED_HATCH hatch{};
    hatch.layer = 1;
    Name(hatch.name, "ANSI31");
    hatch.boundary = Boundary(g_square, {g_triangle});
    Feature("EXTERNALLY_DEFINED_HATCH", &hatch);

    ZTKF_FILL_AREA_STYLE_COLOUR colour{};
    colour.layer = 1;
    colour.color = 2;
    colour.boundary = Boundary(g_square, {});
    Feature("FILL_AREA_STYLE_COLOUR", &colour);

    ZTKF_FILL_AREA_STYLE_HATCHING hatching{};
    hatching.layer = 1;
    hatching.pattern_count = 2;
    for (int i = 0; i < 2; ++i) {
        hatching.color[i] = 1;
        hatching.type[i] = 1;
        hatching.line_width[i] = 4;
        hatching.start_x[i] = 100;
        hatching.start_y[i] = 100;
    }
    hatching.spacing[0] = 2;
    hatching.spacing[1] = 3;
    hatching.angle[0] = 45;
    hatching.angle[1] = 135;
    hatching.boundary = Boundary(g_square, {g_triangle});
    Feature("FILL_AREA_STYLE_HATCHING", &hatching);

    ZTKF_FILL_AREA_STYLE_TILES tiles{};
    tiles.layer = 1;
    Name(tiles.name, "brick");
    tiles.color = 1;
    tiles.x = 100;
    tiles.y = 100;
    tiles.vector1_size = 5;
    tiles.vector2_size = 3;
    tiles.vector2_angle = 90;
    tiles.scale_x = 1;
    tiles.scale_y = 1;
    tiles.boundary = Boundary(g_square, {});
    Feature("FILL_AREA_STYLE_TILES", &tiles);

    ZTKF_ATTRIBUTE attribute = {"manufacture", "C-100", "order", "Every kind", "D-0001", "part",
                                "A",           2024,    4,       1,            "designer", "works"};
    Feature("ATTRIBUTE", &attribute);
}

// Writes the drawing into `path` in the open mode given (0 "ambi_mode", 1 "feature_mode", 2
// "AP202_mode").
inline void WriteDrawing(const char* path, int mode) {
    char file[64];
    std::snprintf(file, sizeof file, "%s", path);
    char author[257] = "author", organization[257] = "organization", system[257] = "system", unused[257] = "";
    ASSERT_EQ(ZTKopen_AP202(file, 1, 0.01, 0.001, 0.0, 2, mode, author, organization, system, unused), 0);
    ztktest::PopAll();
    WriteTables();
    WriteSubfigure();
    WriteCompositeCurves();
    WriteSheetFeatures();
    ASSERT_EQ(ZTKclose_AP202(), 0);
}

}  // namespace everykind
