/*
 * Builds the About box's short lines from the version data it is given and supplies the fixed text
 * of the information window, keeping no state.
 */
#include "sumvale/dialogs/AboutTexts.h"

namespace Sumvale {

// Numbers are not padded: 2, 0 and 15 give "Version 2.0.15".
std::string VersionLine(const platform::VersionInfo& version) {
    return "Version " + std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." +
           std::to_string(version.Revision);
}

std::string MakerLine(const platform::VersionInfo& version) {
    return std::string(version.CompanyName) + " Software";
}

// The adjacent literals join with nothing between them, so the blank ending a piece is what
// separates its last word from the next.
std::string InformationText() {
    return "Sumvale creates and verifies MD5 checksum files.\n"
           "\n"
           "It checks every file that a checksum file lists and shows which are perfect, "
           "corrupt, missing or locked. Files found perfect are remembered, so they need not be "
           "read again.\n"
           "\n"
           "It writes checksum files in six layouts that other programs read, for chosen files "
           "or a whole folder tree, splits large files into numbered pieces with a checksum for "
           "each piece, and joins the pieces back into whole files.\n";
}

} // namespace Sumvale
