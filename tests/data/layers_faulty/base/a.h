#pragma once
#include "session/x.h"
