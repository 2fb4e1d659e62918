// Helpers shared by the load tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace ztkloadtest {

// Points the temporary directory at a directory of the test's own, so that the work files made
// there can be counted; returns it.
inline std::string PrivateTempDir() {
    std::string dir = ztktest::FreshDirectory() + "/tmp";
    std::filesystem::create_directories(dir);
    setenv("TMPDIR", dir.c_str(), 1);
    return dir;
}

}  // namespace ztkloadtest
