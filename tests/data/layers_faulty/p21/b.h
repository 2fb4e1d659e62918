#pragma once
#include "p21/c.h"
#include "base/a.h"
