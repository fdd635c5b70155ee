// The built-in runs by key (RunTable.cpp).
#pragma once

#include <cstddef>
#include <string_view>

#include "sumvale/mainwindow/runs/Runs.h"

namespace Sumvale {

struct RunTableEntry {
    std::string_view Key;
    const char* Name;
    void (*Run)(RunContext&);
};

inline constexpr std::size_t RunTableSize = 5;
extern const RunTableEntry RunTable[RunTableSize];

} // namespace Sumvale
