// Runs every test in a fresh temporary directory of its own, so that the log and the files a
// test writes never meet those of another test, whether CTest runs each test in a process of its
// own or the program runs them all in one. After each test the library's process-wide state is
// reset, as a new process would find it, and so is TMPDIR, which some tests point elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "session/process_reset.h"
#include "support/test_support.h"

namespace {

class FreshStatePerTest : public ::testing::EmptyTestEventListener {
public:
    FreshStatePerTest() {
        const char* tmp = std::getenv("TMPDIR");
        hadTmp_ = tmp != nullptr;
        if (tmp) tmp_ = tmp;
    }

private:
    void OnTestStart(const ::testing::TestInfo&) override { ztktest::EnterFreshDirectory(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        ztk::ZTKResetProcessState();
        if (hadTmp_) {
            setenv("TMPDIR", tmp_.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        ztktest::LeaveFreshDirectory();
    }

    bool hadTmp_ = false;
    std::string tmp_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest);
    return RUN_ALL_TESTS();
}
