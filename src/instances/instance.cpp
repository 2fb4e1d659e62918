#include "instances/instance.h"

namespace ztk {

int g_ZTKNextInstanceId = 0;

}  // namespace ztk
