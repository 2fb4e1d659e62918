// Helpers of the tests of single features written through the exports: caller structures with
// point lists, and the instance lines that a feature left in a file's data section.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "writemap/write_fixture.h"
#include "ztk_ap202.h"

namespace writetest {

// Fills a caller's coordinate arrays with the points and returns their count.
inline int FillPoints(ZTKDoubleArray& x, ZTKDoubleArray& y, std::initializer_list<std::pair<double, double>> points) {
    for (const auto& [px, py] : points) {
        x.Add(px);
        y.Add(py);
    }
    return static_cast<int>(points.size());
}

inline ZTKF_POLYLINE Polyline(std::initializer_list<std::pair<double, double>> points) {
    ZTKF_POLYLINE p{};
    p.style = Style();
    p.number = FillPoints(p.x, p.y, points);
    return p;
}

inline ZTKF_SPLINE Spline(int openClose, std::initializer_list<std::pair<double, double>> points) {
    ZTKF_SPLINE s{};
    s.style = Style();
    s.open_close = openClose;
    s.number = FillPoints(s.x, s.y, points);
    return s;
}

// The lines of a data section from the line of instance `firstId` up to the line before the
// first line that holds `end` ("" when either is missing).
inline std::string LinesFrom(const std::string& data, int firstId, const std::string& end = "=DRAWING_DEFINITION(") {
    const std::string start = "#" + std::to_string(firstId) + "=";
    std::size_t from = 0;
    if (data.compare(0, start.size(), start) != 0) {
        from = data.find("\n" + start);
        if (from == std::string::npos) return std::string();
        ++from;
    }
    const std::size_t at = data.find(end, from);
    if (at == std::string::npos) return std::string();
    const std::size_t to = data.rfind('\n', at);
    return to == std::string::npos || to < from ? std::string() : data.substr(from, to + 1 - from);
}

// Opens a sheet as the first assembly and writes one feature into it: the feature's result.
inline int WriteOnSheet(const char* typeName, void* feature) {
    ZTKA_SHEET sheet = Sheet("S1");
    EXPECT_EQ(Assembly(1, &sheet), 1);
    return Feature(typeName, feature);
}

// Writes one feature on the sheet of a file with the usual tables and closes: the feature must
// return its styled item, leave exactly `lines` from #50 on, and be the one member of its layer.
inline void ExpectAloneOnSheet(const char* typeName, void* feature, int styledItem, const std::string& lines) {
    OpenWithTables();
    EXPECT_EQ(WriteOnSheet(typeName, feature), styledItem);
    ASSERT_EQ(ZTKclose_AP202(), 0);
    const std::string data = DataSection();
    EXPECT_EQ(LinesFrom(data, 50), lines);
    EXPECT_NE(data.find("=PRESENTATION_LAYER_ASSIGNMENT('BASE',' ',(#" + std::to_string(styledItem) + "));"),
              std::string::npos);
}

// The occurrence lines of a complex styled item.
inline std::string Occurrence(int id, std::initializer_list<const char*> partials, const std::string& name,
                              const std::string& styledItem) {
    std::string text = "#" + std::to_string(id) + "=(\n";
    for (const char* p : partials) text += std::string(p) + "()\n";
    return text + "REPRESENTATION_ITEM(" + name + ")\nSTYLED_ITEM(" + styledItem + ")\n);\n";
}

// The partial entities of a caller's curve.
inline std::initializer_list<const char*> CurvePartials() {
    static const std::initializer_list<const char*> partials = {
        "ANNOTATION_CURVE_OCCURRENCE", "ANNOTATION_OCCURRENCE", "DRAUGHTING_ANNOTATION_OCCURRENCE",
        "GEOMETRIC_REPRESENTATION_ITEM"};
    return partials;
}

}  // namespace writetest
