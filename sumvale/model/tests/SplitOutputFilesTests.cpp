#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/AsciiText.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/testing/TemporaryFolder.h"
#include "sumvale/model/checksums/MD5ListItems.h"
#include "sumvale/model/files/NameSafety.h"
#include "sumvale/model/splitting/RecombineBatchFiles.h"
#include "sumvale/model/splitting/SplitFileNames.h"
#include "sumvale/model/splitting/SplitOutputFiles.h"
#include "sumvale/model/tests/WriterTestSupport.h"

using namespace Sumvale;
using Sumvale::testing_support::ExpectMatchesFixture;
using Sumvale::testing_support::PinnedRegion;
using Sumvale::testing_support::TestProgram;
using S = ChecksumFileStyle;

namespace {

const std::string Digests[] = {
    "0123456789ABCDEF0123456789ABCDEF",
    "D41D8CD98F00B204E9800998ECF8427E",
    "FEDCBA9876543210FEDCBA9876543210",
    "00112233445566778899AABBCCDDEEFF",
};

// Pieces of BaseName with these lengths, named and numbered as the split run names them.
std::vector<SplitPiece> Pieces(const std::string& baseName, std::vector<std::int64_t> lengths) {
    std::vector<SplitPiece> pieces;
    for (std::size_t i = 0; i < lengths.size(); ++i)
        pieces.push_back({SplitPieceName(baseName, static_cast<std::int64_t>(i)), lengths[i],
                          Digests[i % std::size(Digests)]});
    return pieces;
}

struct SplitFile {
    std::string Name;
    std::string BaseName;
    std::vector<SplitPiece> Pieces;
};

SplitFile File(const std::string& name, std::vector<std::int64_t> lengths,
               const std::string& prefix = "") {
    const std::string base = prefix.empty() ? name : prefix;
    return {name, base, Pieces(base, std::move(lengths))};
}

struct Message {
    std::string Prompt;
    int Style;
    bool operator==(const Message&) const = default;
};

class SplitOutputFilesTest : public platform::testing::TemporaryFolderTest {
protected:
    void TearDown() override { testhooks::ClearWholeFileFaults(); }

    SplitOutputSettings Settings(S style, std::string comment, bool information, bool batch,
                                 std::int32_t files) const {
        return {style, std::move(comment), information, batch, mFolder, files, TestProgram};
    }

    SplitOutputFiles Outputs(SplitOutputSettings settings) {
        return SplitOutputFiles(std::move(settings), [this](const std::string& prompt, int style) {
            mMessages.push_back({prompt, style});
            return platform::vbOK;
        });
    }

    // The split run's calls for its files, in order, then its end.
    void Run(SplitOutputSettings settings, const std::vector<SplitFile>& files,
             bool cancelled = false) {
        SplitOutputFiles outputs = Outputs(std::move(settings));
        std::vector<std::string> names;
        for (const SplitFile& file : files) {
            EXPECT_TRUE(outputs.WriteChecksumFile(file.Name, file.BaseName, file.Pieces));
            EXPECT_TRUE(outputs.WriteBatchFile(file.Name, file.BaseName, file.Pieces));
            names.push_back(file.Name);
        }
        if (!cancelled)
            outputs.WriteCombineAllBatchFile(names);
        outputs.Finish(cancelled);
    }

    // The destination folder holds exactly the fixture folder's files, byte for byte.
    void ExpectFixtureFolder(const std::string& fixture) {
        for (const std::string& name : Names())
            ExpectMatchesFixture("split/" + fixture + "/" + name, ReadFile(name));
        EXPECT_EQ(Names(), NamesIn(std::string(QV_MODEL_FIXTURES) + "/split/" + fixture));
    }

    std::string NotGenerated(const std::string& name) const {
        return PathOf(name) + "\r\n\r\nThis file could not be correctly generated.";
    }

    PinnedRegion mRegion;
    std::vector<Message> mMessages;
};

} // namespace

TEST_F(SplitOutputFilesTest, EachCaseWritesExactlyTheFilesOfItsFixtureFolder) {
    struct Case {
        const char* Fixture;
        SplitOutputSettings Settings;
        std::vector<SplitFile> Files;
        bool Cancelled = false;
    };
    const std::vector<std::int64_t> three = {15000000, 15000000, 4567};
    const Case cases[] = {
        // Own layout, file information: tag unquoted, table of the pieces, batch file.
        {"own-information", Settings(S::Sumvale, "", true, true, 1), {File("Movie.avi", three)}},
        // A blank in the name: quoted in the tag and the batch file; a comment block first.
        {"own-comment-blank-name",
         Settings(S::Sumvale, "Split for mailing\r\nPart two", false, true, 1),
         {File("My Movie.avi", three)}},
        // The prefix names the pieces and both files; the batch file still makes Movie.avi.
        {"own-prefix",
         Settings(S::Sumvale, "", false, true, 1),
         {File("Movie.avi", three, "Part")}},
        // Upper-case names keep upper-case extensions; no batch file asked for.
        {"own-upper-case-no-batch",
         Settings(S::Sumvale, "", false, false, 1),
         {File("DATA.BIN", {10, 7})}},
        // Batch box checked, no comment, no table: entry lines only, no tag.
        {"unix-batch", Settings(S::UnixCompatible, "", false, true, 1), {File("Movie.avi", three)}},
        // Batch box not checked: the full '#' header with the tag and the trailer.
        {"unix-no-batch",
         Settings(S::UnixCompatible, "", false, false, 1),
         {File("Movie.avi", three)}},
        {"unix-comment-information",
         Settings(S::UnixCompatible, "A note", true, true, 1),
         {File("Movie.avi", three)}},
        // The other layouts: entry lines only, and a batch file whatever the box says.
        {"md5summer",
         Settings(S::MD5summer, "ignored", true, false, 1),
         {File("Movie.avi", three)}},
        {"md5-it", Settings(S::MD5it, "", false, false, 1), {File("Movie.avi", three)}},
        {"md5checker", Settings(S::MD5Checker, "", false, false, 1), {File("Movie.avi", three)}},
        {"gpg", Settings(S::GPG, "", false, false, 1), {File("Movie.avi", three)}},
        // Two files: the all-files checksum file lists the first file's pieces, then the
        // second's, without a tag; the all-files batch file calls both batch files.
        {"own-two-files",
         Settings(S::Sumvale, "Both", true, true, 2),
         {File("first.bin", {4, 3, 3}), File("second file.iso", {5})}},
        {"unix-two-files",
         Settings(S::UnixCompatible, "", false, true, 2),
         {File("first.bin", {4, 3, 3}), File("second.iso", {5})}},
        {"md5summer-two-files",
         Settings(S::MD5summer, "", false, true, 2),
         {File("first.bin", {4, 3, 3}), File("second.iso", {5})}},
        // Names the command interpreter would otherwise read as commands or variables.
        {"batch-awkward-names",
         Settings(S::Sumvale, "", false, true, 3),
         {File("Rock & Roll (live).mp3", {6, 6}), File("100% ^up^.txt", {3}),
          File("a %PATH% b.dat", {1})}},
        // Cancelled during the second file: the all-files files are not written.
        {"own-two-files-cancelled",
         Settings(S::Sumvale, "", false, true, 3),
         {File("first.bin", {4, 3, 3})},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fixture);
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directory(mFolder);
        Run(c.Settings, c.Files, c.Cancelled);
        ExpectFixtureFolder(c.Fixture);
        EXPECT_TRUE(mMessages.empty());
    }
}

TEST_F(SplitOutputFilesTest, SplitChecksumFilesReadBackWithTheirPiecesAndTag) {
    for (const std::string& layout : ChecksumFileStyleTexts()) {
        for (bool batch : {true, false}) {
            SCOPED_TRACE(layout + (batch ? " with batch files" : ""));
            const S style = ChecksumFileStyleFromText(layout);
            Run(Settings(style, "", false, batch, 2),
                {File("big file.iso", {100, 100, 1}), File("other.bin", {2})});
            MD5ListItems list;
            ASSERT_TRUE(list.OpenFile(PathOf("big file.iso.md5")));
            ASSERT_EQ(list.Count(), 3);
            EXPECT_EQ(list.Item(3)->Name(), "big file.iso.002");
            EXPECT_EQ(platform::AsciiUpper(list.Item(3)->MD5()), Digests[2]);
            // The name of the split file is recorded where the layout has a header.
            const bool tagged = style == S::Sumvale || (style == S::UnixCompatible && !batch);
            EXPECT_EQ(list.SplitFileName(), tagged ? "big file.iso" : "");
            ASSERT_TRUE(list.OpenFile(PathOf(CheckAllFileName)));
            ASSERT_EQ(list.Count(), 4);
            EXPECT_EQ(list.Item(4)->Name(), "other.bin.000");
            EXPECT_EQ(list.SplitFileName(), "");
        }
    }
}

TEST_F(SplitOutputFilesTest, TheTableShowsWhenEachPieceWasMade) {
    WriteFile("Movie.avi.000", "abcd");
    Run(Settings(S::Sumvale, "", true, false, 1), {File("Movie.avi", {4, 4})});
    const std::string text = ReadFile("Movie.avi.md5");
    const std::string made = GetPathTimeDate(PathOf("Movie.avi.000"), "Unknown");
    ASSERT_NE(made, "Unknown");
    const std::string gap(4, ' ');
    const std::string size = "4" + std::string(11, ' ') + gap;
    EXPECT_NE(text.find("; Movie.avi.000" + gap + size + made + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("; Movie.avi.001" + gap + size + "Unknown\r\n"), std::string::npos);
}

TEST_F(SplitOutputFilesTest, WhichFilesARunMakes) {
    struct Case {
        S Style;
        std::string Comment;
        bool Information;
        bool BatchBox;
        bool UnixHeader;
        bool BatchFiles;
    } cases[] = {
        {S::Sumvale, "", false, true, false, true},
        {S::Sumvale, "", false, false, true, false},
        {S::UnixCompatible, "", false, true, false, true},
        {S::UnixCompatible, "", false, false, true, false},
        {S::UnixCompatible, "c", false, true, true, true},
        {S::UnixCompatible, "", true, true, true, true},
        {S::MD5summer, "", false, false, true, true},
        {S::GPG, "", false, true, false, true},
    };
    for (const Case& c : cases) {
        SplitOutputFiles outputs(Settings(c.Style, c.Comment, c.Information, c.BatchBox, 1));
        EXPECT_EQ(outputs.UnixHeader(), c.UnixHeader);
        EXPECT_EQ(outputs.WritesBatchFiles(), c.BatchFiles);
    }
}

TEST_F(SplitOutputFilesTest, AFailedChecksumFileIsToldAndLeavesTheOlderOne) {
    WriteFile("first.bin.md5", "older checksum file");
    testhooks::FailWholeFile(testhooks::WholeFileFault::Create, PathOf("first.bin.md5"));
    SplitOutputFiles outputs = Outputs(Settings(S::Sumvale, "", false, true, 2));
    EXPECT_FALSE(outputs.WriteChecksumFile("first.bin", "first.bin", Pieces("first.bin", {4})));
    EXPECT_EQ(mMessages, (std::vector<Message>{{NotGenerated("first.bin.md5"), 48}}));
    EXPECT_EQ(ReadFile("first.bin.md5"), "older checksum file");
    // The batch file of the file is still written, and the next file goes on as usual.
    EXPECT_TRUE(outputs.WriteBatchFile("first.bin", "first.bin", Pieces("first.bin", {4})));
    EXPECT_TRUE(outputs.WriteChecksumFile("second.bin", "second.bin", Pieces("second.bin", {2})));
    outputs.Finish(false);
    // A file that failed before its header was done never reached the all-files file.
    MD5ListItems list;
    ASSERT_TRUE(list.OpenFile(PathOf(CheckAllFileName)));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(1)->Name(), "second.bin.000");
}

TEST_F(SplitOutputFilesTest, AChecksumFileFailingPartWayKeepsItsLinesInTheAllFilesFile) {
    testhooks::FailWholeFile(testhooks::WholeFileFault::Write, PathOf("first.bin.md5"), 100);
    SplitOutputFiles outputs = Outputs(Settings(S::Sumvale, "", false, true, 2));
    EXPECT_FALSE(outputs.WriteChecksumFile("first.bin", "first.bin", Pieces("first.bin", {4})));
    EXPECT_EQ(mMessages, (std::vector<Message>{{NotGenerated("first.bin.md5"), 48}}));
    outputs.Finish(false);
    EXPECT_FALSE(std::filesystem::exists(PathOf("first.bin.md5")));
    MD5ListItems list;
    ASSERT_TRUE(list.OpenFile(PathOf(CheckAllFileName)));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{CheckAllFileName}));
}

TEST_F(SplitOutputFilesTest, NamesThatCannotBeWrittenFailTheirFiles) {
    const std::string generated = "This file could not be correctly generated.";
    const std::string piece = generated + " The name of a piece cannot be written in this "
                                          "layout so that it reads back as itself.";
    const std::string tag = generated + " The name of the split file cannot be written in its "
                                        "split tag so that it reads back as itself.";
    struct Case {
        std::string Name;
        std::string BaseName;
        S Style;
        std::string ChecksumFailure; // empty: written
        bool BatchFile;
    } cases[] = {
        {"say \"hi\".txt", "say \"hi\".txt", S::Sumvale, piece,
         false}, // a batch file cannot quote it
        {"say \"hi\".txt", "part", S::Sumvale, tag, false},
        {"say \"hi\".txt", "part", S::MD5summer, "", false},   // no split tag in this layout
        {"#1 hit.mp3", "#1 hit.mp3", S::Sumvale, piece, true}, // a comment line
        {"#1 hit.mp3", "#1 hit.mp3", S::MD5summer, "", true},
        {"a*b.bin", "part", S::UnixCompatible, "", true}, // its tag reads the '*' back
        {" lead.bin", " lead.bin", S::UnixCompatible, "", true},
        {" lead.bin", " lead.bin", S::MD5Checker, piece, true},
        {"two\nlines.txt", "two\nlines.txt", S::Sumvale, generated, false},
        {"carriage\rreturn", "carriage\rreturn", S::Sumvale, generated, false},
        {"fine.txt", "../outside", S::Sumvale, generated, false}, // a prefix names a file here
        {"fine.txt", "", S::Sumvale, generated, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name + " as " + c.BaseName + " in " +
                     ChecksumFileStyleTexts()[static_cast<std::size_t>(c.Style)]);
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directory(mFolder);
        mMessages.clear();
        SplitOutputFiles outputs = Outputs(Settings(c.Style, "", true, true, 1));
        const auto pieces = Pieces(c.BaseName, {3});
        EXPECT_EQ(outputs.WriteChecksumFile(c.Name, c.BaseName, pieces), c.ChecksumFailure.empty());
        EXPECT_EQ(outputs.WriteBatchFile(c.Name, c.BaseName, pieces), c.BatchFile);
        outputs.Finish(false);
        std::vector<std::string> sentences;
        for (const Message& message : mMessages) {
            EXPECT_EQ(message.Style, 48);
            sentences.push_back(message.Prompt.substr(message.Prompt.find("\r\n\r\n") + 4));
        }
        std::vector<std::string> expected;
        if (!c.ChecksumFailure.empty())
            expected.push_back(c.ChecksumFailure);
        if (!c.BatchFile)
            expected.push_back(generated);
        EXPECT_EQ(sentences, expected);
        // Only what reads back is written: the checksum file and the batch file that succeed.
        EXPECT_EQ(Names().size(), (c.ChecksumFailure.empty() ? 1u : 0u) + (c.BatchFile ? 1u : 0u));
        if (c.ChecksumFailure.empty()) {
            MD5ListItems list;
            ASSERT_TRUE(list.OpenFile(SplitChecksumFilePath(mFolder, c.BaseName)));
            ASSERT_EQ(list.Count(), 1);
            EXPECT_EQ(list.Item(1).Name(), pieces[0].Name);
            const bool tagged = c.Style == S::Sumvale || c.Style == S::UnixCompatible;
            EXPECT_EQ(list.SplitFileName(), tagged ? c.Name : "");
        }
    }
}

TEST_F(SplitOutputFilesTest, AFileWithoutPiecesGetsNoBatchFile) {
    SplitOutputFiles outputs = Outputs(Settings(S::Sumvale, "", false, true, 1));
    EXPECT_TRUE(outputs.WriteBatchFile("locked.bin", "locked.bin", {}));
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(mMessages.empty());
}

TEST_F(SplitOutputFilesTest, BatchFileFailuresAreToldAndKeepOlderFiles) {
    WriteFile("a.bin.bat", "older batch file");
    WriteFile(CombineAllFileName, "older combine-all file");
    testhooks::FailWholeFile(testhooks::WholeFileFault::Write, PathOf("a.bin.bat"), 10);
    testhooks::FailWholeFile(testhooks::WholeFileFault::Rename, PathOf(CombineAllFileName));
    SplitOutputFiles outputs = Outputs(Settings(S::MD5summer, "", false, false, 2));
    EXPECT_FALSE(outputs.WriteBatchFile("a.bin", "a.bin", Pieces("a.bin", {1, 1})));
    outputs.WriteCombineAllBatchFile({"a.bin", "b.bin"});
    outputs.Finish(false);
    EXPECT_EQ(mMessages, (std::vector<Message>{{NotGenerated("a.bin.bat"), 48},
                                               {"\"" + PathOf(CombineAllFileName) +
                                                    "\"\r\n\r\nThis file could not be generated.",
                                                16}}));
    EXPECT_EQ(ReadFile("a.bin.bat"), "older batch file");
    EXPECT_EQ(ReadFile(CombineAllFileName), "older combine-all file");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Tovik Combine All.bat", "a.bin.bat"}));
}

TEST_F(SplitOutputFilesTest, TheAllFilesChecksumFileFailsSilently) {
    WriteFile(CheckAllFileName, "older all-files file");
    testhooks::FailWholeFile(testhooks::WholeFileFault::Create, PathOf(CheckAllFileName));
    Run(Settings(S::Sumvale, "", false, false, 2), {File("a.bin", {1}), File("b.bin", {1})});
    EXPECT_TRUE(mMessages.empty());
    EXPECT_EQ(ReadFile(CheckAllFileName), "older all-files file");
    EXPECT_EQ(Names(), (std::vector<std::string>{CheckAllFileName, "a.bin.md5", "b.bin.md5"}));
}

// An older all-files file may list pieces that the cancelled run replaced: it goes, and no
// temporary file is left.
TEST_F(SplitOutputFilesTest, ACancelledRunDeletesAnOlderAllFilesFileAndLeavesNoTemporaryFile) {
    WriteFile(CheckAllFileName, "older all-files file");
    Run(Settings(S::Sumvale, "", false, true, 2), {File("a.bin", {1})}, true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.bin.bat", "a.bin.md5"}));
}

TEST_F(SplitOutputFilesTest, ASingleFileGetsNoAllFilesFiles) {
    Run(Settings(S::Sumvale, "", false, true, 1), {File("a.bin", {1})});
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.bin.bat", "a.bin.md5"}));
}

TEST(SplitFileNamesTest, PiecesAreNumberedWithAtLeastThreeDigits) {
    struct Case {
        std::int64_t Index;
        const char* Name;
    } cases[] = {
        {0, "x.000"}, {7, "x.007"}, {999, "x.999"}, {1000, "x.1000"}, {123456, "x.123456"}};
    for (const Case& c : cases)
        EXPECT_EQ(SplitPieceName("x", c.Index), c.Name);
    EXPECT_EQ(SplitPieceName("My File.avi", 2), "My File.avi.002");
}

TEST(SplitFileNamesTest, OnlyPlainFileNamesArePlain) {
    for (const char* name : {"x", "Movie.avi", "..x", "x..", ".hidden", "a b", "back\\slash"})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    for (std::string name : {"", ".", "..", "a/b", "/abs", "../up", "dir/"})
        EXPECT_FALSE(IsPlainFileName(name)) << name;
    EXPECT_FALSE(IsPlainFileName(std::string("nul\0byte", 8)));
}

TEST(SplitFileNamesTest, ChecksumAndBatchFilesMatchTheCaseOfTheBaseName) {
    struct Case {
        const char* BaseName;
        const char* ChecksumFile;
        const char* BatchFile;
    } cases[] = {
        {"Movie.avi", "/d/Movie.avi.md5", "/d/Movie.avi.bat"},
        {"DATA.BIN", "/d/DATA.BIN.MD5", "/d/DATA.BIN.BAT"},
        {"MY FILE", "/d/MY FILE.md5", "/d/MY FILE.bat"},
        {"Part", "/d/Part.md5", "/d/Part.bat"},
        {"123", "/d/123.MD5", "/d/123.BAT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitChecksumFilePath("/d", c.BaseName), c.ChecksumFile);
        EXPECT_EQ(SplitBatchFilePath("/d/", c.BaseName), c.BatchFile);
    }
}

TEST(RecombineBatchFilesTest, NamesAreQuotedWithTheirPercentsDoubled) {
    EXPECT_EQ(BatchQuote("plain.txt"), "\"plain.txt\"");
    EXPECT_EQ(BatchQuote("100% & ^ (x).txt"), "\"100%% & ^ (x).txt\"");
    EXPECT_EQ(BatchQuote("%%"), "\"%%%%\"");
    for (const char* name : {"a\"b", "a\rb", "a\nb"}) {
        EXPECT_FALSE(IsWritableBatchName(name));
        EXPECT_FALSE(RecombineBatchText(name, {"x.000"}, TestProgram));
        EXPECT_FALSE(RecombineBatchText("x", {"x.000", name}, TestProgram));
    }
    EXPECT_TRUE(IsWritableBatchName("& | < > ^ % ( ) !"));
}
