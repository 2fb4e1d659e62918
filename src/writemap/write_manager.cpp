#include "writemap/write_manager.h"

namespace ztk {

ZTKWriteManagerC::ZTKWriteManagerC(ZTKPart21FileC* file, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo,
                                   ZTKPart21WriterC* writer, ZTKInstanceIDC* instances)
    : file_(file), tables_(tables), openInfo_(openInfo), writer_(writer), instances_(instances) {}

ZTKWriteManagerC::~ZTKWriteManagerC() = default;

int ZTKWriteManagerC::WriteAssemblyName(int, void*) { return -1; }
int ZTKWriteManagerC::WriteNextFeature(const char*, void*) { return -1; }
int ZTKWriteManagerC::CloseAssembly() {
    assemblyType_ = -1;
    return 1;
}
int ZTKWriteManagerC::CloseSheet() { return 1; }
int ZTKWriteManagerC::WriteInvisibility() { return 0; }

}  // namespace ztk
