// Runs every test process in a fresh temporary directory of its own, so that the log and the
// files a test writes never meet those of another test running at the same time.
#include <gtest/gtest.h>

#include "support/test_support.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ztktest::EnterFreshDirectory();
    int r = RUN_ALL_TESTS();
    ztktest::LeaveFreshDirectory();
    return r;
}
