// The program's three settings and where they live between runs: the button style and the
// sounds switch under the current user's key, the cache switch under the local machine's key.
// Registry failures never show and never stop the program: each unreadable value falls back to
// its default, and a key that cannot be written keeps what it held.
#pragma once

#include <cstdint>

namespace Sumvale {

// The QvInterface button styles: 1 Standard, 2 Flat, 3 Slim, 4 Clean.
inline constexpr std::int32_t ButtonStyleClean = 4;

struct MainSettings {
    std::int32_t ButtonStyle = 0;
    bool Sounds = false;
    bool UseCache = false;
};

inline constexpr const char* UserSettingsKey =
    "HKEY_CURRENT_USER\\Software\\Quorvane\\Sumvale\\CurrentVersion";
// Built from the program's company name and title.
const char* MachineSettingsKey();

// "Use Cache": true unless the value reads 0; true also when the key cannot be opened.
bool LoadUseCache();
// Writes "Use Cache" with the default 1: true deletes the value, false stores 0. Nothing is
// written when the key cannot be opened or created.
void SaveUseCache(bool UseCache);
// With Load true reads "Use Cache" into Settings.UseCache, with false writes it from there.
void SyncUseCacheSetting(MainSettings& Settings, bool Load);

// "Button Style" (1, 2 or 3 as stored; anything else 4) and "Sounds" (false only for 0), read
// without creating the key.
void LoadUserSettings(std::int32_t& ButtonStyle, bool& Sounds);
// Writes both, always, as DWORDs; the key is created when missing.
void SaveUserSettings(std::int32_t ButtonStyle, bool Sounds);

// The style the buttons other than Back, Next, Close and Configuration take for a chosen style
// (Flat becomes Slim); the unexpected error from "frmMain" for a value outside 1 to 4.
std::int32_t MappedButtonStyle(std::int32_t Style);

} // namespace Sumvale
