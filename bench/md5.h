// MD5 of a file computed in the benchmark's own process: the yardstick that reading is held
// against. It reads the file in 32 KiB blocks through stdio, as the md5sum command does, so it
// costs what that command's work costs without the start of a process, which the open it is
// compared with does not pay either.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#if defined(__GNUC__)
#define ZTKBENCH_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define ZTKBENCH_ALWAYS_INLINE inline
#endif

namespace ztkbench {

class Md5 {
public:
    void Update(const unsigned char* data, std::size_t n) {
        length_ += n;
        if (held_ > 0) {
            std::size_t take = n < 64 - held_ ? n : 64 - held_;
            std::memcpy(block_ + held_, data, take);
            held_ += take;
            data += take;
            n -= take;
            if (held_ < 64) return;
            Compress(block_);
            held_ = 0;
        }
        for (; n >= 64; data += 64, n -= 64) Compress(data);
        std::memcpy(block_, data, n);
        held_ = n;
    }

    // The digest as 32 lower-case hexadecimal digits; the object is used up.
    std::string HexDigest() {
        const std::uint64_t bits = length_ * 8;
        static const unsigned char pad[64] = {0x80};
        Update(pad, held_ < 56 ? 56 - held_ : 120 - held_);
        unsigned char tail[8];
        for (int i = 0; i < 8; ++i) tail[i] = static_cast<unsigned char>(bits >> (8 * i));
        Update(tail, 8);
        std::string hex;
        for (std::uint32_t word : state_) {
            for (int i = 0; i < 4; ++i) {
                static const char digits[] = "0123456789abcdef";
                const unsigned byte = (word >> (8 * i)) & 0xff;
                hex += digits[byte >> 4];
                hex += digits[byte & 15];
            }
        }
        return hex;
    }

private:
    static std::uint32_t Rotate(std::uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

    // One step: a takes the mix of b, c and d with the message word and the constant of step i.
    template <int Round, int Step>
    static ZTKBENCH_ALWAYS_INLINE void StepOf(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                                              const std::uint32_t* m) {
        constexpr int i = Round * 16 + Step;
        constexpr int g = Round == 0   ? i
                          : Round == 1 ? (5 * i + 1) % 16
                          : Round == 2 ? (3 * i + 5) % 16
                                       : (7 * i) % 16;
        std::uint32_t f;
        if constexpr (Round == 0) f = d ^ (b & (c ^ d));
        else if constexpr (Round == 1) f = c ^ (d & (b ^ c));
        else if constexpr (Round == 2) f = b ^ c ^ d;
        else f = c ^ (b | ~d);
        // f is added last: it waits for b, the word the step before produced.
        a = b + Rotate((a + m[g] + kSine[i]) + f, kShift[Round][Step % 4]);
    }

    // Four steps, the roles of the four words turning by one each step, as the algorithm has it.
    template <int Round, int... Quads>
    static ZTKBENCH_ALWAYS_INLINE void Rounds(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d,
                                              const std::uint32_t* m, std::integer_sequence<int, Quads...>) {
        ((StepOf<Round, 4 * Quads>(a, b, c, d, m), StepOf<Round, 4 * Quads + 1>(d, a, b, c, m),
          StepOf<Round, 4 * Quads + 2>(c, d, a, b, m), StepOf<Round, 4 * Quads + 3>(b, c, d, a, m)),
         ...);
    }

    static constexpr std::uint32_t kSine[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

    void Compress(const unsigned char* p) {
        std::uint32_t m[16];
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        std::memcpy(m, p, sizeof m);  // the words are little-endian, as this machine's are
#else
        for (int i = 0; i < 16; ++i) {
            m[i] = std::uint32_t(p[4 * i]) | std::uint32_t(p[4 * i + 1]) << 8 | std::uint32_t(p[4 * i + 2]) << 16 |
                   std::uint32_t(p[4 * i + 3]) << 24;
        }
#endif
        std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
        // The 64 steps written out, each with its word index and shift known when compiled: the
        // form the md5sum command's own code takes, so that the yardstick runs at its speed.
        Rounds<0>(a, b, c, d, m, std::make_integer_sequence<int, 4>{});
        Rounds<1>(a, b, c, d, m, std::make_integer_sequence<int, 4>{});
        Rounds<2>(a, b, c, d, m, std::make_integer_sequence<int, 4>{});
        Rounds<3>(a, b, c, d, m, std::make_integer_sequence<int, 4>{});
        state_[0] += a;
        state_[1] += b;
        state_[2] += c;
        state_[3] += d;
    }

    std::uint32_t state_[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    unsigned char block_[64] = {};
    std::size_t held_ = 0;
    std::uint64_t length_ = 0;
};

// The MD5 of a file's bytes, or "" when it cannot be read.
inline std::string Md5OfFile(const std::string& path) {
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) return "";
    Md5 md5;
    static unsigned char buffer[32768];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, fp)) > 0) md5.Update(buffer, n);
    const bool failed = std::ferror(fp) != 0;
    std::fclose(fp);
    return failed ? "" : md5.HexDigest();
}

}  // namespace ztkbench
