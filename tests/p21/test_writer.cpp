// The output file's header, #10 and trailer, and the file errors of creating and writing it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "base/errors.h"
#include "ztk_ap202.h"
#include "base/process_state.h"
#include "instances/graph_output.h"
#include "p21/writer.h"
#include "platform/text_file.h"
#include "support/test_support.h"

namespace {

using ztk::ZTKPart21WriterC;

// Pins the exact bytes a Part 21 writer leaves on disk, and the codes and error records it gives
// when the file can't be created or filled. Tests of content go through WriteEmptyFile, which runs
// Open, SetHeader, WriteHeader and Close in that order and reads the result back. The failure
// tests call the writer step by step and look at the process-wide error list, which outlives the
// writer. The last group reaches the same output through the exported open and close calls, where
// the header is already written during the open.
struct HeaderArgs {
    int level = 2;
    // Selects the word in FILE_DESCRIPTION: 0 gives ambi_mode, 1 feature_mode and 2 AP202_mode.
    // Mode 1 also leaves out the #10 unit.
    int mode = 2;
    std::string author, organization;
    std::string version = "TALVEK_API_Ver3.20";
    std::string system;
};

// Opens, writes the header and closes at once; returns the file's bytes with the time stamp
// replaced by "STAMP" (after checking its pattern).
std::string WriteEmptyFile(const std::string& path, const HeaderArgs& a = {}) {
    ZTKPart21WriterC writer;
    // EXPECT rather than ASSERT, because the fatal macros return without a value and this function
    // has to return a string.
    EXPECT_EQ(writer.Open(path.c_str()), 0);
    writer.SetHeader(&a.level, &a.mode, path.c_str(), a.author.c_str(), a.organization.c_str(), a.version.c_str(),
                     a.system.c_str());
    EXPECT_EQ(writer.WriteHeader(), 0);
    // Close must come before the read: the end of the output can still be waiting in the stream's
    // buffer.
    EXPECT_EQ(writer.Close(), 0);
    std::string bytes = ztktest::ReadFile(path);
    // The tabs, comma and CRLF belong to the pattern, so a stamp on a differently laid out line
    // fails too. Only the shape is checked, not whether the digits form a real date.
    static const std::regex stamp("\t\t   '\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}',\r\n");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(bytes, m, stamp)) << bytes;
    if (!m.empty()) bytes.replace(m.position(0), m.length(0), "\t\t   'STAMP',\r\n");
    return bytes;
}

TEST(Writer, EmptyFileIsHeaderUnitAndTrailer) {
    const std::string expected =
        "ISO-10303-21;\r\n"
        "HEADER;\r\n"
        "FILE_DESCRIPTION(('TALVEK level2 AP202_mode'),\r\n"
        "\t\t'2;1');\r\n"
        "FILE_NAME('plan.p21',\r\n"
        "\t\t   'STAMP',\r\n"
        "\t\t   (''),\r\n"
        "\t\t   (''),\r\n"
        "\t\t   'TALVEK_API_Ver3.20',\r\n"
        "\t\t   '',\r\n"
        "\t\t'');\r\n"
        "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\n"
        "ENDSEC;\r\n"
        "DATA;\r\n"
        "#10=(\r\n"
        "LENGTH_UNIT()\r\n"
        "NAMED_UNIT(*)\r\n"
        "SI_UNIT(.MILLI.,.METRE.)\r\n"
        ");\r\n"
        "ENDSEC;\r\n"
        "END-ISO-10303-21;\r\n";
    // The folder part of the path never reaches FILE_NAME.
    EXPECT_EQ(WriteEmptyFile(ztktest::FreshDirectory() + "/plan.p21"), expected);
}

TEST(Writer, HeaderVariants) {
    struct Case {
        const char* what;
        HeaderArgs args;
        std::string present;  // a piece of the file
        std::string absent;   // "" when nothing must be missing
    };
    HeaderArgs feature, ambi, level1, version, quote, japanese, texts;
    feature.mode = 1;
    ambi.mode = 0;
    level1.level = 1;
    version.version = "TALVEK_API_Ver3.20$$R1";
    quote.author = "O'Neil";
    japanese.author = ztktest::Cp932("設計部");
    texts.organization = "Org";
    texts.system = "CAD 9";
    const Case cases[] = {
        {"feature mode has no #10", feature, "('TALVEK level2 feature_mode'),\r\n", "#10="},
        {"feature mode ends the header with DATA", feature, "DATA;\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n", ""},
        {"ambi mode has #10", ambi, "('TALVEK level2 ambi_mode'),\r\n", ""},
        {"ambi mode unit", ambi, "DATA;\r\n#10=(\r\nLENGTH_UNIT()\r\n", ""},
        {"level 1", level1, "('TALVEK level1 AP202_mode')", ""},
        {"file version", version, "\t\t   'TALVEK_API_Ver3.20$$R1',\r\n", ""},
        {"quote doubled", quote, "\t\t   ('O''Neil'),\r\n", ""},
        {"Japanese author in one run", japanese, "\t\t   ('\\X2\\8A2D8A0890E8\\X0\\'),\r\n", ""},
        {"organization and system in place", texts,
         "\t\t   (''),\r\n\t\t   ('Org'),\r\n\t\t   'TALVEK_API_Ver3.20',\r\n\t\t   'CAD 9',\r\n\t\t'');\r\n", ""},
    };
    for (const Case& c : cases) {
        const std::string bytes = WriteEmptyFile("v.p21", c.args);
        EXPECT_NE(bytes.find(c.present), std::string::npos) << c.what << "\n" << bytes;
        // An empty string is found at position 0 of any text, so searching for it would fail every
        // row that has nothing to exclude.
        if (!c.absent.empty()) {
            EXPECT_EQ(bytes.find(c.absent), std::string::npos) << c.what;
        }
    }
}

// The trail byte 0x5C is also the ASCII backslash. A search for the folder separator byte by byte
// would cut inside the character and leave only ".p21".
TEST(Writer, NameWithTrailByte5CIsNotCut) {
    const std::string name = ztktest::Cp932("表") + ".p21";  // 0x95 0x5C
    const std::string bytes = WriteEmptyFile(name);
    EXPECT_NE(bytes.find("FILE_NAME('\\X2\\8868\\X0\\.p21',\r\n"), std::string::npos) << bytes;
}

// The separator is an argument, so both path styles can be tested on one platform: "a\b/c" gives
// "c" with '/', but "b/c" with '\'. In the last row the bytes are 95 5C 5C 78: the first 5C
// completes a character, the second is the separator, and "x" remains.
TEST(Writer, FileNamePart) {
    struct Case {
        std::string path;
        char separator;
        std::string part;
    } const cases[] = {
        {"c.p21", '/', "c.p21"},
        {"a/b/c.p21", '/', "c.p21"},
        {"dir/", '/', ""},
        {"a\\b/c", '/', "c"},
        {"C:\\work\\plan.p21", '\\', "plan.p21"},
        {"a\\b/c", '\\', "b/c"},
        {"C:\\work\\\x95\x5C.p21", '\\', "\x95\x5C.p21"},
        {"\x95\x5C\x95\x5C", '\\', "\x95\x5C\x95\x5C"},
        {"\x95\x5C\\x", '\\', "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(ztk::ZTKFileNamePart(c.path, c.separator), c.part) << c.path;
}

TEST(Writer, MissingFolderNamesTheFile) {
    ZTKPart21WriterC writer;
    const int rc = writer.Open("no_such_folder/x.p21");
    EXPECT_TRUE(rc == -10004 || rc == -10010) << rc;
    // A failed Open leaves no file object behind, which is why Close below returns 0.
    EXPECT_EQ(writer.GetFile(), nullptr);
    auto rec = ztk::ZTKPopErrorRecord();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->code, rc);
    EXPECT_NE(rec->message.find("no_such_folder/x.p21"), std::string::npos);
    EXPECT_EQ(writer.Close(), 0);  // nothing to close
}

TEST(Writer, OverlongNameIsRefusedBeforeCreating) {
    const std::string name(260, 'a');
    ZTKPart21WriterC writer;
    EXPECT_EQ(writer.Open(name.c_str()), -10010);
    // The return code alone would not show whether a file had been created before the refusal.
    EXPECT_FALSE(ztk::ZTKFileExists(name.c_str()));
    auto rec = ztk::ZTKPopErrorRecord();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->code, -10010);
}

TEST(Writer, FullDiskFailsHeaderAndClose) {
    // The record count below is exact, so leftovers from earlier tests have to go first.
    ztk::ZTKClearErrorList();
    ZTKPart21WriterC writer;
    // On Linux this device opens normally and then fails writes as a full disk does, so the error
    // comes after Open.
    ASSERT_EQ(writer.Open("/dev/full"), 0);
    const int level = 2, mode = 2;
    writer.SetHeader(&level, &mode, "/dev/full", "", "", "TALVEK_API_Ver3.20", "");
    EXPECT_EQ(writer.WriteHeader(), -10002);
    // Close fails again after the failed header and adds its own record, which makes two.
    EXPECT_EQ(writer.Close(), -10002);
    ASSERT_EQ(ztk::ZTKProcess().errors.size(), 2u);
    for (const auto& rec : ztk::ZTKProcess().errors) EXPECT_EQ(rec->code, -10002);
}

TEST(Writer, CloseReportsLinesLostBefore) {
    // A short line waits in the stream's buffer, so its loss shows only when the buffer goes
    // out; the file is then incomplete, which close must say.
    ZTKPart21WriterC writer;
    // WriteHeader is left out because it would already fail here; the loss of the single line
    // below must be what Close reports.
    ASSERT_EQ(writer.Open("/dev/full"), 0);
    ztk::ZTKD_InstC ref(5);
    EXPECT_EQ(ref.WriteInstance(writer.GetFile()), 0);  // a bare reference writes nothing
    writer.GetFile()->StartLine() = "#20=X();\n";
    writer.GetFile()->WriteLine();
    // With the list emptied, the -10002 below can't come from an earlier record. The failed Close
    // still lets go of the file, so the second call returns 0.
    ztk::ZTKClearErrorList();
    EXPECT_EQ(writer.Close(), -10002);
    EXPECT_EQ(writer.Close(), 0);  // already closed
}

}  // namespace

namespace {

// Through the exports: the manager builds the preprocessor-version text and closes the file.
TEST(WriterExports, OpenAndCloseWriteHeaderAndTrailer) {
    char version[] = "R1";
    // Set before the open, which writes the header. The text is appended after "$$", giving
    // TALVEK_API_Ver3.20$$R1.
    ASSERT_EQ(ZTKset_file_version_AP202(version), 0);
    char file[] = "plan.p21";
    char author[] = "A", org[] = "", system[] = "", unused[] = "";
    ASSERT_EQ(ZTKopen_AP202(file, 1, 0.001, 0.001, 0.001, 2, 0, author, org, system, unused), 0);
    // Nothing was placed in the drawing and close answers -30001, yet the file is finished: the
    // checks below find its header, unit and trailer.
    EXPECT_EQ(ZTKclose_AP202(), -30001);
    const std::string bytes = ztktest::ReadFile("plan.p21");
    EXPECT_EQ(bytes.rfind("ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('TALVEK level2 ambi_mode'),\r\n", 0), 0u);
    EXPECT_NE(bytes.find("\t\t   ('A'),\r\n\t\t   (''),\r\n\t\t   'TALVEK_API_Ver3.20$$R1',\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("DATA;\r\n#10=(\r\n"), std::string::npos);
    const std::string trailer = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    // Guards the subtraction below, which would wrap around for a file shorter than the trailer.
    ASSERT_GE(bytes.size(), trailer.size());
    EXPECT_EQ(bytes.substr(bytes.size() - trailer.size()), trailer);
}

TEST(WriterExports, FullDiskFailsTheOpen) {
    char file[] = "/dev/full";
    char empty[] = "";
    EXPECT_EQ(ZTKopen_AP202(file, 1, 0.001, 0.001, 0.001, 2, 2, empty, empty, empty, empty), -10002);
    const ztktest::Popped p = ztktest::Pop();
    // The code arrives here without its sign, unlike in the records taken straight from the error
    // list.
    EXPECT_EQ(p.code, 10002);
}

}  // namespace
