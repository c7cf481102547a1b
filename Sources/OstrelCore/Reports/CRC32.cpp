#include "OstrelCore/Reports/CRC32.h"

#include <QtEndian>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ostrel {

namespace {

#if defined(__x86_64__)

// Folding constants of the reflected polynomial for carry-less multiplication: x^(4·128±32) and
// x^(128±32) mod P to fold four and one 128-bit blocks ahead, x^64 mod P for the last 64 bits,
// then P and its Barrett quotient floor(x^64 / P), all bit-reflected.
alignas(16) constexpr std::uint64_t foldBy4[] = {0x0154442BD4, 0x01C6E41596};
alignas(16) constexpr std::uint64_t foldBy1[] = {0x01751997D0, 0x00CCAA009E};
alignas(16) constexpr std::uint64_t fold64[] = {0x0163CD6124, 0};
alignas(16) constexpr std::uint64_t barrett[] = {0x01DB710641, 0x01F7011641};

// The lane moved forward by the distance `k` stands for, with the next block added: each half is
// multiplied by its constant.
__attribute__((target("pclmul"))) inline __m128i fold(__m128i lane, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(lane, k, 0x00), _mm_clmulepi64_si128(lane, k, 0x11)), next);
}

// The register after `length` bytes (a multiple of 16, at least 64) from register `crc`: four
// 128-bit lanes are folded forward 64 bytes at a time, then into one, then reduced to 32 bits.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t foldCarryless(
    const std::uint8_t* p, qsizetype length, std::uint32_t crc)
{
    const auto load = [](const std::uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const auto constants
        = [](const std::uint64_t* pair) { return _mm_load_si128(reinterpret_cast<const __m128i*>(pair)); };
    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = load(p + 16);
    __m128i x3 = load(p + 32);
    __m128i x4 = load(p + 48);
    p += 64;
    length -= 64;
    __m128i k = constants(foldBy4);
    for (; length >= 64; length -= 64, p += 64) {
        x1 = fold(x1, k, load(p));
        x2 = fold(x2, k, load(p + 16));
        x3 = fold(x3, k, load(p + 32));
        x4 = fold(x4, k, load(p + 48));
    }
    k = constants(foldBy1);
    x1 = fold(x1, k, x2);
    x1 = fold(x1, k, x3);
    x1 = fold(x1, k, x4);
    for (; length >= 16; length -= 16, p += 16)
        x1 = fold(x1, k, load(p));

    // 128 bits to 64, then the Barrett reduction to 32.
    const __m128i low32 = _mm_setr_epi32(-1, 0, -1, 0);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k, 0x10));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), constants(fold64), 0x00), _mm_srli_si128(x1, 4));
    const __m128i p2 = constants(barrett);
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), p2, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), p2, 0x00);
    return std::uint32_t(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

bool hasCarrylessMultiply()
{
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#endif

} // namespace

const CRC32::Tables& CRC32::tables()
{
    static const Tables entries = [] {
        Tables t {};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (std::uint32_t i = 0; i < 256; ++i) {
            for (size_t k = 1; k < t.size(); ++k)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
        }
        return t;
    }();
    return entries;
}

std::uint32_t CRC32::checksum(QByteArrayView data)
{
    const Tables& t = tables();
    std::uint32_t c = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const std::uint8_t*>(data.data());
    qsizetype left = data.size();
#if defined(__x86_64__)
    if (left >= 64 && hasCarrylessMultiply()) {
        const qsizetype blocks = left & ~qsizetype(15);
        c = foldCarryless(p, blocks, c);
        p += blocks;
        left -= blocks;
    }
#endif
    for (; left >= 8; left -= 8, p += 8) {
        const std::uint32_t low = c ^ qFromLittleEndian<std::uint32_t>(p);
        const std::uint32_t high = qFromLittleEndian<std::uint32_t>(p + 4);
        c = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24]
            ^ t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^ t[0][high >> 24];
    }
    for (; left > 0; --left, ++p)
        c = t[0][(c ^ *p) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace ostrel
