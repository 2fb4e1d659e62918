// The write-side instance model.
#pragma once

namespace ztk {

// The id the next entity instance takes; an open for writing sets it to 20.
extern int g_ZTKNextInstanceId;

}  // namespace ztk
