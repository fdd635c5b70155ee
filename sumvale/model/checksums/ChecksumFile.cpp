#include "sumvale/model/checksums/ChecksumFile.h"

#include <algorithm>

#include "filesystem/FileSystemFunctions.h"
#include "filesystem/modConversions.h"
#include "platform/core/AsciiText.h"
#include "sumvale/model/checksums/ChecksumLines.h"
#include "sumvale/model/checksums/ChecksumText.h"
#include "sumvale/model/checksums/MD5LineDetector.h"
#include "sumvale/model/program/ModelErrors.h"
#include "sumvale/model/text/CharacterText.h"
#include "sumvale/model/text/LocalClock.h"
#include "sumvale/model/text/RegionalText.h"
#include "sumvale/model/text/TextHelpers.h"

namespace Sumvale {

namespace {

const std::string FileHeading = "File";
const std::string SizeHeading = "Size (Bytes)";
const std::string TimeHeading = "Time/Date";
const std::string ColumnGap = "    ";

// Two digests for the name rule to write beside a name; ones that stand nowhere in the name are
// used, so that the line cannot read back right by taking part of the name for the digest.
std::string SampleDigest(std::uint32_t Number) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string digest = "5A3F9C1E7B2D46808E1C4A7F";
    for (int shift = 28; shift >= 0; shift -= 4)
        digest += Digits[(Number >> shift) & 0xF];
    return digest;
}

std::vector<std::string> DigestsNotIn(std::string_view Name) {
    const std::string upper = platform::AsciiUpper(std::string(Name));
    std::vector<std::string> digests;
    for (std::uint32_t number = 0; digests.size() < 2; ++number) {
        std::string digest = SampleDigest(number);
        if (upper.find(digest) == std::string::npos)
            digests.push_back(std::move(digest));
    }
    return digests;
}

// Whether the line, read as the list reader reads it with that side settling ambiguous lines,
// gives the name and the digest. Settled tells whether the line was read on one side
// without a doubt, so that no majority could have read it otherwise.
bool ReadsBackAs(ChecksumFileStyle style, const std::string& line, std::string_view name,
                 const std::string& digest, bool sumOnLeft, bool& settled) {
    MD5LineDetector detector;
    detector.SetDefaultIsSumOnLeft(sumOnLeft);
    ChecksumLineSplitter lines([&detector](const ChecksumLine& read) {
        if (read.Kind != ChecksumLineKind::Comment)
            detector.Add(read.Text);
    });
    // The program's own layout heads its entries with comment lines, so that an entry line
    // never stands first there; in the other layouts the first line may be an entry line.
    if (style == ChecksumFileStyle::Sumvale)
        lines.Feed("\r\n");
    lines.Feed(line);
    lines.Finish();
    detector.Redetermine();
    settled = detector.LeftCount() + detector.RightCount() > 0;
    return detector.Count() == 1 && !detector.Invalid(1) && detector.FileName(1) == name &&
           platform::AsciiUpper(detector.Checksum(1)) == digest;
}

// Lines of the header block appear in the program's own layout always, in "UNIX Compatible"
// only with a comment or the file information, in the other layouts never.
bool HasHeaderBlock(const ChecksumFileOptions& options) {
    return options.Style == ChecksumFileStyle::Sumvale ||
           (options.Style == ChecksumFileStyle::UnixCompatible &&
            (!options.Comment.empty() || options.FileInformation));
}

} // namespace

const std::vector<std::string>& ChecksumFileStyleTexts() {
    static const std::vector<std::string> texts = {"Sumvale", "UNIX Compatible", "MD5summer",
                                                   "MD5-it",  "MD5Checker",      "GPG"};
    return texts;
}

ChecksumFileStyle ChecksumFileStyleFromText(const std::string& Text, const std::string& Source) {
    const auto& texts = ChecksumFileStyleTexts();
    const auto found = std::find(texts.begin(), texts.end(), Text);
    if (found == texts.end())
        RaiseModelError(sumUnexpectedError, Source);
    return static_cast<ChecksumFileStyle>(found - texts.begin());
}

char ChecksumMarker(ChecksumFileStyle Style) {
    switch (Style) {
    case ChecksumFileStyle::Sumvale:
        return ';';
    case ChecksumFileStyle::UnixCompatible:
        return '#';
    default:
        return '\0';
    }
}

bool CanCarryName(ChecksumFileStyle Style, std::string_view Name) {
    if (Name.find_first_of("\r\n") != std::string_view::npos)
        return false;
    // The readers take every hexadecimal digit alike, but a digest that the name holds could
    // read back as itself whichever side it is taken from: two that it does not hold stand for
    // all.
    for (const std::string& digest : DigestsNotIn(Name)) {
        const std::string line = ChecksumEntryLine(Style, Name, digest);
        // An ambiguous line is settled by the majority of its file: either side must read right.
        bool settled = false;
        if (!ReadsBackAs(Style, line, Name, digest, true, settled) ||
            (!settled && !ReadsBackAs(Style, line, Name, digest, false, settled)))
            return false;
    }
    return true;
}

std::string EncodeComment(const std::string& Comment, const std::string& Character) {
    if (Comment.empty())
        return {};
    std::string text;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = Comment.find_first_of("\r\n", start);
        const std::string_view piece(Comment.data() + start,
                                     (end == std::string::npos ? Comment.size() : end) - start);
        text += Character;
        if (!piece.empty())
            text.append(" ").append(piece);
        if (end == std::string::npos)
            return text;
        text += "\r\n";
        start = end + (Comment.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

std::string GetPathTimeDate(const std::string& Path, const std::string& Default) {
    try {
        const double date = QvFileSystem::FileSystemFunctions::PathDateTime(
            QvFileSystem::qvfsPathDateTimeCreated, platform::Variant(Path));
        QvFileSystem::SystemTime time;
        if (!QvFileSystem::DateToSystemTime(time, date))
            return Default;
        return FormatTimeDate(
            {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond});
    } catch (...) {
        return Default;
    }
}

std::string ChecksumEntryLine(ChecksumFileStyle Style, std::string_view Name,
                              std::string_view MD5) {
    const std::string name(Name);
    switch (Style) {
    case ChecksumFileStyle::Sumvale:
        return name + " " + platform::AsciiUpper(MD5);
    case ChecksumFileStyle::UnixCompatible:
        return "MD5 (" + name + ") = " + platform::AsciiLower(MD5);
    case ChecksumFileStyle::MD5summer:
        return platform::AsciiLower(MD5) + " *" + name;
    case ChecksumFileStyle::MD5it:
        return name + "=" + platform::AsciiUpper(MD5);
    case ChecksumFileStyle::MD5Checker:
        return platform::AsciiLower(MD5) + "\t" + name;
    case ChecksumFileStyle::GPG:
        return name + ": " + platform::AsciiUpper(SpaceBytePairs(std::string(MD5)));
    }
    RaiseModelError(sumUnexpectedError, "frmMain");
}

void AppendLine(std::string& Text, std::string_view Line) {
    Text.append(Line).append("\r\n");
}

void AppendMarkerLine(std::string& Text, char Marker) {
    AppendLine(Text, std::string(1, Marker));
}

void AppendCommentBlock(std::string& Text, const std::string& Comment, char Marker) {
    if (Comment.empty())
        return;
    AppendLine(Text, EncodeComment(Comment, std::string(1, Marker)));
    AppendMarkerLine(Text, Marker);
}

void AppendGeneratedBy(std::string& Text, char Marker, const platform::VersionInfo& Program) {
    const LocalDateTime now = CurrentLocalTime();
    AppendLine(Text, std::string(1, Marker) + " Generated by " + Program.Title + " " +
                         std::to_string(Program.Major) + "." + std::to_string(Program.Minor) + "." +
                         std::to_string(Program.Revision) + " on " + FormatLongDate(now) + " at " +
                         FormatLongTime(now) + ".");
}

void AppendFileInformationTable(std::string& Text, char Marker,
                                const std::vector<ChecksumEntry>& Entries) {
    std::vector<std::string> sizes;
    std::size_t nameWidth = CharacterCount(FileHeading);
    std::size_t sizeWidth = CharacterCount(SizeHeading);
    for (const ChecksumEntry& entry : Entries) {
        sizes.push_back(FormatCount(entry.Size));
        nameWidth = std::max(nameWidth, CharacterCount(entry.Name));
        sizeWidth = std::max(sizeWidth, CharacterCount(sizes.back()));
    }
    const std::string lead = std::string(1, Marker) + " ";
    AppendLine(Text, lead + PadToCharacters(FileHeading, nameWidth) + ColumnGap +
                         PadToCharacters(SizeHeading, sizeWidth) + ColumnGap + TimeHeading);
    AppendLine(Text, lead + std::string(nameWidth, '-') + ColumnGap + std::string(sizeWidth, '-') +
                         ColumnGap + std::string(TimeHeading.size(), '-'));
    for (std::size_t i = 0; i < Entries.size(); ++i)
        AppendLine(Text, lead + PadToCharacters(Entries[i].Name, nameWidth) + ColumnGap +
                             PadToCharacters(sizes[i], sizeWidth) + ColumnGap +
                             GetPathTimeDate(Entries[i].FullPath, "Unknown"));
}

void AppendTrailer(std::string& Text, char Marker) {
    AppendLine(Text, std::string(1, Marker) + " End of MD5 file.");
}

std::optional<std::string> ChecksumFileText(const ChecksumFileOptions& Options,
                                            const std::vector<ChecksumEntry>& Entries,
                                            const platform::VersionInfo& Program) {
    for (const ChecksumEntry& entry : Entries)
        if (!CanCarryName(Options.Style, entry.Name))
            return std::nullopt;
    return CarriedChecksumFileText(Options, Entries, Program);
}

std::string CarriedChecksumFileText(const ChecksumFileOptions& Options,
                                    const std::vector<ChecksumEntry>& Entries,
                                    const platform::VersionInfo& Program) {
    const bool header = HasHeaderBlock(Options);
    const char marker = ChecksumMarker(Options.Style);
    std::string text;
    if (header) {
        AppendCommentBlock(text, Options.Comment, marker);
        AppendGeneratedBy(text, marker, Program);
        if (Options.FileInformation) {
            AppendMarkerLine(text, marker);
            AppendFileInformationTable(text, marker, Entries);
        }
        AppendMarkerLine(text, marker);
    }
    for (const ChecksumEntry& entry : Entries)
        AppendLine(text, ChecksumEntryLine(Options.Style, entry.Name, entry.MD5));
    if (header)
        AppendTrailer(text, marker);
    return text;
}

} // namespace Sumvale
