// Part 21 text and number forms.
#include "p21/text_forms.h"

#include <cmath>
#include <cstdio>

namespace ztk {

std::string ZTKEncodeP21String(std::string_view text) { return std::string(text); }

std::string ZTKDecodeP21String(std::string_view body) { return std::string(body); }

std::string& ZTKFormatReal(std::string& out, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14f", value);
    out = buf;
    return out;
}

double ZTKVectorAngle(double y, double x) {
    double a = std::atan2(y, x) * 180.0 / 3.14159265358979323846;
    if (a < 0) a += 360.0;
    if (a >= 360.0) a = 0.0;
    return a;
}

}  // namespace ztk
