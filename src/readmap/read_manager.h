// The reading state of the open file: assemblies and feature enumeration.
#pragma once

namespace ztk {

class ZTKInstanceIDC;
class ZTKTableManagerC;
struct ZTKOpenInfo;

class ZTKReadAP202ManagerC {
public:
    ZTKReadAP202ManagerC(ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo);
    virtual ~ZTKReadAP202ManagerC();

    // Names the subfigure definitions and fixes the order of assemblies; 1, or 0 on failure.
    int PrepareAssemblies();
    int ReadAssemblyName(int type, void*& data, int* end, int* instanceId);
    int ReadNextFeature(char* typeName, void*& data, int* end);

private:
    ZTKInstanceIDC* instances_;
    ZTKTableManagerC* tables_;
    ZTKOpenInfo* openInfo_;
};

}  // namespace ztk
