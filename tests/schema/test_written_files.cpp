// A drawing with every table type and every feature kind, written through the exports and read
// back: the conformance check must find exactly what the written entities are known to give, and
// every written instance line must load as one record of its id.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/open_info.h"
#include "p21/instance_table.h"
#include "p21/p21_string_grammar.h"
#include "p21/reader.h"
#include "readmap/read_fixture.h"
#include "readmap/read_manager.h"
#include "schema/schema_records.h"
#include "support/test_support.h"
#include "tables/table_manager.h"
#include "writemap/test_callout_lines.h"
#include "ztk_ap202.h"

namespace {

using schematest::Finding;

const char kFile[] = "every_kind.p21";

// The assembly numbers of the square and the triangle that the fills take as boundaries.
int g_square = 0;
int g_triangle = 0;

ZTKStyleCodes Style(int layer = 1, int colour = 1, int type = 1, int width = 4) {
    return ZTKStyleCodes{layer, colour, type, width};
}

void Name(char (&field)[ZTK_TEXT_FIELD_SIZE], const char* text) { std::snprintf(field, sizeof field, "%s", text); }

// The text group of a callout at (x, y).
ZTKTextFields Text(const char* str, double x, double y) {
    ZTKTextFields t = callouttest::TextGroup(1, str);
    t.text_x = x;
    t.text_y = y;
    return t;
}

ZTKArrowFields Arrow(int side, double x, double y) { return ZTKArrowFields{6, side, x, y, 2.0}; }

// A dimension along the line from (x1, y1) to (x2, y2): linear, radius or diameter.
template <class D>
D Straight(double x1, double y1, double x2, double y2, const char* text, double tx, double ty) {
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
ZTKF_CURVE_DIMENSION Quarter(double cx, double cy, double r, const char* text, double tx, double ty) {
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
void Leader(S& s, std::initializer_list<std::pair<double, double>> points, int arrowCode, const char* text,
            double tx, double ty) {
    s.style = Style();
    s.vertex_count = writetest::FillPoints(s.x, s.y, points);
    s.arrow_code = arrowCode;
    s.arrow_scale = 1;
    s.text = Text(text, tx, ty);
}

ZTKHoleFields Boundary(int out, std::initializer_list<int> holes) {
    ZTKHoleFields b{};
    b.out_id = out;
    for (int h : holes) b.in_id.Add(h);
    b.hole_count = static_cast<int>(holes.size());
    return b;
}

// Every call of the writing must succeed: a result below 0 fails the test with the messages left.
void Ok(const char* what, int result) {
    std::string messages;
    for (const ztktest::Popped& p : ztktest::PopAll()) messages += " [" + std::to_string(p.code) + " " + p.message + "]";
    EXPECT_GE(result, 0) << what << messages;
}

int Feature(const char* type, void* data) {
    char name[64];
    std::snprintf(name, sizeof name, "%s", type);
    const int r = ZTKwrite_next_feature_AP202(name, data);
    Ok(type, r);
    return r;
}

void WriteTables() {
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

void WriteSubfigure() {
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
void WriteCompositeCurves() {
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

void WriteSheetFeatures() {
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
void WriteDrawing(const char* path, int mode) {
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

bool IsSchemaFinding(int code) { return code >= 50001 && code <= 57001; }

// The findings of the conformance check when the file is opened for reading, oldest first. The
// open records no other code than `notices`.
std::vector<Finding> OpenFindings(const char* path, const std::vector<int>& notices = {}) {
    char file[64];
    std::snprintf(file, sizeof file, "%s", path);
    char t[4][300] = {};
    EXPECT_EQ(ZTKopen_AP202(file, 0, 0.01, 0.001, 0.0, 2, 2, t[0], t[1], t[2], t[3]), 0);
    std::vector<ztktest::Popped> popped = ztktest::PopAll();
    ZTKclose_AP202();
    std::vector<Finding> out;
    std::vector<int> others;
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) {
        if (IsSchemaFinding(it->code)) {
            out.push_back(Finding{-it->code, it->name, it->message});
        } else {
            others.push_back(-it->code);
        }
    }
    EXPECT_EQ(others, notices) << path;
    return out;
}

// One instance as the file's text holds it: entity name ("ZTK_COMPLEX_INSTANCE" for a list of
// partial entities) and the parameter text, its lines joined.
struct WrittenInstance {
    std::string name;
    std::string params;
    bool operator==(const WrittenInstance& o) const { return name == o.name && params == o.params; }
};

// The instances of the data section, by id, cut out of the text independently of the reader:
// every instance starts a line with "#id=" and ends with the first line that ends in ";".
std::map<int, WrittenInstance> WrittenInstances(const char* path, int* lines) {
    std::string text;
    for (char c : ztktest::ReadFile(path)) {
        if (c != '\r') text += c;
    }
    std::map<int, WrittenInstance> out;
    *lines = 0;
    std::size_t at = text.find("\nDATA;\n");
    const std::size_t end = text.find("\nENDSEC;\nEND-ISO-10303-21;", at);
    if (at == std::string::npos || end == std::string::npos) return out;
    at += 7;
    while (at < end + 1) {
        const std::size_t eq = text.find('=', at);
        const std::size_t stop = text.find(";\n", at);
        if (text[at] != '#' || eq == std::string::npos || stop == std::string::npos) {
            ADD_FAILURE() << "not an instance at: " << text.substr(at, 40);
            break;
        }
        const int id = std::stoi(text.substr(at + 1, eq - at - 1));
        std::string body;
        for (std::size_t i = eq + 1; i < stop; ++i) {
            if (text[i] != '\n') body += text[i];
        }
        const std::size_t open = body.find('(');
        WrittenInstance w{open == 0 ? ztk::ZTK_COMPLEX_INSTANCE : body.substr(0, open), body.substr(open)};
        EXPECT_TRUE(out.emplace(id, w).second) << "id #" << id << " written twice";
        ++*lines;
        at = stop + 2;
    }
    return out;
}

void WriteOnce() {
    static bool written = false;
    if (!written) WriteDrawing(kFile, 2);
    written = true;
}

const char kComplex[] = "ZTK_COMPLEX_INSTANCE";

// Every finding of the conformance check on the drawing, and why each is what the written
// entities give:
// - CLOTHOID is not in the dictionary: each CLOTHOID record is reported, each reference to one
//   (the TRIMMED_CURVE over it) too, and its placement, which only the CLOTHOID references, is
//   never marked as referenced;
// - the styled item of a visible composite curve is on no layer and in no item list, so nothing
//   references it (a hidden one is listed by the INVISIBILITY of hidden curves).
// Nothing else: every other written instance has the attribute count, kinds and reference types
// of its entity, and is referenced or of an exempt entity.
std::vector<Finding> KnownFindings() {
    const struct {
        int code;
        int id;
        const char* name;
        const char* text;
    } rows[] = {
        // Composite curve 1: the clothoid segment.
        {-54001, 2010, "CLOTHOID", ""},
        {-53001, 2020, "TRIMMED_CURVE", "2010"},
        // The clothoid on the sheet.
        {-54001, 3030, "CLOTHOID", ""},
        {-53001, 3040, "TRIMMED_CURVE", "3030"},
        // Second pass, in file order.
        {-57001, 2000, "AXIS2_PLACEMENT_2D", ""},
        {-57001, 2070, kComplex, ""},  // styled item of composite curve 1
        {-57001, 2280, kComplex, ""},  // styled item of composite curve 3
        {-57001, 3020, "AXIS2_PLACEMENT_2D", ""},
    };
    std::vector<Finding> out;
    for (const auto& r : rows) out.push_back(schematest::F(r.code, r.id, r.name, r.text));
    return out;
}

TEST(WrittenFiles, SchemaFindingsOfEveryKindAreTheKnownOnes) {
    WriteOnce();
    EXPECT_EQ(OpenFindings(kFile), KnownFindings());
}

// Opens `file` for writing in `mode` with the tables that texts need: the colour black, one
// shown layer and one font.
void OpenWithTextTables(char* file, int mode, const char* layerName, const char* fontName) {
    char empty[4][257] = {};
    ASSERT_EQ(ZTKopen_AP202(file, 1, 0.01, 0.001, 0.0, 2, mode, empty[0], empty[1], empty[2], empty[3]), 0);
    ZTKT_PREDEF_COLOUR black{};
    Name(black.name, "black");
    Ok("colour", ZTKwrite_table_AP202(2, &black));
    ZTKT_LAYER layer{};
    Name(layer.name, layerName);
    layer.flag = 1;
    Ok("layer", ZTKwrite_table_AP202(1, &layer));
    ZTKT_TEXT_FONT font{};
    Name(font.name, fontName);
    Ok("font", ZTKwrite_table_AP202(7, &font));
}

// The header writes the length unit #10 in modes 0 and 2; in mode 1 it is written just before
// the first line width, which refers to it, and not at all in a file without widths. (Reading a
// header in feature mode gives its notice.)
TEST(WrittenFiles, TheLengthUnitOfTheWidthFollowsTheMode) {
    WriteDrawing("mode0.p21", 0);
    EXPECT_EQ(OpenFindings("mode0.p21"), KnownFindings());

    WriteDrawing("mode1.p21", 1);
    EXPECT_EQ(OpenFindings("mode1.p21", {-10027}), KnownFindings());
    // The unit, once, and the first width's line right after it.
    const std::string text = ztktest::ReadFile("mode1.p21");
    const std::string unit = "#10=(\r\nLENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.)\r\n);\r\n";
    const std::size_t at = text.find(unit);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.find("#10="), at);
    EXPECT_EQ(text.find("#10="), text.rfind("#10="));
    const std::size_t width = text.find("=LENGTH_MEASURE_WITH_UNIT(");
    EXPECT_EQ(text.rfind("\r\n", width) + 2, at + unit.size());

    char file[64] = "nowidth.p21";
    OpenWithTextTables(file, 1, "BASE", "Mincho");
    ZTKA_SHEET sheet{};
    Name(sheet.name, "S");
    sheet.sheet_size = 3;
    Ok("sheet", ZTKwrite_assembly_name_AP202(1, &sheet));
    ZTKF_TEXT note{1, 1, 1, "no width", 10, 10, 5, 30, 0, 0, 0, 1, 1};
    Feature("TEXT", &note);
    ASSERT_EQ(ZTKclose_AP202(), 0);
    EXPECT_EQ(ztktest::ReadFile(file).find("#10="), std::string::npos);
    EXPECT_EQ(OpenFindings(file, {-10027}), std::vector<Finding>{});
}

// Every instance line written loads as one record of its id, with the entity name and the
// parameter text the line holds, into the instance table that an open for reading builds (table
// elements and assembly roots included, each accepted by its receiver). Returns the number of
// instances written.
int ExpectEveryInstanceLoads(const char* path) {
    int lines = 0;
    const std::map<int, WrittenInstance> written = WrittenInstances(path, &lines);

    char file[64];
    std::snprintf(file, sizeof file, "%s", path);
    ztk::ZTKOpenInfo info;
    info.SetForRead(file, 0, 0.01, 0.001, 0.0, 2, 2);
    ztk::ZTKInstanceIDC instances;
    ztk::ZTKTableManagerC tables(&info, &instances);
    ztk::ZTKReadAP202ManagerC readManager(&instances, &tables, &info);
    ztk::ZTKPart21ReaderC reader(&tables, &readManager, &info, &instances);
    EXPECT_EQ(reader.Load(file), 1) << path;

    std::map<int, WrittenInstance> loaded;
    for (const ztk::ZTKEntityDataC& record : instances.GetRecords()) {
        loaded.emplace(record.GetInstanceId(),
                       WrittenInstance{record.GetEntityName(), std::string(record.GetParamView())});
    }
    EXPECT_EQ(loaded.size(), written.size()) << path;
    for (const auto& [id, w] : written) {
        auto it = loaded.find(id);
        if (it == loaded.end()) {
            ADD_FAILURE() << path << ": #" << id << "=" << w.name << " is not in the instance table";
        } else {
            EXPECT_EQ(it->second, w) << path << ": #" << id << " loaded as " << it->second.name << it->second.params;
        }
    }
    ztktest::PopAll();
    return lines;
}

TEST(WrittenFiles, EveryWrittenInstanceLoadsAsItsRecord) {
    WriteOnce();
    EXPECT_GT(ExpectEveryInstanceLoads(kFile), 600);
}

// Texts that a Part 21 reader could take for something else: quotes, backslashes, a ";" at the
// end, comment marks, and CP932 text (written in its "\\X2\\" form). A free-size sheet without an
// attribute block: its drawing definition and revision omit their optional values. No line width
// is written.
TEST(WrittenFiles, TrickyTextsAndASheetWithoutAttributesLoadAndCheck) {
    char file[64] = "texts.p21";
    OpenWithTextTables(file, 2, ztktest::Cp932("\u56f3\u9762 ';").c_str(), "it's /* font */");
    ZTKA_SHEET sheet{};
    Name(sheet.name, "FREE ';");
    sheet.sheet_size = 9;
    sheet.width = 500;
    sheet.height = 300;
    Ok("sheet", ZTKwrite_assembly_name_AP202(1, &sheet));
    const std::string texts[] = {"a'b''c", "back\\slash\\", "ends;", "');", "/* not a comment */",
                                 ztktest::Cp932("\u65e5\u672c\u8a9e\u306e\u6587\u5b57")};
    double y = 10;
    for (const std::string& t : texts) {
        ZTKF_TEXT text{1, 1, 1, "", 10, y, 5, 30, 0, 0, 0, 1, 1};
        std::snprintf(text.str, sizeof text.str, "%s", t.c_str());
        Feature("TEXT", &text);
        y += 10;
    }
    ASSERT_EQ(ZTKclose_AP202(), 0);
    // Only the header's length unit is found: without a line width nothing refers to it.
    EXPECT_EQ(OpenFindings(file), std::vector<Finding>{schematest::F(-57001, 10, kComplex)});
    EXPECT_GT(ExpectEveryInstanceLoads(file), 50);
}

std::string Bytes(std::initializer_list<unsigned> bytes) {
    std::string s;
    for (unsigned b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// Caller texts that a writer could get wrong: every control byte, quotes and backslashes (and a
// text that looks like a directive), and lone CP932 lead bytes at the end and inside a text.
struct AwkwardText {
    std::string text;
    std::string readBack;  // a lone lead byte reads back as the ideographic space 0x81 0x40
};

std::vector<AwkwardText> AwkwardTexts() {
    std::string controls = "c";
    for (unsigned b = 1; b < 0x20; ++b) controls.push_back(static_cast<char>(b));
    controls += Bytes({0x7F}) + "e";
    const std::string quotes = "'it''s' \\ a\\\\b \\X2\\3042\\X0\\ '";
    const std::string drawing = ztktest::Cp932("\u56f3\u9762");
    const std::string space = Bytes({0x81, 0x40});
    return {
        {controls, controls},
        {quotes, quotes},
        {drawing + "\t" + Bytes({0x82}), drawing + "\t" + space},
        {Bytes({0x82}) + "1'" + Bytes({0xFD}) + "\r\n", space + "1'" + space + "\r\n"},
    };
}

// Every string of a written file, header and data section, is a valid string body (control
// bytes as \X2\00hh\X0\, no empty run), and each text reads back as the forms decided allow.
TEST(WrittenFiles, EveryStringFollowsTheGrammarAndTextsReadBack) {
    const std::vector<AwkwardText> t = AwkwardTexts();
    char file[64] = "it's.p21";
    char header[4][257] = {};
    for (int i = 0; i < 3; ++i) std::snprintf(header[i], sizeof header[i], "%s", t[static_cast<std::size_t>(i)].text.c_str());
    ASSERT_EQ(ZTKopen_AP202(file, 1, 0.01, 0.001, 0.0, 2, 2, header[0], header[1], header[2], header[3]), 0);
    ztktest::PopAll();
    ZTKT_PREDEF_COLOUR black{};
    Name(black.name, "black");
    Ok("colour", ZTKwrite_table_AP202(2, &black));
    ZTKT_PREDEF_LINETYPE continuous{};
    Name(continuous.name, "continuous");
    Ok("line type", ZTKwrite_table_AP202(4, &continuous));
    ZTKT_LINE_WIDTH width{0.35};
    Ok("width", ZTKwrite_table_AP202(6, &width));
    for (std::size_t i = 0; i < t.size(); ++i) {
        ZTKT_LAYER layer{};
        Name(layer.name, t[i].text.c_str());
        layer.flag = 1;
        Ok("layer", ZTKwrite_table_AP202(1, &layer));
    }
    ZTKT_USER_LINETYPE dashes{};
    Name(dashes.name, t[3].text.c_str());
    dashes.segment = 2;
    dashes.pitch[0] = 2;
    dashes.pitch[1] = 1;
    Ok("user line type", ZTKwrite_table_AP202(5, &dashes));
    ZTKT_TEXT_FONT font{};
    Name(font.name, t[0].text.c_str());
    Ok("font", ZTKwrite_table_AP202(7, &font));
    ZTKA_SHEET sheet{};
    Name(sheet.name, t[3].text.c_str());
    sheet.sheet_size = 3;
    Ok("sheet", ZTKwrite_assembly_name_AP202(1, &sheet));
    double y = 10;
    for (std::size_t i = 0; i < t.size(); ++i) {
        ZTKF_TEXT text{static_cast<int>(i) + 1, 1, 1, "", 10, y, 5, 30, 0, 0, 0, 1, 1};
        Name(text.str, t[i].text.c_str());
        Feature("TEXT", &text);
        y += 10;
    }
    ZTKF_LABEL label{};
    Leader(label, {{50, 50}, {60, 60}}, 1, "", 65, 60);
    Name(label.text.str, t[0].text.c_str());
    Feature("LABEL", &label);
    ZTKF_EXTERNALLY_DEFINED_SYMBOL symbol{1, 1, 1, "", 90, 90, 0, 1};
    Name(symbol.name, t[2].text.c_str());
    Feature("EXTERNALLY_DEFINED_SYMBOL", &symbol);
    ZTKF_LINE dashed{Style(1, 1, 17), 0, 0, 10, 0};
    Feature("LINE", &dashed);
    ASSERT_EQ(ZTKclose_AP202(), 0);

    std::string bad;
    const std::vector<std::string> strings = p21test::StringsOfFile(ztktest::ReadFile(file), &bad);
    EXPECT_EQ(bad, "");
    EXPECT_GT(strings.size(), 40u);
    for (const std::string& body : strings) EXPECT_TRUE(p21test::IsStringBody(body)) << "'" << body << "'";

    char read[4][300] = {};
    ASSERT_EQ(ZTKopen_AP202(file, 0, 0.01, 0.001, 0.0, 2, 2, read[0], read[1], read[2], read[3]), 0);
    for (const ztktest::Popped& p : ztktest::PopAll()) ADD_FAILURE() << "record " << p.code << " " << p.name;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read[i], t[static_cast<std::size_t>(i)].readBack) << "header text " << i;
    int end = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        ZTKT_LAYER layer{};
        EXPECT_EQ(ZTKread_table_AP202(1, &layer, &end), static_cast<int>(i) + 1);
        EXPECT_EQ(layer.name, t[i].readBack) << "layer " << i;
    }
    ZTKT_USER_LINETYPE dashesRead{};
    EXPECT_EQ(ZTKread_table_AP202(5, &dashesRead, &end), 17);
    EXPECT_EQ(dashesRead.name, t[3].readBack);
    ZTKT_TEXT_FONT fontRead{};
    EXPECT_EQ(ZTKread_table_AP202(7, &fontRead, &end), 1);
    EXPECT_EQ(fontRead.name, t[0].readBack);
    ZTKclose_AP202();

    readtest::Reader reader;
    ASSERT_EQ(reader.Open(file), 0);
    ASSERT_EQ(reader.Assembly(1), 1);
    reader.Features();
    ASSERT_EQ(reader.Types(), (std::vector<std::string>{"TEXT", "TEXT", "TEXT", "TEXT", "LABEL",
                                                        "EXTERNALLY_DEFINED_SYMBOL", "LINE"}));
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(reader.At<ZTKF_TEXT>(i).str, t[i].readBack) << "text " << i;
    EXPECT_EQ(reader.At<ZTKF_LABEL>(4).text.str, t[0].readBack);
    EXPECT_EQ(reader.At<ZTKF_EXTERNALLY_DEFINED_SYMBOL>(5).name, t[2].readBack);
}

}  // namespace
