#include "readmap/read_manager.h"

namespace ztk {

ZTKReadAP202ManagerC::ZTKReadAP202ManagerC(ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo)
    : instances_(instances), tables_(tables), openInfo_(openInfo) {}

ZTKReadAP202ManagerC::~ZTKReadAP202ManagerC() = default;

int ZTKReadAP202ManagerC::PrepareAssemblies() { return 1; }
int ZTKReadAP202ManagerC::ReadAssemblyName(int, void*& data, int* end, int*) {
    data = nullptr;
    if (end) *end = 1;
    return -1;
}
int ZTKReadAP202ManagerC::ReadNextFeature(char*, void*& data, int* end) {
    data = nullptr;
    if (end) *end = 1;
    return -1;
}

}  // namespace ztk
