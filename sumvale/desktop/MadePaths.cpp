/*
 * Keeps a map from path to value name and kind, filled from the registry key once, at
 * construction. KindOf and Folders answer from the map alone. Note and Forget open the key anew,
 * change the store first and the map only when the store took the change.
 */
#include "sumvale/desktop/MadePaths.h"

#include <algorithm>
#include <array>

#include "registry/Registry.h"
#include "sumvale/desktop/RegistryKeys.h"

namespace Sumvale {

namespace {

constexpr const char* RecordKey = "HKEY_CURRENT_USER\\Software\\Quorvane\\Sumvale\\Desktop Files";
// Indexed by the number of a MadeKind, so the words must stand in the enum's order. Entry 0 stands
// for None and is passed over when a word is looked up.
constexpr std::array<const char*, 5> KindWords{"", "Folder", "File", "Section", "Cache"};

MadeKind KindOfWord(const std::string& word) {
    for (std::size_t i = 1; i < KindWords.size(); ++i) {
        if (word == KindWords[i])
            return static_cast<MadeKind>(i);
    }
    return MadeKind::None;
}

} // namespace

MadePaths::MadePaths() {
    auto key = OpenRegistryKey(RecordKey, false);
    if (!key)
        return;
    for (std::int32_t i = 1; i <= key->ListValueNameCount(); ++i) {
        const std::string name = key->ListValueNames(i);
        const std::string text =
            key->Value(platform::Variant(name), platform::Variant("")).ToString();
        // Only the first blank separates, so a path may hold blanks itself: "Folder /home/a b"
        // gives "Folder" and "/home/a b". A text without a blank or with an unknown word is
        // skipped.
        const std::size_t blank = text.find(' ');
        const MadeKind kind = KindOfWord(text.substr(0, blank));
        if (blank != std::string::npos && kind != MadeKind::None)
            mEntries[text.substr(blank + 1)] = {name, kind};
    }
}

MadeKind MadePaths::KindOf(const std::string& Path) const {
    const auto found = mEntries.find(Path);
    return found == mEntries.end() ? MadeKind::None : found->second.Kind;
}

void MadePaths::Note(const std::string& Path, MadeKind Kind) {
    // Has to come before the key is opened: forgetting the last entry deletes the whole key, which
    // is then created again below.
    Forget(Path);
    auto key = OpenRegistryKey(RecordKey, true);
    if (!key)
        return;
    // The lowest number no value of the key uses.
    std::string name;
    // With "1" and "3" taken, the new value becomes "2".
    for (int number = 1; name.empty(); ++number) {
        const std::string candidate = std::to_string(number);
        if (std::none_of(mEntries.begin(), mEntries.end(), [&candidate](const auto& entry) {
                return entry.second.ValueName == candidate;
            }))
            name = candidate;
    }
    key->SetValue(
        platform::Variant(name), platform::Variant::Missing(),
        platform::Variant(std::string(KindWords[static_cast<std::size_t>(Kind)]) + " " + Path));
    if (key->Error()->Number() == QvRegistry::qvregErrorNone)
        mEntries[Path] = {name, Kind};
}

void MadePaths::Forget(const std::string& Path) {
    const auto found = mEntries.find(Path);
    if (found == mEntries.end())
        return;
    auto key = OpenRegistryKey(RecordKey, false);
    // When the store keeps the value, the entry stays in the map too, so that a later call can try
    // again.
    if (!key || !key->DeleteValueName(platform::Variant(found->second.ValueName)))
        return;
    mEntries.erase(found);
    key->Refresh();
    if (key->ListValueNameCount() == 0 && key->ListKeyCount() == 0)
        key->DeleteKey();
}

std::vector<std::string> MadePaths::Folders() const {
    std::vector<std::string> folders;
    for (const auto& [path, entry] : mEntries) {
        if (entry.Kind == MadeKind::Folder)
            folders.push_back(path);
    }
    // A folder's path is longer than its parent's, so sorting by length puts "/a/b/c" before
    // "/a/b" and the inner folder can be removed first.
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return folders;
}

} // namespace Sumvale
