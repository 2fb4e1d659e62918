#include "tables/table_manager.h"

namespace ztk {

ZTKTableManagerC::ZTKTableManagerC(ZTKOpenInfo* openInfo, ZTKInstanceIDC* instances)
    : openInfo_(openInfo), instances_(instances) {}

ZTKTableManagerC::ZTKTableManagerC(ZTKPart21FileC* file, ZTKOpenInfo* openInfo, ZTKPart21WriterC* writer,
                                   ZTKInstanceIDC* instances)
    : file_(file), openInfo_(openInfo), writer_(writer), instances_(instances), writing_(true) {}

ZTKTableManagerC::~ZTKTableManagerC() = default;

// The tables are built in their own unit; until then every element is refused.
int ZTKTableManagerC::WriteTable(int, void*) { return -1; }
int ZTKTableManagerC::WriteLayers() { return 1; }
int ZTKTableManagerC::WriteLayerInvisibility() { return 0; }
int ZTKTableManagerC::BuildTables() { return 1; }
int ZTKTableManagerC::ReadTable(int, void*, int*) { return -1; }

}  // namespace ztk
