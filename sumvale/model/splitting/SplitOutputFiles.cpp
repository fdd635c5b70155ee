/*
 * Writes the checksum and batch files that go with the pieces of split files. Names are tested
 * before a file is opened, then the text is built from the settings, with HasHeader and
 * WritesBatchFiles deciding which parts and files there are. WriteChecksumFile also feeds
 * mCheckAll, a writer that stays open from one split file to the next. Finish commits or abandons
 * that writer, so it must come after the last WriteChecksumFile. Failures go through
 * ReportFailure, except those while filling or committing the common list.
 */
#include "sumvale/model/splitting/SplitOutputFiles.h"

#include <utility>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/core/QuotePath.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/splitting/RecombineBatchFiles.h"
#include "sumvale/model/splitting/SplitFileNames.h"
#include "sumvale/model/splitting/SplitNameTag.h"

namespace Sumvale {

namespace {

const char* const NotGenerated = "This file could not be correctly generated.";
const char* const PieceNotCarried =
    "This file could not be correctly generated. The name of a piece cannot be written in this "
    "layout so that it reads back as itself.";
const char* const NameNotCarried =
    "This file could not be correctly generated. The name of the split file cannot be written "
    "in its split tag so that it reads back as itself.";

std::string Folder(const std::string& destination) {
    return QvFileSystem::FileSystemFunctions::ABack(destination);
}

std::vector<ChecksumEntry> TableEntries(const std::string& folder,
                                        const std::vector<SplitPiece>& pieces) {
    std::vector<ChecksumEntry> entries;
    // The folder must come with its closing separator, as Folder supplies it, because the name is
    // put straight after it.
    for (const SplitPiece& piece : pieces)
        entries.push_back({piece.Name, piece.Length, piece.MD5, folder + piece.Name});
    return entries;
}

std::vector<std::string> PieceNames(const std::vector<SplitPiece>& pieces) {
    std::vector<std::string> names;
    for (const SplitPiece& piece : pieces)
        names.push_back(piece.Name);
    return names;
}

// Files are made under these names in the destination folder: each must be a plain name there
// and fit on a line.
bool CanName(const std::string& name, const std::string& baseName,
             const std::vector<SplitPiece>& pieces) {
    const auto plain = [](const std::string& text) {
        return IsPlainFileName(text) && text.find_first_of("\r\n") == std::string::npos;
    };
    if (!plain(name) || !plain(baseName))
        return false;
    for (const SplitPiece& piece : pieces)
        if (!plain(piece.Name))
            return false;
    return true;
}

} // namespace

SplitOutputFiles::SplitOutputFiles(SplitOutputSettings Settings, ModelMessageHandler Messages)
    : mSettings(std::move(Settings)), mMessages(std::move(Messages)) {}

bool SplitOutputFiles::UnixHeader() const {
    // Only the settings count here; HasHeader adds the test of the style. With an empty comment,
    // file information off and batch files on, the result is false.
    return !mSettings.Comment.empty() || mSettings.FileInformation || !mSettings.GenerateBatchFiles;
}

bool SplitOutputFiles::WritesBatchFiles() const {
    const bool own = mSettings.Style == ChecksumFileStyle::Sumvale ||
                     mSettings.Style == ChecksumFileStyle::UnixCompatible;
    return !own || mSettings.GenerateBatchFiles;
}

std::vector<std::string> SplitOutputFiles::AllFilesPaths() const {
    std::vector<std::string> paths;
    // The conditions here mirror those in ServeCheckAll and WriteCombineAllBatchFile, the latter
    // counting its names instead of using FileCount. A change in one place has to be made in the
    // others, or the paths announced and the files written differ.
    if (mSettings.FileCount < 2)
        return paths;
    paths.push_back(Folder(mSettings.Destination) + CheckAllFileName);
    if (WritesBatchFiles())
        paths.push_back(Folder(mSettings.Destination) + CombineAllFileName);
    return paths;
}

bool SplitOutputFiles::WriteChecksumFile(const std::string& Name, const std::string& BaseName,
                                         const std::vector<SplitPiece>& Pieces) {
    const std::string path = SplitChecksumFilePath(mSettings.Destination, BaseName);
    if (!CanName(Name, BaseName, Pieces))
        return ReportFailure(path, NotGenerated, platform::vbExclamation);
    // Both name tests come before OpenToReplace, so a refused name leaves an older checksum file
    // alone. This one gives null when all names can be carried, otherwise the sentence for the
    // user.
    if (const char* why = NotCarried(Name, Pieces))
        return ReportFailure(path, why, platform::vbExclamation);
    WholeFileWriter out;
    if (!out.OpenToReplace(path) || !out.Write(ChecksumFileHeader(Name, Pieces)))
        return ReportFailure(path, NotGenerated, platform::vbExclamation);
    // The pieces join the common list only once this file is open and its header written. A
    // failure further down does not take them out again, and a failure of the common list does not
    // change the result here.
    ServeCheckAll(Pieces);
    std::string rest = EntryLines(Pieces);
    AppendEndLine(rest);
    if (!out.Write(rest) || !out.Commit())
        return ReportFailure(path, NotGenerated, platform::vbExclamation);
    return true;
}

bool SplitOutputFiles::WriteBatchFile(const std::string& Name, const std::string& BaseName,
                                      const std::vector<SplitPiece>& Pieces) {
    if (!WritesBatchFiles() || Pieces.empty())
        return true;
    const std::string path = SplitBatchFilePath(mSettings.Destination, BaseName);
    // A name that is not plain and a name that a batch line cannot hold both end as an empty
    // optional, so the test below treats them like a failed write, with the same message.
    const auto text = CanName(Name, BaseName, Pieces)
                          ? RecombineBatchText(Name, PieceNames(Pieces), mSettings.Program)
                          : std::nullopt;
    if (!text || !WriteWholeFile(path, *text))
        return ReportFailure(path, NotGenerated, platform::vbExclamation);
    return true;
}

void SplitOutputFiles::WriteCombineAllBatchFile(const std::vector<std::string>& Names) {
    if (!WritesBatchFiles() || Names.size() < 2)
        return;
    const std::string path = Folder(mSettings.Destination) + CombineAllFileName;
    if (!WriteWholeFile(path, CombineAllBatchText(Names, mSettings.Program)))
        ReportFailure(path, "This file could not be generated.", platform::vbCritical);
}

void SplitOutputFiles::Finish(bool Cancelled) {
    // Covers a run of one file and a list that could not be opened. It also means that a cancel
    // before the list was begun leaves an older list in place.
    if (!mCheckAll.IsOpen())
        return;
    if (Cancelled) {
        // The new text is dropped first, so what is deleted next is the older file of that name.
        // Target must still give the path after Abandon.
        mCheckAll.Abandon();
        if (!DeleteFileIfPresent(mCheckAll.Target()))
            ReportFailure(mCheckAll.Target(), "This file could not be deleted.",
                          platform::vbCritical);
        return;
    }
    std::string trailer;
    // In a layout without a header the trailer stays empty, but Commit is still needed to put the
    // list under its name.
    AppendEndLine(trailer);
    // A failure here is silent: the run has nothing more to say about this file.
    if (!mCheckAll.Write(trailer) || !mCheckAll.Commit())
        mCheckAll.Abandon();
}

std::string SplitOutputFiles::ChecksumFileHeader(const std::string& Name,
                                                 const std::vector<SplitPiece>& Pieces) const {
    const ChecksumFileStyle style = mSettings.Style;
    // The foreign layouts get no text before their entries, so the comment and file information
    // settings have no effect on them.
    if (style != ChecksumFileStyle::Sumvale && style != ChecksumFileStyle::UnixCompatible)
        return {};
    const char marker = ChecksumMarker(style);
    // When this is false, the style is UnixCompatible with an empty comment and file information
    // off, as either would make UnixHeader true. The table below therefore does not appear without
    // the header lines above it.
    const bool header = HasHeader();
    std::string text;
    AppendCommentBlock(text, mSettings.Comment, marker);
    if (header) {
        AppendGeneratedBy(text, marker, mSettings.Program);
        AppendMarkerLine(text, marker);
        AppendNotes(text, marker);
        AppendMarkerLine(text, marker);
        AppendLine(text, SplitNameTagLine(marker, mSettings.Program.Title, Name));
    }
    if (mSettings.FileInformation) {
        AppendMarkerLine(text, marker);
        AppendFileInformationTable(text, marker,
                                   TableEntries(Folder(mSettings.Destination), Pieces));
    }
    if (header)
        AppendMarkerLine(text, marker);
    return text;
}

bool SplitOutputFiles::HasHeader() const {
    return mSettings.Style == ChecksumFileStyle::Sumvale ||
           (mSettings.Style == ChecksumFileStyle::UnixCompatible && UnixHeader());
}

const char* SplitOutputFiles::NotCarried(const std::string& Name,
                                         const std::vector<SplitPiece>& Pieces) const {
    for (const SplitPiece& piece : Pieces)
        if (!CanCarryName(mSettings.Style, piece.Name))
            return PieceNotCarried;
    // Without a header no split tag is written, so the name of the split file then has nothing to
    // survive. Pieces are tested first, so their message wins when both kinds of name fail.
    return HasHeader() && !CanCarrySplitName(Name) ? NameNotCarried : nullptr;
}

std::string SplitOutputFiles::CheckAllHeader() const {
    const ChecksumFileStyle style = mSettings.Style;
    if (style != ChecksumFileStyle::Sumvale && style != ChecksumFileStyle::UnixCompatible)
        return {};
    const char marker = ChecksumMarker(style);
    std::string text;
    AppendCommentBlock(text, mSettings.Comment, marker);
    // No split tag follows the notes, because this list covers pieces of several split files and a
    // tag names just one. The file information table is left out too, though its setting still
    // counts towards having a header in the UnixCompatible style.
    if (HasHeader()) {
        AppendGeneratedBy(text, marker, mSettings.Program);
        AppendMarkerLine(text, marker);
        AppendNotes(text, marker);
        AppendMarkerLine(text, marker);
    }
    return text;
}

// "; End of MD5 file." in the program's own layout, "# End of MD5 file." in a "UNIX
// Compatible" file with its header; the other layouts end with their last entry.
void SplitOutputFiles::AppendEndLine(std::string& Text) const {
    if (HasHeader())
        AppendTrailer(Text, ChecksumMarker(mSettings.Style));
}

void SplitOutputFiles::AppendNotes(std::string& Text, char Marker) const {
    const std::string lead = std::string(1, Marker) + " ";
    AppendLine(Text, lead + "You can use any binary combine utility to recombine the files.");
    AppendLine(Text, lead + mSettings.Program.Title + " can also recombine it. It is freeware");
    AppendLine(Text,
               lead + "and can be downloaded from " + mSettings.Program.DownloadAddress + ".");
}

// Opens and heads "Tovik Check All.md5" at the first file that gets here (once per run, and
// only in a run of several files), then adds this file's pieces. Its failures are silent: it
// is then not written at all.
void SplitOutputFiles::ServeCheckAll(const std::vector<SplitPiece>& Pieces) {
    if (mSettings.FileCount < 2)
        return;
    if (!mCheckAllTried) {
        // Set before the open, so a failed open is not tried again at the next file: a list begun
        // there would lack the pieces of the files before it.
        mCheckAllTried = true;
        if (mCheckAll.OpenToReplace(Folder(mSettings.Destination) + CheckAllFileName))
            mCheckAll.Write(CheckAllHeader());
    }
    if (mCheckAll.IsOpen())
        mCheckAll.Write(EntryLines(Pieces));
}

std::string SplitOutputFiles::EntryLines(const std::vector<SplitPiece>& Pieces) const {
    std::string text;
    for (const SplitPiece& piece : Pieces)
        AppendLine(text, ChecksumEntryLine(mSettings.Style, piece.Name, piece.MD5));
    // No pieces give an empty text. WriteChecksumFile then still writes a file, one without
    // entries, whereas WriteBatchFile writes none.
    return text;
}

// The result is false in every case, so a caller can report and return in one statement.
bool SplitOutputFiles::ReportFailure(const std::string& Path, const char* Sentence,
                                     int Style) const {
    const std::string prompt = platform::QuotePath(Path) + "\r\n\r\n" + Sentence;
    if (mMessages)
        mMessages(prompt, platform::vbOKOnly | Style);
    else
        ShowModelMessage(prompt, platform::vbOKOnly | Style);
    return false;
}

} // namespace Sumvale
