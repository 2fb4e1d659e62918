/*
 * Keeps one log stream in the process state, where a null pointer means that no log is open and
 * written lines are dropped.
 */
#include "base/log.h"

#include <memory>

#include "base/process_state.h"
#include "platform/text_file.h"

namespace ztk {

namespace {
const char kLogName[] = "outAP202.log";
}  // namespace

bool ZTKOpenLog() {
    ZTKCloseLog();
    auto stream = std::make_unique<ZTKTextOutFile>();
    if (stream->Open(kLogName) != ZTKFileError::None) {
        ZTKWriteStdErr("Error opening outAP202.log");
        return false;
    }
    // Stored only once the file has opened, so a failed open leaves no log, the earlier one being
    // closed already.
    ZTKProcess().log = std::move(stream);
    return true;
}

void ZTKCloseLog() {
    if (ZTKProcess().log) {
        ZTKProcess().log->Close();
        ZTKProcess().log.reset();
    }
}

bool ZTKLogIsOpen() { return ZTKProcess().log != nullptr; }

void ZTKWriteLogLine(const char* text, unsigned long length) {
    if (!ZTKProcess().log) return;
    ZTKProcess().log->Write(text, length);
    ZTKProcess().log->Write("\n", 1);
    ZTKProcess().log->Flush();
}

}  // namespace ztk
