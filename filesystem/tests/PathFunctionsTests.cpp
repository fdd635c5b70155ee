// The path and file members of the global functions object and the module's conversions.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>

#include "filesystem/FileAccess.h"
#include "filesystem/FileStream.h"
#include "filesystem/FileSystemFunctions.h"
#include "filesystem/modConversions.h"
#include "filesystem/tests/ChecksumTestFiles.h"
#include "filesystem/tests/RaisedError.h"

namespace QvFileSystem::tests {
namespace {

using FS = FileSystemFunctions;
using platform::Variant;

// The source name that errors raised by these functions must carry.
const std::string Src = "FileSystemFunctions";

// Gives each test a fresh folder with a plain and a hidden file, a plain and a hidden folder, a
// link to a file, a link to a folder and a FIFO. Tests add what else they need, and "missing" is a
// name that is not created.
class PathFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(Path("file.txt"), "data");
        WriteFile(Path(".hidden"), "x");
        std::filesystem::create_directory(Path("folder"));
        std::filesystem::create_directory(Path(".hiddenfolder"));
        std::filesystem::create_symlink(Path("file.txt"), Path("filelink"));
        std::filesystem::create_directory_symlink(Path("folder"), Path("folderlink"));
        // A FIFO exists but is neither a file nor a folder. Opening one for reading normally waits
        // for a writer, so code that opens it without checking its type could hang here.
        mkfifo(Path("fifo").c_str(), 0644);
    }
    // Faults and time limits are held outside the fixture, so they are cleared even after a failed
    // test, or they would reach the next one.
    void TearDown() override {
        testhooks::ClearOpenFaults();
        testhooks::ClearStoredTimeLimits();
    }

    std::string Path(const std::string& name) const { return mFolder.PathOf(name); }

    TemporaryFolder mFolder;
};

TEST(PathText, ABackAppendsTheSeparatorOnlyWhereMissing) {
    // Empty text stays empty, since a separator alone would turn it into the root. A backslash
    // does not count as a separator: "a\" still gets its "/".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},      {"/", "/"},      {"/tmp", "/tmp/"},       {"/tmp/", "/tmp/"},
        {"C:", "C:/"}, {"a\\", "a\\/"}, {"rel/dir", "rel/dir/"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(FS::ABack(path), expected) << path;
}

TEST(PathText, IsWildCardAndDetectProtocol) {
    EXPECT_TRUE(FS::IsWildCard("/tmp/*.md5"));
    EXPECT_TRUE(FS::IsWildCard("a?b"));
    // Square brackets, a pattern in the shell, are plain characters here.
    EXPECT_FALSE(FS::IsWildCard("/tmp/plain[1]"));

    // The prefix is matched without regard to case, after leading spaces, and with backslashes
    // taken as slashes. Both slashes are needed, so "http:/one-slash" stays unknown, and a drive
    // letter is not a protocol.
    const std::pair<std::string, QvProtocolTypeConstants> cases[] = {
        {"HTTP://example.org", qvfsProtocolTypeHTTP},
        {"  http://example.org", qvfsProtocolTypeHTTP},
        {"https://example.org/a", qvfsProtocolTypeHTTPS},
        {"FtP://host/x", qvfsProtocolTypeFTP},
        {"ftp:\\\\host\\x", qvfsProtocolTypeFTP},
        {"\\\\server\\share", qvfsProtocolTypeUNC},
        {"//server/share", qvfsProtocolTypeUNC},
        {"/home/user", qvfsProtocolTypeUnknown},
        {"C:\\folder", qvfsProtocolTypeUnknown},
        {"", qvfsProtocolTypeUnknown},
        {"http:/one-slash", qvfsProtocolTypeUnknown},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(FS::PathDetectProtocol(path), expected) << path;
}

TEST(PathText, PathFullNameCompletesByTextWithoutTouchingTheDisk) {
    const std::string cwd = std::filesystem::current_path().string();
    const std::string parent = std::filesystem::current_path().parent_path().string();
    // Dots and doubled slashes are resolved in the text, and a closing slash is kept: "/x//y/./z/"
    // gives "/x/y/z/". Going up stops at the root, so "/x/y/../../.." gives "/" although it has
    // one step too many.
    const std::pair<std::string, std::string> cases[] = {
        {"name.md5", cwd + "/name.md5"},
        {"./a/../b", cwd + "/b"},
        {"..", parent},
        {"/x//y/./z/", "/x/y/z/"},
        {"/x/y/../../..", "/"},
        {"/does/not/exist", "/does/not/exist"},
        {".", cwd},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(FS::PathFullName(path), expected) << path;

    // Longer than the 800 characters the original buffer held: never cut short.
    const std::string deep = "/" + std::string(900, 'n') + "/leaf";
    EXPECT_EQ(FS::PathFullName(deep), deep);

    // Blank text is refused, spaces included, instead of being completed to the current folder.
    for (const std::string blank : {"", "   "})
        ExpectLibraryError([&] { FS::PathFullName(blank); }, 8, Src,
                           "Value could not be retrieved.");
}

TEST_F(PathFunctions, FileAndFolderTestsTellRegularFilesFromFoldersAndTheRest) {
    struct Case {
        std::string path;
        bool file;
        bool folder;
    };
    // Links are judged by what they lead to. A pattern is taken as a literal name, so "*.txt"
    // finds nothing even though file.txt is there, and a closing slash does not hide a folder.
    const Case cases[] = {
        {Path("file.txt"), true, false},
        {Path("folder"), false, true},
        {Path("filelink"), true, false},
        {Path("folderlink"), false, true},
        {Path("fifo"), false, false},
        {Path("missing"), false, false},
        {Path("*.txt"), false, false},
        {"   ", false, false},
        {"", false, false},
        {Path("folder") + "/", false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FS::FileExists(c.path), c.file) << c.path;
        EXPECT_EQ(FS::FolderExists(c.path), c.folder) << c.path;
    }
}

TEST_F(PathFunctions, PathAttributesReadsFolderHiddenAndReadOnly) {
    WriteFile(Path("locked"), "x");
    // Mode 0444 has no write bit for anyone, which is what read-only means here.
    chmod(Path("locked").c_str(), 0444);
    // Normal is expected only where no other attribute applies. The hidden folder is tried with a
    // closing slash too, because its last name has to be found before that slash for the leading
    // dot to be seen. A link to a folder reports the folder's attributes.
    const std::pair<std::string, std::int32_t> cases[] = {
        {Path("file.txt"), qvfsAttributeNormal},
        {Path(".hidden"), qvfsAttributeHidden},
        {Path("folder"), qvfsAttributeFolder},
        {Path(".hiddenfolder"), qvfsAttributeFolder | qvfsAttributeHidden},
        {Path(".hiddenfolder") + "/", qvfsAttributeFolder | qvfsAttributeHidden},
        {Path("folderlink"), qvfsAttributeFolder},
        {Path("locked"), qvfsAttributeReadOnly},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(FS::PathAttributes(path), expected) << path;
}

TEST_F(PathFunctions, PathAttributesDefaultAnswersForAPathThatCannotBeRead) {
    const std::string missing = Path("missing");
    // A Default of 0 is still a given Default: it is returned, while leaving the argument out
    // raises error 21.
    EXPECT_EQ(FS::PathAttributes(missing, Variant(std::int32_t{0})), 0);
    EXPECT_EQ(FS::PathAttributes(missing, Variant(5.5)), 6); // halves to even
    // True converts to -1, the value it has as a number in a Variant.
    EXPECT_EQ(FS::PathAttributes(missing, Variant(true)), -1);
    ExpectLibraryError([&] { FS::PathAttributes(missing); }, 21, Src, "Task failed.");
    // A Default that is no whole number is refused even when the path can be read.
    for (const Variant& bad : {Variant("3"), Variant("abc"), Variant::Null(), Variant(1e12)})
        ExpectLibraryError([&] { FS::PathAttributes(Path("file.txt"), bad); }, 24, Src,
                           "An invalid argument value was specified.");
}

TEST_F(PathFunctions, SetPathAttributesSwitchesReadOnlyAndRefusesWhatCannotBeSet) {
    const std::string file = Path("file.txt");
    // The second argument has to be left out; a given value, even 0, raises error 25 further down.
    FS::SetPathAttributes(file, Variant::Missing(), qvfsAttributeReadOnly);
    struct stat status {};
    stat(file.c_str(), &status);
    // 0222 covers the write bits of owner, group and others, and all three must be gone.
    EXPECT_EQ(status.st_mode & 0222, 0u);
    EXPECT_EQ(FS::PathAttributes(file), qvfsAttributeReadOnly);
    // Setting Normal gives write permission back. Archive is accepted beside it but leaves no
    // trace, as the next read gives Normal alone.
    FS::SetPathAttributes(
        file, Variant::Missing(),
        static_cast<QvAttributeConstants>(qvfsAttributeNormal | qvfsAttributeArchive));
    EXPECT_EQ(FS::PathAttributes(file), qvfsAttributeNormal);

    ExpectLibraryError(
        [&] { FS::SetPathAttributes(file, Variant(std::int32_t{0}), qvfsAttributeReadOnly); }, 25,
        Src, "Argument cannot be specified.");
    EXPECT_EQ(FS::PathAttributes(file), qvfsAttributeNormal); // nothing was set
    // Hidden is the name's leading "."; it cannot be switched by attributes.
    ExpectLibraryError(
        [&] { FS::SetPathAttributes(file, Variant::Missing(), qvfsAttributeHidden); }, 21, Src,
        "Task failed.");
    ExpectLibraryError(
        [&] { FS::SetPathAttributes(Path("missing"), Variant::Missing(), qvfsAttributeNormal); },
        21, Src, "Task failed.");
}

TEST_F(PathFunctions, PathDateTimeChecksRunInAFixedOrder) {
    struct Case {
        const char* name;
        std::int32_t information;
        Variant path;
        std::uint32_t n;
        const char* text;
    };
    // The first two cases carry two faults at once, a bad path argument and information 9, and the
    // error number shows which check came first: 14 and 5 win over 4. Then comes the range of the
    // information, then All, which names no single time to return, and last the file itself.
    const Case cases[] = {
        {"omitted before information", 9, Variant::Missing(), 14, "Argument must be specified."},
        {"not text before information", 9, Variant(std::int32_t{1}), 5,
         "Invalid data type specified."},
        {"information out of range", 4, Variant(Path("file.txt")), 4,
         "Invalid enumeration value specified."},
        {"information below range", -1, Variant(Path("file.txt")), 4,
         "Invalid enumeration value specified."},
        {"All when reading", 0, Variant(Path("file.txt")), 12,
         "Argument cannot be used when returning a value."},
        {"folder", 3, Variant(Path("folder")), 8, "Value could not be retrieved."},
        {"missing", 3, Variant(Path("missing")), 8, "Value could not be retrieved."},
        {"fifo", 3, Variant(Path("fifo")), 8, "Value could not be retrieved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLibraryError(
            [&] {
                // The cast lets numbers outside the enumeration reach the function, as a caller's
                // plain integer would.
                FS::PathDateTime(static_cast<QvPathDateTimeInformationConstants>(c.information),
                                 c.path);
            },
            c.n, Src, c.text);
    }
}

TEST_F(PathFunctions, PathDateTimeReadsLocalTimeToTheSecond) {
    const std::string file = Path("file.txt");
    // utimensat takes the access time first and the modification time second. Both carry a
    // fraction, 0.9 and 0.5 seconds, that must be cut off and not rounded up: the read has to
    // match 1700000000 and 1600000000 exactly.
    const timespec times[2] = {{1700000000, 900000000}, {1600000000, 500000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    // Local time in days since 30 December 1899, 25569 days before 1 January 1970.
    const auto localDate = [](std::time_t seconds) {
        std::tm tm{};
        localtime_r(&seconds, &tm);
        // tm_gmtoff is the offset from UTC in seconds at that moment, daylight saving included.
        // One hour east of UTC, second 86400 becomes 25569 + 90000 / 86400, about 25570.0417,
        // which is one o'clock on 2 January 1970.
        return 25569.0 + static_cast<double>(seconds + tm.tm_gmtoff) / 86400.0;
    };
    EXPECT_DOUBLE_EQ(FS::PathDateTime(qvfsPathDateTimeAccessed, Variant(file)),
                     localDate(1700000000));
    EXPECT_DOUBLE_EQ(FS::PathDateTime(qvfsPathDateTimeModified, Variant(file)),
                     localDate(1600000000));
    // Creation is the birth time where recorded, else the modification time; either way it is
    // not after now. Now is read from the fine clock: time() reads a coarse one, which may lag a
    // tick behind the time the file system gave the file.
    const double created = FS::PathDateTime(qvfsPathDateTimeCreated, Variant(file));
    timespec now{};
    ASSERT_EQ(clock_gettime(CLOCK_REALTIME, &now), 0);
    // The margin of 1e-9 days is under a tenth of a millisecond: enough for rounding in the
    // division, far too little to hide a wrong second.
    EXPECT_LE(created, localDate(now.tv_sec) + 1e-9);
}

TEST_F(PathFunctions, SetPathDateTimeWritesWhatALaterReadGives) {
    const std::string file = Path("file.txt");
    SystemTime when;
    when.wYear = 2021;
    when.wMonth = 3;
    when.wDay = 14;
    when.wHour = 15;
    when.wMinute = 9;
    when.wSecond = 26;
    // 15:09:26 is 54566 seconds into the day, so the date becomes about 44269.63155. It falls on a
    // whole second, which lets the value read back match exactly.
    const double date = SystemTimeToDate(when);
    FS::SetPathDateTime(qvfsPathDateTimeAll, Variant(file), date);
    EXPECT_DOUBLE_EQ(FS::PathDateTime(qvfsPathDateTimeModified, Variant(file)), date);
    EXPECT_DOUBLE_EQ(FS::PathDateTime(qvfsPathDateTimeAccessed, Variant(file)), date);

    // Writing one time must leave the other alone. The two get different whole-day shifts, one and
    // two days, so a mix-up or an overwritten neighbour would show.
    FS::SetPathDateTime(qvfsPathDateTimeModified, Variant(file), date + 1.0);
    EXPECT_DOUBLE_EQ(FS::PathDateTime(qvfsPathDateTimeModified, Variant(file)), date + 1.0);
    EXPECT_DOUBLE_EQ(FS::PathDateTime(qvfsPathDateTimeAccessed, Variant(file)), date);
    FS::SetPathDateTime(qvfsPathDateTimeAccessed, Variant(file), date + 2.0);
    EXPECT_DOUBLE_EQ(FS::PathDateTime(qvfsPathDateTimeAccessed, Variant(file)), date + 2.0);
    EXPECT_DOUBLE_EQ(FS::PathDateTime(qvfsPathDateTimeModified, Variant(file)), date + 1.0);
}

// A file system that cannot hold a time stores another one without a word, as ext4 keeps 1800
// as 1901 and 9999 as 2446 (here the hook clamps the times to 32 bits of seconds): the time
// read back differs, and setting it fails as an update that did not take.
TEST_F(PathFunctions, SetPathDateTimeFailsWhereTheFileSystemStoresAnotherTime) {
    // Builds a date at noon, well away from the day's edges.
    const auto date = [](int year, int month, int day) {
        SystemTime when;
        when.wYear = static_cast<std::uint16_t>(year);
        when.wMonth = static_cast<std::uint16_t>(month);
        when.wDay = static_cast<std::uint16_t>(day);
        when.wHour = 12;
        return SystemTimeToDate(when);
    };
    const std::string file = Path("file.txt");
    // Signed 32-bit seconds reach from 13 December 1901 to 19 January 2038. The limit is set
    // before the first write so that every write in this test goes through it.
    testhooks::LimitStoredTimes(INT32_MIN, INT32_MAX);
    const double kept = date(2021, 3, 14);
    FS::SetPathDateTime(qvfsPathDateTimeAll, Variant(file), kept);
    // Two dates lie below the limit and one above it. 25 December 1899 also lies before day zero
    // and so has a negative number, -5.5 at noon. Each date is tried with every kind of
    // information, so checking just one of the two times would not be enough.
    for (const double lost : {date(1800, 1, 1), date(1899, 12, 25), date(9999, 12, 31)}) {
        for (const auto information :
             {qvfsPathDateTimeAll, qvfsPathDateTimeAccessed, qvfsPathDateTimeModified}) {
            SCOPED_TRACE(std::to_string(lost) + " " + std::to_string(information));
            ExpectLibraryError(
                [&] { FS::SetPathDateTime(information, Variant(file), lost); }, 13, Src,
                "Path (file or folder) could not be updated. Make sure that the path is not "
                "locked and that it actually exists.");
        }
    }
    // 1902 lies before 1970 but inside the limit, so a negative count of seconds by itself is no
    // reason to fail.
    FS::SetPathDateTime(qvfsPathDateTimeModified, Variant(file), date(1902, 1, 1));
    EXPECT_DOUBLE_EQ(FS::PathDateTime(qvfsPathDateTimeModified, Variant(file)), date(1902, 1, 1));
}

TEST_F(PathFunctions, SetPathDateTimeChecksRunInAFixedOrder) {
    const std::string updateText = "Path (file or folder) could not be updated. Make sure that the "
                                   "path is not locked and that it actually exists.";
    const double good = 45000.5;
    const double before1601 = -120000.0; // 1571
    struct Case {
        const char* name;
        std::int32_t information;
        Variant path;
        double date;
        std::uint32_t n;
        std::string text;
    };
    // The early cases combine several faults, so the error number gives the order: path left out,
    // path not text, date, information, and then the file. The 1571 date is turned down as a value
    // with error 10, while the 1800 date of the test above gets as far as the update and fails
    // with 13. The creation time fails in the same way as a path that cannot be updated.
    const Case cases[] = {
        {"omitted first", 9, Variant::Missing(), before1601, 14, "Argument must be specified."},
        {"not text", 9, Variant(2.0), before1601, 5, "Invalid data type specified."},
        {"date before information", 9, Variant(Path("file.txt")), before1601, 10,
         "Value could not be set."},
        {"date out of range", 1, Variant(Path("file.txt")), 1e300, 10, "Value could not be set."},
        {"date not a number", 1, Variant(Path("file.txt")), std::nan(""), 10,
         "Value could not be set."},
        {"information", 4, Variant(Path("file.txt")), good, 4,
         "Invalid enumeration value specified."},
        {"creation time alone", 1, Variant(Path("file.txt")), good, 13, updateText},
        {"missing", 3, Variant(Path("missing")), good, 13, updateText},
        {"folder", 3, Variant(Path("folder")), good, 13, updateText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLibraryError(
            [&] {
                FS::SetPathDateTime(static_cast<QvPathDateTimeInformationConstants>(c.information),
                                    c.path, c.date);
            },
            c.n, Src, c.text);
    }
}

TEST_F(PathFunctions, PathDateTimeFailsOnAFileInUseOrThatCannotBeOpened) {
    const std::string file = Path("file.txt");
    {
        FileStream writer;
        // While the file is open for writing even reading its time fails; open for reading,
        // further down, it lets the time be read but not set. Each stream has its own block, so it
        // is gone before the next step.
        writer.OpenWriteStream(file, qvfsFileStreamOpenMethodAppend);
        ExpectLibraryError([&] { FS::PathDateTime(qvfsPathDateTimeModified, Variant(file)); }, 8,
                           Src, "Value could not be retrieved.");
    }
    {
        FileStream reader;
        reader.OpenReadStream(file);
        EXPECT_NO_THROW(FS::PathDateTime(qvfsPathDateTimeModified, Variant(file)));
        ExpectLibraryError(
            [&] { FS::SetPathDateTime(qvfsPathDateTimeModified, Variant(file), 45000.0); }, 13, Src,
            "Path (file or folder) could not be updated. Make sure that the path is not locked "
            "and that it actually exists.");
    }
    // No stream is left at this point, so the failure comes from the refused open alone.
    testhooks::FailOpenOf(file);
    ExpectLibraryError([&] { FS::PathDateTime(qvfsPathDateTimeModified, Variant(file)); }, 8, Src,
                       "Value could not be retrieved.");
}

TEST(PathDiskSpace, WithoutAnyEarlierQueryThePathMustBeGiven) {
    // The figures are shared by the whole process, so ask in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto error = RaisedError([] { FS::PathDiskSpace(qvfsDiskSpaceTotalBytes); });
            std::exit(error.Number() == platform::ComErrorBase + 6 &&
                              error.Description() ==
                                  "Argument is not optional and currently must be specified."
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PathDiskSpace, AnswersFromStatvfsAndReusesTheLastFigures) {
    TemporaryFolder folder;
    const std::string path = folder.PathOf("");
    struct statvfs volume {};
    ASSERT_EQ(statvfs(path.c_str(), &volume), 0);
    // statvfs counts f_blocks in units of f_frsize, not f_bsize, so this product is the size in
    // bytes.
    const double total =
        static_cast<double>(volume.f_blocks) * static_cast<double>(volume.f_frsize);

    const Variant answer = FS::PathDiskSpace(qvfsDiskSpaceTotalBytes, Variant(path));
    EXPECT_EQ(answer.Type(), platform::VariantType::Double);
    EXPECT_DOUBLE_EQ(answer.ToDouble(), total);
    // With no path given, this call and the next one answer from the figures the query above
    // stored, so the comparisons below look at a single moment.
    const double free = FS::PathDiskSpace(qvfsDiskSpaceTotalFreeBytes).ToDouble();
    const double available = FS::PathDiskSpace(qvfsDiskSpaceFreeBytesAvailableToCaller).ToDouble();
    EXPECT_GT(free, 0.0);
    // Space available to the caller leaves out blocks reserved for the superuser, so it may be
    // less than the free space but not more.
    EXPECT_LE(available, free);
    EXPECT_LE(free, total);

    // A failed query of another path keeps the earlier figures.
    ExpectLibraryError(
        [&] { FS::PathDiskSpace(qvfsDiskSpaceTotalBytes, Variant(folder.PathOf("missing/x"))); }, 8,
        Src, "Value could not be retrieved.");
    EXPECT_DOUBLE_EQ(FS::PathDiskSpace(qvfsDiskSpaceTotalBytes).ToDouble(), total);

    // A share-like path ("//" first) is queried with its closing separator.
    EXPECT_DOUBLE_EQ(FS::PathDiskSpace(qvfsDiskSpaceTotalBytes, Variant("/" + path)).ToDouble(),
                     total);

    ExpectLibraryError([] { FS::PathDiskSpace(qvfsDiskSpaceTotalBytes, Variant(1.0)); }, 5, Src,
                       "Invalid data type specified.");
    // The information is checked even when stored figures could answer without a path.
    ExpectLibraryError([] { FS::PathDiskSpace(static_cast<QvDiskSpaceInformationConstants>(3)); },
                       4, Src, "Invalid enumeration value specified.");
}

TEST(Conversions, DatesAndSystemTimesConvertBothWays) {
    struct Case {
        double date;
        int year, month, day, hour, minute, second;
    };
    // The whole part counts days from 30 December 1899 and the fraction runs forward within the
    // day, below zero as well: -1.25 is one day back and then a quarter of a day on, 29 December
    // at 6:00. The largest and smallest whole days are 31 December 9999 and 1 January 100.
    const Case cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0},
        {1.5, 1899, 12, 31, 12, 0, 0},
        {-1.25, 1899, 12, 29, 6, 0, 0},
        {2.0, 1900, 1, 1, 0, 0, 0},
        {60.0, 1900, 2, 28, 0, 0, 0},
        {36526.0, 2000, 1, 1, 0, 0, 0},
        {2958465.0, 9999, 12, 31, 0, 0, 0},
        {-657434.0, 100, 1, 1, 0, 0, 0},
        {44269.63155092593, 2021, 3, 14, 15, 9, 26},
    };
    for (const auto& c : cases) {
        SystemTime time;
        time.wDayOfWeek = 5;
        ASSERT_TRUE(DateToSystemTime(time, c.date)) << c.date;
        EXPECT_EQ(time.wYear, c.year) << c.date;
        EXPECT_EQ(time.wMonth, c.month) << c.date;
        EXPECT_EQ(time.wDay, c.day) << c.date;
        EXPECT_EQ(time.wHour, c.hour) << c.date;
        EXPECT_EQ(time.wMinute, c.minute) << c.date;
        EXPECT_EQ(time.wSecond, c.second) << c.date;
        EXPECT_EQ(time.wDayOfWeek, 5) << "left as it was";
        // Half a second is the most that rounding to whole seconds can move a date.
        EXPECT_NEAR(SystemTimeToDate(time), c.date, 0.5 / 86400) << c.date;
    }
    // Just before midnight rounds up into the next day.
    SystemTime time;
    // The value is about 86 microseconds short of midnight. Rounding has to carry through the
    // whole date, from 31 December 1899 to 1 January 1900, and not leave an hour of 24.
    ASSERT_TRUE(DateToSystemTime(time, 1.999999999));
    EXPECT_EQ(time.wDay, 1);
    EXPECT_EQ(time.wMonth, 1);
    EXPECT_EQ(time.wYear, 1900);
    // 2958466 is the day after the last valid one, and -657436 lies two days before the first. Bad
    // values are answered with false and not with an error.
    for (const double bad : {2958466.0, -657436.0, std::nan(""), double(INFINITY)})
        EXPECT_FALSE(DateToSystemTime(time, bad)) << bad;
}

TEST(Conversions, TryGetLongTakesNumbersButNeverText) {
    struct Case {
        Variant value;
        bool ok;
        std::int32_t result;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. An empty Variant counts as
    // 0, while Null, a missing argument and a number beyond 32 bits are refused.
    const Case cases[] = {
        {Variant(std::int32_t{42}), true, 42},
        {Variant(std::int16_t{-3}), true, -3},
        {Variant(2.5), true, 2},
        {Variant(3.5), true, 4},
        {Variant(true), true, -1},
        {Variant(), true, 0},
        {Variant("7"), false, 99},
        {Variant::Null(), false, 99},
        {Variant(3e10), false, 99},
        {Variant::Missing(), false, 99},
    };
    for (const auto& c : cases) {
        // The preset 99 shows that a refused value leaves the result untouched.
        std::int32_t result = 99;
        EXPECT_EQ(TryGetLong(c.value, result), c.ok);
        EXPECT_EQ(result, c.result);
    }
}

} // namespace
} // namespace QvFileSystem::tests
