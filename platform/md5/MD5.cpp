// RFC 1321 MD5. Whole 64-byte blocks are compressed straight from the caller's bytes; only a
// block split across two updates passes through the context's buffer.
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/md5/QvMD5.h"

namespace {

// This is laid over the caller's memory. The number of bytes waiting in the buffer is not stored:
// it is derived from the bit count as (count[0] >> 3) & 63, so the count and the buffer must
// change together.
struct Context {
    std::uint32_t state[4];
    std::uint32_t count[2]; // bits added so far, low word first
    unsigned char buffer[64];
};
// Callers reserve memory by the header's constant, so 16 + 8 + 64 bytes must come to exactly 88
// with no padding between the fields.
static_assert(sizeof(Context) == MD5ContextSize);

// MD5 reads its words low byte first. Going through memcpy lets the block start at any address,
// which matters because the caller's bytes are compressed in place.
inline std::uint32_t LoadWord(const unsigned char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    return word;
}

inline void StoreWord(unsigned char* p, std::uint32_t word) {
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    std::memcpy(p, &word, sizeof word);
}

// The four rounds' steps. Each keeps the dependency chain through b as short as the round
// function allows: the terms that do not need b are added first.
#define MD5_F(a, b, c, d, x, t, s)                                                                 \
    (a) += (x) + (t) + ((d) ^ ((b) & ((c) ^ (d))));                                                \
    (a) = std::rotl((a), (s)) + (b)
// The two halves, c where d is 0 and b where d is 1, never share a set bit. Adding them one after
// the other therefore equals OR-ing them, and the half that needs b can wait until last.
#define MD5_G(a, b, c, d, x, t, s)                                                                 \
    (a) += (x) + (t) + (~(d) & (c));                                                               \
    (a) += (b) & (d);                                                                              \
    (a) = std::rotl((a), (s)) + (b)
#define MD5_H(a, b, c, d, x, t, s)                                                                 \
    (a) += (x) + (t) + ((b) ^ (c) ^ (d));                                                          \
    (a) = std::rotl((a), (s)) + (b)
#define MD5_I(a, b, c, d, x, t, s)                                                                 \
    (a) += (x) + (t) + ((c) ^ ((b) | ~(d)));                                                       \
    (a) = std::rotl((a), (s)) + (b)

// Runs any number of consecutive blocks, keeping the state in locals between them. Zero blocks
// leave the state as it was, which MD5Update relies on when less than a whole block is left.
void Compress(std::uint32_t state[4], const unsigned char* block, std::size_t blocks) {
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; blocks != 0; --blocks, block += 64) {
        std::uint32_t x[16];
        for (int i = 0; i < 16; ++i)
            x[i] = LoadWord(block + 4 * i);
        // The values from before the block are added back after the 64 steps, so each block's
        // result builds on the one before.
        const std::uint32_t a0 = a, b0 = b, c0 = c, d0 = d;

        // Each step changes only its first argument, and the names rotate so that the new value is
        // b in the next step; after four steps they are back in place. This round takes the words
        // in order.
        MD5_F(a, b, c, d, x[0], 0xd76aa478, 7);
        MD5_F(d, a, b, c, x[1], 0xe8c7b756, 12);
        MD5_F(c, d, a, b, x[2], 0x242070db, 17);
        MD5_F(b, c, d, a, x[3], 0xc1bdceee, 22);
        MD5_F(a, b, c, d, x[4], 0xf57c0faf, 7);
        MD5_F(d, a, b, c, x[5], 0x4787c62a, 12);
        MD5_F(c, d, a, b, x[6], 0xa8304613, 17);
        MD5_F(b, c, d, a, x[7], 0xfd469501, 22);
        MD5_F(a, b, c, d, x[8], 0x698098d8, 7);
        MD5_F(d, a, b, c, x[9], 0x8b44f7af, 12);
        MD5_F(c, d, a, b, x[10], 0xffff5bb1, 17);
        MD5_F(b, c, d, a, x[11], 0x895cd7be, 22);
        MD5_F(a, b, c, d, x[12], 0x6b901122, 7);
        MD5_F(d, a, b, c, x[13], 0xfd987193, 12);
        MD5_F(c, d, a, b, x[14], 0xa679438e, 17);
        MD5_F(b, c, d, a, x[15], 0x49b40821, 22);

        // Here the word index starts at 1 and moves on by 5 modulo 16: 1, 6, 11, 0 and so on.
        MD5_G(a, b, c, d, x[1], 0xf61e2562, 5);
        MD5_G(d, a, b, c, x[6], 0xc040b340, 9);
        MD5_G(c, d, a, b, x[11], 0x265e5a51, 14);
        MD5_G(b, c, d, a, x[0], 0xe9b6c7aa, 20);
        MD5_G(a, b, c, d, x[5], 0xd62f105d, 5);
        MD5_G(d, a, b, c, x[10], 0x02441453, 9);
        MD5_G(c, d, a, b, x[15], 0xd8a1e681, 14);
        MD5_G(b, c, d, a, x[4], 0xe7d3fbc8, 20);
        MD5_G(a, b, c, d, x[9], 0x21e1cde6, 5);
        MD5_G(d, a, b, c, x[14], 0xc33707d6, 9);
        MD5_G(c, d, a, b, x[3], 0xf4d50d87, 14);
        MD5_G(b, c, d, a, x[8], 0x455a14ed, 20);
        MD5_G(a, b, c, d, x[13], 0xa9e3e905, 5);
        MD5_G(d, a, b, c, x[2], 0xfcefa3f8, 9);
        MD5_G(c, d, a, b, x[7], 0x676f02d9, 14);
        MD5_G(b, c, d, a, x[12], 0x8d2a4c8a, 20);

        // The index now starts at 5 and moves on by 3 modulo 16: 5, 8, 11, 14, 1.
        MD5_H(a, b, c, d, x[5], 0xfffa3942, 4);
        MD5_H(d, a, b, c, x[8], 0x8771f681, 11);
        MD5_H(c, d, a, b, x[11], 0x6d9d6122, 16);
        MD5_H(b, c, d, a, x[14], 0xfde5380c, 23);
        MD5_H(a, b, c, d, x[1], 0xa4beea44, 4);
        MD5_H(d, a, b, c, x[4], 0x4bdecfa9, 11);
        MD5_H(c, d, a, b, x[7], 0xf6bb4b60, 16);
        MD5_H(b, c, d, a, x[10], 0xbebfbc70, 23);
        MD5_H(a, b, c, d, x[13], 0x289b7ec6, 4);
        MD5_H(d, a, b, c, x[0], 0xeaa127fa, 11);
        MD5_H(c, d, a, b, x[3], 0xd4ef3085, 16);
        MD5_H(b, c, d, a, x[6], 0x04881d05, 23);
        MD5_H(a, b, c, d, x[9], 0xd9d4d039, 4);
        MD5_H(d, a, b, c, x[12], 0xe6db99e5, 11);
        MD5_H(c, d, a, b, x[15], 0x1fa27cf8, 16);
        MD5_H(b, c, d, a, x[2], 0xc4ac5665, 23);

        // The last round starts at 0 and moves on by 7 modulo 16: 0, 7, 14, 5.
        MD5_I(a, b, c, d, x[0], 0xf4292244, 6);
        MD5_I(d, a, b, c, x[7], 0x432aff97, 10);
        MD5_I(c, d, a, b, x[14], 0xab9423a7, 15);
        MD5_I(b, c, d, a, x[5], 0xfc93a039, 21);
        MD5_I(a, b, c, d, x[12], 0x655b59c3, 6);
        MD5_I(d, a, b, c, x[3], 0x8f0ccc92, 10);
        MD5_I(c, d, a, b, x[10], 0xffeff47d, 15);
        MD5_I(b, c, d, a, x[1], 0x85845dd1, 21);
        MD5_I(a, b, c, d, x[8], 0x6fa87e4f, 6);
        MD5_I(d, a, b, c, x[15], 0xfe2ce6e0, 10);
        MD5_I(c, d, a, b, x[6], 0xa3014314, 15);
        MD5_I(b, c, d, a, x[13], 0x4e0811a1, 21);
        MD5_I(a, b, c, d, x[4], 0xf7537e82, 6);
        MD5_I(d, a, b, c, x[11], 0xbd3af235, 10);
        MD5_I(c, d, a, b, x[2], 0x2ad7d2bb, 15);
        MD5_I(b, c, d, a, x[9], 0xeb86d391, 21);

        a += a0;
        b += b0;
        c += c0;
        d += d0;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

// The fields are then used directly as 32-bit words, so the caller's memory must be aligned for
// them.
Context& AsContext(void* context) {
    return *static_cast<Context*>(context);
}

} // namespace

extern "C" {

// The buffer is left as it is: a count of zero means none of its bytes are in use.
void MD5Init(void* context) {
    Context& ctx = AsContext(context);
    ctx.state[0] = 0x67452301;
    ctx.state[1] = 0xefcdab89;
    ctx.state[2] = 0x98badcfe;
    ctx.state[3] = 0x10325476;
    ctx.count[0] = ctx.count[1] = 0;
}

void MD5Update(void* context, const unsigned char* input, unsigned int length) {
    Context& ctx = AsContext(context);
    // Taken before the count is raised, since it says where the waiting bytes end. After 100 bytes
    // the count is 800 bits, and 100 & 63 gives 36.
    std::size_t used = (ctx.count[0] >> 3) & 63;
    // The length is widened before the shift, so one of 2^29 bytes or more keeps its top bits, and
    // the sum carries from the low word into the high one.
    const std::uint64_t bits =
        ((std::uint64_t{ctx.count[1]} << 32) | ctx.count[0]) + (std::uint64_t{length} << 3);
    ctx.count[0] = static_cast<std::uint32_t>(bits);
    ctx.count[1] = static_cast<std::uint32_t>(bits >> 32);

    std::size_t left = length;
    if (used != 0) {
        // Fills up the started block first. With 60 bytes waiting and 10 new ones, 4 are taken and
        // compressed with the rest, and 6 go on to the code below.
        const std::size_t take = left < 64 - used ? left : 64 - used;
        std::memcpy(ctx.buffer + used, input, take);
        input += take;
        left -= take;
        used += take;
        // The block is still short. Going on would let the final copy write at the start of the
        // buffer, where earlier bytes are waiting.
        if (used < 64)
            return;
        Compress(ctx.state, ctx.buffer, 1);
    }
    Compress(ctx.state, input, left / 64);
    input += left & ~std::size_t{63};
    // The tail of 0 to 63 bytes starts at the front of the buffer, matching the offset the next
    // call derives from the count.
    std::memcpy(ctx.buffer, input, left & 63);
}

void MD5Final(unsigned char* digest, void* context) {
    Context& ctx = AsContext(context);
    unsigned char length[8];
    // The count is saved before padding, because the padding goes through MD5Update and would be
    // counted as input.
    StoreWord(length, ctx.count[0]);
    StoreWord(length + 4, ctx.count[1]);
    // Pad with 0x80 and zeros to 56 bytes modulo 64, then the bit count.
    static const unsigned char padding[64] = {0x80};
    const std::size_t used = (ctx.count[0] >> 3) & 63;
    // The padding is 1 to 64 bytes long. With 55 bytes waiting, 1 is added; with 56 there is no
    // room left for the count, so 64 are added and the count lands at the end of a further block.
    MD5Update(context, padding, static_cast<unsigned int>(used < 56 ? 56 - used : 120 - used));
    // These eight bytes complete the block, so it is compressed at once and the state is final
    // when the digest is stored.
    MD5Update(context, length, 8);
    for (int i = 0; i < 4; ++i)
        StoreWord(digest + 4 * i, ctx.state[i]);
    // The state is zero afterwards, so the context needs MD5Init before it can start another
    // digest.
    std::memset(context, 0, sizeof(Context));
}

// A plain byte copy is enough because the context holds no pointers. The two must not overlap, and
// the target needs no MD5Init first.
void MD5DuplicateContext(const void* source, void* target) {
    std::memcpy(target, source, sizeof(Context));
}
}
