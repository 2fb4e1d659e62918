// Files as other writers give them: the same drawing spaced out between its tokens, with its data
// on one line or with CR line ends reads exactly like the file the library wrote; names made of
// apostrophes come back byte for byte; a file cut short never opens, and every failed open says
// why.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "p21/file_forms.h"
#include "schema/every_kind_drawing.h"
#include "support/test_support.h"
#include "writemap/write_fixture.h"
#include "ztk_ap202.h"

namespace {

using fileforms::ReadAll;

// Counts every start position, overlapping ones included, since the search resumes one byte after
// the last hit: "aa" is found twice in "aaa". The needles used below begin with a line end or two
// spaces and end with a space, so their hits never share text.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The comma, the semicolon and the doubled quote inside the string must not end it, and the
// comment and the double-quoted binary each come out as one token. The copies made in the next
// test are only fair if rewriting leaves such pieces whole.
TEST(OtherWriters, TokenizerKeepsStringsAndCommentsWhole) {
    EXPECT_EQ(fileforms::Tokens("#1=A('x, y;''z',/* c; */(1.,.T.),\"0F\");"),
              (std::vector<std::string>{"#1", "=", "A", "(", "'x, y;''z'", ",", "/* c; */", "(", "1.", ",", ".T.",
                                        ")", ",", "\"0F\"", ")", ";"}));
}

// The text that ReadAll gives for the library's own file is the yardstick: it is first checked to
// cover enough, then each rewritten copy must give the very same text.
TEST(OtherWriters, SpacedOneLineAndCrOnlyCopiesReadLikeTheOriginal) {
    for (int mode : {2, 0, 1}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const std::string name = "drawing" + std::to_string(mode) + ".p21";
        everykind::WriteDrawing(name.c_str(), mode);
        // Takes the records left by the writing off the error list before the reading starts.
        ztktest::PopAll();
        const std::string original = ztktest::ReadFile(name);
        const std::string expected = ReadAll(name.c_str());
        // rfind from position 0 matches only at the start of the text, so this asks whether the
        // open returned 0. It stops the test, because the counts below mean nothing after a failed
        // open.
        ASSERT_EQ(expected.rfind("open 0 ", 0), 0u) << expected;
        // Every table type, the three kinds of assembly and every feature kind were handed out.
        for (int type = 1; type <= 7; ++type) EXPECT_GE(Count(expected, "\ntable " + std::to_string(type) + " "), 1u);
        // The leading line end ties the match to the start of a line, and the trailing space keeps
        // a number such as 1 from matching 10.
        EXPECT_EQ(Count(expected, "\nassembly 1 "), 1u);
        EXPECT_EQ(Count(expected, "\nassembly 3 "), 3u);
        EXPECT_EQ(Count(expected, "\nassembly 2 "), 3u);
        // The kinds come from the library's own list, so a kind added there without a feature in
        // the drawing fails here.
        for (int k = 0; k < ztk::ZTKFeatureKindCount(); ++k) {
            EXPECT_GE(Count(expected, std::string("  feature ") + ztk::ZTKFeatureKindAt(k)->name + " "), 1u)
                << ztk::ZTKFeatureKindAt(k)->name;
        }
        EXPECT_EQ(Count(expected, "  feature ATTRIBUTE "), 1u);
        EXPECT_GE(Count(expected, "  record "), 1u);  // the schema check's findings

        const std::pair<const char*, std::string> copies[] = {{"spaced", fileforms::Spaced(original)},
                                                              {"one line", fileforms::OneLine(original)},
                                                              {"CR only", fileforms::CrOnly(original)}};
        for (const auto& [form, bytes] : copies) {
            SCOPED_TRACE(form);
            // A form that changed no byte would make the comparison below pass without testing
            // anything.
            ASSERT_NE(bytes, original);
            ztktest::WriteFile("copy.p21", bytes);
            // Both texts are compared whole, so order, values and records must agree, although the
            // two files have different names.
            EXPECT_EQ(ReadAll("copy.p21"), expected);
        }
    }
}

// Fonts, hatch styles and symbols whose names begin, end or consist of apostrophes, with the
// texts, hatches, symbols and tiles that use them; "x" beside "'x" and "x'" must not collide.
TEST(OtherWriters, NamesOfApostrophesReadBackByteForByte) {
    const std::vector<std::string> names = {"'", "''", "'x", "x'", "x", "'x'", "a''b"};
    writetest::OpenWithTables("names.p21");
    std::vector<int> fonts;
    for (const std::string& n : names) {
        ZTKT_TEXT_FONT font{};
        std::snprintf(font.name, sizeof font.name, "%s", n.c_str());
        // Keeps the code the library gave each font: fonts[i] belongs to names[i], and both the
        // texts written below and the check after reading rely on that pairing.
        fonts.push_back(ZTKwrite_table_AP202(7, &font));
        everykind::Ok(n.c_str(), fonts.back());
    }
    // The outline is a 10 by 10 square, closed by repeating its first point as the fifth. It is
    // written before the sheet because the hatches and tiles there need its code for their
    // boundary.
    ZTKA_COMPOSITE_CURVE_ORG square = writetest::CompositeCurve(1);
    const int boundary = ZTKwrite_assembly_name_AP202(3, &square);
    everykind::Ok("composite curve", boundary);
    ZTKF_POLYLINE outline = writetest::Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    everykind::Feature("POLYLINE", &outline);
    ZTKA_SHEET sheet = writetest::Sheet("NAMES");
    everykind::Ok("sheet", ZTKwrite_assembly_name_AP202(1, &sheet));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const char* n = names[i].c_str();
        // Each name gets a row of its own, from y = 20 for the first to y = 80 for the seventh.
        const double y = 20.0 + 10.0 * static_cast<double>(i);
        ZTKF_TEXT text{1, 1, fonts[i], "", 20, y, 5, 20, 0, 0, 0, 1, 1};
        std::snprintf(text.str, sizeof text.str, "%s", n);
        everykind::Feature("TEXT", &text);
        ZTKF_EXTERNALLY_DEFINED_SYMBOL symbol{1, 1, 1, "", 50, y, 0, 1};
        std::snprintf(symbol.name, sizeof symbol.name, "%s", n);
        everykind::Feature("EXTERNALLY_DEFINED_SYMBOL", &symbol);
        ZTKF_EXTERNALLY_DEFINED_HATCH hatch{};
        hatch.layer = 1;
        std::snprintf(hatch.name, sizeof hatch.name, "%s", n);
        hatch.boundary = everykind::Boundary(boundary, {});
        everykind::Feature("EXTERNALLY_DEFINED_HATCH", &hatch);
        // Starts from zeros, so the fields not set below are 0 rather than leftover stack bytes.
        ZTKF_FILL_AREA_STYLE_TILES tiles{};
        tiles.layer = 1;
        std::snprintf(tiles.name, sizeof tiles.name, "%s", n);
        tiles.color = 1;
        tiles.vector1_size = 5;
        tiles.vector2_size = 3;
        tiles.vector2_angle = 90;
        tiles.scale_x = 1;
        tiles.scale_y = 1;
        tiles.boundary = everykind::Boundary(boundary, {});
        everykind::Feature("FILL_AREA_STYLE_TILES", &tiles);
    }
    ASSERT_EQ(ZTKclose_AP202(), 0);

    char file[] = "names.p21";
    char texts[4][257] = {};
    ASSERT_EQ(ZTKopen_AP202(file, 0, 0.01, 0.01, 0.01, 2, 2, texts[0], texts[1], texts[2], texts[3]), 0);
    // Font codes are used as indexes and start at 1, so there is one slot more than there are
    // names and slot 0 stays empty. The two assertions in the loop keep the index within 1 to 7.
    std::vector<std::string> fontNames(names.size() + 1);
    // The bound keeps a read that never reports the end from looping for ever; an end flag left
    // untouched stays 1 and stops the loop at once.
    for (int i = 0; i < 100; ++i) {
        ZTKT_TEXT_FONT font{};
        int end = 1;
        const int code = ZTKread_table_AP202(7, &font, &end);
        ASSERT_GT(code, 0);
        ASSERT_LE(code, static_cast<int>(names.size()));
        fontNames[static_cast<std::size_t>(code)] = font.name;
        if (end) break;
    }
    // A font that was never read leaves an empty slot, which fails here because none of the names
    // is empty.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(fontNames[static_cast<std::size_t>(fonts[i])], names[i]);

    void* assembly = nullptr;
    int end = 0;
    ASSERT_EQ(ZTKread_assembly_name_AP202(1, assembly, &end), 1);
    ZTKdelete_assembly_AP202(1, assembly);
    std::vector<std::string> got;
    // Seven names with four features each make 28 reads, well inside the bound. The flag arrives
    // together with the last feature, so it is tested only after that feature has been handled.
    for (int f = 0; f < 100; ++f) {
        char type[64] = "";
        void* data = nullptr;
        int last = 1;
        const int r = ZTKread_next_feature_AP202(type, data, &last);
        ASSERT_GT(r, 0) << type;
        const std::string t = type;
        if (t == "TEXT") {
            const ZTKF_TEXT& text = *static_cast<ZTKF_TEXT*>(data);
            // The font's name is looked up through the code read back, so a text tied to the wrong
            // font shows up even when its own string is right.
            got.push_back(t + " " + text.str + " " + fontNames[static_cast<std::size_t>(text.font)]);
        } else if (t == "EXTERNALLY_DEFINED_SYMBOL") {
            got.push_back(t + " " + static_cast<ZTKF_EXTERNALLY_DEFINED_SYMBOL*>(data)->name);
        } else if (t == "EXTERNALLY_DEFINED_HATCH") {
            got.push_back(t + " " + static_cast<ZTKF_EXTERNALLY_DEFINED_HATCH*>(data)->name);
        } else if (t == "FILL_AREA_STYLE_TILES") {
            got.push_back(t + " " + static_cast<ZTKF_FILL_AREA_STYLE_TILES*>(data)->name);
        }
        // The strings were copied into got above, so the data can be released now; the type name
        // tells the call what kind of data it holds.
        ZTKdelete_feature_AP202(type, data);
        if (last) break;
    }
    std::vector<std::string> expected;
    for (const std::string& n : names) {
        // Follows the order of writing. The text line carries the name twice, once as its string
        // and once as its font: for 'x it is "TEXT 'x 'x".
        expected.insert(expected.end(), {"TEXT " + n + " " + n, "EXTERNALLY_DEFINED_SYMBOL " + n,
                                         "EXTERNALLY_DEFINED_HATCH " + n, "FILL_AREA_STYLE_TILES " + n});
    }
    EXPECT_EQ(got, expected);
    // Codes from 50000 up are schema findings, which this drawing may cause; a lower code would
    // mean that the reading itself complained.
    for (const ztktest::Popped& p : ztktest::PopAll()) {
        EXPECT_GE(p.code, 50000) << "only schema findings: " << p.code << " " << p.message;
    }
    EXPECT_EQ(ZTKclose_AP202(), 0);
}

// Cut at every tenth of its length, in its own form and with its data on one line, a written
// file never opens; each failed open leaves a record of why. So does a file written with nothing
// in it.
TEST(OtherWriters, AFileCutAtEveryTenthNeverOpens) {
    everykind::WriteDrawing("whole.p21", 2);
    ztktest::PopAll();
    const std::string whole = ztktest::ReadFile("whole.p21");
    char name[] = "cut.p21";
    char texts[4][257];
    for (const std::string& form : {whole, fileforms::OneLine(whole)}) {
        for (std::size_t k = 0; k < 10; ++k) {
            SCOPED_TRACE(std::to_string(k) + " tenths of " + std::to_string(form.size()) + " bytes");
            // Multiplying before dividing keeps the cut exact to the byte: 1005 bytes at k = 3
            // give 3015 / 10 = 301. At k = 0 the file is empty, and the full length is never
            // reached here.
            ztktest::WriteFile(name, form.substr(0, form.size() * k / 10));
            const int r = ZTKopen_AP202(name, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]);
            EXPECT_LT(r, 0);
            const std::vector<ztktest::Popped> popped = ztktest::PopAll();
            ASSERT_FALSE(popped.empty());
            EXPECT_LT(popped.front().code, 50000) << "the newest record says why the open failed";
            // The expectation above does not stop the test, so a file that opened after all is
            // closed before the next round.
            if (r == 0) ZTKclose_AP202();
        }
        // The uncut form must open, which shows that the failures above come from the cutting and
        // not from the form.
        ztktest::WriteFile(name, form);
        EXPECT_EQ(ZTKopen_AP202(name, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]), 0);
        ZTKclose_AP202();
        ztktest::PopAll();
    }

    char empty[] = "empty.p21";
    char none[4][257] = {};
    ASSERT_EQ(ZTKopen_AP202(empty, 1, 0.01, 0.001, 0.0, 2, 1, none[0], none[1], none[2], none[3]), 0);
    ASSERT_EQ(ZTKclose_AP202(), -30001);  // no sheet
    // Drops the records of the failed close, so that the front record checked at the end comes
    // from the open that follows.
    ztktest::PopAll();
    EXPECT_EQ(ZTKopen_AP202(empty, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]), -1);
    const std::vector<ztktest::Popped> popped = ztktest::PopAll();
    ASSERT_FALSE(popped.empty());
    EXPECT_EQ(popped.front().code, 10024);
}

}  // namespace
