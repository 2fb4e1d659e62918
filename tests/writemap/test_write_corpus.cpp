// Replays the corpus of the write-side fuzz target: every input is written as a drawing, read
// back, and everything its write calls accepted comes back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "write_readback.h"

TEST(WriteCorpus, EveryInputReadsBackWhatWasWritten) {
    int files = 0, compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZTK_SOURCE_DIR "/fuzz/corpus_write_readback")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = ztktest::ReadFile(entry.path().string());
        ztkfuzz::WriteReadBack run;
        EXPECT_EQ(run.Run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "");
        compared += run.compared;
    }
    EXPECT_GT(files, 0);
    // The seeds reach the comparison with features of many kinds, not only refused calls.
    EXPECT_GT(compared, 10);
}
