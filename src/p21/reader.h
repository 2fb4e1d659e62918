// The reading side of a Part 21 file: load, header and routing of every instance.
#pragma once

#include <memory>
#include <string>

#include "p21/instance_table.h"
#include "p21/writer.h"

namespace ztk {

class ZTKPart21FileExC;
class ZTKRecordReceiver;
struct ZTKOpenInfo;

class ZTKPart21ReaderC {
public:
    // Each record loaded goes to the receiver (none: only the plain records are kept); the open
    // arguments take the header's level and mode.
    ZTKPart21ReaderC(ZTKRecordReceiver* receiver, ZTKOpenInfo* openInfo, ZTKInstanceIDC* instances);
    ~ZTKPart21ReaderC();

    // Loads the whole file, and tells the receiver when every instance is stored: 1, or a
    // negative code (recorded as the load says).
    int Load(const char* fileName);
    // Copies the header fields out; always 1.
    int GetHeader(int* level, int* mode, std::string* fileName, std::string* author, std::string* organization,
                  std::string* preprocessorVersion, std::string* originatingSystem) const;
    // Closes the input file; always 1.
    int Close();

    ZTKInstanceIDC* GetInstanceTable() const { return instances_; }

private:
    // Enters one record into the instance table, as its kind and the receiver say.
    void Route(const ZTKInstanceText& text);
    // The record with texts of its own that the receiver is handed.
    const ZTKInstanceRecord& Record(const ZTKInstanceText& text, int kind);

    ZTKInstanceIDC* instances_;
    ZTKRecordReceiver* receiver_;
    long long workFileSize_ = 5000000;
    ZTKFileHeaderInfo header_;
    ZTKInstanceText text_;
    ZTKInstanceRecord current_;
    std::unique_ptr<ZTKPart21FileExC> file_;
    ZTKOpenInfo* openInfo_;
};

}  // namespace ztk
