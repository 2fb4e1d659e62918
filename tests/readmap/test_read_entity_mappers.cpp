// The per-entity mappers of geometry, curves, symbols, texts, fills, styles and assemblies: what
// each reads and follows, and the codes of instances that are short, broken or of no known kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/process_state.h"
#include "p21/instance_table.h"
#include "readmap/entity_mappers.h"
#include "support/crafted_instances.h"

using namespace ztk;

using ztktest::Instances;

using ztktest::PendingCodes;

namespace {

// Maps instance `id` with a mapper of class M and checks the result, the codes recorded (oldest
// first) and the stored values.
template <class M>
void Expect(const std::vector<std::string>& lines, int id, int result, std::vector<int> codes,
            std::function<void(const M&)> check = nullptr) {
    // The table is declared before the mapper because the mapper is given its address; locals are
    // destroyed in reverse order, so the table outlives every child the mapper holds.
    Instances in(lines);
    // Codes left over from an earlier case would otherwise be counted as this case's own.
    ZTKClearErrorList();
    M m(&in.table);
    // The result and the recorded codes are checked separately because they can differ: a style
    // list holding only $ returns kZTKMapNoKind and records nothing.
    EXPECT_EQ(ZTKMapTop(m, id), result);
    // The whole list is compared, so a failure deep in a child must be recorded exactly once; a
    // parent that recorded it again on the way up would fail here.
    EXPECT_EQ(PendingCodes(), codes);
    // The check also runs after a failed mapping, which lets a case pin down how much had been
    // read before the failure.
    if (check) check(m);
}

// The coordinates differ, so a mapper that swaps x and y is noticed. Ids 1 and 2 are taken in each
// case that uses these two lines.
const std::string kPoint = "#1=CARTESIAN_POINT(' ',(3.,4.))";
const std::string kPlacement = "#2=AXIS2_PLACEMENT_2D(' ',#1,$)";

// In these cases -53005 stands for a reference that is unset or leads nowhere, and -55001 for an
// instance or list with too few values.
TEST(ReadEntityMappers, PlacementGeometry) {
    SCOPED_TRACE("circle without radius");
    // A missing radius is tolerated: the mapping returns 0, records nothing and leaves the radius
    // at 0.0. The ellipse below, short by one semi-axis, fails instead.
    Expect<ZTKMapE_CIRCLEC>({kPoint, kPlacement, "#3=CIRCLE(' ',#2)"}, 3, 0, {}, [](const ZTKMapE_CIRCLEC& c) {
        EXPECT_EQ(c.radius, 0.0);
        ASSERT_TRUE(c.placement && c.placement->location);
        EXPECT_EQ(c.placement->location->x, 3.0);
        // The $ in the placement's last position is a valid absence, so the child stays null
        // without a code.
        EXPECT_FALSE(c.placement->direction);
    });
    // Here $ stands for the placement, which a circle cannot do without, so it fails where the
    // unset direction above did not.
    Expect<ZTKMapE_CIRCLEC>({"#3=CIRCLE(' ',$,5.)"}, 3, -53005, {-53005});
    // The placement #2 is readable, yet no child is left behind when the second semi-axis is
    // missing.
    Expect<ZTKMapE_ELLIPSEC>({kPoint, kPlacement, "#3=ELLIPSE(' ',#2,5.)"}, 3, -55001, {-55001},
                             [](const ZTKMapE_ELLIPSEC& e) { EXPECT_FALSE(e.placement); });
    // A point needs two coordinates: one is too few, as is a missing list, while a third one is
    // ignored.
    Expect<ZTKMapE_CARTESIAN_POINTC>({"#1=CARTESIAN_POINT(' ',(3.))"}, 1, -55001, {-55001});
    Expect<ZTKMapE_CARTESIAN_POINTC>({"#1=CARTESIAN_POINT(' ')"}, 1, -55001, {-55001});
    Expect<ZTKMapE_CARTESIAN_POINTC>({"#1=CARTESIAN_POINT(' ',(3.,4.,5.))"}, 1, 0, {},
                                     [](const ZTKMapE_CARTESIAN_POINTC& p) { EXPECT_EQ(p.y, 4.0); });
    // An axis that names the absent #9 is an error, although $ in the same position is accepted.
    Expect<ZTKMapE_AXIS2_PLACEMENT_2DC>({kPoint, "#2=AXIS2_PLACEMENT_2D(' ',#1,#9)"}, 2, -53005, {-53005});
    // The ratios (0, 1) point straight up, so the angle comes out as 90, in degrees; the tolerance
    // allows for rounding in the conversion.
    Expect<ZTKMapE_AXIS2_PLACEMENT_2DC>(
        {kPoint, "#4=DIRECTION(' ',(0.,1.))", "#2=AXIS2_PLACEMENT_2D(' ',#1,#4)"}, 2, 0, {},
        [](const ZTKMapE_AXIS2_PLACEMENT_2DC& p) { EXPECT_NEAR(p.DirectionAngle(), 90.0, 1e-12); });
    // A line whose point fails makes no vector child; two lines share a point, each converts it.
    Expect<ZTKMapE_LINEC>({"#5=LINE(' ',#9,#6)"}, 5, -53005, {-53005},
                          [](const ZTKMapE_LINEC& l) { EXPECT_FALSE(l.vector); });
    // Built without Expect, because two mappers have to be alive on the same table at once.
    Instances shared({kPoint, "#4=DIRECTION(' ',(1.,0.))", "#6=VECTOR(' ',#4,2.)", "#5=LINE(' ',#1,#6)",
                      "#7=LINE(' ',#1,#6)"});
    ZTKMapE_LINEC a(&shared.table), b(&shared.table);
    EXPECT_EQ(ZTKMapTop(a, 5), 0);
    EXPECT_EQ(ZTKMapTop(b, 7), 0);
    ASSERT_TRUE(a.point && b.point && a.vector);
    // The pointers differ although both lines name #1: children are not shared between mappers, so
    // changing or dropping one line's point leaves the other's alone.
    EXPECT_NE(a.point.get(), b.point.get());
    EXPECT_EQ(a.vector->magnitude, 2.0);
    // A mapper bound to id 0 records under its preset name.
    ZTKClearErrorList();
    // The target is never mapped to an instance, so the name in the error record can only come
    // from the mapper itself.
    ZTKMapE_SYMBOL_TARGETC target(&shared.table);
    EXPECT_EQ(target.SetInstance(0), -53005);
    // An assertion is needed here, since front() on an empty list is undefined.
    ASSERT_EQ(ztk::ZTKProcess().errors.size(), 1u);
    EXPECT_EQ(ztk::ZTKProcess().errors.front()->name, "SYMBOL_TARGET");
    // Removes the record just provoked, so that it does not reach a later test.
    ZTKClearErrorList();
}

TEST(ReadEntityMappers, BoundedCurves) {
    // The size is 3 although #9 does not exist: the failing point still has its place in the list.
    // Callers must go by the result, not by the number of points.
    Expect<ZTKMapE_POLYLINEC>({kPoint, "#3=POLYLINE(' ',(#1,#1,#9))"}, 3, -53005, {-53005},
                              [](const ZTKMapE_POLYLINEC& p) { EXPECT_EQ(p.points.size(), 3u); });
    // One parameter short, the curve keeps no control points at all, unlike the polyline above,
    // which keeps its list on failure.
    Expect<ZTKMapE_SPLINEC>({kPoint, "#3=BEZIER_CURVE(' ',3,(#1,#1),.UNSPECIFIED.,.F.)"}, 3, -55001, {-55001},
                            [](const ZTKMapE_SPLINEC& s) { EXPECT_TRUE(s.controlPoints.empty()); });
    // Degree 3 with only two control points maps with result 0, so the mapper does not hold the
    // number of points against the degree.
    for (const char* closed : {".T.", ".F."}) {
        Expect<ZTKMapE_SPLINEC>({kPoint, std::string("#3=BEZIER_CURVE(' ',3,(#1,#1),.UNSPECIFIED.,") + closed + ",.F.)"},
                                3, 0, {}, [&](const ZTKMapE_SPLINEC& s) {
                                    // Index 1 skips the leading dot of the enumeration: in .T. it
                                    // is the T, which must give 1, and in .F. the F, which must
                                    // give 0.
                                    EXPECT_EQ(s.closed, closed[1] == 'T' ? 1 : 0);
                                });
    }
    const std::string circle = "#3=CIRCLE(' ',#2,10.)";
    Expect<ZTKMapE_TRIMMED_CURVEC>(
        {kPoint, kPlacement, circle,
         "#4=TRIMMED_CURVE(' ',#3,(PARAMETER_VALUE(0.0)),(PARAMETER_VALUE(1.5707963)),.T.,.PARAMETER.)"},
        4, 0, {}, [](const ZTKMapE_TRIMMED_CURVEC& t) {
            // The last parameter selects how the trims are read: .PARAMETER. gives preference 1
            // and numbers, and the point children stay null.
            EXPECT_EQ(t.preference, 1);
            // The value arrives as written, with no conversion of the angle.
            EXPECT_EQ(t.trim2Parameter, 1.5707963);
            EXPECT_FALSE(t.trim1Point);
            EXPECT_EQ(t.basisName, "CIRCLE");
            EXPECT_TRUE(t.basisCircle);
        });
    Expect<ZTKMapE_TRIMMED_CURVEC>(
        {kPoint, kPlacement, circle, "#4=TRIMMED_CURVE(' ',#3,(PARAMETER_VALUE(0.0)),(PARAMETER_VALUE(1.)),.T.,.UNSPECIFIED.)"},
        4, 0, {}, [](const ZTKMapE_TRIMMED_CURVEC& t) {
            // .UNSPECIFIED. gives preference 2, and the trims are then not taken as numbers: the
            // file says 1., but trim2Parameter stays 0.0. This is no failure, and the basis circle
            // is still mapped.
            EXPECT_EQ(t.preference, 2);
            EXPECT_EQ(t.trim2Parameter, 0.0);
            EXPECT_TRUE(t.basisCircle);
        });
    // With .CARTESIAN. the trims are references, followed to points; both name #1, so the second
    // trim has y = 4.
    Expect<ZTKMapE_TRIMMED_CURVEC>({kPoint, kPlacement, circle, "#4=TRIMMED_CURVE(' ',#3,(#1),(#1),.T.,.CARTESIAN.)"},
                                   4, 0, {}, [](const ZTKMapE_TRIMMED_CURVEC& t) {
                                       EXPECT_TRUE(t.trim1Point && t.trim2Point);
                                       EXPECT_EQ(t.trim2Point->y, 4.0);
                                   });
    // Trims that do not decode to points, a missing master representation, a basis of no known
    // curve, a basis that fails, a missing trim list and a missing sense.
    Expect<ZTKMapE_TRIMMED_CURVEC>(
        {kPoint, kPlacement, circle, "#4=TRIMMED_CURVE(' ',#3,(PARAMETER_VALUE(0.5),#1),(#1),.T.,.CARTESIAN.)"}, 4,
        -53005, {-53005});
    // Leaving out the last parameter gives -54000, the code that an unknown basis curve also gets,
    // and not the -55001 of other short instances.
    Expect<ZTKMapE_TRIMMED_CURVEC>({kPoint, kPlacement, circle, "#4=TRIMMED_CURVE(' ',#3,(#1),(#1),.T.)"}, 4, -54000,
                                   {-54000});
    // A Bezier curve maps well on its own, but it is not accepted as the basis of a trimmed curve.
    Expect<ZTKMapE_TRIMMED_CURVEC>({kPoint, "#3=BEZIER_CURVE(' ',3,(#1,#1),.UNSPECIFIED.,.F.,.F.)",
                                    "#4=TRIMMED_CURVE(' ',#3,(#1),(#1),.T.,.CARTESIAN.)"},
                                   4, -54000, {-54000});
    // The circle fails on its placement #9, and the trimmed curve passes that code on without
    // adding a second one.
    Expect<ZTKMapE_TRIMMED_CURVEC>(
        {"#3=CIRCLE(' ',#9,10.)", "#4=TRIMMED_CURVE(' ',#3,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,.PARAMETER.)"},
        4, -53005, {-53005});
    // An empty trim list counts as a missing value, not as an unresolved reference.
    Expect<ZTKMapE_TRIMMED_CURVEC>({kPoint, kPlacement, circle, "#4=TRIMMED_CURVE(' ',#3,(#1),(),.T.,.CARTESIAN.)"}, 4,
                                   -55001, {-55001});
    // An unset sense is read as agreeing with the basis curve, hence 1 and no code.
    Expect<ZTKMapE_TRIMMED_CURVEC>(
        {kPoint, kPlacement, circle, "#4=TRIMMED_CURVE(' ',#3,(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),$,.PARAMETER.)"},
        4, 0, {}, [](const ZTKMapE_TRIMMED_CURVEC& t) { EXPECT_EQ(t.senseAgreement, 1); });
    // A POLYLINE basis contains LINE: it is read by the LINE positions.
    Expect<ZTKMapE_TRIMMED_CURVEC>({kPoint, "#3=POLYLINE(' ',(#1,#1))", "#4=TRIMMED_CURVE(' ',#3,(#1),(#1),.T.,.CARTESIAN.)"},
                                   4, -53005, {-53005}, [](const ZTKMapE_TRIMMED_CURVEC& t) {
                                       // The name stored is the one that matched, not the POLYLINE
                                       // written in the file. The list (#1,#1) then stands where a
                                       // LINE has its point reference, which gives the -53005.
                                       EXPECT_EQ(t.basisName, "LINE");
                                   });
    // Curves #4 and #7 are not in the table, yet the result is 0: a segment only keeps the id of
    // its parent curve, and following it is left to the caller. Segment #5 is listed twice and
    // yields two entries.
    Expect<ZTKMapE_COMPOSITE_CURVEC>({"#5=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.,#4)",
                                      "#6=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.F.,#7)", "#8=COMPOSITE_CURVE(' ',(#5,#6,#5),.F.)"},
                                     8, 0, {}, [](const ZTKMapE_COMPOSITE_CURVEC& c) {
                                         ASSERT_EQ(c.segments.size(), 3u);
                                         // Index 1 is #6, the segment with its own curve and sense
                                         // .F., so this also proves that the order of the list is
                                         // kept.
                                         EXPECT_EQ(c.segments[1]->parentCurveId, 7);
                                         EXPECT_EQ(c.segments[1]->sameSense, 0);
                                     });
}

// A defined symbol looks at its definition first, which sets definitionKind (1 marker, 2
// terminator, 3 external) and decides which child is filled; the target is read after that.
TEST(ReadEntityMappers, SymbolsAndTexts) {
    const std::string target = "#3=SYMBOL_TARGET(' ',#2,2.,3.)";
    // Different names may share a code: both box terminators give 5, and 'X' and 'cross' both give
    // 0. A code of 0 still goes with a successful mapping.
    const struct {
        std::string definition;
        int kind;
        int code;
    } defined[] = {
        {"#4=PRE_DEFINED_POINT_MARKER_SYMBOL('plus')", 1, 4},
        {"#4=PRE_DEFINED_POINT_MARKER_SYMBOL('X')", 1, 0},
        {"#4=PRE_DEFINED_POINT_MARKER_SYMBOL('cross')", 1, 0},
        {"#4=PRE_DEFINED_TERMINATOR_SYMBOL('unfilled arrow')", 2, 11},
        {"#4=PRE_DEFINED_TERMINATOR_SYMBOL('unfilled box')", 2, 5},
        {"#4=PRE_DEFINED_TERMINATOR_SYMBOL('filled box')", 2, 5},
    };
    for (const auto& c : defined) {
        SCOPED_TRACE(c.definition);
        Expect<ZTKMapE_DEFINED_SYMBOLC>({kPoint, kPlacement, target, c.definition, "#5=DEFINED_SYMBOL(' ',#4,#3)"}, 5, 0,
                                        {}, [&](const ZTKMapE_DEFINED_SYMBOLC& d) {
                                            EXPECT_EQ(d.definitionKind, c.kind);
                                            // Only the child that belongs to the kind is
                                            // dereferenced; the other one need not exist.
                                            EXPECT_EQ(c.kind == 1 ? d.marker->markerCode : d.terminator->terminatorCode,
                                                      c.code);
                                            ASSERT_TRUE(d.target);
                                            // The two scales are written as 2 and 3, so a y scale
                                            // taken from the x position would show.
                                            EXPECT_EQ(d.target->yScale, 3.0);
                                        });
    }
    Expect<ZTKMapE_DEFINED_SYMBOLC>({kPoint, kPlacement, target, "#6=EXTERNAL_SOURCE(IDENTIFIER('lib'))",
                                     "#4=EXTERNALLY_DEFINED_SYMBOL(IDENTIFIER('WELD'),#6)",
                                     "#5=DEFINED_SYMBOL(' ',#4,#3)"},
                                    5, 0, {}, [](const ZTKMapE_DEFINED_SYMBOLC& d) {
                                        // Both texts lose their IDENTIFIER wrapper and their
                                        // quotes, and the source is followed one level further, to
                                        // #6.
                                        EXPECT_EQ(d.definitionKind, 3);
                                        EXPECT_EQ(d.external->itemId, "WELD");
                                        EXPECT_EQ(d.external->source->sourceId, "lib");
                                    });
    // The item id loses only the quotes that delimit its string; apostrophes of the name stay.
    const std::pair<const char*, const char*> names[] = {
        {"''''", "'"},           {"''''''", "''"},        {"'''WELD'", "'WELD"},
        {"'WELD'''", "WELD'"},   {"'''WELD'''", "'WELD'"}, {"'a''b'", "a'b"},
        {"'\\X2\\3042\\X0\\'''", "\x82\xa0'"}};
    for (const auto& [written, name] : names) {
        // The lambda takes copies under new names, because C++17 does not let it capture
        // structured bindings directly.
        Expect<ZTKMapE_EXTERNALLY_DEFINED_SYMBOLC>(
            {"#6=EXTERNAL_SOURCE(IDENTIFIER('lib'))",
             std::string("#4=EXTERNALLY_DEFINED_SYMBOL(IDENTIFIER(") + written + "),#6)"},
            4, 0, {}, [w = written, n = name](const ZTKMapE_EXTERNALLY_DEFINED_SYMBOLC& e) { EXPECT_EQ(e.itemId, n) << w; });
    }
    Expect<ZTKMapE_DEFINED_SYMBOLC>({kPoint, kPlacement, target, "#4=CIRCLE(' ',#2,1.)", "#5=DEFINED_SYMBOL(' ',#4,#3)"},
                                    5, -53005, {-53005}, [](const ZTKMapE_DEFINED_SYMBOLC& d) {
                                        // A circle is no symbol definition, so the kind stays 0.
                                        // The mapping stops there: the target is valid, but its id
                                        // is never stored.
                                        EXPECT_EQ(d.definitionKind, 0);
                                        EXPECT_EQ(d.targetId, 0);
                                    });
    // A value of the wrong type and an empty identifier are treated alike, as a missing item id.
    for (const char* item : {"MESSAGE('WELD')", "IDENTIFIER('')"}) {
        Expect<ZTKMapE_EXTERNALLY_DEFINED_SYMBOLC>({"#6=EXTERNAL_SOURCE(IDENTIFIER('lib'))",
                                                    std::string("#4=EXTERNALLY_DEFINED_SYMBOL(") + item + ",#6)"},
                                                   4, -55001, {-55001});
    }
    // The scales are written in the file but stay 0.0, because the placement that comes before
    // them fails.
    Expect<ZTKMapE_SYMBOL_TARGETC>({"#3=SYMBOL_TARGET(' ',#9,2.,3.)"}, 3, -53005, {-53005},
                                   [](const ZTKMapE_SYMBOL_TARGETC& t) { EXPECT_EQ(t.xScale, 0.0); });
    // The font is left out, so one parameter is missing. Neither #2 nor #8 exists here, but only
    // -55001 is recorded: the shortage is found before a reference is followed.
    Expect<ZTKMapE_TEXT_LITERAL_WITH_EXTENTC>(
        {"#7=TEXT_LITERAL_WITH_EXTENT(' ','A',#2,'baseline left',.RIGHT.,#8)"}, 7, -55001, {-55001});
    Expect<ZTKMapE_TEXT_LITERAL_WITH_EXTENTC>(
        {kPoint, kPlacement, "#8=PLANAR_EXTENT(' ',4.,5.)",
         "#7=TEXT_LITERAL_WITH_EXTENT('n','it''s',#2,'baseline left',.RIGHT.,#9,#8)"},
        7, 0, {}, [](const ZTKMapE_TEXT_LITERAL_WITH_EXTENTC& t) {
            // The doubled apostrophe of the file is decoded to a single one.
            EXPECT_EQ(t.literal, "it's");
            // The path keeps its dots, which is the form that SetPath of the text holder is given
            // in the holder tests.
            EXPECT_EQ(t.path, ".RIGHT.");
            // The font #9 is not in the table; only its id is kept, so an unknown font does not
            // fail the text.
            EXPECT_EQ(t.fontId, 9);
            EXPECT_EQ(t.extent->sizeY, 5.0);
        });
}

TEST(ReadEntityMappers, FillAreasAndFillStyles) {
    // Shared base of the fill cases. Ids 20 to 22 are deliberately absent from the table, so these
    // cases also show that the curve style and the colour style do not follow them.
    const std::vector<std::string> hatching = {
        kPoint, "#4=DIRECTION(' ',(0.,1.))", "#6=VECTOR(' ',#4,2.)", "#7=ONE_DIRECTION_REPEAT_FACTOR(' ',#6)",
        "#8=CURVE_STYLE(' ',#20,#21,#22)"};
    // Works on a copy, so the lines added by one case do not show up in the next.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = hatching;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    Expect<ZTKMapE_FILL_AREA_STYLEC>(
        with({"#31=FILL_AREA_STYLE_COLOUR(' ',#20)", "#32=FILL_AREA_STYLE_HATCHING(' ',#8,#7,#1,#1,0.5)",
              "#30=FILL_AREA_STYLE(' ',(#31,#32))"}),
        30, 0, {}, [](const ZTKMapE_FILL_AREA_STYLEC& f) {
            // The file lists the colour #31 before the hatching #32, but the hatching comes first
            // here. styleKinds and styles run in parallel, and a style must be identified by its
            // kind, not by its place in the file.
            EXPECT_EQ(f.styleKinds, (std::vector<std::string>{"FILL_AREA_STYLE_HATCHING", "FILL_AREA_STYLE_COLOUR"}));
            ASSERT_EQ(f.styles.size(), 2u);
            // The cast does not check the type; it relies on styleKinds[0] naming the hatching.
            const auto& h = static_cast<const ZTKMapE_FILL_AREA_STYLE_HATCHINGC&>(*f.styles[0]);
            EXPECT_EQ(h.hatchLineAngle, 0.5);
            EXPECT_EQ(h.curveStyle->widthId, 21);
        });
    // An entry that is no fill style, here the point #1, is skipped without a code, and an empty
    // result is still a success.
    Expect<ZTKMapE_FILL_AREA_STYLEC>(with({"#30=FILL_AREA_STYLE(' ',(#1))"}), 30, 0, {},
                                     [](const ZTKMapE_FILL_AREA_STYLEC& f) { EXPECT_TRUE(f.styles.empty()); });
    // One of the two colours lacks its parameter. That fails the whole fill style, but one style
    // remains in the list.
    Expect<ZTKMapE_FILL_AREA_STYLEC>(
        with({"#31=FILL_AREA_STYLE_COLOUR(' ',#20)", "#32=FILL_AREA_STYLE_COLOUR(' ')",
              "#30=FILL_AREA_STYLE(' ',(#31,#32))"}),
        30, -55001, {-55001}, [](const ZTKMapE_FILL_AREA_STYLEC& f) { EXPECT_EQ(f.styles.size(), 1u); });
    // Only the angle is missing, and all four children are there by then: this mapper follows its
    // references before it finds the shortage, the reverse of the ellipse.
    Expect<ZTKMapE_FILL_AREA_STYLE_HATCHINGC>(with({"#32=FILL_AREA_STYLE_HATCHING(' ',#8,#7,#1,#1)"}), 32, -55001,
                                              {-55001}, [](const ZTKMapE_FILL_AREA_STYLE_HATCHINGC& h) {
                                                  EXPECT_TRUE(h.curveStyle && h.repeatFactor && h.referencePoint &&
                                                              h.patternStart);
                                              });
    Expect<ZTKMapE_FILL_AREA_STYLE_TILEC>(
        with({"#9=TWO_DIRECTION_REPEAT_FACTOR(' ',#6,#6)", "#11=FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE(' ',#40)",
              "#12=FILL_AREA_STYLE_TILE_SYMBOL_WITH_STYLE(' ',#41)", "#10=FILL_AREA_STYLE_TILES(' ',#9,(#11,#12,#11),2.)"}),
        10, 0, {}, [](const ZTKMapE_FILL_AREA_STYLE_TILEC& t) {
            // #11 is listed twice and counts twice; repeated references are not merged.
            ASSERT_EQ(t.tiles.size(), 3u);
            EXPECT_EQ(t.tiles[1]->referenceId, 41);
            EXPECT_EQ(t.tilingScale, 2.0);
        });
    Expect<ZTKMapE_TWO_DIRECTION_REPEAT_FACTORC>(with({"#9=TWO_DIRECTION_REPEAT_FACTOR(' ',#6,#99)"}), 9, -53005,
                                                 {-53005}, [](const ZTKMapE_TWO_DIRECTION_REPEAT_FACTORC& r) {
                                                     // The first vector, with its direction, survives the
                                                     // failure of the second, so children may be present
                                                     // after an error.
                                                     EXPECT_TRUE(r.firstVector && r.firstVector->direction);
                                                 });
    // A boundary without segments is accepted, and the same curve named twice gives two
    // boundaries.
    Expect<ZTKMapE_ANNOTATION_FILL_AREAC>({"#5=COMPOSITE_CURVE(' ',(),.F.)", "#6=ANNOTATION_FILL_AREA(' ',(#5,#5))"}, 6, 0,
                                          {}, [](const ZTKMapE_ANNOTATION_FILL_AREAC& a) {
                                              EXPECT_EQ(a.boundaries.size(), 2u);
                                          });
    // One boundary that cannot be found fails the area, even though the first one is readable.
    Expect<ZTKMapE_ANNOTATION_FILL_AREAC>({"#5=COMPOSITE_CURVE(' ',(),.F.)", "#6=ANNOTATION_FILL_AREA(' ',(#5,#7))"}, 6,
                                          -53005, {-53005});
    Expect<ZTKMapE_CURVE_STYLEC>({"#8=CURVE_STYLE(' ',#20,POSITIVE_LENGTH_MEASURE(0.3),#22)"}, 8, 0, {},
                                 [](const ZTKMapE_CURVE_STYLEC& c) {
                                     // The width is written as a measure and not as a reference,
                                     // so there is no id to store. It stays 0 without an error,
                                     // and the colour after it is still read from its own
                                     // position.
                                     EXPECT_EQ(c.widthId, 0);
                                     EXPECT_EQ(c.colourId, 22);
                                 });
}

// An assignment takes a single styleKind: 1 for a curve style, 2 for a symbol style with a colour,
// 4 for a text style, 5 for a null style, and 0 when a symbol style has no colour.
TEST(ReadEntityMappers, StyleAssignments) {
    using PSA = ZTKMapE_PRESENTATION_STYLE_ASSIGNMENTC;
    Expect<PSA>({"#5=PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)))"}, 5, 0, {}, [](const PSA& p) {
        EXPECT_EQ(p.styleKind, 5);
        EXPECT_FALSE(p.symbolStyle || p.curveStyle);
    });
    Expect<PSA>({"#4=SYMBOL_STYLE('',$)", "#5=PRESENTATION_STYLE_ASSIGNMENT((#4))"}, 5, 0, {}, [](const PSA& p) {
        EXPECT_EQ(p.styleKind, 0);
        ASSERT_TRUE(p.symbolStyle && p.symbolStyle->colour);
        // The colour child exists even for $, but is bound to id 0. Code that tests only the
        // pointer would take it for a real colour.
        EXPECT_EQ(p.symbolStyle->colour->GetInstanceId(), 0);
    });
    Expect<PSA>({"#50=SYMBOL_COLOUR(#20)", "#4=SYMBOL_STYLE('',#50)", "#5=PRESENTATION_STYLE_ASSIGNMENT((#4))"}, 5, 0, {},
                [](const PSA& p) {
                    EXPECT_EQ(p.styleKind, 2);
                    EXPECT_EQ(p.symbolStyle->colour->colourId, 20);
                });
    Expect<PSA>({"#4=CURVE_STYLE(' ',#1,#2,#3)", "#6=SYMBOL_STYLE('',$)", "#5=PRESENTATION_STYLE_ASSIGNMENT((#4,#6))"},
                5, 0, {}, [](const PSA& p) {
                    EXPECT_EQ(p.styleKind, 1);
                    // Both entries are counted, but only the curve style sets the kind; the symbol
                    // style is not mapped.
                    EXPECT_EQ(p.styleCount, 2);
                    EXPECT_FALSE(p.symbolStyle);
                });
    // An unset entry gives the special result and records nothing, whereas an entry of an
    // unsuitable type, as in the next case, records -54000.
    Expect<PSA>({"#5=PRESENTATION_STYLE_ASSIGNMENT(($))"}, 5, ztk::kZTKMapNoKind, {});
    Expect<PSA>({"#4=DRAUGHTING_PRE_DEFINED_COLOUR('red')", "#5=PRESENTATION_STYLE_ASSIGNMENT((#4))"}, 5, -54000,
                {-54000});
    Expect<PSA>({"#5=PRESENTATION_STYLE_ASSIGNMENT()"}, 5, -55001, {-55001});
    // A complex instance: two partial entities share the id #4, and the box values are in the
    // second of them.
    const std::string textStyle =
        "#4=(TEXT_STYLE('t',#3)TEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_WIDTH(2.0),BOX_HEIGHT(3.5),"
        "BOX_SLANT_ANGLE(0.1),BOX_ROTATE_ANGLE(0.0))))";
    Expect<PSA>({"#3=TEXT_STYLE_FOR_DEFINED_FONT(#20)", textStyle, "#5=PRESENTATION_STYLE_ASSIGNMENT((#4))"}, 5, 0, {},
                [](const PSA& p) {
                    EXPECT_EQ(p.styleKind, 4);
                    EXPECT_EQ(p.textStyle->boxHeight, 3.5);
                    EXPECT_EQ(p.textStyle->boxWidth, 2.0);
                    // The instance gives no spacing, so the field keeps 0.0 and this is not an
                    // error.
                    EXPECT_EQ(p.textStyle->characterSpacing, 0.0);
                    EXPECT_EQ(p.textStyle->fontStyle->colourId, 20);
                });
    // The font style #3 is readable; what the mapper misses is the part with the box
    // characteristics, and it reports that as -53005.
    Expect<PSA>({"#4=TEXT_STYLE('t',#3)", "#3=TEXT_STYLE_FOR_DEFINED_FONT(#20)", "#5=PRESENTATION_STYLE_ASSIGNMENT((#4))"},
                5, -53005, {-53005});
    // The box part is present but holds only the width, which counts as too few values and gives
    // -55001.
    Expect<PSA>({"#3=TEXT_STYLE_FOR_DEFINED_FONT(#20)",
                 "#4=(TEXT_STYLE('t',#3)TEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_WIDTH(2.0))))",
                 "#5=PRESENTATION_STYLE_ASSIGNMENT((#4))"},
                5, -55001, {-55001});
    Expect<ZTKMapE_STYLED_ITEMC>({"#5=STYLED_ITEM('',(#21,#22),#7)"}, 5, 0, {}, [](const ZTKMapE_STYLED_ITEMC& s) {
        // Of the two styles only the first id is kept. Neither the styles nor the item are in the
        // table, so they are not followed.
        EXPECT_EQ(s.styleId, 21);
        EXPECT_EQ(s.itemId, 7);
    });
    Expect<ZTKMapE_STYLED_ITEMC>({"#5=STYLED_ITEM('')"}, 5, -55001, {-55001});
}

TEST(ReadEntityMappers, DrawingAndSubfigure) {
    // The sheet names items #7 and #8 and #9, none of which exist: they are kept as ids at most,
    // while the definition #1 is followed.
    const std::vector<std::string> drawing = {"#1=DRAWING_DEFINITION('01','t')", "#2=DRAUGHTING_DRAWING_REVISION('r',#1,'s')",
                                              "#3=DRAWING_SHEET_REVISION('A3',(#7,#8),#9,'01')"};
    auto with = [&](const std::string& more) {
        std::vector<std::string> all = drawing;
        all.push_back(more);
        return all;
    };
    using Usage = ZTKMapE_DRAWING_SHEET_REVISION_USAGEC;
    Expect<Usage>(with("#4=DRAWING_SHEET_REVISION_USAGE(#3,#2,'01')"), 4, 0, {}, [](const Usage& u) {
        EXPECT_EQ(u.sheet->itemIds, (std::vector<int>{7, 8}));
        // Reached over three instances: the usage #4 names the revision #2, which names the
        // definition #1.
        EXPECT_EQ(u.drawing->definition->drawingType, "t");
        EXPECT_EQ(u.sheetNumber, "01");
    });
    // The missing sheet number is noticed only after both children have been mapped.
    Expect<Usage>(with("#4=DRAWING_SHEET_REVISION_USAGE(#3,#2)"), 4, -55001, {-55001},
                  [](const Usage& u) { EXPECT_TRUE(u.sheet && u.drawing); });
    // The sheet is mapped first; when #30 is not found, the drawing is not attempted, although #2
    // is readable.
    Expect<Usage>(with("#4=DRAWING_SHEET_REVISION_USAGE(#30,#2,'01')"), 4, -53005, {-53005},
                  [](const Usage& u) { EXPECT_FALSE(u.drawing); });
    // The revision follows its definition before it reaches the missing last parameter.
    Expect<ZTKMapE_DRAUGHTING_DRAWING_REVISIONC>({"#1=DRAWING_DEFINITION('01','t')", "#2=DRAUGHTING_DRAWING_REVISION('r',#1)"},
                                                 2, -55001, {-55001},
                                                 [](const ZTKMapE_DRAUGHTING_DRAWING_REVISIONC& r) {
                                                     EXPECT_TRUE(r.definition);
                                                 });
    Expect<ZTKMapE_SYMBOL_REPRESENTATION_MAPC>({kPoint, kPlacement, "#5=SYMBOL_REPRESENTATION_MAP(#2,#6)"}, 5, -53005,
                                               {-53005}, [](const ZTKMapE_SYMBOL_REPRESENTATION_MAPC& m) {
                                                   // The origin is mapped before the representation #6
                                                   // turns out to be absent, so it remains.
                                                   EXPECT_TRUE(m.origin);
                                               });
    Expect<ZTKMapE_DRAUGHTING_SUBFIGURE_REPRESENTATIONC>(
        {"#6=DRAUGHTING_SUBFIGURE_REPRESENTATION('$$ZTK_FG_A',(#9,#7,#8),#10)"}, 6, 0, {},
        [](const ZTKMapE_DRAUGHTING_SUBFIGURE_REPRESENTATIONC& r) {
            // The ids stay in written order and are not sorted; a sorted list would begin with 7.
            EXPECT_EQ(r.itemIds, (std::vector<int>{9, 7, 8}));
        });
    // The placement #2 is in the table, but the box does not name it, so one parameter is missing
    // and no child is made.
    Expect<ZTKMapE_PLANAR_BOXC>({kPoint, kPlacement, "#5=PLANAR_BOX(' ',420.,297.)"}, 5, -55001, {-55001},
                                [](const ZTKMapE_PLANAR_BOXC& b) { EXPECT_FALSE(b.placement); });
}

// Line #5 follows #6 as its vector, and #6 names #7 as its direction. Read as a DIRECTION, #7 has
// the reference #6 where the list of ratios belongs, which gives a single -55001. Choosing the
// mapper by the written type instead would go round between #6 and #7 without end.
TEST(ReadEntityMappers, AReferenceIsReadByThePositionsOfTheEntityExpected) {
    // Vectors that name each other as direction: each is read as a DIRECTION, whose ratios the
    // reference does not give, so the cycle is never followed.
    Expect<ZTKMapE_LINEC>({kPoint, "#6=VECTOR(' ',#7,1.)", "#7=VECTOR(' ',#6,1.)", "#5=LINE(' ',#1,#6)"}, 5, -55001,
                          {-55001});
}

}  // namespace
