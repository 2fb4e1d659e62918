// One description per table type: its record name, codes, limit and error codes.
#pragma once

#include "base/message_codes.h"

namespace ztk {

struct ZTKTableDesc {
    int type;                // ZTKTableType
    const char* recordName;  // the name errors of this table are recorded under
    int firstCode;           // code of the first element of the list (further widths: 11)
    int limit;               // elements the list may hold
    ZTKCodeOf<> fullCode;             // recorded when the list is full (none: {})
    ZTKCodeOf<ZTKText> unknownNameCode;  // recorded for a name that is not built in (none: {})
    ZTKCodeOf<ZTKText> duplicateCode;    // recorded for a name registered twice (none: {}; widths: by value)
    ZTKCodeOf<> endCode;              // recorded by read_table when the table has no further element
    int structSize;          // bytes of the caller's ZTKT_ structure
};

// The description of a table type (ZTKTableType), or null.
const ZTKTableDesc* ZTKFindTableDesc(int type);

}  // namespace ztk
