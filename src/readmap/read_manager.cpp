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

// The definitions and composite curves are known once the assemblies are prepared; until then
// nothing is found.
int ZTKReadAP202ManagerC::FindSubfigure(const char*, int* type, int* placed) const {
    if (type) *type = -1;
    if (placed) *placed = -1;
    return 0;
}
int ZTKReadAP202ManagerC::MarkSubfigurePlaced(const char*) { return 0; }
int ZTKReadAP202ManagerC::IsValidCompositeCurveCode(int) const { return 0; }

}  // namespace ztk
