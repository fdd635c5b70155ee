/*
 * Supplies the checksum tests with repeatable input files and with digests from a program outside
 * the library. Failures throw, so a broken fixture is not mistaken for a wrong digest.
 */
#include "filesystem/tests/ChecksumTestFiles.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace QvFileSystem::tests {

std::string PatternBytes(std::size_t size) {
    std::string bytes(size, '\0');
    // A fixed start makes equal sizes give equal bytes.
    std::uint32_t state = 0x12345678u;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after a few steps.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

std::string Md5sumOf(const std::string& path) {
    // The fixtures' paths hold no quote, so single quotes keep the path one word.
    FILE* pipe = popen(("md5sum -- '" + path + "'").c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("cannot run md5sum");
    char digest[33] = {};
    const std::size_t got = std::fread(digest, 1, 32, pipe);
    pclose(pipe);
    if (got != 32)
        throw std::runtime_error("md5sum gave no digest for " + path);
    std::string text(digest, 32);
    // The library's digests are in upper case.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace QvFileSystem::tests
