#include "core/message_codes.h"
#include "tables/table_desc.h"

#include "ztk_ap202_types.h"

namespace ztk {

namespace {

constexpr ZTKTableDesc kTables[] = {
    {1, "LAYER", 1, 256, msg::kTooManyLayers, {}, msg::kDuplicateName, msg::kNoLayerToRead,
     static_cast<int>(sizeof(ZTKT_LAYER))},
    {2, "PREDEFINED_COLOUR", 1, 16, {}, msg::kNotPredefinedColour, msg::kDuplicateName, msg::kNoPredefinedColourToRead,
     static_cast<int>(sizeof(ZTKT_PREDEF_COLOUR))},
    {3, "USERDEFINED_COLOUR", 17, 240, msg::kTooManyUserColours, {}, {}, msg::kNoUserColourToRead,
     static_cast<int>(sizeof(ZTKT_USER_COLOUR))},
    {4, "PREDEFINED_LINETYPE", 1, 16, {}, msg::kNotPredefinedLineType, msg::kDuplicateName,
     msg::kNoPredefinedLineTypeToRead, static_cast<int>(sizeof(ZTKT_PREDEF_LINETYPE))},
    {5, "USERDEFINED_LINETYPE", 17, 16, msg::kTooManyUserLineTypes, {}, msg::kDuplicateName, msg::kNoUserLineTypeToRead,
     static_cast<int>(sizeof(ZTKT_USER_LINETYPE))},
    {6, "LINE_WIDTH", 11, 6, msg::kTooManyLineWidths, {}, {}, msg::kNoLineWidthToRead,
     static_cast<int>(sizeof(ZTKT_LINE_WIDTH))},
    {7, "TEXT_FONT", 1, 1024, msg::kTooManyTextFonts, {}, msg::kDuplicateName, msg::kNoTextFontToRead,
     static_cast<int>(sizeof(ZTKT_TEXT_FONT))},
};

}  // namespace

const ZTKTableDesc* ZTKFindTableDesc(int type) {
    if (type < 1 || type > 7) return nullptr;
    return &kTables[type - 1];
}

}  // namespace ztk
