// The writing side of a Part 21 file: header fields and the output file.
#pragma once

#include <memory>
#include <string>

namespace ztk {

class ZTKPart21FileC;

// The header fields, written on writing and filled on reading.
struct ZTKFileHeaderInfo {
    std::string fileName;
    int level = -1;
    int mode = -1;
    std::string author;
    std::string organization;
    std::string preprocessorVersion;
    std::string originatingSystem;
    int headerFlag = 0;  // reading: 1 a TALVEK header, -1 a foreign one
};

class ZTKPart21WriterC {
public:
    ZTKPart21WriterC();
    ~ZTKPart21WriterC();

    // Creates the output file: 0, or -10002, -10004, -10010 (recorded).
    int Open(const char* fileName);
    void SetHeader(const int* level, const int* mode, const char* fileName, const char* author,
                   const char* organization, const char* preprocessorVersion, const char* originatingSystem);
    // Writes the header: 0, or -10002.
    int WriteHeader();
    // Writes the trailer and closes the file: 1.
    int Close();

    ZTKPart21FileC* GetFile() const { return file_.get(); }
    const ZTKFileHeaderInfo& GetHeaderInfo() const { return header_; }

private:
    ZTKFileHeaderInfo header_;
    std::unique_ptr<ZTKPart21FileC> file_;
};

}  // namespace ztk
