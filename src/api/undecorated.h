// The entry table through which the undecorated exports reach the decorated ones: the
// process-wide ZTKProcess().entryTable (base/process_state.h), null until WRAP_ChangeKestal.
#pragma once

#include "base/process_state.h"
#include "ztk_ap202.h"
