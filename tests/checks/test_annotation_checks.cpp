// The compound checks of dimensions, labels and balloons through the hub: their parts' failures
// recorded under the compound label, in the order of the groups.
#include <functional>
#include <limits>

#include "check_fixture.h"

using namespace ztk;
using checktest::CheckTest;
using checktest::ExpectOnlyRecord;
using checktest::SetList;

namespace {

// Stands in a point that has to be ignored: a case that passes with it shows that the coordinate
// was not judged.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();


// Font, height and width are values the checks accept, and the slant stays 0 from the initialiser,
// so a case spoils only the field it names.
ZTKTextFields Text(int flag) {
    ZTKTextFields t{};
    t.text_flag = flag;
    t.font = checktest::kFont;
    t.text_height = 3;
    t.text_width = 2;
    t.text_base_point = 1;
    t.text_direction = 1;
    return t;
}

// The values follow the declaration order of the fields. Sides 1 and 2 both accept code 1.
ZTKArrowFields Arrow(int side) { return ZTKArrowFields{1, side, 0, 0, 1}; }

// One valid structure of each kind: no projection line, arrows present, a text.
struct Annotations {
    // The codes in the style are those the fixture registered, and whatever is not set here stays
    // zero, which leaves the projection flags at 0. A case's edit is then the sole reason for its
    // failure, so keep new fields at values that pass.
    Annotations() {
        const ZTKStyleCodes style{checktest::kLayer, checktest::kColour, checktest::kLineType, checktest::kWidth};
        linear.style = style;
        // The other coordinates stay 0, so the line is 10 long, well above the tolerance of 0.01;
        // the case with 0.005 falls below it.
        linear.dim_x2 = 10;
        linear.arrow1 = linear.arrow2 = Arrow(1);
        linear.text = Text(1);
        curve.style = style;
        curve.radius = 5;
        curve.end_angle = 90;
        curve.arrow1 = curve.arrow2 = Arrow(2);
        curve.text = Text(1);
        radius.style = style;
        radius.dim_x2 = 5;
        radius.arrow1 = Arrow(1);
        radius.text = Text(1);
        diameter.style = style;
        diameter.dim_y2 = 8;
        diameter.arrow1 = diameter.arrow2 = Arrow(1);
        diameter.text = Text(1);
        label.style = style;
        // The count is held apart from the lists and may not exceed their length: a case that sets
        // it to 3 over these two entries is refused with -31038.
        label.vertex_count = 2;
        SetList(label.x, {0, 10});
        SetList(label.y, {0, 10});
        label.arrow_code = 1;
        label.arrow_scale = 1;
        label.text = Text(1);
        balloon.style = style;
        balloon.vertex_count = 2;
        SetList(balloon.x, {0, 10});
        SetList(balloon.y, {0, 10});
        balloon.radius = 4;
        balloon.arrow_code = 11;
        balloon.arrow_scale = 1;
        balloon.text = Text(1);
    }
    // The checker takes an untyped pointer and goes by the type name, so the name and the
    // structure must agree here. Curve and angular dimensions share one structure. Any name not
    // listed gets the balloon, so a new type needs its own line.
    void* For(const std::string& type) {
        if (type == "LINEAR_DIMENSION") return &linear;
        if (type == "CURVE_DIMENSION" || type == "ANGULAR_DIMENSION") return &curve;
        if (type == "RADIUS_DIMENSION") return &radius;
        if (type == "DIAMETER_DIMENSION") return &diameter;
        if (type == "LABEL") return &label;
        return &balloon;
    }

    ZTKF_LINEAR_DIMENSION linear{};
    ZTKF_CURVE_DIMENSION curve{};
    ZTKF_RADIUS_DIMENSION radius{};
    ZTKF_DIAMETER_DIMENSION diameter{};
    ZTKF_LABEL label{};
    ZTKF_BALLOON balloon{};
};

// One edit to a fresh set of structures and what the check must return. A code of 0 means no
// record at all; otherwise the values are only those that stand between the feature id text and
// the label in the message. The label is the name the record is filed under, which can be shorter
// than the type, as LINEAR_DIM is for LINEAR_DIMENSION.
struct Case {
    const char* what;
    const char* type;
    const char* label;
    std::function<void(Annotations&)> edit;
    int code;
    std::vector<ZTKMsgValue> values;
};

// Sets the flag to 1, since with flag 0 the points are not judged.
void Projection(ZTKProjectionFields& p, double x0, double y0, double x1, double y1, double x2, double y2) {
    p = ZTKProjectionFields{1, x0, y0, x1, y1, x2, y2};
}

// Cases with two faults fix the order of the groups, because only the first failure is reported:
// reordering the checks changes their expected codes even if each check still works.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"valid linear dimension", "LINEAR_DIMENSION", "LINEAR_DIM", [](Annotations&) {}, 0, {}},
        {"text flag 2 after all geometry", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) { a.linear.text.text_flag = 2; }, -31018, {2}},
        {"text flag 2 and a bad arrow", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) {
             // The arrow is reported, not the text flag, so the flag value 2 is refused only once
             // the arrows have passed.
             a.linear.text.text_flag = 2;
             a.linear.arrow2.code = 0;
         },
         -31017, {0}},
        {"unknown font before geometry", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) {
             // Font 9 is not registered and the dimension line has no length; the table code is
             // reported first.
             a.linear.text.font = 9;
             a.linear.dim_x2 = 0;
         },
         -30007, {9}},
        {"no text: font and text values unused", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) {
             // The same font and a zero height, each refused in other cases, pass once the flag
             // says there is no text.
             a.linear.text.text_flag = 0;
             a.linear.text.font = 9;
             a.linear.text.text_height = 0;
         },
         0, {}},
        {"text height under the compound label", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) { a.linear.text.text_height = 0; }, -31008, {0.0}},
        {"dimension line too short", "LINEAR_DIMENSION", "LINEAR_DIM", [](Annotations& a) { a.linear.dim_x2 = 0.005; },
         -31004, {0.005}},
        {"projection flag 0 with any points", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) { a.linear.projection1.x1 = kNaN; }, 0, {}},
        {"projection flag 3", "LINEAR_DIMENSION", "LINEAR_DIM", [](Annotations& a) { a.linear.projection2.flag = 3; },
         -31016, {3}},
        {"projection p1 on p2", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) { Projection(a.linear.projection1, 0, 0, 5, 5, 5, 5); }, -31004, {0.0}},
        {"projection p1 beyond p2", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) { Projection(a.linear.projection1, 0, 0, 10, 10, 5, 5); }, -31002, {10.0, 10.0}},
        {"projection p1 between p0 and p2", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) { Projection(a.linear.projection1, 0, 0, 2, 2, 5, 5); }, 0, {}},
        {"projection p0 on p2", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) { Projection(a.linear.projection2, 5, 5, 0, 0, 5, 5); }, 0, {}},
        {"projection point infinite", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) {
             // The points are valid until the next line, so the record has to show the third one,
             // with its finite x of 5 beside the infinite y.
             Projection(a.linear.projection2, 0, 0, 2, 2, 5, 5);
             a.linear.projection2.y2 = std::numeric_limits<double>::infinity();
         },
         -31002, {5.0, std::numeric_limits<double>::infinity()}},
        {"arrow side 0 with code 99", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) {
             // Side 0 switches the code check off: 99 passes here, while 12 is refused on side 2.
             a.linear.arrow1.side = 0;
             a.linear.arrow1.code = 99;
         },
         0, {}},
        {"arrow side 3", "LINEAR_DIMENSION", "LINEAR_DIM", [](Annotations& a) { a.linear.arrow1.side = 3; }, -31040,
         {3}},
        {"arrow side 2 code 12", "LINEAR_DIMENSION", "LINEAR_DIM",
         [](Annotations& a) {
             a.linear.arrow2.side = 2;
             a.linear.arrow2.code = 12;
         },
         -31017, {12}},
        {"arrow scale 0", "LINEAR_DIMENSION", "LINEAR_DIM", [](Annotations& a) { a.linear.arrow1.scale = 0; }, -31003,
         {0.0}},
        {"curve dimension of equal angles", "CURVE_DIMENSION", "CURVE_DIM",
         [](Annotations& a) { a.curve.end_angle = 0; }, 0, {}},
        {"angular dimension of equal angles", "ANGULAR_DIMENSION", "ANGULAR_DIM",
         [](Annotations& a) { a.curve.end_angle = 0; }, -31029, {0.0, 0.0}},
        {"curve dimension radius 0", "CURVE_DIMENSION", "CURVE_DIM", [](Annotations& a) { a.curve.radius = 0; },
         -31005, {0.0}},
        {"curve dimension unknown width", "CURVE_DIMENSION", "CURVE_DIM",
         [](Annotations& a) { a.curve.style.line_width = 2; }, -30006, {2}},
        {"radius dimension arrow 1", "RADIUS_DIMENSION", "RADIUS_DIM", [](Annotations& a) { a.radius.arrow1.side = 3; },
         -31040, {3}},
        {"diameter dimension arrow 2", "DIAMETER_DIMENSION", "DIAMETER_DIM",
         [](Annotations& a) { a.diameter.arrow2.side = -1; }, -31040, {-1}},
        {"label of one vertex", "LABEL", "LABEL", [](Annotations& a) { a.label.vertex_count = 1; }, 0, {}},
        {"label of no vertex", "LABEL", "LABEL", [](Annotations& a) { a.label.vertex_count = 0; }, -31038, {0}},
        {"label count above its lists", "LABEL", "LABEL", [](Annotations& a) { a.label.vertex_count = 3; }, -31038,
         {3}},
        {"label arrow code 0", "LABEL", "LABEL", [](Annotations& a) { a.label.arrow_code = 0; }, -31017, {0}},
        {"label two coincident vertices", "LABEL", "LABEL",
         [](Annotations& a) {
             // The vertices are 0.001 apart, within the tolerance of 0.01. The record gives the
             // first of the two, (0, 3).
             SetList(a.label.x, {0, 0.001});
             SetList(a.label.y, {3, 3});
         },
         -31028, {0.0, 3.0}},
        {"balloon radius 0", "BALLOON", "BALLOON", [](Annotations& a) { a.balloon.radius = 0; }, -31005, {0.0}},
        {"balloon text slant", "BALLOON", "BALLOON", [](Annotations& a) { a.balloon.text.text_slant = -86; }, -31001,
         {-86.0}},
    };
    return cases;
}

}  // namespace

TEST_F(CheckTest, AnnotationCases) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // The outcome helper expects exactly one pending record or none, so nothing may be left
        // over from the case before.
        ZTKClearErrorList();
        // Built anew for each case, as both the edit and the check itself can change the
        // structure.
        Annotations a;
        c.edit(a);
        EXPECT_EQ(c.code, checker_.CheckFeature(1, c.type, a.For(c.type)));
        checktest::ExpectFeatureOutcome(c.code, c.label, c.values);
    }
}

// The vertices form two close pairs, about 0.0036 and 0.0022 apart, both within 0.01, so four
// become two. The zero radius then fails the check, yet the caller's structure keeps the shortened
// leader: a failed check does not restore its input.
TEST_F(CheckTest, BalloonLeaderIsCleanedBeforeALaterFailure) {
    Annotations a;
    a.balloon.vertex_count = 4;
    SetList(a.balloon.x, {0, 0.002, 10, 10.001});
    SetList(a.balloon.y, {0, 0.003, 10, 10.002});
    a.balloon.radius = 0;
    EXPECT_EQ(-31005, checker_.CheckFeature(1, "BALLOON", &a.balloon));
    EXPECT_EQ(2, a.balloon.vertex_count);
    // The list shrinks together with the count.
    ASSERT_EQ(2, a.balloon.x.GetSize());
    // Of the last pair the end vertex stays, not its neighbour at 10, so the leader still ends
    // where the caller put it. The value is kept unchanged, which allows an exact comparison.
    EXPECT_EQ(10.001, a.balloon.x[1]);
    EXPECT_EQ(10.002, a.balloon.y[1]);
}

TEST_F(CheckTest, AnnotationsAreNotAdmittedInACompositeCurve) {
    Annotations a;
    // The label is valid as built, so the refusal comes from its kind alone.
    EXPECT_EQ(-30014, checker_.CheckFeature(3, "LABEL", &a.label));
    // This message takes just the type name, without the feature id text and closing label that
    // the outcome helper would add.
    ExpectOnlyRecord(-30014, "LABEL", {"LABEL"});
}
