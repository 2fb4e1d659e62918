// The small records of the writing state that the write manager keeps and hands to mappings.
#pragma once

#include <string>
#include <unordered_map>

#include "base/kinds.h"

namespace ztk {

// A point of the drawing plane.
struct tagZTK_POINT {
    double x;
    double y;
};

// The end points that the segments of the pending composite curve have added so far; their mean
// is the curve's mean point.
struct ZTKSegmentPointSums {
    double sumX = 0.0;
    double sumY = 0.0;
    int count = 0;
};

// One subfigure definition accepted since open.
struct sfigorgcheck {
    int instanceId = -1;  // the SYMBOL_REPRESENTATION_MAP once written
    int type = -1;        // the definition's subfigure type
    std::string name;     // the definition's name as the caller gave it
    int reserved = -1;
    int placed = -1;      // 1 once a placement has named the definition
    int status = -1;      // 1 written; -1 open, failed or finished empty
};

// Definition name -> its record (owned by the write manager).
using ZTKSubfigureMap = std::unordered_map<std::string, sfigorgcheck*>;

}  // namespace ztk
