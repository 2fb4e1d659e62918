// Writing table elements: codes, limits and refusals, the instances written, the layers and the
// invisibility of hidden layers at close.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "base/errors.h"
#include "base/log.h"
#include "base/open_info.h"
#include "base/process_state.h"
#include "base/status.h"
#include "instances/instance.h"
#include "p21/writer.h"
#include "support/test_support.h"
#include "tables/table_manager.h"
#include "ztk_ap202.h"

using namespace ztk;

namespace {

// The instance lines of a written file after the header's #10, up to the end of the data section.
std::vector<std::string> DataLines(const std::string& file) {
    // Runs in three steps: skip to the DATA line, skip the instance that ends with a line of its
    // own holding the closing bracket, then collect until ENDSEC. Expected lists can therefore
    // start at #20.
    std::vector<std::string> lines;
    std::istringstream in(file);
    std::string line;
    bool data = false, unitDone = false;
    while (std::getline(in, line)) {
        // Reading by line feed leaves the carriage return of a CR LF ending on the line, and the
        // comparisons below would fail on it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!data) {
            data = line == "DATA;";
            continue;
        }
        if (!unitDone) {
            unitDone = line == ");";
            continue;
        }
        if (line == "ENDSEC;") break;
        lines.push_back(line);
    }
    return lines;
}

// A flag of 0 makes a hidden layer, which the invisibility instance lists at close; the default of
// 1 makes a visible one.
ZTKT_LAYER Layer(const char* name, int flag = 1) {
    ZTKT_LAYER l{};
    // The bounded print cuts a name that is too long and still ends it with a zero.
    std::snprintf(l.name, sizeof l.name, "%s", name);
    l.flag = flag;
    return l;
}
template <class T>
T Named(const char* name) {
    // Zeroes the structure first, so the bytes after the name don't vary between runs.
    T t{};
    std::snprintf(t.name, sizeof t.name, "%s", name);
    return t;
}
// The segment count is stored as given and not derived from the pitches, so a test can pass a
// count that disagrees with them, such as 12 segments with eight pitches.
ZTKT_USER_LINETYPE LineType(const char* name, int segment, std::vector<double> pitches) {
    ZTKT_USER_LINETYPE t{};
    std::snprintf(t.name, sizeof t.name, "%s", name);
    t.segment = segment;
    // The array holds eight pitches. Further values are dropped, and pitches not given stay 0.
    for (std::size_t i = 0; i < pitches.size() && i < 8; ++i) t.pitch[i] = pitches[i];
    return t;
}

// A table manager writing into its own output file, with the log open.
class TableWriterTest : public ::testing::Test {
protected:
    // The order matters: the table manager takes the file of the writer, so the writer has to be
    // open first. The header goes out before any table element and uses #10, which is why the
    // first instance of a test is #20.
    void SetUp() override {
        ASSERT_TRUE(ZTKOpenLog());
        openInfo_.SetForWrite("tables.stp", 1, 0.01, 0.001, 0.0, 2, 2, "", "", "");
        writer_ = std::make_unique<ZTKPart21WriterC>();
        ASSERT_EQ(0, writer_->Open("tables.stp"));
        int level = 2, mode = 2;
        writer_->SetHeader(&level, &mode, "tables.stp", "", "", "v", "");
        ASSERT_EQ(0, writer_->WriteHeader());
        tables_ = std::make_unique<ZTKTableManagerC>(writer_->GetFile(), &openInfo_, writer_.get(), nullptr);
    }
    // The manager goes first because it was given the writer's pointer and file. The error list
    // belongs to the process, so it is cleared here to keep one test's records out of the next.
    void TearDown() override {
        tables_.reset();
        writer_.reset();
        ZTKCloseLog();
        ZTKClearErrorList();
    }

    // Writes a structure given by value.
    template <class T>
    int Write(int type, T value) {
        // A pointer would compile without this check, and the manager would then be handed the
        // address of the pointer instead of the structure.
        static_assert(!std::is_pointer_v<T>, "pass the structure itself");
        return tables_->WriteTable(type, &value);
    }
    // Ends the file as close does and returns its instance lines.
    std::vector<std::string> Finish(bool withLayers = true) {
        // Layers come before the invisibility, which refers to the ids of the layer assignments. A
        // test that has already made these two calls passes false.
        if (withLayers) {
            tables_->WriteLayers();
            tables_->WriteLayerInvisibility();
        }
        // The file is closed before it is read back, so that its buffered end is on disk.
        writer_->Close();
        return DataLines(ztktest::ReadFile("tables.stp"));
    }
    // The newest record is the code with the name, and its line is the log's last.
    void ExpectRecorded(int code, const char* name) {
        // A fatal assertion leaves just this helper, not the calling test, but it keeps the access
        // to the last record from running on an empty list.
        ASSERT_FALSE(ztk::ZTKProcess().errors.empty());
        const ZTKErrorRecC& rec = *ztk::ZTKProcess().errors.back();
        EXPECT_EQ(code, rec.code);
        EXPECT_EQ(name, rec.name);
        std::string log = ztktest::ReadLog();
        std::string line = rec.LogLine() + "\r\n";
        // Guards the subtraction below, which would wrap around if the log were shorter than the
        // line.
        ASSERT_GE(log.size(), line.size());
        EXPECT_EQ(line, log.substr(log.size() - line.size()));
    }

    // Members are destroyed in reverse order, so the manager also goes before the writer and the
    // open info it points to when the fixture itself is torn down.
    ZTKOpenInfo openInfo_;
    std::unique_ptr<ZTKPart21WriterC> writer_;
    std::unique_ptr<ZTKTableManagerC> tables_;
};

}  // namespace

// The whole write path through the exports: every table kind but layers, written at once with its ids.
TEST(TableExports, WritesEachKindAtOnce) {
    char file[] = "exports.stp";
    char empty[257] = "";
    ASSERT_EQ(0, ZTKopen_AP202(file, 1, 0.01, 0.001, 0.0, 2, 2, empty, empty, empty, empty));
    auto red = Named<ZTKT_PREDEF_COLOUR>("red");
    // Components from 0 to 255 are written as fractions of 255: 128 / 255 gives 0.501961.
    ZTKT_USER_COLOUR orange{255, 128, 0};
    auto dashed = Named<ZTKT_PREDEF_LINETYPE>("dashed");
    // Pitches are written in pairs, so four segments give two patterns, (3,1) and (0.5,1), and the
    // line type then refers to both.
    auto user = LineType("name", 4, {3, 1, 0.5, 1});
    ZTKT_LINE_WIDTH width{0.355};
    auto font = Named<ZTKT_TEXT_FONT>("FONT-1.2-0.3");
    EXPECT_EQ(2, ZTKwrite_table_AP202(2, &red));
    // User colours and user line types are numbered from 17, after the 16 codes of the predefined
    // ones.
    EXPECT_EQ(17, ZTKwrite_table_AP202(3, &orange));
    EXPECT_EQ(2, ZTKwrite_table_AP202(4, &dashed));
    EXPECT_EQ(17, ZTKwrite_table_AP202(5, &user));
    // The width 0.355 is taken as the fixed width 0.35, code 4, but the file gets the value that
    // was passed.
    EXPECT_EQ(4, ZTKwrite_table_AP202(6, &width));
    EXPECT_EQ(1, ZTKwrite_table_AP202(7, &font));
    // This drawing has tables but neither sheet nor feature, and close returns -30001. The
    // instances written so far are in the file all the same.
    EXPECT_EQ(-30001, ZTKclose_AP202());

    // Ids rise in steps of ten in call order, and an instance that others refer to is written
    // before them.
    std::vector<std::string> expected = {
        "#20=DRAUGHTING_PRE_DEFINED_COLOUR('red');",
        "#30=COLOUR_RGB('',1.000000,0.501961,0.000000);",
        "#40=DRAUGHTING_PRE_DEFINED_CURVE_FONT('dashed');",
        "#50=CURVE_STYLE_FONT_PATTERN(3.000000,1.000000);",
        "#60=CURVE_STYLE_FONT_PATTERN(0.500000,1.000000);",
        "#70=CURVE_STYLE_FONT('name',(#50,#60));",
        "#80=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.355000),#10);",
        "#90=EXTERNAL_SOURCE(IDENTIFIER('talvek'));",
        "#100=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('FONT-1.2-0.3'),#90);",
    };
    EXPECT_EQ(expected, DataLines(ztktest::ReadFile("exports.stp")));
}

// Registers elements of several kinds and then asks for their instance ids by type and code. Ids
// are given out in the order of writing, so the expected numbers follow from the sequence of
// calls.
TEST_F(TableWriterTest, ElementIdsAndFontRatios) {
    EXPECT_EQ(-1, tables_->GetElementID(2, 5));
    EXPECT_EQ(5, Write(2, Named<ZTKT_PREDEF_COLOUR>("yellow")));
    EXPECT_EQ(20, tables_->GetElementID(2, 5));
    EXPECT_EQ(1, Write(7, Named<ZTKT_TEXT_FONT>("MS-GOTHIC")));
    // Each font writes its own external source first. The fonts are therefore #40 and #60, with
    // their sources at #30 and #50.
    EXPECT_EQ(2, Write(7, Named<ZTKT_TEXT_FONT>("FONT-1.2-0.3")));
    // A layer takes no id here, because its instance is written at close. Its lookup gives 0 until
    // then, which differs from the -1 of a code that isn't registered.
    EXPECT_EQ(1, Write(1, Layer("A", 0)));
    EXPECT_EQ(17, Write(3, ZTKT_USER_COLOUR{1, 2, 3}));
    // The single pattern of this line type takes #80, so the line type itself is #90.
    EXPECT_EQ(17, Write(5, LineType("u", 2, {1, 1})));

    struct Case {
        int type, code, id;
    } cases[] = {
        {1, 0, -1}, {1, 1, 0},  {1, 2, -1},  {2, 17, -1}, {2, 0, -1}, {3, 16, -1}, {3, 17, 70},
        {3, 18, -1}, {4, 17, -1}, {4, 2, -1}, {5, 17, 90}, {5, 18, -1}, {6, 4, -1}, {6, 17, -1},
        {7, 0, -1},  {7, 1, 40},  {7, 2, 60}, {7, 3, -1},  {0, 1, -1},  {8, 1, -1},
    };
    // Beside the registered elements, the list asks for codes just outside each range, codes
    // without an element, and the unknown types 0 and 8. Those give -1.
    for (const Case& c : cases) EXPECT_EQ(c.id, tables_->GetElementID(c.type, c.code)) << c.type << "/" << c.code;

    // The value 9 is neither a default nor a ratio in the names, so it shows whether a call wrote
    // its outputs.
    double a = 9, d = 9;
    EXPECT_TRUE(tables_->GetTextFontRatios(1, &a, &d));
    // A name that carries no numbers gives the defaults 1.0 and 0.0, while FONT-1.2-0.3 below
    // gives 1.2 and 0.3.
    EXPECT_EQ(1.0, a);
    EXPECT_EQ(0.0, d);
    EXPECT_TRUE(tables_->GetTextFontRatios(2, &a, &d));
    EXPECT_DOUBLE_EQ(1.2, a);
    EXPECT_DOUBLE_EQ(0.3, d);
    a = d = 9;
    // Font codes start at 1 and two fonts are registered, so 0 and 3 are refused and the outputs
    // keep their values.
    EXPECT_FALSE(tables_->GetTextFontRatios(0, &a, &d));
    EXPECT_FALSE(tables_->GetTextFontRatios(3, &a, &d));
    EXPECT_EQ(9, a);
    EXPECT_EQ(9, d);
}

TEST_F(TableWriterTest, PredefinedColoursAndLineTypes) {
    EXPECT_EQ(8, Write(2, Named<ZTKT_PREDEF_COLOUR>("white")));
    // This name and the next have fixed codes but no predefined colour instance. They are written
    // as RGB values under a prefixed name.
    EXPECT_EQ(9, Write(2, Named<ZTKT_PREDEF_COLOUR>("deeppink")));
    EXPECT_EQ(10, Write(2, Named<ZTKT_PREDEF_COLOUR>("brown")));
    // Names are matched with their case, so "Red" is not the predefined "red". The refused name
    // goes into the message, and slot 2 stays without an instance.
    EXPECT_EQ(-20030, Write(2, Named<ZTKT_PREDEF_COLOUR>("Red")));
    ExpectRecorded(-20030, "PREDEFINED_COLOUR");
    EXPECT_NE(std::string::npos, ztk::ZTKProcess().errors.back()->message.find("Red"));
    EXPECT_EQ(-1, tables_->GetElementID(2, 2));
    EXPECT_EQ(-20029, Write(4, Named<ZTKT_PREDEF_LINETYPE>("wavy")));
    ExpectRecorded(-20029, "PREDEFINED_LINETYPE");
    // The empty name is accepted as a line type and takes code 16, whereas the unknown name before
    // it was refused. The refusal used no id: this line type is #50, right after the third colour
    // at #40.
    EXPECT_EQ(16, Write(4, Named<ZTKT_PREDEF_LINETYPE>("")));
    EXPECT_EQ(7, Write(4, Named<ZTKT_PREDEF_LINETYPE>("dotted")));

    std::vector<std::string> expected = {
        "#20=DRAUGHTING_PRE_DEFINED_COLOUR('white');",
        "#30=COLOUR_RGB('$$ZTK_deeppink',0.752941,0.000000,0.501961);",
        "#40=COLOUR_RGB('$$ZTK_brown',0.752941,0.501961,0.250980);",
        "#50=DRAUGHTING_PRE_DEFINED_CURVE_FONT('');",
        "#60=DRAUGHTING_PRE_DEFINED_CURVE_FONT('dotted');",
    };
    EXPECT_EQ(expected, Finish());
}

TEST_F(TableWriterTest, LineWidths) {
    EXPECT_EQ(4, Write(6, ZTKT_LINE_WIDTH{0.355}));
    // The registered value is 0.355, yet 0.35 is no longer new: both fall on the same fixed width,
    // and that slot is taken.
    EXPECT_FALSE(tables_->IsNewWidth(0.35));
    EXPECT_TRUE(tables_->IsNewWidth(0.5));
    EXPECT_TRUE(tables_->IsNewWidth(0.6));
    // A fixed width can be registered once. The second attempt is recorded with its value and
    // writes nothing, so the next width still gets #30.
    EXPECT_EQ(-20032, Write(6, ZTKT_LINE_WIDTH{0.35}));
    ExpectRecorded(-20032, "LINE_WIDTH");
    EXPECT_NE(std::string::npos, ztk::ZTKProcess().errors.back()->message.find("0.35"));
    // Widths that match no fixed width take 11..16, the same width twice included.
    EXPECT_EQ(11, Write(6, ZTKT_LINE_WIDTH{0.6}));
    EXPECT_EQ(12, Write(6, ZTKT_LINE_WIDTH{0.6}));
    // This one matches a fixed width, so it takes code 9 and leaves the further codes alone; 3.0
    // then continues with 13.
    EXPECT_EQ(9, Write(6, ZTKT_LINE_WIDTH{2.0}));
    EXPECT_EQ(13, Write(6, ZTKT_LINE_WIDTH{3.0}));
    EXPECT_EQ(-1, tables_->GetElementID(6, 14));
    EXPECT_EQ(60, tables_->GetElementID(6, 13));

    std::vector<std::string> expected = {
        "#20=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.355000),#10);",
        "#30=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.600000),#10);",
        "#40=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.600000),#10);",
        "#50=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(2.000000),#10);",
        "#60=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(3.000000),#10);",
    };
    EXPECT_EQ(expected, Finish());
}

TEST_F(TableWriterTest, UserLineTypePatternsStayInsideThePitches) {
    // Three segments make one full pair, (3,1). The third pitch has no partner and is left out.
    EXPECT_EQ(17, Write(5, LineType("odd", 3, {3, 1, 7})));
    // A segment count beyond the eight pitches reads no further than the eighth.
    EXPECT_EQ(18, Write(5, LineType("long", 12, {1, 2, 3, 4, 5, 6, 7, 8})));
    // A negative count gives no pattern. The line type is still registered and written, with an
    // empty list.
    EXPECT_EQ(19, Write(5, LineType("none", -4, {})));
    std::vector<std::string> expected = {
        "#20=CURVE_STYLE_FONT_PATTERN(3.000000,1.000000);",
        "#30=CURVE_STYLE_FONT('odd',(#20));",
        "#40=CURVE_STYLE_FONT_PATTERN(1.000000,2.000000);",
        "#50=CURVE_STYLE_FONT_PATTERN(3.000000,4.000000);",
        "#60=CURVE_STYLE_FONT_PATTERN(5.000000,6.000000);",
        "#70=CURVE_STYLE_FONT_PATTERN(7.000000,8.000000);",
        "#80=CURVE_STYLE_FONT('long',(#40,#50,#60,#70));",
        "#90=CURVE_STYLE_FONT('none',());",
    };
    EXPECT_EQ(expected, Finish());
}

TEST_F(TableWriterTest, NamesAreBoundedByTheirField) {
    ZTKT_TEXT_FONT font;
    std::memset(font.name, 'F', sizeof font.name);  // no terminating zero
    // The name fills its array without a terminating zero, so reading it must stop at the size of
    // the field. The file then holds 256 characters.
    EXPECT_EQ(1, tables_->WriteTable(7, &font));
    // The lookup gets the same unterminated array, so its comparison has to be bounded as well.
    EXPECT_FALSE(tables_->IsNewTextFontName(font.name));
    std::vector<std::string> lines = Finish();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("#30=EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER('" + std::string(256, 'F') + "'),#20);", lines[1]);
}

TEST_F(TableWriterTest, UniquenessTests) {
    // The dummy layer takes slot 0, but not before the first real layer is registered. Until then
    // even its name counts as new.
    EXPECT_TRUE(tables_->IsNewLayerName(kZTKDummyLayerName));
    EXPECT_EQ(1, Write(1, Layer("BASE")));
    EXPECT_FALSE(tables_->IsNewLayerName("BASE"));
    EXPECT_FALSE(tables_->IsNewLayerName(kZTKDummyLayerName));
    // Layer names differ by case, so "base" is free although "BASE" is taken.
    EXPECT_TRUE(tables_->IsNewLayerName("base"));

    // Unregistered slots have the empty name, so the empty name is never new.
    EXPECT_FALSE(tables_->IsNewPreColourName(""));
    EXPECT_FALSE(tables_->IsNewPreTypeName(""));
    EXPECT_TRUE(tables_->IsNewPreColourName("red"));
    EXPECT_EQ(2, Write(2, Named<ZTKT_PREDEF_COLOUR>("red")));
    EXPECT_FALSE(tables_->IsNewPreColourName("red"));
    EXPECT_TRUE(tables_->IsNewPreTypeName("chain"));
    EXPECT_EQ(8, Write(4, Named<ZTKT_PREDEF_LINETYPE>("chain")));
    EXPECT_FALSE(tables_->IsNewPreTypeName("chain"));

    EXPECT_TRUE(tables_->IsNewTextFontName("MS-MINCHO"));
    EXPECT_EQ(1, Write(7, Named<ZTKT_TEXT_FONT>("MS-MINCHO")));
    EXPECT_FALSE(tables_->IsNewTextFontName("MS-MINCHO"));
    EXPECT_TRUE(tables_->IsNewUserTypeName("u"));
    EXPECT_EQ(17, Write(5, LineType("u", 2, {1, 1})));
    EXPECT_FALSE(tables_->IsNewUserTypeName("u"));
}

// Each table's limit records its code and log line and leaves the table as it was.
TEST_F(TableWriterTest, LimitsRefuseAndLeaveTheTablesUnchanged) {
    // One row for each table with a limit. The last code follows from the first one: 240 colours
    // from 17 end at 256, 16 line types from 17 end at 32, and 6 further widths from 11 end at 16.
    struct Limit {
        int type;
        int accepted;    // elements that fit
        int lastCode;    // code of the last one that fits
        int code;        // recorded for the next one
        const char* name;
    } limits[] = {
        {1, 256, 256, -20008, "LAYER"},
        {3, 240, 256, -20010, "USERDEFINED_COLOUR"},
        {5, 16, 32, -20012, "USERDEFINED_LINETYPE"},
        {6, 6, 16, -20013, "LINE_WIDTH"},
        {7, 1024, 1024, -20014, "TEXT_FONT"},
    };
    // Builds the i-th element so that nothing but the limit can refuse it: the names differ by
    // their number, the colour component stays below 256, and widths from 10 up match no fixed
    // width.
    auto writeOne = [&](int type, int i) {
        std::string name = "n" + std::to_string(i);
        switch (type) {
            case 1: return Write(1, Layer(name.c_str()));
            case 3: return Write(3, ZTKT_USER_COLOUR{i % 256, 0, 0});
            case 5: return Write(5, LineType(name.c_str(), 2, {1, 1}));
            case 6: return Write(6, ZTKT_LINE_WIDTH{10.0 + i});
            default: return Write(7, Named<ZTKT_TEXT_FONT>(name.c_str()));
        }
    };
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.name);
        int last = 0;
        for (int i = 0; i < limit.accepted; ++i) last = writeOne(limit.type, i);
        EXPECT_EQ(limit.lastCode, last);
        // Asking for the next id doesn't use it up, so the same value after the refused call
        // proves that no instance took a number.
        int next = tables_->InstanceSpace().ids.Next();
        EXPECT_EQ(limit.code, writeOne(limit.type, limit.accepted));
        ExpectRecorded(limit.code, limit.name);
        EXPECT_EQ(next, tables_->InstanceSpace().ids.Next());  // nothing built
        // A second attempt is refused with the same code, so a full table stays full.
        EXPECT_EQ(limit.code, writeOne(limit.type, limit.accepted + 1));
        EXPECT_EQ(-1, tables_->GetElementID(limit.type, limit.lastCode + 1));
    }
    // The 256 layers accepted plus the dummy layer in slot 0.
    EXPECT_EQ(257, tables_->GetLayerCount());
    EXPECT_EQ(240, tables_->GetUserColourCount());
    EXPECT_EQ(16, tables_->GetUserLineTypeCount());
    EXPECT_EQ(1024, tables_->GetTextFontCount());
    EXPECT_EQ(-1, tables_->GetElementID(1, 257));
    // A width that matches a fixed width still registers after the further widths are used up.
    EXPECT_EQ(5, Write(6, ZTKT_LINE_WIDTH{0.5}));
}

// An unknown type or a null structure returns -1 and leaves the error list empty, unlike a limit
// or a bad name, which is recorded.
TEST_F(TableWriterTest, OtherTypesAreRefusedSilently) {
    ZTKT_LAYER l = Layer("x");
    EXPECT_EQ(-1, tables_->WriteTable(0, &l));
    EXPECT_EQ(-1, tables_->WriteTable(8, &l));
    EXPECT_EQ(-1, tables_->WriteTable(1, nullptr));
    EXPECT_TRUE(ztk::ZTKProcess().errors.empty());
}

TEST_F(TableWriterTest, LayersAreWrittenAtCloseWithTheirMembers) {
    EXPECT_EQ(status::kNotFound, tables_->AddLayerItem(0, 500));  // no layer table yet
    EXPECT_EQ(1, Write(1, Layer("BASE")));
    EXPECT_EQ(2, Write(1, Layer("HIDDEN", 0)));
    EXPECT_EQ(3, Write(1, Layer("EMPTY")));
    EXPECT_EQ(4, Write(1, Layer("HIDDEN2", 0)));
    EXPECT_EQ(0, tables_->AddLayerItem(1, 120));
    EXPECT_EQ(0, tables_->AddLayerItem(2, 200));
    EXPECT_EQ(0, tables_->AddLayerItem(1, 350));
    // Slot 0 is the dummy layer, which came into being with the first layer above, so the same
    // kind of call that failed at the start now succeeds.
    EXPECT_EQ(0, tables_->AddLayerItem(0, 400));
    EXPECT_EQ(0, tables_->AddLayerItem(4, 410));
    // Four layers are registered, so 5 and -1 lie just outside the valid range of 0 to 4.
    EXPECT_EQ(status::kNotFound, tables_->AddLayerItem(5, 1));
    EXPECT_EQ(status::kNotFound, tables_->AddLayerItem(-1, 1));
    // Each layer usage refers to this sheet, so it must be set before the layers are written.
    tables_->SetLayerSheetID(5000);
    EXPECT_EQ(20, tables_->InstanceSpace().ids.Next());  // nothing written before close

    // Layers go out in slot order, each followed by its usage. EMPTY has no members and is skipped
    // without using an id, so HIDDEN2 follows at #80. The invisibility then lists the two hidden
    // layers, #60 and #80.
    tables_->WriteLayers();
    EXPECT_TRUE(tables_->WriteLayerInvisibility());
    std::vector<std::string> expected = {
        "#20=PRESENTATION_LAYER_ASSIGNMENT('$$ZTK_dummy_layer_for_subfigure',' ',(#400));",
        "#30=PRESENTATION_LAYER_USAGE(#20,#5000);",
        "#40=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(#120,#350));",
        "#50=PRESENTATION_LAYER_USAGE(#40,#5000);",
        "#60=PRESENTATION_LAYER_ASSIGNMENT('HIDDEN',' ',(#200));",
        "#70=PRESENTATION_LAYER_USAGE(#60,#5000);",
        "#80=PRESENTATION_LAYER_ASSIGNMENT('HIDDEN2',' ',(#410));",
        "#90=PRESENTATION_LAYER_USAGE(#80,#5000);",
        "#100=INVISIBILITY((#60,#80));",
    };
    EXPECT_EQ(expected, Finish(false));
}

// The layer is hidden and has a member, so the unset sheet is the one thing that keeps it out of
// the file. With no assignment written, there is nothing to hide either, and the invisibility call
// returns false.
TEST_F(TableWriterTest, LayersWithoutSheetAreNotWrittenNorHidden) {
    EXPECT_EQ(1, Write(1, Layer("HIDDEN", 0)));
    EXPECT_EQ(0, tables_->AddLayerItem(1, 120));
    tables_->WriteLayers();
    EXPECT_FALSE(tables_->WriteLayerInvisibility());
    EXPECT_TRUE(Finish(false).empty());
}

TEST_F(TableWriterTest, LayerNameInCp932IsWrittenEncoded) {
    std::string name = ztktest::Cp932("図形");
    EXPECT_EQ(1, Write(1, Layer(name.c_str())));
    tables_->AddLayerItem(1, 120);
    // Any positive id serves here, since the test doesn't look at the usage line.
    tables_->SetLayerSheetID(60);
    std::vector<std::string> lines = Finish();
    // The assignment and its usage. The layer is visible, so no invisibility follows.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(0u, lines[0].find("#20=PRESENTATION_LAYER_ASSIGNMENT('\\X2\\"));
}

TEST_F(TableWriterTest, AttributeBlockKeepsTheFirst) {
    // A null block is refused and leaves no attribute behind, so the first real block can still be
    // set.
    EXPECT_EQ(status::kRefused, tables_->SetAttribute(nullptr));
    EXPECT_EQ(nullptr, tables_->GetAttribute());
    ZTKF_ATTRIBUTE first{};
    std::strcpy(first.title, "FIRST");
    std::memset(first.owner_name, 'o', sizeof first.owner_name);  // unterminated: cut to 256
    first.year = 2024;
    first.month = 5;
    first.day = 17;
    ZTKF_ATTRIBUTE second{};
    std::strcpy(second.title, "SECOND");
    EXPECT_EQ(0, tables_->SetAttribute(&first));
    // The second block also returns 0, although it is ignored; a caller can't tell from the result
    // that the first one stays.
    EXPECT_EQ(0, tables_->SetAttribute(&second));
    const ZTKF_ATTRIBUTE* kept = tables_->GetAttribute();
    ASSERT_NE(nullptr, kept);
    EXPECT_STREQ("FIRST", kept->title);
    // The copy has to end with a zero of its own, because the source field was filled to its last
    // byte.
    EXPECT_EQ(std::string(256, 'o'), std::string(kept->owner_name));
    EXPECT_EQ(2024, kept->year);
    EXPECT_EQ(5, kept->month);
    EXPECT_EQ(17, kept->day);
}

// Through the exports: a hidden layer gathers the styled item of a line placed on it and is
// written at close after the sheet, with its usage in the sheet and its invisibility.
TEST(TableExports, HiddenLayerIsWrittenAtCloseWithItsMembers) {
    char file[] = "layers.stp";
    char empty[257] = "";
    ASSERT_EQ(0, ZTKopen_AP202(file, 1, 0.01, 0.001, 0.0, 2, 2, empty, empty, empty, empty));
    // The flag 0 hides the layer, which is what brings the invisibility line at the end of the
    // file.
    ZTKT_LAYER base = Layer("BASE", 0);
    auto red = Named<ZTKT_PREDEF_COLOUR>("red");
    auto continuous = Named<ZTKT_PREDEF_LINETYPE>("continuous");
    ZTKT_LINE_WIDTH width{0.35};
    ASSERT_EQ(1, ZTKwrite_table_AP202(1, &base));
    ASSERT_EQ(2, ZTKwrite_table_AP202(2, &red));
    ASSERT_EQ(1, ZTKwrite_table_AP202(4, &continuous));
    ASSERT_EQ(4, ZTKwrite_table_AP202(6, &width));
    ZTKA_SHEET sheet{};
    std::strcpy(sheet.name, "S");
    sheet.sheet_size = 3;
    ASSERT_GE(ZTKwrite_assembly_name_AP202(1, &sheet), 0);
    // The codes returned above in the order layer 1, colour 2, line type 1, width 4. The leading 1
    // puts the line on the hidden layer.
    ZTKF_LINE line{{1, 2, 1, 4}, 0, 0, 10, 10};
    char lineType[] = "LINE";
    // The returned id is that of the instance the layer must list as its member.
    int item = ZTKwrite_next_feature_AP202(lineType, &line);
    ASSERT_GT(item, 0);
    EXPECT_EQ(0, ZTKclose_AP202());

    std::vector<std::string> lines = DataLines(ztktest::ReadFile("layers.stp"));
    // The checks below count back from the end of the list, which would wrap around with fewer
    // lines.
    ASSERT_GE(lines.size(), 4u);
    std::string sheetId;
    for (const std::string& l : lines) {
        // Takes the text before the equals sign, number sign included, so it can be put straight
        // into the expected usage.
        if (l.find("=DRAWING_SHEET_REVISION(") != std::string::npos) sheetId = l.substr(0, l.find('='));
    }
    ASSERT_FALSE(sheetId.empty());
    // Close writes the layer after the sheet, so its three lines end the data section: assignment,
    // usage and invisibility.
    std::string assignment = lines[lines.size() - 3];
    std::string id = assignment.substr(0, assignment.find('='));
    EXPECT_EQ(id + "=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(#" + std::to_string(item) + "));", assignment);
    std::string usage = lines[lines.size() - 2];
    // The usage's own id isn't under test, so the comparison starts at the equals sign.
    EXPECT_EQ("=PRESENTATION_LAYER_USAGE(" + id + "," + sheetId + ");", usage.substr(usage.find('=')));
    std::string invisibility = lines.back();
    EXPECT_EQ("=INVISIBILITY((" + id + "));", invisibility.substr(invisibility.find('=')));
}
