/*
 * Takes one output file from creation to its closing lines; failures go through ZTKFail, whose
 * result is returned. SetHeader only stores copies, so it has to run before WriteHeader, which
 * passes them to the file object that Open put in file_. Close comes last, because it writes the
 * trailer.
 */
#include "p21/writer.h"

#include <cstring>

#include "base/errors.h"

namespace ztk {

namespace {

// File names of this length and more are refused before anything is created.
constexpr std::size_t kMaxFileNameBytes = 260;

}  // namespace

ZTKPart21WriterC::ZTKPart21WriterC() = default;
ZTKPart21WriterC::~ZTKPart21WriterC() = default;

int ZTKPart21WriterC::Open(const char* fileName) {
    const char* name = fileName ? fileName : "";
    if (std::strlen(name) >= kMaxFileNameBytes) {
        return ZTKFail(msg::kFileOpenFailed, "", name);
    }
    // Only a successful open moves this object into file_; after a failure the writer keeps what
    // it had.
    auto file = std::make_unique<ZTKPart21FileC>();
    switch (file->Open(name)) {
    case ZTKFileError::None:
        file_ = std::move(file);
        return 0;
    case ZTKFileError::WriteFailed:  // no room to create the file
        return ZTKFail(msg::kDiskWriteFailed, "");
    case ZTKFileError::NotFound:
        return ZTKFail(msg::kFileNotFound, "", name);
    default:
        return ZTKFail(msg::kFileOpenFailed, "", name);
    }
}

void ZTKPart21WriterC::SetHeader(const int* level, const int* mode, const char* fileName, const char* author,
                                 const char* organization, const char* preprocessorVersion,
                                 const char* originatingSystem) {
    auto text = [](const char* s) { return std::string(s ? s : ""); };
    header_.level = level ? *level : -1;
    header_.mode = mode ? *mode : -1;
    header_.fileName = text(fileName);
    header_.author = text(author);
    header_.organization = text(organization);
    header_.preprocessorVersion = text(preprocessorVersion);
    header_.originatingSystem = text(originatingSystem);
}

int ZTKPart21WriterC::WriteHeader() {
    // Without an opened file this reports the same disk failure as a failed write.
    if (file_ && file_->WriteHeader(header_)) return 0;
    return ZTKFail(msg::kDiskWriteFailed, "");
}

int ZTKPart21WriterC::Close() {
    if (!file_ || !file_->IsOpen()) return 0;
    bool ok = file_->WriteString("ENDSEC;\nEND-ISO-10303-21;\n");
    // The file's Close stands before && so that it runs even when the trailer failed; the other
    // way round it would be skipped.
    ok = file_->Close() && ok;
    if (ok) return 0;
    return ZTKFail(msg::kDiskWriteFailed, "");
}

}  // namespace ztk
