// The string grammar of an exchange file, written here apart from the library's encoder so that
// tests can hold the encoder's output and whole written files against it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace p21test {

inline bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Length of a run of groups of `width` upper-case hexadecimal digits at body[at..] closed by
// "\X0\" (at least one group), or 0 when there is none.
inline std::size_t HexGroupsThenEnd(std::string_view body, std::size_t at, std::size_t width) {
    std::size_t i = at;
    while (body.size() - i >= width) {
        std::size_t k = 0;
        while (k < width && IsHexDigit(body[i + k])) ++k;
        if (k < width) break;
        i += width;
    }
    if (i == at || body.substr(i, 4) != "\\X0\\") return 0;
    return i + 4 - at;
}

// True when `body` (the characters between the quotes) is a valid string body: printable ASCII
// characters, doubled quotes and backslashes, and the control directives \S\c, \Pc\, \X\hh,
// \X2\ ... \X0\ and \X4\ ... \X0\ (each extended run holding at least one group).
inline bool IsStringBody(std::string_view body) {
    std::size_t i = 0;
    while (i < body.size()) {
        const char c = body[i];
        if (c < 0x20 || c > 0x7E) return false;
        if (c == '\'') {
            if (i + 1 >= body.size() || body[i + 1] != '\'') return false;
            i += 2;
        } else if (c != '\\') {
            ++i;
        } else if (body.substr(i, 2) == "\\\\") {
            i += 2;
        } else if (body.substr(i, 3) == "\\S\\" && i + 3 < body.size() && body[i + 3] >= 0x20 && body[i + 3] <= 0x7E) {
            i += 4;
        } else if (body.size() - i >= 4 && body[i + 1] == 'P' && body[i + 2] >= 'A' && body[i + 2] <= 'Z' &&
                   body[i + 3] == '\\') {
            i += 4;
        } else if (body.substr(i, 3) == "\\X\\" && body.size() - i >= 5 && IsHexDigit(body[i + 3]) &&
                   IsHexDigit(body[i + 4])) {
            i += 5;
        } else if (body.substr(i, 4) == "\\X2\\" || body.substr(i, 4) == "\\X4\\") {
            const std::size_t run = HexGroupsThenEnd(body, i + 4, body[i + 2] == '2' ? 4 : 8);
            if (!run) return false;
            i += 4 + run;
        } else {
            return false;
        }
    }
    return true;
}

// Every string of a written file, in file order. Outside strings a file holds printable ASCII,
// tabs and CR LF line ends only; `bad` gets a description of the first byte that breaks this or
// of a string left open.
inline std::vector<std::string> StringsOfFile(std::string_view file, std::string* bad) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < file.size()) {
        const char c = file[i];
        if (c == '\'') {
            std::size_t end = i + 1;
            while (end < file.size()) {
                if (file[end] == '\'' && (end + 1 == file.size() || file[end + 1] != '\'')) break;
                end += file[end] == '\'' ? 2 : 1;
            }
            if (end >= file.size()) {
                *bad = "string left open at byte " + std::to_string(i);
                return out;
            }
            out.emplace_back(file.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        const bool lineEnd = c == '\r' && i + 1 < file.size() && file[i + 1] == '\n';
        if (lineEnd) {
            i += 2;
            continue;
        }
        if ((c < 0x20 && c != '\t') || c > 0x7E) {
            if (bad->empty()) *bad = "byte " + std::to_string(static_cast<unsigned char>(c)) + " at " + std::to_string(i);
        }
        ++i;
    }
    return out;
}

}  // namespace p21test
