/*
 * Holds the constant description of each table type and finds it by type number. The entries stand
 * in type order, so a lookup is a range check followed by an array access, and a compile-time
 * check stops the build if the order or the number of entries drifts. For user colours, user line
 * types and line widths the limit is worked out as last code minus first code plus one.
 */
#include "base/message_codes.h"
#include "tables/table_desc.h"

#include "base/kinds.h"
#include "ztk_ap202_types.h"

namespace ztk {

namespace {

// The highest codes of the user-defined colours and line types; the further line widths start
// after the fixed ones and end with the built-in codes.
constexpr int kLastUserColourCode = 256;
constexpr int kLastUserLineTypeCode = 32;
// With 16 built-in codes the further widths take 11 to 16, so the list holds 16 - 11 + 1 = 6
// elements.
constexpr int kFirstFurtherWidthCode = 11;

template <class S>
constexpr int SizeOf() {
    return static_cast<int>(sizeof(S));
}

// By table type, from the first on.
constexpr ZTKTableDesc kTables[] = {
    {kZTKTableLayer, "LAYER", 1, 256, msg::kTooManyLayers, {}, msg::kDuplicateName, msg::kNoLayerToRead,
     SizeOf<ZTKT_LAYER>()},
    {kZTKTablePreColour, "PREDEFINED_COLOUR", 1, kZTKBuiltInCodeCount, {}, msg::kNotPredefinedColour,
     msg::kDuplicateName, msg::kNoPredefinedColourToRead, SizeOf<ZTKT_PREDEF_COLOUR>()},
    {kZTKTableUserColour, "USERDEFINED_COLOUR", kZTKFirstUserCode, kLastUserColourCode - kZTKFirstUserCode + 1,
     msg::kTooManyUserColours, {}, {}, msg::kNoUserColourToRead, SizeOf<ZTKT_USER_COLOUR>()},
    {kZTKTablePreLineType, "PREDEFINED_LINETYPE", 1, kZTKBuiltInCodeCount, {}, msg::kNotPredefinedLineType,
     msg::kDuplicateName, msg::kNoPredefinedLineTypeToRead, SizeOf<ZTKT_PREDEF_LINETYPE>()},
    {kZTKTableUserLineType, "USERDEFINED_LINETYPE", kZTKFirstUserCode, kLastUserLineTypeCode - kZTKFirstUserCode + 1,
     msg::kTooManyUserLineTypes, {}, msg::kDuplicateName, msg::kNoUserLineTypeToRead, SizeOf<ZTKT_USER_LINETYPE>()},
    {kZTKTableLineWidth, "LINE_WIDTH", kFirstFurtherWidthCode, kZTKBuiltInCodeCount - kFirstFurtherWidthCode + 1,
     msg::kTooManyLineWidths, {}, {}, msg::kNoLineWidthToRead, SizeOf<ZTKT_LINE_WIDTH>()},
    {kZTKTableTextFont, "TEXT_FONT", 1, 1024, msg::kTooManyTextFonts, {}, msg::kDuplicateName, msg::kNoTextFontToRead,
     SizeOf<ZTKT_TEXT_FONT>()},
};

// The count is compared first, so the loop never indexes past the array.
constexpr bool OneRowPerTableType() {
    if (static_cast<int>(sizeof kTables / sizeof kTables[0]) != kZTKTableTypeCount) return false;
    for (int i = 0; i < kZTKTableTypeCount; ++i) {
        if (kTables[i].type != kZTKFirstTableType + i) return false;
    }
    return true;
}
static_assert(OneRowPerTableType(), "one description per table type, in type order");

}  // namespace

// The subtraction is valid only after the type check; the pointer refers to constant data that the
// caller must not free.
const ZTKTableDesc* ZTKFindTableDesc(int type) {
    if (!ZTKIsTableType(type)) return nullptr;
    return &kTables[type - kZTKFirstTableType];
}

}  // namespace ztk
