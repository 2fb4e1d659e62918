// Small text helpers shared across the library: CP932 character steps, bounded copies into
// fixed fields and ASCII comparisons that ignore case.
#pragma once

#include <cstddef>
#include <string_view>

namespace ztk {

// Whether a byte starts a double-byte CP932 character.
inline constexpr bool ZTKIsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The length of a CP932 text cut to at most `limit` bytes on a character boundary.
int ZTKBoundedLength(const char* text, int limit);
// The same over a text of its full length, which may hold NULs.
std::size_t ZTKBoundedLength(std::string_view text, std::size_t limit);
// Copies a NUL-terminated CP932 text into a fixed field of `size` bytes: at most size - 1 bytes,
// cut on a character boundary. A null text gives the empty text.
void ZTKCopyBounded(char* field, int size, const char* text);

// ASCII letters compared without case; other bytes as they are.
bool ZTKEqualsNoCase(std::string_view a, std::string_view b);

}  // namespace ztk
