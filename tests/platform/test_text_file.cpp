// The output text file: CR LF line ends wherever a line feed falls against the blocks that go to
// the disk, and the moment a lost byte is reported.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_file.h"
#include "support/test_support.h"

namespace {

using ztk::kZTKTextOutBufferSize;
using ztk::ZTKFileError;
using ztk::ZTKTextOutFile;

std::string WithCRLF(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(TextOutFile, LineFeedsBecomeCRLFAcrossBlockEdges) {
    // Line feeds on and next to each edge of the first blocks, in the text and in the bytes on
    // disk (which run ahead by one byte per line feed), and runs longer than a block.
    std::string text(3 * kZTKTextOutBufferSize + 123, 'x');
    for (std::size_t edge : {kZTKTextOutBufferSize, 2 * kZTKTextOutBufferSize}) {
        for (std::size_t at : {edge - 2, edge - 1, edge, edge + 1}) text[at] = '\n';
    }
    text[0] = '\n';
    text.back() = '\n';
    const std::string expected = WithCRLF(text);

    struct Way {
        const char* what;
        std::size_t piece;
    };
    for (const Way way : {Way{"whole", text.size()}, Way{"by 1", 1}, Way{"by 7", 7}, Way{"by 4096", 4096},
                          Way{"by a block and one", kZTKTextOutBufferSize + 1}}) {
        ZTKTextOutFile file;
        ASSERT_EQ(file.Open("out.txt"), ZTKFileError::None);
        for (std::size_t at = 0; at < text.size(); at += way.piece) {
            ASSERT_TRUE(file.Write(text.data() + at, std::min(way.piece, text.size() - at))) << way.what;
        }
        ASSERT_TRUE(file.Close()) << way.what;
        EXPECT_TRUE(ztktest::ReadFile("out.txt") == expected) << way.what;
    }
}

TEST(TextOutFile, FlushSendsWhatWasWritten) {
    ZTKTextOutFile file;
    ASSERT_EQ(file.Open("out.txt"), ZTKFileError::None);
    ASSERT_TRUE(file.Write("a\nb", 3));
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(ztktest::ReadFile("out.txt"), "a\r\nb");
    ASSERT_TRUE(file.Write(std::string("\n")));
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ztktest::ReadFile("out.txt"), "a\r\nb\r\n");
}

TEST(TextOutFile, FilesOneAfterAnotherAndSideBySideKeepTheirOwnBytes) {
    // The buffer of a closed file serves the next one; two open files (an output file and the
    // log) each keep their own.
    ZTKTextOutFile first, second;
    ASSERT_EQ(first.Open("a.txt"), ZTKFileError::None);
    ASSERT_EQ(second.Open("b.txt"), ZTKFileError::None);
    ASSERT_TRUE(first.Write("a1\n", 3));
    ASSERT_TRUE(second.Write("b1\n", 3));
    ASSERT_TRUE(first.Close());
    ZTKTextOutFile third;
    ASSERT_EQ(third.Open("c.txt"), ZTKFileError::None);
    ASSERT_TRUE(third.Write("c1\n", 3));
    ASSERT_TRUE(second.Write("b2\n", 3));
    ASSERT_TRUE(second.Close());
    ASSERT_TRUE(third.Close());
    // A closed file opened again starts empty.
    ASSERT_EQ(first.Open("a.txt"), ZTKFileError::None);
    ASSERT_TRUE(first.Write("a2", 2));
    ASSERT_TRUE(first.Close());
    EXPECT_EQ(ztktest::ReadFile("a.txt"), "a2");
    EXPECT_EQ(ztktest::ReadFile("b.txt"), "b1\r\nb2\r\n");
    EXPECT_EQ(ztktest::ReadFile("c.txt"), "c1\r\n");
}

TEST(TextOutFile, LostBytesShowWhenTheirBlockGoesOut) {
    // A short text waits in the buffer: the loss shows at Flush, and every later call fails.
    {
        ZTKTextOutFile file;
        ASSERT_EQ(file.Open("/dev/full"), ZTKFileError::None);
        EXPECT_TRUE(file.Write("#20=X();\n", 9));
        EXPECT_FALSE(file.Flush());
        EXPECT_TRUE(file.failed());
        EXPECT_FALSE(file.Write("y", 1));
        EXPECT_FALSE(file.Close());
    }
    // A text longer than a block reaches the device within the call that writes it.
    {
        ZTKTextOutFile file;
        ASSERT_EQ(file.Open("/dev/full"), ZTKFileError::None);
        const std::string text(kZTKTextOutBufferSize + 10, 'z');
        EXPECT_FALSE(file.Write(text));
        EXPECT_FALSE(file.Close());
    }
}

}  // namespace
