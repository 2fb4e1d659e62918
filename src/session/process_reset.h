// Test hook: returns the process-wide state to how the process started, so that one test
// program can run case after case in one process. An open file is dropped without being
// finished, every structure still handed out is freed, and the records, texts, version, log and
// entry table are cleared. Callers of the library never need it.
#pragma once

namespace ztk {

void ZTKResetProcessState();

}  // namespace ztk
