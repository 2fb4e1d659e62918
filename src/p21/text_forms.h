// Part 21 text and number forms: CP932 text to and from string bodies, and angle values.
#pragma once

#include <string>
#include <string_view>

namespace ztk {

// The body of a Part 21 string (without the enclosing quotes) for a CP932 text.
std::string ZTKEncodeP21String(std::string_view text);
// The CP932 text of a Part 21 string body (without the enclosing quotes).
std::string ZTKDecodeP21String(std::string_view body);
// The text of a plane-angle value; sets out and returns it.
std::string& ZTKFormatReal(std::string& out, double value);
// The direction angle of the vector (x, y) in degrees, in [0, 360).
double ZTKVectorAngle(double y, double x);

}  // namespace ztk
