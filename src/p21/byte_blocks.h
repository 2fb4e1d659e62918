// Sixteen bytes at a time, for the statement scanner of the reader, where the processor has the
// instructions: ZTK_BYTE_BLOCKS is defined then, and the scanner keeps a portable path for when
// it is not. A build with ZTK_PORTABLE_SCAN defined takes the portable path everywhere, so that
// it is built and tested on machines that have the instructions too.
#pragma once

#include <cstddef>

#if !defined(ZTK_PORTABLE_SCAN) && \
    (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#include <emmintrin.h>
#define ZTK_BYTE_BLOCKS 1
#endif

namespace ztk {

// The place of the lowest set bit of bits, which is not 0.
inline std::size_t ZTKLowestBit(unsigned bits) {
#if defined(__GNUC__) || defined(__clang__)
    return static_cast<std::size_t>(__builtin_ctz(bits));
#else
    std::size_t k = 0;
    for (; !(bits & 1u); bits >>= 1) ++k;
    return k;
#endif
}

// The bytes of a block inside strings, from the bits of its quotes: the parity of the quotes up to
// each byte, given whether the block starts inside a string. An opening quote counts as inside, a
// closing one does not. Bit 15 tells whether the byte after the block is inside a string.
inline unsigned ZTKInsideStrings(unsigned quotes, bool startsInside) {
    unsigned inside = quotes;
    inside ^= inside << 1;
    inside ^= inside << 2;
    inside ^= inside << 4;
    inside ^= inside << 8;
    if (startsInside) inside = ~inside;
    return inside & 0xFFFFu;
}

#if defined(ZTK_BYTE_BLOCKS)
inline __m128i ZTKLoadBlock(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
// The bytes of the block that are c.
inline __m128i ZTKBytesAre(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
// One bit a byte, from the high bit of each.
inline unsigned ZTKBlockBits(__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); }
#endif

}  // namespace ztk
