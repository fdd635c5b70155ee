// The file stream: line breaks across blocks and the read-ahead buffer, positions, writing
// styles, exclusive use, and failures that are recorded and raised or only recorded.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/FileStream.h"
#include "filesystem/tests/ChecksumTestFiles.h"
#include "filesystem/tests/RaisedError.h"
#include "platform/testing/FileSizeLimit.h"

namespace QvFileSystem::tests {
namespace {

using platform::Variant;

using platform::testing::ReadWholeFile;

class Stream : public ::testing::Test {
protected:
    // A fault set with FailOpenOf stays in force until cleared, so it is removed here even when a
    // test stops early at a failed ASSERT.
    void TearDown() override { testhooks::ClearOpenFaults(); }

    // Calls that keep the default name write to the same path. Lines depends on that to replace
    // the bytes from case to case; a test that needs two files at once must pass a name.
    std::string File(const std::string& bytes, const std::string& name = "data.txt") {
        const std::string path = mFolder.PathOf(name);
        WriteFile(path, bytes);
        return path;
    }

    // Every line, read as the main program reads a text file.
    std::vector<std::string> Lines(const std::string& bytes) {
        FileStream stream;
        stream.OpenReadStream(File(bytes));
        std::vector<std::string> lines;
        // EndOfStream must be asked exactly once before each ReadLine. After a final break it
        // answers false a single time to announce the empty last line, so a second call in the
        // loop would lose that line.
        while (!stream.EndOfStream()) {
            const auto result = stream.ReadLine();
            EXPECT_TRUE(result->Succeeded());
            lines.push_back(result->Value());
        }
        return lines;
    }

    TemporaryFolder mFolder;
};

TEST_F(Stream, ReadLineAcceptsEveryLineBreakAndLinesOfAnyLength) {
    // The lengths put a break on a boundary. 1023 bytes and a CR fill a 1024-byte block, leaving
    // the LF to open the next one; 65535 bytes and a CR do the same for the 65536-byte buffer.
    // Changing a length by one makes its case test nothing special.
    const std::string x1023(1023, 'x');
    const std::string y1024(1024, 'y');
    const std::string z3000(3000, 'z');
    const std::string b65535(65535, 'b'); // one short of the read-ahead buffer
    // 4 MiB and 4095 bytes, so that its CR is the last byte of a block. Searching the whole
    // buffer again after every block made this one line take a quarter of a minute.
    const std::string longLine((4 << 20) + 4095, 'w');
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR LF and LF CR each count as one break, while two equal characters are two. So in
    // "a\n\r\nb" the LF CR ends "a", and the LF left over ends an empty line. A break at the end
    // of the file is followed by one more empty line, but an empty file has no lines at all.
    const Case cases[] = {
        {"empty file", "", {}},
        {"no break", "abc", {"abc"}},
        {"CR LF at the end", "abc\r\n", {"abc", ""}},
        {"LF", "a\nb", {"a", "b"}},
        {"CR", "a\rb", {"a", "b"}},
        {"CR LF", "a\r\nb", {"a", "b"}},
        {"LF CR", "a\n\rb", {"a", "b"}},
        {"LF CR then LF", "a\n\r\nb", {"a", "", "b"}},
        {"CR CR", "a\r\rb", {"a", "", "b"}},
        {"LF LF", "a\n\nb", {"a", "", "b"}},
        {"two breaks at the end", "a\r\n\r\n", {"a", "", ""}},
        {"only a break", "\n", {"", ""}},
        {"CR ends the first block, LF starts the next", x1023 + "\r\nnext", {x1023, "next"}},
        {"CR LF at the start of the second block", y1024 + "\r\nnext", {y1024, "next"}},
        {"lone CR ends the first block and the file", x1023 + "\r", {x1023, ""}},
        {"CR ends the first block, CR starts the next", x1023 + "\r\ry", {x1023, "", "y"}},
        {"a line longer than a block", z3000 + "\nshort\n", {z3000, "short", ""}},
        {"CR ends the buffer, LF starts the next", b65535 + "\r\nnext", {b65535, "next"}},
        {"LF ends the buffer, LF starts the next", b65535 + "\n\nnext", {b65535, "", "next"}},
        {"CR ends the buffer and the file", b65535 + "\r", {b65535, ""}},
        {"a line of many blocks, its CR LF split across two",
         longLine + "\r\nend",
         {longLine, "end"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(c.bytes), c.lines) << c.name;
}

TEST_F(Stream, ReadLineCountsEachBreakAndReportsTheTrailingEmptyLineOnce) {
    FileStream stream;
    EXPECT_TRUE(stream.OpenReadStream(File("abc\r\n"))->Succeeded());
    EXPECT_EQ(stream.TotalBytes(), 5);
    EXPECT_FALSE(stream.EndOfStream());
    EXPECT_EQ(stream.ReadLine()->Value(), "abc");
    // Both bytes of the CR LF count as consumed. Position is 1-based, so it is one more than
    // ProcessedBytes and here one past the end.
    EXPECT_EQ(stream.ProcessedBytes(), 5);
    EXPECT_EQ(stream.Position(), 6);
    EXPECT_FALSE(stream.EndOfStream()) << "one more, empty, line";
    // The question itself used up the trailing line: no ReadLine came between the two calls, yet
    // the answer changes from false to true.
    EXPECT_TRUE(stream.EndOfStream());
    // Past the end: an empty line, successfully, and no further trailing line.
    const auto result = stream.ReadLine();
    EXPECT_TRUE(result->Succeeded());
    EXPECT_EQ(result->Value(), "");
    EXPECT_TRUE(stream.EndOfStream());
}

TEST_F(Stream, ReadLineWithOtherThanOneLineRaisesAtOnceAndKeepsTheResult) {
    FileStream stream;
    stream.OpenReadStream(File("first\nsecond"));
    stream.ReadLine();
    // The argument is refused before anything is read or recorded. Result therefore still holds
    // "first", and the next ReadLine continues with "second".
    ExpectLibraryError([&] { stream.ReadLine(2); }, 22, "FileStream",
                       "Argument is reserved for future use.");
    EXPECT_EQ(stream.Result()->Value(), "first");
    EXPECT_EQ(stream.ReadLine()->Value(), "second");
}

TEST_F(Stream, ReadChunkReadsWhatRemainsAndNothingForCountsBelowOne) {
    const std::string bytes = PatternBytes(40000);
    FileStream stream;
    stream.OpenReadStream(File(bytes));
    // Without a count a chunk is 32768 bytes, which leaves 7232 of the 40000 for the later request
    // of 100000.
    EXPECT_EQ(stream.ReadChunk()->Value(), bytes.substr(0, 32768));
    // Counts of zero or less succeed with no bytes and do not move the position, as the next chunk
    // still starts at offset 32768.
    for (const std::int64_t none : {0, -5}) {
        const auto result = stream.ReadChunk(none);
        EXPECT_TRUE(result->Succeeded());
        EXPECT_EQ(result->Value(), "");
    }
    EXPECT_EQ(stream.ReadChunk(100000)->Value(), bytes.substr(32768));
    EXPECT_EQ(stream.ProcessedBytes(), 40000);
    EXPECT_TRUE(stream.EndOfStream());
    EXPECT_EQ(stream.ReadChunk()->Value(), "");
}

TEST_F(Stream, PositionMovesWithinTheFileAndRefusesBeyondItsBounds) {
    FileStream stream;
    stream.OpenReadStream(File("0123456789"));
    // Position 4 is the fourth byte, with three bytes before it, so the next chunk starts at "3".
    stream.SetPosition(4);
    EXPECT_EQ(stream.ProcessedBytes(), 3);
    EXPECT_EQ(stream.ReadChunk(2)->Value(), "34");
    stream.SetPosition(1);
    EXPECT_EQ(stream.ReadLine()->Value(), "0123456789");
    stream.SetPosition(11); // one past the end is allowed
    EXPECT_TRUE(stream.EndOfStream());
    // Ten bytes allow positions 1 to 11. The values tried are the nearest on either side, 0 and
    // 12, and a negative one.
    for (const std::int64_t bad : {0, 12, -1}) {
        ExpectLibraryError([&] { stream.SetPosition(bad); }, 27, "Error",
                           "Invalid seek position specfied.");
        EXPECT_EQ(stream.Position(), 11) << "nothing moved";
    }
}

// Lines are read ahead through a buffer; what is seen of the file is as if every line were read
// on its own: moving back, reading chunks between lines, and where a line starts.
TEST_F(Stream, ReadingAheadKeepsPositionsAndCountsAsEachLineLeavesThem) {
    std::string bytes;
    std::vector<std::int64_t> starts; // 1-based position of each line
    // The breaks take turns between CR LF, LF and CR. The 20000 lines come to about 215 KB, more
    // than three read-ahead buffers, so reading 15000 of them refills the buffer on the way.
    for (int i = 0; i < 20000; ++i) {
        starts.push_back(static_cast<std::int64_t>(bytes.size()) + 1);
        bytes += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    FileStream stream;
    stream.OpenReadStream(File(bytes));
    for (int i = 0; i < 15000; ++i) {
        // Position must be the start of the line about to be returned, not the point in the file
        // up to which the buffer has been filled.
        ASSERT_EQ(stream.Position(), starts[i]);
        ASSERT_EQ(stream.ReadLine()->Value(), "line " + std::to_string(i));
    }
    stream.SetPosition(starts[7]); // back before everything read ahead
    EXPECT_EQ(stream.ReadLine()->Value(), "line 7");
    EXPECT_EQ(stream.ReadChunk(6)->Value(), "line 8");
    EXPECT_EQ(stream.ReadLine()->Value(), "") << "the rest of line 8 up to its break";
    EXPECT_EQ(stream.ReadLine()->Value(), "line 9");
    // Two bytes past the start skips "li", so a line read from the middle gives just its
    // remainder.
    stream.SetPosition(starts[19999] + 2); // inside the last line, beyond the buffer
    EXPECT_EQ(stream.ReadLine()->Value(), "ne 19999");
    EXPECT_EQ(stream.ProcessedBytes(), stream.TotalBytes());
    EXPECT_FALSE(stream.EndOfStream()) << "the last line's break ended the file";
    EXPECT_TRUE(stream.EndOfStream());
}

// A file cut short under the reader: lines still in the file are read, and a line that would
// need the lost bytes fails, counting as consumed only the whole 1024-byte blocks it read.
TEST_F(Stream, ALineCutShortAfterItsFirstPartWasReadAheadFails) {
    const std::string path = File("a\n" + std::string(200000, 'x'));
    FileStream stream;
    // Raising is switched off before the stream is used, so that the failure is recorded in Result
    // and ReadLine returns instead of throwing.
    stream.Result()->Error()->SetRaiseRuntime(false);
    stream.OpenReadStream(path);
    EXPECT_EQ(stream.ReadLine()->Value(), "a");
    ASSERT_EQ(truncate(path.c_str(), 100000), 0);
    EXPECT_EQ(stream.ReadLine()->Value(), "");
    EXPECT_EQ(stream.Result()->Error()->Description(), "An error occured reading from the stream.");
    // "a" and its LF take 2 bytes, which leaves 99998 of the 100000. They hold 97 whole blocks,
    // 99328 bytes; the last 670 bytes are not counted, so the sum is 99330.
    EXPECT_EQ(stream.ProcessedBytes(), 2 + 97 * 1024);
}

TEST_F(Stream, PositionsAndCountsAreSixtyFourBit) {
    const std::string path = mFolder.PathOf("sparse");
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::int64_t size = 5LL << 30; // holes cost nothing on disk
    ASSERT_EQ(ftruncate(fd, size), 0);
    ASSERT_EQ(pwrite(fd, "end", 3, size - 3), 3);
    close(fd);
    FileStream stream;
    stream.OpenReadStream(path);
    EXPECT_EQ(stream.TotalBytes(), size);
    // "end" starts at offset size - 3, which is the 1-based position size - 2. At 5 GiB these
    // figures do not fit in 32 bits, so a narrower type anywhere on the way would lose the place.
    stream.SetPosition(size - 2);
    EXPECT_EQ(stream.ReadLine()->Value(), "end");
    EXPECT_EQ(stream.Position(), size + 1);
}

TEST_F(Stream, WriteLineEndsLinesInTheChosenStyle) {
    const std::string path = mFolder.PathOf("out.txt");
    {
        // The inner block ends the stream's life, which closes the file before its contents are
        // compared below.
        FileStream stream;
        stream.OpenWriteStream(path);
        EXPECT_EQ(stream.Mode(), qvfsFileStreamModeWrite);
        stream.WriteLine("windows");
        // A style passed with a call holds for that call only; SetEndOfLineStyle changes what
        // later calls without one use.
        stream.WriteLine("mac", qvfsFileStreamEndOfLineStyleMacintosh);
        stream.SetEndOfLineStyle(qvfsFileStreamEndOfLineStyleUNIX);
        stream.WriteLine("unix");
        stream.WriteText("text", qvfsFileStreamEndOfLineStyleWindows);
        stream.WriteChunk("raw");
        // The breaks count too: 9 bytes for "windows", 4 for "mac", 5 for "unix", 6 for "text" and
        // 3 for "raw". WriteText ends its line as WriteLine does, while WriteChunk adds nothing.
        EXPECT_EQ(stream.ProcessedBytes(), 27);
        EXPECT_EQ(stream.TotalBytes(), 27);
        // Default is accepted as no style of the stream itself, and the refused call leaves the
        // UNIX style in place.
        ExpectLibraryError([&] { stream.SetEndOfLineStyle(qvfsFileStreamEndOfLineStyleDefault); },
                           4, "FileStream", "Invalid enumeration value specified.");
        EXPECT_EQ(stream.EndOfLineStyle(), qvfsFileStreamEndOfLineStyleUNIX);
        // The value 4 lies outside the styles. It is refused before any output, so "never" is
        // missing from the file.
        ExpectLibraryError(
            [&] { stream.WriteLine("never", static_cast<QvFileStreamEndOfLineStyleConstants>(4)); },
            4, "FileStream", "Invalid enumeration value specified.");
    }
    EXPECT_EQ(ReadWholeFile(path), "windows\r\nmac\runix\ntext\r\nraw");
}

TEST_F(Stream, AppendAddsAtTheEndAndOverwriteReplaces) {
    const std::string path = File("0123456789");
    FileStream stream;
    stream.OpenWriteStream(path, qvfsFileStreamOpenMethodAppend);
    stream.WriteChunk("A");
    // In append mode both counts cover what this stream wrote, 1 byte, and not the 10 bytes
    // already in the file.
    EXPECT_EQ(stream.ProcessedBytes(), 1);
    EXPECT_EQ(stream.TotalBytes(), 1);
    stream.CloseStream();
    EXPECT_EQ(ReadWholeFile(path), "0123456789A");

    stream.OpenWriteStream(path, qvfsFileStreamOpenMethodOverwrite);
    stream.WriteChunk("new");
    stream.CloseStream();
    EXPECT_EQ(ReadWholeFile(path), "new");

    const std::string created = mFolder.PathOf("created.txt");
    EXPECT_TRUE(stream.OpenWriteStream(created, qvfsFileStreamOpenMethodAppend)->Succeeded());
    stream.CloseStream();
    EXPECT_TRUE(std::filesystem::exists(created));
}

TEST_F(Stream, AWriteThatFailsPartWayLeavesNothingOfItInTheFile) {
    struct Case {
        const char* name;
        QvFileStreamOpenMethodConstants method;
        std::string kept; // what the file holds before the stream writes
    };
    const Case cases[] = {
        {"overwrite", qvfsFileStreamOpenMethodOverwrite, ""},
        {"append", qvfsFileStreamOpenMethodAppend, "0123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = File("0123", std::string(c.name) + ".txt");
        FileStream stream;
        stream.Result()->Error()->SetRaiseRuntime(false);
        stream.OpenWriteStream(path, c.method);
        // These four bytes go out before the limit is set and must survive the failure. The limit
        // then leaves room for 2 of the 8 bytes of "abcdef" and its CR LF.
        stream.WriteChunk("4567");
        {
            // Two bytes of the line get through.
            const platform::testing::FileSizeLimit limit(c.kept.size() + 6);
            stream.WriteLine("abcdef");
        }
        EXPECT_EQ(stream.Result()->Error()->Description(), "Failed to write to stream.");
        EXPECT_EQ(stream.ProcessedBytes(), 4);
        EXPECT_EQ(ReadWholeFile(path), c.kept + "4567");
        // The stream stays usable after the failure, and the next line must follow "4567"
        // directly, without a gap where the two removed bytes were. The limit has to be gone by
        // now: in the overwrite case the file grows to 9 bytes, past the limit of 6.
        EXPECT_TRUE(stream.WriteLine("end")->Succeeded());
        EXPECT_EQ(stream.ProcessedBytes(), 9);
        stream.CloseStream();
        EXPECT_EQ(ReadWholeFile(path), c.kept + "4567end\r\n");
    }
}

// The write under every stream and text file: all bytes, or how many went through.
TEST_F(Stream, WriteAllWritesEveryByteOrSaysHowManyWentThrough) {
    const std::string path = File("");
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    // 99 is a count no write here can give, so the check for 3 proves that WriteAll sets it.
    std::size_t written = 99;
    EXPECT_TRUE(WriteAll(descriptor, "abc", &written));
    EXPECT_EQ(written, 3u);
    int error = 0;
    {
        // Three bytes are in the file already, so a limit of 5 lets "de" through and stops the
        // rest of "defgh".
        const platform::testing::FileSizeLimit limit(5);
        EXPECT_FALSE(WriteAll(descriptor, "defgh", &written));
        // errno is saved inside the block because lifting the limit at its end may make calls that
        // change it.
        error = errno;
    }
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(error, EFBIG);
    ::close(descriptor);
    EXPECT_EQ(ReadWholeFile(path), "abcde");
}

TEST_F(Stream, OpenArgumentsThatAreRaisedAtOnce) {
    FileStream stream;
    const std::string path = File("x");
    ExpectLibraryError([&] { stream.OpenReadStream(path, Variant(1)); }, 22, "FileStream",
                       "Argument is reserved for future use.");
    // An empty Variant still counts as an argument given, so it is refused like the 1 above.
    ExpectLibraryError(
        [&] { stream.OpenWriteStream(path, qvfsFileStreamOpenMethodOverwrite, true, Variant()); },
        22, "FileStream", "Argument is reserved for future use.");
    ExpectLibraryError([&] { stream.OpenWriteStream(path, qvfsFileStreamOpenMethodNone); }, 4,
                       "FileStream", "Invalid enumeration value specified.");
    // The arguments are checked before the file is opened; an overwrite that opened first would
    // have emptied it.
    EXPECT_EQ(ReadWholeFile(path), "x");
}

// Each failure's text, raised as error 27 by default and only recorded with raising off.
TEST_F(Stream, FailuresAreRecordedAndRaisedUnlessRaisingIsOff) {
    const std::string file = File("data");
    // A path with a blank in it appears in quotes in the messages, and one without appears bare.
    // The blank in this name and in the missing folder's name brings out the quoted form; the
    // folder case shows the bare one.
    const std::string spaced = mFolder.PathOf("with blank.txt");
    const std::string folder = mFolder.PathOf("");
    const std::string missingFolder = mFolder.PathOf("no such folder/x.txt");
    using Setup = std::function<void(FileStream&)>;
    // A Setup brings a new stream into the state that the operation needs. This one leaves it as
    // constructed, with no file open.
    const Setup closed = [](FileStream&) {};
    const Setup reading = [&](FileStream& s) { s.OpenReadStream(file); };
    const Setup writing = [&](FileStream& s) { s.OpenWriteStream(mFolder.PathOf("w.txt")); };
    const Setup cutShort = [&](FileStream& s) { // the file shrinks after it was opened
        const std::string path = File("0123456789", "shrinking.txt");
        s.OpenReadStream(path);
        // The stream has opened a file of 10 bytes and finds 2. Both reads must then fail, rather
        // than return the two bytes that are left. A failed ASSERT leaves only this lambda, not
        // the test.
        ASSERT_EQ(truncate(path.c_str(), 2), 0);
    };
    struct Case {
        const char* name;
        Setup setup;
        std::function<void(FileStream&)> operation;
        std::string text;
    };
    const Case cases[] = {
        {"read a missing file", closed, [&](FileStream& s) { s.OpenReadStream(spaced); },
         "\"" + spaced + "\" doesn't exist."},
        {"read a folder", closed, [&](FileStream& s) { s.OpenReadStream(folder); },
         folder + " doesn't exist."},
        {"write without creating", closed,
         [&](FileStream& s) {
             s.OpenWriteStream(spaced, qvfsFileStreamOpenMethodOverwrite, false);
         },
         "\"" + spaced + "\" doesn't exist and won't be created."},
        {"write into a missing folder", closed,
         [&](FileStream& s) { s.OpenWriteStream(missingFolder); },
         "File \"" + missingFolder + "\" could not be opened for writing."},
        {"end of a closed stream", closed, [](FileStream& s) { s.EndOfStream(); },
         "The stream must be opened before attempting to check for the end of the stream."},
        {"end of a write stream", writing, [](FileStream& s) { s.EndOfStream(); },
         "You can only check for the end of a stream with a binary read stream."},
        {"chunk from a closed stream", closed, [](FileStream& s) { s.ReadChunk(); },
         "The stream must be opened before attempting to read from it."},
        {"line from a write stream", writing, [](FileStream& s) { s.ReadLine(); },
         "You can only read from a read stream."},
        {"chunk from a file cut short", cutShort, [](FileStream& s) { s.ReadChunk(); },
         "Failed to read from stream."},
        {"line from a file cut short", cutShort, [](FileStream& s) { s.ReadLine(); },
         "An error occured reading from the stream."},
        {"position of a closed stream", closed, [](FileStream& s) { s.SetPosition(1); },
         "The stream must be opened before attempting to read from it."},
        {"position of a write stream", writing, [](FileStream& s) { s.SetPosition(1); },
         "You can only read from a read stream."},
        {"write to a closed stream", closed, [](FileStream& s) { s.WriteChunk("x"); },
         "Stream must be opened."},
        {"line to a read stream", reading, [](FileStream& s) { s.WriteLine("x"); },
         "You can only write to a write stream."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // This stream lives in its own block so that its file is closed before the quiet
            // stream runs the same setup on the same path, as open files are held for a stream's
            // use.
            FileStream raising;
            c.setup(raising);
            ExpectLibraryError([&] { c.operation(raising); }, 27, "Error", c.text);
            EXPECT_FALSE(raising.Result()->Succeeded());
        }

        FileStream quiet;
        // Raising has to be off before the operation, since the setting decides at the moment of
        // failure whether the error is thrown or only recorded.
        quiet.Result()->Error()->SetRaiseRuntime(false);
        c.setup(quiet);
        EXPECT_NO_THROW(c.operation(quiet));
        EXPECT_FALSE(quiet.Result()->Succeeded());
        EXPECT_EQ(quiet.Result()->Error()->Description(), c.text);
        EXPECT_EQ(quiet.Result()->Value(), "");
    }
    FileStream quiet;
    quiet.Result()->Error()->SetRaiseRuntime(false);
    EXPECT_TRUE(quiet.EndOfStream()) << "a closed stream answers true when raising is off";
    quiet.OpenReadStream(file);
    EXPECT_TRUE(quiet.Result()->Succeeded()) << "the next operation clears the record";
    EXPECT_FALSE(quiet.Result()->Error()->RaiseRuntime()) << "kept for the stream's life";
}

TEST_F(Stream, AFailedOpenLeavesTheStreamClosed) {
    FileStream stream;
    stream.Result()->Error()->SetRaiseRuntime(false);
    stream.OpenReadStream(File("abc"));
    stream.ReadChunk(1);
    stream.OpenReadStream(mFolder.PathOf("missing"));
    // Opening gives up the earlier file even when the new one cannot be opened. The byte read from
    // "abc" is forgotten as well, so the count is 0 and the position 1.
    EXPECT_FALSE(stream.IsStreamOpen());
    EXPECT_EQ(stream.Mode(), qvfsFileStreamModeNone);
    EXPECT_EQ(stream.ProcessedBytes(), 0);
    EXPECT_EQ(stream.Position(), 1);
}

TEST_F(Stream, OpenFilesAreHeldForTheStreamsUse) {
    const std::string path = File("keep me");
    // Held by pointer so that the test can release this stream half way, while the others live on.
    auto reader = std::make_unique<FileStream>();
    reader->OpenReadStream(path);
    FileStream second;
    EXPECT_TRUE(second.OpenReadStream(path)->Succeeded()) << "readers share";
    second.CloseStream();

    FileStream writer;
    writer.Result()->Error()->SetRaiseRuntime(false);
    // The default method overwrites. The refusal must come before the file is emptied, or the
    // reader would lose its data.
    writer.OpenWriteStream(path);
    EXPECT_EQ(writer.Result()->Error()->Description(),
              "File " + path + " could not be opened for writing.");
    EXPECT_EQ(ReadWholeFile(path), "keep me") << "a file in use is never emptied";

    reader.reset(); // releasing the stream closes its file
    EXPECT_TRUE(writer.OpenWriteStream(path, qvfsFileStreamOpenMethodAppend)->Succeeded());
    FileStream late;
    late.Result()->Error()->SetRaiseRuntime(false);
    // The writer still holds the file, so a reader is turned away, with the same text as for a
    // missing file.
    late.OpenReadStream(path);
    EXPECT_EQ(late.Result()->Error()->Description(), path + " doesn't exist.");
}

TEST_F(Stream, AFileThatCannotBeOpenedIsReportedAsMissing) {
    const std::string path = File("secret");
    // The file exists, but opening it is made to fail. The fault stays for both attempts below, so
    // reading and appending each report it with their own text.
    testhooks::FailOpenOf(path);
    FileStream stream;
    stream.Result()->Error()->SetRaiseRuntime(false);
    stream.OpenReadStream(path);
    EXPECT_EQ(stream.Result()->Error()->Description(), path + " doesn't exist.");
    stream.OpenWriteStream(path, qvfsFileStreamOpenMethodAppend);
    EXPECT_EQ(stream.Result()->Error()->Description(),
              "File " + path + " could not be opened for writing.");
}

} // namespace
} // namespace QvFileSystem::tests
