// Open, close, PopMsg, the log and the file version through the exports.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "base/errors.h"
#include "handout/handout.h"
#include "support/test_support.h"
#include "ztk_ap202.h"

using ztktest::Cp932;
using ztktest::Pop;
using ztktest::PopAll;
using ztktest::ReadLog;

namespace {

// Static storage fills it with zeros, so the four header texts of an open for writing are empty.
// An open for reading stores its texts through these arguments and needs four separate buffers
// instead.
char g_empty[257];

int OpenWrite(const char* file, int level = 2, int mode = 2, int rw = 1) {
    // The export takes a writable char*, so the literal is copied into a buffer that the next call
    // overwrites; a name longer than 259 characters is cut.
    static char name[260];
    std::snprintf(name, sizeof name, "%s", file);
    return ZTKopen_AP202(name, rw, 0.01, 0.001, 0.0, level, mode, g_empty, g_empty, g_empty, g_empty);
}

// Builds the expected text from the library's own message table and formatter, so the tests pin
// codes and values, not wording. Codes are negative here and in return values, but positive in the
// log and in popped records.
std::string Msg(int code, std::vector<ztk::ZTKMsgValue> values = {}) {
    return ztk::ZTKFormatMessage(ztk::ZTKMessageText(code), values);
}

}  // namespace

TEST(Open, WrongReadWriteFlagIsLoggedAndPopped) {
    EXPECT_EQ(OpenWrite("a.stp", 2, 2, 2), -10018);
    std::string expected = " : 10018 : " + Msg(-10018, {2}) + "\r\n";
    EXPECT_EQ(ReadLog(), expected);
    EXPECT_NE(Msg(-10018, {2}).find("<2>"), std::string::npos);

    ztktest::Popped p = Pop();
    EXPECT_EQ(p.result, 10018);
    EXPECT_EQ(p.code, 10018);
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.message, Msg(-10018, {2}));

    // PopMsg on an empty list returns 1 and must leave its arguments alone. The made-up addresses
    // are only compared, never dereferenced, so any store into them shows.
    char* name = reinterpret_cast<char*>(0x1);
    char* message = reinterpret_cast<char*>(0x2);
    int code = 77;
    EXPECT_EQ(ZTKPopMsg_AP202(name, &code, message), 1);
    EXPECT_EQ(name, reinterpret_cast<char*>(0x1));
    EXPECT_EQ(message, reinterpret_cast<char*>(0x2));
    EXPECT_EQ(code, 77);
}

TEST(Open, LevelAndModeChecks) {
    struct Case {
        int level, mode;
        int result;
        std::vector<int> popped;  // newest first
        bool logged;
    };
    // Level 1 and modes 0 and 1 open the file and leave only a notice, which is not logged; values
    // out of range refuse the open and are logged. For level 1 with mode 0 the level's notice is
    // recorded first, so it pops last: 10022, then 10021.
    const Case cases[] = {
        {1, 2, 0, {10021}, false},
        {3, 2, -10016, {10016}, true},
        {0, 2, -10016, {10016}, true},
        {2, 3, -10017, {10017}, true},
        {2, -1, -10017, {10017}, true},
        {2, 0, 0, {10022}, false},
        {2, 1, 0, {10022}, false},
        {1, 0, 0, {10022, 10021}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " mode " << c.mode);
        EXPECT_EQ(OpenWrite("lm.stp", c.level, c.mode), c.result);
        std::string log = ReadLog();
        // The records are taken before the close below, because a successful open's close discards
        // what is still pending.
        auto all = PopAll();
        ASSERT_EQ(all.size(), c.popped.size());
        for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].code, c.popped[i]);
        EXPECT_EQ(!log.empty(), c.logged) << log;
        // Only an accepted open needs closing; left open, it would make the next case fail with
        // -10012. The close gives -30001 because no sheet was written.
        if (c.result == 0) {
            EXPECT_EQ(ZTKclose_AP202(), -30001);
        }
    }
}

TEST(Open, NoticeTextsCarryTheirValues) {
    EXPECT_EQ(OpenWrite("n.stp", 1, 0), 0);
    auto all = PopAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].message, Msg(-10022, {0}));
    EXPECT_EQ(all[1].message, Msg(-10021, {1}));
    EXPECT_EQ(ZTKclose_AP202(), -30001);
}

TEST(NoFileOpen, ExportsRecordAndLogMinus10014) {
    int end = 0;
    char buf[512];
    EXPECT_EQ(ZTKread_table_AP202(1, buf, &end), -10014);
    EXPECT_EQ(ReadLog(), " : 10014 : " + Msg(-10014) + "\r\n");
    ztktest::Popped p = Pop();
    EXPECT_EQ(p.result, 10014);
    EXPECT_EQ(p.message, Msg(-10014));

    // The pointer refers to a stack buffer, so a delete that went on to free it without an open
    // file would be caught here.
    void* data = buf;
    char type[] = "LINE";
    EXPECT_EQ(ZTKdelete_feature_AP202(type, data), -10014);
    EXPECT_EQ(data, static_cast<void*>(buf));  // nothing freed, pointer untouched
    EXPECT_EQ(ZTKwrite_table_AP202(1, buf), -10014);
    EXPECT_EQ(ZTKwrite_assembly_name_AP202(1, buf), -10014);
    EXPECT_EQ(ZTKwrite_next_feature_AP202(type, buf), -10014);
    EXPECT_EQ(ZTKread_assembly_name_AP202(1, data, &end), -10014);
    EXPECT_EQ(ZTKread_next_feature_AP202(type, data, &end), -10014);
    EXPECT_EQ(ZTKdelete_assembly_AP202(1, data), -10014);
    // Each call empties the log before its one line.
    EXPECT_EQ(ReadLog(), " : 10014 : " + Msg(-10014) + "\r\n");
    // Seven calls follow the Pop above, each leaving one record; the record of the first
    // ZTKread_table_AP202 is already gone. The list grows even though the log is emptied each
    // time.
    EXPECT_EQ(PopAll().size(), 7u);
}

TEST(NoFileOpen, LineJoinsTheLogOfAFailedOpen) {
    // After a refused open the log still belongs to that open, so the close adds its line behind
    // the first instead of emptying the log.
    EXPECT_EQ(OpenWrite("x.stp", 7), -10016);
    EXPECT_EQ(ZTKclose_AP202(), -10014);
    EXPECT_EQ(ReadLog(), " : 10016 : " + Msg(-10016, {7}) + "\r\n : 10014 : " + Msg(-10014) + "\r\n");
    auto all = PopAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].code, 10014);  // newest first
    EXPECT_EQ(all[1].code, 10016);
}

TEST(Close, TwiceGivesMinus10014AndDiscardsRecords) {
    ASSERT_EQ(OpenWrite("c.stp", 1), 0);
    EXPECT_EQ(ZTKclose_AP202(), -30001);
    EXPECT_EQ(Pop().result, 1);  // the open's notice was discarded
    // With the file closed, a second close is treated like any call without an open file and
    // leaves a record of its own.
    EXPECT_EQ(ZTKclose_AP202(), -10014);
    EXPECT_EQ(Pop().result, 10014);
}

TEST(FileVersion, SetGetAndEmptiedByClose) {
    char out[300];
    char v1[] = "R1";
    // The version can be set with no file open, and it is kept until a close or a null argument
    // empties it.
    EXPECT_EQ(ZTKset_file_version_AP202(v1), 0);
    EXPECT_EQ(ZTKget_file_version_AP202(out), 0);
    EXPECT_STREQ(out, "R1");
    ASSERT_EQ(OpenWrite("v.stp"), 0);
    char v2[] = "R2";
    EXPECT_EQ(ZTKset_file_version_AP202(v2), 0);
    EXPECT_EQ(ZTKget_file_version_AP202(out), 0);
    EXPECT_STREQ(out, "R2");
    EXPECT_EQ(ZTKclose_AP202(), -30001);
    EXPECT_EQ(ZTKget_file_version_AP202(out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(ZTKset_file_version_AP202(v1), 0);
    EXPECT_EQ(ZTKset_file_version_AP202(nullptr), 0);
    EXPECT_EQ(ZTKget_file_version_AP202(out), 0);
    EXPECT_STREQ(out, "");
    // R2 was set after the open: the getter returned it, but the written file does not hold it.
    EXPECT_FALSE(ztktest::ReadFile("v.stp").find("R2") != std::string::npos);
    EXPECT_EQ(Pop().result, 1);  // neither touches the log or the list
}

// A file version of any length is written whole; reading hands back its first 256 bytes, cut
// before a double-byte character that would cross them.
TEST(FileVersion, ReadsBackWholeUpTo256Bytes) {
    const std::string a = Cp932("あ");     // two bytes
    const std::string kana = Cp932("ｱ");  // one byte above 0x7F
    struct Case {
        const char* what;
        std::string version;
        std::string read;
    };
    // An empty last field means that the whole version is expected back. The first row has 250 + 1
    // + 2 + 1 + 2 = 256 bytes and fits; the third has 255 + 2 = 257, and cutting at 256 would
    // split the last character, so 255 remain.
    const Case cases[] = {
        {"256 bytes ending in a double-byte character", std::string(250, 'v') + "$" + a + "x" + a, ""},
        {"256 bytes ending in a single-byte kana", std::string(253, 'v') + a + kana, ""},
        {"257 bytes with a double-byte character across the cut", std::string(255, 'v') + a, std::string(255, 'v')},
        {"300 bytes", std::string(300, 'w'), std::string(256, 'w')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string expected = c.read.empty() ? c.version : c.read;
        std::vector<char> version(c.version.begin(), c.version.end());
        version.push_back('\0');
        // This must come before the open, since a version set afterwards does not reach the file.
        ZTKset_file_version_AP202(version.data());
        ASSERT_EQ(OpenWrite("version.stp"), 0);
        EXPECT_EQ(ZTKclose_AP202(), -30001);  // no sheet; the header stands
        char name[] = "version.stp";
        char texts[4][257];
        ASSERT_EQ(ZTKopen_AP202(name, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]), 0);
        char out[600] = {};
        ZTKget_file_version_AP202(out);
        EXPECT_EQ(std::string(out), expected);
        EXPECT_STREQ(texts[3], "TALVEK_API_Ver3.20");
        EXPECT_EQ(ZTKclose_AP202(), 0);
        PopAll();
    }
}

TEST(Log, CannotBeCreated) {
    if (geteuid() == 0) {
        // root writes anywhere: make the log's name a directory instead.
        mkdir("outAP202.log", 0700);
    } else {
        // Without write permission on the directory the log cannot be created. The mode is
        // restored right after the open, before any check, so that later tests can write here
        // again.
        chmod(".", 0500);
    }
    testing::internal::CaptureStderr();
    int r = OpenWrite("nolog.stp");
    std::string err = testing::internal::GetCapturedStderr();
    chmod(".", 0700);
    // With no log there is no message code either: the open returns plain -1, reports on stderr
    // and leaves the record list empty.
    EXPECT_EQ(r, -1);
    EXPECT_EQ(err, "Error opening outAP202.log\n");
    EXPECT_EQ(Pop().result, 1);
}

TEST(Open, SecondOpenIsRefusedAndTheFirstStaysIntact) {
    ASSERT_EQ(OpenWrite("first.stp"), 0);
    char second[] = "second.stp";
    EXPECT_EQ(ZTKopen_AP202(second, 1, 0.01, 0.001, 0, 2, 2, g_empty, g_empty, g_empty, g_empty), -10012);
    ztktest::Popped p = Pop();
    EXPECT_EQ(p.code, 10012);
    EXPECT_EQ(p.message, Msg(-10012, {"second.stp"}));
    EXPECT_FALSE(ztk::ZTKMessageText(-10012) == nullptr);
    // The first close still finds the first file open and the second finds none, so the refused
    // open neither replaced the first nor added another.
    EXPECT_EQ(ZTKclose_AP202(), -30001);
    EXPECT_EQ(ZTKclose_AP202(), -10014);
}

TEST(Open, CallsOfTheOtherDirectionAreRefused) {
    ASSERT_EQ(OpenWrite("dir.stp"), 0);
    int end = 0;
    char buf[2048] = {};
    void* data = nullptr;
    char type[64] = {};
    EXPECT_EQ(ZTKread_table_AP202(1, buf, &end), -10015);
    EXPECT_EQ(ZTKread_assembly_name_AP202(1, data, &end), -10015);
    EXPECT_EQ(ZTKread_next_feature_AP202(type, data, &end), -10015);
    // Only the newest of the three records is checked; its values name the direction of the open
    // file first, then that of the refused call. The close discards the other two.
    ztktest::Popped p = Pop();
    EXPECT_EQ(p.code, 10015);
    EXPECT_EQ(p.message, Msg(-10015, {"write", "read"}));
    EXPECT_EQ(ZTKclose_AP202(), -30001);
}

TEST(Open, NullArgumentsNeverCrash) {
    EXPECT_EQ(ZTKopen_AP202(nullptr, 1, 0.01, 0.001, 0, 2, 2, nullptr, nullptr, nullptr, nullptr), -10003);
    EXPECT_EQ(ZTKget_file_version_AP202(nullptr), -10003);
    ASSERT_EQ(OpenWrite("null.stp"), 0);
    EXPECT_EQ(ZTKwrite_table_AP202(1, nullptr), -10003);
    EXPECT_EQ(ZTKwrite_next_feature_AP202(nullptr, g_empty), -10003);
    EXPECT_EQ(ZTKwrite_assembly_name_AP202(1, nullptr), -10003);
    void* data = nullptr;
    // A null data pointer leaves nothing to delete, so both deletes return 0, while the calls
    // above need their pointers and give -10003.
    EXPECT_EQ(ZTKdelete_feature_AP202(nullptr, data), 0);
    EXPECT_EQ(ZTKdelete_assembly_AP202(1, data), 0);
    char* name = nullptr;
    char* message = nullptr;
    // A result above 1 is the code of a popped record, since 1 means an empty list; the code thus
    // reaches the caller even with a null code pointer.
    EXPECT_GT(ZTKPopMsg_AP202(name, nullptr, message), 1);
    EXPECT_EQ(ZTKclose_AP202(), -30001);
}

TEST(DeleteAssembly, TypeOutsideOneToThree) {
    ASSERT_EQ(OpenWrite("del.stp"), 0);
    // The address of a local variable was not handed out by the library and must not be freed. The
    // call still returns 0, clears the pointer and records the bad type.
    int dummy = 0;
    void* data = &dummy;
    EXPECT_EQ(ZTKdelete_assembly_AP202(4, data), 0);
    EXPECT_EQ(data, nullptr);
    ztktest::Popped p = Pop();
    EXPECT_EQ(p.code, 20037);
    EXPECT_EQ(p.message, Msg(-20037, {4}));

    // One the library handed out is freed all the same (the leak check sees it otherwise).
    void* handed = ztk::ZTKAllocAssembly(1);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(ZTKdelete_assembly_AP202(9, handed), 0);
    EXPECT_EQ(handed, nullptr);
    EXPECT_EQ(Pop().code, 20037);
    EXPECT_EQ(Pop().result, 1);
    EXPECT_EQ(ZTKclose_AP202(), -30001);
}

TEST(PopMsg, TextsStayValidUntilTheNextPop) {
    ztk::ZTKRecordError(ztk::msg::kDuplicateName, "first", "n1");
    ztk::ZTKRecordError(ztk::msg::kBadAssemblyType, "second", 9);
    char* name = nullptr;
    char* message = nullptr;
    int code = 0;
    EXPECT_EQ(ZTKPopMsg_AP202(name, &code, message), 20037);
    EXPECT_STREQ(name, "second");
    // The text is copied because the next pop may invalidate the pointer. Records come newest
    // first, so "second" precedes "first".
    std::string kept = message;
    EXPECT_EQ(kept, Msg(-20037, {9}));
    EXPECT_EQ(ZTKPopMsg_AP202(name, &code, message), 20024);
    EXPECT_STREQ(name, "first");
}

TEST(Log, LineFormAndTheLineFeedOfMinus10001) {
    ASSERT_EQ(OpenWrite("log.stp"), 0);
    ztk::ZTKRecordError(ztk::msg::kOutOfMemory, "NAME");
    ztk::ZTKRecordNotice(ztk::msg::kNoLayerToRead, "T");
    ztk::ZTKRecordErrorV(-99999, "unknown", {});
    std::string log = ReadLog();
    // The text of -10001 ends in a line feed, which the log writes as CR LF before the line's own
    // CR LF, giving a blank line. The notice is missing from the log but counts among the three
    // records below, and the unknown code gets an empty text.
    EXPECT_EQ(log, "NAME : 10001 : " + Msg(-10001).substr(0, Msg(-10001).size() - 1) +
                       "\r\n\r\nunknown : 99999 : \r\n");
    auto all = PopAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].code, 99999);
    EXPECT_EQ(all[0].message, "");
    EXPECT_EQ(ZTKclose_AP202(), -30001);
}
