// Replays the fuzz corpus through the whole read road: every file that opens hands out its
// tables, assemblies and features, or refuses them cleanly; and the read-mapping seeds, cut and
// with bytes changed, do the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "support/test_support.h"
#include "ztk_ap202.h"

namespace {

// Opens the file, reads every table, every assembly of each type and every feature of each
// (bounded), frees what it got and closes. The number of features handed out.
int ReadEverything(const std::string& bytes) {
    ztktest::WriteFile("input.stp", bytes);
    char name[] = "input.stp";
    char texts[4][257];
    int features = 0;
    if (ZTKopen_AP202(name, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]) == 0) {
        for (int type = 1; type <= 7; ++type) {
            for (int i = 0; i < 300; ++i) {
                unsigned char element[400] = {};
                int end = 1;
                if (ZTKread_table_AP202(type, element, &end) < 0 || end) break;
            }
        }
        for (int type : {1, 3, 2}) {
            for (int a = 0; a < 50; ++a) {
                void* assembly = nullptr;
                int end = 1;
                const int r = ZTKread_assembly_name_AP202(type, assembly, &end);
                if (assembly) ZTKdelete_assembly_AP202(type, assembly);
                if (r < 0) break;
                for (int f = 0; f < 500; ++f) {
                    char feature[64] = "";
                    void* data = nullptr;
                    int last = 1;
                    const int k = ZTKread_next_feature_AP202(feature, data, &last);
                    if (data) {
                        ++features;
                        ZTKdelete_feature_AP202(feature, data);
                    }
                    if (k < 0 || last) break;
                }
                if (end || type == 1) break;
            }
        }
        ZTKclose_AP202();
    }
    ztk::ZTKClearErrorList();
    return features;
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

// Cuts each seed at many places and changes single bytes into characters that break references,
// numbers and lists; no change may crash or hang the read.
TEST(ReadCorpus, DamagedSeedsReadThroughOrFailCleanly) {
    const char replacements[] = {'$', '#', '(', ')', ',', '\'', '9', '-'};
    for (const auto& path : Corpus("readmap_")) {
        SCOPED_TRACE(path.filename().string());
        const std::string seed = ztktest::ReadFile(path.string());
        const std::size_t data = seed.find("DATA;");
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
