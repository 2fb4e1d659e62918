#include "tables/table_desc.h"

#include "base/kinds.h"
#include "ztk_ap202_types.h"

namespace ztk {

namespace {

// The highest codes of the user-defined colours and line types; the further line widths start
// after the fixed ones and end with the built-in codes.
constexpr int kLastUserColourCode = 256;
constexpr int kLastUserLineTypeCode = 32;
constexpr int kFirstFurtherWidthCode = 11;

template <class S>
constexpr int SizeOf() {
    return static_cast<int>(sizeof(S));
}

// By table type, from the first on.
constexpr ZTKTableDesc kTables[] = {
    {kZTKTableLayer, "LAYER", 1, 256, -20008, 0, -20024, -20041, SizeOf<ZTKT_LAYER>()},
    {kZTKTablePreColour, "PREDEFINED_COLOUR", 1, kZTKBuiltInCodeCount, 0, -20030, -20024, -20042,
     SizeOf<ZTKT_PREDEF_COLOUR>()},
    {kZTKTableUserColour, "USERDEFINED_COLOUR", kZTKFirstUserCode, kLastUserColourCode - kZTKFirstUserCode + 1,
     -20010, 0, 0, -20043, SizeOf<ZTKT_USER_COLOUR>()},
    {kZTKTablePreLineType, "PREDEFINED_LINETYPE", 1, kZTKBuiltInCodeCount, 0, -20029, -20024, -20044,
     SizeOf<ZTKT_PREDEF_LINETYPE>()},
    {kZTKTableUserLineType, "USERDEFINED_LINETYPE", kZTKFirstUserCode, kLastUserLineTypeCode - kZTKFirstUserCode + 1,
     -20012, 0, -20024, -20045, SizeOf<ZTKT_USER_LINETYPE>()},
    {kZTKTableLineWidth, "LINE_WIDTH", kFirstFurtherWidthCode, kZTKBuiltInCodeCount - kFirstFurtherWidthCode + 1,
     -20013, 0, -20032, -20046, SizeOf<ZTKT_LINE_WIDTH>()},
    {kZTKTableTextFont, "TEXT_FONT", 1, 1024, -20014, 0, -20024, -20047, SizeOf<ZTKT_TEXT_FONT>()},
};

constexpr bool OneRowPerTableType() {
    if (static_cast<int>(sizeof kTables / sizeof kTables[0]) != kZTKTableTypeCount) return false;
    for (int i = 0; i < kZTKTableTypeCount; ++i) {
        if (kTables[i].type != kZTKFirstTableType + i) return false;
    }
    return true;
}
static_assert(OneRowPerTableType(), "one description per table type, in type order");

}  // namespace

const ZTKTableDesc* ZTKFindTableDesc(int type) {
    if (!ZTKIsTableType(type)) return nullptr;
    return &kTables[type - kZTKFirstTableType];
}

}  // namespace ztk
