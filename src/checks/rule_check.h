// The validation hub: every assembly, feature and table structure is checked here, in both
// directions, before it is written or handed out.
#pragma once

#include <string>

namespace ztk {

class ZTKTableManagerC;
class ZTKWriteManagerC;
class ZTKReadAP202ManagerC;
struct ZTKOpenInfo;

class ZTKRuleCheckC {
public:
    ZTKRuleCheckC() = default;

    void SetOpenInfo(ZTKOpenInfo* openInfo) { openInfo_ = openInfo; }
    void SetTableManager(ZTKTableManagerC* tables) { tables_ = tables; }
    void SetWriteManager(ZTKWriteManagerC* writeManager) { writeManager_ = writeManager; }
    void SetReadManager(ZTKReadAP202ManagerC* readManager) { readManager_ = readManager; }
    void SetFeatureIdText(const std::string& text) { featureId_ = text; }
    const std::string& GetFeatureIdText() const { return featureId_; }

    // 0 when the structure passes, else the code of the first violation (recorded).
    int CheckAssembly(int type, void* data);
    int CheckFeature(int assemblyType, const char* typeName, void* data);
    int CheckTable(int type, void* data);

private:
    ZTKOpenInfo* openInfo_ = nullptr;
    ZTKTableManagerC* tables_ = nullptr;
    ZTKWriteManagerC* writeManager_ = nullptr;
    ZTKReadAP202ManagerC* readManager_ = nullptr;
    std::string featureId_;
};

}  // namespace ztk
