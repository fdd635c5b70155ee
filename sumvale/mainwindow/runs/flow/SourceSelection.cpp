/*
 * Works on the file list through plain vectors: Names and Selected are parallel, the item's index
 * linking them. One part turns a filter text into selection changes, the other finds the item that
 * a command file's entry means.
 */
#include "sumvale/mainwindow/runs/flow/SourceSelection.h"

#include "sumvale/mainwindow/runs/creation/Wildcard.h"
#include "sumvale/model/splitting/PieceNames.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

// The "Select ..." texts must equal, once lower-cased, the literals in ApplySourceFilterText;
// otherwise they would be taken as wildcard patterns.
std::vector<std::string> SourceFilterEntries() {
    return {"Select None",
            "Select All",
            "Select Inverted",
            "Select WinZip Split Files",
            "Select WinRAR Split Files",
            "Select WinAce Split Files",
            "*.MP2",
            "*.MP3",
            "*.EXE"};
}

// The split-file entries replace the selection, clearing items that do not match, while a pattern
// only adds. Items beyond the shorter vector are left alone.
void ApplySourceFilterText(const std::string& Text, const std::vector<std::string>& Names,
                           std::vector<bool>& Selected) {
    const std::string text = AsciiLower(Text);
    for (std::size_t i = 0; i < Names.size() && i < Selected.size(); ++i) {
        const std::string& name = Names[i];
        if (text == "select none")
            Selected[i] = false;
        else if (text == "select all")
            Selected[i] = true;
        else if (text == "select inverted")
            Selected[i] = !Selected[i];
        else if (text == "select winzip split files")
            Selected[i] = IsZipSplitPiece(name);
        else if (text == "select winrar split files")
            Selected[i] = IsRarSplitPiece(name);
        else if (text == "select winace split files")
            Selected[i] = IsAceSplitPiece(name);
        else if (WildcardMatch(name, Text))
            Selected[i] = true;
    }
}

// Two full passes let a later exact match beat an earlier loose one: for "a.txt" among "A.TXT",
// "a.txt" the result is 1.
int FindCommandFileItem(const std::string& Entry, const std::vector<std::string>& Names) {
    const std::string name = GetFileNamePart(Entry, true);
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name)
            return static_cast<int>(i);
    const std::string folded = AsciiUpper(TrimBlanks(name));
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (AsciiUpper(TrimBlanks(Names[i])) == folded)
            return static_cast<int>(i);
    return -1;
}

} // namespace Sumvale
