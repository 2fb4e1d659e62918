// Texts, symbols, splines, clothoids, dimensions, labels, balloons, hatches and fills written
// through the write exports read back through the read exports with their fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "readmap/read_fixture.h"
#include "writemap/write_fixture.h"
#include "ztk_ap202.h"

using readtest::Reader;

namespace {

// Each test fills feature structs, and RoundTrip writes them onto a sheet, closes the file,
// reopens it for reading and loads the sheet's features. The test then fetches them from reader_
// by position, in the order they were passed, and compares fields with the literals it wrote.
// SetUp must run first because the features refer to table entries by number, and composite curves
// must be written before RoundTrip opens the sheet. Structs travel as untyped pointers, so the
// type name and the struct have to agree at both ends.
constexpr double kTol = 1e-9;
// Anchors of texts are computed from the written placement, whose coordinates hold 6 decimals.
constexpr double kAnchorTol = 1e-6;
// The last code is the line width, which LinearDimension expects back as 4, so a change here has
// to be repeated there.
const ZTKStyleCodes kBase = {1, 1, 1, 4};

// snprintf cuts an overlong text and still terminates it. The array size is lost in the pointer,
// so field must really hold ZTK_TEXT_FIELD_SIZE characters.
void SetText(char* field, const char* text) { std::snprintf(field, ZTK_TEXT_FIELD_SIZE, "%s", text); }

// Only the string and the position vary between callers. The other values are repeated as literals
// in ExpectText, so change both together.
ZTKTextFields Text(const char* str, double x, double y) {
    ZTKTextFields t{};
    t.text_flag = 1;
    t.font = 1;
    SetText(t.str, str);
    t.text_x = x;
    t.text_y = y;
    t.text_height = 3.5;
    t.text_width = 2.5;
    t.text_spacing = 0.5;
    t.text_angle = 0.0;
    t.text_slant = 15.0;
    t.text_base_point = 2;
    t.text_direction = 1;
    return t;
}

// The position gets the wider tolerance and the sizes the narrow one. EXPECT rather than ASSERT
// lets one run report every field that differs.
void ExpectText(const ZTKTextFields& t, const char* str, double x, double y) {
    EXPECT_EQ(t.text_flag, 1);
    EXPECT_EQ(t.font, 1);
    EXPECT_STREQ(t.str, str);
    EXPECT_NEAR(t.text_x, x, kAnchorTol);
    EXPECT_NEAR(t.text_y, y, kAnchorTol);
    EXPECT_NEAR(t.text_height, 3.5, kTol);
    EXPECT_NEAR(t.text_spacing, 0.5, kTol);
    EXPECT_NEAR(t.text_slant, 15.0, kTol);
    EXPECT_EQ(t.text_base_point, 2);
    EXPECT_EQ(t.text_direction, 1);
}

// The last value is the scale, fixed at 1.0, which LinearDimension compares after reading.
ZTKArrowFields Arrow(int code, int side, double x, double y) { return ZTKArrowFields{code, side, x, y, 1.0}; }

// The leading 1 is the flag that marks the line as present. AngularDimension leaves its
// projections zeroed and expects the flag back as 0.
ZTKProjectionFields Projection(double x0, double y0, double x1, double y1, double x2, double y2) {
    return ZTKProjectionFields{1, x0, y0, x1, y1, x2, y2};
}

ZTKA_COMPOSITE_CURVE_ORG Curve() { return ZTKA_COMPOSITE_CURVE_ORG{1, 1, 4, 1}; }

// A closed composite curve: a full circle as two arcs.
void WriteBoundary(double cx, double cy, double r) {
    ZTKA_COMPOSITE_CURVE_ORG curve = Curve();
    // The arcs written next become segments of the curve begun here. A failing ASSERT leaves only
    // this helper, so the calling test carries on and reports later failures too.
    ASSERT_GT(writetest::Assembly(3, &curve), 0);
    // The arcs have to meet for the curve to close: with centre (0, 0) and radius 50 the first
    // runs from (50, 0) to (-50, 0) and the second from there back to (50, 0).
    ZTKF_ARC upper{kBase, cx, cy, r, 0, 0.0, 180.0};
    ZTKF_ARC lower{kBase, cx, cy, r, 0, 180.0, 360.0};
    ASSERT_GT(writetest::Feature("ARC", &upper), 0);
    ASSERT_GT(writetest::Feature("ARC", &lower), 0);
}

class ReadAnnotations : public ::testing::Test {
protected:
    // Leaves the file open for writing with its tables filled. The font must get number 1, because
    // the tests write font 1 in their texts.
    void SetUp() override {
        writetest::OpenWithTables("a.p21");
        ZTKT_TEXT_FONT font{};
        SetText(font.name, "GOTHIC");
        ASSERT_EQ(ZTKwrite_table_AP202(7, &font), 1);
    }
    // Writes the sheet with `features` (after whatever the test wrote before it), closes,
    // reopens for reading and reads the sheet's features, which must be of the written types.
    const std::vector<readtest::Read>& RoundTrip(std::initializer_list<std::pair<const char*, void*>> features) {
        // The sheet is begun after any composite curves, so the features that follow belong to it
        // and not to the last curve.
        ZTKA_SHEET sheet = writetest::Sheet("S", 3, 1);
        EXPECT_GT(writetest::Assembly(1, &sheet), 0);
        std::vector<std::string> types;
        for (const auto& [type, data] : features) {
            // EXPECT is used because ASSERT needs a function returning void, and this one returns
            // a reference. The type name is added to the failure message to show which feature was
            // refused.
            EXPECT_GT(writetest::Feature(type, data), 0) << type;
            types.push_back(type);
        }
        // The file must be closed before the reader opens the same name.
        EXPECT_EQ(ZTKclose_AP202(), 0);
        EXPECT_EQ(reader_.Open("a.p21"), 0);
        // Takes out the messages left by writing and opening, so that they are not mixed with
        // those of the reading.
        ztktest::PopAll();
        // The result must be 1 even when composite curves were written ahead of the sheet.
        EXPECT_EQ(reader_.Assembly(1), 1);
        const auto& read = reader_.Features();
        EXPECT_EQ(reader_.Types(), types) << readtest::Codes().size();
        if (reader_.Types() != types) reader_.Free();  // then At() fails the test instead of misreading
        return read;
    }
    // A type name that does not fit the struct behind data still compiles, since the pointer
    // carries no type.
    const std::vector<readtest::Read>& RoundTrip(const char* type, void* data) { return RoundTrip({{type, data}}); }
    // For tests with a single feature. S must be the struct that belongs to the type name given to
    // RoundTrip.
    template <class S>
    const S& Only() const {
        return reader_.At<S>(0);
    }
    // The features are freed while the file is still open, then it is closed. This also runs after
    // a test that stopped early, when the file may still be open for writing, and after RoundTrip
    // has already freed the features on a type mismatch.
    void TearDown() override {
        reader_.Free();
        ZTKclose_AP202();
    }
    Reader reader_;
};

TEST_F(ReadAnnotations, Text) {
    ZTKF_TEXT text{};
    text.layer = 1;
    text.color = 1;
    text.font = 1;
    // The apostrophe delimits strings in a STEP file and is doubled inside them, so this text
    // checks that quoting is applied on writing and undone on reading.
    SetText(text.str, "HELLO 'quoted'");
    text.x = 10.0;
    text.y = 20.0;
    text.height = 5.0;
    text.width = 3.0;
    text.spacing = 1.0;
    // With a turned text and base point 5, the anchor (10, 20) has to be recovered from a rotated
    // placement, which is why x and y are compared with kAnchorTol.
    text.angle = 30.0;
    text.slant = 10.0;
    text.base_point = 5;
    text.direction = 1;
    RoundTrip("TEXT", &text);
    const ZTKF_TEXT& t = Only<ZTKF_TEXT>();
    EXPECT_EQ(t.layer, 1);
    EXPECT_EQ(t.color, 1);
    EXPECT_EQ(t.font, 1);
    EXPECT_STREQ(t.str, "HELLO 'quoted'");
    EXPECT_NEAR(t.x, 10.0, kAnchorTol);
    EXPECT_NEAR(t.y, 20.0, kAnchorTol);
    EXPECT_NEAR(t.height, 5.0, kTol);
    EXPECT_NEAR(t.spacing, 1.0, kTol);
    EXPECT_NEAR(t.angle, 30.0, kTol);
    EXPECT_NEAR(t.slant, 10.0, kTol);
    EXPECT_EQ(t.base_point, 5);
    EXPECT_EQ(t.direction, 1);
}

TEST_F(ReadAnnotations, PointMarker) {
    // The values are positional: layer, colour, x, y, marker code, rotation, scale. Swapping the
    // last two would still compile.
    ZTKF_POINT_MARKER marker{1, 1, 5.0, 6.0, 4, 45.0, 2.0};
    RoundTrip("POINT_MARKER", &marker);
    const ZTKF_POINT_MARKER& m = Only<ZTKF_POINT_MARKER>();
    EXPECT_EQ(m.layer, 1);
    EXPECT_EQ(m.color, 1);
    EXPECT_NEAR(m.x, 5.0, kTol);
    EXPECT_NEAR(m.y, 6.0, kTol);
    EXPECT_EQ(m.marker_code, 4);
    EXPECT_NEAR(m.rotation_angle, 45.0, kTol);
    EXPECT_NEAR(m.scale, 2.0, kTol);
}

TEST_F(ReadAnnotations, ExternallyDefinedSymbolWithAndWithoutColour) {
    for (int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        // The first pass has left the file open for reading, so the second needs a fresh one with
        // tables and font. The fixture's own TearDown then runs once more at the end of the test.
        if (flag == 0) {
            TearDown();
            SetUp();
        }
        ZTKF_EXTERNALLY_DEFINED_SYMBOL symbol{};
        symbol.layer = 1;
        symbol.color_flag = flag;
        symbol.color = flag ? 1 : 0;
        SetText(symbol.name, "WELD");
        symbol.x = 1.0;
        symbol.y = 2.0;
        symbol.angle = 90.0;
        symbol.scale = 1.5;
        RoundTrip("EXTERNALLY_DEFINED_SYMBOL", &symbol);
        const auto& s = Only<ZTKF_EXTERNALLY_DEFINED_SYMBOL>();
        EXPECT_EQ(s.color_flag, flag);
        // An absent colour does not come back as written: with flag 0 the test writes colour 0 and
        // expects -1.
        EXPECT_EQ(s.color, flag ? 1 : -1);
        EXPECT_STREQ(s.name, "WELD");
        EXPECT_NEAR(s.angle, 90.0, kTol);
        EXPECT_NEAR(s.scale, 1.5, kTol);
    }
}

TEST_F(ReadAnnotations, SplineAndClothoid) {
    ZTKF_SPLINE spline;
    spline.style = kBase;
    spline.open_close = 1;
    spline.number = 4;
    // The y values are 0, 5, 10 and 15, hence the 15.0 expected at index 3. The number of points
    // added must equal spline.number.
    for (double v : {0.0, 10.0, 20.0, 30.0}) {
        spline.x.Add(v);
        spline.y.Add(v / 2);
    }
    ZTKF_CLOTHOID clothoid{kBase, 5.0, 5.0, 20.0, 1, 30.0, 0.0, 12.5};
    RoundTrip({{"SPLINE", &spline}, {"CLOTHOID", &clothoid}});
    const auto& s = reader_.At<ZTKF_SPLINE>(0);
    EXPECT_EQ(s.open_close, 1);
    // Stops the test before s.y[3] is read from a shorter spline.
    ASSERT_EQ(s.number, 4);
    EXPECT_NEAR(s.y[3], 15.0, kTol);
    const auto& c = reader_.At<ZTKF_CLOTHOID>(1);
    EXPECT_NEAR(c.base_x, 5.0, kTol);
    EXPECT_NEAR(c.parameter, 20.0, kTol);
    EXPECT_EQ(c.direction, 1);
    EXPECT_NEAR(c.angle, 30.0, kTol);
    EXPECT_NEAR(c.start_length, 0.0, kTol);
    EXPECT_NEAR(c.end_length, 12.5, kTol);
}

TEST_F(ReadAnnotations, LinearDimension) {
    ZTKF_LINEAR_DIMENSION d{};
    d.style = kBase;
    d.dim_x1 = 0.0;
    d.dim_y1 = 10.0;
    d.dim_x2 = 100.0;
    d.dim_y2 = 10.0;
    // The three points lie on one vertical line: it starts at y 0, goes on from y 2 and ends at y
    // 12, which is 2 beyond the dimension line at y 10.
    d.projection1 = Projection(0, 0, 0, 2, 0, 12);
    d.projection2 = Projection(100, 0, 100, 2, 100, 12);
    d.arrow1 = Arrow(6, 1, 0.0, 10.0);
    d.arrow2 = Arrow(6, 1, 100.0, 10.0);
    d.text = Text("100", 50.0, 12.0);
    RoundTrip("LINEAR_DIMENSION", &d);
    const auto& r = Only<ZTKF_LINEAR_DIMENSION>();
    EXPECT_EQ(r.style.layer, 1);
    EXPECT_EQ(r.style.line_width, 4);
    EXPECT_NEAR(r.dim_x2, 100.0, kTol);
    EXPECT_NEAR(r.dim_y2, 10.0, kTol);
    EXPECT_EQ(r.projection1.flag, 1);
    EXPECT_NEAR(r.projection1.x0, 0.0, kTol);
    EXPECT_NEAR(r.projection1.y2, 12.0, kTol);
    EXPECT_EQ(r.projection2.flag, 1);
    EXPECT_NEAR(r.projection2.x0, 100.0, kTol);
    EXPECT_EQ(r.arrow1.code, 6);
    EXPECT_EQ(r.arrow1.side, 1);
    EXPECT_EQ(r.arrow2.side, 1);
    EXPECT_NEAR(r.arrow2.x, 100.0, kTol);
    EXPECT_NEAR(r.arrow2.scale, 1.0, kTol);
    ExpectText(r.text, "100", 50.0, 12.0);
}

TEST_F(ReadAnnotations, AngularDimension) {
    ZTKF_ANGULAR_DIMENSION d{};
    d.style = kBase;
    d.center_x = 0.0;
    d.center_y = 0.0;
    d.radius = 20.0;
    d.start_angle = 0.0;
    d.end_angle = 90.0;
    // The arrows sit at the ends of the arc: radius 20 at 0 degrees gives (20, 0), and at 90
    // degrees gives (0, 20).
    d.arrow1 = Arrow(6, 1, 20.0, 0.0);
    d.arrow2 = Arrow(6, 1, 0.0, 20.0);
    d.text = Text("90", 15.0, 15.0);
    RoundTrip("ANGULAR_DIMENSION", &d);
    const auto& r = Only<ZTKF_ANGULAR_DIMENSION>();
    EXPECT_NEAR(r.radius, 20.0, kTol);
    EXPECT_NEAR(r.end_angle, 90.0, kTol);
    EXPECT_EQ(r.projection1.flag, 0);
    EXPECT_EQ(r.arrow1.side, 1);
    EXPECT_EQ(r.arrow2.side, 1);
    ExpectText(r.text, "90", 15.0, 15.0);
}

TEST_F(ReadAnnotations, RadiusAndDiameterDimensions) {
    ZTKF_RADIUS_DIMENSION radius{};
    radius.style = kBase;
    radius.dim_x1 = 0.0;
    radius.dim_y1 = 0.0;
    radius.dim_x2 = 10.0;
    radius.dim_y2 = 0.0;
    radius.arrow1 = Arrow(6, 1, 10.0, 0.0);
    radius.text = Text("R10", 5.0, 1.0);
    ZTKF_DIAMETER_DIMENSION diameter{};
    diameter.style = kBase;
    // The y coordinates stay 0 from the braces, so the line runs through the origin from -10 to
    // 10.
    diameter.dim_x1 = -10.0;
    diameter.dim_x2 = 10.0;
    diameter.arrow1 = Arrow(6, 1, -10.0, 0.0);
    diameter.arrow2 = Arrow(6, 1, 10.0, 0.0);
    diameter.text = Text("D20", 0.0, 1.0);
    RoundTrip({{"RADIUS_DIMENSION", &radius}, {"DIAMETER_DIMENSION", &diameter}});
    const auto& r = reader_.At<ZTKF_RADIUS_DIMENSION>(0);
    EXPECT_NEAR(r.dim_x2, 10.0, kTol);
    EXPECT_EQ(r.arrow1.code, 6);
    EXPECT_EQ(r.arrow1.side, 1);
    ExpectText(r.text, "R10", 5.0, 1.0);
    const auto& d = reader_.At<ZTKF_DIAMETER_DIMENSION>(1);
    EXPECT_NEAR(d.dim_x1, -10.0, kTol);
    EXPECT_EQ(d.arrow1.side, 1);
    EXPECT_EQ(d.arrow2.side, 1);
    ExpectText(d.text, "D20", 0.0, 1.0);
}

TEST_F(ReadAnnotations, LabelAndBalloon) {
    ZTKF_LABEL label;
    label.style = kBase;
    label.vertex_count = 3;
    // Only the first element names std::pair; the list's type is deduced from it and the other
    // braces convert to it.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 10.0}, {20.0, 10.0}}) {
        label.x.Add(x);
        label.y.Add(y);
    }
    label.arrow_code = 6;
    label.arrow_scale = 1.0;
    label.text = Text("NOTE", 22.0, 10.0);
    ZTKF_BALLOON balloon;
    balloon.style = kBase;
    balloon.vertex_count = 2;
    balloon.x.Add(50.0);
    balloon.y.Add(50.0);
    balloon.x.Add(60.0);
    balloon.y.Add(60.0);
    balloon.center_x = 65.0;
    balloon.center_y = 65.0;
    balloon.radius = 5.0;
    balloon.arrow_code = 7;
    balloon.arrow_scale = 1.0;
    balloon.text = Text("1", 65.0, 65.0);
    RoundTrip({{"LABEL", &label}, {"BALLOON", &balloon}});
    const auto& l = reader_.At<ZTKF_LABEL>(0);
    ASSERT_EQ(l.vertex_count, 3);
    // The count and the array are checked separately, because the indexing below relies on the
    // array's real size.
    ASSERT_EQ(l.x.GetSize(), 3);
    EXPECT_NEAR(l.x[0], 0.0, kTol);  // the arrow end first
    EXPECT_NEAR(l.x[2], 20.0, kTol);
    EXPECT_EQ(l.arrow_code, 6);
    ExpectText(l.text, "NOTE", 22.0, 10.0);
    const auto& b = reader_.At<ZTKF_BALLOON>(1);
    ASSERT_EQ(b.vertex_count, 2);
    EXPECT_NEAR(b.x[0], 50.0, kTol);
    EXPECT_NEAR(b.radius, 5.0, kTol);
    EXPECT_NEAR(b.center_x, 65.0, kTol);
    EXPECT_EQ(b.arrow_code, 7);
}

TEST_F(ReadAnnotations, HatchesAndFillsOverCompositeCurves) {
    WriteBoundary(0.0, 0.0, 50.0);   // number 1 on writing, 2 on reading
    WriteBoundary(0.0, 0.0, 10.0);   // the hole
    ZTKF_EXTERNALLY_DEFINED_HATCH hatch;
    hatch.layer = 1;
    SetText(hatch.name, "ANSI31");
    // Boundaries are given by the curve's number on writing, so these have to follow the order of
    // the WriteBoundary calls: 1 is the large circle and 2 the small one.
    hatch.boundary.out_id = 1;
    hatch.boundary.hole_count = 1;
    hatch.boundary.in_id.Add(2);
    ZTKF_FILL_AREA_STYLE_COLOUR colour;
    colour.layer = 1;
    colour.color = 1;
    colour.boundary.out_id = 1;
    colour.boundary.hole_count = 0;
    ZTKF_FILL_AREA_STYLE_HATCHING hatching;
    hatching.layer = 1;
    hatching.pattern_count = 2;
    // Start, spacing and angle depend on i, so exchanged patterns would be noticed: the second has
    // start x 1, spacing 3 and angle 135.
    for (int i = 0; i < 2; ++i) {
        hatching.color[i] = 1;
        hatching.type[i] = 1;
        hatching.line_width[i] = 4;
        hatching.start_x[i] = 1.0 * i;
        hatching.start_y[i] = 0.0;
        hatching.spacing[i] = 2.0 + i;
        hatching.angle[i] = 45.0 + 90.0 * i;
    }
    hatching.boundary.out_id = 1;
    hatching.boundary.hole_count = 0;
    ZTKF_FILL_AREA_STYLE_TILES tiles;
    tiles.layer = 1;
    SetText(tiles.name, "BRICK");
    tiles.color = 1;
    tiles.x = 0.0;
    tiles.y = 0.0;
    tiles.vector1_size = 10.0;
    tiles.vector1_angle = 0.0;
    tiles.vector2_size = 5.0;
    tiles.vector2_angle = 90.0;
    tiles.scale_x = 1.0;
    tiles.scale_y = 1.0;
    tiles.angle = 0.0;
    // The small circle, a hole for the hatch, is the outer boundary here, so one curve is
    // referenced in both roles.
    tiles.boundary.out_id = 2;
    tiles.boundary.hole_count = 0;
    RoundTrip({{"EXTERNALLY_DEFINED_HATCH", &hatch},
               {"FILL_AREA_STYLE_COLOUR", &colour},
               {"FILL_AREA_STYLE_HATCHING", &hatching},
               {"FILL_AREA_STYLE_TILES", &tiles}});
    const auto& h = reader_.At<ZTKF_EXTERNALLY_DEFINED_HATCH>(0);
    EXPECT_STREQ(h.name, "ANSI31");
    // Curve numbers come back one higher than written: outer 1 becomes 2, and hole 2 becomes 3.
    EXPECT_EQ(h.boundary.out_id, 2);
    ASSERT_EQ(h.boundary.hole_count, 1);
    ASSERT_EQ(h.boundary.in_id.GetSize(), 1);
    EXPECT_EQ(h.boundary.in_id[0], 3);
    const auto& c = reader_.At<ZTKF_FILL_AREA_STYLE_COLOUR>(1);
    EXPECT_EQ(c.color, 1);
    EXPECT_EQ(c.boundary.out_id, 2);
    EXPECT_EQ(c.boundary.hole_count, 0);
    const auto& g = reader_.At<ZTKF_FILL_AREA_STYLE_HATCHING>(2);
    ASSERT_EQ(g.pattern_count, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(g.color[i], 1);
        EXPECT_EQ(g.line_width[i], 4);
        EXPECT_NEAR(g.start_x[i], 1.0 * i, kTol);
        EXPECT_NEAR(g.spacing[i], 2.0 + i, kTol);
        EXPECT_NEAR(g.angle[i], 45.0 + 90.0 * i, kTol);
    }
    const auto& t = reader_.At<ZTKF_FILL_AREA_STYLE_TILES>(3);
    EXPECT_STREQ(t.name, "BRICK");
    EXPECT_EQ(t.color, 1);
    EXPECT_NEAR(t.vector1_size, 10.0, kTol);
    EXPECT_NEAR(t.vector2_size, 5.0, kTol);
    EXPECT_NEAR(t.vector2_angle, 90.0, kTol);
    EXPECT_NEAR(t.scale_y, 1.0, kTol);
    // The tiles were written with curve 2, which is 3 on reading.
    EXPECT_EQ(t.boundary.out_id, 3);
}

}  // namespace
