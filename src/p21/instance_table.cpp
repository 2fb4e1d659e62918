#include "p21/instance_table.h"

namespace ztk {

ZTKInstanceIDC::ZTKInstanceIDC() = default;
ZTKInstanceIDC::~ZTKInstanceIDC() = default;

int ZTKInstanceIDC::CreateWorkFile(long long) { return 1; }

}  // namespace ztk
