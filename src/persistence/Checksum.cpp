#include "persistence/Checksum.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wag {

namespace {

constexpr uint32_t kBase = 65521;
// The most bytes after which the sums, started below kBase, still fit in 32 bits.
constexpr size_t kMostBeforeModulo = 5552;

// The sums over `n` bytes one by one; no modulo.
void AddBytes(uint32_t& s1, uint32_t& s2, const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        s1 += p[i];
        s2 += s1;
    }
}

#if defined(__SSE2__)
// The sums over whole blocks of 16 bytes, `n` a multiple of 16 and at most kMostBeforeModulo.
// Over a block b0..b15 the second sum grows by 16 times the first as it stood before the block
// plus 16 b0 + 15 b1 + ... + 1 b15; the lanes keep the bytes' sum, the sums before each block
// and the weighted sums, and are added up once at the end.
void AddBlocks(uint32_t& s1, uint32_t& s2, const unsigned char* p, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i sum = zero, before = zero, weighted = zero;
    for (size_t i = 0; i < n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        before = _mm_add_epi32(before, sum);
        sum = _mm_add_epi32(sum, _mm_sad_epu8(b, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(b, zero), weightsLow));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(b, zero), weightsHigh));
    }
    alignas(16) uint32_t lanes[3][4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), sum);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), before);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), weighted);
    const auto total = [](const uint32_t* l) { return uint64_t(l[0]) + l[1] + l[2] + l[3]; };
    const uint64_t bytes = total(lanes[0]);
    const uint64_t second = uint64_t(s2) + uint64_t(n) * s1 + 16 * total(lanes[1]) + total(lanes[2]);
    s1 = static_cast<uint32_t>((s1 + bytes) % kBase);
    s2 = static_cast<uint32_t>(second % kBase);
}
#endif

}  // namespace

uint32_t Adler32(uint32_t adler, std::string_view bytes) {
    uint32_t s1 = adler & 0xFFFF, s2 = adler >> 16;
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        size_t n = left < kMostBeforeModulo ? left : kMostBeforeModulo;
#if defined(__SSE2__)
        const size_t blocks = n & ~size_t(15);
        AddBlocks(s1, s2, p, blocks);
        AddBytes(s1, s2, p + blocks, n - blocks);
#else
        AddBytes(s1, s2, p, n);
#endif
        s1 %= kBase;
        s2 %= kBase;
        p += n;
        left -= n;
    }
    return (s2 << 16) | s1;
}

}  // namespace wag
