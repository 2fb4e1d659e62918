/*
 * Gives a test a scratch directory to work in and turns files and the library's pending messages
 * into strings it can compare. Entering makes the directory current and keeps its path in one
 * shared string, which leaving uses to delete it. Relative names, such as that of the log, resolve
 * there, so entering must come first.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ztk_ap202.h"

namespace ztktest {

namespace {
std::string g_dir;
}

void EnterFreshDirectory() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ztk_test_XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer ending in
    // zero.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_dir = buf.data();
    if (chdir(g_dir.c_str()) != 0) std::abort();
}

void LeaveFreshDirectory() {
    if (g_dir.empty()) return;
    std::error_code ec;
    // Steps out before the removal, and restores the owner's rights in case a test took them away.
    // Errors land in ec and are ignored.
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::permissions(g_dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(g_dir, ec);
}

const std::string& FreshDirectory() { return g_dir; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadLog() { return ReadFile("outAP202.log"); }

Popped Pop() {
    char* name = nullptr;
    char* message = nullptr;
    int code = 0;
    Popped p{};
    p.result = ZTKPopMsg_AP202(name, &code, message);
    p.code = code;
    p.name = name ? name : "";
    p.message = message ? message : "";
    return p;
}

std::vector<Popped> PopAll() {
    std::vector<Popped> all;
    // The bound ends the loop even if result 1, the sign of an empty list, never comes.
    for (int i = 0; i < 100000; ++i) {
        Popped p = Pop();
        if (p.result == 1) break;
        all.push_back(p);
    }
    return all;
}

std::string Cp932(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
    std::string in = utf8;
    std::string out(in.size() * 2 + 16, '\0');
    char* ip = in.data();
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    // ol is the space left over: a 3-byte kana gets 22 bytes, leaves 20 and yields 2.
    out.resize(out.size() - ol);
    return out;
}

}  // namespace ztktest
