// The reading state of the open file: assemblies and feature enumeration.
#pragma once

#include <vector>

#include "p21/instance_table.h"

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

    // Load callback of the reader for the assembly roots (kind 13): 1 taken, 0 not taken; the
    // reader stores a record in the instance table only when it is taken.
    int AddAssemblyInstance(const ZTKInstanceRecord& record) {
        assemblyInstanceIds_.push_back(record.id);
        return 1;
    }
    const std::vector<int>& GetAssemblyInstanceIds() const { return assemblyInstanceIds_; }

    // Questions of the checks about the definitions and composite curves of the file.
    // 1 and the definition's type and placed flag when a subfigure definition has the name, else
    // 0 (both outputs -1).
    int FindSubfigure(const char* name, int* type, int* placed) const;
    // Notes that a placement of the definition was accepted: 1, or 0 when none has the name.
    int MarkSubfigurePlaced(const char* name);
    // 1 when the assembly number names a composite curve that can bound an area, else 0.
    int IsValidCompositeCurveCode(int number) const;

private:
    ZTKInstanceIDC* instances_;
    ZTKTableManagerC* tables_;
    ZTKOpenInfo* openInfo_;
    std::vector<int> assemblyInstanceIds_;  // kind-13 ids in file order
};

}  // namespace ztk
