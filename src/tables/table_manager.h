// Owner of the drawing's tables: layers, colours, line types, widths and text fonts.
#pragma once

namespace ztk {

class ZTKInstanceIDC;
class ZTKPart21FileC;
class ZTKPart21WriterC;
struct ZTKOpenInfo;

class ZTKTableManagerC {
public:
    // Read variant.
    ZTKTableManagerC(ZTKOpenInfo* openInfo, ZTKInstanceIDC* instances);
    // Write variant.
    ZTKTableManagerC(ZTKPart21FileC* file, ZTKOpenInfo* openInfo, ZTKPart21WriterC* writer, ZTKInstanceIDC* instances);
    virtual ~ZTKTableManagerC();

    // Write side: writes one table element; its code, or a negative code.
    int WriteTable(int type, void* data);
    // At close: the layers with their members, then one invisibility over the hidden layers.
    int WriteLayers();
    int WriteLayerInvisibility();

    // Read side: rebuilds the tables from the instances gathered at load; 1, or 0 on failure.
    int BuildTables();
    // Hands out the next element of a table: its code, or a negative code.
    int ReadTable(int type, void* data, int* end);

private:
    ZTKPart21FileC* file_ = nullptr;
    ZTKOpenInfo* openInfo_ = nullptr;
    ZTKPart21WriterC* writer_ = nullptr;
    ZTKInstanceIDC* instances_ = nullptr;
    bool writing_ = false;
};

}  // namespace ztk
