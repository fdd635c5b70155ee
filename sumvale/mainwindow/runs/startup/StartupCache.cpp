#include "sumvale/mainwindow/runs/startup/StartupCache.h"

#include "platform/core/ComError.h"
#include "sumvale/model/cache/SmartCache.h"
#include "sumvale/model/program/ProgramFiles.h"

namespace Sumvale {

bool OpenStartupCache(SmartCache& Cache) {
    std::string folder;
    try {
        folder = CacheFolderPath();
    } catch (const platform::ComError&) {
        return false; // no data folder of this user: there is nowhere to keep a cache
    }
    return Cache.OpenDatabase(folder);
}

} // namespace Sumvale
