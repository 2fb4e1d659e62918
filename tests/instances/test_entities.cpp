// Entity instances: ids, writing order, the written forms of their own, ownership of graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "base/errors.h"
#include "base/process_state.h"
#include "instances/arena.h"
#include "instances/entities.h"
#include "instances/graph_output.h"

namespace {

using namespace ztk;
using ztktest::GraphOutput;

// Builds instance graphs in an arena, writes them through a real output file and compares the
// bytes that reached the disk with the expected Part 21 text. An arena takes ids from the space it
// is given and owns what it makes, while GraphOutput passes the roots to WriteInstance in order
// and stops at the first failure. The fixture is built anew for each test, so ids start at 20
// unless a test moves the counter with SetNext. The later tests cover the arena's destruction and
// memory reuse, the end of the id range and a device that is full.
class Entities : public ::testing::Test {
protected:
    ZTKInstanceSpaceC space;
    // Built from the space, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse, which keeps the space alive for as long as the
    // arena.
    ZTKInstanceArenaC g{space};
};

// Takes one id from the arena's space, since the blank name and the list of reals take none.
// Coordinates are written with six decimals, so Point(g, 1, 2) as the first instance gives
// #20=CARTESIAN_POINT(' ',(1.000000,2.000000)).
ZTKE_cartesian_pointC* Point(ZTKInstanceArenaC& g, double x, double y) {
    return g.New<ZTKE_cartesian_pointC>(g.Blank(), g.Reals({x, y}));
}

// The first point has 20, so the context's two units take 30 and 40 and the context itself 50.
// GetInstanceId gives the last of the three, and the next point follows at 60.
TEST_F(Entities, IdsRunInStepsOfTenAndTheContextTakesThree) {
    EXPECT_EQ(Point(g, 0, 0)->GetInstanceId(), 20);
    auto* context = g.New<ZTKE_representation_contextC>();
    EXPECT_EQ(context->GetInstanceId(), 50);
    EXPECT_EQ(Point(g, 0, 0)->GetInstanceId(), 60);
    EXPECT_EQ(g.Ref(7)->GetInstanceId(), 7);  // a bare reference takes no id
    EXPECT_EQ(space.ids.Next(), 70);
}

// In a fresh space the units are #20 and #30 and the context #40, all written by the one
// WriteInstance call on the context. Unlike the other instances here, which are written once, a
// context passed twice appears twice, units included.
TEST_F(Entities, ContextWritesItsUnitsEveryTime) {
    auto* context = g.New<ZTKE_representation_contextC>();
    EXPECT_EQ(context->GetInstanceId(), 40);
    EXPECT_EQ(Point(g, 0, 0)->GetInstanceId(), 50);
    const std::string once =
        "#20=(\nNAMED_UNIT(*)\nPLANE_ANGLE_UNIT()\nSI_UNIT($,.RADIAN.)\n);\n"
        "#30=(\nLENGTH_UNIT()\nNAMED_UNIT(*)\nSI_UNIT(.MILLI.,.METRE.)\n);\n"
        "#40=(\nGEOMETRIC_REPRESENTATION_CONTEXT(2)\nGLOBAL_UNIT_ASSIGNED_CONTEXT((#20,#30))\n"
        "REPRESENTATION_CONTEXT('ID1','2D')\n);\n";
    GraphOutput out;
    EXPECT_EQ(out.Write({context, context}), 0);
    EXPECT_EQ(out.Text(), once + once);
}

// Aggr and ListAggr differ in the order their members reach the file: Aggr({p1, p2}) writes #30
// before #20, ListAggr({p3, p4}) writes #50 before #60. The reference list itself keeps the given
// order in both cases.
TEST_F(Entities, ReferencedInstancesFirstAndEachOnce) {
    // The points are made in statements of their own because C++ leaves the evaluation order of
    // function arguments open; nested in one call, they could take their ids in either order.
    auto* p1 = Point(g, 1, 2);
    auto* p2 = Point(g, 3, 4);
    auto* backward = g.Aggr({p1, p2});
    auto* line = g.New<ZTKE_polylineC>(g.Blank(), backward);
    auto* p3 = Point(g, 5, 6);
    auto* p4 = Point(g, 7, 8);
    auto* forward = g.ListAggr({p3, p4});
    auto* poly = g.New<ZTKE_polylineC>(g.Str("L"), forward);
    std::string value;
    // WriteValue gives the text that stands inside the owner's argument list, here the two
    // references, without writing the points themselves.
    backward->WriteValue(value);
    EXPECT_EQ(value, "(#20,#30)");

    GraphOutput out;
    // The second pass over line adds nothing because it is no longer pending after the first, and
    // the bare reference to 20 writes nothing either. Four roots therefore give six lines: four
    // points and two polylines.
    EXPECT_EQ(out.Write({line, line, poly, g.Ref(20)}), 0);
    EXPECT_EQ(out.Text(),
              "#30=CARTESIAN_POINT(' ',(3.000000,4.000000));\n"
              "#20=CARTESIAN_POINT(' ',(1.000000,2.000000));\n"
              "#40=POLYLINE(' ',(#20,#30));\n"
              "#50=CARTESIAN_POINT(' ',(5.000000,6.000000));\n"
              "#60=CARTESIAN_POINT(' ',(7.000000,8.000000));\n"
              "#70=POLYLINE('L',(#50,#60));\n");
    EXPECT_FALSE(line->IsPending());
}

// The line graph of a caller's LINE feature: shared start point, a bare reference inside the
// graph, the occurrence form of the styled item, references to table instances.
TEST_F(Entities, LineGraphWritesInDependencyOrder) {
    auto* end = Point(g, 10, 20);
    auto* start = Point(g, 0, 0);
    auto* dir = g.New<ZTKE_directionC>(g.Blank(), g.Reals({10, 20}));
    auto* vec = g.New<ZTKE_vectorC>(g.Blank(), dir, g.Real(1.0));
    // A bare reference names the start point without leading the writer to it, so #60 can say #30
    // but does not cause #30 to be written. The point reaches the file through the trimmed curve's
    // Aggr({start}); without that, #60 would name an instance absent from the output.
    auto* line = g.New<ZTKE_lineC>(g.Blank(), g.Ref(start->GetInstanceId()), vec);
    // The references are followed from the last argument to the first: end (#20), then start
    // (#30), then the line with its direction and vector. That puts start in the file before the
    // line that names it by bare reference.
    auto* trimmed = g.New<ZTKE_trimmed_curveC>(g.Blank(), line, g.Aggr({start}), g.Aggr({end}), g.Bool(1),
                                               g.Enum("CARTESIAN"));
    auto* style = g.New<ZTKE_curve_styleC>(g.Blank(), g.Ref(1000), g.Ref(1010), g.Ref(1020));
    auto* psa = g.New<ZTKE_presentation_style_assignmentC>(g.Aggr({style}));
    // The listed names become partial entities with empty arguments, and the styled item adds
    // REPRESENTATION_ITEM with the name and STYLED_ITEM with styles and item. The initializer_list
    // type is spelled out because a template parameter cannot be deduced from a plain braced list.
    auto* item = g.New<ZTKE_styled_itemC>(g.Blank(), g.Aggr({psa}), trimmed,
                                          std::initializer_list<const char*>{
                                              "ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_OCCURRENCE",
                                              "DRAUGHTING_ANNOTATION_OCCURRENCE", "GEOMETRIC_REPRESENTATION_ITEM"});
    // Nine instances take ids, 20 + 8 * 10 = 100; the aggregates, the values and the references to
    // 1000, 1010 and 1020 take none.
    EXPECT_EQ(item->GetInstanceId(), 100);
    GraphOutput out;
    EXPECT_EQ(out.Write({item}), 0);
    EXPECT_EQ(out.Text(),
              "#20=CARTESIAN_POINT(' ',(10.000000,20.000000));\n"
              "#30=CARTESIAN_POINT(' ',(0.000000,0.000000));\n"
              "#40=DIRECTION(' ',(10.000000,20.000000));\n"
              "#50=VECTOR(' ',#40,1.000000);\n"
              "#60=LINE(' ',#30,#50);\n"
              "#70=TRIMMED_CURVE(' ',#60,(#30),(#20),.T.,.CARTESIAN.);\n"
              "#80=CURVE_STYLE(' ',#1000,#1010,#1020);\n"
              "#90=PRESENTATION_STYLE_ASSIGNMENT((#80));\n"
              "#100=(\nANNOTATION_CURVE_OCCURRENCE()\nANNOTATION_OCCURRENCE()\nDRAUGHTING_ANNOTATION_OCCURRENCE()\n"
              "GEOMETRIC_REPRESENTATION_ITEM()\nREPRESENTATION_ITEM(' ')\nSTYLED_ITEM((#90),#70)\n);\n");
}

// One row of the table: make builds the instance in the arena it is handed, and must take no other
// id before it, or the instance would not stand at #500.
struct FormCase {
    const char* what;
    std::function<ZTKInstanceC*(ZTKInstanceArenaC&)> make;
    std::string expected;  // the instance built at #500 and what it writes
};

// The parts of a complex instance come out in alphabetical order, so the dimension's own keyword
// falls before the shared dimTail (ANGULAR, CURVE, DIAMETER) or after it (LINEAR, RADIUS). All
// operands are bare references such as a.Ref(1), so the output holds the tested instance alone.
TEST_F(Entities, WrittenFormsOfTheirOwn) {
    auto name = [](ZTKInstanceArenaC& a) { return a.Str("N"); };
    const std::string dimTail = "DIMENSION_CURVE_DIRECTED_CALLOUT()\nDRAUGHTING_CALLOUT((#1,#2))\n"
                                "DRAUGHTING_ELEMENTS()\nGEOMETRIC_REPRESENTATION_ITEM()\n";
    // The lambdas take the arena as auto&, which makes its type dependent; that is why New has to
    // be called as a.template New. Where a drawing row gives fewer values than the entity has, the
    // rest is written as $, as in DRAWING_DEFINITION('D-1',$).
    const FormCase cases[] = {
        {"angular dimension", [&](auto& a) { return a.template New<ZTKE_angular_dimensionC>(name(a), a.Aggr({a.Ref(1), a.Ref(2)})); },
         "#500=(\nANGULAR_DIMENSION()\n" + dimTail + "REPRESENTATION_ITEM('N')\n);\n"},
        {"curve dimension", [&](auto& a) { return a.template New<ZTKE_curve_dimensionC>(name(a), a.Aggr({a.Ref(1), a.Ref(2)})); },
         "#500=(\nCURVE_DIMENSION()\n" + dimTail + "REPRESENTATION_ITEM('N')\n);\n"},
        {"diameter dimension", [&](auto& a) { return a.template New<ZTKE_diameter_dimensionC>(name(a), a.Aggr({a.Ref(1), a.Ref(2)})); },
         "#500=(\nDIAMETER_DIMENSION()\n" + dimTail + "REPRESENTATION_ITEM('N')\n);\n"},
        {"linear dimension", [&](auto& a) { return a.template New<ZTKE_linear_dimensionC>(name(a), a.Aggr({a.Ref(1), a.Ref(2)})); },
         "#500=(\n" + dimTail + "LINEAR_DIMENSION()\nREPRESENTATION_ITEM('N')\n);\n"},
        {"radius dimension", [&](auto& a) { return a.template New<ZTKE_radius_dimensionC>(name(a), a.Aggr({a.Ref(1), a.Ref(2)})); },
         "#500=(\n" + dimTail + "RADIUS_DIMENSION()\nREPRESENTATION_ITEM('N')\n);\n"},
        {"leader directed callout", [&](auto& a) { return a.template New<ZTKE_leader_directed_calloutC>(name(a), a.Aggr({a.Ref(1)})); },
         "#500=(\nDRAUGHTING_CALLOUT((#1))\nDRAUGHTING_ELEMENTS()\nGEOMETRIC_REPRESENTATION_ITEM()\n"
         "LEADER_DIRECTED_CALLOUT()\nREPRESENTATION_ITEM('N')\n);\n"},
        {"structured dimension callout",
         [&](auto& a) { return a.template New<ZTKE_structured_dimension_calloutC>(name(a), a.Aggr({a.Ref(1)})); },
         "#500=(\nDRAUGHTING_CALLOUT((#1))\nDRAUGHTING_ELEMENTS()\nGEOMETRIC_REPRESENTATION_ITEM()\n"
         "REPRESENTATION_ITEM('N')\nSTRUCTURED_DIMENSION_CALLOUT()\n);\n"},
        {"annotation symbol", [&](auto& a) { return a.template New<ZTKE_annotation_symbolC>(a.Ref(1), a.Ref(2), name(a)); },
         "#500=(\nANNOTATION_SYMBOL()\nGEOMETRIC_REPRESENTATION_ITEM()\nMAPPED_ITEM(#1,#2)\n"
         "REPRESENTATION_ITEM('N')\n);\n"},
        {"text style with box characteristics",
         [&](auto& a) {
             // Typed wraps a value in its type name, so the real 3.5 is written
             // BOX_HEIGHT(3.500000) inside the list and 0.5 as LENGTH_MEASURE(0.500000).
             return a.template New<ZTKE_text_style_with_box_characteristicsC>(
                 name(a), a.Ref(1), a.Aggr({a.Typed("BOX_HEIGHT", a.Real(3.5))}), a.Typed("LENGTH_MEASURE", a.Real(0.5)));
         },
         "#500=(\nTEXT_STYLE('N',#1)\nTEXT_STYLE_WITH_BOX_CHARACTERISTICS((BOX_HEIGHT(3.500000)))\n"
         "TEXT_STYLE_WITH_SPACING(LENGTH_MEASURE(0.500000))\n);\n"},
        {"terminator, dimension curve",
         [&](auto& a) { return a.template New<ZTKE_terminator_symbolC>(a.Enum("ORIGIN"), name(a), a.Aggr({a.Ref(1)}), a.Ref(2), a.Ref(3)); },
         "#500=(\nANNOTATION_OCCURRENCE()\nANNOTATION_SYMBOL_OCCURRENCE()\nDIMENSION_CURVE_TERMINATOR(.ORIGIN.)\n"
         "DRAUGHTING_ANNOTATION_OCCURRENCE()\nGEOMETRIC_REPRESENTATION_ITEM()\nREPRESENTATION_ITEM('N')\n"
         "STYLED_ITEM((#1),#2)\nTERMINATOR_SYMBOL(#3)\n);\n"},
        {"terminator, leader",
         [&](auto& a) { return a.template New<ZTKE_terminator_symbolC>(name(a), a.Aggr({a.Ref(1)}), a.Ref(2), a.Ref(3)); },
         "#500=(\nANNOTATION_OCCURRENCE()\nANNOTATION_SYMBOL_OCCURRENCE()\nDRAUGHTING_ANNOTATION_OCCURRENCE()\n"
         "GEOMETRIC_REPRESENTATION_ITEM()\nLEADER_TERMINATOR()\nREPRESENTATION_ITEM('N')\n"
         "STYLED_ITEM((#1),#2)\nTERMINATOR_SYMBOL(#3)\n);\n"},
        {"styled item, plain", [&](auto& a) { return a.template New<ZTKE_styled_itemC>(name(a), a.Aggr({a.Ref(1)}), a.Ref(2)); },
         "#500=STYLED_ITEM('N',(#1),#2);\n"},
        {"styled item, typed partials",
         [&](auto& a) {
             // With typed partials the caller supplies the REPRESENTATION_ITEM part and its name,
             // where the form taking plain names adds it from the name argument. A Typed without a
             // value gives empty parentheses.
             auto* partials = a.Aggr({a.Typed("ANNOTATION_FILL_AREA_OCCURRENCE", a.Ref(7)), a.Typed("ANNOTATION_OCCURRENCE"),
                                      a.Typed("REPRESENTATION_ITEM", a.Blank())});
             return a.template New<ZTKE_styled_itemC>(partials, a.Aggr({a.Ref(1)}), a.Ref(2));
         },
         "#500=(\nANNOTATION_FILL_AREA_OCCURRENCE(#7)\nANNOTATION_OCCURRENCE()\nREPRESENTATION_ITEM(' ')\n"
         "STYLED_ITEM((#1),#2)\n);\n"},
        {"drawing definition with one value", [&](auto& a) { return a.template New<ZTKE_drawing_definitionC>(a.Str("D-1")); },
         "#500=DRAWING_DEFINITION('D-1',$);\n"},
        {"drawing revision with two values",
         [&](auto& a) { return a.template New<ZTKE_draughting_drawing_revisionC>(a.Str("A"), a.Ref(1)); },
         "#500=DRAUGHTING_DRAWING_REVISION('A',#1,$);\n"},
        {"spline and tiles write their entity names",
         [&](auto& a) {
             // The keyword in the file is BEZIER_CURVE, not the class's own name, so the two
             // cannot be derived from each other. Bool(0) is written .F. and Logical takes the
             // word to put between the dots.
             return a.template New<ZTKE_splineC>(a.Blank(), a.Int(3), a.ListAggr({a.Ref(1)}), a.Logical("UNSPECIFIED"),
                                                 a.Bool(0), a.Bool(0));
         },
         "#500=BEZIER_CURVE(' ',3,(#1),.UNSPECIFIED.,.F.,.F.);\n"},
        {"tiles", [&](auto& a) { return a.template New<ZTKE_fill_area_style_tileC>(a.Blank(), a.Ref(1), a.Aggr({a.Ref(2)}), a.Real(1)); },
         "#500=FILL_AREA_STYLE_TILES(' ',#1,(#2),1.000000);\n"},
    };
    for (const FormCase& c : cases) {
        // Resetting the counter gives each row the same id, and the fresh arena owns that row's
        // graph alone. Instances of different rows share #500, which does no harm since they never
        // meet in one output.
        space.ids.SetNext(500);
        ZTKInstanceArenaC arena(space);
        ZTKInstanceC* instance = c.make(arena);
        GraphOutput out;
        EXPECT_EQ(out.Write({instance, instance}), 0) << c.what;
        EXPECT_EQ(out.Text(), c.expected) << c.what;
    }
}

// Writing the size names #20 but leaves the extent unwritten and still pending, unlike the
// polyline, which brings its points along. Whoever writes a presentation size must write its
// extent separately.
TEST_F(Entities, PresentationSizeLeavesItsReferencesToTheMapping) {
    auto* extent = g.New<ZTKE_planar_extentC>(g.Blank(), g.Real(420), g.Real(297));
    auto* size = g.New<ZTKE_presentation_sizeC>(g.Ref(1), extent);
    GraphOutput out;
    EXPECT_EQ(out.Write({size, size}), 0);
    EXPECT_EQ(out.Text(), "#30=PRESENTATION_SIZE(#1,#20);\n");
    EXPECT_TRUE(extent->IsPending());
}

// Values that count their destruction, to see that a shared sub-instance goes once.
struct Counted : ZTKD_IntC {
    // Static, so the count outlives the instances and carries over between tests; a test that
    // reads it has to set it to 0 first.
    static int destroyed;
    explicit Counted(int v) : ZTKD_IntC(v) {}
    ~Counted() override { ++destroyed; }
};
int Counted::destroyed = 0;

// The arena, not the parent, destroys the parts: shared sits twice in one aggregate and its point
// in two polylines, yet it counts once. Clear gives 1 + 5000 = 5001, and the arena's own
// destructor adds just the instance made after it, 5002. The inner block ends the arena's life
// before that last count.
TEST_F(Entities, ArenaDestroysSharedPartsOnce) {
    Counted::destroyed = 0;
    {
        ZTKInstanceArenaC arena(space);
        auto* shared = arena.New<Counted>(1);
        auto* sharedPoint = arena.New<ZTKE_cartesian_pointC>(arena.Blank(), arena.Aggr({shared, shared}));
        arena.New<ZTKE_polylineC>(arena.Blank(), arena.Aggr({sharedPoint, sharedPoint}));
        arena.New<ZTKE_polylineC>(arena.Blank(), arena.ListAggr({sharedPoint}));
        for (int i = 0; i < 5000; ++i) arena.New<Counted>(i);  // beyond the first blocks
        arena.Clear();
        EXPECT_EQ(Counted::destroyed, 5001);
        // A cleared arena builds the next graph in the same memory.
        auto* again = arena.New<Counted>(2);
        EXPECT_EQ(again->value, 2);
    }
    EXPECT_EQ(Counted::destroyed, 5002);
}

TEST_F(Entities, ANewArenaTakesOverTheBlocksOfTheLast) {
    // A large graph grows its arena's blocks; the arenas made after it take them over, and each
    // graph is still written whole and destroyed once.
    Counted::destroyed = 0;
    for (int round = 0; round < 3; ++round) {
        ZTKInstanceArenaC arena(space);
        // The first round is the large one, so the two small ones come after blocks have grown.
        // Destruction adds up to 20000 + 50 + 50 = 20100 values.
        const int count = round == 0 ? 20000 : 50;
        auto* points = arena.ListAggr();
        for (int i = 0; i < count; ++i) points->Add(Point(arena, i, round));
        for (int i = 0; i < count; ++i) arena.New<Counted>(i);
        auto* poly = arena.New<ZTKE_polylineC>(arena.Blank(), points);
        GraphOutput out("round.p21");
        ASSERT_EQ(out.Write({poly}), 0);
        const std::string text = out.Text();
        // Each point and the polyline take one line, hence count + 1. The ids run on from round to
        // round, so the check goes by coordinates: x is the last index and y the round, which
        // would expose a point left over from an earlier graph.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), count + 1) << round;
        EXPECT_NE(text.find("CARTESIAN_POINT(' ',(" + std::to_string(count - 1) + ".000000," + std::to_string(round) +
                            ".000000))"),
                  std::string::npos)
            << round;
    }
    EXPECT_EQ(Counted::destroyed, 20100);
}

// An id is refused once the step of ten after it would pass INT_MAX. INT_MAX - 10 is still given,
// leaving the counter at INT_MAX; the next point gets a negative id, the counter stays put, and
// the arena remembers the failure in IdFailed. New still returns an instance, so the caller has to
// ask.
TEST_F(Entities, CounterNeverWraps) {
    space.ids.SetNext(INT_MAX - 10);
    auto* last = Point(g, 0, 0);
    EXPECT_EQ(last->GetInstanceId(), INT_MAX - 10);
    EXPECT_EQ(space.ids.Next(), INT_MAX);
    EXPECT_FALSE(g.IdFailed());

    auto* refused = Point(g, 1, 1);
    EXPECT_LT(refused->GetInstanceId(), 0);
    EXPECT_EQ(space.ids.Next(), INT_MAX);
    EXPECT_TRUE(g.IdFailed());
    auto rec = ZTKPopErrorRecord();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->code, -10003);

    // The three ids would fit by themselves, the last being INT_MAX - 5, but three steps of ten
    // lead to INT_MAX + 5, so the context is refused.
    space.ids.SetNext(INT_MAX - 25);  // a context needs three ids
    // The flag of g is already set by the refused point; a new arena shows that this failure comes
    // from the context.
    ZTKInstanceArenaC other(space);
    auto* context = other.New<ZTKE_representation_contextC>();
    EXPECT_TRUE(other.IdFailed());

    GraphOutput out;
    // An instance without a valid id fails with the code recorded when the id was refused, and no
    // byte of it reaches the file.
    EXPECT_EQ(out.Write({refused}), -10003);
    EXPECT_EQ(out.Write({context}), -10003);
    EXPECT_EQ(out.Text(), "");
}

TEST_F(Entities, FullDiskFailsTheWritingCall) {
    // More than any stream buffer, so the device is reached during the call.
    auto* points = g.ListAggr();
    // A point takes at least 45 characters, so the graph comes to about 900 kB or more.
    for (int i = 0; i < 20000; ++i) points->Add(Point(g, i, i));
    auto* poly = g.New<ZTKE_polylineC>(g.Blank(), points);
    ZTKClearErrorList();
    // On Linux /dev/full can be opened like a file, but writes to it fail for lack of space, so
    // the error shows up in WriteInstance and not before.
    GraphOutput out("/dev/full");
    EXPECT_EQ(out.Write({poly}), -10002);
    // The list was cleared before the write, so the size shows that the loss is recorded once, not
    // again for the thousands of points that follow.
    EXPECT_EQ(ztk::ZTKProcess().errors.size(), 1u);
    EXPECT_EQ(ztk::ZTKProcess().errors.back()->code, -10002);
    // Once a byte is lost every later call fails as well.
    EXPECT_EQ(out.Write({Point(g, 0, 0)}), -10002);
    // Close reports the loss too, so a caller that checks just the close still learns that the
    // file is incomplete.
    EXPECT_FALSE(out.file()->Close());
}

}  // namespace
