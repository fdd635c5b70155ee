/*
 * Reads a checksum file into a list of items and describes how a split set fared. OpenFile empties
 * the list, gives comment lines to ReadSplitTag and the other non-blank lines, once cleaned, to a
 * detector, and builds the items only after the detector has seen the whole file. The state is
 * kept apart from this: reading a file leaves it alone, and its number picks text and colour from
 * one table.
 */
#include "sumvale/model/MD5ListItems.h"

#include <algorithm>

#include "filesystem/FileStream.h"
#include "platform/core/RuntimeErrors.h"
#include "sumvale/model/ChecksumLines.h"
#include "sumvale/model/FileHelpers.h"
#include "sumvale/model/MD5LineDetector.h"
#include "sumvale/model/ProgramInfo.h"
#include "sumvale/model/SplitFileNames.h"
#include "sumvale/model/TextHelpers.h"

namespace Sumvale {

namespace {

struct StateDescription {
    const char* Text;
    std::int32_t Color;
};

// Indexed by the MD5ListState value, so the rows must keep that enum's order: state 4,
// md5lsFileLocked, picks the fifth row.
const StateDescription StateTable[] = {
    {"Not Started", 0x000000},
    {"Complete", 0xCD4E00},
    {"Failed", 0x0000FF},
    {"File Missing/.MD5 File Damaged", 0x808000},
    {"File Locked", 0x008000},
    {"Skipped", 0xC00000},
    {"MD5 Missing", 0x808000},
    {"MD5 Locked", 0x008000},
    {"Complete (MD5 files contains an invalid checksum)", 0x0000FF},
    {"Complete (MD5 mismatch)", 0x0000FF},
};

const StateDescription UnknownState = {"Unknown", 0x000000};

const StateDescription& DescribeState(std::int32_t state) {
    // The bound comes from the table itself; with ten rows, -1 and 10 both fall back to
    // UnknownState.
    constexpr auto count = static_cast<std::int32_t>(std::size(StateTable));
    return state >= 0 && state < count ? StateTable[state] : UnknownState;
}

} // namespace

const std::shared_ptr<MD5ListItem>& MD5ListItems::Item(std::int32_t Index) const {
    if (Index < 1 || Index > Count())
        platform::runtime::Raise(platform::runtime::SubscriptOutOfRange, "MD5ListItems");
    // Refers into the vector: to keep the item past a Remove, Clear or OpenFile, copy the
    // shared_ptr.
    return mItems[static_cast<std::size_t>(Index - 1)];
}

void MD5ListItems::Clear() {
    mSplitFileName.clear();
    mItems.clear();
}

void MD5ListItems::Remove(std::int32_t Index) {
    // Called only for its range check, which raises before erase could get a bad iterator.
    Item(Index);
    mItems.erase(mItems.begin() + (Index - 1));
}

bool MD5ListItems::OpenFile(const std::string& Path) {
    MD5LineDetector detector;
    QvFileSystem::FileStream stream;
    Clear();
    try {
        stream.OpenReadStream(Path);
        std::string cleaned;
        while (!stream.EndOfStream()) {
            const std::string& line = stream.ReadLine()->Value();
            if (IsCommentLine(line)) {
                std::string name;
                if (ReadSplitTag(line, name))
                    mSplitFileName = name;
                continue;
            }
            cleaned = CleanChecksumLine(line);
            // A line of blanks is as empty as an empty one: it lists nothing.
            if (!IsBlankLine(cleaned))
                detector.Add(cleaned);
        }
        // Has to wait for the last Add: an ambiguous line is settled by the file's unambiguous
        // lines, and those may come after it.
        detector.Redetermine();
        mItems.reserve(static_cast<std::size_t>(detector.Count()));
        for (std::int32_t i = 1; i <= detector.Count(); ++i)
            AddListItem(detector.FileName(i), detector.Checksum(i));
        return true;
    } catch (...) {
        // A failure while the items are being added must not leave half a list behind.
        mItems.clear();
        return false;
    }
}

std::int32_t MD5ListItems::StateColor() const {
    return DescribeState(mState).Color;
}

std::string MD5ListItems::StateText() const {
    return DescribeState(mState).Text;
}

std::int64_t MD5ListItems::Size() const {
    std::int64_t total = 0;
    for (const auto& item : mItems)
        if (__builtin_add_overflow(total, item->Size(), &total))
            platform::runtime::Raise(platform::runtime::Overflow, "MD5ListItems");
    return total;
}

bool MD5ListItems::ReadSplitTag(const std::string& Line, std::string& Name) {
    // Both sides of the comparison lose their blanks and are upper-cased, so spacing and case in
    // the tag do not matter.
    static const std::string Tag =
        AsciiUpper(RemoveAll(std::string("File that was split by ") + ProgramTitle, ' '));
    std::string text = StripCommentMarker(Line);
    auto colon = text.find(':');
    if (colon == std::string::npos || AsciiUpper(RemoveAll(text.substr(0, colon), ' ')) != Tag)
        return false;
    Name = RemoveAll(TrimBlanks(text.substr(colon + 1)), '"');
    // The combine run writes a file under the tag's name in the checksum file's folder: only a
    // plain file name may stand there, and one written elsewhere with '\' names a folder too.
    if (!IsPlainFileName(Name) || Name.find('\\') != std::string::npos)
        Name.clear(); // the file counts as having no tag
    return true;
}

void MD5ListItems::AddListItem(const std::string& Name, const std::string& MD5) {
    auto item = std::make_shared<MD5ListItem>();
    item->SetName(Name);
    item->SetMD5(MD5);
    mItems.push_back(std::move(item));
}

} // namespace Sumvale
