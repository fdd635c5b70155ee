/*
 * Turns what the registry holds into settings the window can use, and writes them back. Each load
 * or save opens its key through its own quiet registry object, so a failed open is a false result
 * to test and not an error. Loads then fall back to defaults, and saves leave without writing.
 */
#include "sumvale/mainwindow/runs/MainSettings.h"

#include <string>

#include "registry/Registry.h"
#include "sumvale/mainwindow/runs/WindowErrors.h"
#include "sumvale/model/program/ProgramInfo.h"

namespace Sumvale {

namespace {

using platform::Variant;

// A registry object that records its failures instead of raising them.
struct QuietRegistry {
    QvRegistry::Registry Key;
    QuietRegistry() { Key.Error()->SetRaiseRuntime(false); }
};

std::int32_t ReadNumber(QvRegistry::Registry& Key, const char* Name, std::int32_t Default) {
    return Key.Value(Variant(Name), Variant(Default)).ToLong();
}

} // namespace

const char* MachineSettingsKey() {
    // Static, so the returned pointer stays valid after the call; the text is built once, on the
    // first call.
    static const std::string key = std::string("HKEY_LOCAL_MACHINE\\Software\\") + CompanyName +
                                   "\\" + ProgramTitle + "\\CurrentVersion";
    return key.c_str();
}

bool LoadUseCache() {
    QuietRegistry registry;
    if (!registry.Key.OpenNamedKey(MachineSettingsKey(), true))
        return true;
    return ReadNumber(registry.Key, "Use Cache", 1) != 0;
}

void SaveUseCache(bool UseCache) {
    QuietRegistry registry;
    if (registry.Key.OpenNamedKey(MachineSettingsKey(), true))
        registry.Key.SetValue(Variant("Use Cache"), Variant(std::int32_t(1)),
                              Variant(std::int32_t(UseCache ? 1 : 0)));
}

void SyncUseCacheSetting(MainSettings& Settings, bool Load) {
    if (Load)
        Settings.UseCache = LoadUseCache();
    else
        SaveUseCache(Settings.UseCache);
}

void LoadUserSettings(std::int32_t& ButtonStyle, bool& Sounds) {
    // These stand when the key cannot be opened: style 0 lies outside 1 to 3 and so ends as 4, and
    // sounds 1 ends as true.
    std::int32_t style = 0;
    std::int32_t sounds = 1;
    {
        QuietRegistry registry;
        if (registry.Key.OpenNamedKey(UserSettingsKey, false)) {
            style = ReadNumber(registry.Key, "Button Style", 0);
            sounds = ReadNumber(registry.Key, "Sounds", 1);
        }
    }
    Sounds = sounds != 0;
    ButtonStyle = style >= 1 && style <= 3 ? style : ButtonStyleClean;
}

void SaveUserSettings(std::int32_t ButtonStyle, bool Sounds) {
    QuietRegistry registry;
    if (!registry.Key.OpenNamedKey(UserSettingsKey, true))
        return;
    registry.Key.SetValue(Variant("Button Style"), Variant::Missing(), Variant(ButtonStyle));
    registry.Key.SetValue(Variant("Sounds"), Variant::Missing(),
                          Variant(std::int32_t(Sounds ? 1 : 0)));
}

// Style 2 gives 3, while 1, 3 and 4 come back unchanged. The 0 of a fresh MainSettings raises, so
// a style must be loaded or chosen first.
std::int32_t MappedButtonStyle(std::int32_t Style) {
    if (Style < 1 || Style > 4)
        RaiseUnexpected();
    return Style == 2 ? 3 : Style;
}

} // namespace Sumvale
