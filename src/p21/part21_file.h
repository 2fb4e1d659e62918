// The output Part 21 text file; mappings write through it.
#pragma once

#include <string>

#include "platform/text_file.h"

namespace ztk {

struct ZTKFileHeaderInfo;

class ZTKPart21FileC {
public:
    virtual ~ZTKPart21FileC() = default;

    ZTKFileError Open(const char* path) { return out_.Open(path); }
    bool WriteString(const std::string& text) { return out_.Write(text); }
    bool Close() { return out_.Close(); }
    bool failed() const { return out_.failed(); }

private:
    ZTKTextOutFile out_;
};

}  // namespace ztk
