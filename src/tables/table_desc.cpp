#include "tables/table_desc.h"

#include "ztk_ap202_types.h"

namespace ztk {

namespace {

constexpr ZTKTableDesc kTables[] = {
    {1, "LAYER", 1, 256, -20008, 0, -20024, -20041, static_cast<int>(sizeof(ZTKT_LAYER))},
    {2, "PREDEFINED_COLOUR", 1, 16, 0, -20030, -20024, -20042, static_cast<int>(sizeof(ZTKT_PREDEF_COLOUR))},
    {3, "USERDEFINED_COLOUR", 17, 240, -20010, 0, 0, -20043, static_cast<int>(sizeof(ZTKT_USER_COLOUR))},
    {4, "PREDEFINED_LINETYPE", 1, 16, 0, -20029, -20024, -20044, static_cast<int>(sizeof(ZTKT_PREDEF_LINETYPE))},
    {5, "USERDEFINED_LINETYPE", 17, 16, -20012, 0, -20024, -20045, static_cast<int>(sizeof(ZTKT_USER_LINETYPE))},
    {6, "LINE_WIDTH", 11, 6, -20013, 0, -20032, -20046, static_cast<int>(sizeof(ZTKT_LINE_WIDTH))},
    {7, "TEXT_FONT", 1, 1024, -20014, 0, -20024, -20047, static_cast<int>(sizeof(ZTKT_TEXT_FONT))},
};

}  // namespace

const ZTKTableDesc* ZTKFindTableDesc(int type) {
    if (type < 1 || type > 7) return nullptr;
    return &kTables[type - 1];
}

}  // namespace ztk
