#include "base/process_state.h"

namespace ztk {

void ZTKProcessState::ClearGround() {
    errors.clear();
    popName.clear();
    popMessage.clear();
    fileVersion.clear();
    if (log) log->Close();
    log.reset();
    entryTable = {};
}

ZTKProcessState& ZTKProcess() {
    // Never destroyed: structures handed out and files closed late still find it.
    static ZTKProcessState* state = new ZTKProcessState;
    return *state;
}

}  // namespace ztk
