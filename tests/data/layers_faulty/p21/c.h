#pragma once
#include "p21/b.h"
