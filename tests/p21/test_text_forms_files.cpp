// Strings of whole files in the forms other writers give them (\X\hh, \S\c under \PA\ to \PI\,
// \X4\ runs, surrogate pairs) hand out CP932 through the exports, in the header as in the data;
// and the stray bytes of a caller's text come back as ideographic spaces.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "p21/file_forms.h"
#include "readmap/read_fixture.h"
#include "schema/every_kind_drawing.h"
#include "support/test_support.h"
#include "writemap/write_fixture.h"
#include "ztk_ap202.h"

namespace {

std::string Bytes(std::initializer_list<unsigned> bytes) {
    std::string s;
    for (unsigned b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// The file with the body of every string, in the header as in the data section, replaced by
// respell(body, n), n counting the strings from 0.
template <class F>
std::string RespellStrings(const std::string& file, F&& respell) {
    std::string out;
    int n = 0;
    std::size_t i = 0;
    while (i < file.size()) {
        if (file[i] != '\'') {
            out += file[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < file.size() && (file[end] != '\'' || (end + 1 < file.size() && file[end + 1] == '\''))) {
            end += file[end] == '\'' ? 2 : 1;
        }
        const std::string body = file.substr(i + 1, end - i - 1);
        out += "'" + respell(body, n++) + "'";
        i = end + 1;
    }
    return out;
}

std::string Hex(unsigned value, int width) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%0*X", width, value);
    return buf;
}

// A body of printable ASCII characters spelled with a directive for each character in turn: the
// character itself, \X\hh, \X4\ and \X2\ runs, and a part selection in front of it. A doubled
// quote becomes \X\27.
std::string Respelled(const std::string& body, int n) {
    EXPECT_EQ(body.find('\\'), std::string::npos) << body;
    std::string out;
    for (std::size_t k = 0; k < body.size(); ++k) {
        const char c = body[k];
        if (c == '\'') {
            out += "\\X\\27";
            ++k;  // the second quote of the pair
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        switch ((static_cast<std::size_t>(n) + k) % 5) {
            case 0: out += c; break;
            case 1: out += "\\X\\" + Hex(u, 2); break;
            case 2: out += "\\X4\\" + Hex(u, 8) + "\\X0\\"; break;
            case 3: out += "\\X2\\" + Hex(u, 4) + "\\X0\\"; break;
            default: out += std::string("\\P") + static_cast<char>('A' + (k + static_cast<std::size_t>(n)) % 9) + "\\" + c;
        }
    }
    return out;
}

// A drawing of one sheet with the usual tables (layer "BASE") and one TEXT per string.
void WriteTexts(const char* path, const std::vector<std::string>& strings) {
    writetest::OpenWithTables(path);
    ZTKT_TEXT_FONT font{};
    std::snprintf(font.name, sizeof font.name, "Mincho");
    ASSERT_EQ(ZTKwrite_table_AP202(7, &font), 1);
    ZTKA_SHEET sheet = writetest::Sheet("SHEET");
    ASSERT_GT(writetest::Assembly(1, &sheet), 0);
    for (std::size_t i = 0; i < strings.size(); ++i) {
        ZTKF_TEXT text{1, 1, 1, "", 20, 10.0 * static_cast<double>(i), 5, 20, 0, 0, 0, 1, 1};
        std::snprintf(text.str, sizeof text.str, "%s", strings[i].c_str());
        ASSERT_GT(writetest::Feature("TEXT", &text), 0) << i;
    }
    ASSERT_EQ(ZTKclose_AP202(), 0);
    ztktest::PopAll();
}

// What reading a file of WriteTexts hands out: the four header texts, the first layer's name and
// the texts, in order.
std::vector<std::string> ReadTexts(const char* path) {
    char file[260];
    std::snprintf(file, sizeof file, "%s", path);
    char texts[4][257] = {};
    EXPECT_EQ(ZTKopen_AP202(file, 0, 0.01, 0.01, 0.01, 2, 2, texts[0], texts[1], texts[2], texts[3]), 0);
    std::vector<std::string> out(texts, texts + 4);
    ZTKT_LAYER layer{};
    int end = 0;
    EXPECT_EQ(ZTKread_table_AP202(1, &layer, &end), 1);
    out.push_back(layer.name);
    {
        readtest::Reader reader;
        EXPECT_EQ(reader.Assembly(1), 1);
        const std::vector<readtest::Read>& features = reader.Features();
        for (std::size_t i = 0; i < features.size(); ++i) {
            EXPECT_EQ(features[i].type, "TEXT");
            if (features[i].type == "TEXT") out.push_back(reader.At<ZTKF_TEXT>(i).str);
        }
    }
    EXPECT_EQ(ZTKclose_AP202(), 0);
    ztktest::PopAll();
    return out;
}

// Replaces the one string 'from' of the text by 'to'.
void ReplaceString(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find("'" + from + "'");
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(text.find("'" + from + "'", at + 1), std::string::npos) << from;
    text.replace(at, from.size() + 2, "'" + to + "'");
}

// Every string of a written drawing, those of its header included, spelled with other directives
// for its characters: the drawing reads exactly as written, with every name, text, reserved name
// and header text, and the level and mode of its description.
TEST(TextFormsFiles, EveryStringSpelledWithOtherDirectivesReadsAsWritten) {
    everykind::WriteDrawing("drawing.p21", 2);
    ztktest::PopAll();
    const std::string original = ztktest::ReadFile("drawing.p21");
    const std::string expected = fileforms::ReadAll("drawing.p21");
    ASSERT_EQ(expected.rfind("open 0 [author][organization][system][TALVEK_API_Ver3.20]", 0), 0u) << expected;

    const std::string copy = RespellStrings(original, Respelled);
    for (const char* form : {"\\X\\", "\\X4\\", "\\X2\\", "\\PI\\"}) EXPECT_NE(copy.find(form), std::string::npos) << form;
    ztktest::WriteFile("copy.p21", copy);
    EXPECT_EQ(fileforms::ReadAll("copy.p21"), expected);
}

// The layer that collects the items placed with layer code 0 keeps its reserved name behind a
// part selection: no layer is added, and every feature keeps its layer code.
TEST(TextFormsFiles, TheReservedLayerNameBehindAPartSelection) {
    everykind::WriteDrawing("drawing.p21", 2);
    ztktest::PopAll();
    const std::string original = ztktest::ReadFile("drawing.p21");
    const std::string expected = fileforms::ReadAll("drawing.p21");

    std::string selected = original;
    ReplaceString(selected, "$$ZTK_dummy_layer_for_subfigure", "\\PA\\$$ZTK_dummy_layer_for_subfigure");
    ztktest::WriteFile("selected.p21", selected);
    EXPECT_EQ(fileforms::ReadAll("selected.p21"), expected);

    // An ordinary name in its place does shift the codes: the comparison above can tell.
    std::string renamed = original;
    ReplaceString(renamed, "$$ZTK_dummy_layer_for_subfigure", "$$ZTK_dummy_layer_for_subfigurX");
    ztktest::WriteFile("renamed.p21", renamed);
    EXPECT_NE(fileforms::ReadAll("renamed.p21"), expected);
}

// Texts, a layer name and the header texts written by another program with directives hand out
// their CP932 characters, a character outside CP932 as its own directive text, and a malformed
// directive as it stands.
TEST(TextFormsFiles, DirectivesHandOutTheirCP932Characters) {
    const std::string plusMinus = Bytes({0x81, 0x7D});
    const std::pair<std::string, std::string> texts[] = {
        {"A\\X\\B1", "A" + plusMinus},
        {"A\\S\\1", "A" + plusMinus},
        {"A\\X4\\000000B1\\X0\\", "A" + plusMinus},
        {"\\X\\41", "A"},
        {"\\PE\\\\S\\0\\S\\1", Bytes({0x84, 0x40, 0x84, 0x41})},
        {"\\PG\\\\S\\a\\PA\\\\S\\1", Bytes({0x83, 0xBF}) + plusMinus},
        {"\\X2\\D83DDE003042\\X0\\x", Bytes({0x82, 0xA0}) + "x"},
        {"\\X\\E9t\\S\\i\\X4\\000000E9\\X0\\", "\\X\\E9t\\S\\i\\X4\\000000E9\\X0\\"},
        {"\\PB\\\\S\\1", "\\PB\\\\S\\1"},
        {"a\\X\\4", "a\\X\\4"},
        {"a\\X4\\000000B1", "a\\X4\\000000B1"},
        {"a\\X4\\0000", "a\\X4\\0000"},
        {"a\\S\\", "a\\S\\"},
    };
    std::vector<std::string> placeholders;
    for (std::size_t i = 0; i < std::size(texts); ++i) placeholders.push_back("S" + std::to_string(10 + i));
    WriteTexts("texts.p21", placeholders);
    std::string file = ztktest::ReadFile("texts.p21");
    const std::size_t header = file.find("FILE_NAME(");
    ASSERT_NE(header, std::string::npos);
    file.replace(header, file.find(';', header) - header,
                 "FILE_NAME('texts.p21','2024-01-01T00:00:00',('A\\X\\B1'),('O\\S\\r'),'TALVEK_API_Ver3.20',"
                 "'\\PE\\\\S\\0','')");
    std::vector<std::string> expected = {"A" + plusMinus, "O\\S\\r", Bytes({0x84, 0x40}), "TALVEK_API_Ver3.20",
                                         "B" + plusMinus};
    ReplaceString(file, "BASE", "\\PA\\B\\X4\\000000B1\\X0\\");
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        ReplaceString(file, placeholders[i], texts[i].first);
        expected.push_back(texts[i].second);
    }
    ztktest::WriteFile("crafted.p21", file);
    EXPECT_EQ(ReadTexts("crafted.p21"), expected);
}

// A byte of a caller's text that starts no CP932 character, or a lead byte without its trail
// byte, is written as an ideographic space, and the byte after it stays a character of its own.
TEST(TextFormsFiles, StrayBytesOfACallerTextReadBackAsIdeographicSpaces) {
    const std::string space = Bytes({0x81, 0x40});
    const std::pair<std::string, std::string> cases[] = {
        {"\x80" "A", space + "A"},
        {"\xFD" "z", space + "z"},
        {"\x81" " b", space + " b"},
        {"\xA0" "x", space + "x"},
        {"a\xFF\xFE" "b", "a" + space + space + "b"},
        {"\xFE\x82\xA0", space + Bytes({0x82, 0xA0})},
        {"\xF0\x40" "c", space + "c"},  // a user-defined character: one space for both bytes
    };
    std::vector<std::string> written;
    std::vector<std::string> expected = {"", "", "", "TALVEK_API_Ver3.20", "BASE"};
    for (const auto& [text, back] : cases) {
        written.push_back(text);
        expected.push_back(back);
    }
    WriteTexts("stray.p21", written);
    EXPECT_EQ(ReadTexts("stray.p21"), expected);
}

}  // namespace
