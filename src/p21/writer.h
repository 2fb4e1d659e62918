// The writing side of a Part 21 file: header fields and the output file.
#pragma once

#include <memory>
#include <string>

#include "p21/output_file.h"

namespace ztk {

class ZTKPart21WriterC {
public:
    ZTKPart21WriterC();
    // Deletes the output file object, which closes the file if it is still open (no trailer).
    ~ZTKPart21WriterC();
    ZTKPart21WriterC(const ZTKPart21WriterC&) = delete;
    ZTKPart21WriterC& operator=(const ZTKPart21WriterC&) = delete;

    // Creates the output file: 0, or kDiskWriteFailed, kFileNotFound, kFileOpenFailed (recorded, empty name). A name of
    // 260 bytes or more is refused with kFileOpenFailed and no file is created.
    int Open(const char* fileName);
    // Copies the header fields; a null text gives the empty text, a null level or mode -1.
    void SetHeader(const int* level, const int* mode, const char* fileName, const char* author,
                   const char* organization, const char* preprocessorVersion, const char* originatingSystem);
    // Writes the header (and #10 in modes 0 and 2): 0, or kDiskWriteFailed (recorded).
    int WriteHeader();
    // Writes the trailer and closes the file: 0, or kDiskWriteFailed (recorded) when any byte of the file
    // could not be written, so that the file is not complete. A second call does nothing and
    // returns 0.
    int Close();

    // The output file, null until opened; it stays valid until the writer is deleted.
    ZTKPart21FileC* GetFile() const { return file_.get(); }

private:
    ZTKFileHeaderInfo header_;
    std::unique_ptr<ZTKPart21FileC> file_;
};

}  // namespace ztk
