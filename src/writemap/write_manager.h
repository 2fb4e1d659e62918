// The writing state of the open file: open assembly, assembly numbers and lists.
#pragma once

namespace ztk {

class ZTKInstanceIDC;
class ZTKPart21FileC;
class ZTKPart21WriterC;
class ZTKTableManagerC;
struct ZTKOpenInfo;

class ZTKWriteManagerC {
public:
    ZTKWriteManagerC(ZTKPart21FileC* file, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo, ZTKPart21WriterC* writer,
                     ZTKInstanceIDC* instances);
    virtual ~ZTKWriteManagerC();

    int WriteAssemblyName(int type, void* data);
    int WriteNextFeature(const char* typeName, void* data);
    // Writes the assembly open so far and leaves none open.
    int CloseAssembly();
    int GetAssemblyType() const { return assemblyType_; }
    // At close: the last assembly (the sheet) with its items.
    int CloseSheet();
    // At close: one invisibility over the hidden composite curves.
    int WriteInvisibility();

private:
    ZTKPart21FileC* file_;
    ZTKTableManagerC* tables_;
    ZTKOpenInfo* openInfo_;
    ZTKPart21WriterC* writer_;
    ZTKInstanceIDC* instances_;
    int assemblyType_ = -1;
};

}  // namespace ztk
