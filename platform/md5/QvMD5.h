// The MD5 library the file-system library loads by name: RFC 1321 MD5 over a caller-held
// context of 88 bytes (four state words, the bit count as two words, a 64-byte input block).
#pragma once

#include <cstddef>

inline constexpr std::size_t MD5ContextSize = 88;
inline constexpr std::size_t MD5DigestSize = 16;

extern "C" {

// Starts a new digest in the context.
void MD5Init(void* context);
// Adds length bytes to the digest in progress.
void MD5Update(void* context, const unsigned char* input, unsigned int length);
// Writes the digest of everything added since MD5Init into digest and wipes the context.
void MD5Final(unsigned char* digest, void* context);
// Copies a context, so the copy can be finalised while the source goes on.
void MD5DuplicateContext(const void* source, void* target);
}
