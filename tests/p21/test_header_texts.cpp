// Header texts as other writers give them: lists of several strings or of none, and descriptions
// in the \X2\ form, read through the exports like the file the library wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "p21/file_forms.h"
#include "schema/every_kind_drawing.h"
#include "support/test_support.h"
#include "ztk_ap202.h"

namespace {

using fileforms::ReadAll;

// The text with each piece replaced once; a piece that is not there fails the test.
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& pieces) {
    for (const auto& [piece, replacement] : pieces) {
        const std::size_t at = text.find(piece);
        EXPECT_NE(at, std::string::npos) << piece;
        if (at != std::string::npos) text.replace(at, piece.size(), replacement);
    }
    return text;
}

// An ASCII text as one \X2\ run.
std::string X2(const std::string& ascii) {
    std::string out = "\\X2\\";
    char unit[5];
    for (char c : ascii) {
        std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(c));
        out += unit;
    }
    return out + "\\X0\\";
}

const char kDescription[] = "('TALVEK level2 AP202_mode')";

TEST(HeaderTexts, ListsAndEncodedDescriptionsReadLikeTheWrittenFile) {
    everykind::WriteDrawing("written.p21", 2);
    ztktest::PopAll();
    const std::string original = ztktest::ReadFile("written.p21");
    const std::string expected = ReadAll("written.p21");
    ASSERT_EQ(expected.rfind("open 0 [author][organization][system][TALVEK_API_Ver3.20]\n", 0), 0u) << expected;

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> pieces;
    };
    const Case cases[] = {
        // Only the first of each list counts: the second description says another level and
        // mode, which must not be taken.
        {"two strings in each list",
         {{kDescription, "('TALVEK level2 AP202_mode','TALVEK level1 feature_mode \\X2\\3042\\X0\\')"},
          {"('author')", "('author','second author')"},
          {"('organization')", "('organization' , 'other')"}}},
        {"three authors, one of them empty", {{"('author')", "('author','','third')"}}},
        {"level word in \\X2\\", {{kDescription, "('TALVEK " + X2("level2") + " AP202_mode')"}}},
        {"mode word in lower-case \\x2\\", {{kDescription, "('TALVEK level2 A\\x2\\00500032\\x0\\02_mode')"}}},
        {"whole description in \\X2\\", {{kDescription, "('" + X2("TALVEK level2 AP202_mode") + "')"}}},
        {"description in \\X2\\ with a Japanese comment after it",
         {{kDescription, "('TALVEK level2 AP202_mode \\X2\\30B330E130F330C8\\X0\\','\\X2\\3042\\X0\\')"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ztktest::WriteFile("copy.p21", Replaced(original, c.pieces));
        EXPECT_EQ(ReadAll("copy.p21"), expected);
    }
}

// What an open for reading hands back from a header that another writer laid out: the result, the
// four texts, the file version and the codes pending (newest first, schema findings left out).
TEST(HeaderTexts, EmptyListsLongListsAndVersionsOfOtherWriters) {
    const std::string prefix = "ISO-10303-21;\r\nHEADER;\r\n";
    const std::string rest = "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n"
                             "#10=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\r\n"
                             "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    const auto fileName = [](const std::string& author, const std::string& organization,
                             const std::string& version) {
        return "FILE_NAME('x.p21','2024-03-07T09:05:03'," + author + "," + organization + ",'" + version +
               "','Sys','');\r\n";
    };
    const std::string description = "FILE_DESCRIPTION(('TALVEK level2 AP202_mode'),'2;1');\r\n";
    const std::string longAuthor(5000, 'a');
    struct Case {
        const char* what;
        std::string header;
        int result;
        std::vector<std::string> texts;  // text1 to text4, then the file version
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"empty author and organization lists", description + fileName("()", "( )", "V$$R1"), 0,
         {"", "", "Sys", "V", "R1"}, {}},
        {"a long first author, then a second", description + fileName("('" + longAuthor + "','b')", "('o')", "V"),
         0, {std::string(256, 'a'), "o", "Sys", "V", ""}, {}},
        {"a comment between the authors",
         description + fileName("('a' /* ('b') */ ,'c')", "(/* none */)", "V"), 0, {"a", "", "Sys", "V", ""}, {}},
        // The version after a "$$" beyond the first 256 bytes is still the file version.
        {"a long text before \"$$\"", description + fileName("('a')", "('o')", std::string(300, 'p') + "$$R2"), 0,
         {"a", "o", "Sys", std::string(256, 'p'), "R2"}, {}},
        {"an empty description list", "FILE_DESCRIPTION((),'2;1');\r\n" + fileName("('a')", "('o')", "V"), -30015,
         {}, {30015}},
        {"a description list of two parameters",
         "FILE_DESCRIPTION(('TALVEK level2 AP202_mode'),'2;1','x');\r\n" + fileName("('a')", "('o')", "V"), -30015,
         {}, {30015}},
        {"FILE_NAME with a list too few", description + "FILE_NAME('x.p21','t',('a','o'),'V','Sys','');\r\n",
         -30015, {}, {30015}},
        {"a foreign first description string",
         "FILE_DESCRIPTION(('OTHER level2 AP202_mode','TALVEK level2 AP202_mode'),'2;1');\r\n" +
             fileName("('a')", "('o')", "V$$R1"),
         0, {"", "", "", "", ""}, {10026}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ztktest::WriteFile("other.p21", prefix + c.header + rest);
        char file[] = "other.p21";
        char texts[4][257] = {};
        char version[300] = "unset";
        const int r = ZTKopen_AP202(file, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]);
        EXPECT_EQ(r, c.result);
        ZTKget_file_version_AP202(version);
        std::vector<int> codes;
        for (const ztktest::Popped& p : ztktest::PopAll()) {
            if (p.code < 50000) codes.push_back(p.code);
        }
        EXPECT_EQ(codes, c.codes);
        if (r != 0) continue;
        EXPECT_EQ((std::vector<std::string>{texts[0], texts[1], texts[2], texts[3], version}), c.texts);
        EXPECT_EQ(ZTKclose_AP202(), 0);
    }
}

}  // namespace
