// The message table: its texts in CP932 and the formatting of values. That each recorder gets
// values of the kinds of its code's placeholders is checked when the library compiles (see
// compile_checks/message_kinds.cpp).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "base/errors.h"
#include "base/process_state.h"
#include "base/status.h"
#include "support/test_support.h"

using ztk::ZTKMsgValue;

namespace {

struct ReadableEntry {
    int code;
    std::string utf8;
};

std::vector<ReadableEntry> ReadableList() {
    std::ifstream in(std::string(ZTK_SOURCE_DIR) + "/tools/messages.txt");
    std::vector<ReadableEntry> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // code TAB name TAB text
        auto tab = line.find('\t');
        std::string text = line.substr(line.find('\t', tab + 1) + 1);
        for (auto p = text.find("\\n"); p != std::string::npos; p = text.find("\\n")) text.replace(p, 2, "\n");
        rows.push_back({std::stoi(line.substr(0, tab)), text});
    }
    return rows;
}

}  // namespace

TEST(MessageTable, HoldsEveryCodeOnceAsCp932OfTheReadableList) {
    auto rows = ReadableList();
    ASSERT_EQ(rows.size(), 150u);
    ASSERT_EQ(ztk::ZTKMessageCount(), 150);
    std::set<int> seen;
    for (const auto& row : rows) {
        EXPECT_TRUE(seen.insert(row.code).second) << row.code;
        const char* text = ztk::ZTKMessageText(row.code);
        ASSERT_NE(text, nullptr) << row.code;
        EXPECT_EQ(std::string(text), ztktest::Cp932(row.utf8)) << row.code;
    }
    EXPECT_EQ(ztk::ZTKMessageText(-99999), nullptr);
}

TEST(MessageTable, InternalStatusesAreNoCodeACallerSees) {
    const int statuses[] = {ztk::status::kPastEnd, ztk::status::kNoKind, ztk::status::kNoRecord};
    EXPECT_EQ(std::set<int>(std::begin(statuses), std::end(statuses)).size(), 3u);
    for (int s : statuses) {
        EXPECT_LT(s, -1) << s;
        EXPECT_EQ(ztk::ZTKMessageText(s), nullptr) << s;
        for (int i = 0; i < ztk::ZTKMessageCount(); ++i) EXPECT_NE(ztk::ZTKMessageCodeAt(i), s);
    }
}

TEST(MessageTable, KnownBytes) {
    // 表 (0x95 0x5C) and the ideographic space (0x81 0x40) stand as Windows writes them.
    std::string t15 = ztk::ZTKMessageText(-20015);
    EXPECT_EQ(t15.substr(0, 4), "\x95\x5c\x8e\xa6");
    EXPECT_EQ(std::string(ztk::ZTKMessageText(-20015)), ztk::ZTKMessageText(-30009));
    std::string t28 = ztk::ZTKMessageText(-31028);
    EXPECT_NE(t28.find("\x81\x40"), std::string::npos);
    std::string t1 = ztk::ZTKMessageText(-10001);
    EXPECT_EQ(t1.back(), '\n');
    std::string t4 = ztk::ZTKMessageText(-30004);
    EXPECT_EQ(t4.back(), ' ');
}

TEST(MessageFormat, ValuesAndMismatches) {
    struct Case {
        const char* text;
        std::vector<ZTKMsgValue> values;
        std::string expected;
        bool match;
    };
    const Case cases[] = {
        {"<%d>", {2}, "<2>", true},
        {"<%lf>", {0.355}, "<0.355000>", true},
        {"<%s> <%d>", {"a", -5}, "<a> <-5>", true},
        {"#%d <%s>", {123, "LINE"}, "#123 <LINE>", true},
        {"100%%", {}, "100%", true},
        // A value of another kind is shown safely, never read as the wrong type.
        {"<%s>", {5}, "<5>", false},
        {"<%d>", {"x"}, "<x>", false},
        {"<%d>", {2.5}, "<2.500000>", false},
        {"<%d> <%d>", {1}, "<1> <>", false},
        {"<%d>", {1, 2}, "<1>", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ztk::ZTKFormatMessage(c.text, c.values), c.expected) << c.text;
        EXPECT_EQ(ztk::ZTKMessageValuesMatch(c.text, c.values), c.match) << c.text;
    }
}

TEST(MessageFormat, LongValuesAreCutOnACharacterBoundary) {
    const std::size_t bound = ztk::kZTKMaxValueBytes;
    const std::string kanji = "\x88\x9f";  // one double-byte character
    struct Case {
        std::string value;
        std::string kept;
    };
    const Case cases[] = {
        {std::string(bound, 'p'), std::string(bound, 'p')},
        {std::string(20000, 'p'), std::string(bound, 'p')},
        // A character that would end one byte past the bound is left out whole.
        {std::string(bound - 1, 'p') + kanji + "tail", std::string(bound - 1, 'p')},
        {std::string(bound - 2, 'p') + kanji + "tail", std::string(bound - 2, 'p') + kanji},
        // A trail byte that looks like ASCII is never taken for a character of its own.
        {std::string(bound - 3, 'p') + kanji + kanji, std::string(bound - 3, 'p') + kanji},
    };
    for (const auto& c : cases) {
        std::string out = ztk::ZTKFormatMessage(ztk::ZTKMessageText(-50006), {12, "E", c.value});
        EXPECT_NE(out.find("<" + c.kept + ">"), std::string::npos) << c.value.size();
    }
    // A name is bounded the same way.
    ztk::ZTKRecordNotice(ztk::msg::kImproperEntityName, std::string(bound + 10, 'N'), 5, std::string(300000, 'N'));
    ASSERT_EQ(ztk::ZTKProcess().errors.size(), 1u);
    EXPECT_EQ(ztk::ZTKProcess().errors.back()->name, std::string(bound, 'N'));
    ztk::ZTKClearErrorList();
}
