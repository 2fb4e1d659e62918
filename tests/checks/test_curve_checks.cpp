// The checks of lines, arcs, circles, ellipses, elliptic arcs, polylines, splines, clothoids,
// point markers, texts and externally defined symbols, through the hub: the returned code, the
// record PopMsg hands out and the log line.
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>

#include "check_fixture.h"

using namespace ztk;
using checktest::CheckTest;
using checktest::ExpectOnlyRecord;
using checktest::SetList;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares false with everything, so a range test written as "refuse if below or above" would
// let it through. The NaN rows below hold the checks to refusing it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();


// Copies the whole list by its own size, not by the feature's count, so a comparison with the
// result also covers the length and the elements beyond the count.
std::vector<double> ListOf(const ZTKDoubleArray& list) {
    return std::vector<double>(list.GetData(), list.GetData() + list.GetSize());
}

// One valid structure of each kind; a case edits one of them.
struct Features {
    // Each kind starts from values that pass on the sheet, so a row that edits one field can blame
    // the outcome on that field alone.
    Features() {
        const ZTKStyleCodes style{checktest::kLayer, checktest::kColour, checktest::kLineType, checktest::kWidth};
        // The structures filled with braces take their values by position: a member added or moved
        // in one of them shifts the values after it without a word from the compiler where the
        // types still convert.
        line = {style, 0, 0, 10, 0};
        arc = {style, 0, 0, 5, 0, 0, 90};
        circle = {style, 0, 0, 5};
        ellipse = {style, 0, 0, 5, 3, 0};
        ellipseArc = {style, 0, 0, 5, 3, 1, 0, 0, 90};
        clothoid = {style, 0, 0, 10, 0, 0, 0, 10};
        // Vertices (0,0), (10,0), (10,10) lie 10 apart, far beyond the tolerance, so nothing is
        // removed unless a case moves them. The count is a member of its own and must be kept in
        // step with both lists.
        polyline.style = style;
        polyline.number = 3;
        SetList(polyline.x, {0, 10, 10});
        SetList(polyline.y, {0, 0, 10});
        spline.style = style;
        spline.open_close = 1;
        // Three points are refused with -31031, so four is the smallest count a valid spline can
        // start from here.
        spline.number = 4;
        SetList(spline.x, {0, 1, 2, 3});
        SetList(spline.y, {0, 1, 0, 1});
        marker = {checktest::kLayer, checktest::kColour, 1, 1, 1, 0, 1};
        text.layer = checktest::kLayer;
        text.color = checktest::kColour;
        text.font = checktest::kFont;
        text.height = 3;
        text.width = 2;
        text.base_point = 1;
        // This has to be set: the zero left by the initialiser is itself refused, with -31011.
        text.direction = 1;
        symbol.layer = checktest::kLayer;
        symbol.color_flag = 1;
        symbol.color = checktest::kColour;
        symbol.scale = 1;
        // sizeof gives the capacity only because the name is an array inside the structure;
        // snprintf cuts a longer text to fit and still terminates it.
        std::snprintf(symbol.name, sizeof symbol.name, "WELD");
    }
    // Hands out the member that belongs to a type name as an untyped pointer, valid as long as
    // this object lives. The hub learns the structure from the name alone, so the two must match.
    // A name not listed falls through to the symbol, so a new kind needs its own line here before
    // it can be used in a case.
    void* For(const std::string& type) {
        if (type == "LINE") return &line;
        if (type == "ARC") return &arc;
        if (type == "CIRCLE") return &circle;
        if (type == "ELLIPSE") return &ellipse;
        if (type == "ELLIPSE_ARC") return &ellipseArc;
        if (type == "POLYLINE") return &polyline;
        if (type == "SPLINE") return &spline;
        if (type == "CLOTHOID") return &clothoid;
        if (type == "POINT_MARKER") return &marker;
        if (type == "TEXT") return &text;
        return &symbol;
    }

    ZTKF_LINE line;
    ZTKF_ARC arc;
    ZTKF_CIRCLE circle;
    ZTKF_ELLIPSE ellipse;
    ZTKF_ELLIPSE_ARC ellipseArc;
    // The braces zero what the constructor leaves out, such as the angle, slant, spacing and
    // position of the text, and zero passes for each of these.
    ZTKF_POLYLINE polyline{};
    ZTKF_SPLINE spline{};
    ZTKF_CLOTHOID clothoid;
    ZTKF_POINT_MARKER marker;
    ZTKF_TEXT text{};
    ZTKF_EXTERNALLY_DEFINED_SYMBOL symbol{};
};

// One row of the table: the edit is applied to fresh features, the structure named by type goes to
// the hub, and the code and the recorded values are compared. Where an edit breaks two rules at
// once, the expected code fixes which of them is tested first.
struct Case {
    const char* what;
    const char* type;
    int assembly;  // 1 the sheet, 3 a composite curve
    std::function<void(Features&)> edit;
    int code;                         // 0: passes
    std::vector<ZTKMsgValue> values;  // between the feature id text and the label
};

// Layer 0 is refused on the sheet with -30003, so a segment that passes with these codes shows
// that its style is not looked at within a composite curve.
const ZTKStyleCodes kNoCodes{0, 0, 0, 0};

// The table is built at the first call and kept, so the returned reference stays valid while the
// test walks through it.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // lines
        {"line of exactly tolerance 1", "LINE", 1, [](Features& f) { f.line.end_x = 0.01; }, 0, {}},
        {"line a little shorter", "LINE", 1, [](Features& f) { f.line.end_x = 0.009; }, -31004, {0.009}},
        {"line with an infinite end", "LINE", 1, [](Features& f) { f.line.end_y = kInf; }, -31002, {10.0, kInf}},
        {"line with a NaN start", "LINE", 1, [](Features& f) { f.line.start_x = kNaN; }, -31002, {kNaN, 0.0}},
        {"line on an unknown layer", "LINE", 1, [](Features& f) { f.line.style.layer = 7; }, -30003, {7}},
        {"line with layer 0", "LINE", 1, [](Features& f) { f.line.style.layer = 0; }, -30003, {0}},
        {"unknown user colour", "LINE", 1, [](Features& f) { f.line.style.color = 18; }, -30004, {18}},
        {"registered user colour", "LINE", 1, [](Features& f) { f.line.style.color = 17; }, 0, {}},
        {"colour 0 is a predefined code", "LINE", 1, [](Features& f) { f.line.style.color = 0; }, -30004, {0}},
        {"unknown line type", "LINE", 1, [](Features& f) { f.line.style.type = 17; }, -30005, {17}},
        {"unknown width, codes in order", "LINE", 1,
         [](Features& f) {
             // Two faults at once: width 10 is unknown and both ends now lie at (0,0). The answer
             // is -30006 and not the length code -31004, so the style codes come before the
             // geometry.
             f.line.style.line_width = 10;
             f.line.end_x = 0;
         },
         -30006, {10}},
        {"line in a composite curve", "LINE", 3, [](Features&) {}, -30014, {}},
        // arcs
        {"arc from 0 to 360", "ARC", 1, [](Features& f) { f.arc.end_angle = 360; }, 0, {}},
        {"arc from 30 to 30", "ARC", 1,
         [](Features& f) { f.arc.start_angle = f.arc.end_angle = 30; }, -31029, {30.0, 30.0}},
        {"arc from 30 to 361", "ARC", 1,
         [](Features& f) {
             // Angles are not wrapped: 361 is refused as out of range rather than taken as 1
             // degree, and the record names the end angle, not the valid 30.
             f.arc.start_angle = 30;
             f.arc.end_angle = 361;
         },
         -31001, {361.0}},
        {"arc start -1", "ARC", 1, [](Features& f) { f.arc.start_angle = -1; }, -31001, {-1.0}},
        {"arc direction -1", "ARC", 1, [](Features& f) { f.arc.direction = -1; }, -31012, {-1}},
        {"arc radius 4.9e-15", "ARC", 1, [](Features& f) { f.arc.radius = 4.9e-15; }, -31005, {4.9e-15}},
        {"arc radius NaN", "ARC", 1, [](Features& f) { f.arc.radius = kNaN; }, -31005, {kNaN}},
        {"arc with NaN angles", "ARC", 1, [](Features& f) { f.arc.end_angle = kNaN; }, -31029, {0.0, kNaN}},
        {"arc in a composite curve without codes", "ARC", 3, [](Features& f) { f.arc.style = kNoCodes; }, 0, {}},
        {"arc on the sheet without codes", "ARC", 1, [](Features& f) { f.arc.style = kNoCodes; }, -30003, {0}},
        // circles and ellipses
        {"circle radius 0", "CIRCLE", 1, [](Features& f) { f.circle.radius = 0; }, -31005, {0.0}},
        {"circle radius at the upper bound", "CIRCLE", 1,
         [](Features& f) { f.circle.radius = 999999999999999.5; }, -31005, {999999999999999.5}},
        {"circle centre infinite", "CIRCLE", 1, [](Features& f) { f.circle.center_x = -kInf; }, -31002,
         {-kInf, 0.0}},
        {"circle in a composite curve", "CIRCLE", 3, [](Features&) {}, -30014, {}},
        {"ellipse radius_y 0", "ELLIPSE", 1, [](Features& f) { f.ellipse.radius_y = 0; }, -31005, {0.0}},
        {"ellipse rotation 361", "ELLIPSE", 1, [](Features& f) { f.ellipse.rotation_angle = 361; }, -31001,
         {361.0}},
        {"elliptic arc direction 2", "ELLIPSE_ARC", 1, [](Features& f) { f.ellipseArc.direction = 2; }, -31012,
         {2}},
        {"elliptic arc rotation before equal angles", "ELLIPSE_ARC", 1,
         [](Features& f) {
             // Rotation 400 is out of range and the equal angles would give -31029 by themselves;
             // the rotation is reported, so it is tested first.
             f.ellipseArc.rotation_angle = 400;
             f.ellipseArc.start_angle = f.ellipseArc.end_angle = 45;
         },
         -31001, {400.0}},
        {"elliptic arc equal angles", "ELLIPSE_ARC", 1,
         [](Features& f) { f.ellipseArc.start_angle = f.ellipseArc.end_angle = 45; }, -31029, {45.0, 45.0}},
        {"elliptic arc angles within tolerance 2", "ELLIPSE_ARC", 1,
         [](Features& f) {
             // The sweep is 0.0005 degrees, which counts as equal angles. The record still carries
             // both angles as given, not their difference.
             f.ellipseArc.start_angle = 45;
             f.ellipseArc.end_angle = 45.0005;
         },
         -31029, {45.0, 45.0005}},
        {"elliptic arc in a composite curve without codes", "ELLIPSE_ARC", 3,
         [](Features& f) { f.ellipseArc.style = kNoCodes; }, 0, {}},
        // polylines
        {"polyline of one vertex", "POLYLINE", 1, [](Features& f) { f.polyline.number = 1; }, -31006, {1}},
        {"polyline count above its lists", "POLYLINE", 1,
         [](Features& f) {
             // The x list has four elements and the y list five, so a count of 5 fits one list but
             // not the other. Both have to cover the count, and the record carries the count.
             f.polyline.number = 5;
             SetList(f.polyline.x, {0, 1, 2, 3});
             SetList(f.polyline.y, {0, 1, 2, 3, 4});
         },
         -31038, {5}},
        {"polyline of three coincident vertices", "POLYLINE", 1,
         [](Features& f) {
             // All three lie within 0.01 of each other on both axes. The middle one is removed,
             // (1,2) and (1.002,2.005) remain and still coincide, so the check fails and reports
             // the first vertex.
             SetList(f.polyline.x, {1, 1.001, 1.002});
             SetList(f.polyline.y, {2, 2, 2.005});
         },
         -31028, {1.0, 2.0}},
        {"polyline of two coincident vertices", "POLYLINE", 1,
         [](Features& f) {
             // With two vertices there is nothing left to remove, so 4 and 4.009, only 0.009
             // apart, lead straight to the failure.
             f.polyline.number = 2;
             SetList(f.polyline.x, {4, 4.009});
             SetList(f.polyline.y, {5, 5});
         },
         -31028, {4.0, 5.0}},
        {"polyline vertex NaN", "POLYLINE", 1, [](Features& f) { f.polyline.y[2] = kNaN; }, -31002, {10.0, kNaN}},
        {"polyline in a composite curve without codes", "POLYLINE", 3,
         [](Features& f) { f.polyline.style = kNoCodes; }, 0, {}},
        // splines
        {"spline of three points", "SPLINE", 1,
         [](Features& f) {
             // The lists are cut to three as well, so that the count itself is at fault and not
             // its match with the lists.
             f.spline.number = 3;
             SetList(f.spline.x, {0, 1, 2});
             SetList(f.spline.y, {0, 1, 2});
         },
         -31031, {3}},
        {"spline open_close 2 before the count", "SPLINE", 1,
         [](Features& f) {
             // Both values are refused by themselves, -31013 for the flag and -31031 for the
             // count; the flag wins.
             f.spline.open_close = 2;
             f.spline.number = 3;
         },
         -31013, {2}},
        {"spline count above its lists", "SPLINE", 1, [](Features& f) { f.spline.number = 5; }, -31038, {5}},
        {"spline point infinite", "SPLINE", 1, [](Features& f) { f.spline.x[3] = kInf; }, -31002, {kInf, 1.0}},
        {"spline in a composite curve without codes", "SPLINE", 3, [](Features& f) { f.spline.style = kNoCodes; }, 0,
         {}},
        // clothoids
        {"clothoid of equal lengths", "CLOTHOID", 1,
         [](Features& f) { f.clothoid.start_length = f.clothoid.end_length = 3; }, -31004, {0.0}},
        {"clothoid start length -5", "CLOTHOID", 1,
         [](Features& f) {
             // The lengths differ by 10, so the equal-length failure of the row above cannot
             // occur; what is refused is the negative start.
             f.clothoid.start_length = -5;
             f.clothoid.end_length = 5;
         },
         -31044, {-5.0}},
        {"clothoid end length -1", "CLOTHOID", 1, [](Features& f) { f.clothoid.end_length = -1; }, -31044, {-1.0}},
        {"clothoid end length infinite", "CLOTHOID", 1, [](Features& f) { f.clothoid.end_length = kInf; }, -31044,
         {kInf}},
        {"clothoid parameter 0", "CLOTHOID", 1, [](Features& f) { f.clothoid.parameter = 0; }, -31043, {0.0}},
        {"clothoid direction 3", "CLOTHOID", 1, [](Features& f) { f.clothoid.direction = 3; }, -31012, {3}},
        {"clothoid in a composite curve with unknown codes", "CLOTHOID", 3,
         [](Features& f) { f.clothoid.style = {99, 99, 99, 99}; }, 0, {}},
        // point markers
        {"marker code 0", "POINT_MARKER", 1, [](Features& f) { f.marker.marker_code = 0; }, -31014, {0}},
        {"marker code 8", "POINT_MARKER", 1, [](Features& f) { f.marker.marker_code = 8; }, -31014, {8}},
        {"marker code 7", "POINT_MARKER", 1, [](Features& f) { f.marker.marker_code = 7; }, 0, {}},
        {"marker scale 0", "POINT_MARKER", 1, [](Features& f) { f.marker.scale = 0; }, -31003, {0.0}},
        {"marker on an unknown colour", "POINT_MARKER", 1, [](Features& f) { f.marker.color = 16; }, -30004, {16}},
        // texts
        {"text slant 85", "TEXT", 1, [](Features& f) { f.text.slant = 85; }, 0, {}},
        {"text slant -85", "TEXT", 1, [](Features& f) { f.text.slant = -85; }, 0, {}},
        {"text slant 85.5", "TEXT", 1, [](Features& f) { f.text.slant = 85.5; }, -31001, {85.5}},
        {"text spacing 1e15", "TEXT", 1, [](Features& f) { f.text.spacing = 1e15; }, -31009, {1e15}},
        {"text base point 10", "TEXT", 1, [](Features& f) { f.text.base_point = 10; }, -31010, {10}},
        {"text direction 0", "TEXT", 1, [](Features& f) { f.text.direction = 0; }, -31011, {0}},
        {"text height before width", "TEXT", 1,
         [](Features& f) {
             // Height and width would both record 0.0, so only the code, -31008 against -31007,
             // tells that the height was tested first.
             f.text.height = 0;
             f.text.width = 0;
         },
         -31008, {0.0}},
        {"text width 0", "TEXT", 1, [](Features& f) { f.text.width = 0; }, -31007, {0.0}},
        {"text angle 360.5", "TEXT", 1, [](Features& f) { f.text.angle = 360.5; }, -31001, {360.5}},
        {"text font unknown", "TEXT", 1, [](Features& f) { f.text.font = 2; }, -30007, {2}},
        {"text anchor infinite", "TEXT", 1, [](Features& f) { f.text.y = kInf; }, -31002, {0.0, kInf}},
        // externally defined symbols
        {"symbol without colour, unknown colour code", "EXTERNALLY_DEFINED_SYMBOL", 1,
         [](Features& f) {
             // Colour 99 is refused when the flag is 1, as a row below shows. With flag 0 the
             // colour is not used and so not tested.
             f.symbol.color_flag = 0;
             f.symbol.color = 99;
         },
         0, {}},
        {"symbol flag 2 before an unknown layer", "EXTERNALLY_DEFINED_SYMBOL", 1,
         [](Features& f) {
             // Layer 9 is unknown too, but the flag is tested ahead of the style codes, unlike the
             // order seen for lines.
             f.symbol.color_flag = 2;
             f.symbol.layer = 9;
         },
         -31019, {2}},
        {"symbol with an unknown colour", "EXTERNALLY_DEFINED_SYMBOL", 1, [](Features& f) { f.symbol.color = 99; },
         -30004, {99}},
        {"symbol angle -0.5", "EXTERNALLY_DEFINED_SYMBOL", 1, [](Features& f) { f.symbol.angle = -0.5; }, -31001,
         {-0.5}},
        {"symbol scale 0", "EXTERNALLY_DEFINED_SYMBOL", 1, [](Features& f) { f.symbol.scale = 0; }, -31003, {0.0}},
    };
    return cases;
}

}  // namespace

TEST_F(CheckTest, SimpleFeatureCases) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // The expectations below want exactly one record, so whatever an earlier row left behind
        // has to go first.
        ZTKClearErrorList();
        // A new set for each row, because not only the edit but also the check may change it:
        // polylines lose their coincident vertices.
        Features f;
        c.edit(f);
        EXPECT_EQ(c.code, checker_.CheckFeature(c.assembly, c.type, f.For(c.type)));
        // The kinds here record under their type name; the hub's -30014 carries the name alone.
        if (c.code == -30014) {
            ExpectOnlyRecord(c.code, c.type, {c.type});
        } else {
            // Passing rows come here too, with code 0 and an empty value list.
            checktest::ExpectFeatureOutcome(c.code, c.type, c.values);
        }
    }
}

TEST_F(CheckTest, ReadFeatureCarriesItsInstanceId) {
    // From here on the hub works as in reading a file, and the given id takes the first place in
    // the record, where writing puts "-".
    Reading("#420");
    Features f;
    f.circle.radius = -1;
    EXPECT_EQ(-31005, checker_.CheckFeature(1, "CIRCLE", &f.circle));
    ExpectOnlyRecord(-31005, "CIRCLE", {"#420", -1.0, "CIRCLE"});
}

TEST_F(CheckTest, PolylineLosesCoincidentVerticesInTheCallersStructure) {
    Features f;
    // The last two coincide: the end point stays.
    SetList(f.polyline.x, {0, 10, 10.005});
    // Vertex 1 is 10 away from vertex 0 and is kept at first. The final comparison finds it 0.005
    // from the end on both axes and drops vertex 1, so the line still ends at (10.005, 0.005).
    SetList(f.polyline.y, {0, 0, 0.005});
    EXPECT_EQ(0, checker_.CheckFeature(1, "POLYLINE", &f.polyline));
    EXPECT_EQ(2, f.polyline.number);
    EXPECT_EQ((std::vector<double>{0, 10.005}), ListOf(f.polyline.x));
    EXPECT_EQ((std::vector<double>{0, 0.005}), ListOf(f.polyline.y));

    // Three coincident vertices: two remain, the removal stays although the check fails.
    Features g;
    // The middle vertex goes and the removal stops at two, so the remaining pair is left for the
    // check itself to refuse.
    SetList(g.polyline.x, {1, 1, 1});
    SetList(g.polyline.y, {1, 1, 1});
    EXPECT_EQ(-31028, checker_.CheckFeature(1, "POLYLINE", &g.polyline));
    EXPECT_EQ(2, g.polyline.number);
    // The list shrinks along with the count; otherwise the removed coordinates would stay behind
    // the last vertex.
    EXPECT_EQ(2, g.polyline.x.GetSize());

    // Each vertex is compared with the one kept before it: 0.006 goes (near 0), 0.012 stays,
    // 0.018 goes (near 0.012). The elements beyond the count follow the kept vertices.
    Features h;
    // Five of the six elements are vertices. The sixth, 77 and 88, must not take part in any
    // comparison, yet has to move up with the others.
    h.polyline.number = 5;
    SetList(h.polyline.x, {0, 0.006, 0.012, 0.018, 5, 77});
    SetList(h.polyline.y, {0, 0, 0, 0, 5, 88});
    EXPECT_EQ(0, checker_.CheckFeature(1, "POLYLINE", &h.polyline));
    EXPECT_EQ(3, h.polyline.number);
    // Two removals take the list from six elements to four and the count from five to three.
    EXPECT_EQ((std::vector<double>{0, 0.012, 5, 77}), ListOf(h.polyline.x));
    EXPECT_EQ((std::vector<double>{0, 0, 5, 88}), ListOf(h.polyline.y));
}

namespace {

// Whether two vertices coincide as a written file holds them.
bool WrittenCoincide(double xa, double ya, double xb, double yb, double tol) {
    using ztk::ZTKComFunctionC;
    // Each axis is compared alone and strictly, so the region is a square: a gap of 0.009 on both
    // axes coincides although the distance is about 0.0127. The coordinates are converted before
    // the subtraction, so digits the file does not hold cannot decide.
    return std::fabs(ZTKComFunctionC::AsWritten(xa) - ZTKComFunctionC::AsWritten(xb)) < tol &&
           std::fabs(ZTKComFunctionC::AsWritten(ya) - ZTKComFunctionC::AsWritten(yb)) < tol;
}

// The removal on writing as single removals: compare each vertex with the one kept before it,
// then the last pair once.
void RemoveOneByOne(std::vector<double>& x, std::vector<double>& y, int& n, double tol) {
    // Captures by reference, so each call sees the vectors as the erasures before it left them.
    auto coincide = [&](int a, int b) { return WrittenCoincide(x[a], y[a], x[b], y[b], tol); };
    int i = 0;
    // Index i is the last vertex kept and i + 1 the candidate. The bound leaves the end point out,
    // since it must survive, and uses the count rather than the vector size, so extra elements are
    // not compared.
    while (i + 1 < n - 1) {
        if (coincide(i + 1, i)) {
            // After an erasure i stays put: the next vertex moves into place i + 1 and is compared
            // with the same kept one. This is how a slow drift of small steps gets thinned out
            // instead of vanishing whole.
            x.erase(x.begin() + i + 1);
            y.erase(y.begin() + i + 1);
            --n;
        } else {
            ++i;
        }
    }
    // Drops the neighbour of the end point, never the end point, and never goes below two
    // vertices. It runs once: with kept x values 0 and 0.012 and an end at 0.006, the 0.012 goes
    // and the other two stay although they are 0.006 apart.
    if (n > 2 && coincide(n - 2, n - 1)) {
        x.erase(x.begin() + n - 2);
        y.erase(y.begin() + n - 2);
        --n;
    }
}

}  // namespace

TEST_F(CheckTest, VertexRemovalMatchesSingleRemovals) {
    // The fixed seed gives the same engine output on each run, so a reported round can be
    // repeated. The distribution may map it differently in another standard library.
    std::mt19937 random(7);
    // Both bounds are included, which matches the four entries of the step table below.
    std::uniform_int_distribution<int> step(0, 3);
    for (int round = 0; round < 300; ++round) {
        // Counts run from 2 to 13 and repeat every 12 rounds, so 300 rounds give each count 25
        // random lines. Zero to two further elements follow the vertices.
        int n = 2 + round % 12;
        int extra = round % 3;
        std::vector<double> x, y;
        double px = 0, py = 0;
        for (int i = 0; i < n + extra; ++i) {
            // Steps of 0, 0.005 or 0.02 on each axis, so that runs, drifts and jumps all occur.
            const double steps[] = {0.0, 0.005, 0.02, 1.0};
            // Positions add up, so two steps of 0.005 end right at the tolerance, where the
            // rounding to written form matters.
            px += steps[step(random)];
            py += steps[step(random)];
            x.push_back(px);
            y.push_back(py);
        }
        // The reference works in place, so it gets copies; the hub must start from the untouched
        // coordinates.
        std::vector<double> ex = x, ey = y;
        int en = n;
        RemoveOneByOne(ex, ey, en, checktest::kTol1);

        Features f;
        f.polyline.number = n;
        SetList(f.polyline.x, x);
        SetList(f.polyline.y, y);
        ZTKClearErrorList();
        int r = checker_.CheckFeature(1, "POLYLINE", &f.polyline);
        ASSERT_EQ(en, f.polyline.number) << "round " << round;
        ASSERT_EQ(ex, ListOf(f.polyline.x)) << "round " << round;
        ASSERT_EQ(ey, ListOf(f.polyline.y)) << "round " << round;
        // Neither removal goes below two, so elements 0 and 1 exist. Failure is expected only if
        // exactly two vertices are left and these still coincide.
        bool twoCoincide = en == 2 && WrittenCoincide(ex[0], ey[0], ex[1], ey[1], checktest::kTol1);
        EXPECT_EQ(twoCoincide ? -31028 : 0, r) << "round " << round;
    }
}
