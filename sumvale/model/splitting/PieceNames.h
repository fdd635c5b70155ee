// Whether a file name is a piece of an archive split by ZIP, RAR or ACE, by its extension.
#pragma once

#include <string>

namespace Sumvale {

bool IsZipSplitPiece(const std::string& Path);
bool IsRarSplitPiece(const std::string& Path);
bool IsAceSplitPiece(const std::string& Path);

} // namespace Sumvale
