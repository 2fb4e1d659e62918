// Part 21 text and number forms: CP932 text to and from string bodies, and angle values.
#pragma once

#include <string>
#include <string_view>

namespace ztk {

// The body of a Part 21 string (without the enclosing quotes) for a CP932 text. Quotes and
// backslashes are doubled; non-ASCII characters and control bytes go into \X2\ ... \X0\ runs,
// so the body is printable ASCII only. A character without a mapping is written as U+3000.
std::string ZTKEncodeP21String(std::string_view text);
// The CP932 text of a Part 21 string body (without the enclosing quotes). A code unit becomes
// the lowest CP932 code of its character; one without a CP932 form is left out. Decoding stops
// once the text holds at least `limit` bytes (whole characters), so a huge body costs no more
// than the part a caller keeps.
std::string ZTKDecodeP21String(std::string_view body, std::size_t limit = std::string::npos);
// The text of a plane-angle value; sets out and returns it.
std::string& ZTKFormatReal(std::string& out, double value);
// The direction angle of the vector (x, y) in degrees, in [0, 360).
double ZTKVectorAngle(double y, double x);

}  // namespace ztk
