// The peak memory of a benchmark's own process, measured a piece of work at a time.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// The peak resident memory of this process since the last call, in MB; the kernel then starts
// the peak afresh from what is resident now.
inline double PeakSinceLast() {
    std::ifstream status("/proc/self/status");
    double peakMB = 0;
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            peakMB = std::atof(line.c_str() + 6) / 1024;
    std::ofstream("/proc/self/clear_refs") << "5";
    return peakMB;
}

} // namespace bench
