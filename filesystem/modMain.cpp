/*
 * Small helpers for text, message templates and file descriptors. The template filler works
 * through its pairs in order on one string, so a placeholder brought in by an early value can
 * still be filled by a later pair.
 */
#include "filesystem/modMain.h"

#include <unistd.h>

#include <algorithm>

#include "filesystem/LibraryErrors.h"
#include "platform/core/AsciiText.h"
#include "platform/core/RuntimeErrors.h"

namespace QvFileSystem {

namespace {

// Position of the first occurrence of what in text at or after from, ignoring ASCII case.
std::size_t FindIgnoringCase(const std::string& text, const std::string& what, std::size_t from) {
    // The start may equal the text's length but not exceed it, which a position just after an
    // inserted value respects.
    const auto found = std::search(
        text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), what.begin(), what.end(),
        [](char a, char b) { return platform::FoldAscii(a) == platform::FoldAscii(b); });
    return found == text.end() ? std::string::npos : static_cast<std::size_t>(found - text.begin());
}

[[noreturn]] void RaiseUnexpected() {
    RaiseLibraryError(UnexpectedError, "modMain");
}

} // namespace

std::string TrimAtNull(const std::string& Text) {
    // Without a NUL, find gives npos and substr takes everything.
    return Text.substr(0, Text.find('\0'));
}

platform::Variant FormatTemplate(const std::string& Template,
                                 const std::vector<platform::Variant>& Pairs) {
    if (Pairs.size() % 2 != 0)
        RaiseUnexpected();
    std::string result = Template;
    std::string name;
    for (std::size_t index = 0; index < Pairs.size(); ++index) {
        // Checked pair by pair, but the half-filled text is local and is lost with the error.
        if (!Pairs[index].IsText())
            RaiseUnexpected();
        if (index % 2 == 0) {
            name = Pairs[index].ToString();
            continue;
        }
        const std::string placeholder = '{' + name + '}';
        const std::string value = Pairs[index].ToString();
        // Go on after each inserted value, so a value holding its own placeholder is kept.
        for (std::size_t at = FindIgnoringCase(result, placeholder, 0); at != std::string::npos;
             at = FindIgnoringCase(result, placeholder, at + value.size()))
            result.replace(at, placeholder.size(), value);
    }
    return platform::Variant(result);
}

bool CloseFileNumber(int& FileNumber) {
    bool closed = true;
    if (FileNumber != 0)
        closed = close(FileNumber) == 0;
    // Cleared even after a failed close, so a second call cannot close a descriptor that has since
    // been given the same number.
    FileNumber = 0;
    return closed;
}

std::string PadLeft(const std::string& Text, const std::string& Fill, std::size_t Width) {
    // Longer text is returned uncut, and an empty Fill does not matter here.
    if (Text.size() >= Width)
        return Text;
    if (Fill.empty()) // the runtime cannot repeat "no character"
        platform::runtime::Raise(platform::runtime::InvalidProcedureCall);
    // "7" with fill "0" and width 3 gives "007".
    return std::string(Width - Text.size(), Fill.front()) + Text;
}

} // namespace QvFileSystem
