// Small helpers shared by the tests.
#pragma once

#include <string>
#include <vector>

namespace ztktest {

// Makes a new temporary directory and makes it the current one; LeaveFreshDirectory removes it.
void EnterFreshDirectory();
void LeaveFreshDirectory();
// The directory made by EnterFreshDirectory.
const std::string& FreshDirectory();

// The whole content of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);
// Writes bytes to a file as they are.
void WriteFile(const std::string& path, const std::string& bytes);
// The content of "outAP202.log".
std::string ReadLog();

// One record taken out with ZTKPopMsg_AP202.
struct Popped {
    int result;
    int code;
    std::string name;
    std::string message;
};
Popped Pop();
// Takes out every pending record, newest first.
std::vector<Popped> PopAll();

// A UTF-8 text converted to CP932 (through iconv, which agrees with the Windows code page).
std::string Cp932(const std::string& utf8);

}  // namespace ztktest
