/*
 * Destroys the manager while the process state still exists, then frees the handouts and clears
 * the remaining state.
 */
#include "session/process_reset.h"

#include "base/process_state.h"
#include "handout/handout.h"
#include "session/manage.h"

namespace ztk {

void ZTKResetProcessState() {
    ZTKProcessState& state = ZTKProcess();
    delete state.manager;
    state.manager = nullptr;
    ZTKReleaseAllHandouts();
    state.ClearGround();
}

}  // namespace ztk
