// The assembly and geometry mappers with the annotation, callout and composite bodies, on
// crafted instances: sheet sizes, items passed over or refused, curve, fill and callout
// features with their codes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/errors.h"
#include "readmap/read_fixture.h"
#include "support/crafted_instances.h"

using readtest::CraftedDrawing;
using readtest::MappedItem;
using readtest::Prepared;

using ztktest::PendingCodes;

namespace {

// Each test writes drawing instances as text, loads them through Prepared, and then either reads
// an assembly with ReadAssemblyName or maps one instance by id with MapItem, comparing fields and
// pending codes. Sheet comes after the occurrences, because it writes the layer list from those
// added so far. Load must precede mapping, and where codes are compared, PendingCodes is called
// once after Load so that only later codes count. The Callout helper adds builders for dimension
// and leader elements and runs this same sequence in its Map.
const char kCurveKinds[] = "ANNOTATION_CURVE_OCCURRENCE()ANNOTATION_OCCURRENCE()";

// A curve occurrence over `curve` (one instance text) on the layer; the style is #60.
int CurveOccurrence(CraftedDrawing& d, const std::string& curve, bool layered = true) {
    // The curve instance is written first because the occurrence refers to its id. The returned id
    // is the occurrence's, which is what Sheet and MapItem take; the curve's own id is not kept.
    return d.Annotation(kCurveKinds, "' '", "#60", d.Raw(curve), layered);
}

// Returns the bare CIRCLE, centred on (1, 2), with no style or layer. Tests use it as a basis
// curve, wrap it in an occurrence, or map it unstyled to see it refused. std::to_string writes a
// radius of 5 as 5.000000, which keeps the decimal point that a Part 21 real needs.
int CircleCurve(CraftedDrawing& d, double r) {
    const int point = d.Raw("CARTESIAN_POINT(' ',(1.,2.))");
    const int placement = d.Raw("AXIS2_PLACEMENT_2D(' ',#" + std::to_string(point) + ",$)");
    return d.Raw("CIRCLE(' ',#" + std::to_string(placement) + "," + std::to_string(r) + ")");
}

std::string R(int id) { return CraftedDrawing::Ref(id); }

// The sheet's name selects size and orientation, while the PLANAR_BOX is checked against the named
// format or supplies the size itself. A3_horizontal with a 400 x 297 box still reports 420 x 297
// and leaves one -20035. A3_vertical expects the box as 297 x 420, so 420 x 297 differs on both
// axes and leaves two. FREE takes the box and drops the fraction, 500.9 giving 500. B5 is not
// recognised and gives -1, -1 and a zero size, without a code.
TEST(ReadBodies, SheetSizeOrientationAndSizeBox) {
    const struct {
        const char* name;
        double x, y;
        int size, orientation, width, height;
        std::vector<int> codes;  // oldest first
    } cases[] = {
        {"A3_horizontal", 420, 297, 3, 1, 420, 297, {}},
        {"A3_horizontal", 400, 297, 3, 1, 420, 297, {-20035}},
        {"A3_vertical", 297, 420, 3, 0, 420, 297, {}},
        {"A3_vertical", 420, 297, 3, 0, 420, 297, {-20035, -20035}},
        {"FREE", 500.9, 300.2, 9, 0, 500, 300, {}},
        {"A0_FREE", 841, 1189, 0, -1, 1189, 841, {}},
        {"FREE_A2", 10, 20, 9, 0, 10, 20, {}},
        {"B5", 10, 20, -1, -1, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CraftedDrawing d;
        // The Line call is an argument, so its occurrence is already on the layer list when Sheet
        // writes that list.
        d.Sheet({d.Line(0)}, c.name);
        const int origin = d.Raw("CARTESIAN_POINT(' ',(0.,0.))");
        const int place = d.Raw("AXIS2_PLACEMENT_2D(' '," + R(origin) + ",$)");
        const int box = d.Raw("PLANAR_BOX(' '," + std::to_string(c.x) + "," + std::to_string(c.y) + "," + R(place) + ")");
        // PRESENTATION_SIZE ties the box to the sheet revision, whose id exists only once Sheet
        // has run, so the box instances come after it.
        d.Raw("PRESENTATION_SIZE(" + R(d.SheetRevision()) + "," + R(box) + ")");
        Prepared p;
        ASSERT_EQ(p.Load(d), 1);
        // Takes out whatever the load left pending; otherwise those codes would be compared with
        // the case's own.
        PendingCodes();
        void* data = nullptr;
        int end = 0, id = 0;
        ASSERT_EQ(p.reads.ReadAssemblyName(1, data, &end, &id), 1);
        const auto& sheet = *static_cast<const ZTKA_SHEET*>(data);
        EXPECT_EQ(sheet.sheet_size, c.size);
        EXPECT_EQ(sheet.orientation, c.orientation);
        EXPECT_EQ(sheet.width, c.width);
        EXPECT_EQ(sheet.height, c.height);
        std::vector<int> codes = PendingCodes();
        EXPECT_EQ(codes, c.codes);
        // The structure is released last because sheet is a reference into it.
        ztk::ZTKReleaseAssembly(1, data);
    }
}

// Separates two ways of yielding no feature. The structured dimension callout is passed over
// silently, both directly and through its styled item, while a circle without an occurrence and an
// instance of unknown types each leave -54000.
TEST(ReadBodies, ItemsPassedOverOrRefused) {
    CraftedDrawing d;
    const int structured = d.Raw(
        "(DIMENSION_CURVE_DIRECTED_CALLOUT()DRAUGHTING_CALLOUT(())STRUCTURED_DIMENSION_CALLOUT()"
        "GEOMETRIC_REPRESENTATION_ITEM()REPRESENTATION_ITEM(' '))");
    const int wrapped = d.Raw("STYLED_ITEM(' ',(#60)," + R(structured) + ")");
    const int plainCircle = CircleCurve(d, 5);
    const int unknown = d.Raw("(FOO()BAR())");
    d.Sheet({wrapped, plainCircle, unknown});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    PendingCodes();
    const struct {
        int id;
        std::vector<int> codes;
    } cases[] = {{wrapped, {}}, {structured, {}}, {plainCircle, {-54000}}, {unknown, {-54000}}};
    for (const auto& c : cases) {
        MappedItem m;
        readtest::MapItem(p, c.id, &m);
        EXPECT_EQ(m.data, nullptr) << c.id;
        // MapItem starts the name as "?" and GetFeature overwrites it. An empty name therefore
        // shows that MapFeature returned true and GetFeature ran, even though no data came back.
        EXPECT_EQ(m.name, "") << c.id;
        EXPECT_EQ(PendingCodes(), c.codes) << c.id;
    }
}

TEST(ReadBodies, CurveOccurrences) {
    CraftedDrawing d;
    const int circle = CircleCurve(d, 10);
    // The trim runs from 0 to pi/2 in radians with the sense .F.; the mapped arc has angles 0 and
    // 90 in degrees and direction 1.
    const int arcF = CurveOccurrence(
        d, "TRIMMED_CURVE(' '," + R(circle) + ",(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.5707963267949)),.F.,.PARAMETER.)");
    const int p0 = d.Raw("CARTESIAN_POINT(' ',(0.,0.))");
    const int dir = d.Raw("DIRECTION(' ',(1.,0.))");
    const int vec = d.Raw("VECTOR(' '," + R(dir) + ",1.)");
    const int line = d.Raw("LINE(' '," + R(p0) + "," + R(vec) + ")");
    // A line trimmed by parameter values instead of points: the mapper returns no data for it and
    // leaves no code.
    const int lineByParameter = CurveOccurrence(
        d, "TRIMMED_CURVE(' '," + R(line) + ",(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,.PARAMETER.)");
    const int place = d.Raw("AXIS2_PLACEMENT_2D(' '," + R(p0) + ",$)");
    const int clothoid = d.Raw("CLOTHOID('1'," + R(place) + ",5.)");
    // The start and end lengths are carried in the trimmed curve's name, '10.5,20', and not in its
    // trim parameters. The mapped feature has 10.5 and 20, although the parameters are 0 and 1.
    const int clothoidItem = CurveOccurrence(
        d, "TRIMMED_CURVE('10.5,20'," + R(clothoid) + ",(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,.PARAMETER.)");
    // This occurrence is on the sheet but left out of the layer list, so the circle still maps and
    // its layer becomes -1.
    const int offLayer = d.Annotation(kCurveKinds, "' '", "#60", circle, false);
    // The last argument is the colour slot, and it gets #30, the curve font. The circle still
    // maps: its colour becomes -1, while the line type, read from the first #30, stays 1.
    const int wrongColour = d.Raw("CURVE_STYLE(' ',#30,#40,#30)");
    const int wrongStyle = d.Raw("PRESENTATION_STYLE_ASSIGNMENT((" + R(wrongColour) + "))");
    const int lineTypeAsColour = d.Annotation(kCurveKinds, "' '", R(wrongStyle), circle);
    d.Sheet({arcF, lineByParameter, clothoidItem, offLayer, lineTypeAsColour});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    PendingCodes();

    MappedItem arc;
    readtest::MapItem(p, arcF, &arc);
    ASSERT_EQ(arc.name, "ARC");
    EXPECT_EQ(arc.As<ZTKF_ARC>().direction, 1);
    EXPECT_NEAR(arc.As<ZTKF_ARC>().start_angle, 0.0, 1e-9);
    EXPECT_NEAR(arc.As<ZTKF_ARC>().end_angle, 90.0, 1e-9);
    EXPECT_EQ(arc.As<ZTKF_ARC>().style.layer, 1);
    EXPECT_EQ(arc.As<ZTKF_ARC>().style.line_width, 4);

    MappedItem none;
    readtest::MapItem(p, lineByParameter, &none);
    EXPECT_EQ(none.data, nullptr);
    EXPECT_TRUE(PendingCodes().empty());

    MappedItem c;
    readtest::MapItem(p, clothoidItem, &c);
    ASSERT_EQ(c.name, "CLOTHOID");
    EXPECT_EQ(c.As<ZTKF_CLOTHOID>().start_length, 10.5);
    EXPECT_EQ(c.As<ZTKF_CLOTHOID>().end_length, 20.0);
    EXPECT_EQ(c.As<ZTKF_CLOTHOID>().direction, 1);

    MappedItem off;
    readtest::MapItem(p, offLayer, &off);
    ASSERT_EQ(off.name, "CIRCLE");
    EXPECT_EQ(off.As<ZTKF_CIRCLE>().style.layer, -1);

    MappedItem wrong;
    readtest::MapItem(p, lineTypeAsColour, &wrong);
    ASSERT_EQ(wrong.name, "CIRCLE");
    EXPECT_EQ(wrong.As<ZTKF_CIRCLE>().style.color, -1);
    EXPECT_EQ(wrong.As<ZTKF_CIRCLE>().style.type, 1);
}

// A composite curve is an assembly of type 3 and takes its colour, line type and width from the
// STYLED_ITEM that refers to it. It is found although the sheet's items do not list it.
TEST(ReadBodies, CompositeCurveStyledByAPlainStyledItemAndItsSegments) {
    CraftedDrawing d;
    const int curve = d.CompositeCurve(2);
    const int p0 = d.Raw("CARTESIAN_POINT(' ',(0.,0.))");
    const int dir = d.Raw("DIRECTION(' ',(1.,0.))");
    const int vec = d.Raw("VECTOR(' '," + R(dir) + ",1.)");
    const int line = d.Raw("LINE(' '," + R(p0) + "," + R(vec) + ")");
    const int trimmedLine = d.Raw("TRIMMED_CURVE(' '," + R(line) + ",(" + R(p0) + "),(" + R(p0) + "),.T.,.CARTESIAN.)");
    const int lineSegment = d.Raw("COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.," + R(trimmedLine) + ")");
    d.Sheet({d.Line(0)});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    PendingCodes();
    void* data = nullptr;
    int end = 0, id = 0;
    ASSERT_EQ(p.reads.ReadAssemblyName(3, data, &end, &id), 2);
    // The id reported is the COMPOSITE_CURVE's, not the styled item's. With two segments of five
    // ids each from 100 on, the curve is #200 and its styled item #201.
    EXPECT_EQ(id, curve);
    const auto& org = *static_cast<const ZTKA_COMPOSITE_CURVE_ORG*>(data);
    EXPECT_EQ(org.color, 1);
    EXPECT_EQ(org.type, 1);
    EXPECT_EQ(org.line_width, 4);
    EXPECT_EQ(org.flag, 1);
    ztk::ZTKReleaseAssembly(3, data);

    MappedItem refused;
    // The segment is mapped by its own id; no composite curve refers to it. It gives no data and
    // exactly one -54000.
    readtest::MapItem(p, lineSegment, &refused);
    EXPECT_EQ(refused.data, nullptr);
    EXPECT_EQ(PendingCodes(), (std::vector<int>{-54000}));
}

// Boundaries are stored as assembly numbers, not instance ids. The sheet is 1, c1 is 2 and c2 is
// 3, so the first boundary gives out_id 2 and the remaining ones become holes.
TEST(ReadBodies, FillAreaBoundariesAndHatchingPatterns) {
    CraftedDrawing d;
    const int c1 = d.CompositeCurve(1);
    const int c2 = d.CompositeCurve(1);
    // c2 is listed twice on purpose: the duplicate is kept, giving two holes.
    const int area = d.Raw("ANNOTATION_FILL_AREA(' ',(" + R(c1) + "," + R(c2) + "," + R(c2) + "))");
    const int start = d.Raw("CARTESIAN_POINT(' ',(0.,0.))");
    const int up = d.Raw("DIRECTION(' ',(0.,1.))");
    const int vector = d.Raw("VECTOR(' '," + R(up) + ",3.)");
    const int repeat = d.Raw("ONE_DIRECTION_REPEAT_FACTOR(' '," + R(vector) + ")");
    std::vector<int> hatchings;
    // Six hatchings are written but the feature reports four patterns, so index 3 is the last one
    // the test reads.
    for (int i = 0; i < 6; ++i) {
        hatchings.push_back(d.Raw("FILL_AREA_STYLE_HATCHING(' ',#50," + R(repeat) + "," + R(start) + "," + R(start) +
                                  ",0.)"));
    }
    const int fill = d.Raw("FILL_AREA_STYLE(' '," + CraftedDrawing::List(hatchings) + ")");
    const int assignment = d.Raw("PRESENTATION_STYLE_ASSIGNMENT((" + R(fill) + "))");
    const int occurrence =
        d.Annotation("ANNOTATION_FILL_AREA_OCCURRENCE()ANNOTATION_OCCURRENCE()", "' '", R(assignment), area);
    d.Sheet({occurrence});
    Prepared p;
    ASSERT_EQ(p.Load(d), 1);
    MappedItem m;
    readtest::MapItem(p, occurrence, &m);
    ASSERT_EQ(m.name, "FILL_AREA_STYLE_HATCHING");
    const auto& h = m.As<ZTKF_FILL_AREA_STYLE_HATCHING>();
    EXPECT_EQ(h.pattern_count, 4);
    EXPECT_EQ(h.boundary.out_id, 2);
    ASSERT_EQ(h.boundary.hole_count, 2);
    ASSERT_EQ(h.boundary.in_id.GetSize(), 2);
    EXPECT_EQ(h.boundary.in_id[1], 3);
    EXPECT_NEAR(h.spacing[3], 3.0, 1e-12);  // magnitude 3 at 90 degrees to lines at 0
    EXPECT_EQ(h.line_width[0], 4);
}

// A callout over elements, wrapped in a styled item as on the sheet.
struct Callout {
    CraftedDrawing d;
    int symbolStyle = 0;
    // Terminators are styled through SYMBOL_STYLE, so they need an assignment of their own; #60
    // holds only a curve style.
    Callout() {
        const int colour = d.Raw("SYMBOL_COLOUR(#20)");
        const int style = d.Raw("SYMBOL_STYLE(''," + R(colour) + ")");
        symbolStyle = d.Raw("PRESENTATION_STYLE_ASSIGNMENT((" + R(style) + "))");
    }
    // The direction is (1, 0) even for vertical projection curves such as (0, -5) to (0, 5). The
    // two trim points give the ends, and the basis line starts at the first.
    int Line(const char* kind, const char* name, double x1, double y1, double x2, double y2) {
        const int a = d.Raw("CARTESIAN_POINT(' ',(" + std::to_string(x1) + "," + std::to_string(y1) + "))");
        const int b = d.Raw("CARTESIAN_POINT(' ',(" + std::to_string(x2) + "," + std::to_string(y2) + "))");
        const int dir = d.Raw("DIRECTION(' ',(1.,0.))");
        const int vec = d.Raw("VECTOR(' '," + R(dir) + ",1.)");
        const int line = d.Raw("LINE(' '," + R(a) + "," + R(vec) + ")");
        const int trimmed = d.Raw("TRIMMED_CURVE(' '," + R(line) + ",(" + R(a) + "),(" + R(b) + "),.T.,.CARTESIAN.)");
        return d.Annotation(std::string(kCurveKinds) + kind, "'" + std::string(name) + "'", "#60", trimmed);
    }
    // Points are written in the order given, so a caller can place the arrow end last and test
    // that the mapper turns the polyline round.
    int Leader(const std::vector<std::pair<double, double>>& points) {
        std::vector<int> ids;
        for (auto [x, y] : points) {
            ids.push_back(d.Raw("CARTESIAN_POINT(' ',(" + std::to_string(x) + "," + std::to_string(y) + "))"));
        }
        const int polyline = d.Raw("POLYLINE(' '," + CraftedDrawing::List(ids) + ")");
        return d.Annotation(std::string(kCurveKinds) + "LEADER_CURVE()", "' '", "#60", polyline);
    }
    // The placement's direction is the way the arrow points, and the linear dimension test derives
    // the expected side from it. A direction of (0, 0) has no meaning, so callers pass at least
    // one non-zero component.
    int Terminator(const char* kind, const char* name, double x, double y, double dx, double dy) {
        const int point = d.Raw("CARTESIAN_POINT(' ',(" + std::to_string(x) + "," + std::to_string(y) + "))");
        const int dir = d.Raw("DIRECTION(' ',(" + std::to_string(dx) + "," + std::to_string(dy) + "))");
        const int place = d.Raw("AXIS2_PLACEMENT_2D(' '," + R(point) + "," + R(dir) + ")");
        const int target = d.Raw("SYMBOL_TARGET(' '," + R(place) + ",1.,1.)");
        const int pre = d.Raw("PRE_DEFINED_TERMINATOR_SYMBOL('filled arrow')");
        const int symbol = d.Raw("DEFINED_SYMBOL(' '," + R(pre) + "," + R(target) + ")");
        return d.Annotation(std::string("ANNOTATION_OCCURRENCE()ANNOTATION_SYMBOL_OCCURRENCE()") + kind, "'" +
                                std::string(name) + "'", R(symbolStyle), symbol);
    }
    int Circle(double r) { return d.Annotation(kCurveKinds, "' '", "#60", CircleCurve(d, r)); }
    int Text(const char* literal) {
        const int point = d.Raw("CARTESIAN_POINT(' ',(5.,5.))");
        const int place = d.Raw("AXIS2_PLACEMENT_2D(' '," + R(point) + ",$)");
        const int extent = d.Raw("PLANAR_EXTENT(' ',2.,3.)");
        // The font reference #99 matches no instance, since the fixed ids end at #70 and the
        // others start at 100; the callouts still map. The extent's second value, 3, is the one
        // read back as text height.
        const int text = d.Raw("TEXT_LITERAL_WITH_EXTENT('$$ZTK_baseline left','" + std::string(literal) + "'," +
                               R(place) + ",'baseline left',.RIGHT.,#99," + R(extent) + ")");
        return d.Annotation("ANNOTATION_OCCURRENCE()ANNOTATION_TEXT_OCCURRENCE()", "' '", "#60", text);
    }
    // Returns the styled item's id, which goes on the sheet and is mapped. The wrapper has a null
    // style and is not on the layer, so colour, width and layer have to come from the elements.
    int Wrap(const char* kinds, const std::vector<int>& elements) {
        const int callout = d.Raw(std::string("(") + kinds + "DRAUGHTING_CALLOUT(" + CraftedDrawing::List(elements) +
                                  ")GEOMETRIC_REPRESENTATION_ITEM()REPRESENTATION_ITEM(' '))");
        const int null = d.Raw("PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)))");
        return d.Raw("STYLED_ITEM(' ',(" + R(null) + ")," + R(callout) + ")");
    }
    // Loads the drawing with the callout on the sheet and maps it.
    void Map(int item, MappedItem* m) {
        d.Sheet({item});
        ASSERT_EQ(p.Load(d), 1);
        PendingCodes();
        readtest::MapItem(p, item, m);
    }
    Prepared p;
};

const char kRadius[] = "DIMENSION_CURVE_DIRECTED_CALLOUT()";
const char kTerm[] = "DIMENSION_CURVE_TERMINATOR()TERMINATOR_SYMBOL()";
const char kLeaderTerm[] = "LEADER_TERMINATOR()TERMINATOR_SYMBOL()";

// The arrow is named as the second one, yet the feature holds it in arrow1, because a radius
// dimension has a single arrow. Layer 1 comes from the elements, as the wrapper is not in the
// layer list.
TEST(ReadBodies, RadiusDimensionTakesItsOnlyArrowAsArrowOneWhateverItsName) {
    Callout c;
    const int line = c.Line("DIMENSION_CURVE()", " ", 0, 0, 10, 0);
    const int arrow = c.Terminator(kTerm, "$$ZTK_arw_2", 10, 0, 1, 0);
    const int text = c.Text("R10");
    // The temporary string lives until the end of the full expression, so the pointer stays valid
    // throughout Wrap.
    const int item = c.Wrap((std::string(kRadius) + "RADIUS_DIMENSION()").c_str(), {line, arrow, text});
    MappedItem m;
    c.Map(item, &m);
    ASSERT_EQ(m.name, "RADIUS_DIMENSION");
    const auto& r = m.As<ZTKF_RADIUS_DIMENSION>();
    EXPECT_EQ(r.arrow1.code, 6);
    EXPECT_EQ(r.arrow1.side, 1);
    EXPECT_EQ(r.style.layer, 1);
    EXPECT_EQ(r.text.text_flag, 1);
    EXPECT_EQ(r.text.text_base_point, 1);
}

// The side tells how an arrow points relative to the dimension line from x = 0 to 100. Away from
// the line, as -1 at 0 or 1 at 100, gives 1; towards its middle gives 2; perpendicular gives 0.
// The projection line whose name has no known slot ends up in projection1, beside the one named
// for slot 2.
TEST(ReadBodies, LinearDimensionSlotsProjectionLinesAndArrowSides) {
    const struct {
        double d1x, d2x;  // arrow directions along x
        int side1, side2;
    } cases[] = {{-1, 1, 1, 1}, {1, -1, 2, 2}, {0, 1, 0, 1}};
    for (const auto& k : cases) {
        Callout c;
        const int line = c.Line("DIMENSION_CURVE()", " ", 0, 0, 100, 0);
        const int p1 = c.Line("PROJECTION_CURVE()", "unnamed", 0, -5, 0, 5);
        const int p2 = c.Line("PROJECTION_CURVE()", "$$ZTK_prj_2", 100, -5, 100, 5);
        // When the x component is 0 the y component becomes 1, so the third case has a
        // perpendicular arrow and not a zero vector.
        const int a1 = c.Terminator(kTerm, "$$ZTK_arw_1", 0, 0, k.d1x, k.d1x == 0 ? 1 : 0);
        const int a2 = c.Terminator(kTerm, "$$ZTK_arw_2", 100, 0, k.d2x, 0);
        const int text = c.Text("");
        const int item = c.Wrap("DIMENSION_CURVE_DIRECTED_CALLOUT()LINEAR_DIMENSION()", {line, p1, p2, a1, a2, text});
        MappedItem m;
        c.Map(item, &m);
        ASSERT_EQ(m.name, "LINEAR_DIMENSION");
        const auto& r = m.As<ZTKF_LINEAR_DIMENSION>();
        EXPECT_NEAR(r.dim_x2, 100.0, 1e-9);
        EXPECT_EQ(r.projection1.flag, 1);
        EXPECT_NEAR(r.projection1.x0, 0.0, 1e-9);  // the basis line's point
        EXPECT_EQ(r.projection2.flag, 1);
        EXPECT_NEAR(r.projection2.x1, 100.0, 1e-9);
        EXPECT_EQ(r.arrow1.side, k.side1);
        EXPECT_EQ(r.arrow2.side, k.side2);
        EXPECT_EQ(r.text.text_flag, 0);  // an empty literal
        EXPECT_NEAR(r.text.text_height, 3.0, 1e-9);
    }
}

// The leader is written from the text end (20, 10) to the arrow at (0, 0), and the terminator sits
// on its last point. The mapped x values start at 0 and end at 20, so the order was reversed.
// Adding a circle to the same elements turns the LABEL into a BALLOON, which takes its radius from
// it.
TEST(ReadBodies, LeaderCalloutsAreLabelsOrBalloonsWithTheArrowEndFirst) {
    for (bool balloon : {false, true}) {
        Callout c;
        std::vector<int> elements = {c.Leader({{20, 10}, {10, 10}, {0, 0}}),
                                     c.Terminator(kLeaderTerm, " ", 0, 0, -1, -1), c.Text("NOTE")};
        if (balloon) elements.push_back(c.Circle(5));
        const int item = c.Wrap("LEADER_DIRECTED_CALLOUT()", elements);
        MappedItem m;
        c.Map(item, &m);
        ASSERT_EQ(m.name, balloon ? "BALLOON" : "LABEL");
        const ZTKDoubleArray& x = balloon ? m.As<ZTKF_BALLOON>().x : m.As<ZTKF_LABEL>().x;
        ASSERT_EQ(x.GetSize(), 3);
        EXPECT_NEAR(x[0], 0.0, 1e-9);
        EXPECT_NEAR(x[2], 20.0, 1e-9);
        if (balloon) {
            EXPECT_NEAR(m.As<ZTKF_BALLOON>().radius, 5.0, 1e-9);
        }
    }
}

// With only a text and no leader curve, the callout is dropped silently: no data and no pending
// code, unlike the -54000 of a refused item.
TEST(ReadBodies, CalloutsWithoutTheirCurveYieldNothing) {
    Callout c;
    const int text = c.Text("X");
    const int item = c.Wrap("LEADER_DIRECTED_CALLOUT()", {text});
    MappedItem m;
    c.Map(item, &m);
    EXPECT_EQ(m.data, nullptr);
    EXPECT_TRUE(PendingCodes().empty());
}

}  // namespace
