// Runs every test process in a fresh temporary directory of its own, so that the log and the
// files a test writes never meet those of another test running at the same time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/errors.h"
#include "support/test_support.h"

namespace {
void FailOnMismatch(int code, const char*) {
    ADD_FAILURE() << "recorded code " << code << " with values that do not match its message text";
}
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ztk::ZTKSetMessageMismatchHandler(FailOnMismatch);
    ztktest::EnterFreshDirectory();
    int r = RUN_ALL_TESTS();
    ztktest::LeaveFreshDirectory();
    return r;
}
