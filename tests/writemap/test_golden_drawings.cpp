// Drawings of every table type and every feature kind, in each open mode, compared byte for byte
// with files kept under tests/data/golden. The header's time stamp is the only part that differs
// from one run to the next; it is masked on both sides. ZTK_UPDATE_GOLDEN=1 rewrites the kept
// files from this build (only when a change of the written form is meant).
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "schema/every_kind_drawing.h"
#include "support/test_support.h"

namespace {

std::string MaskTimeStamp(const std::string& text) {
    static const std::regex stamp("'[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}'");
    return std::regex_replace(text, stamp, "'0000-00-00T00:00:00'", std::regex_constants::format_first_only);
}

void ExpectAsKept(const char* written, const char* kept) {
    const std::string actual = MaskTimeStamp(ztktest::ReadFile(written));
    const std::string path = std::string(ZTK_TEST_DATA_DIR) + "/golden/" + kept;
    const char* update = std::getenv("ZTK_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") ztktest::WriteFile(path, actual);
    const std::string expected = ztktest::ReadFile(path);
    ASSERT_FALSE(expected.empty()) << path;
    if (actual == expected) return;
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    const std::size_t from = at < 80 ? 0 : at - 80;
    ADD_FAILURE() << kept << " differs at byte " << at << " (sizes " << actual.size() << " and " << expected.size()
                  << ")\nwritten: " << actual.substr(from, 160) << "\nkept:    " << expected.substr(from, 160);
}

TEST(GoldenDrawings, EveryKindInEveryModeIsWrittenAsKept) {
    const struct {
        int mode;
        const char* file;
    } cases[] = {{0, "every_kind_mode0.stp"}, {1, "every_kind_mode1.stp"}, {2, "every_kind_mode2.stp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        everykind::WriteDrawing(c.file, c.mode);
        ExpectAsKept(c.file, c.file);
    }
}

}  // namespace
