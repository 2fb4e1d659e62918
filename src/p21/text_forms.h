// Part 21 text and number forms: CP932 text to and from string bodies, and angle values.
#pragma once

#include <string>
#include <string_view>

namespace ztk {

// The body of a Part 21 string (without the enclosing quotes) for a CP932 text. Quotes and
// backslashes are doubled; non-ASCII characters and control bytes go into \X2\ ... \X0\ runs,
// so the body is printable ASCII only. A character without a mapping is written as U+3000, and
// so is a byte that starts no character (0x80, 0xA0, 0xFD to 0xFF, a lead byte without its
// trail byte); the byte after it is a character of its own.
std::string ZTKEncodeP21String(std::string_view text);
// The CP932 text of a Part 21 string body (without the enclosing quotes), read as the view it
// is: no byte after it is looked at. Every character, whether a \X2\ code unit (or surrogate
// pair), \X\hh, \S\c under \PA\ to \PI\, or a group of a \X4\ run, becomes the lowest CP932
// code of its character. A \X2\ character without a CP932 form is left out; one of the other
// directives is kept as the directive text that encodes it alone (\X\E9, \S\i, \PB\\S\1,
// \X4\000000E9\X0\). A directive that is not well formed stays as it is written. Decoding stops
// once the text holds at least `limit` bytes (whole characters, a directive text counting as
// one), so a huge body costs no more than the part a caller keeps.
std::string ZTKDecodeP21String(std::string_view body, std::size_t limit = std::string::npos);
// The text of a plane-angle value; sets out and returns it.
std::string& ZTKFormatReal(std::string& out, double value);
// The direction angle of the vector (x, y) in degrees, in [0, 360).
double ZTKVectorAngle(double y, double x);

}  // namespace ztk
