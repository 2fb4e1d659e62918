// The built-in colour, line-type and width tables of the exchange form and their lookups.
//
// The rows are constant data; every lookup walks them, so no table object is kept.
#pragma once

namespace ztk {

// One row of the built-in colour table.
struct ZTKDefaultRGBC {
    int code;
    const char* name;
    int red;
    int green;
    int blue;
};

class ZTKDefaultColourTable {
public:
    // True and the row's code and RGB when a row's name equals the name byte for byte; else false
    // and the outputs untouched.
    static bool FindColour(const char* name, int* code, int* red, int* green, int* blue);
    // The row of a code 1..16, or null.
    static const ZTKDefaultRGBC* Row(int code);
};

// One row of the built-in line-type table. The AP202 name column is kept as data only.
struct ZTKDefaultPreLineTypeC {
    const char* ap202Name;
    int code;
    const char* name;
};

class ZTKDefaultLineTypeTable {
public:
    // The code of the first row whose name equals the name byte for byte, else 0. The empty name
    // finds row 16.
    static int FindCode(const char* name);
};

// One row of the built-in width table (millimetres).
struct ZTKDefaultPreWidthC {
    int code;
    double width;
};

class ZTKDefaultWidthTable {
public:
    // The fixed-width code 1..9 that a width matches within the tolerance, or 0: row i matches
    // when |w - width(i)| < t and the width is strictly closer to row i than to row i + 1 (row
    // 10, 0.0, is only the neighbour of row 9).
    static int WidthToCode(double width, double tolerance);
    // For a fixed code 1..9: true and its width; else false and the width untouched.
    static bool CodeToWidth(int code, double* width);
};

}  // namespace ztk
