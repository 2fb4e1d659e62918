// Other forms of one Part 21 file, as other writers produce them, and everything that reading a
// file hands out, as one text to compare.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "handout/feature_kinds.h"
#include "support/test_support.h"
#include "ztk_ap202.h"

namespace fileforms {

// One token of a Part 21 text: a string (with its quotes), a binary in double quotes, a comment,
// one punctuation character or a run of other bytes; the spaces between tokens are not kept.
inline std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> out;
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto punct = [](char c) { return c == '(' || c == ')' || c == ',' || c == ';' || c == '='; };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        std::size_t end = i + 1;
        if (space(c)) {
            ++i;
            continue;
        }
        if (c == '\'') {
            // A doubled quote stays inside the string.
            while (end < text.size() && (text[end] != '\'' || (end + 1 < text.size() && text[end + 1] == '\''))) {
                end += text[end] == '\'' ? 2 : 1;
            }
            ++end;
        } else if (c == '"') {
            const std::size_t close = text.find('"', end);
            end = close == std::string::npos ? text.size() : close + 1;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t close = text.find("*/", i + 2);
            end = close == std::string::npos ? text.size() : close + 2;
        } else if (!punct(c)) {
            while (end < text.size() && !space(text[end]) && !punct(text[end]) && text[end] != '\'' &&
                   text[end] != '"') {
                ++end;
            }
        }
        if (end > text.size()) end = text.size();  // an unclosed string
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// The file with blanks, tabs and line breaks (CR LF, LF and CR) between every two tokens.
inline std::string Spaced(const std::string& text) {
    static const char* const kSpaces[] = {" ", "\r\n", "  \t", "\n ", " \r ", "\r\n\r\n\t"};
    std::string out;
    std::size_t k = 0;
    for (const std::string& t : Tokens(text)) {
        out += t;
        out += kSpaces[k++ % (sizeof kSpaces / sizeof *kSpaces)];
    }
    return out;
}

// The file with its data section on one line: the line ends after "DATA;" and up to the end are
// removed.
inline std::string OneLine(const std::string& text) {
    const std::size_t data = text.find("DATA;");
    std::string out = text.substr(0, data);
    for (std::size_t i = data; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') out += text[i];
    }
    return out;
}

// The file with every CR LF turned into a CR alone.
inline std::string CrOnly(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\n' && i > 0 && text[i - 1] == '\r')) out += text[i];
    }
    return out;
}

inline void Hex(std::string& out, const void* data, std::size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[p[i] >> 4];
        out += kDigits[p[i] & 15];
    }
}

// The pending records, oldest first, as lines; they are taken out.
inline void Records(std::string& out) {
    const std::vector<ztktest::Popped> popped = ztktest::PopAll();
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) {
        out += "  record " + std::to_string(it->code) + " [" + it->name + "] " + it->message + "\n";
    }
}

// A feature structure's bytes, its array members by their elements (the array objects hold
// addresses).
inline void FeatureBytes(std::string& out, const char* type, const void* data) {
    const ztk::ZTKFeatureKind* kind = ztk::ZTKFindFeatureKind(type);
    if (!kind) {
        out += "?";
        return;
    }
    if (!kind->list) {
        Hex(out, data, kind->size);
        return;
    }
    const char* base = static_cast<const char*>(data);
    Hex(out, base + kind->list->countOffset, sizeof(int));
    for (int r = 0; r < kind->list->runCount; ++r) {
        out += ' ';
        Hex(out, base + kind->list->runs[r].arrayOffset, kind->list->runs[r].length);
    }
    for (int m = 0; m < kind->list->memberCount; ++m) {
        const ztk::ZTKListMember& member = kind->list->members[m];
        int count = 0;
        const void* elements = member.elements(base + member.arrayOffset, &count);
        out += " [";
        if (elements && count > 0) Hex(out, elements, member.elementSize * static_cast<std::size_t>(count));
        out += "]";
    }
}

// Everything that opening `path` for reading hands out: the open's result and header texts, every
// table element, every assembly with every feature (results, end flags and structure bytes), and
// the records pending after each call, in order.
inline std::string ReadAll(const char* path) {
    std::string out;
    char file[260];
    std::snprintf(file, sizeof file, "%s", path);
    char texts[4][257] = {};
    const int opened = ZTKopen_AP202(file, 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]);
    out += "open " + std::to_string(opened) + " [" + texts[0] + "][" + texts[1] + "][" + texts[2] + "][" +
           texts[3] + "]\n";
    Records(out);
    if (opened != 0) return out;
    const std::size_t tableSizes[] = {sizeof(ZTKT_LAYER),           sizeof(ZTKT_PREDEF_COLOUR),
                                      sizeof(ZTKT_USER_COLOUR),     sizeof(ZTKT_PREDEF_LINETYPE),
                                      sizeof(ZTKT_USER_LINETYPE),   sizeof(ZTKT_LINE_WIDTH),
                                      sizeof(ZTKT_TEXT_FONT)};
    for (int type = 1; type <= 7; ++type) {
        for (int i = 0; i < 300; ++i) {
            alignas(8) unsigned char element[sizeof(ZTKT_USER_LINETYPE) + sizeof(ZTKT_TEXT_FONT)] = {};
            int end = -7;
            const int r = ZTKread_table_AP202(type, element, &end);
            out += "table " + std::to_string(type) + " " + std::to_string(r) + " end " + std::to_string(end) + " ";
            Hex(out, element, tableSizes[type - 1]);
            out += "\n";
            Records(out);
            if (r < 0 || end) break;
        }
    }
    const std::size_t assemblySizes[] = {sizeof(ZTKA_SHEET), sizeof(ZTKA_SFIG_ORG), sizeof(ZTKA_COMPOSITE_CURVE_ORG)};
    for (int type : {1, 3, 2}) {
        for (int a = 0; a < 50; ++a) {
            void* assembly = nullptr;
            int end = -7;
            const int r = ZTKread_assembly_name_AP202(type, assembly, &end);
            out += "assembly " + std::to_string(type) + " " + std::to_string(r) + " end " + std::to_string(end) + " ";
            if (assembly) {
                Hex(out, assembly, assemblySizes[type - 1]);
                ZTKdelete_assembly_AP202(type, assembly);
            }
            out += "\n";
            Records(out);
            if (r < 0) break;
            for (int f = 0; f < 500; ++f) {
                char feature[64] = "";
                void* data = nullptr;
                int last = -7;
                const int k = ZTKread_next_feature_AP202(feature, data, &last);
                out += "  feature " + std::string(feature) + " " + std::to_string(k) + " end " + std::to_string(last) +
                       " ";
                if (data) {
                    FeatureBytes(out, feature, data);
                    ZTKdelete_feature_AP202(feature, data);
                }
                out += "\n";
                Records(out);
                if (k < 0 || last) break;
            }
            if (end) break;
        }
    }
    out += "close " + std::to_string(ZTKclose_AP202()) + "\n";
    return out;
}

}  // namespace fileforms
