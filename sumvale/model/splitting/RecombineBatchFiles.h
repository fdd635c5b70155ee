// The batch files that join the pieces of a split file again with the Windows command
// interpreter, and the one that runs them all. Only that interpreter reads them: lines end with
// CR LF and "Combined Files\" names its folder with '\'. Every name stands in double quotes with
// its '%' doubled, so no name can change what a line does; a name holding '"', CR or LF cannot
// be written at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/VersionInfo.h"

namespace Sumvale {

// False for a name holding '"', CR or LF.
bool IsWritableBatchName(std::string_view Name);

// The name in double quotes with each '%' doubled, as a batch file line that is read once needs.
std::string BatchQuote(std::string_view Name);

// The batch file that rebuilds Name from its pieces (in index order) in "Combined Files"; no
// text when a name cannot be written.
std::optional<std::string> RecombineBatchText(const std::string& Name,
                                              const std::vector<std::string>& PieceNames,
                                              const platform::VersionInfo& Program);

// "Tovik Combine All.bat": calls the batch file of every named file in order. A name that
// cannot be written has no batch file, so its lines are left out.
std::string CombineAllBatchText(const std::vector<std::string>& Names,
                                const platform::VersionInfo& Program);

} // namespace Sumvale
