// Loading a file for reading: header, instance lines, comments, routing and the work file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/open_info.h"
#include "p21/header_lex.h"
#include "p21/instance_table.h"
#include "p21/reader.h"
#include "p21/test_load_support.h"
#include "readmap/read_manager.h"
#include "readmap/record_router.h"
#include "support/test_support.h"
#include "tables/table_manager.h"
#include "ztk_ap202.h"

using ztk::ZTKInstanceIDC;
using ztktest::PopAll;
using ztktest::WriteFile;

using ztkloadtest::PrivateTempDir;

namespace {

// A header as the library writes it, with CR LF line ends.
std::string Header(const std::string& description = "TALVEK level2 AP202_mode", const std::string& author = "",
                   const std::string& version = "TALVEK_API_Ver3.20") {
    std::string h = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('" + description + "'),\n\t\t'2;1');\n" +
                    "FILE_NAME('plan.p21',\n\t\t   '2024-03-07T09:05:03',\n\t\t   ('" + author + "'),\n" +
                    "\t\t   ('Org'),\n\t\t   '" + version + "',\n\t\t   'Sys',\n\t\t'');\n" +
                    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
    return h;
}

// A complex instance: no name stands before its "(", so it is stored under ZTK_COMPLEX_INSTANCE.
// It is one record with id 10 and counts in the record totals below.
const char kUnit[] = "#10=(\nLENGTH_UNIT()\nNAMED_UNIT(*)\nSI_UNIT(.MILLI.,.METRE.)\n);\n";
// Both statements are needed for a whole file: leaving out either one makes the load end with
// -10025.
const char kTrailer[] = "ENDSEC;\nEND-ISO-10303-21;\n";

// Puts a CR before each LF without looking at what precedes it, so text that already has CR LF
// comes out with CR CR LF.
std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The objects of an open for reading, loaded directly so that the table and the managers can be
// looked at.
struct Loaded {
    // The order of these members matters. Each constructor takes pointers to objects declared
    // above it, and destruction runs the other way round, so the reader goes first and info last.
    // Since the pointers lead into this same object, a copy would still point at the members of
    // the first one.
    ztk::ZTKOpenInfo info;
    ZTKInstanceIDC table;
    ztk::ZTKTableManagerC tables{&info, &table};
    ztk::ZTKReadAP202ManagerC reads{&table, &tables, &info};
    ztk::ZTKReadRecordRouterC router{&tables, &reads};
    ztk::ZTKPart21ReaderC reader{&router, &info, &table};

    // Hands back the reader's own result, which is 1 for a good load, where OpenRead() gives 0.
    // "in.stp" is overwritten at each call, and the table keeps what it holds, so a test that
    // loads several texts takes a new Loaded for each.
    int Load(const std::string& content) {
        info.level = 2;
        info.mode = 2;
        WriteFile("in.stp", Crlf(content));
        return reader.Load("in.stp");
    }
    // Joins the name and the parameter text with nothing between, as in "CIRCLE('',#40,5.)". An id
    // that is not stored gives "(none)", so a lost record shows as a failed comparison and not as
    // a null pointer in use.
    std::string Text(int id) const {
        const ztk::ZTKEntityDataC* e = table.FindEntity(id);
        return e ? std::string(e->GetEntityName()) + e->GetParamTextPtr() : "(none)";
    }
};

// The second argument, 0, opens for reading; the test that writes a file passes 1 there. The name
// is copied into a writable buffer and is cut at 259 characters.
int OpenRead(const char* file, char (*texts)[257] = nullptr, int level = 2) {
    static char name[260];
    static char scratch[4][257];
    std::snprintf(name, sizeof name, "%s", file);
    // The open fills four buffers of 257 bytes: author, organization, system and version. A caller
    // that doesn't look at them gets the shared scratch ones.
    char(*t)[257] = texts ? texts : scratch;
    return ZTKopen_AP202(name, 0, 0.01, 0.001, 0.0, level, 2, t[0], t[1], t[2], t[3]);
}

// The codes pending, newest first, without the findings of the schema check (50000 and up),
// which runs after the load and is tested on its own.
std::vector<int> Codes() {
    // Tests call this once per case and expect that case's codes alone, so it relies on PopAll()
    // leaving nothing pending. Findings of 50000 and up are therefore taken off and lost too.
    std::vector<int> codes;
    for (const auto& p : PopAll()) {
        if (p.code < 50000) codes.push_back(p.code);
    }
    return codes;
}


}  // namespace

TEST(Load, WrittenFileReadsBackWithHeaderTextsAndVersion) {
    char version[] = "R1";
    // The version is set before the open that writes the file. It is stored behind the library's
    // own version, joined by "$$", and the read splits the two again: texts[3] gets the part
    // before "$$" and ZTKget_file_version_AP202() the part after it.
    ZTKset_file_version_AP202(version);
    char name[] = "w.stp";
    // The apostrophe has to be doubled inside a string of the file, so this name shows that
    // writing and reading undo each other.
    char author[257] = "An'na", org[257] = "Org", sys[257] = "Sys", unused[257] = "";
    ASSERT_EQ(ZTKopen_AP202(name, 1, 0.01, 0.001, 0.0, 2, 2, author, org, sys, unused), 0);
    // Nothing was drawn, and the close answers -30001, yet the file exists and the rest of the
    // test reads it.
    ASSERT_EQ(ZTKclose_AP202(), -30001);

    char texts[4][257];
    // Filled with 'x' and no NUL, so a text that the open leaves unset or unterminated can't pass
    // the comparisons.
    std::memset(texts, 'x', sizeof texts);
    ASSERT_EQ(OpenRead("w.stp", texts), 0);
    EXPECT_STREQ(texts[0], "An'na");
    EXPECT_STREQ(texts[1], "Org");
    EXPECT_STREQ(texts[2], "Sys");
    EXPECT_STREQ(texts[3], "TALVEK_API_Ver3.20");
    char got[64];
    ZTKget_file_version_AP202(got);
    EXPECT_STREQ(got, "R1");
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(ZTKclose_AP202(), 0);

    // The same file is loaded a second time without the API, to see the header fields before "$$"
    // is split and the stored form of the unit instance.
    Loaded l;
    ASSERT_EQ(l.Load(ztktest::ReadFile("w.stp")), 1);
    int level = 0, mode = 0;
    std::string fileName, pre;
    l.reader.GetHeader(&level, &mode, &fileName, nullptr, nullptr, &pre, nullptr);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(fileName, "w.stp");
    EXPECT_EQ(pre, "TALVEK_API_Ver3.20$$R1");
    const ztk::ZTKEntityDataC* unit = l.table.FindEntity(10);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetEntityName(), "ZTK_COMPLEX_INSTANCE");
    EXPECT_EQ(unit->GetKind(), ztk::ZTKRecordOrdinary);
    // The record was one instance over several lines or parts; what is stored has no line ends or
    // blanks between tokens.
    EXPECT_STREQ(unit->GetParamTextPtr(), "(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))");
    EXPECT_EQ(*l.table.GetIdList("ZTK_COMPLEX_INSTANCE"), (std::vector<int>{10}));
}

TEST(Load, HeaderCases) {
    struct Case {
        const char* what;
        std::string content;
        // What the open returns. A code that stops the open comes back negated, as -10016 for
        // 10016, but 10024 (nothing to read) comes back as -1. 10026 and 10027 are notices: they
        // are pending while the open still gives 0.
        int result;
        std::vector<int> codes;  // newest first
    };
    // #20 refers to #30, which is not in the body. The good cases still open with 0 and no code
    // below 50000, so the load itself does not follow references.
    const std::string body = std::string(kUnit) + "#20=CIRCLE('',#30,5.);\n" + kTrailer;
    // The level and mode words match in upper case as well, but the first word must be exactly
    // "TALVEK": "talvek" counts as another system. A header with no FILE_DESCRIPTION fails as one
    // with no level. Blank lines give -30015, while a file of no bytes gives -1.
    const Case cases[] = {
        {"TALVEK level 2, AP202 mode", Header() + body, 0, {}},
        {"upper-case words", Header("TALVEK LEVEL2 AP202_MODE") + body, 0, {}},
        {"feature mode", Header("TALVEK level1 feature_mode") + body, 0, {10027}},
        {"ambi mode", Header("TALVEK level2 ambi_mode") + body, 0, {}},
        {"another system", Header("OTHER level2 AP202_mode") + body, 0, {10026}},
        {"lower-case first word", Header("talvek level2 AP202_mode") + body, 0, {10026}},
        {"no level", Header("TALVEK level3 AP202_mode") + body, -10016, {10016}},
        {"no mode", Header("TALVEK level2 any_mode") + body, -10017, {10017}},
        {"two words", Header("TALVEK level2") + body, -30015, {30015}},
        {"no FILE_DESCRIPTION", "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n" + body, -10016, {10016}},
        {"FILE_NAME of six", "HEADER;\nFILE_NAME('a','b',('c'),('d'),'e','f');\nENDSEC;\n" + body, -30015, {30015}},
        {"blank lines only", "\n  \n\t\n", -30015, {30015}},
        {"header without instances", Header() + kTrailer, -1, {10024}},
        {"empty file", "", -1, {10024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("h.stp", Crlf(c.content));
        EXPECT_EQ(OpenRead("h.stp"), c.result);
        EXPECT_EQ(Codes(), c.codes);
        // Only an open that succeeded has something to close.
        if (c.result == 0) {
            EXPECT_EQ(ZTKclose_AP202(), 0);
        }
    }
}

TEST(Load, ForeignHeaderGivesEmptyTextsAndLevelTwo) {
    WriteFile("f.stp", Crlf(Header("OTHER level1 feature_mode", "Someone") + kUnit + kTrailer));
    char texts[4][257];
    std::memset(texts, 'x', sizeof texts);
    ASSERT_EQ(OpenRead("f.stp", texts, 1), 0);
    // The header does name an author, "Someone", and the buffers held 'x'. Empty strings therefore
    // show that the texts of a foreign header are held back and that all four buffers are still
    // written.
    for (auto& t : texts) EXPECT_STREQ(t, "");
    // Level 1 given at open gives its notice; the foreign header its own.
    EXPECT_EQ(Codes(), (std::vector<int>{10026, 10021}));
    EXPECT_EQ(ZTKclose_AP202(), 0);
}

TEST(Load, FileErrorsNameTheFile) {
    EXPECT_EQ(OpenRead("missing.stp"), -10004);
    auto popped = PopAll();
    ASSERT_GE(popped.size(), 1u);
    // The newest entry comes first, so this is the code of the open just made even if older ones
    // follow it.
    EXPECT_EQ(popped[0].code, 10004);
    EXPECT_NE(popped[0].message.find("<missing.stp>"), std::string::npos);

    // The name exists but is not a file that can be read, which has its own code, 10010, apart
    // from 10004 for a name that isn't there.
    std::filesystem::create_directory("adir");
    EXPECT_EQ(OpenRead("adir"), -10010);
    EXPECT_EQ(Codes(), (std::vector<int>{10010}));
}

TEST(Load, InstanceLinesCommentsAndMalformedTexts) {
    Loaded l;
    const std::string content = Header() + kUnit +
                                "#20=CARTESIAN_POINT('',\n(0.,\n1.));\n"        // three lines
                                "#30 = CIRCLE ( '' , #40, 5.) ;\n"              // blanks around
                                "#40=A('x' /* note */ ,1);\n"                   // comment in a line
                                "#50=B(1, /* spread\nover * / lines\n*/ 2);\n"  // comment over lines
                                "#60=C('/* not a comment',3);\n"                // "/*" in a string
                                "#70=D('it''s /* still a string',4);\n"         // doubled quote
                                "#80=E('a',/* x */'b' /* y */);\n"              // two comments
                                "#90=F('two \n /* lines',5);\n"                // a string over two lines
                                "#0=BAD(1);\n#abc=BAD(2);\n#100 BAD(3);\n#=BAD(4);\n#110=BAD;\n#120=;\n"
                                "#99999999999=BAD(5);\n#-5=BAD(6);\n#12x=BAD(7);\n"
                                "#130=G(1);;\n"
                                "#140=H(1 2,.T.\t.F.,A/**/B);\n" +  // spaces that keep two tokens apart
                                kTrailer;
    ASSERT_EQ(l.Load(content), 1);
    EXPECT_EQ(l.Text(20), "CARTESIAN_POINT('',(0.,1.))");
    EXPECT_EQ(l.Text(30), "CIRCLE('',#40,5.)");
    EXPECT_EQ(l.Text(40), "A('x',1)");
    EXPECT_EQ(l.Text(50), "B(1,2)");
    EXPECT_EQ(l.Text(60), "C('/* not a comment',3)");
    EXPECT_EQ(l.Text(70), "D('it''s /* still a string',4)");
    EXPECT_EQ(l.Text(80), "E('a','b')");
    // A line end inside a string is where the writer broke the line; the blanks stay.
    EXPECT_EQ(l.Text(90), "F('two  /* lines',5)");
    // The second ";" closes an empty statement, which adds no record.
    EXPECT_EQ(l.Text(130), "G(1)");
    // Between two tokens a blank, a tab or a comment becomes one space, since "1 2" would
    // otherwise turn into "12". Next to a comma or a parenthesis it is dropped, as in #40 and #50.
    EXPECT_EQ(l.Text(140), "H(1 2,.T. .F.,A B)");
    EXPECT_EQ(l.table.GetRecordCount(), 11u);  // #10 to #90, #130 and #140; the malformed texts skipped
    // Skipped texts leave no code behind, so a caller can't tell from the pending errors that any
    // were there.
    EXPECT_TRUE(Codes().empty());
}

// A record ends at its ";" wherever the lines end: several instances on one line, one instance
// over many, and CR LF, LF or CR alone as line ends all give the same records.
TEST(Load, RecordsEndAtTheirSemicolonWhateverTheLineEnds) {
    // A ";" stands here in each place where it must not end a statement: in a header string, in an
    // instance string, in a comment, and just after a doubled quote and a line end.
    const std::string content = Header("TALVEK level2 AP202_mode", "A;B") + kUnit +
                                "#20=A('x;y',1);#30=B(/* ; */2);\n#40=\n(C()\nD('a''\n;b'));\n" + kTrailer;
    auto replaced = [&](const std::string& lineEnd) {
        std::string out;
        for (char c : content) out += c == '\n' ? lineEnd : std::string(1, c);
        return out;
    };
    const std::pair<const char*, std::string> forms[] = {
        {"CR LF", replaced("\r\n")}, {"LF", replaced("\n")}, {"CR", replaced("\r")}, {"one line", replaced("")}};
    for (const auto& [what, bytes] : forms) {
        SCOPED_TRACE(what);
        // Written as it stands and loaded through the reader directly, because Loaded::Load()
        // would put a CR before each LF and so change the forms being compared.
        WriteFile("in.stp", bytes);
        // A new table for each form: the ids repeat, and a table that already held #10 would
        // refuse the next one.
        Loaded l;
        ASSERT_EQ(l.reader.Load("in.stp"), 1);
        EXPECT_EQ(l.table.GetRecordCount(), 4u);
        EXPECT_EQ(l.Text(10), "ZTK_COMPLEX_INSTANCE(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))");
        EXPECT_EQ(l.Text(20), "A('x;y',1)");
        EXPECT_EQ(l.Text(30), "B(2)");
        // The line end inside the string is dropped, so the doubled quote and the ";" become
        // neighbours and must still be read as string text.
        EXPECT_EQ(l.Text(40), "ZTK_COMPLEX_INSTANCE(C()D('a'';b'))");
        std::string author, version;
        l.reader.GetHeader(nullptr, nullptr, nullptr, &author, nullptr, &version, nullptr);
        EXPECT_EQ(author, "A;B");
        EXPECT_EQ(version, "TALVEK_API_Ver3.20");
        EXPECT_TRUE(Codes().empty());
    }
}

// Ids read alike however many digits they have: short ones as they stand, long ones (leading
// zeros, the largest int, one past it) by the general steps.
TEST(Load, InstanceIdsOfEveryLength) {
    Loaded l;
    const std::string content = Header() + kUnit +
                                "#7=A(1);\n#000000012=B(2);\n#0000000000013=C(3);\n#123456789=D(4);\n"
                                "#1234567890=E(5);\n#2147483647=F(6);\n#2147483648=BAD(7);\n#00=BAD(8);\n"
                                "# 14 =G(7);\n#15=  H(8)  ;\n" +
                                kTrailer;
    ASSERT_EQ(l.Load(content), 1);
    const std::pair<int, const char*> read[] = {{7, "A(1)"},          {12, "B(2)"},        {13, "C(3)"},
                                                {123456789, "D(4)"},  {1234567890, "E(5)"}, {2147483647, "F(6)"},
                                                {14, "G(7)"},         {15, "H(8)"}};
    for (const auto& [id, text] : read) EXPECT_EQ(l.Text(id), text) << id;
    // The eight ids above and #10. 2147483648 is one more than an int holds and "#00" is zero, so
    // both are skipped, while a blank between "#" and the digits, as in "# 14", is accepted.
    EXPECT_EQ(l.table.GetRecordCount(), 9u);
}

// The scanner takes a statement by blocks of bytes where it can, so each of these texts is read at
// every offset within a block, and across the end of the read buffer, alike.
TEST(Load, StatementsReadAlikeWhereverTheirBytesFall) {
    // Left is the text as written in the file, right is what must be stored for it.
    const std::pair<const char*, const char*> pieces[] = {
        {"'x;y'", "'x;y'"},
        {"'it''s'", "'it''s'"},
        {"''''", "''''"},
        {"'a/b','/*'", "'a/b','/*'"},
        {"/* c; 'q */ 2", "2"},
        {"1 , 2", "1,2"},
        {"'a\r\nb'", "'ab'"},
        {"'a b'\t,\n3", "'a b',3"},
        {"\x01x\x1f", "\x01x\x1f"},
        {"'\x82\xa0\x82\xa2'", "'\x82\xa0\x82\xa2'"},
        {"4/5", "4/5"},
        {"A/**/B", "A B"},
    };
    const std::size_t kBuffer = 256 * 1024;
    // With the second value #15 alone holds 262144 - 300 = 261844 fill bytes, so one statement is
    // nearly as long as kBuffer and the file runs past it.
    for (std::size_t fill : {std::size_t{0}, kBuffer - 300}) {
        SCOPED_TRACE(fill);
        std::string data = Crlf(Header() + kUnit) + "#15=F('" + std::string(fill, 'f') + "');\r\n";
        std::vector<std::pair<int, std::string>> expected;
        int id = 20;
        for (const auto& [text, read] : pieces) {
            // Each step puts one more "1" before the text and so moves it one byte further into
            // its statement, from 0 to 33. With a lead of 0 the first parameter is empty, giving
            // "A(,4/5)", and is stored that way.
            for (std::size_t lead = 0; lead < 34; ++lead) {
                const std::string ones(lead, '1');
                data += "#" + std::to_string(id) + "=A(" + ones + "," + text + ");\r\n";
                expected.emplace_back(id, "A(" + ones + "," + read + ")");
                ++id;
            }
        }
        data += Crlf(kTrailer);
        WriteFile("in.stp", data);
        Loaded l;
        ASSERT_EQ(l.reader.Load("in.stp"), 1);
        for (const auto& [i, text] : expected) EXPECT_EQ(l.Text(i), text) << i;
        // The 12 pieces at 34 leads give 408 records; the other two are #10 and #15.
        EXPECT_EQ(l.table.GetRecordCount(), expected.size() + 2);
    }
}

TEST(Load, EndSecInAStringDoesNotEndTheHeader) {
    Loaded l;
    // The author string holds the very word and ";" that close the header. Were it taken for the
    // end, the author and the instances behind it would not read back as below.
    ASSERT_EQ(l.Load(Header("TALVEK level2 AP202_mode", "ENDSEC; x") + kUnit + "#20=A(1);\n" + kTrailer), 1);
    std::string author;
    l.reader.GetHeader(nullptr, nullptr, nullptr, &author, nullptr, nullptr, nullptr);
    EXPECT_EQ(author, "ENDSEC; x");
    EXPECT_EQ(l.Text(20), "A(1)");
    EXPECT_EQ(l.table.GetRecordCount(), 2u);
}

// A file that stops before END-ISO-10303-21 (or before the ";" of its last statement) is cut
// short and refused; one that ends as it must but holds no instance has nothing to read.
TEST(Load, CutFilesAndFilesWithoutInstances) {
    struct Case {
        const char* what;
        std::string content;
        // The reader's result, 1 when the load is good; code is the single error expected with it,
        // or 0 for none.
        int result;
        int code;
    };
    const std::string whole = Header() + kUnit + "#20=A(1);\n" + kTrailer;
    // The unclosed comment swallows #40 and the trailer, so the end is never seen and the file
    // counts as cut. Malformed instance texts still count as instances here: a file with only
    // those loads with 1 and an empty table, while a file with none at all gives -1.
    const Case cases[] = {
        {"whole", whole, 1, 0},
        {"last instance without its ;", Header() + "#20=A(1)", -10025, 10025},
        {"cut in a string", Header() + "#20=A('x);\n", -10025, 10025},
        {"unclosed comment", Header() + "#20=A(1);\n#30=B(2 /* open\n#40=C(3);\n" + kTrailer, -10025, 10025},
        {"no ENDSEC after the data", Header() + "#20=A(1);\nEND-ISO-10303-21;\n", -10025, 10025},
        {"no END-ISO-10303-21", Header() + "#20=A(1);\nENDSEC;\n", -10025, 10025},
        {"END-ISO-10303-21 without its ;", Header() + "#20=A(1);\nENDSEC;\nEND-ISO-10303-21", -10025, 10025},
        {"cut in the header", whole.substr(0, whole.find("FILE_SCHEMA")), -10025, 10025},
        {"only malformed instance texts", Header() + "#0=A(1);\n" + kTrailer, 1, 0},
        {"no instance text", Header() + kTrailer, -1, 10024},
        {"the data section only opened", Header() + "ENDSEC;\n", -10025, 10025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded l;
        EXPECT_EQ(l.Load(c.content), c.result);
        EXPECT_EQ(Codes(), c.code ? std::vector<int>{c.code} : std::vector<int>{});
    }
    // What follows the end of the exchange structure is not read.
    Loaded after;
    ASSERT_EQ(after.Load(whole + "#30=B(2);\n"), 1);
    EXPECT_EQ(after.table.FindEntity(30), nullptr);
}

TEST(Load, RoutingByKindAndDuplicatesDropped) {
    Loaded l;
    // The repeated #20 has a name that would go to the assembly list, where the first one goes to
    // the tables. A duplicate must therefore be refused by the table before it is routed, or 20
    // would turn up in both lists.
    const std::string content = Header() + kUnit +
                                "#20=COLOUR_RGB('',1.,0.,0.);\n"
                                "#30=COMPOSITE_CURVE('',(#90),.F.);\n"
                                "#40=INVISIBILITY((#30));\n"
                                "#50=PRESENTATION_SIZE(#60,#70);\n"
                                "#60=DRAUGHTING_TITLE((#5),'',#7);\n"
                                "#70=APPROVAL_DATE_TIME(#1,#2);\n"
                                "#80=STYLED_ITEM('',(#1),#30);\n"
                                "#20=DRAWING_SHEET_REVISION_USAGE(#1,#2,'');\n"  // duplicate ids
                                "#40=INVISIBILITY((#20));\n"
                                "#80=STYLED_ITEM('',(#2),#20);\n"
                                "#90=SYMBOL_REPRESENTATION_MAP(#1,(#2));\n" +
                                kTrailer;
    ASSERT_EQ(l.Load(content), 1);
    EXPECT_EQ(l.tables.GetTableInstanceIds(), (std::vector<unsigned>{20}));
    EXPECT_EQ(l.reads.GetAssemblyInstanceIds(), (std::vector<int>{30, 90}));
    std::vector<std::string> kept;
    // Id and name are joined so that a kept duplicate, or a record kept under the wrong name,
    // shows up in the comparison.
    for (const auto& r : l.tables.GetLoadRecords()) kept.push_back(std::to_string(r.id) + r.entityName);
    EXPECT_EQ(kept, (std::vector<std::string>{"40INVISIBILITY", "50PRESENTATION_SIZE", "60DRAUGHTING_TITLE",
                                              "70APPROVAL_DATE_TIME"}));
    EXPECT_EQ(l.Text(20), "COLOUR_RGB('',1.,0.,0.)");
    EXPECT_EQ(l.Text(40), "INVISIBILITY((#30))");
    EXPECT_EQ(l.table.FindEntity(20)->GetKind(), ztk::ZTKRecordTableElement);
    EXPECT_EQ(l.table.FindEntity(90)->GetKind(), ztk::ZTKRecordAssemblyRoot);
    EXPECT_EQ(*l.table.GetIdList("STYLED_ITEM"), (std::vector<int>{80}));
    // #10 and the eight ids from 20 to 90; the three duplicates add nothing.
    EXPECT_EQ(l.table.GetRecordCount(), 9u);
}

TEST(Load, RecordKinds) {
    // The whole name must match, in upper case: "colour_rgb" and "CURVE_STYLE_FONT_PATTERN" fall
    // to 11, the ordinary kind, as does the empty name. 12 is a table element and 13 an assembly
    // root; the records of kinds 14 to 17 are those kept in the load records.
    const std::pair<const char*, int> cases[] = {
        {"PRESENTATION_LAYER_USAGE", 12}, {"DRAUGHTING_PRE_DEFINED_CURVE_FONT", 12}, {"COLOUR_RGB", 12},
        {"DRAUGHTING_PRE_DEFINED_COLOUR", 12}, {"LENGTH_MEASURE_WITH_UNIT", 12},
        {"EXTERNALLY_DEFINED_TEXT_FONT", 12}, {"CURVE_STYLE_FONT", 12}, {"SYMBOL_REPRESENTATION_MAP", 13},
        {"DRAWING_SHEET_REVISION_USAGE", 13}, {"COMPOSITE_CURVE", 13}, {"INVISIBILITY", 14},
        {"PRESENTATION_SIZE", 15}, {"DRAUGHTING_TITLE", 16}, {"DRAUGHTING_CONTRACT_ASSIGNMENT", 17},
        {"DRAUGHTING_APPROVAL_ASSIGNMENT", 17}, {"APPROVAL_DATE_TIME", 17},
        {"DRAUGHTING_ORGANIZATION_ASSIGNMENT", 17}, {"ZTK_COMPLEX_INSTANCE", 11}, {"colour_rgb", 11},
        {"CURVE_STYLE_FONT_PATTERN", 11}, {"", 11},
    };
    for (const auto& c : cases) EXPECT_EQ(ztk::ZTKRecordKindOf(c.first), c.second) << c.first;
}

TEST(Load, NoWorkFileIsLeftAfterCloseOrAFailedOpen) {
    std::string dir = PrivateTempDir();
    // Counts whatever is in the directory; the empty braces make the end iterator.
    auto files = [&] { return std::distance(std::filesystem::directory_iterator(dir), {}); };
    WriteFile("ok.stp", Crlf(Header() + kUnit + kTrailer));
    ASSERT_EQ(OpenRead("ok.stp"), 0);
    EXPECT_EQ(files(), 0);  // its name goes as soon as it is open
    EXPECT_EQ(ZTKclose_AP202(), 0);
    EXPECT_EQ(files(), 0);

    // Two failures at different points: this file has a good header but no instance, and the next
    // one is refused for its header. Neither is closed, so the failed open has to clean up by
    // itself.
    WriteFile("bad.stp", Crlf(Header() + kTrailer));
    EXPECT_EQ(OpenRead("bad.stp"), -1);
    EXPECT_EQ(files(), 0);
    WriteFile("bad2.stp", Crlf(Header("TALVEK level2") + kUnit));
    EXPECT_EQ(OpenRead("bad2.stp"), -30015);
    EXPECT_EQ(files(), 0);
}

TEST(Load, LongHeaderTextsAreCutOnACharacterBoundary) {
    // 255 ASCII bytes and then a double-byte character: the character would end at byte 257, so
    // the text handed back stops before it.
    std::string author = std::string(255, 'a') + "\\X2\\3042\\X0\\" + "tail";
    WriteFile("long.stp", Crlf(Header("TALVEK level2 AP202_mode", author) + kUnit + kTrailer));
    // 257 bytes hold 256 of text and the NUL. After 255 letters one byte is free, but the next
    // character needs two, so the byte stays unused. The text ends there: "tail" is not moved up
    // to fill it.
    char texts[4][257];
    ASSERT_EQ(OpenRead("long.stp", texts), 0);
    EXPECT_EQ(std::string(texts[0]), std::string(255, 'a'));
    EXPECT_EQ(ZTKclose_AP202(), 0);
}

TEST(HeaderLex, TokensOfAText) {
    struct Case {
        std::string text;
        // Negative codes stand for tokens and -1 for the end; another single character is returned
        // as its own value, as 10 for a line end. Blanks and tabs are returned too, not skipped.
        std::vector<int> codes;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"HEADER;FILE_NAME('a''b',x)", {-10, ';', -12, '(', -5, ',', -9, ')', -1},
         {"HEADER", ";", "FILE_NAME", "(", "a''b", ",", "x", ")", ""}},
        {"/a//x/**/* ", {-9, -6, -9, -7, -8, '*', ' '}, {"/a", "//", "x", "/*", "*/", "*", " "}},
        {"'open\nENDSEC\t", {-5, 10, -14, 9}, {"open", "\n", "ENDSEC", "\t"}},
        {"level2.x$_ FILE_SCHEMA", {-9, ' ', -13}, {"level2.x$_", " ", "FILE_SCHEMA"}},
        // Bytes 0x80 and above are ordinary characters, never token codes or the end.
        {"\xF2\xFF\x80x", {0xF2, 0xFF, 0x80, -9, -1}, {"\xF2", "\xFF", "\x80", "x", ""}},
        {"'a'", {-5, -1}, {"a", ""}},
        {"'", {-5, -1}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ztk::CZTKHeaderLex lex(c.text);
        // Goes only as far as the listed codes, so a case without a final -1 does not check what
        // follows. GetTokenText() belongs to the latest NextToken(), hence the order of the two
        // calls.
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(lex.NextToken(), c.codes[i]) << i;
            EXPECT_EQ(lex.GetTokenText(), c.texts[i]) << i;
        }
    }
    ztk::CZTKHeaderLex lines("a\nb\n");
    while (lines.NextToken() != -1) {
    }
    // Counting starts at 1 and each of the two line ends adds one.
    EXPECT_EQ(lines.GetLineNumber(), 3);
}

TEST(Load, DrawingWrittenByTheLibraryIsStoredAndRoutedByKind) {
    Loaded l;
    ASSERT_EQ(l.Load(ztktest::ReadFile(ZTK_TEST_DATA_DIR "/load/drawing.stp")), 1);
    EXPECT_EQ(l.table.GetRecordCount(), 35u);
    EXPECT_EQ(l.tables.GetTableInstanceIds(), (std::vector<unsigned>{20, 30, 40, 70, 80, 100, 340}));
    EXPECT_EQ(l.reads.GetAssemblyInstanceIds(), (std::vector<int>{310}));
    std::vector<int> kept;
    for (const auto& r : l.tables.GetLoadRecords()) kept.push_back(r.id);
    // Only three of the 35 records are kept here for later; the table elements and the assembly
    // root are listed by id alone, above.
    EXPECT_EQ(kept, (std::vector<int>{220, 320, 350}));
    EXPECT_EQ(*l.table.GetIdList("ZTK_COMPLEX_INSTANCE"), (std::vector<int>{10, 190, 270, 280, 290}));
    EXPECT_EQ(l.Text(190), "ZTK_COMPLEX_INSTANCE(ANNOTATION_CURVE_OCCURRENCE()ANNOTATION_OCCURRENCE()"
                           "DRAUGHTING_ANNOTATION_OCCURRENCE()GEOMETRIC_REPRESENTATION_ITEM()"
                           "REPRESENTATION_ITEM(' ')STYLED_ITEM((#180),#160))");
    EXPECT_EQ(l.Text(300), "DRAWING_SHEET_REVISION('A2_horizontal',(#190,#260),#290,'01')");
    // The ids in this file rise from start to end, so a strict rise from 0 shows that the table
    // keeps the order of the file and holds no id twice.
    int previous = 0;
    for (const auto& r : l.table.GetRecords()) {
        EXPECT_GT(r.GetInstanceId(), previous);  // file order
        previous = r.GetInstanceId();
    }
}
