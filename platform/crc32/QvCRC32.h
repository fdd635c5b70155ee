// The CRC-32 library the file-system library loads by name (reflected polynomial 0xEDB88320).
#pragma once

#include <cstdint>

extern "C" {
// Returns the running value after length bytes. Callers start from 0xFFFFFFFF and report the
// complement of the final value.
std::uint32_t UpdateCRC(std::uint32_t crc, const unsigned char* input, std::uint32_t length);
}
