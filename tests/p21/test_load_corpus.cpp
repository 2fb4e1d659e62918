// Replays the fuzz corpus (seeds and past findings) through the open for reading: every file
// opens or fails cleanly, and no work file is left behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/errors.h"
#include "p21/test_load_support.h"
#include "ztk_ap202.h"

TEST(LoadCorpus, EveryFileOpensOrFailsCleanly) {
    std::string tmp = ztkloadtest::PrivateTempDir();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZTK_SOURCE_DIR "/fuzz/corpus")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        std::filesystem::copy_file(entry.path(), "input.stp", std::filesystem::copy_options::overwrite_existing);
        char name[] = "input.stp";
        char texts[4][257];
        int r = ZTKopen_AP202(name, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]);
        if (r == 0) {
            EXPECT_EQ(ZTKclose_AP202(), 0);
        }
        ztk::ZTKClearErrorList();
        EXPECT_TRUE(std::filesystem::is_empty(tmp));
    }
    EXPECT_GT(files, 0);
}
