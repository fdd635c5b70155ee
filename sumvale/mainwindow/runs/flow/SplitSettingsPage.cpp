/*
 * Computes the whole state of the split-settings page afresh from its inputs; the caller carries
 * ReadBackFilled from one refresh to the next.
 */
#include "sumvale/mainwindow/runs/flow/SplitSettingsPage.h"

#include "sumvale/mainwindow/runs/WindowErrors.h"
#include "sumvale/mainwindow/runs/splitcombine/SplitSizes.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/splitting/SplitFileNames.h"
#include "sumvale/model/text/RegionalText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

SplitSettingsState RefreshSplitSettings(const SplitSettingsInput& Input) {
    SplitSettingsState page;
    const std::int64_t size = ReadSplitSize(Input.SizeText, 0);
    // The read-back is filled once even while the pieces option is chosen, then follows the
    // size box while the size option is chosen.
    if (!Input.ReadBackFilled || Input.SizeChosen)
        page.ReadBack = SplitSizeReadBack(size);
    page.PiecesEnabled = Input.PiecesChosen;
    page.SizeEnabled = Input.SizeChosen;
    bool valid = true;
    // With pieces chosen the size text is not judged, so a bad size cannot block Next.
    if (!Input.PiecesChosen) {
        if (!Input.SizeChosen)
            RaiseUnexpected();
        valid = size > 0;
    }
    // With zero or several items selected the prefix is locked and its text ignored, so a leftover
    // bad prefix does not disable Next.
    page.PrefixEditable = Input.SelectedCount == 1;
    const bool prefixAcceptable = !page.PrefixEditable || IsUsablePiecePrefix(Input.PrefixText);
    page.NextEnabled = valid && prefixAcceptable;
    return page;
}

std::string SplitSizeReadBack(std::int64_t Bytes) {
    return Bytes > 0 ? "(" + FormatCount(Bytes) + " byte(s).)" : "(Invalid value specified.)";
}

bool IsUsablePiecePrefix(const std::string& Prefix) {
    return !TrimBlanks(Prefix).empty() && IsPlainFileName(Prefix);
}

} // namespace Sumvale
