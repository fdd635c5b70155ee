// CRC-32 with the reflected polynomial 0xEDB88320, eight bytes a step (slicing by eight).
#include <array>
#include <bit>
#include <cstring>

#include "platform/crc32/QvCRC32.h"

namespace {

using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

// Entry n of table k is the effect of byte n followed by k zero bytes, which lets eight input
// bytes be looked up independently and combined.
constexpr Tables MakeTables() {
    Tables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t crc = n;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320u : 0u);
        tables[0][n] = crc;
    }
    // Table 0 must be complete first, because each further entry looks up an arbitrary byte in it.
    for (std::uint32_t n = 0; n < 256; ++n)
        for (std::size_t k = 1; k < 8; ++k)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFF];
    return tables;
}

constexpr Tables T = MakeTables();

inline std::uint32_t Byte(std::uint32_t crc, unsigned char value) {
    return (crc >> 8) ^ T[0][(crc ^ value) & 0xFF];
}

} // namespace

extern "C" std::uint32_t UpdateCRC(std::uint32_t crc, const unsigned char* input,
                                   std::uint32_t length) {
    // The shifts below expect the first input byte in the low bits of the word; other machines
    // take the byte loop for everything.
    if constexpr (std::endian::native == std::endian::little) {
        for (; length >= 8; length -= 8, input += 8) {
            std::uint32_t low, high;
            std::memcpy(&low, input, 4);
            std::memcpy(&high, input + 4, 4);
            low ^= crc;
            // The first byte has seven more after it, so it uses T[7]; the last uses T[0].
            crc = T[7][low & 0xFF] ^ T[6][(low >> 8) & 0xFF] ^ T[5][(low >> 16) & 0xFF] ^
                  T[4][low >> 24] ^ T[3][high & 0xFF] ^ T[2][(high >> 8) & 0xFF] ^
                  T[1][(high >> 16) & 0xFF] ^ T[0][high >> 24];
        }
    }
    for (; length != 0; --length)
        crc = Byte(crc, *input++);
    return crc;
}
