// The shared library is the static core linked whole; this unit only gives it a source of its own.
#include "ztk_ap202.h"
