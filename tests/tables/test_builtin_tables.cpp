// The built-in colour, line-type and width tables, the element setters, font ratios and the
// caller structures made from read elements.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/status.h"
#include "tables/builtin_tables.h"
#include "tables/table_elements.h"
#include "ztk_ap202_types.h"

using namespace ztk;

TEST(BuiltinColours, FindsNamesExactlyAndLeavesOutputsOnMiss) {
    int code = -7, r = -7, g = -7, b = -7;
    EXPECT_TRUE(ZTKDefaultColourTable::FindColour("yellow", &code, &r, &g, &b));
    EXPECT_EQ(5, code);
    EXPECT_EQ(255, r);
    EXPECT_EQ(252, g);  // not 255
    EXPECT_EQ(0, b);
    EXPECT_TRUE(ZTKDefaultColourTable::FindColour("darkgray", &code, &r, &g, &b));
    EXPECT_EQ(16, code);

    // The value -7 is no real code or component, so finding it again afterwards proves that a
    // failed lookup wrote nothing. "Red" misses because the comparison respects case.
    code = r = g = b = -7;
    EXPECT_FALSE(ZTKDefaultColourTable::FindColour("Red", &code, &r, &g, &b));
    EXPECT_FALSE(ZTKDefaultColourTable::FindColour("", &code, &r, &g, &b));
    EXPECT_EQ(-7, code);
    EXPECT_EQ(-7, r);

    ZTKPreDefColorC colour;
    // After a failed Set the element still shows -1 in its code and red component, so it cannot be
    // taken for black, whose components are zero.
    EXPECT_FALSE(colour.Set("Red"));
    EXPECT_EQ(-1, colour.code);
    EXPECT_EQ(-1, colour.red);
    EXPECT_TRUE(colour.Set("deeppink"));
    EXPECT_EQ(9, colour.code);
    EXPECT_EQ("deeppink", colour.name);
    EXPECT_EQ(192, colour.red);
    EXPECT_EQ(128, colour.blue);
}

// Zero means that no line type matched. The empty name is a real entry with code 16, so an empty
// string must not be treated as a miss. A capital letter or a trailing space is enough to miss.
TEST(BuiltinLineTypes, FindCode) {
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"continuous", 1},        {"dashed", 2}, {"long dashed triplicate-dotted", 6},
        {"chain double dash", 9}, {"double-dashed triplicate-dotted", 15},
        {"", 16},                 {"Dashed", 0}, {"dashed ", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, ZTKDefaultLineTypeTable::FindCode(c.name)) << c.name;

    ZTKPreDefFontC empty;
    // Set follows the same rule: the empty name succeeds with code 16, while an unknown name fails
    // and leaves code 0.
    EXPECT_TRUE(empty.Set(""));
    EXPECT_EQ(16, empty.code);
    EXPECT_EQ("", empty.name);
    ZTKPreDefFontC unknown;
    EXPECT_FALSE(unknown.Set("wavy"));
    EXPECT_EQ(0, unknown.code);
}

// A width takes the code of a table row lying within the tolerance, and 0 when there is none. With
// tolerance 0.01, 0.355 is 0.005 away from 0.35 and gets code 4, while 0.6 is near no row and gets
// 0. A width of 0.001 also gets 0, so closeness to zero is not a match.
TEST(BuiltinWidths, WidthToCode) {
    struct Case {
        double width, tolerance;
        int code;
    } cases[] = {
        {0.13, 0.01, 1},  {0.125, 0.01, 1}, {0.135, 0.01, 1}, {0.14, 0.01, 0},   {0.35, 0.01, 4},
        {0.355, 0.01, 4}, {2.0, 0.01, 9},   {0.001, 0.01, 0}, {3.0, 0.01, 0},    {0.6, 0.01, 0},
        // Equal distance to 0.13 and 0.18: row 1 does not match, so the later row does.
        {0.155, 0.03, 2}, {1.2, 0.5, 8},
        // Row 9 matches within the tolerance, since 2.0 lies far from its neighbour 0.0.
        {2.5, 1.0, 9}, {2.004, 0.01, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, ZTKDefaultWidthTable::WidthToCode(c.width, c.tolerance)) << c.width << " / " << c.tolerance;
        // The element class must give the same answer as the table, since both are asked about the
        // same width and tolerance.
        EXPECT_EQ(c.code, ZTKWidthC::GetFixedWidthCode(c.width, c.tolerance));
    }
}

TEST(BuiltinWidths, CodeToWidth) {
    double w = -5.0;
    EXPECT_TRUE(ZTKDefaultWidthTable::CodeToWidth(4, &w));
    EXPECT_DOUBLE_EQ(0.35, w);
    EXPECT_TRUE(ZTKDefaultWidthTable::CodeToWidth(9, &w));
    EXPECT_DOUBLE_EQ(2.0, w);
    // Resetting w shows that a refused code leaves the output alone. Codes 10 and 11 are both
    // beyond the last fixed width, code 9.
    w = -5.0;
    EXPECT_FALSE(ZTKDefaultWidthTable::CodeToWidth(10, &w));
    EXPECT_FALSE(ZTKDefaultWidthTable::CodeToWidth(11, &w));
    EXPECT_EQ(-5.0, w);
}

// The ratios are the last two parts split off by hyphens, so "a-b-1.5-0.25" gives 1.5 and 0.25. A
// name with fewer than two hyphens, such as "MS-GOTHIC", gets the defaults 1.0 and 0.0. Once there
// are two, text that is no number counts as 0.0, and trailing letters are dropped: "0.9x" reads as
// 0.9.
TEST(FontRatios, FromName) {
    struct Case {
        const char* name;
        double ascent, descent;
    } cases[] = {
        {"MS-GOTHIC", 1.0, 0.0}, {"MS-MINCHO", 1.0, 0.0}, {"GOTHIC", 1.0, 0.0},  {"", 1.0, 0.0},
        {"FONT-1.2-0.3", 1.2, 0.3}, {"X-0.8-0.2", 0.8, 0.2}, {"A-B-C", 0.0, 0.0}, {"--", 0.0, 0.0},
        {"F-0.9x-0.1y", 0.9, 0.1}, {"a-b-1.5-0.25", 1.5, 0.25},
    };
    for (const Case& c : cases) {
        // Neither ratio is ever -1 in the cases, so an output left unwritten would show up.
        double a = -1, d = -1;
        ZTKFontRatiosFromName(c.name, &a, &d);
        EXPECT_DOUBLE_EQ(c.ascent, a) << c.name;
        EXPECT_DOUBLE_EQ(c.descent, d) << c.name;
    }
}

TEST(FieldText, BoundedByTheFieldAndCutOnACharacterBoundary) {
    char field[ZTK_TEXT_FIELD_SIZE];
    std::memset(field, 'a', sizeof field);  // no terminating zero anywhere
    EXPECT_EQ(std::string(256, 'a'), ZTKFieldText(field));

    // A double-byte character whose second byte would be byte 257 is left out whole.
    std::memset(field, 'b', sizeof field);
    // These two bytes form one CP932 character. Its first byte would still fit as byte 256, but
    // keeping it alone would leave half a character, so the text ends after 255 bytes.
    field[255] = '\x82';
    field[256] = '\xa0';
    EXPECT_EQ(std::string(255, 'b'), ZTKFieldText(field));
    EXPECT_EQ("", ZTKFieldText(nullptr));
}

TEST(TableFeature, BuildsEachStructure) {
    ZTKTableFeatureC none;
    int type = 0;
    // An element that was never set has no structure to give, and it reports type -1 over the 0
    // stored beforehand.
    EXPECT_EQ(nullptr, none.GetStruct(&type));
    EXPECT_EQ(-1, type);
    ZTKLayerC layer;
    // Types 0 and 8 lie just outside the range 1 to 7, and a valid element pointer does not make
    // them acceptable.
    EXPECT_EQ(ztk::status::kRefused, none.Set(8, &layer));
    EXPECT_EQ(ztk::status::kRefused, none.Set(0, &layer));

    layer.name = std::string(300, 'L');  // longer than the field: cut to 256 bytes
    layer.displayFlag = 0;
    ZTKTableFeatureC fl;
    ASSERT_EQ(0, fl.Set(1, &layer));
    // GetStruct returns an untyped pointer, so the cast must match the type number given to Set,
    // which comes back through the argument.
    auto* l = static_cast<ZTKT_LAYER*>(fl.GetStruct(&type));
    EXPECT_EQ(1, type);
    // Building a string from the bare array relies on a zero after the 256 bytes kept, which the
    // last byte of the field holds.
    EXPECT_EQ(std::string(256, 'L'), std::string(l->name));
    EXPECT_EQ(0, l->flag);

    ZTKUserDefColorC uc;
    uc.red = 255;
    uc.green = 128;
    uc.blue = 0;
    ZTKTableFeatureC fc;
    ASSERT_EQ(0, fc.Set(3, &uc));
    auto* c = static_cast<ZTKT_USER_COLOUR*>(fc.GetStruct(&type));
    EXPECT_EQ(3, type);
    EXPECT_EQ(255, c->red);
    EXPECT_EQ(128, c->green);
    EXPECT_EQ(0, c->blue);

    // A line type read with more pitches than the structure's eight: eight are copied.
    ZTKUserDefFontC ut;
    ut.name = "long";
    ut.segmentCount = 10;
    for (int i = 0; i < 10; ++i) ut.pitches.push_back(i + 1.0);
    ZTKTableFeatureC ft;
    ASSERT_EQ(0, ft.Set(5, &ut));
    auto* t = static_cast<ZTKT_USER_LINETYPE*>(ft.GetStruct(&type));
    EXPECT_STREQ("long", t->name);
    // The count stays 10 although only eight pitches fit, so here segment is no safe bound for
    // walking the pitch array.
    EXPECT_EQ(10, t->segment);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(i + 1.0, t->pitch[i]);

    // A segment count larger than the pitches held copies only those held.
    ZTKUserDefFontC shortList;
    shortList.segmentCount = 4;
    shortList.pitches = {3.0, 1.0};
    ZTKTableFeatureC fs;
    ASSERT_EQ(0, fs.Set(5, &shortList));
    auto* s = static_cast<ZTKT_USER_LINETYPE*>(fs.GetStruct(&type));
    EXPECT_EQ(3.0, s->pitch[0]);
    // The count asks for four pitches but two are held; the third slot reads as zero.
    EXPECT_EQ(0.0, s->pitch[2]);

    ZTKWidthC w;
    w.width = 0.35;
    ZTKTableFeatureC fw;
    ASSERT_EQ(0, fw.Set(6, &w));
    // Exact equality is right here, because the width is handed over without any arithmetic.
    EXPECT_EQ(0.35, static_cast<ZTKT_LINE_WIDTH*>(fw.GetStruct(&type))->width);

    ZTKTextFontC font;
    font.name = "FONT-1.2-0.3";
    ZTKTableFeatureC ff;
    ASSERT_EQ(0, ff.Set(7, &font));
    // The name is passed on whole: the ratios inside it are not split off when the structure is
    // built.
    EXPECT_STREQ("FONT-1.2-0.3", static_cast<ZTKT_TEXT_FONT*>(ff.GetStruct(&type))->name);
    EXPECT_EQ(7, type);
}
