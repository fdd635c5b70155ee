/*
 * Works out what the pages for making checksum files may offer and propose: whether a source
 * folder can be used, which options go with an output style, and a name for the new file. The
 * functions share no state; each works from its arguments, and only the folder check asks the
 * disk. ProposedChecksumName relies on DetectName first for Create, then on the folder's name, and
 * last on a fixed name.
 */
#include "sumvale/mainwindow/runs/flow/CreatePages.h"

#include <algorithm>
#include <cstdint>

#include "filesystem/FileSystemFunctions.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

using QvFileSystem::FileSystemFunctions;

namespace {

const char* const ChecksumExtension = ".md5";
const char* const RootName = "Root.md5";

} // namespace

bool SourceTreeComplete(const std::string& FolderText) {
    return !FolderText.empty() && FileSystemFunctions::FolderExists(FolderText);
}

OutputStyleOptions OptionsForOutputStyle(const std::string& Text) {
    const bool own = Text == "Sumvale" || Text == "UNIX Compatible";
    // The match is exact, so a text in another case gets neither option; "Auto-detect" gets the
    // first alone.
    return {own || Text == "Auto-detect", own};
}

std::string DetectName(const std::vector<SourceItem>& Items, const std::string& Default) {
    struct Counted {
        std::string Key; // trimmed, lower case
        std::string Stored;
        std::int32_t Count = 0;
    };
    std::vector<Counted> names;
    std::size_t leader = 0;
    bool haveLeader = false;
    std::int32_t selected = 0;
    for (const SourceItem& item : Items) {
        if (!item.Selected)
            continue;
        ++selected;
        std::string base = GetFileNamePart(item.Text, false);
        std::string key = AsciiLower(TrimBlanks(base));
        auto found = std::find_if(names.begin(), names.end(),
                                  [&key](const Counted& name) { return name.Key == key; });
        if (found == names.end())
            found = names.insert(names.end(), Counted{std::move(key), {}, 0});
        ++found->Count;
        // The latest spelling replaces earlier ones, blanks included: "Disc" then "disc" count as
        // 2 and yield "disc".
        found->Stored = std::move(base);
        // An index, since a later insert may reallocate the vector and invalidate iterators.
        const auto index = static_cast<std::size_t>(found - names.begin());
        // Strictly greater, so on a tie the name that reached the count first stays: a, b, b, a
        // gives b.
        if (!haveLeader || found->Count > names[leader].Count) {
            leader = index;
            haveLeader = true;
        }
    }
    if (!haveLeader)
        return Default;
    const Counted& best = names[leader];
    // Two different names selected once each give the default; a single selected item is enough by
    // itself.
    return best.Count >= 2 || selected == 1 ? best.Stored : Default;
}

std::string ProposedChecksumName(ActionChoice Action, const std::vector<SourceItem>& Items,
                                 const std::string& SourceFolder, const std::string& TreeFolder) {
    if (Action == ActionChoice::Create) {
        const std::string detected = DetectName(Items, {});
        if (!detected.empty())
            return MatchExtensionCase(detected + ChecksumExtension);
        const std::string folder = GetFileNamePart(SourceFolder, true);
        return folder.empty() ? RootName : folder + ChecksumExtension;
    }
    if (Action == ActionChoice::CreateTree) {
        const std::string folder = GetFileNamePart(TreeFolder, true);
        return folder.empty() ? RootName : MatchExtensionCase(folder + ChecksumExtension);
    }
    return {};
}

} // namespace Sumvale
