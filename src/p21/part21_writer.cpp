/*
 * Creates the output file and keeps the header fields meant for it. Once Open has returned, a
 * non-null file_ means that it succeeded, since both failure paths drop the object.
 */
#include "p21/part21_writer.h"

#include "core/errors.h"
#include "p21/part21_file.h"

namespace ztk {

ZTKPart21WriterC::ZTKPart21WriterC() = default;
// Defined here because unique_ptr needs the complete file class to delete it, and the header only
// declares that class.
ZTKPart21WriterC::~ZTKPart21WriterC() = default;

int ZTKPart21WriterC::Open(const char* fileName) {
    // Opening again destroys the file object of an earlier call, so pointers taken from GetFile
    // before then dangle.
    file_ = std::make_unique<ZTKPart21FileC>();
    switch (file_->Open(fileName)) {
    case ZTKFileError::None: return 0;
    case ZTKFileError::NotFound: ZTKRecordError(-10004, "", fileName); file_.reset(); return -10004;
    default: ZTKRecordError(-10010, "", fileName); file_.reset(); return -10010;
    }
}

void ZTKPart21WriterC::SetHeader(const int* level, const int* mode, const char* fileName, const char* author,
                                 const char* organization, const char* preprocessorVersion,
                                 const char* originatingSystem) {
    // Building a std::string from null is undefined, so a null text becomes an empty one.
    auto text = [](const char* s) { return std::string(s ? s : ""); };
    header_.level = level ? *level : -1;
    header_.mode = mode ? *mode : -1;
    header_.fileName = text(fileName);
    header_.author = text(author);
    header_.organization = text(organization);
    header_.preprocessorVersion = text(preprocessorVersion);
    header_.originatingSystem = text(originatingSystem);
}

int ZTKPart21WriterC::WriteHeader() { return 0; }

int ZTKPart21WriterC::Close() {
    if (file_) file_->Close();
    return 1;
}

}  // namespace ztk
