/*
 * Pins the content and the linking of the type dictionary to fixed totals and to hand-picked
 * entries. Each test builds its own ZTKCKDictionaryC, then walks the types with ForEachType or
 * looks them up by name, so no state passes from one test to the next. Links are bound through
 * Resolve for a registered type or ResolveLink for a single link. The tests of attribute
 * collection and subtyping call neither, so Attributes and IsSubtypeOf have to work on a freshly
 * built dictionary. A change to the dictionary data has to be matched in the totals here and in
 * the included value table.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "schema/type_model.h"

namespace {

using namespace ztk;

// One row of the included table: an entity and the number of attributes it must collect in Record
// mode and in Part mode. The include supplies the initializers in this field order, so reordering
// the fields would misread them.
struct EntityValues {
    const char* name;
    int recordValues;
    int partValues;
};
const EntityValues kEntityValues[] = {
#include "schema/schema_dict_values.inc"
};

// The totals tie together: 5 + 138 + 39 + 20 + 14 = 216 types, which is also the 211 table rows
// plus the 5 basic types. Adding an entity therefore changes several of these numbers at once.
TEST(SchemaDictionary, HoldsTheSupportedSubset) {
    ZTKCKDictionaryC dict;
    std::map<ZTKCKTypeKind, int> kinds;
    dict.ForEachType([&](const ZTKCKAttrTypeC& t) { ++kinds[t.Kind()]; });
    EXPECT_EQ(dict.Size(), 216u);
    EXPECT_EQ(kinds[ZTKCKTypeKind::Basic], 5);
    EXPECT_EQ(kinds[ZTKCKTypeKind::Entity], 138);
    EXPECT_EQ(kinds[ZTKCKTypeKind::Select], 39);
    EXPECT_EQ(kinds[ZTKCKTypeKind::DefinedType], 20);
    EXPECT_EQ(kinds[ZTKCKTypeKind::Enumeration], 14);
    EXPECT_EQ(kinds[ZTKCKTypeKind::Aggregate], 0);  // aggregates belong to links, never registered

    int rows = 0;
    const ZTKDictEntryRow* entries = ZTKDictEntryRows(&rows);
    ASSERT_EQ(rows, 211);
    int links = 0;
    ZTKDictLinkRows(&links);
    EXPECT_EQ(links, 449);  // 429 link records and 20 underlying links
    // Goes from the table to the dictionary, so a row that was not registered under its name fails
    // here even if the totals happen to agree.
    for (int i = 0; i < rows; ++i) {
        EXPECT_EQ(std::string(entries[i].entry, 8), "ZTKDict_");
        const ZTKCKAttrTypeC* t = dict.Lookup(entries[i].Name());
        ASSERT_NE(t, nullptr) << entries[i].entry;
        EXPECT_EQ(t->Owner(), &dict);
    }
    for (const char* basic : {"INTEGER", "REAL", "BOOLEAN", "STRING", "LOGICAL"}) {
        ASSERT_NE(dict.Lookup(basic), nullptr);
        EXPECT_EQ(dict.Lookup(basic)->Kind(), ZTKCKTypeKind::Basic);
    }
    // One name is outside the subset; the other differs from a registered name only in case, which
    // shows that lookup is case-sensitive.
    EXPECT_EQ(dict.Lookup("CLOTHOID"), nullptr);
    EXPECT_EQ(dict.Lookup("circle"), nullptr);
}

TEST(SchemaDictionary, EveryLinkResolves) {
    ZTKCKDictionaryC dict;
    int supertypes = 0, attributes = 0, members = 0, items = 0, optional = 0;
    std::set<std::string> aggregateTexts;
    dict.ForEachType([&](ZTKCKAttrTypeC& t) {
        EXPECT_EQ(t.Resolve(), 1) << t.Name();
        switch (t.Kind()) {
        case ZTKCKTypeKind::Entity: {
            auto& e = static_cast<ZTKCKEntityC&>(t);
            for (auto& s : e.supertypes) {
                ++supertypes;
                // A failed ASSERT returns from the lambda, not from the test: the rest of this
                // type is skipped, the walk goes on with the next type, and the totals below then
                // fail too.
                ASSERT_NE(s->resolvedType, nullptr) << t.Name();
                EXPECT_EQ(s->resolvedType->Kind(), ZTKCKTypeKind::Entity) << t.Name();
                EXPECT_TRUE(s->name.empty());
            }
            for (auto& a : e.attributes) {
                ++attributes;
                // Adds the field's value instead of counting its low bit, so a value above 1 would
                // also upset the total of 5.
                optional += a->optional;
                ASSERT_NE(a->resolvedType, nullptr) << t.Name() << "." << a->name;
                // Ownership is what marks an aggregate: its type object belongs to the link, while
                // other links point at a registered type. The cast below relies on that.
                if (a->OwnsType()) {
                    aggregateTexts.insert(a->typeText);
                    auto* aggr = static_cast<ZTKCAggrC*>(a->resolvedType);
                    EXPECT_EQ(aggr->Kind(), ZTKCKTypeKind::Aggregate);
                    EXPECT_NE(aggr->element.resolvedType, nullptr) << a->typeText;
                }
            }
            break;
        }
        case ZTKCKTypeKind::Select:
            for (auto& m : static_cast<ZTKCKSelectC&>(t).members) {
                ++members;
                EXPECT_NE(m->resolvedType, nullptr) << t.Name() << " " << m->typeText;
                EXPECT_EQ(m->name, m->typeText);
            }
            break;
        case ZTKCKTypeKind::Enumeration:
            for (auto& i : static_cast<ZTKCKEnumerationC&>(t).items) {
                ++items;
                // An item is just a name in its enumeration, so it stays unbound even after
                // Resolve has returned 1.
                EXPECT_EQ(i->resolvedType, nullptr);
            }
            break;
        case ZTKCKTypeKind::DefinedType:
            EXPECT_NE(static_cast<ZTKCKTypeDefSingleC&>(t).underlying.resolvedType, nullptr) << t.Name();
            break;
        default:
            break;
        }
    });
    // These four sums make up the link records counted in the first test: 97 + 163 + 80 + 89 =
    // 429. The underlying links of the 20 defined types bring that to 449.
    EXPECT_EQ(supertypes, 97);
    EXPECT_EQ(attributes, 163);
    EXPECT_EQ(members, 80);
    EXPECT_EQ(items, 89);
    EXPECT_EQ(optional, 5);
    EXPECT_EQ(aggregateTexts.size(), 22u);
}

// The attribute collection of every entity in both modes against the values of the content.
TEST(SchemaDictionary, AttributeCountsInBothModes) {
    ZTKCKDictionaryC dict;
    // The row count equals the number of entities in the dictionary, so an entity added without a
    // row in the table is noticed here.
    ASSERT_EQ(sizeof kEntityValues / sizeof kEntityValues[0], 138u);
    for (const EntityValues& v : kEntityValues) {
        ZTKCKEntityC* e = dict.LookupEntity(v.name);
        ASSERT_NE(e, nullptr) << v.name;
        EXPECT_EQ(static_cast<int>(e->Attributes(ZTKCKMode::Record).size()), v.recordValues) << v.name;
        EXPECT_EQ(static_cast<int>(e->Attributes(ZTKCKMode::Part).size()), v.partValues) << v.name;
        // Filled once: a second use gives the same array.
        EXPECT_EQ(&e->Attributes(ZTKCKMode::Record), &e->Attributes(ZTKCKMode::Record));
    }
    // Joins the names in collection order, each followed by a space, which is why the expected
    // strings end in one. The order matters because values in a record are matched by position:
    // STYLED_ITEM has the inherited NAME before its own STYLES and ITEM.
    auto names = [&](const char* entity) {
        std::string out;
        for (const ZTKCKAttrLink* a : dict.LookupEntity(entity)->Attributes(ZTKCKMode::Record)) out += a->name + " ";
        return out;
    };
    EXPECT_EQ(names("CIRCLE"), "NAME POSITION RADIUS ");
    EXPECT_EQ(names("SI_UNIT"), "DIMENSIONS PREFIX NAME ");
    EXPECT_EQ(names("EXTERNALLY_DEFINED_HATCH_STYLE"), "ITEM_ID SOURCE NAME ");
    EXPECT_EQ(names("PRE_DEFINED_POINT_MARKER_SYMBOL"), "NAME ");
    EXPECT_EQ(names("STYLED_ITEM"), "NAME STYLES ITEM ");
    EXPECT_EQ(names("COLOUR"), "");
}

TEST(SchemaDictionary, AggregateTexts) {
    ZTKCKDictionaryC dict;
    struct Case {
        const char* text;
        const char* kind;
        // An open bound, written "?", is held as -1, so it stays distinct from a real bound of 0
        // as in the BAG case.
        int lower, upper;
        const char* element;
    };
    const Case cases[] = {
        {"SET [ 1 : ? ] OF CURVE", "SET", 1, -1, "CURVE"},
        {"LIST [ 2 : 3 ] OF REAL", "LIST", 2, 3, "REAL"},
        {"SET [ 1 : 2 ] OF TRIMMING_SELECT", "SET", 1, 2, "TRIMMING_SELECT"},
        {"BAG [ 0 : 4 ] OF LABEL", "BAG", 0, 4, "LABEL"},
        {"ARRAY [ ? : ? ] OF INTEGER", "ARRAY", -1, -1, "INTEGER"},
    };
    for (const Case& c : cases) {
        ZTKCKAttrLink link("A", c.text, 0);
        ASSERT_EQ(dict.ResolveLink(link), 1) << c.text;
        ASSERT_EQ(link.OwnsType(), 1);
        auto* aggr = static_cast<ZTKCAggrC*>(link.resolvedType);
        EXPECT_EQ(aggr->Name(), c.kind);
        EXPECT_EQ(aggr->lowerBound, c.lower);
        EXPECT_EQ(aggr->upperBound, c.upper);
        // The element must be the registered object itself, not a copy that has the same name.
        EXPECT_EQ(aggr->element.resolvedType, dict.Lookup(c.element));
    }
    // Failure must leave the link unbound and owning nothing, also when the aggregate text is well
    // formed and just its element type is unknown.
    for (const char* bad : {"NO_SUCH_TYPE", "SET [ 1 : ? ] OF NO_SUCH_TYPE", "LIST", ""}) {
        ZTKCKAttrLink link("A", bad, 0);
        EXPECT_EQ(dict.ResolveLink(link), 0) << bad;
        EXPECT_EQ(link.resolvedType, nullptr);
        EXPECT_EQ(link.OwnsType(), 0);
    }
    // A link bound to a registered type does not own it.
    ZTKCKAttrLink plain("A", "CURVE", 0);
    ASSERT_EQ(dict.ResolveLink(plain), 1);
    EXPECT_EQ(plain.OwnsType(), 0);
    EXPECT_EQ(plain.resolvedType, dict.Lookup("CURVE"));
}

// The relation includes the type itself, reaches through several levels and runs one way: CIRCLE
// is a CURVE, but CURVE is not a CIRCLE.
TEST(SchemaDictionary, SubtypesAndOptionals) {
    ZTKCKDictionaryC dict;
    auto e = [&](const char* n) { return dict.LookupEntity(n); };
    EXPECT_TRUE(e("CIRCLE")->IsSubtypeOf(e("CURVE")));
    EXPECT_TRUE(e("CIRCLE")->IsSubtypeOf(e("CIRCLE")));
    EXPECT_TRUE(e("CIRCLE")->IsSubtypeOf(e("REPRESENTATION_ITEM")));
    EXPECT_FALSE(e("CURVE")->IsSubtypeOf(e("CIRCLE")));
    EXPECT_FALSE(e("CARTESIAN_POINT")->IsSubtypeOf(e("CURVE")));
    EXPECT_TRUE(e("PRE_DEFINED_POINT_MARKER_SYMBOL")->IsSubtypeOf(e("PRE_DEFINED_MARKER")));
    EXPECT_TRUE(e("EXTERNALLY_DEFINED_HATCH_STYLE")->IsSubtypeOf(e("GEOMETRIC_REPRESENTATION_ITEM")));
    // Gathers "ENTITY.ATTRIBUTE" strings in a sorted set, so the comparison does not depend on the
    // order in which ForEachType visits the types.
    std::set<std::string> optional;
    dict.ForEachType([&](ZTKCKAttrTypeC& t) {
        if (t.Kind() != ZTKCKTypeKind::Entity) return;
        for (auto& a : static_cast<ZTKCKEntityC&>(t).attributes) {
            if (a->optional & 1) optional.insert(t.Name() + "." + a->name);
        }
    });
    EXPECT_EQ(optional, (std::set<std::string>{"AXIS2_PLACEMENT_2D.REF_DIRECTION", "DRAWING_DEFINITION.DRAWING_TYPE",
                                               "DRAWING_REVISION.INTENDED_SCALE", "ORGANIZATION.ID",
                                               "SI_UNIT.PREFIX"}));
}

}  // namespace
