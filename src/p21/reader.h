// The reading side of a Part 21 file: load, header and routing of every instance.
#pragma once

#include <memory>
#include <string>

#include "p21/instance_table.h"
#include "p21/writer.h"

namespace ztk {

class ZTKPart21FileExC;
class ZTKTableManagerC;
class ZTKReadAP202ManagerC;
struct ZTKOpenInfo;

class ZTKPart21ReaderC {
public:
    ZTKPart21ReaderC(ZTKTableManagerC* tables, ZTKReadAP202ManagerC* readManager, ZTKOpenInfo* openInfo,
                     ZTKInstanceIDC* instances);
    ~ZTKPart21ReaderC();

    // Loads the whole file: 1, or a negative code (recorded as the load says).
    int Load(const char* fileName);
    // Copies the header fields out; always 1.
    int GetHeader(int* level, int* mode, std::string* fileName, std::string* author, std::string* organization,
                  std::string* preprocessorVersion, std::string* originatingSystem) const;
    // Closes the input file; always 1.
    int Close();

    ZTKInstanceIDC* GetInstanceTable() const { return instances_; }

private:
    // Hands one record to the table manager, the read manager and the instance table by its kind.
    void Route(const ZTKInstanceRecord& record);

    ZTKInstanceIDC* instances_;
    ZTKTableManagerC* tables_;
    ZTKReadAP202ManagerC* readManager_;
    long long workFileSize_ = 5000000;
    ZTKFileHeaderInfo header_;
    ZTKInstanceRecord current_;
    std::unique_ptr<ZTKPart21FileExC> file_;
    ZTKOpenInfo* openInfo_;
};

}  // namespace ztk
