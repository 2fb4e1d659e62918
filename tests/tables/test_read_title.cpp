// The drawing title, the attribute block and the presentation sizes of a read file: what a file
// written by the library gives back, that any order of the instances gives the same block, and how
// roles, long texts and broken chains change it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "tables/test_read_support.h"
#include "ztk_ap202.h"

using namespace ztk;
using readtest::IdOf;
using readtest::Loaded;
using readtest::LoadLines;

namespace {

// Empties the process error list as it reads it, so a second call returns just what was recorded
// since the first. The table-driven test below relies on this to tell the records of one case from
// those of the next.
std::vector<std::pair<int, std::string>> Recorded() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& r : ztk::ZTKProcess().errors) out.emplace_back(r->code, r->name);
    ZTKClearErrorList();
    return out;
}

// Field by field, every byte of the texts included.
bool SameBlock(const ZTKF_ATTRIBUTE& a, const ZTKF_ATTRIBUTE& b) {
    using Text = char (ZTKF_ATTRIBUTE::*)[ZTK_TEXT_FIELD_SIZE];
    // Pointers to members let one loop compare the nine text arrays. The comparison runs up to the
    // terminating zero, so both blocks must hold terminated texts.
    const Text texts[] = {&ZTKF_ATTRIBUTE::contract_purpose, &ZTKF_ATTRIBUTE::contract_name,
                          &ZTKF_ATTRIBUTE::contract_type,    &ZTKF_ATTRIBUTE::title,
                          &ZTKF_ATTRIBUTE::drawing_number,   &ZTKF_ATTRIBUTE::drawing_type,
                          &ZTKF_ATTRIBUTE::revision,         &ZTKF_ATTRIBUTE::creator_name,
                          &ZTKF_ATTRIBUTE::owner_name};
    for (Text t : texts) {
        if (std::strcmp(a.*t, b.*t) != 0) return false;
    }
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The revision, definition and title of a drawing, then its assignments, in the order the
// library writes them.
const char kTitled[] =
    "#50=DRAWING_DEFINITION('D-1','part');\n"
    "#60=DRAUGHTING_DRAWING_REVISION('01',#50,'A');\n"
    "#70=DRAUGHTING_TITLE((#60),'JAPANESE','Title');\n";
// The chain runs #80, #90, #100, and #100 ties the contract to revision #60. Its id, 100, is what
// the cases with a contract expect as the attribute instance.
const char kContract[] =
    "#80=CONTRACT_TYPE('order');\n#90=CONTRACT('C-1','purpose',#80);\n"
    "#100=DRAUGHTING_CONTRACT_ASSIGNMENT(#90,(#60));\n";
// CALENDAR_DATE takes the day before the month, so (2024,15,4) must come back as year 2024, month
// 4, day 15. A day above 12 makes a swap of the two visible.
const char kApproval[] =
    "#110=APPROVAL_STATUS(' ');\n#120=APPROVAL(#110,' ');\n#130=CALENDAR_DATE(2024,15,4);\n"
    "#140=APPROVAL_DATE_TIME(#130,#120);\n#150=DRAUGHTING_APPROVAL_ASSIGNMENT(#120,(#60));\n";

}  // namespace

// Writes one sheet with a line and an attribute block through the exports, then loads that same
// file and compares the block field by field. The ids expected from the reader are looked up in
// the text of the file, so the test doesn't depend on how the writer numbers its instances.
TEST(ReadTitle, AttributeBlockWrittenWithTheSheetReadsBack) {
    char file[260] = "attr.stp";
    char texts[4][257] = {};
    ASSERT_EQ(0, ZTKopen_AP202(file, 1, 0.01, 0.01, 0.01, 2, 2, texts[0], texts[1], texts[2], texts[3]));
    ZTKT_PREDEF_COLOUR black{"black"};
    ZTKT_PREDEF_LINETYPE continuous{"continuous"};
    ZTKT_LINE_WIDTH width{0.35};
    ZTKT_LAYER base{"BASE", 1};
    ASSERT_EQ(1, ZTKwrite_table_AP202(2, &black));
    ASSERT_EQ(1, ZTKwrite_table_AP202(4, &continuous));
    ASSERT_EQ(4, ZTKwrite_table_AP202(6, &width));
    ASSERT_EQ(1, ZTKwrite_table_AP202(1, &base));
    ZTKA_SHEET sheet = {"S", 3, 1, 0, 0};
    ASSERT_GE(ZTKwrite_assembly_name_AP202(1, &sheet), 0);
    // The first four numbers are the layer, colour, line type and width codes that the table calls
    // above returned: 1, 1, 1 and 4.
    ZTKF_LINE line = {{1, 1, 1, 4}, 0.0, 0.0, 10.0, 0.0};
    char lineType[] = "LINE";
    ASSERT_GT(ZTKwrite_next_feature_AP202(lineType, &line), 0);
    // The block is filled by position, with the date as year, month, day ahead of the two names:
    // 2024, 4, 1 is the first of April.
    ZTKF_ATTRIBUTE written = {"manufacture", "C-100", "order", "Example drawing", "D-0001", "part",
                              "A",           2024,    4,       1,                 "designer", "works"};
    char attributeType[] = "ATTRIBUTE";
    ASSERT_EQ(0, ZTKwrite_next_feature_AP202(attributeType, &written));
    ASSERT_EQ(0, ZTKclose_AP202());
    ztktest::PopAll();

    const std::string text = ztktest::ReadFile("attr.stp");
    // The leading equals sign and the opening bracket in the searched text make the whole entity
    // name match, not a longer name that contains it.
    auto idOf = [&](const std::string& what) { return IdOf(text, what); };
    const int revision = idOf("=DRAUGHTING_DRAWING_REVISION(");
    const int sheetRevision = idOf("=DRAWING_SHEET_REVISION(");
    ASSERT_GT(revision, 0);
    Loaded l;
    ASSERT_EQ(1, l.Load("attr.stp"));
    EXPECT_EQ(-1, l.tables.GetAttributeID());  // until the sheet names its revision
    l.tables.SetTitleID(revision);
    // The block is identified by its contract assignment, not by the title or the revision.
    EXPECT_EQ(idOf("=DRAUGHTING_CONTRACT_ASSIGNMENT("), l.tables.GetAttributeID());
    ZTKF_ATTRIBUTE read;
    // The filler shows up in the comparison below if the call leaves a field untouched.
    std::memset(&read, 0x55, sizeof read);
    l.tables.GetAttributeData(&read);
    EXPECT_TRUE(SameBlock(written, read));
    std::string title;
    EXPECT_EQ(1, l.tables.FindDrawingTitle(revision, &title));
    EXPECT_EQ("Example drawing", title);
    // Titles hang on the drawing revision and sizes on the sheet revision, so each lookup is also
    // tried with the other's id and must find nothing: 0 for a title, -1 for a size.
    EXPECT_EQ(0, l.tables.FindDrawingTitle(sheetRevision, &title));
    EXPECT_GT(l.tables.FindPresentationSize(sheetRevision), 0);
    EXPECT_EQ(-1, l.tables.FindPresentationSize(revision));
    EXPECT_TRUE(Recorded().empty());
}

// The lines of a text in reverse order.
std::string Reversed(const std::string& lines) {
    std::vector<std::string> each;
    for (std::size_t at = 0; at < lines.size();) {
        // The end lies one past the newline, so each piece keeps its own. The last line needs a
        // newline too: without it, npos plus 1 wraps to 0 and the loop would start over.
        const std::size_t end = lines.find('\n', at) + 1;
        each.push_back(lines.substr(at, end - at));
        at = end;
    }
    std::string out;
    for (auto it = each.rbegin(); it != each.rend(); ++it) out += *it;
    return out;
}

// Loads each set of lines into a fresh reader and looks at the block of revision #60. The cases
// move instances before or after those they refer to, and leave out or overfill parts of the
// chain.
TEST(ReadTitle, AnyOrderRolesAndBrokenChains) {
    struct Case {
        const char* what;
        std::string lines;
        // Codes and names expected in the error list, compared in order. An empty list means that
        // loading must record nothing.
        std::vector<std::pair<int, std::string>> recorded;
        // Fields of the block of #60 that the case looks at.
        const char* title;
        const char* contract;
        const char* creator;
        const char* owner;
        int year, month, day;
        // Id of the contract assignment, or -1 for a case without a contract, even if an approval
        // or an organization is assigned.
        int attributeId;
    };
    // Longer than the 256 characters a text field keeps, so loading cuts it and records -31041.
    const std::string longTitle(300, 't');
    const Case cases[] = {
        {"complete", std::string(kTitled) + kContract + kApproval, {}, "Title", "C-1", "", "", 2024, 4, 15, 100},
        {"organizations by role, case ignored",
         std::string(kTitled) +
             "#160=ORGANIZATION_ROLE('Creator');\n#170=ORGANIZATION($,'maker',' ');\n"
             "#180=DRAUGHTING_ORGANIZATION_ASSIGNMENT(#170,#160,(#60));\n"
             "#190=ORGANIZATION_ROLE('OWNER');\n#200=ORGANIZATION('holder',' ');\n"
             "#210=DRAUGHTING_ORGANIZATION_ASSIGNMENT(#200,#190,(#60));\n"
             "#220=ORGANIZATION_ROLE('designer');\n#230=ORGANIZATION($,'other',' ');\n"
             "#240=DRAUGHTING_ORGANIZATION_ASSIGNMENT(#230,#220,(#60));\n",
         {}, "Title", "", "maker", "holder", 0, 0, 0, -1},
        {"approval before its date", std::string(kTitled) +
                                         "#110=APPROVAL_STATUS(' ');\n#120=APPROVAL(#110,' ');\n"
                                         "#130=CALENDAR_DATE(2024,15,4);\n"
                                         "#150=DRAUGHTING_APPROVAL_ASSIGNMENT(#120,(#60));\n"
                                         "#160=APPROVAL_DATE_TIME(#130,#120);\n",
         {}, "Title", "", "", "", 2024, 4, 15, -1},
        {"contract before the title", std::string(kContract) + kTitled, {}, "Title", "C-1", "", "", 0, 0, 0, 100},
        {"every instance before the ones it names", Reversed(std::string(kTitled) + kContract + kApproval), {},
         "Title", "C-1", "", "", 2024, 4, 15, 100},
        {"long title", "#50=DRAWING_DEFINITION('D-1','part');\n#60=DRAUGHTING_DRAWING_REVISION('01',#50,'A');\n"
                       "#70=DRAUGHTING_TITLE((#60),'JAPANESE','" + longTitle + "');\n",
         {{-31041, "DRAUGHTING_TITLE"}}, "", "", "", "", 0, 0, 0, -1},
        {"revision without its definition", "#60=DRAUGHTING_DRAWING_REVISION('01',#50,'A');\n"
                                            "#70=DRAUGHTING_TITLE((#60),'JAPANESE','Title');\n",
         {}, nullptr, "", "", "", 0, 0, 0, -1},
        {"title before its item", "#5=DRAUGHTING_TITLE((#60),'JAPANESE','Title');\n" + std::string(kTitled) , {},
         "Title", "", "", "", 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded l;
        LoadLines(l, c.lines);
        EXPECT_EQ(c.recorded, Recorded());
        const tagATTRIBUTEINFO* info = l.tables.FindAttributeInfo(60);
        // A null title marks the case where no block may exist: revision #60 names definition #50,
        // which isn't there, so the title alone doesn't create one.
        if (!c.title) {
            EXPECT_EQ(nullptr, info);
            continue;
        }
        ASSERT_NE(nullptr, info);
        const ZTKF_ATTRIBUTE& a = info->attribute;
        // Wrapping one side in a string compares the characters and not the pointers. The title
        // column of this case is unused, since the expected text is the first 256 of the 300
        // characters.
        if (c.what == std::string("long title")) {
            EXPECT_EQ(longTitle.substr(0, 256), a.title);
        } else {
            EXPECT_STREQ(c.title, a.title);
        }
        // The revision and definition texts are the same in each case that reaches this point, so
        // they are not columns of the table.
        EXPECT_STREQ("A", a.revision);
        EXPECT_STREQ("D-1", a.drawing_number);
        EXPECT_STREQ("part", a.drawing_type);
        EXPECT_STREQ(c.contract, a.contract_name);
        EXPECT_STREQ(c.creator, a.creator_name);
        EXPECT_STREQ(c.owner, a.owner_name);
        EXPECT_EQ(c.year, a.year);
        EXPECT_EQ(c.month, a.month);
        EXPECT_EQ(c.day, a.day);
        EXPECT_EQ(c.attributeId, info->attributeInstanceId);
    }
}

// A field keeps 256 bytes. The 255 letters plus the two bytes of the last character make 257, so
// that character must go as a whole; cutting at 256 would leave its first byte behind.
TEST(ReadTitle, LongTextsAreCutOnACharacterBoundary) {
    // 255 bytes, then a double-byte character that would end at byte 257.
    const std::string organization = std::string(255, 'o') + "\\X2\\3042\\X0\\";
    Loaded l;
    LoadLines(l, std::string(kTitled) + "#160=ORGANIZATION_ROLE('owner');\n#170=ORGANIZATION($,'" + organization +
                     "',' ');\n#180=DRAUGHTING_ORGANIZATION_ASSIGNMENT(#170,#160,(#60));\n");
    const auto recorded = Recorded();
    ASSERT_EQ(1u, recorded.size());
    EXPECT_EQ(-31041, recorded[0].first);
    // The record names the instance that holds the long text, not the assignment that brings it
    // into the block.
    EXPECT_EQ("ORGANIZATION", recorded[0].second);
    const tagATTRIBUTEINFO* info = l.tables.FindAttributeInfo(60);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(std::string(255, 'o'), info->attribute.owner_name);
}

TEST(ReadTitle, WithoutATitleTheBlockIsEmpty) {
    Loaded l;
    // The first size has an unset second reference. The other two share #50 but pair it with
    // different ids, so the lookup has to choose between 60 and 70.
    LoadLines(l, "#20=PRESENTATION_SIZE(#30,$);\n#40=PRESENTATION_SIZE(#50,#60);\n#45=PRESENTATION_SIZE(#50,#70);\n");
    l.tables.SetTitleID(60);
    EXPECT_EQ(-1, l.tables.GetAttributeID());
    ZTKF_ATTRIBUTE a;
    std::memset(&a, 0x55, sizeof a);
    l.tables.GetAttributeData(&a);
    ZTKF_ATTRIBUTE zero{};
    EXPECT_TRUE(SameBlock(zero, a));
    // The block comparison stops at the first zero of each text, so the last byte of the last text
    // is checked on its own: the filler must be gone to the end of the field.
    EXPECT_EQ('\0', a.owner_name[256]);
    // A null target must be accepted without a crash; there is no result to check.
    l.tables.GetAttributeData(nullptr);
    EXPECT_EQ(-1, l.tables.FindPresentationSize(30));  // its size is no reference: not kept
    EXPECT_EQ(60, l.tables.FindPresentationSize(50));  // the first pair of the representation
}
