#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "schema/param_reader.h"
#include "schema/schema_records.h"

namespace schematest {
void PrintTo(const Finding& f, std::ostream* os) { *os << "{" << f.code << ", " << f.name << "}"; }
}  // namespace schematest

namespace {

using schematest::F;
using schematest::Finding;
using schematest::Rec;
using schematest::RunCheck;

// Well-formed records that every case can refer to; the INVISIBILITY (exempt) references the
// styled item, so nothing here is unreferenced.
std::vector<Rec> Base() {
    return {
        {1, "CARTESIAN_POINT", "('',(0.,0.))"},
        {2, "DIRECTION", "('',(1.,0.))"},
        {3, "AXIS2_PLACEMENT_2D", "('',#1,#2)"},
        {4, "CIRCLE", "('',#3,5.)"},
        {5, "PRESENTATION_STYLE_ASSIGNMENT", "((NULL_STYLE(.NULL.)))"},
        {6, "STYLED_ITEM", "('',(#5),#4)"},
        {7, "INVISIBILITY", "((#6))"},
    };
}

// The first-pass findings of the check over the base records and the extra ones.
std::vector<Finding> FirstPass(const std::vector<Rec>& extra) {
    std::vector<Rec> all = Base();
    all.insert(all.end(), extra.begin(), extra.end());
    std::vector<Finding> out;
    for (const Finding& f : RunCheck(all)) {
        if (f.code != -57001) out.push_back(f);
    }
    return out;
}

TEST(SchemaCheck, BaseRecordsPass) { EXPECT_EQ(RunCheck(Base()), std::vector<Finding>{}); }

// One record per case, checked after the base records: its finding, or none.
TEST(SchemaCheck, RecordFindings) {
    struct Case {
        const char* name;
        const char* text;
        int code;          // 0: the record passes
        const char* shown; // the finding's text
    };
    const Case cases[] = {
        // Number of values.
        {"DIRECTION", "('',(1.,0.),5.)", -55002, ""},
        {"DIRECTION", "('')", -55001, ""},
        {"DIRECTION", "('' (1.,0.))", -50003, ""},
        {"CARTESIAN_POINT", "('',(1.,2.) x)", -50002, ""},
        {"CARTESIAN_POINT", "x", -50001, ""},
        {"CARTESIAN_POINT", "", -50001, ""},
        // Basic types.
        {"CARTESIAN_POINT", "('',(1,2.))", -51004, "1"},
        {"CARTESIAN_POINT", "('',(1.,1.E-3))", 0, ""},
        {"CARTESIAN_POINT", "(abc,(1.,2.))", 0, ""},
        {"CARTESIAN_POINT", "(.T.,(1.,2.))", -51005, "."},
        {"COMPOSITE_CURVE_SEGMENT", "(.CONTINUOUS.,.TRUE.,#4)", -51001, "TRUE"},
        {"COMPOSITE_CURVE_SEGMENT", "(.CONTINUOUS.,T,#4)", -51001, "T"},
        {"B_SPLINE_CURVE", "('',2.,(#1,#1),.UNSPECIFIED.,.F.,.F.)", -51002, "2."},
        {"B_SPLINE_CURVE", "('',2,(#1,#1),.UNSPECIFIED.,.X.,.F.)", -51003, "X"},
        {"B_SPLINE_CURVE", "('',2,(#1,#1),.UNSPECIFIED.,.U.,.F.)", 0, ""},
        // "$" and "*".
        {"AXIS2_PLACEMENT_2D", "('',#1,$)", 0, ""},
        {"CARTESIAN_POINT", "($,(1.,2.))", -52002, "$"},
        {"CARTESIAN_POINT", "(*,*)", 0, ""},
        {"SI_UNIT", "(*,$,.METRE.)", 0, ""},
        // Enumerations.
        {"SI_UNIT", "(*,$,.metre.)", -56001, "metre"},
        {"SI_UNIT", "(*,$,METRE)", -56002, ")"},
        {"SI_UNIT", "(*,$,'METRE')", -56002, "'METRE'"},
        {"SI_UNIT", "(*,$,.5.)", -56002, "5."},
        {"SI_UNIT", "(*,$,.METRE,)", -56002, ","},
        // Aggregates.
        {"DIRECTION", "('',(1.,0.,0.,0.))", -55004, ""},
        {"CARTESIAN_POINT", "('',())", -55003, ""},
        {"POLYLINE", "('',(#1 #2))", -50004, "#2"},
        {"CARTESIAN_POINT", "('',5.)", -50001, "5."},
        // References.
        {"COMPOSITE_CURVE_SEGMENT", "(.CONTINUOUS.,.T.,#4)", 0, ""},
        {"COMPOSITE_CURVE_SEGMENT", "(.CONTINUOUS.,.T.,#1)", -53001, "1"},
        {"COMPOSITE_CURVE_SEGMENT", "(.CONTINUOUS.,.T.,#999)", -53002, "999"},
        {"COMPOSITE_CURVE_SEGMENT", "(.CONTINUOUS.,.T.,#0999)", -53002, "999"},
        {"COMPOSITE_CURVE_SEGMENT", "(.CONTINUOUS.,.T.,#)", -53002, "0"},
        {"COMPOSITE_CURVE_SEGMENT", "(.CONTINUOUS.,.T.,#99999999999)", -53002, "99999999999"},
        {"COMPOSITE_CURVE_SEGMENT", "(.CONTINUOUS.,.T.,#2147483648)", -53002, "2147483648"},
        {"CIRCLE", "#4", 0, ""},
        // Selects: the last member's failure is the finding.
        {"APPROVAL_DATE_TIME", "(#1,#1)", -53001, "1"},
        {"CURVE_STYLE", "('',#4,1.,#4)", -53001, "4"},
        // Typed values.
        {"LENGTH_MEASURE_WITH_UNIT", "(LENGTH_MEASURE(2.),*)", 0, ""},
        {"LENGTH_MEASURE_WITH_UNIT", "(POSITIVE_LENGTH_MEASURE(2.),*)", 0, ""},
        {"CIRCLE", "('',#3,LENGTH_MEASURE(2.))", 0, ""},
        {"CIRCLE", "('',#3,POSITIVE_LENGTH_MEASURE(2.,3.))", -50002, ""},
        {"CIRCLE", "('',#3,POSITIVE_LENGTH_MEASURE(2))", -51004, "2"},
        // Entities without attributes; text after the list.
        {"COLOUR", "()", 0, ""},
        {"COLOUR", "(5)", 0, ""},
        {"CARTESIAN_POINT", "('',(1.,2.))xyz", 0, ""},
        // Names the dictionary does not hold.
        {"CLOTHOID", "('',#3,1.,2.)", -54001, ""},
        {"circle", "('',#3,5.)", -54001, ""},
        // A record named by a type that is not an entity is checked as that type.
        {"REAL", "(1.)", -51004, "("},
    };
    int id = 100;
    for (const Case& c : cases) {
        ++id;
        const std::vector<Finding> got = FirstPass({{id, c.name, c.text}});
        std::vector<Finding> expected;
        if (c.code) expected.push_back(F(c.code, id, c.name, c.shown));
        EXPECT_EQ(got, expected) << c.name << c.text << (got.empty() ? "" : " got " + std::to_string(got[0].code));
    }
}

TEST(SchemaCheck, ComplexInstances) {
    const std::string aco = "(ANNOTATION_CURVE_OCCURRENCE()ANNOTATION_OCCURRENCE()REPRESENTATION_ITEM('')"
                            "STYLED_ITEM((#5),#4))";
    struct Case {
        std::vector<Rec> extra;
        std::vector<Finding> expected;
    };
    const std::string C = "ZTK_COMPLEX_INSTANCE";
    const Case cases[] = {
        // Record mode expects three values, part mode two; either order of the records.
        {{{20, "STYLED_ITEM", "('',(#5),#4)"}, {21, C, "(REPRESENTATION_ITEM('')STYLED_ITEM((#5),#4))"}}, {}},
        {{{21, C, "(REPRESENTATION_ITEM('')STYLED_ITEM((#5),#4))"}, {20, "STYLED_ITEM", "('',(#5),#4)"}}, {}},
        {{{21, C, "(REPRESENTATION_ITEM('')STYLED_ITEM('',(#5),#4))"}}, {F(-50001, 21, C)}},
        // Where a part of the referenced complex instance fits, and where none does.
        {{{20, C, aco}, {22, "INVISIBILITY", "((#20))"}}, {}},
        {{{20, C, aco}, {22, "MAPPED_ITEM", "('',*,#20)"}}, {}},
        {{{20, C, aco}, {22, "COMPOSITE_CURVE_SEGMENT", "(.CONTINUOUS.,.T.,#20)"}}, {F(-53004, 22, "COMPOSITE_CURVE_SEGMENT", "20")}},
        // A referenced complex instance that fails its own check.
        {{{20, C, "(REPRESENTATION_ITEM(5.))"}, {22, "MAPPED_ITEM", "('',*,#20)"}},
         {F(-51005, 20, C, "5."), F(-53003, 22, "MAPPED_ITEM", "20")}},
        // Parts the dictionary cannot check.
        {{{20, C, "(REPRESENTATION_ITEM('')CLOTHOID('',#3,1.,2.))"}}, {F(-54001, 20, C)}},
        {{{20, C, "(REPRESENTATION_ITEM('')LABEL('x'))"}}, {F(-54001, 20, C)}},
        {{{20, C, "(REPRESENTATION_ITEM('')#5)"}}, {F(-50006, 20, C, "#5")}},
        {{{20, C, "(5)"}}, {F(-50006, 20, C, "5")}},
        {{{20, C, "('x')"}}, {F(-54001, 20, C)}},
        {{{20, C, "REPRESENTATION_ITEM('')"}}, {F(-50001, 20, C, C)}},
        {{{20, C, "(REPRESENTATION_ITEM('') , COLOUR())"}}, {F(-50006, 20, C, ",")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstPass(c.extra), c.expected) << c.extra[0].text;
    }
}

TEST(SchemaCheck, UnreferencedReport) {
    const std::string C = "ZTK_COMPLEX_INSTANCE";
    std::vector<Rec> records = Base();
    records.push_back({30, "CARTESIAN_POINT", "('',(1.,2.))"});
    records.push_back({31, "DRAUGHTING_TITLE", "((#7),'en','x')"});  // exempt, fails its check
    records.push_back({32, C, "(REPRESENTATION_ITEM('')GEOMETRIC_REPRESENTATION_ITEM())"});
    records.push_back({33, "MAPPED_ITEM", "('',*,#33)"});            // references itself
    records.push_back({34, "PRESENTATION_LAYER_USAGE", "(*,*)"});
    // A reference inside a record that failed before it is never reached.
    records.push_back({35, "CARTESIAN_POINT", "('',(1.,2.))"});
    records.push_back({36, "MAPPED_ITEM", "(5.,*,#35)"});
    const std::vector<Finding> expected = {
        F(-53001, 31, "DRAUGHTING_TITLE", "7"),
        F(-51005, 36, "MAPPED_ITEM", "5."),
        F(-57001, 30, "CARTESIAN_POINT"),
        F(-57001, 32, C),
        F(-57001, 35, "CARTESIAN_POINT"),
        F(-57001, 36, "MAPPED_ITEM"),
    };
    EXPECT_EQ(RunCheck(records), expected);
}

// Complex instances that reference each other or themselves end; so does the 2^n walk that
// a chain of doubled references would make if every reference checked its target again.
TEST(SchemaCheck, CyclesAndSharedComplexInstancesEnd) {
    const std::string C = "ZTK_COMPLEX_INSTANCE";
    auto item = [](int target) {
        return "(REPRESENTATION_ITEM('')MAPPED_ITEM(*,#" + std::to_string(target) + "))";
    };
    EXPECT_EQ(FirstPass({{40, C, item(40)}}), std::vector<Finding>{});
    EXPECT_EQ(FirstPass({{40, C, item(41)}, {41, C, item(40)}}), std::vector<Finding>{});

    std::vector<Rec> chain;
    const int n = 100;
    for (int i = 0; i < n; ++i) {
        const std::string next = "#" + std::to_string(1000 + i + 1);
        chain.push_back({1000 + i, C,
                         "(REPRESENTATION_ITEM('')REPRESENTATION_MAP(" + next + ",*)MAPPED_ITEM(*," + next + "))"});
    }
    chain.push_back({1000 + n, "CARTESIAN_POINT", "('',(1.,2.))"});
    EXPECT_EQ(FirstPass(chain), std::vector<Finding>{});
}

// A fill-area-style tile value written inline n levels deep: each level's tile holds a symbol
// occurrence whose presentation style is a fill area style with the next tile (the curve, symbol
// and colour styles that the selects try first fail after "(*", so the next member takes over).
std::string NestedTiles(int n, const std::string& innermost) {
    const std::string prefix = std::string("(*,*,(") + "(*," + "(*,(" + "(((*(*(*,((*";
    const std::string suffix = std::string("))))") + "),*)" + ")" + "),*)";
    std::string out;
    out.reserve((prefix.size() + suffix.size()) * n + innermost.size());
    for (int i = 0; i < n; ++i) out += prefix;
    out += innermost;
    for (int i = 0; i < n; ++i) out += suffix;
    return out;
}

// Nesting past the limit stops that record with -50001; the check goes on with the next one.
TEST(SchemaCheck, DeepNestingIsBounded) {
    const Rec tile{61, "FILL_AREA_STYLE_TILES", "('',*,*,*)"};
    EXPECT_EQ(FirstPass({tile, {60, "FILL_AREA_STYLE_TILES", NestedTiles(3, "#61")}}), std::vector<Finding>{});
    // Nine nested values a level: 20 levels stay within the limit, 40 do not.
    EXPECT_EQ(FirstPass({tile, {60, "FILL_AREA_STYLE_TILES", NestedTiles(20, "#61")}}), std::vector<Finding>{});
    EXPECT_EQ(FirstPass({tile, {60, "FILL_AREA_STYLE_TILES", NestedTiles(40, "#61")}}),
              std::vector<Finding>{F(-50001, 60, "FILL_AREA_STYLE_TILES")});
    EXPECT_EQ(FirstPass({tile, {60, "FILL_AREA_STYLE_TILES", NestedTiles(100000, "#61")},
                         {62, "COMPOSITE_CURVE_SEGMENT", "(.X.,.T.,#4)"}}),
              (std::vector<Finding>{F(-50001, 60, "FILL_AREA_STYLE_TILES"),
                                    F(-56001, 62, "COMPOSITE_CURVE_SEGMENT", "X")}));
    // Cut off before its end, and parentheses that lead nowhere deep.
    const std::string cut = NestedTiles(100000, "#61").substr(0, 1000000);
    EXPECT_EQ(FirstPass({tile, {60, "FILL_AREA_STYLE_TILES", cut}}),
              std::vector<Finding>{F(-50001, 60, "FILL_AREA_STYLE_TILES")});
    EXPECT_EQ(FirstPass({{52, "STYLED_ITEM", "(''," + std::string(100000, '(')}}),
              std::vector<Finding>{F(-56002, 52, "STYLED_ITEM", "(")});

    // A long chain of complex references: the records deep in it get -50001, the rest pass.
    const std::string C = "ZTK_COMPLEX_INSTANCE";
    std::vector<Rec> chain;
    const int n = 1000;
    for (int i = 0; i < n; ++i) {
        chain.push_back({2000 + i, C, "(REPRESENTATION_ITEM('')MAPPED_ITEM(*,#" + std::to_string(2000 + i + 1) + "))"});
    }
    chain.push_back({2000 + n, "CARTESIAN_POINT", "('',(1.,2.))"});
    const std::vector<Finding> found = FirstPass(chain);
    ASSERT_FALSE(found.empty());
    EXPECT_LT(found.size(), static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i], F(-50001, 2000 + static_cast<int>(i), C));
}

}  // namespace

namespace {

// The set of referenced records against a plain set: word edges, the last position, and
// positions past the records, which it neither keeps nor finds.
TEST(SchemaCheck, ReferencedPositionSet) {
    ztk::ZTKCKPositionSet set;
    const std::size_t count = 200003;
    set.Reset(count);
    std::vector<std::size_t> in;
    for (std::size_t i = 0; i < count; i += 7) in.push_back(i);
    for (std::size_t i : {std::size_t{63}, std::size_t{64}, std::size_t{127}, count - 1}) in.push_back(i);
    for (std::size_t i : in) set.insert(i);
    set.insert(count);
    set.insert(static_cast<std::size_t>(-1));
    for (std::size_t i : in) EXPECT_TRUE(set.contains(i)) << i;
    for (std::size_t i : {std::size_t{1}, std::size_t{62}, std::size_t{65}, count - 2, count, count + 64,
                          static_cast<std::size_t>(-1)}) {
        EXPECT_FALSE(set.contains(i)) << i;
    }
    set.Reset(10);
    EXPECT_FALSE(set.contains(0));
}

}  // namespace

// The results of complex instances: ids that crowd the same slots (multiples of the table size)
// stay found while others are forgotten and begun again, and the lists of parts are shared.
TEST(ComplexResults, ForgottenIdsLeaveTheOthersFound) {
    using ztk::ZTKCKComplexResults;
    // The parts are only compared, never reached.
    alignas(std::max_align_t) static char storage[2][64];
    ztk::ZTKCKEntityC* a = reinterpret_cast<ztk::ZTKCKEntityC*>(storage[0]);
    ztk::ZTKCKEntityC* b = reinterpret_cast<ztk::ZTKCKEntityC*>(storage[1]);
    const std::vector<ztk::ZTKCKEntityC*> one{a}, two{a, b};
    ZTKCKComplexResults results;
    std::vector<int> ids;
    for (int i = 1; i <= 3000; ++i) ids.push_back(i % 3 ? i * 256 : i);
    for (int id : ids) ASSERT_TRUE(results.Begin(id));
    EXPECT_FALSE(results.Begin(ids[0]));
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (k % 4 == 0) {
            results.Forget(ids[k]);
        } else if (k % 4 != 3) {
            results.Finish(ids[k], k % 2 == 0, std::vector<ztk::ZTKCKEntityC*>(k % 2 ? one : two));
        }
    }
    for (std::size_t k = 0; k < ids.size(); ++k) {
        ZTKCKComplexResults::Result r = results.Find(ids[k]);
        switch (k % 4) {
        case 0:
            EXPECT_EQ(r.state, ZTKCKComplexResults::kUnknown) << ids[k];
            EXPECT_TRUE(results.Begin(ids[k]));
            EXPECT_EQ(results.Find(ids[k]).state, ZTKCKComplexResults::kUnderWay);
            break;
        case 3:
            EXPECT_EQ(r.state, ZTKCKComplexResults::kUnderWay) << ids[k];
            break;
        default:
            ASSERT_EQ(r.state, k % 2 == 0 ? ZTKCKComplexResults::kPassed : ZTKCKComplexResults::kFailed) << ids[k];
            EXPECT_EQ(*r.parts, k % 2 ? one : two);
        }
    }
    EXPECT_EQ(results.Find(ids[1]).parts, results.Find(ids[5]).parts);  // one list for both
}
