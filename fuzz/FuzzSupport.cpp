/*
 * Gives the fuzz targets a common way to fail and a place for their files. A broken property
 * prints its text and aborts; files made from inputs go to one temporary folder, which a normal
 * exit removes. Abort runs no exit handlers, so after a broken property that folder stays.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

void Check(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

const std::string& Scratch() {
    // Kept for the whole run, so that it is still there when the folder is removed at the end.
    static const std::string* const folder = [] {
        const char* base = std::getenv("TMPDIR");
        auto* path =
            new std::string(std::string(base && *base ? base : "/tmp") + "/qv-fuzz-XXXXXX");
        // mkdtemp writes the final name over the six X's, so the string has to be writable here.
        Check(::mkdtemp(path->data()) != nullptr, "a scratch folder can be made");
        std::atexit([] { std::filesystem::remove_all(Scratch()); });
        return path;
    }();
    return *folder;
}

std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // At the last part `end` is npos and substr cuts the count to what is left: "a," gives "a"
        // and "".
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::size_t MostLines(const std::string& text) {
    std::size_t lines = 1;
    for (const char c : text)
        lines += c == '\r' || c == '\n' ? 1 : 0;
    return lines;
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
    const std::string path = Scratch() + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

} // namespace fuzz
