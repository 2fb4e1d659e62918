// Helpers of the write-path tests: structures with the usual style codes, a file opened for
// writing with the usual tables, and the data section of a written file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "support/test_support.h"
#include "ztk_ap202.h"

namespace writetest {

// The style codes that the usual tables give: colour "black" 1, line type "continuous" 1,
// width 0.35 code 4, layer "BASE" 1.
inline ZTKStyleCodes Style(int layer = 1) { return ZTKStyleCodes{layer, 1, 1, 4}; }

inline ZTKF_LINE Line(double x1, double y1, double x2, double y2, int layer = 1) {
    return ZTKF_LINE{Style(layer), x1, y1, x2, y2};
}
inline ZTKF_CIRCLE Circle(double cx, double cy, double r) { return ZTKF_CIRCLE{Style(), cx, cy, r}; }
inline ZTKF_ARC Arc(double cx, double cy, double r, int direction, double a1, double a2) {
    return ZTKF_ARC{Style(), cx, cy, r, direction, a1, a2};
}
inline ZTKF_ELLIPSE Ellipse(double cx, double cy, double rx, double ry, double rotation) {
    return ZTKF_ELLIPSE{Style(), cx, cy, rx, ry, rotation};
}
inline ZTKF_ELLIPSE_ARC EllipseArc(double cx, double cy, double rx, double ry, int direction, double rotation,
                                   double a1, double a2) {
    return ZTKF_ELLIPSE_ARC{Style(), cx, cy, rx, ry, direction, rotation, a1, a2};
}
inline ZTKA_SHEET Sheet(const char* name, int size = 3, int orientation = 1, int width = 0, int height = 0) {
    ZTKA_SHEET s{};
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.sheet_size = size;
    s.orientation = orientation;
    s.width = width;
    s.height = height;
    return s;
}
inline ZTKA_SFIG_ORG Subfigure(const char* name, int kind) {
    ZTKA_SFIG_ORG s{};
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.kind = kind;
    return s;
}
inline ZTKA_COMPOSITE_CURVE_ORG CompositeCurve(int flag) { return ZTKA_COMPOSITE_CURVE_ORG{1, 1, 4, flag}; }

inline int Feature(const char* type, void* data) {
    char name[64];
    std::snprintf(name, sizeof name, "%s", type);
    return ZTKwrite_next_feature_AP202(name, data);
}
inline int Assembly(int type, void* data) { return ZTKwrite_assembly_name_AP202(type, data); }

// Opens `path` for writing (level 2, AP202 mode, tolerances 0.01 unless tolerance 1 is given)
// and writes the usual tables.
inline void OpenWithTables(const char* path = "w.p21", double tolerance1 = 0.01) {
    char file[260];
    std::snprintf(file, sizeof file, "%s", path);
    char empty[4][257] = {};
    ASSERT_EQ(ZTKopen_AP202(file, 1, tolerance1, 0.01, 0.01, 2, 2, empty[0], empty[1], empty[2], empty[3]), 0);
    ZTKT_PREDEF_COLOUR colour{};
    std::snprintf(colour.name, sizeof colour.name, "black");
    ASSERT_EQ(ZTKwrite_table_AP202(2, &colour), 1);
    ZTKT_PREDEF_LINETYPE type{};
    std::snprintf(type.name, sizeof type.name, "continuous");
    ASSERT_EQ(ZTKwrite_table_AP202(4, &type), 1);
    ZTKT_LINE_WIDTH width{0.35};
    ASSERT_EQ(ZTKwrite_table_AP202(6, &width), 4);
    ZTKT_LAYER layer{};
    std::snprintf(layer.name, sizeof layer.name, "BASE");
    layer.flag = 1;
    ASSERT_EQ(ZTKwrite_table_AP202(1, &layer), 1);
}

// The data section of a written file, from the line after "DATA;" to the end, with '\n' line
// ends; every line end on disk must be "\r\n".
inline std::string DataSection(const char* path = "w.p21") {
    const std::string bytes = ztktest::ReadFile(path);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) ADD_FAILURE() << "bare line feed at byte " << i;
        text += bytes[i];
    }
    const std::size_t data = text.find("\nDATA;\n");
    return data == std::string::npos ? std::string() : text.substr(data + 7);
}

// A golden data section of tests/data/writemap.
inline std::string Golden(const char* name) {
    return ztktest::ReadFile(std::string(ZTK_TEST_DATA_DIR) + "/writemap/" + name);
}

}  // namespace writetest
