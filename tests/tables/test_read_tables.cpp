// Reading the tables of a file: every table written by the library reads back in order with its
// codes, fields and end flags; the end of each table; the registration rules of a read file; the
// code of an instance and the invisibility of layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "readmap/read_fixture.h"
#include "tables/test_read_support.h"
#include "ztk_ap202.h"

using namespace ztk;
using readtest::IdOf;
using readtest::Loaded;
using readtest::LoadLines;
using ztktest::PopAll;

namespace {

template <class T>
T Named(const char* name) {
    T t{};
    std::snprintf(t.name, sizeof t.name, "%s", name);
    return t;
}

int WriteTable(int type, void* data) { return ZTKwrite_table_AP202(type, data); }

int Feature(const char* type, void* data) {
    char name[64];
    std::snprintf(name, sizeof name, "%s", type);
    return ZTKwrite_next_feature_AP202(name, data);
}

int Open(const char* path, int rw) {
    char file[260];
    std::snprintf(file, sizeof file, "%s", path);
    char texts[4][257] = {};
    return ZTKopen_AP202(file, rw, 0.01, 0.01, 0.01, 2, 2, texts[0], texts[1], texts[2], texts[3]);
}

// The codes pending, newest first, as negative codes, without the findings of the schema check
// (which runs at every open for reading and is tested on its own).
std::vector<int> Codes() {
    std::vector<int> codes;
    for (const auto& p : PopAll()) {
        if (p.code < 50000) codes.push_back(-p.code);
    }
    return codes;
}

// The codes recorded, oldest first; the list is emptied. The direct loads below run no schema
// check.
std::vector<int> Recorded() {
    std::vector<int> codes;
    for (const auto& r : ztk::ZTKProcess().errors) codes.push_back(r->code);
    ZTKClearErrorList();
    return codes;
}

// Writes a drawing with every table type, a sheet and a line on each of two layers.
void WriteAllTables(const char* path) {
    ASSERT_EQ(0, Open(path, 1));
    auto black = Named<ZTKT_PREDEF_COLOUR>("black");
    auto deeppink = Named<ZTKT_PREDEF_COLOUR>("deeppink");  // written as a reserved COLOUR_RGB
    auto red = Named<ZTKT_PREDEF_COLOUR>("red");
    ASSERT_EQ(1, WriteTable(2, &black));
    ASSERT_EQ(9, WriteTable(2, &deeppink));
    ASSERT_EQ(2, WriteTable(2, &red));
    ZTKT_USER_COLOUR orange{255, 128, 0};
    ZTKT_USER_COLOUR grey{10, 20, 30};
    ASSERT_EQ(17, WriteTable(3, &orange));
    ASSERT_EQ(18, WriteTable(3, &grey));
    auto dashed = Named<ZTKT_PREDEF_LINETYPE>("dashed");
    auto continuous = Named<ZTKT_PREDEF_LINETYPE>("continuous");
    ASSERT_EQ(2, WriteTable(4, &dashed));
    ASSERT_EQ(1, WriteTable(4, &continuous));
    auto dashDot = Named<ZTKT_USER_LINETYPE>("dash dot");
    dashDot.segment = 4;
    dashDot.pitch[0] = 3.0, dashDot.pitch[1] = 1.0, dashDot.pitch[2] = 0.5, dashDot.pitch[3] = 1.0;
    ASSERT_EQ(17, WriteTable(5, &dashDot));
    ZTKT_LINE_WIDTH fixed{0.35}, further{0.6};
    ASSERT_EQ(4, WriteTable(6, &fixed));
    ASSERT_EQ(11, WriteTable(6, &further));
    auto gothic = Named<ZTKT_TEXT_FONT>("MS-GOTHIC");
    auto ratios = Named<ZTKT_TEXT_FONT>("FONT-1.2-0.3");
    ASSERT_EQ(1, WriteTable(7, &gothic));
    ASSERT_EQ(2, WriteTable(7, &ratios));
    auto base = Named<ZTKT_LAYER>("BASE");
    base.flag = 1;
    auto hidden = Named<ZTKT_LAYER>("HIDDEN");
    hidden.flag = 0;
    ASSERT_EQ(1, WriteTable(1, &base));
    ASSERT_EQ(2, WriteTable(1, &hidden));
    ZTKA_SHEET sheet{};
    std::snprintf(sheet.name, sizeof sheet.name, "S");
    sheet.sheet_size = 3;
    sheet.orientation = 1;
    ASSERT_GE(ZTKwrite_assembly_name_AP202(1, &sheet), 0);
    ZTKF_LINE onBase{{1, 1, 1, 4}, 0.0, 0.0, 10.0, 0.0};
    ZTKF_LINE onHidden{{2, 17, 17, 11}, 0.0, 5.0, 10.0, 5.0};
    ASSERT_GT(Feature("LINE", &onBase), 0);
    ASSERT_GT(Feature("LINE", &onHidden), 0);
    ASSERT_EQ(0, ZTKclose_AP202());
}

}  // namespace

TEST(ReadTables, EveryTableWrittenByTheLibraryReadsBack) {
    WriteAllTables("all.stp");
    PopAll();
    ASSERT_EQ(0, Open("all.stp", 0));
    Codes();
    int end = -1;

    ZTKT_LAYER layer{};
    EXPECT_EQ(1, ZTKread_table_AP202(1, &layer, &end));
    EXPECT_STREQ("BASE", layer.name);
    EXPECT_EQ(1, layer.flag);
    EXPECT_EQ(0, end);
    EXPECT_EQ(2, ZTKread_table_AP202(1, &layer, &end));
    EXPECT_STREQ("HIDDEN", layer.name);
    EXPECT_EQ(0, layer.flag);  // hidden layers read back hidden
    EXPECT_EQ(1, end);
    end = 0;
    EXPECT_EQ(-20041, ZTKread_table_AP202(1, &layer, &end));
    EXPECT_EQ(1, end);
    EXPECT_EQ((std::vector<int>{-20041}), Codes());

    // Predefined colours come in code order, the reserved COLOUR_RGB among them.
    struct Named257 {
        int type;
        std::vector<std::pair<int, const char*>> entries;
    };
    const Named257 named[] = {
        {2, {{1, "black"}, {2, "red"}, {9, "deeppink"}}},
        {4, {{1, "continuous"}, {2, "dashed"}}},
        {7, {{1, "MS-GOTHIC"}, {2, "FONT-1.2-0.3"}}},
    };
    for (const Named257& t : named) {
        SCOPED_TRACE(t.type);
        for (std::size_t i = 0; i < t.entries.size(); ++i) {
            ZTKT_TEXT_FONT s{};  // 257 bytes, as the colour and line-type structures
            EXPECT_EQ(t.entries[i].first, ZTKread_table_AP202(t.type, &s, &end));
            EXPECT_STREQ(t.entries[i].second, s.name);
            EXPECT_EQ(i + 1 == t.entries.size() ? 1 : 0, end);
        }
        ZTKT_TEXT_FONT s{};
        EXPECT_EQ(-20040 - t.type, ZTKread_table_AP202(t.type, &s, &end));
        EXPECT_EQ((std::vector<int>{-20040 - t.type}), Codes());
    }

    ZTKT_USER_COLOUR colour{};
    EXPECT_EQ(17, ZTKread_table_AP202(3, &colour, &end));
    EXPECT_EQ(255, colour.red);
    EXPECT_EQ(128, colour.green);
    EXPECT_EQ(0, colour.blue);
    EXPECT_EQ(0, end);
    EXPECT_EQ(18, ZTKread_table_AP202(3, &colour, &end));
    EXPECT_EQ(10, colour.red);
    EXPECT_EQ(20, colour.green);
    EXPECT_EQ(30, colour.blue);
    EXPECT_EQ(1, end);
    EXPECT_EQ(-20043, ZTKread_table_AP202(3, &colour, &end));

    ZTKT_USER_LINETYPE lineType{};
    EXPECT_EQ(17, ZTKread_table_AP202(5, &lineType, &end));
    EXPECT_STREQ("dash dot", lineType.name);
    EXPECT_EQ(4, lineType.segment);
    EXPECT_EQ(3.0, lineType.pitch[0]);
    EXPECT_EQ(1.0, lineType.pitch[1]);
    EXPECT_EQ(0.5, lineType.pitch[2]);
    EXPECT_EQ(1.0, lineType.pitch[3]);
    EXPECT_EQ(1, end);
    EXPECT_EQ(-20045, ZTKread_table_AP202(5, &lineType, &end));

    ZTKT_LINE_WIDTH width{};
    EXPECT_EQ(4, ZTKread_table_AP202(6, &width, &end));
    EXPECT_EQ(0.35, width.width);
    EXPECT_EQ(0, end);
    EXPECT_EQ(11, ZTKread_table_AP202(6, &width, &end));
    EXPECT_EQ(0.6, width.width);
    EXPECT_EQ(1, end);
    EXPECT_EQ(-20046, ZTKread_table_AP202(6, &width, &end));
    EXPECT_EQ((std::vector<int>{-20046, -20045, -20043}), Codes());

    EXPECT_EQ(-20038, ZTKread_table_AP202(8, &width, &end));
    EXPECT_EQ(1, end);
    EXPECT_EQ((std::vector<int>{-20038}), Codes());
    EXPECT_EQ(0, ZTKclose_AP202());
}

TEST(ReadTables, CodesOfInstancesOfAWrittenFile) {
    WriteAllTables("all.stp");
    PopAll();
    const std::string file = ztktest::ReadFile("all.stp");
    Loaded l;
    ASSERT_EQ(1, l.Load("all.stp"));
    struct Case {
        std::string text;
        int code;
        int type;
    };
    const Case cases[] = {
        {"DRAUGHTING_PRE_DEFINED_COLOUR('red')", 2, 2},
        {"COLOUR_RGB('$$ZTK_deeppink'", 9, 2},
        {"COLOUR_RGB('',1.000000,0.501961", 17, 3},
        {"DRAUGHTING_PRE_DEFINED_CURVE_FONT('dashed')", 2, 4},
        {"CURVE_STYLE_FONT('dash dot'", 17, 5},
        {"POSITIVE_LENGTH_MEASURE(0.600000)", 11, 6},
        {"EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('FONT-1.2-0.3')", 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int id = IdOf(file, c.text);
        ASSERT_GT(id, 0);
        int type = -1;
        EXPECT_EQ(c.code, l.tables.GetCodeOfInstance(id, &type));
        EXPECT_EQ(c.type, type);
    }
    // The styled items of the two lines give their layers.
    for (int code : {1, 2}) {
        const ZTKLayerC* layer = l.tables.GetLayer(code);
        ASSERT_NE(nullptr, layer);
        ASSERT_EQ(1u, layer->memberIds.size());
        int type = -1;
        EXPECT_EQ(code, l.tables.GetCodeOfInstance(static_cast<int>(layer->memberIds[0]), &type));
        EXPECT_EQ(1, type);
    }
    int type = 99;
    EXPECT_EQ(-1, l.tables.GetCodeOfInstance(10, &type));
    EXPECT_EQ(99, type);
    // The hidden layer's assignment is listed as invisible, the shown one's is not.
    EXPECT_EQ(1, l.tables.IsInvisible(IdOf(file, "PRESENTATION_LAYER_ASSIGNMENT('HIDDEN'")));
    EXPECT_EQ(0, l.tables.IsInvisible(IdOf(file, "PRESENTATION_LAYER_ASSIGNMENT('BASE'")));
}

TEST(ReadTables, EndsOfTablesAndTheCursor) {
    Loaded l;
    LoadLines(l,
              "#20=PRESENTATION_LAYER_ASSIGNMENT('A',' ',(#5));\n#30=PRESENTATION_LAYER_USAGE(#20,#6);\n"
              "#40=PRESENTATION_LAYER_ASSIGNMENT('B',' ',(#7));\n#50=PRESENTATION_LAYER_USAGE(#40,#6);\n"
              "#60=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n");
    PopAll();
    ZTKT_LAYER layer{};
    ZTKT_USER_COLOUR colour{};
    ZTKT_PREDEF_COLOUR pre{};
    int end = -1;
    EXPECT_EQ(1, l.tables.ReadTable(1, &layer, &end));
    EXPECT_EQ(0, end);
    // An empty table: a notice, which is not written to the log.
    EXPECT_EQ(-20043, l.tables.ReadTable(3, &colour, &end));
    EXPECT_EQ(1, end);
    EXPECT_EQ(std::string::npos, ztktest::ReadLog().find("20043"));
    EXPECT_EQ((std::vector<int>{-20043}), Recorded());
    // Reading another table restarts the first one.
    EXPECT_EQ(2, l.tables.ReadTable(2, &pre, &end));
    EXPECT_STREQ("red", pre.name);
    EXPECT_EQ(1, l.tables.ReadTable(1, &layer, &end));
    EXPECT_STREQ("A", layer.name);
    EXPECT_EQ(2, l.tables.ReadTable(1, &layer, &end));
    EXPECT_STREQ("B", layer.name);
    EXPECT_EQ(1, end);
    EXPECT_EQ(-20041, l.tables.ReadTable(1, &layer, &end));
    EXPECT_EQ(1, end);
    EXPECT_EQ((std::vector<int>{-20041}), Recorded());
}

TEST(ReadTables, OnlyThePlaceholderLayer) {
    Loaded l;
    LoadLines(l, "#20=PRESENTATION_LAYER_ASSIGNMENT('$$ZTK_dummy_layer_for_subfigure',' ',(#5));\n"
                 "#30=PRESENTATION_LAYER_USAGE(#20,#6);\n"
                 "#40=PRESENTATION_LAYER_ASSIGNMENT('$$ZTK_dummy_layer_for_subfigure',' ',(#7));\n"
                 "#50=PRESENTATION_LAYER_USAGE(#40,#6);\n");
    EXPECT_EQ(1, l.tables.GetLayerCount());  // the second placeholder is ignored
    EXPECT_EQ("$$ZTK_dummy_layer_for_subfigure", l.tables.GetLayer(0)->name);
    int type = -1;
    EXPECT_EQ(0, l.tables.GetCodeOfInstance(5, &type));
    EXPECT_EQ(1, type);
    // Its members stand on the first placeholder, so nothing on it is lost.
    type = -1;
    EXPECT_EQ(0, l.tables.GetCodeOfInstance(7, &type));
    EXPECT_EQ(1, type);
    PopAll();
    ZTKT_LAYER layer{};
    int end = 0;
    EXPECT_EQ(-20041, l.tables.ReadTable(1, &layer, &end));
    EXPECT_EQ(1, end);
    EXPECT_NE(std::string::npos, ztktest::ReadLog().find("20041"));  // an error, logged
}

// An id entered more than once stands for what was entered last: a later layer over an earlier
// one, and a table element over a layer that lists it. Ids that share a slot of the lookup's
// cache are told apart.
TEST(ReadTables, CodesOfIdsEnteredTwice) {
    Loaded l;
    LoadLines(l,
              "#20=PRESENTATION_LAYER_ASSIGNMENT('A',' ',(#5,#7,#60,#5,#21));\n#30=PRESENTATION_LAYER_USAGE(#20,#6);\n"
              "#40=PRESENTATION_LAYER_ASSIGNMENT('B',' ',(#7,#37));\n#50=PRESENTATION_LAYER_USAGE(#40,#6);\n"
              "#60=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n");
    PopAll();
    struct Case {
        int id;
        int code;
        int type;
    };
    const Case cases[] = {{5, 1, 1}, {7, 2, 1}, {60, 2, 2}, {21, 1, 1}, {37, 2, 1}, {5, 1, 1}, {21, 1, 1}, {37, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int type = -1;
        EXPECT_EQ(c.code, l.tables.GetCodeOfInstance(c.id, &type));
        EXPECT_EQ(c.type, type);
    }
    for (int id : {53, 6, 0, -5}) {
        int type = 99;
        EXPECT_EQ(-1, l.tables.GetCodeOfInstance(id, &type)) << id;
        EXPECT_EQ(99, type);
    }
}

// Layers that each list their members in rising order, one id in both: the later layer's code.
TEST(ReadTables, CodesOfMembersOfSortedLayers) {
    Loaded l;
    LoadLines(l,
              "#20=PRESENTATION_LAYER_ASSIGNMENT('A',' ',(#5,#7,#9));\n#30=PRESENTATION_LAYER_USAGE(#20,#6);\n"
              "#40=PRESENTATION_LAYER_ASSIGNMENT('B',' ',(#4,#7,#10));\n#50=PRESENTATION_LAYER_USAGE(#40,#6);\n");
    PopAll();
    const std::pair<int, int> cases[] = {{4, 2}, {5, 1}, {7, 2}, {9, 1}, {10, 2}, {8, -1}, {7, 2}, {4, 2}};
    for (const auto& c : cases) {
        int type = -1;
        EXPECT_EQ(c.second, l.tables.GetCodeOfInstance(c.first, &type)) << c.first;
    }
}

// The members of a long layer are found whatever the order in which they are asked: rising,
// falling, and jumping back and forth; ids between them are not.
TEST(ReadTables, CodesOfLayerMembersInAnyOrder) {
    std::string members;
    for (int i = 0; i < 300; ++i) members += (i ? ",#" : "#") + std::to_string(1000 + 7 * i);
    Loaded l;
    LoadLines(l, "#20=PRESENTATION_LAYER_ASSIGNMENT('A',' ',(" + members + "));\n#30=PRESENTATION_LAYER_USAGE(#20,#6);\n");
    PopAll();
    std::vector<int> order;
    for (int i = 0; i < 300; ++i) order.push_back(i);
    for (int i = 299; i >= 0; --i) order.push_back(i);
    for (int i = 0; i < 300; ++i) order.push_back((i * 113) % 300);
    for (int i : order) {
        int type = -1;
        ASSERT_EQ(1, l.tables.GetCodeOfInstance(1000 + 7 * i, &type)) << i;
        EXPECT_EQ(1, type);
        EXPECT_EQ(-1, l.tables.GetCodeOfInstance(1000 + 7 * i + 3, &type)) << i;
    }
    int type = 0;
    EXPECT_EQ(-1, l.tables.GetCodeOfInstance(999, &type));
    EXPECT_EQ(-1, l.tables.GetCodeOfInstance(1000 + 7 * 300, &type));
}

TEST(ReadTables, RegistrationOfAReadFile) {
    struct Case {
        const char* lines;
        std::vector<int> recorded;  // oldest first
        int type;
        std::vector<int> codes;  // handed out in order
    };
    const Case cases[] = {
        {"#20=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n#30=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n", {-20024}, 2, {2}},
        {"#20=COLOUR_RGB('$$ZTK_red',1.,0.,0.);\n#30=DRAUGHTING_PRE_DEFINED_COLOUR('blue');\n", {}, 2, {2, 4}},
        // Line type 16 has the empty name, which every slot not registered bears.
        {"#20=DRAUGHTING_PRE_DEFINED_CURVE_FONT('');\n", {-20024}, 4, {}},
        {"#20=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.6),#10);\n"
         "#30=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.6),#10);\n"
         "#40=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.0),#10);\n"
         "#50=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.355),#10);\n"
         "#60=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.35),#10);\n"
         "#70=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.61),#10);\n",
         {-20032, -30006, -20032}, 6, {4, 11, 12}},
        {"#20=EXTERNAL_SOURCE(IDENTIFIER('t'));\n#30=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('F'),#20);\n"
         "#40=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('F'),#20);\n"
         "#50=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('G'),#20);\n",
         {-20024}, 7, {1, 2}},
        // Equal user colours are not refused; codes follow file order.
        {"#20=COLOUR_RGB('',1.,0.,0.);\n#30=COLOUR_RGB('',1.,0.,0.);\n#40=COLOUR_RGB('',0.,2.,0.);\n", {-20004}, 3,
         {17, 18}},
        // An instance that cannot be mapped is left out, and the next one still gets its code.
        {"#20=CURVE_STYLE_FONT('a',(#90));\n#30=CURVE_STYLE_FONT_PATTERN(1.,1.);\n"
         "#40=CURVE_STYLE_FONT('b',(#30));\n",
         {-53005}, 5, {17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        PopAll();
        Loaded l;
        LoadLines(l, c.lines);
        EXPECT_EQ(c.recorded, Recorded());
        std::vector<int> codes;
        ZTKT_USER_LINETYPE data{};  // the largest structure
        int end = 0;
        for (int i = 0; i < 10; ++i) {
            int code = l.tables.ReadTable(c.type, &data, &end);
            if (code < 0) break;
            codes.push_back(code);
        }
        EXPECT_EQ(c.codes, codes);
        ZTKClearErrorList();
    }
}

// An element dropped as a duplicate keeps its record, and its instance stands for the element it
// repeats: a style that names it reads with the code of that first equal. The empty line type
// repeats nothing registered, so it stands for nothing.
TEST(ReadTables, ADroppedDuplicateStandsForItsFirstEqual) {
    Loaded l;
    LoadLines(l,
              "#20=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n#30=DRAUGHTING_PRE_DEFINED_COLOUR('red');\n"
              "#40=DRAUGHTING_PRE_DEFINED_CURVE_FONT('dashed');\n#50=DRAUGHTING_PRE_DEFINED_CURVE_FONT('dashed');\n"
              "#60=DRAUGHTING_PRE_DEFINED_CURVE_FONT('');\n"
              "#70=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.6),#10);\n"
              "#80=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.6),#10);\n"
              "#90=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.35),#10);\n"
              "#100=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0.355),#10);\n"
              "#110=EXTERNAL_SOURCE(IDENTIFIER('t'));\n#120=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('F'),#110);\n"
              "#130=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('F'),#110);\n");
    EXPECT_EQ((std::vector<int>{-20024, -20024, -20024, -20032, -20032, -20024}), Recorded());
    struct Case {
        int id;
        int code;
        int type;
    };
    const Case cases[] = {{30, 2, 2}, {20, 2, 2}, {50, 2, 4}, {60, -1, -1}, {80, 11, 6}, {100, 4, 6}, {130, 1, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int type = -1;
        EXPECT_EQ(c.code, l.tables.GetCodeOfInstance(c.id, &type));
        EXPECT_EQ(c.type, type);
    }
    // The duplicates are still not handed out.
    ZTKT_LINE_WIDTH width{};
    int end = 0;
    EXPECT_EQ(4, l.tables.ReadTable(6, &width, &end));
    EXPECT_EQ(11, l.tables.ReadTable(6, &width, &end));
    EXPECT_EQ(1, end);
}

// The writer gives a repeated further width a code of its own; reading drops the repeat and
// reads what used it with the first width's code.
TEST(ReadTables, WhatUsesARepeatedWidthReadsBackWithTheFirstEqual) {
    ASSERT_EQ(0, Open("repeat.stp", 1));
    auto black = Named<ZTKT_PREDEF_COLOUR>("black");
    ASSERT_EQ(1, WriteTable(2, &black));
    auto continuous = Named<ZTKT_PREDEF_LINETYPE>("continuous");
    ASSERT_EQ(1, WriteTable(4, &continuous));
    auto base = Named<ZTKT_LAYER>("BASE");
    base.flag = 1;
    ASSERT_EQ(1, WriteTable(1, &base));
    ZTKT_LINE_WIDTH width{0.3};
    ASSERT_EQ(11, WriteTable(6, &width));
    ASSERT_EQ(12, WriteTable(6, &width));
    ZTKA_COMPOSITE_CURVE_ORG curve{1, 1, 12, 1};
    ASSERT_EQ(1, ZTKwrite_assembly_name_AP202(3, &curve));
    ZTKF_ARC arc{{0, 0, 0, 0}, 0, 0, 10, 0, 0, 90};
    ASSERT_GT(Feature("ARC", &arc), 0);
    auto sheet = Named<ZTKA_SHEET>("S1");
    sheet.sheet_size = 3;
    sheet.orientation = 1;
    ASSERT_EQ(2, ZTKwrite_assembly_name_AP202(1, &sheet));
    ZTKF_LINE line{{1, 1, 1, 12}, 0, 0, 10, 0};
    ASSERT_GT(Feature("LINE", &line), 0);
    ASSERT_EQ(0, ZTKclose_AP202());

    readtest::Reader reader;
    ASSERT_EQ(0, reader.Open("repeat.stp"));
    const std::vector<ztktest::Popped> popped = PopAll();
    EXPECT_TRUE(std::any_of(popped.begin(), popped.end(), [](const auto& p) { return p.code == 20032; }));
    ASSERT_EQ(2, reader.Assembly(3));  // composite curves are numbered from 2 on reading
    EXPECT_EQ(11, reader.AssemblyAs<ZTKA_COMPOSITE_CURVE_ORG>().line_width);
    reader.Features();
    EXPECT_EQ(reader.Types(), std::vector<std::string>{"ARC"});
    ASSERT_EQ(1, reader.Assembly(1));
    reader.Features();
    ASSERT_EQ(reader.Types(), std::vector<std::string>{"LINE"});
    EXPECT_EQ(11, reader.At<ZTKF_LINE>(0).style.line_width);
    reader.Free();
    ZTKclose_AP202();
}

TEST(ReadTables, LimitsOfAReadFile) {
    std::string lines;
    int id = 20;
    for (int i = 0; i < 258; ++i, id += 20) {
        lines += "#" + std::to_string(id) + "=PRESENTATION_LAYER_ASSIGNMENT('L" + std::to_string(i) + "',' ',(#5));\n";
        lines += "#" + std::to_string(id + 10) + "=PRESENTATION_LAYER_USAGE(#" + std::to_string(id) + ",#6);\n";
    }
    for (int i = 0; i < 17; ++i, id += 10) {
        lines += "#" + std::to_string(id) + "=CURVE_STYLE_FONT('t',(#7));\n";
    }
    lines += "#7=CURVE_STYLE_FONT_PATTERN(1.,1.);\n";
    for (int i = 0; i < 7; ++i, id += 10) {
        lines += "#" + std::to_string(id) + "=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(0." + std::to_string(60 + i) +
                 "),#10);\n";
    }
    PopAll();
    Loaded l;
    LoadLines(l, lines);
    EXPECT_EQ(257, l.tables.GetLayerCount());  // the placeholder and 256 layers
    EXPECT_EQ(16, l.tables.GetUserLineTypeCount());
    EXPECT_EQ((std::vector<int>{-20008, -20008, -20012, -20013}), Recorded());
}

TEST(ReadTables, UserLineTypeWithMorePatternsThanTheStructureHolds) {
    std::string lines = "#20=CURVE_STYLE_FONT('long',(#31,#32,#33,#34,#35));\n";
    for (int i = 1; i <= 5; ++i) {
        lines += "#3" + std::to_string(i) + "=CURVE_STYLE_FONT_PATTERN(" + std::to_string(i) + ".,0.5);\n";
    }
    Loaded l;
    LoadLines(l, lines);
    ZTKT_USER_LINETYPE data{};
    int end = 0;
    ASSERT_EQ(17, l.tables.ReadTable(5, &data, &end));
    EXPECT_EQ(8, data.segment);  // the pitches handed out, not the ten of the file
    EXPECT_EQ(4.0, data.pitch[6]);
    EXPECT_EQ(0.5, data.pitch[7]);
}

TEST(ReadTables, InvisibilityLists) {
    struct Case {
        const char* text;
        int result;
        std::vector<unsigned> ids;
    };
    const Case cases[] = {
        {"((#30,#40))", 1, {30, 40}}, {"(( #30 ))", 1, {30}}, {"(())", 1, {}},
        {"((#30,5))", 0, {}},        {"(#30", 0, {}},         {"", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZTKOpenInfo info;
        ZTKTableManagerC tables(&info, nullptr);
        ZTKInstanceRecord r;
        r.id = 90;
        r.entityName = "INVISIBILITY";
        r.paramText = c.text;
        EXPECT_EQ(c.result, tables.ReadInvisibility(r));
        for (unsigned id : c.ids) EXPECT_EQ(1, tables.IsInvisible(static_cast<int>(id)));
        EXPECT_EQ(0, tables.IsInvisible(35));
        if (c.result == 0) {
            EXPECT_EQ(0, tables.IsInvisible(30));
        }
    }
}
