// Replays the fuzz corpus through the whole read path: every file that opens hands out its
// tables, assemblies and features, or refuses them cleanly; and the read-mapping seeds, cut and
// with bytes changed, do the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "p21/file_forms.h"
#include "read_everything.h"
#include "support/test_support.h"
#include "ztk_ap202.h"

namespace {

int ReadEverything(const std::string& bytes) {
    ztktest::WriteFile("input.stp", bytes);
    return std::max(0, ztkfuzz::ReadEverything("input.stp"));
}

std::vector<std::filesystem::path> Corpus(const std::string& prefix) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ZTK_SOURCE_DIR "/fuzz/corpus")) {
        if (entry.is_regular_file() && entry.path().filename().string().rfind(prefix, 0) == 0) {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(ReadCorpus, EveryFileReadsThroughOrFailsCleanly) {
    int files = 0;
    for (const auto& path : Corpus("")) {
        SCOPED_TRACE(path.filename().string());
        ReadEverything(ztktest::ReadFile(path.string()));
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(ReadCorpus, WrittenSeedsHandOutFeatures) {
    EXPECT_GT(ReadEverything(ztktest::ReadFile(ZTK_SOURCE_DIR "/fuzz/corpus/readmap_written_curves.stp")), 5);
    EXPECT_GT(ReadEverything(ztktest::ReadFile(ZTK_SOURCE_DIR "/fuzz/corpus/readmap_written_annotations.stp")), 5);
}

// The written seeds in the forms of other writers (spaced out, data on one line, CR line ends)
// hand out exactly what their originals do.
TEST(ReadCorpus, OtherFormsOfTheWrittenSeedsReadLikeThem) {
    for (const char* seed : {"readmap_written_annotations", "readmap_written_curves"}) {
        const std::string dir = ZTK_SOURCE_DIR "/fuzz/corpus/";
        ztktest::WriteFile("seed.stp", ztktest::ReadFile(dir + seed + ".stp"));
        const std::string expected = fileforms::ReadAll("seed.stp");
        ASSERT_EQ(expected.rfind("open 0 ", 0), 0u);
        for (const char* form : {"_spaced", "_one_line", "_cr"}) {
            SCOPED_TRACE(std::string(seed) + form);
            ztktest::WriteFile("copy.stp", ztktest::ReadFile(dir + seed + form + ".stp"));
            EXPECT_EQ(fileforms::ReadAll("copy.stp"), expected);
        }
    }
}

// Cuts each seed at many places and changes single bytes into characters that break references,
// numbers and lists; no change may crash or hang the read.
TEST(ReadCorpus, DamagedSeedsReadThroughOrFailCleanly) {
    const char replacements[] = {'$', '#', '(', ')', ',', '\'', '9', '-'};
    for (const auto& path : Corpus("readmap_")) {
        SCOPED_TRACE(path.filename().string());
        const std::string seed = ztktest::ReadFile(path.string());
        const std::size_t data = seed.find("DATA");
        ASSERT_NE(data, std::string::npos);
        const std::size_t step = std::max<std::size_t>(1, (seed.size() - data) / 40);
        for (std::size_t at = data + 6, k = 0; at < seed.size(); at += step, ++k) {
            std::string changed = seed;
            changed[at] = replacements[k % sizeof replacements];
            ReadEverything(changed);
            ReadEverything(seed.substr(0, at) + "\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n");
        }
    }
}

}  // namespace
