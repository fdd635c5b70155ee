// Removes the program's settings keys, so a test starts as on a machine that never ran it.
#pragma once

#include "registry/Registry.h"
#include "sumvale/mainwindow/runs/MainSettings.h"

namespace Sumvale::test {

inline void ForgetSettings() {
    for (const char* key : {UserSettingsKey, MachineSettingsKey()}) {
        QvRegistry::Registry registry;
        registry.Error()->SetRaiseRuntime(false);
        if (registry.OpenNamedKey(key, false))
            registry.DeleteKey();
    }
}

} // namespace Sumvale::test
