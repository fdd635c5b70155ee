/*
 * Reads the path in txtFile, previews that file and shows its comment and entry count on the page,
 * leaving the page untouched for other actions.
 */
#include "sumvale/mainwindow/runs/verification/OpenFileNote.h"

#include "sumvale/mainwindow/runs/WizardKeys.h"
#include "sumvale/model/checksums/ChecksumFilePreview.h"
#include "sumvale/model/text/RegionalText.h"

namespace Sumvale {

void ShowOpenFileNote(RunContext& Context) {
    if (Context.State.mstrAction != ActionKey::Open)
        return;
    const ChecksumFilePreview preview = PreviewChecksumFile(Context.View.Text(Controls::txtFile));
    Context.View.SetText(Controls::txtFileComment, preview.Comment);
    // An uncounted file sets an empty caption, so the note of an earlier file does not stay.
    Context.View.SetCaption(Controls::lblFileNote,
                            preview.Counted ? "Total of " + FormatCount(preview.EntryCount) +
                                                  " file(s) referenced in the MD5 file."
                                            : std::string());
}

} // namespace Sumvale
