/*
 * Turns the outcome of a finished verification into a text report and lets the user save it to a
 * file. A fixed table groups the status codes into sections; ComposeReport walks it in order,
 * counts the entries of each section and lists them under a heading, then adds the totals. The
 * lines go out through a callback, so the composing knows nothing of files. SaveReport asks for a
 * path, feeds those lines to a whole-file writer and commits once every line has been written.
 */
#include "sumvale/mainwindow/runs/verification/ResultsReport.h"

#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/mainwindow/runs/verification/FileCheckStatus.h"
#include "sumvale/mainwindow/runs/verification/ResultsMenu.h"
#include "sumvale/model/files/WholeFileWriter.h"
#include "sumvale/model/program/ProgramVersion.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/RegionalText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

namespace {

// Text is appended after the quoted file name; an empty text still means that the status belongs
// to the section.
struct Mark {
    std::int32_t Status;
    const char* Text;
};

struct Section {
    Mark Marks[4]; // status 0: none
    const char* HeadingOne;
    const char* HeadingManyEnding;
};

// ComposeReport prints the sections in this order, and the two indexes below depend on it. A
// status found in no section would be listed nowhere, yet still be counted as checked in the
// total.
const Section Sections[] = {
    {{{FileCheckStatus::Perfect, ""},
      {FileCheckStatus::AlreadyChecked, " (Already Checked)"},
      {FileCheckStatus::MovedPerfect, " (Moved)"},
      {0, ""}},
     "The following file was perfect:",
     " files were perfect:"},
    {{{FileCheckStatus::Corrupt, ""},
      {FileCheckStatus::InvalidChecksum, " (Invalid MD5 Source CRC Format)"},
      {FileCheckStatus::MovedCorrupt, " (Moved)"},
      {FileCheckStatus::Deleted, " (Deleted)"}},
     "The following file was corrupt:",
     " files were corrupt:"},
    {{{FileCheckStatus::Missing, ""}, {0, ""}, {0, ""}, {0, ""}},
     "The following file was missing:",
     " files were missing:"},
    {{{FileCheckStatus::Locked, ""}, {0, ""}, {0, ""}, {0, ""}},
     "The following file was locked:",
     " files were locked:"},
    {{{FileCheckStatus::Cancelled, ""}, {0, ""}, {0, ""}, {0, ""}},
     "The following file wasn't checked because the user cancelled:",
     " files weren't checked because the user cancelled:"},
};

constexpr std::size_t PerfectSection = 0;
constexpr std::size_t CancelledSection = 4;

// The mark of the status in the section, or null when the section does not hold it.
const char* MarkIn(const Section& Part, std::int32_t Status) {
    // Unused slots hold status 0, so they are skipped before comparing; otherwise an entry of
    // status 0 would match one. Callers must test the pointer, not the text, since a plain perfect
    // file yields "".
    for (const Mark& mark : Part.Marks)
        if (mark.Status != 0 && mark.Status == Status)
            return mark.Text;
    return nullptr;
}

// Goes through the whole status array, while the listing stops at mlngCount; heading and list
// agree as long as both have the same length.
std::int32_t CountIn(const Section& Part, const WindowState& State) {
    std::int32_t count = 0;
    for (std::int32_t status : State.malngStatus)
        if (MarkIn(Part, status))
            ++count;
    return count;
}

} // namespace

void ComposeReport(const WindowState& State, const std::string& ChecksumFile,
                   const platform::VersionInfo& Program,
                   const std::function<void(std::string_view)>& Line) {
    Line(std::string(Program.Title) + " " + std::to_string(Program.Major) + "." +
         std::to_string(Program.Minor) + "." + std::to_string(Program.Revision) + " Report");
    Line("");
    Line("File: " + platform::QuotePath(GetFileNamePart(ChecksumFile, true)));
    Line("");
    // Kept for the summary, which needs the perfect and cancelled counts after the loop.
    std::int32_t counts[std::size(Sections)] = {};
    for (std::size_t part = 0; part < std::size(Sections); ++part) {
        const Section& section = Sections[part];
        counts[part] = CountIn(section, State);
        if (counts[part] == 0)
            continue;
        // A single entry takes the fixed singular heading; three corrupt ones give "The following
        // 3 files were corrupt:".
        Line(counts[part] == 1
                 ? std::string(section.HeadingOne)
                 : "The following " + FormatCount(counts[part]) + section.HeadingManyEnding);
        Line("");
        for (std::int32_t entry = 0; entry < State.mlngCount; ++entry) {
            const auto at = static_cast<std::size_t>(entry);
            if (const char* mark = MarkIn(section, State.malngStatus[at]))
                Line("\"" + State.mastrNames[at] + "\"" + mark);
        }
        Line("");
    }
    const std::int32_t cancelled = counts[CancelledSection];
    // Missing, locked and corrupt entries count as checked; just the cancelled ones are taken off.
    const std::int32_t checked = State.mlngCount - cancelled;
    // With one checked file or none, the totals and the "All files were perfect." line are both
    // left out. Of 5 entries with 2 cancelled, 3 were checked: "A total of 3 files were checked, 2
    // files weren't checked (because the user cancelled), totaling 5 files."
    if (checked > 1) {
        std::string total = "A total of " + FormatCount(checked) + " files were checked";
        if (cancelled == 0)
            total += ".";
        else
            total += ", " + FormatCount(cancelled) + " file" +
                     (cancelled == 1 ? " wasn't" : "s weren't") +
                     " checked (because the user cancelled), totaling " +
                     FormatCount(State.mlngCount) + " files.";
        Line(total);
        // Compared with the full count, so a single cancelled entry rules the line out. Already
        // checked and moved perfect files count as perfect here.
        if (counts[PerfectSection] == State.mlngCount)
            Line("All files were perfect.");
        Line("");
    }
    Line("End of report.");
}

void SaveReport(RunContext& Context) {
    FileDialogRequest request;
    request.Save = true;
    request.Title = "Save Report";
    request.Filter = "Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All Files (*.*)|*.*";
    request.FilterIndex = 1;
    request.Flags = 2054;
    request.DefaultExtension = ".log";
    std::string path;
    try {
        path = Context.View.ShowFileDialog(request);
    } catch (const std::exception&) {
        Context.View.ShowMessage("An error occurred displaying the common dialog.",
                                 platform::vbCritical | platform::vbOKOnly);
        return;
    }
    // An empty path ends the save without a message.
    if (path.empty())
        return;
    // Written whole: a failure leaves any older file of that name as it was. A file the user may
    // not write, or that another program holds, is not replaced; a replaced one keeps its mode.
    WholeFileWriter out;
    bool written = out.OpenToReplace(path);
    // The callback cannot stop ComposeReport, so after a failed open or write the remaining lines
    // are composed but not written, and the failure is kept in written.
    ComposeReport(Context.State, Context.View.Text(Controls::txtFile), ProgramVersion(),
                  [&](std::string_view line) { written = written && out.WriteLine(line); });
    // Commit is not tried after a failed write; either failure leads to the same message.
    if (!written || !out.Commit())
        Context.View.MsgBox(platform::QuotePath(path) + TwoLineBreaks +
                                "This file could not be saved.",
                            platform::vbCritical | platform::vbOKOnly);
}

} // namespace Sumvale
