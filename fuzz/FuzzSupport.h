// What the fuzz targets share: checks that end the run with a message, a scratch folder of the
// process, and ways to cut an input into texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Ends the run (libFuzzer keeps the input) when a property does not hold.
void Check(bool holds, const char* property);

// A folder of this process for files made from inputs, made at the first call.
const std::string& Scratch();

// The input as text, and that text cut at each separator (the last part may be empty).
std::string Text(const std::uint8_t* data, std::size_t size);
std::vector<std::string> Split(const std::string& text, char separator);
// The most lines a reader can find in the text: one more than its CR and LF bytes.
std::size_t MostLines(const std::string& text);

// Writes the bytes to a file of the scratch folder; its full path.
std::string WriteScratchFile(const std::string& name, const std::string& bytes);

} // namespace fuzz
