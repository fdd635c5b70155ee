// The files a split writes beside the pieces: each split file's checksum file, which names the
// file it was cut from in its split tag, and its recombine batch file; in a run of two or more
// files also "Tovik Check All.md5", which lists every piece of the run, and "Tovik Combine
// All.bat". Every file is written whole (WholeFileWriter): a file that fails leaves no partial
// file and an older file of its name as it was, and no file replaces an entry that
// OutputMayReplace refuses (a read-only file stays, a link is replaced, never written through).
//
// The split run makes one SplitOutputFiles after its scan and, for each file in turn:
//     if (status != failed && !outputs.WriteChecksumFile(name, base, pieces)) status = 3;
//     if (!outputs.WriteBatchFile(name, base, pieces)) status = 4;
// then after the last file outputs.WriteCombineAllBatchFile(names), and Finish on every path.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/VersionInfo.h"
#include "sumvale/model/checksums/ChecksumFile.h"
#include "sumvale/model/files/WholeFileWriter.h"
#include "sumvale/model/program/ModelMessages.h"

namespace Sumvale {

// One piece of a split file, in index order.
struct SplitPiece {
    std::string Name; // plain file name in the destination folder
    std::int64_t Length = 0;
    std::string MD5; // 32 upper-case hexadecimal digits
};

struct SplitOutputSettings {
    ChecksumFileStyle Style = ChecksumFileStyle::Sumvale;
    std::string Comment;
    bool FileInformation = true;
    bool GenerateBatchFiles = true; // the batch box of the file page
    std::string Destination;        // the destination folder
    std::int32_t FileCount = 0;     // files of the run, missing ones included
    platform::VersionInfo Program{};
};

class SplitOutputFiles {
public:
    // Messages go to Messages, or through ShowModelMessage when it is empty.
    explicit SplitOutputFiles(SplitOutputSettings Settings, ModelMessageHandler Messages = {});

    // "UNIX Compatible" files carry their '#' header: a comment, the file information, or no
    // batch files asked for.
    bool UnixHeader() const;
    // Batch files are made: always in the four foreign layouts, when asked for in the others.
    bool WritesBatchFiles() const;

    // The paths of "Tovik Check All.md5" and "Tovik Combine All.bat" as far as this run writes
    // them (two or more files; the batch file only when batch files are made).
    std::vector<std::string> AllFilesPaths() const;

    // The checksum file of one split file (Name its own name, BaseName the prefix or Name), and
    // its pieces in "Tovik Check All.md5". False, after telling the user, when it could not be
    // written, or when a piece's name or the split tag's name would read back as another name
    // (then nothing is written, and the message says why): the status becomes "MD5 Failed".
    bool WriteChecksumFile(const std::string& Name, const std::string& BaseName,
                           const std::vector<SplitPiece>& Pieces);
    // The batch file of one split file; nothing (true) when the run makes no batch files or the
    // file has no pieces (it could not be opened: such a file would only claim to join it).
    // False, after telling the user, when it could not be written: "BAT Failed".
    bool WriteBatchFile(const std::string& Name, const std::string& BaseName,
                        const std::vector<SplitPiece>& Pieces);
    // "Tovik Combine All.bat" for every file of the run (missing and failed ones included), when
    // the run makes batch files and has two or more; a failure is told to the user.
    void WriteCombineAllBatchFile(const std::vector<std::string>& Names);
    // Ends "Tovik Check All.md5" when it was begun: with its trailer under its name, or after a
    // cancel not at all, and an older file of that name is deleted, as it may list pieces that
    // the cancelled run replaced (one that cannot be deleted is told to the user).
    void Finish(bool Cancelled);

    // The text of a split file's checksum file before its entry lines (exposed for tests).
    std::string ChecksumFileHeader(const std::string& Name,
                                   const std::vector<SplitPiece>& Pieces) const;
    // The text of "Tovik Check All.md5" before its entry lines.
    std::string CheckAllHeader() const;

private:
    // The program's own layout, and "UNIX Compatible" with its header: the Generated-by line,
    // the notes, the split tag and the trailer are written.
    bool HasHeader() const;
    // Why the file's checksum file cannot be written: a name that would read back as another;
    // null when every name reads back as written.
    const char* NotCarried(const std::string& Name, const std::vector<SplitPiece>& Pieces) const;
    void AppendEndLine(std::string& Text) const;
    void AppendNotes(std::string& Text, char Marker) const;
    void ServeCheckAll(const std::vector<SplitPiece>& Pieces);
    std::string EntryLines(const std::vector<SplitPiece>& Pieces) const;
    bool ReportFailure(const std::string& Path, const char* Sentence, int Style) const;

    SplitOutputSettings mSettings;
    ModelMessageHandler mMessages;
    WholeFileWriter mCheckAll;
    bool mCheckAllTried = false;
};

} // namespace Sumvale
