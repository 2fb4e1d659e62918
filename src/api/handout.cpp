#include "api/handout.h"

namespace ztk {

// Reading hands out no structure yet, so there is nothing of ours to free: the pointer is
// only cleared.
void ZTKReleaseFeature(const char*, void*& data) { data = nullptr; }
void ZTKReleaseAssembly(int, void*& data) { data = nullptr; }

}  // namespace ztk
