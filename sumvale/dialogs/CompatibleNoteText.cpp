/*
 * Builds the note's table of layouts once and hands out the same list to every caller.
 */
#include "sumvale/dialogs/CompatibleNoteText.h"

namespace Sumvale {

namespace {

// The sentence of a tool whose files carry names and checksums only.
CompatibleEntry Tool(const char* name, const char* title, int top) {
    // Name and title are separate because a title may hold characters a control name cannot, as
    // with "MD5it" and "MD5-it".
    return {name, title,
            std::string("Files created with ") + title +
                " (currently) do not include file commenting or other extended information.",
            top};
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<CompatibleEntry>& CompatibleEntries() {
    static const std::vector<CompatibleEntry> entries = {
        {"Sumvale", "Sumvale",
         "Files created with Sumvale include file names and can include file comments "
         "(optional).",
         120},
        {"UNIXCompatible", "UNIX Compatible",
         "UNIX compatible .MD5 files include file names and can include file comments "
         "(optional).",
         1560},
        Tool("MD5summer", "MD5summer", 2280),
        Tool("MD5Checker", "MD5Checker", 3000),
        Tool("MD5it", "MD5-it", 3720),
        Tool("GPG", "GPG", 4440),
    };
    return entries;
}

} // namespace Sumvale
