/*
 * Answers name, code and width lookups from three constant arrays. Searches by name walk the rows
 * from the top and stop at the first equal one, while lookups by code index the array directly at
 * code minus one. That makes row order part of the data: a row must sit at the position of its
 * code, and for widths the following row also decides whether a row wins. Nothing here is
 * modified, so calls need no set order.
 */
#include "tables/builtin_tables.h"

#include <cmath>
#include <cstring>

#include "base/kinds.h"

namespace ztk {

namespace {

constexpr ZTKDefaultRGBC kColours[] = {
    {1, "black", 0, 0, 0},          {2, "red", 255, 0, 0},
    {3, "green", 0, 255, 0},        {4, "blue", 0, 0, 255},
    {5, "yellow", 255, 252, 0},     {6, "magenta", 255, 0, 255},
    {7, "cyan", 0, 255, 255},       {8, "white", 255, 255, 255},
    {9, "deeppink", 192, 0, 128},   {10, "brown", 192, 128, 64},
    {11, "orange", 255, 128, 0},    {12, "lightgreen", 128, 192, 128},
    {13, "lightblue", 0, 128, 255}, {14, "lavender", 128, 64, 255},
    {15, "lightgray", 192, 192, 192}, {16, "darkgray", 128, 128, 128},
};

constexpr ZTKDefaultPreLineTypeC kLineTypes[] = {
    {"continuous", 1, "continuous"},
    {"dashed", 2, "dashed"},
    {"", 3, "dashed spaced"},
    {"", 4, "long dashed dotted"},
    {"", 5, "long dashed double-dotted"},
    {"", 6, "long dashed triplicate-dotted"},
    {"dotted", 7, "dotted"},
    {"chain", 8, "chain"},
    {"chain double dash", 9, "chain double dash"},
    {"", 10, "dashed dotted"},
    {"", 11, "double-dashed dotted"},
    {"", 12, "dashed double-dotted"},
    {"", 13, "double-dashed double-dotted"},
    {"", 14, "dashed triplicate-dotted"},
    {"", 15, "double-dashed triplicate-dotted"},
    {"", 16, ""},
};

// Row 10 is not a width: it is only the neighbour of row 9 when a width is matched.
constexpr ZTKDefaultPreWidthC kWidths[] = {
    {1, 0.13}, {2, 0.18}, {3, 0.25}, {4, 0.35}, {5, 0.5},
    {6, 0.7},  {7, 1.0},  {8, 1.4},  {9, 2.0},  {10, 0.0},
};
// Keeps the search and the code lookup off the last row, so reading row i + 1 stays inside the
// array and code 10 is never returned.
constexpr int kFixedWidthCount = 9;

// Only the number of rows is checked here; their order, which Row depends on, is not.
static_assert(sizeof kColours / sizeof kColours[0] == kZTKBuiltInCodeCount &&
                  sizeof kLineTypes / sizeof kLineTypes[0] == kZTKBuiltInCodeCount,
              "a row for each built-in colour and line-type code");

}  // namespace

bool ZTKDefaultColourTable::FindColour(const char* name, int* code, int* red, int* green, int* blue) {
    if (!name) return false;
    for (const ZTKDefaultRGBC& row : kColours) {
        if (std::strcmp(row.name, name) != 0) continue;
        if (code) *code = row.code;
        if (red) *red = row.red;
        if (green) *green = row.green;
        if (blue) *blue = row.blue;
        return true;
    }
    return false;
}

const ZTKDefaultRGBC* ZTKDefaultColourTable::Row(int code) {
    if (code < 1 || code > kZTKBuiltInCodeCount) return nullptr;
    return &kColours[code - 1];
}

int ZTKDefaultLineTypeTable::FindCode(const char* name) {
    if (!name) return 0;
    for (const ZTKDefaultPreLineTypeC& row : kLineTypes) {
        if (std::strcmp(row.name, name) == 0) return row.code;
    }
    return 0;
}

// With width 0.2 and tolerance 0.1, row 1 is within reach (0.07) but row 2 is nearer (0.02), so
// the loop goes on; row 2 then beats row 3 (0.05) and code 2 is returned.
int ZTKDefaultWidthTable::WidthToCode(double width, double tolerance) {
    for (int i = 0; i < kFixedWidthCount; ++i) {
        double d = std::fabs(width - kWidths[i].width);
        if (d < tolerance && std::fabs(width - kWidths[i + 1].width) > d) return kWidths[i].code;
    }
    return 0;
}

bool ZTKDefaultWidthTable::CodeToWidth(int code, double* width) {
    if (code < 1 || code > kFixedWidthCount) return false;
    if (width) *width = kWidths[code - 1].width;
    return true;
}

}  // namespace ztk
