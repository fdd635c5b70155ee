// What the configuration dialog does apart from showing itself: its style list, emptying the
// perfect-file cache, associating ".md5" files through QvCleanup, and the switch of the file
// managers' context menus. Each action answers with the message the user then reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Sumvale {

class SmartCache;

// A message box of the dialog: its text and its style (platform/core/MessageBoxCodes.h).
struct ConfigurationMessage {
    std::string Prompt;
    int Style = 0;
    bool operator==(const ConfigurationMessage&) const = default;
};

// The entries of the style list; entry i (from 0) stands for the button style i + 1.
inline constexpr std::array<const char*, 4> ButtonStyleEntries{"Standard", "Flat", "Slim", "Clean"};
// The entry that shows a button style: 2 Flat, 3 Slim, 4 Clean, any other value Standard.
int ButtonStyleEntry(std::int32_t ButtonStyle);
// The button style of an entry; anything but 1 to 3 is Standard.
std::int32_t ButtonStyleOfEntry(int Entry);

// Deletes the list files of the perfect-file cache in CacheFolder and its index; the folder
// stays. The cache that the main window holds open (nullptr: none) is closed first and opened
// again afterwards, so it no longer answers for the files of the lists it had read.
ConfigurationMessage FlushCache(SmartCache* OpenCache, const std::string& CacheFolder);

// The question asked before the association.
std::string AssociateQuestion();
// Runs QvCleanup of ProgramFolder (with its closing '/') with "/Install /Overwrite" and waits
// for it, which takes a moment: "Complete." only when it ended with success.
ConfigurationMessage AssociateFiles(const std::string& ProgramFolder);

// The switch of the context menus that the file managers show for files and folders.
class ContextMenuSwitch {
public:
    // Reads the state from the store: on when the handler key for all files is there.
    ContextMenuSwitch();

    bool On() const { return mOn; }
    // The button's caption: "Disable Context &Menus..." or "Enable Context &Menus..." as loaded,
    // "Disable &Context Menus" or "Enable &Context Menus" once switched.
    std::string Caption() const;
    // Removes or writes the handler keys of both kinds, then brings the desktop files of the
    // programs in ProgramFolder in line with the store. The state and the caption change only
    // when all of it worked; otherwise the keys and the files are put back as they were. The
    // message says what happened.
    ConfigurationMessage Toggle(const std::string& ProgramFolder);

private:
    bool mOn;
    bool mSwitched = false;
};

} // namespace Sumvale
