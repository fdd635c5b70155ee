#include "sumvale/mainwindow/runs/verification/Verification.h"
#include "sumvale/model/ChecksumFilePreview.h"
#include "sumvale/model/RegionalText.h"

namespace Sumvale {

void ShowOpenFileNote(RunContext& Context) {
    if (Context.State.mstrAction != "open")
        return;
    const ChecksumFilePreview preview = PreviewChecksumFile(Context.View.Text("txtFile"));
    Context.View.SetText("txtFileComment", preview.Comment);
    Context.View.SetCaption("lblFileNote", preview.Counted
                                               ? "Total of " + FormatCount(preview.EntryCount) +
                                                     " file(s) referenced in the MD5 file."
                                               : std::string());
}

} // namespace Sumvale
