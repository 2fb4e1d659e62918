// What a file provokes in records stays bounded: long texts are cut in messages and names, and
// only the newest records stay pending, while the log keeps every one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/errors.h"
#include "base/process_state.h"
#include "support/test_support.h"
#include "ztk_ap202.h"

using ztktest::PopAll;
using ztktest::ReadLog;
using ztktest::WriteFile;

namespace {

const char kHeader[] =
    "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('TALVEK level2 AP202_mode'),'2;1');\r\n"
    "FILE_NAME('b.stp','2024-03-07T09:05:03',(''),(''),'TALVEK_API_Ver3.20','','');\r\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
const char kTrailer[] = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

int OpenRead(const std::string& file) {
    static char name[260];
    std::snprintf(name, sizeof name, "%s", file.c_str());
    char texts[4][257];
    return ZTKopen_AP202(name, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]);
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
    return n;
}

}  // namespace

TEST(BoundedRecords, MegabyteNamesGiveBoundedNamesAndMessages) {
    const std::size_t bound = ztk::kZTKMaxValueBytes;
    const std::string mb(1 << 20, 'a');
    // A colour name the table does not know, and an entity name the schema does not know; the
    // double-byte character in the colour name would straddle the bound.
    const std::string colour = std::string(bound - 1, 'c') + "\\X2\\3042\\X0\\" + mb;
    WriteFile("big.stp", std::string(kHeader) + "#10=DRAUGHTING_PRE_DEFINED_COLOUR('" + colour + "');\r\n" +
                             "#20=X" + mb + "('');\r\n" + kTrailer);
    ASSERT_EQ(OpenRead("big.stp"), 0);
    auto all = PopAll();
    ASSERT_FALSE(all.empty());
    bool colourSeen = false, entitySeen = false;
    for (const auto& p : all) {
        EXPECT_LE(p.name.size(), bound) << p.code;
        EXPECT_LT(p.message.size(), 1000u) << p.code;
        if (p.message.find("<" + std::string(bound - 1, 'c') + ">") != std::string::npos) colourSeen = true;
        if (p.message.find("<X" + std::string(bound - 1, 'a') + ">") != std::string::npos) {
            entitySeen = true;
            EXPECT_EQ(p.name, "X" + std::string(bound - 1, 'a'));
        }
    }
    EXPECT_TRUE(colourSeen);
    EXPECT_TRUE(entitySeen);
    std::istringstream log(ReadLog());
    int lines = 0;
    for (std::string line; std::getline(log, line); ++lines) EXPECT_LT(line.size(), 1400u);
    EXPECT_EQ(lines, static_cast<int>(all.size()));
    EXPECT_EQ(ZTKclose_AP202(), 0);
}

TEST(BoundedRecords, PendingRecordsKeepTheNewestAndTheLogKeepsAll) {
    // Every point is unreferenced: one record each, more than stay pending.
    const int extra = 25;
    const int points = static_cast<int>(ztk::kZTKMaxPendingRecords) + extra;
    std::string file = kHeader;
    for (int i = 1; i <= points; ++i) file += "#" + std::to_string(i * 10) + "=CARTESIAN_POINT('',(0.,0.));\r\n";
    WriteFile("points.stp", file + kTrailer);
    ASSERT_EQ(OpenRead("points.stp"), 0);
    EXPECT_EQ(ztk::ZTKProcess().errors.size(), ztk::kZTKMaxPendingRecords);
    auto all = PopAll();
    ASSERT_EQ(all.size(), ztk::kZTKMaxPendingRecords);
    EXPECT_EQ(all.front().code, 57001);
    EXPECT_NE(all.front().message.find("<#" + std::to_string(points * 10) + ">"), std::string::npos);
    // The oldest kept is the first one past those that gave way.
    EXPECT_NE(all.back().message.find("<#" + std::to_string((extra + 1) * 10) + ">"), std::string::npos);
    const std::string log = ReadLog();
    EXPECT_EQ(CountOf(log, " : 57001 : "), static_cast<std::size_t>(points));
    EXPECT_NE(log.find("<#10>"), std::string::npos);
    EXPECT_EQ(ZTKclose_AP202(), 0);
}
