// The elements of the seven drawing tables, as the table manager keeps them, and the caller
// structure made from a read element.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/kinds.h"

namespace ztk {

class ZTKTableMapManagerC;

// Texts taken into a 257-byte field hold at most this many bytes.
inline constexpr int kZTKTableNameLimit = 256;
// A user line type holds at most this many pitches.
inline constexpr int kZTKMaxPitches = 8;

// The fields every element has: its code, the id of its AP202 instance (-1 until known) and the
// map manager that mapped it (owned, deleted with the element; the special members are defined
// with the map manager).
struct ZTKTableElementBase {
    ZTKTableElementBase();
    ~ZTKTableElementBase();
    ZTKTableElementBase(ZTKTableElementBase&&) noexcept;
    ZTKTableElementBase& operator=(ZTKTableElementBase&&) noexcept;

    int code = -1;
    int instanceId = -1;
    std::unique_ptr<ZTKTableMapManagerC> mapManager;
};

struct ZTKLayerC : ZTKTableElementBase {
    std::string name;
    int displayFlag = -1;                // 1 shown, 0 hidden
    std::vector<unsigned> memberIds;     // styled items on the layer, in the order added
    int sheetRepresentationId = -1;
};

struct ZTKPreDefColorC : ZTKTableElementBase {
    std::string name;
    int red = -1;
    int green = -1;
    int blue = -1;
    // Takes code, RGB and name from the built-in colour table: true, or false with nothing
    // changed when the name is not built in.
    bool Set(const char* name);
};

// A predefined line type.
struct ZTKPreDefFontC : ZTKTableElementBase {
    std::string name;
    // The code of the name in the built-in line-type table: true with the name set when it is
    // built in, else false (the code is then 0).
    bool Set(const char* name);
};

struct ZTKUserDefColorC : ZTKTableElementBase {
    std::string name;  // stays empty
    int red = -1;
    int green = -1;
    int blue = -1;
};

// A user-defined line type.
struct ZTKUserDefFontC : ZTKTableElementBase {
    std::string name;
    int segmentCount = -1;
    std::vector<double> pitches;  // millimetres, at most kZTKMaxPitches
};

struct ZTKWidthC : ZTKTableElementBase {
    double width = -1.0;  // millimetres
    // The fixed-width code a width matches within the tolerance, or 0.
    static int GetFixedWidthCode(double width, double tolerance);
};

struct ZTKTextFontC : ZTKTableElementBase {
    double ascentRatio = 1.0;
    double descentRatio = 0.0;
    std::string name;
};

// The ascent and descent ratios carried by a font name: with at least two '-', the text between
// the last two is the ascent and the text after the last the descent, each by its leading
// numeric part (0.0 when it has none); otherwise 1.0 and 0.0.
void ZTKFontRatiosFromName(const std::string& name, double* ascent, double* descent);

// A text of a caller's fixed field taken as a string: at most kZTKTableNameLimit bytes, cut on
// a CP932 character boundary, never read past the field.
std::string ZTKFieldText(const char* field);

// The caller structure made from one read element.
class ZTKTableFeatureC {
public:
    ZTKTableFeatureC();
    ~ZTKTableFeatureC();
    ZTKTableFeatureC(const ZTKTableFeatureC&) = delete;
    ZTKTableFeatureC& operator=(const ZTKTableFeatureC&) = delete;

    // Builds the ZTKT_ structure of a table type 1..7 from the element of that type
    // (ZTKLayerC for 1, ZTKPreDefColorC for 2, ... ZTKTextFontC for 7): 0, or status::kRefused
    // for another type or no element.
    int Set(int type, const void* element);
    // The structure built by Set (null before) and its table type (-1 before).
    void* GetStruct(int* type) const;

private:
    int type_ = -1;
    std::unique_ptr<unsigned char[]> structure_;  // storage of the ZTKT_ structure of type_
};

}  // namespace ztk
