// A drawing with every table type and every feature kind, written through the exports and read
// back: the conformance check must find exactly what the written entities are known to give, and
// every written instance line must load as one record of its id.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/open_info.h"
#include "p21/instance_table.h"
#include "p21/p21_string_grammar.h"
#include "p21/reader.h"
#include "readmap/read_fixture.h"
#include "readmap/read_manager.h"
#include "readmap/record_router.h"
#include "schema/every_kind_drawing.h"
#include "schema/schema_records.h"
#include "support/test_support.h"
#include "tables/table_manager.h"
#include "ztk_ap202.h"

namespace {

using schematest::Finding;

const char kFile[] = "every_kind.p21";

using everykind::Feature;
using everykind::Leader;
using everykind::Style;
using everykind::Name;
using everykind::Ok;
using everykind::WriteDrawing;

bool IsSchemaFinding(int code) { return code >= 50001 && code <= 57001; }

// The findings of the conformance check when the file is opened for reading, oldest first. The
// open records no other code than `notices`.
std::vector<Finding> OpenFindings(const char* path, const std::vector<int>& notices = {}) {
    char file[64];
    std::snprintf(file, sizeof file, "%s", path);
    char t[4][300] = {};
    EXPECT_EQ(ZTKopen_AP202(file, 0, 0.01, 0.001, 0.0, 2, 2, t[0], t[1], t[2], t[3]), 0);
    std::vector<ztktest::Popped> popped = ztktest::PopAll();
    ZTKclose_AP202();
    std::vector<Finding> out;
    std::vector<int> others;
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) {
        if (IsSchemaFinding(it->code)) {
            out.push_back(Finding{-it->code, it->name, it->message});
        } else {
            others.push_back(-it->code);
        }
    }
    EXPECT_EQ(others, notices) << path;
    return out;
}

// One instance as the file's text holds it: entity name ("ZTK_COMPLEX_INSTANCE" for a list of
// partial entities) and the parameter text, its lines joined.
struct WrittenInstance {
    std::string name;
    std::string params;
    bool operator==(const WrittenInstance& o) const { return name == o.name && params == o.params; }
};

// The instances of the data section, by id, cut out of the text independently of the reader:
// every instance starts a line with "#id=" and ends with the first line that ends in ";".
std::map<int, WrittenInstance> WrittenInstances(const char* path, int* lines) {
    std::string text;
    for (char c : ztktest::ReadFile(path)) {
        if (c != '\r') text += c;
    }
    std::map<int, WrittenInstance> out;
    *lines = 0;
    std::size_t at = text.find("\nDATA;\n");
    const std::size_t end = text.find("\nENDSEC;\nEND-ISO-10303-21;", at);
    if (at == std::string::npos || end == std::string::npos) return out;
    at += 7;
    while (at < end + 1) {
        const std::size_t eq = text.find('=', at);
        const std::size_t stop = text.find(";\n", at);
        if (text[at] != '#' || eq == std::string::npos || stop == std::string::npos) {
            ADD_FAILURE() << "not an instance at: " << text.substr(at, 40);
            break;
        }
        const int id = std::stoi(text.substr(at + 1, eq - at - 1));
        std::string body;
        for (std::size_t i = eq + 1; i < stop; ++i) {
            if (text[i] != '\n') body += text[i];
        }
        const std::size_t open = body.find('(');
        WrittenInstance w{open == 0 ? ztk::ZTK_COMPLEX_INSTANCE : body.substr(0, open), body.substr(open)};
        EXPECT_TRUE(out.emplace(id, w).second) << "id #" << id << " written twice";
        ++*lines;
        at = stop + 2;
    }
    return out;
}

// Writes the drawing into the test's directory unless it is there already.
void WriteOnce() {
    if (!std::filesystem::exists(kFile)) WriteDrawing(kFile, 2);
}

const char kComplex[] = "ZTK_COMPLEX_INSTANCE";

// Every finding of the conformance check on the drawing, and why each is what the written
// entities give:
// - CLOTHOID is not in the dictionary: each CLOTHOID record is reported, each reference to one
//   (the TRIMMED_CURVE over it) too, and its placement, which only the CLOTHOID references, is
//   never marked as referenced;
// - the styled item of a visible composite curve is on no layer and in no item list, so nothing
//   references it (a hidden one is listed by the INVISIBILITY of hidden curves).
// Nothing else: every other written instance has the attribute count, kinds and reference types
// of its entity, and is referenced or of an exempt entity.
std::vector<Finding> KnownFindings() {
    const struct {
        int code;
        int id;
        const char* name;
        const char* text;
    } rows[] = {
        // Composite curve 1: the clothoid segment.
        {-54001, 2010, "CLOTHOID", ""},
        {-53001, 2020, "TRIMMED_CURVE", "2010"},
        // The clothoid on the sheet.
        {-54001, 3030, "CLOTHOID", ""},
        {-53001, 3040, "TRIMMED_CURVE", "3030"},
        // Second pass, in file order.
        {-57001, 2000, "AXIS2_PLACEMENT_2D", ""},
        {-57001, 2070, kComplex, ""},  // styled item of composite curve 1
        {-57001, 2280, kComplex, ""},  // styled item of composite curve 3
        {-57001, 3020, "AXIS2_PLACEMENT_2D", ""},
    };
    std::vector<Finding> out;
    for (const auto& r : rows) out.push_back(schematest::F(r.code, r.id, r.name, r.text));
    return out;
}

TEST(WrittenFiles, SchemaFindingsOfEveryKindAreTheKnownOnes) {
    WriteOnce();
    EXPECT_EQ(OpenFindings(kFile), KnownFindings());
}

// Opens `file` for writing in `mode` with the tables that texts need: the colour black, one
// shown layer and one font.
void OpenWithTextTables(char* file, int mode, const char* layerName, const char* fontName) {
    char empty[4][257] = {};
    ASSERT_EQ(ZTKopen_AP202(file, 1, 0.01, 0.001, 0.0, 2, mode, empty[0], empty[1], empty[2], empty[3]), 0);
    ZTKT_PREDEF_COLOUR black{};
    Name(black.name, "black");
    Ok("colour", ZTKwrite_table_AP202(2, &black));
    ZTKT_LAYER layer{};
    Name(layer.name, layerName);
    layer.flag = 1;
    Ok("layer", ZTKwrite_table_AP202(1, &layer));
    ZTKT_TEXT_FONT font{};
    Name(font.name, fontName);
    Ok("font", ZTKwrite_table_AP202(7, &font));
}

// The header writes the length unit #10 in modes 0 and 2; in mode 1 it is written just before
// the first line width, which refers to it, and not at all in a file without widths. (Reading a
// header in feature mode gives its notice.)
TEST(WrittenFiles, TheLengthUnitOfTheWidthFollowsTheMode) {
    WriteDrawing("mode0.p21", 0);
    EXPECT_EQ(OpenFindings("mode0.p21"), KnownFindings());

    WriteDrawing("mode1.p21", 1);
    EXPECT_EQ(OpenFindings("mode1.p21", {-10027}), KnownFindings());
    // The unit, once, and the first width's line right after it.
    const std::string text = ztktest::ReadFile("mode1.p21");
    const std::string unit = "#10=(\r\nLENGTH_UNIT()\r\nNAMED_UNIT(*)\r\nSI_UNIT(.MILLI.,.METRE.)\r\n);\r\n";
    const std::size_t at = text.find(unit);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.find("#10="), at);
    EXPECT_EQ(text.find("#10="), text.rfind("#10="));
    const std::size_t width = text.find("=LENGTH_MEASURE_WITH_UNIT(");
    EXPECT_EQ(text.rfind("\r\n", width) + 2, at + unit.size());

    char file[64] = "nowidth.p21";
    OpenWithTextTables(file, 1, "BASE", "Mincho");
    ZTKA_SHEET sheet{};
    Name(sheet.name, "S");
    sheet.sheet_size = 3;
    Ok("sheet", ZTKwrite_assembly_name_AP202(1, &sheet));
    ZTKF_TEXT note{1, 1, 1, "no width", 10, 10, 5, 30, 0, 0, 0, 1, 1};
    Feature("TEXT", &note);
    ASSERT_EQ(ZTKclose_AP202(), 0);
    EXPECT_EQ(ztktest::ReadFile(file).find("#10="), std::string::npos);
    EXPECT_EQ(OpenFindings(file, {-10027}), std::vector<Finding>{});
}

// Every instance line written loads as one record of its id, with the entity name and the
// parameter text the line holds, into the instance table that an open for reading builds (table
// elements and assembly roots included, each accepted by its receiver). Returns the number of
// instances written.
int ExpectEveryInstanceLoads(const char* path) {
    int lines = 0;
    const std::map<int, WrittenInstance> written = WrittenInstances(path, &lines);

    char file[64];
    std::snprintf(file, sizeof file, "%s", path);
    ztk::ZTKOpenInfo info;
    info.SetForRead(file, 0, 0.01, 0.001, 0.0, 2, 2);
    ztk::ZTKInstanceIDC instances;
    ztk::ZTKTableManagerC tables(&info, &instances);
    ztk::ZTKReadAP202ManagerC readManager(&instances, &tables, &info);
    ztk::ZTKReadRecordRouterC router(&tables, &readManager);
    ztk::ZTKPart21ReaderC reader(&router, &info, &instances);
    EXPECT_EQ(reader.Load(file), 1) << path;

    std::map<int, WrittenInstance> loaded;
    for (const ztk::ZTKEntityDataC& record : instances.GetRecords()) {
        loaded.emplace(record.GetInstanceId(),
                       WrittenInstance{std::string(record.GetEntityName()), std::string(record.GetParamView())});
    }
    EXPECT_EQ(loaded.size(), written.size()) << path;
    for (const auto& [id, w] : written) {
        auto it = loaded.find(id);
        if (it == loaded.end()) {
            ADD_FAILURE() << path << ": #" << id << "=" << w.name << " is not in the instance table";
        } else {
            EXPECT_EQ(it->second, w) << path << ": #" << id << " loaded as " << it->second.name << it->second.params;
        }
    }
    ztktest::PopAll();
    return lines;
}

TEST(WrittenFiles, EveryWrittenInstanceLoadsAsItsRecord) {
    WriteOnce();
    EXPECT_GT(ExpectEveryInstanceLoads(kFile), 600);
}

// Texts that a Part 21 reader could take for something else: quotes, backslashes, a ";" at the
// end, comment marks, and CP932 text (written in its "\\X2\\" form). A free-size sheet without an
// attribute block: its drawing definition and revision omit their optional values. No line width
// is written.
TEST(WrittenFiles, TrickyTextsAndASheetWithoutAttributesLoadAndCheck) {
    char file[64] = "texts.p21";
    OpenWithTextTables(file, 2, ztktest::Cp932("\u56f3\u9762 ';").c_str(), "it's /* font */");
    ZTKA_SHEET sheet{};
    Name(sheet.name, "FREE ';");
    sheet.sheet_size = 9;
    sheet.width = 500;
    sheet.height = 300;
    Ok("sheet", ZTKwrite_assembly_name_AP202(1, &sheet));
    const std::string texts[] = {"a'b''c", "back\\slash\\", "ends;", "');", "/* not a comment */",
                                 ztktest::Cp932("\u65e5\u672c\u8a9e\u306e\u6587\u5b57")};
    double y = 10;
    for (const std::string& t : texts) {
        ZTKF_TEXT text{1, 1, 1, "", 10, y, 5, 30, 0, 0, 0, 1, 1};
        std::snprintf(text.str, sizeof text.str, "%s", t.c_str());
        Feature("TEXT", &text);
        y += 10;
    }
    ASSERT_EQ(ZTKclose_AP202(), 0);
    // Only the header's length unit is found: without a line width nothing refers to it.
    EXPECT_EQ(OpenFindings(file), std::vector<Finding>{schematest::F(-57001, 10, kComplex)});
    EXPECT_GT(ExpectEveryInstanceLoads(file), 50);
}

std::string Bytes(std::initializer_list<unsigned> bytes) {
    std::string s;
    for (unsigned b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// Caller texts that a writer could get wrong: every control byte, quotes and backslashes (and a
// text that looks like a directive), and lone CP932 lead bytes at the end and inside a text.
struct AwkwardText {
    std::string text;
    std::string readBack;  // a lone lead byte reads back as the ideographic space 0x81 0x40
};

std::vector<AwkwardText> AwkwardTexts() {
    std::string controls = "c";
    for (unsigned b = 1; b < 0x20; ++b) controls.push_back(static_cast<char>(b));
    controls += Bytes({0x7F}) + "e";
    const std::string quotes = "'it''s' \\ a\\\\b \\X2\\3042\\X0\\ '";
    const std::string drawing = ztktest::Cp932("\u56f3\u9762");
    const std::string space = Bytes({0x81, 0x40});
    return {
        {controls, controls},
        {quotes, quotes},
        {drawing + "\t" + Bytes({0x82}), drawing + "\t" + space},
        {Bytes({0x82}) + "1'" + Bytes({0xFD}) + "\r\n", space + "1'" + space + "\r\n"},
    };
}

// Every string of a written file, header and data section, is a valid string body (control
// bytes as \X2\00hh\X0\, no empty run), and each text reads back as the forms decided allow.
TEST(WrittenFiles, EveryStringFollowsTheGrammarAndTextsReadBack) {
    const std::vector<AwkwardText> t = AwkwardTexts();
    char file[64] = "it's.p21";
    char header[4][257] = {};
    for (int i = 0; i < 3; ++i) std::snprintf(header[i], sizeof header[i], "%s", t[static_cast<std::size_t>(i)].text.c_str());
    ASSERT_EQ(ZTKopen_AP202(file, 1, 0.01, 0.001, 0.0, 2, 2, header[0], header[1], header[2], header[3]), 0);
    ztktest::PopAll();
    ZTKT_PREDEF_COLOUR black{};
    Name(black.name, "black");
    Ok("colour", ZTKwrite_table_AP202(2, &black));
    ZTKT_PREDEF_LINETYPE continuous{};
    Name(continuous.name, "continuous");
    Ok("line type", ZTKwrite_table_AP202(4, &continuous));
    ZTKT_LINE_WIDTH width{0.35};
    Ok("width", ZTKwrite_table_AP202(6, &width));
    for (std::size_t i = 0; i < t.size(); ++i) {
        ZTKT_LAYER layer{};
        Name(layer.name, t[i].text.c_str());
        layer.flag = 1;
        Ok("layer", ZTKwrite_table_AP202(1, &layer));
    }
    ZTKT_USER_LINETYPE dashes{};
    Name(dashes.name, t[3].text.c_str());
    dashes.segment = 2;
    dashes.pitch[0] = 2;
    dashes.pitch[1] = 1;
    Ok("user line type", ZTKwrite_table_AP202(5, &dashes));
    ZTKT_TEXT_FONT font{};
    Name(font.name, t[0].text.c_str());
    Ok("font", ZTKwrite_table_AP202(7, &font));
    ZTKA_SHEET sheet{};
    Name(sheet.name, t[3].text.c_str());
    sheet.sheet_size = 3;
    Ok("sheet", ZTKwrite_assembly_name_AP202(1, &sheet));
    double y = 10;
    for (std::size_t i = 0; i < t.size(); ++i) {
        ZTKF_TEXT text{static_cast<int>(i) + 1, 1, 1, "", 10, y, 5, 30, 0, 0, 0, 1, 1};
        Name(text.str, t[i].text.c_str());
        Feature("TEXT", &text);
        y += 10;
    }
    ZTKF_LABEL label{};
    Leader(label, {{50, 50}, {60, 60}}, 1, "", 65, 60);
    Name(label.text.str, t[0].text.c_str());
    Feature("LABEL", &label);
    ZTKF_EXTERNALLY_DEFINED_SYMBOL symbol{1, 1, 1, "", 90, 90, 0, 1};
    Name(symbol.name, t[2].text.c_str());
    Feature("EXTERNALLY_DEFINED_SYMBOL", &symbol);
    ZTKF_LINE dashed{Style(1, 1, 17), 0, 0, 10, 0};
    Feature("LINE", &dashed);
    ASSERT_EQ(ZTKclose_AP202(), 0);

    std::string bad;
    const std::vector<std::string> strings = p21test::StringsOfFile(ztktest::ReadFile(file), &bad);
    EXPECT_EQ(bad, "");
    EXPECT_GT(strings.size(), 40u);
    for (const std::string& body : strings) EXPECT_TRUE(p21test::IsStringBody(body)) << "'" << body << "'";

    char read[4][300] = {};
    ASSERT_EQ(ZTKopen_AP202(file, 0, 0.01, 0.001, 0.0, 2, 2, read[0], read[1], read[2], read[3]), 0);
    for (const ztktest::Popped& p : ztktest::PopAll()) ADD_FAILURE() << "record " << p.code << " " << p.name;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read[i], t[static_cast<std::size_t>(i)].readBack) << "header text " << i;
    int end = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        ZTKT_LAYER layer{};
        EXPECT_EQ(ZTKread_table_AP202(1, &layer, &end), static_cast<int>(i) + 1);
        EXPECT_EQ(layer.name, t[i].readBack) << "layer " << i;
    }
    ZTKT_USER_LINETYPE dashesRead{};
    EXPECT_EQ(ZTKread_table_AP202(5, &dashesRead, &end), 17);
    EXPECT_EQ(dashesRead.name, t[3].readBack);
    ZTKT_TEXT_FONT fontRead{};
    EXPECT_EQ(ZTKread_table_AP202(7, &fontRead, &end), 1);
    EXPECT_EQ(fontRead.name, t[0].readBack);
    ZTKclose_AP202();

    readtest::Reader reader;
    ASSERT_EQ(reader.Open(file), 0);
    ASSERT_EQ(reader.Assembly(1), 1);
    reader.Features();
    ASSERT_EQ(reader.Types(), (std::vector<std::string>{"TEXT", "TEXT", "TEXT", "TEXT", "LABEL",
                                                        "EXTERNALLY_DEFINED_SYMBOL", "LINE"}));
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_EQ(reader.At<ZTKF_TEXT>(i).str, t[i].readBack) << "text " << i;
    EXPECT_EQ(reader.At<ZTKF_LABEL>(4).text.str, t[0].readBack);
    EXPECT_EQ(reader.At<ZTKF_EXTERNALLY_DEFINED_SYMBOL>(5).name, t[2].readBack);
}

}  // namespace
