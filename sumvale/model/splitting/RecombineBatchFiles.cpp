/*
 * Builds batch files as text in memory and leaves the writing to the caller. One text joins the
 * pieces of a single file with COPY; the other calls such batch files in turn and passes
 * GLOBALMODE, which makes them skip their title and opening pause. Names are tested with
 * IsWritableBatchName before they are quoted, because the quoting itself refuses nothing.
 */
#include "sumvale/model/splitting/RecombineBatchFiles.h"

#include "sumvale/model/checksums/ChecksumFile.h"
#include "sumvale/model/text/CharacterText.h"
#include "sumvale/model/text/PathText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

namespace {

std::string QuoteWithPercents(std::string_view name, std::string_view percent) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '%')
            quoted += percent;
        else
            quoted += c;
    }
    return quoted + '"';
}

// CALL expands '%' once more than the line around it, so its argument needs them doubled twice.
std::string CallQuote(std::string_view name) {
    // For a%b.bat the line holds a%%%%b.bat; reading the line leaves a%%b.bat, and CALL's own
    // expansion leaves a%b.bat.
    return QuoteWithPercents(name, "%%%%");
}

// "ECHO Sumvale: Combine For "x"" and its underline, as wide as the text the echo shows.
void AppendTitle(std::string& text, const std::string& written, const std::string& shown) {
    AppendLine(text, "ECHO " + written);
    // The width comes from the shown text, since the written one has its '%' doubled: a name with
    // one '%' would get a dash too many.
    AppendLine(text, "ECHO " + std::string(CharacterCount(shown), '-'));
}

void AppendDownloadNote(std::string& text, const platform::VersionInfo& program) {
    AppendLine(text, "ECHO.");
    AppendLine(text, std::string("ECHO You may freely download ") + program.Title + " from " +
                         program.DownloadAddress + ".");
    AppendLine(text, "ECHO.");
}

} // namespace

bool IsWritableBatchName(std::string_view Name) {
    // A double quote would close the quoting early and a line break would begin a new command;
    // doubling '%' helps against neither.
    return Name.find_first_of("\"\r\n") == std::string_view::npos;
}

std::string BatchQuote(std::string_view Name) {
    return QuoteWithPercents(Name, "%%");
}

std::optional<std::string> RecombineBatchText(const std::string& Name,
                                              const std::vector<std::string>& PieceNames,
                                              const platform::VersionInfo& Program) {
    // All names are tested before any text is built, so a refusal gives no half-made batch file.
    if (!IsWritableBatchName(Name))
        return std::nullopt;
    for (const std::string& piece : PieceNames)
        if (!IsWritableBatchName(piece))
            return std::nullopt;
    const std::string name = BatchQuote(Name);
    const std::string combined = BatchQuote("Combined Files\\" + Name);
    const std::string title = std::string(Program.Title) + ": Combine For ";
    const std::string shownTitle = title + '"' + Name + '"';
    std::string text;
    AppendLine(text, "@ECHO OFF");
    // The tests for all pieces stand before the first COPY, so a missing piece leads to MAIN_ABORT
    // while an older combined file is still untouched.
    for (const std::string& piece : PieceNames)
        AppendLine(text, "IF NOT EXIST " + BatchQuote(piece) + " GOTO MAIN_ABORT");
    AppendLine(text, "IF \"%1\"==\"GLOBALMODE\" GOTO MAIN_SKIP1");
    AppendLine(text, "CLS");
    AppendTitle(text, title + name, shownTitle);
    AppendDownloadNote(text, Program);
    AppendLine(text, "ECHO Press any key to recreate " + name + " or press Ctrl+C to abort.");
    AppendLine(text, "PAUSE > NUL");
    AppendLine(text, ":MAIN_SKIP1");
    AppendLine(text, "ECHO.");
    AppendLine(text, "ECHO Recreating " + name + "...");
    AppendLine(text, "ECHO.");
    // Asking for NUL inside the folder is the old way of testing for the folder itself.
    AppendLine(text, "IF NOT EXIST \".\\Combined Files\\NUL\" MD \".\\Combined Files\"");
    for (std::size_t i = 0; i < PieceNames.size(); ++i) {
        const std::string piece = BatchQuote(PieceNames[i]);
        // The first COPY has one source and so replaces an older result; each later one adds a
        // piece to what is there. For x.000 and x.001 the sources are "x.000", then the combined
        // file + "x.001". The order of PieceNames is therefore the order of the bytes, and /B
        // keeps a Ctrl+Z byte from ending a copy early.
        const std::string sources = i == 0 ? piece : combined + "+" + piece;
        AppendLine(text, "COPY /B /Y " + sources + " " + combined + " > NUL");
        AppendLine(text, "ECHO Appended " + piece + "...");
    }
    AppendLine(text, "IF \"%1\"==\"GLOBALMODE\" GOTO MAIN_SKIP2");
    AppendLine(text, "ECHO.");
    AppendLine(text, "ECHO Complete.");
    AppendLine(text, "ECHO.");
    AppendLine(text, ":MAIN_SKIP2");
    AppendLine(text, "GOTO MAIN_END");
    AppendLine(text, ":MAIN_ABORT");
    // GLOBALMODE skips only the title here. The error and the pause remain, so a run over many
    // files waits at the one that failed.
    AppendLine(text, "IF \"%1\"==\"GLOBALMODE\" GOTO MAIN_SKIP3");
    AppendLine(text, "CLS");
    AppendTitle(text, title + name, shownTitle);
    AppendLine(text, ":MAIN_SKIP3");
    AppendLine(text, "ECHO.");
    AppendLine(text, "ECHO ERROR: " + name + " cannot be recreated!");
    AppendLine(text, "ECHO.");
    AppendLine(text, "ECHO Please make sure that there are no missing files.");
    AppendLine(text, "ECHO.");
    AppendLine(text, "ECHO Press any key to continue...");
    AppendLine(text, "PAUSE > NUL");
    AppendLine(text, "IF NOT \"%1\"==\"GLOBALMODE\" ECHO.");
    AppendLine(text, ":MAIN_END");
    return text;
}

std::string CombineAllBatchText(const std::vector<std::string>& Names,
                                const platform::VersionInfo& Program) {
    std::string text;
    AppendLine(text, "@ECHO OFF");
    AppendLine(text, "CLS");
    const std::string title = std::string(Program.Title) + ": Combine All";
    AppendTitle(text, title, title);
    AppendDownloadNote(text, Program);
    AppendLine(text, "ECHO Press any key to recreate all the files or press Ctrl+C to abort.");
    AppendLine(text, "PAUSE > NUL");
    for (const std::string& name : Names) {
        if (!IsWritableBatchName(name))
            continue;
        // This must give the same file name as SplitBatchFilePath, or the calls find nothing;
        // Names therefore has to hold the base names used there.
        const std::string batch = MatchExtensionCase(name + ".bat");
        const std::string missing = "IF NOT EXIST " + BatchQuote(batch);
        AppendLine(text, missing + " ECHO.");
        AppendLine(text, missing + " ECHO Batch file to recreate " + BatchQuote(name) +
                             " is missing. Press any key to continue...");
        AppendLine(text, missing + " PAUSE > NUL");
        // Without CALL the interpreter would not return to this file after the first batch file.
        AppendLine(text,
                   "IF EXIST " + BatchQuote(batch) + " CALL " + CallQuote(batch) + " GLOBALMODE");
    }
    AppendLine(text, "ECHO.");
    AppendLine(text, "ECHO Complete.");
    AppendLine(text, "ECHO.");
    return text;
}

} // namespace Sumvale
