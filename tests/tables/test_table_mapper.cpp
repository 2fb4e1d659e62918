// The table mapper and the per-entity mappers of the table instances: which element each
// entity becomes, with its values, and the codes recorded for instances that yield none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/open_info.h"
#include "base/process_state.h"
#include "p21/instance_table.h"
#include "support/crafted_instances.h"
#include "tables/table_elements.h"
#include "tables/table_entity_mappers.h"
#include "tables/table_manager.h"
#include "tables/table_mapper.h"

using namespace ztk;

using ztktest::Instances;

namespace {

// Feeds literal instance lines to the mappers and compares the return code, the resulting element
// and the codes left pending. MapTable builds one mapper for each call, and the Mapped it returns
// owns that mapper, so the element that As reads stays alive as long as the Mapped does. Error
// records are kept in process-wide state, so the tests take them out or clear them before the next
// count. The first three tests go through the table mapper, the last two drive single entity
// mappers directly.
std::vector<int> Codes() { return ztktest::PendingCodes(); }

// Maps instance `id` of the lines: its result, the element type and the element, which lives in
// the mapper kept here.
struct Mapped {
    // Held by pointer so that returning or moving a Mapped leaves the mapper at its address and
    // `element` still valid.
    std::unique_ptr<ZTKMapTableC> mapper;
    int result = 0;
    // Starts at a value no case expects, so the 0 checked for instances without an element shows
    // that MapEntity itself set the type.
    int type = -1;
    const void* element = nullptr;
    std::vector<int> members;
};
// The mapper is given the address of the table inside `in`, so `in` should outlive the result.
// Without `tables` there is no list of invisible layers to consult.
Mapped MapTable(const Instances& in, int id, ZTKTableManagerC* tables = nullptr) {
    Mapped m;
    m.mapper = std::make_unique<ZTKMapTableC>(&in.table, nullptr, tables);
    m.mapper->SetInstance(id);
    m.result = m.mapper->MapEntity(&m.type, &m.element);
    m.members = m.mapper->GetMemberIds();
    return m;
}

template <class E>
const E& As(const Mapped& m) {
    // The cast is unchecked: compare `type` with the expected kind and `element` with null before
    // using this.
    return *static_cast<const E*>(m.element);
}

}  // namespace

TEST(TableMapper, EachEntityBecomesItsElement) {
    struct Case {
        std::vector<std::string> lines;  // the first line is the instance mapped
        // 1 is a layer, 2 a predefined colour, 3 a user-defined colour, 4 a predefined font, 5 a
        // user-defined font, 6 a width and 7 a text font, as the casts in the checks show.
        int type;
        std::function<void(const Mapped&)> check;
    };
    const Case cases[] = {
        {{"#20=PRESENTATION_LAYER_USAGE(#10,#60)", "#10=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(#120,#350))"}, 1,
         [](const Mapped& m) {
             EXPECT_EQ("BASE", As<ZTKLayerC>(m).name);
             EXPECT_EQ(1, As<ZTKLayerC>(m).displayFlag);
             // The item ids are returned as written: neither #120 nor #350 exists in these lines,
             // and the mapping still succeeds.
             EXPECT_EQ((std::vector<int>{120, 350}), m.members);
         }},
        {{"#20=DRAUGHTING_PRE_DEFINED_COLOUR('red')"}, 2,
         [](const Mapped& m) { EXPECT_EQ(2, As<ZTKPreDefColorC>(m).code); }},
        // A reserved name makes a predefined colour, whatever the components.
        {{"#20=COLOUR_RGB('$$ZTK_red',0.,0.,1.)"}, 2,
         [](const Mapped& m) {
             // The prefix is cut from the name before the lookup; the components here would give
             // pure blue.
             EXPECT_EQ("red", As<ZTKPreDefColorC>(m).name);
             EXPECT_EQ(2, As<ZTKPreDefColorC>(m).code);
         }},
        {{"#20=COLOUR_RGB('x',1.0,0.5,0.0)"}, 3,
         [](const Mapped& m) {
             EXPECT_EQ(255, As<ZTKUserDefColorC>(m).red);
             // Components are scaled by 255 and rounded: 0.5 gives 127.5, which becomes 128.
             EXPECT_EQ(128, As<ZTKUserDefColorC>(m).green);
             EXPECT_EQ(0, As<ZTKUserDefColorC>(m).blue);
         }},
        {{"#20=COLOUR_RGB('',0.998,0.999,0.0)"}, 3,
         [](const Mapped& m) {
             // Shows rounding to nearest and not truncation: 0.998 * 255 is 254.49 and gives 254,
             // while 0.999 * 255 is 254.745 and gives 255.
             EXPECT_EQ(254, As<ZTKUserDefColorC>(m).red);
             EXPECT_EQ(255, As<ZTKUserDefColorC>(m).green);
         }},
        {{"#20=COLOUR_RGB('',1.0,0.5)"}, 3, [](const Mapped& m) { EXPECT_EQ(0, As<ZTKUserDefColorC>(m).blue); }},
        {{"#20=DRAUGHTING_PRE_DEFINED_CURVE_FONT('dashed')"}, 4,
         [](const Mapped& m) { EXPECT_EQ(2, As<ZTKPreDefFontC>(m).code); }},
        {{"#20=CURVE_STYLE_FONT('dash dot',(#11,#12))", "#11=CURVE_STYLE_FONT_PATTERN(3.0,1.0)",
          "#12=CURVE_STYLE_FONT_PATTERN(0.5,1.0)"},
         5,
         [](const Mapped& m) {
             EXPECT_EQ("dash dot", As<ZTKUserDefFontC>(m).name);
             // Two patterns of two lengths each make four segments, laid out one after the other
             // in list order.
             EXPECT_EQ(4, As<ZTKUserDefFontC>(m).segmentCount);
             EXPECT_EQ((std::vector<double>{3.0, 1.0, 0.5, 1.0}), As<ZTKUserDefFontC>(m).pitches);
         }},
        {{"#20=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.35),#5)"}, 6,
         [](const Mapped& m) { EXPECT_EQ(0.35, As<ZTKWidthC>(m).width); }},
        {{"#20=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.35),#5)"}, 6,
         [](const Mapped& m) { EXPECT_EQ(0.35, As<ZTKWidthC>(m).width); }},
        {{"#20=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.0),#5)"}, 6,
         [](const Mapped& m) { EXPECT_EQ(0.0, As<ZTKWidthC>(m).width); }},
        {{"#20=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('MS-GOTHIC'),#11)", "#11=EXTERNAL_SOURCE(IDENTIFIER('talvek'))"},
         7, [](const Mapped& m) { EXPECT_EQ("MS-GOTHIC", As<ZTKTextFontC>(m).name); }},
        // Only the quotes that delimit the string go: apostrophes at the ends of the name stay.
        {{"#20=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('''F1'''),#11)", "#11=EXTERNAL_SOURCE(IDENTIFIER('t'))"}, 7,
         [](const Mapped& m) { EXPECT_EQ("'F1'", As<ZTKTextFontC>(m).name); }},
        {{"#20=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER(''''),#11)", "#11=EXTERNAL_SOURCE(IDENTIFIER('t'))"}, 7,
         [](const Mapped& m) { EXPECT_EQ("'", As<ZTKTextFontC>(m).name); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        Instances in(c.lines);
        Mapped m = MapTable(in, 20);
        // The result, type and pointer are asserted before the check runs, because the check casts
        // and dereferences the element. A failure here ends the whole test, not just this case.
        ASSERT_EQ(0, m.result);
        ASSERT_EQ(c.type, m.type);
        ASSERT_NE(nullptr, m.element);
        c.check(m);
        // A successful mapping must leave no record behind.
        EXPECT_TRUE(Codes().empty());
    }
}

TEST(TableMapper, InstancesThatYieldNoElement) {
    struct Case {
        std::vector<std::string> lines;
        int result;
        // Kept apart from `result` because an entity that the mapper has no kind for returns a
        // code without recording an error, as CIRCLE shows.
        std::vector<int> recorded;
    };
    // -20030 and -20029 stand for an unknown colour or font name, -20004 for a colour component
    // out of range, -20007 for a negative width, -55001 for a parameter that is absent or of the
    // wrong form, and -53005 for a reference to an instance that is not in the table.
    const Case cases[] = {
        {{"#20=DRAUGHTING_PRE_DEFINED_COLOUR('violet')"}, -20030, {-20030}},
        {{"#20=COLOUR_RGB('$$ZTK_violet',0.,0.,0.)"}, -20030, {-20030}},
        {{"#20=DRAUGHTING_PRE_DEFINED_CURVE_FONT('wavy')"}, -20029, {-20029}},
        {{"#20=DRAUGHTING_PRE_DEFINED_COLOUR()"}, -55001, {-55001}},
        // The first component out of range is reported; blue is not looked at.
        {{"#20=COLOUR_RGB('',0.5,-0.1,2.0)"}, -20004, {-20004}},
        {{"#20=COLOUR_RGB('',NAN,0.,0.)"}, -20004, {-20004}},
        {{"#20=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(-0.1),#5)"}, -20007, {-20007}},
        {{"#20=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.1))"}, -55001, {-55001}},
        {{"#20=CURVE_STYLE_FONT('x',())"}, -55001, {-55001}},
        {{"#20=CURVE_STYLE_FONT('x')"}, -55001, {-55001}},
        {{"#20=CURVE_STYLE_FONT('x',(#11))", "#11=CURVE_STYLE_FONT_PATTERN(1.,2.,3.)"}, -55001, {-55001}},
        {{"#20=CURVE_STYLE_FONT('x',(#11,#12))", "#11=CURVE_STYLE_FONT_PATTERN(1.,2.)"}, -53005, {-53005}},
        // The assignment names no instance: -53005, and the presentation is not read.
        {{"#20=PRESENTATION_LAYER_USAGE(#10)"}, -53005, {-53005}},
        {{"#20=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER(''),#11)", "#11=EXTERNAL_SOURCE(IDENTIFIER('t'))"}, -55001,
         {-55001}},
        {{"#20=EXTERNALLY_DEFINED_TEXT_FONT(MESSAGE('f'),#11)"}, -55001, {-55001}},
        {{"#20=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('f'),#11)", "#11=EXTERNAL_SOURCE($)"}, -55001, {-55001}},
        {{"#20=CIRCLE('',#5,1.)"}, ztk::kZTKMapNoKind, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        Instances in(c.lines);
        Mapped m = MapTable(in, 20);
        EXPECT_EQ(c.result, m.result);
        EXPECT_EQ(0, m.type);
        EXPECT_EQ(nullptr, m.element);
        EXPECT_EQ(c.recorded, Codes());
    }
}

TEST(TableMapper, LayerListedAsInvisibleIsHidden) {
    ZTKOpenInfo info;
    Instances in({"#20=PRESENTATION_LAYER_USAGE(#10,#60)", "#10=PRESENTATION_LAYER_ASSIGNMENT('L',' ',(#5))"});
    ZTKTableManagerC tables(&info, &in.table);
    ZTKInstanceRecord hide;
    hide.id = 90;
    hide.entityName = "INVISIBILITY";
    // The outer parentheses enclose the parameters, the inner ones the list. It names the
    // assignment #10, not the usage #20 that is mapped.
    hide.paramText = "((#10))";
    // Must come before the mapping, which takes the display flag from what the table manager has
    // read by then.
    ASSERT_EQ(1, tables.ReadInvisibility(hide));
    Mapped m = MapTable(in, 20, &tables);
    ASSERT_EQ(1, m.type);
    EXPECT_EQ(0, As<ZTKLayerC>(m).displayFlag);
}

TEST(TableEntityMappers, LayerAssignmentJoinsItsMiddleParameters) {
    struct Case {
        const char* line;
        int result;
        const char* name;
        const char* description;
        std::vector<int> items;
    };
    // The first parameter is the name and the last the item list; whatever lies between is joined
    // with commas, so 'a','b' gives "a,b" and two parameters give an empty description.
    const Case cases[] = {
        {"#10=PRESENTATION_LAYER_ASSIGNMENT('L1','desc',(#11,#12))", 0, "L1", "desc", {11, 12}},
        {"#10=PRESENTATION_LAYER_ASSIGNMENT('L1','a','b',(#11))", 0, "L1", "a,b", {11}},
        {"#10=PRESENTATION_LAYER_ASSIGNMENT('L1',(#11))", 0, "L1", "", {11}},
        {"#10=PRESENTATION_LAYER_ASSIGNMENT()", -55001, "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Instances in({c.line});
        ZTKMapE_PRESENTATION_LAYER_ASSIGNMENTC m(&in.table);
        ASSERT_EQ(0, m.SetInstance(10));
        EXPECT_EQ(c.result, m.MapEntity());
        // The fields are compared for the failing case too: with no parameters they stay empty.
        EXPECT_EQ(c.name, m.name);
        EXPECT_EQ(c.description, m.description);
        EXPECT_EQ(c.items, m.itemIds);
        // Called only to take out the record of the failing case, so that it does not reach a
        // later test.
        Codes();
    }
}

TEST(TableEntityMappers, MissingParameterRecordsTheInstance) {
    Instances in({"#10=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.35))"});
    ZTKMapE_LENGTH_MEASURE_WITH_UNITC m(&in.table);
    ASSERT_EQ(0, m.SetInstance(10));
    EXPECT_EQ(-55001, m.MapEntity());
    EXPECT_EQ(0.35, m.value);  // what was read before stays
    // Asserted before errors[0] is read. The list is inspected directly because the name and
    // message matter here, not only the code.
    ASSERT_EQ(1u, ztk::ZTKProcess().errors.size());
    EXPECT_EQ("LENGTH_MEASURE_WITH_UNIT", ztk::ZTKProcess().errors[0]->name);
    EXPECT_NE(std::string::npos, ztk::ZTKProcess().errors[0]->message.find("#10"));
    EXPECT_NE(std::string::npos, ztk::ZTKProcess().errors[0]->message.find("LENGTH_MEASURE_WITH_UNIT"));
    // Looking at the list removed nothing from it, so it is emptied here for the tests that
    // follow.
    ZTKClearErrorList();
}
