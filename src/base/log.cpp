#include "base/log.h"

#include <memory>

#include "platform/text_file.h"

namespace ztk {

namespace {
const char kLogName[] = "outAP202.log";
std::unique_ptr<ZTKTextOutFile> g_pZTKLogStream;
}  // namespace

bool ZTKOpenLog() {
    ZTKCloseLog();
    auto stream = std::make_unique<ZTKTextOutFile>();
    if (stream->Open(kLogName) != ZTKFileError::None) {
        ZTKWriteStdErr("Error opening outAP202.log");
        return false;
    }
    g_pZTKLogStream = std::move(stream);
    return true;
}

void ZTKCloseLog() {
    if (g_pZTKLogStream) {
        g_pZTKLogStream->Close();
        g_pZTKLogStream.reset();
    }
}

bool ZTKLogIsOpen() { return g_pZTKLogStream != nullptr; }

void ZTKWriteLogLine(const char* text, unsigned long length) {
    if (!g_pZTKLogStream) return;
    g_pZTKLogStream->Write(text, length);
    g_pZTKLogStream->Write("\n", 1);
    g_pZTKLogStream->Flush();
}

}  // namespace ztk
