/*
 * Checks that an input file exists and copies out the header fields the object holds.
 */
#include "p21/part21_reader.h"

#include "core/errors.h"
#include "platform/text_file.h"

namespace ztk {

ZTKPart21ReaderC::ZTKPart21ReaderC(ZTKTableManagerC* tables, ZTKReadAP202ManagerC* readManager,
                                   ZTKOpenInfo* openInfo, ZTKInstanceIDC* instances)
    : instances_(instances), tables_(tables), readManager_(readManager), openInfo_(openInfo) {}

ZTKPart21ReaderC::~ZTKPart21ReaderC() = default;

int ZTKPart21ReaderC::Load(const char* fileName) {
    // A missing file is both recorded, with its name, and returned as -10004, so the caller gets
    // the code without asking the error record.
    if (!ZTKFileExists(fileName)) {
        ZTKRecordError(-10004, "", fileName);
        return -10004;
    }
    return 1;
}

// Each pointer is optional: null skips that field and the others are still filled, so a caller
// after the mode alone passes null for the rest. The strings are assigned, which leaves the caller
// with copies of its own.
int ZTKPart21ReaderC::GetHeader(int* level, int* mode, std::string* fileName, std::string* author,
                                std::string* organization, std::string* preprocessorVersion,
                                std::string* originatingSystem) const {
    if (level) *level = header_.level;
    if (mode) *mode = header_.mode;
    if (fileName) *fileName = header_.fileName;
    if (author) *author = header_.author;
    if (organization) *organization = header_.organization;
    if (preprocessorVersion) *preprocessorVersion = header_.preprocessorVersion;
    if (originatingSystem) *originatingSystem = header_.originatingSystem;
    return 1;
}

int ZTKPart21ReaderC::Close() { return 1; }

}  // namespace ztk
