// What every class of the library shares: the module routines, the error record, the stream
// result and the global items.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "about/AboutBox.h"
#include "about/AboutTesting.h"
#include "filesystem/Error.h"
#include "filesystem/FileStreamResult.h"
#include "filesystem/Global.h"
#include "filesystem/modMain.h"
#include "filesystem/tests/RaisedError.h"
#include "platform/core/ComError.h"
#include "platform/core/QuotePath.h"
#include "platform/core/RuntimeErrors.h"

namespace QvFileSystem::tests {
namespace {

using platform::Variant;

// TrimAtNull gets strings built with an explicit length, because a plain literal would already end
// at its first zero byte. The seven bytes of "abc\0def" come back as "abc", and a lone zero byte
// as empty text. QuotePath adds quotes for a space but not for a tab.
TEST(ModuleRoutines, QuotePathAndTrimAtNull) {
    EXPECT_EQ(platform::QuotePath(""), "");
    EXPECT_EQ(platform::QuotePath("/tmp/a b"), "\"/tmp/a b\"");
    EXPECT_EQ(platform::QuotePath("/tmp/a\tb"), "/tmp/a\tb");
    EXPECT_EQ(TrimAtNull(std::string("abc\0def", 7)), "abc");
    EXPECT_EQ(TrimAtNull("abc"), "abc");
    EXPECT_EQ(TrimAtNull(std::string("\0", 1)), "");
}

TEST(ModuleRoutines, FormatTemplateFillsEveryPlaceholderIgnoringCase) {
    // The pair for N inserts the text {n}, which is itself a placeholder, so inserted text must
    // not be searched again. Names in the list stand without braces and match in either case.
    EXPECT_EQ(FormatTemplate("{File} and {FILE}; {n}", {"file", "x.md5", "N", "{n}"}).ToString(),
              "x.md5 and x.md5; {n}");
    EXPECT_EQ(FormatTemplate("{file}", {}).ToString(), "{file}");
    EXPECT_TRUE(FormatTemplate("{file}", {}).IsText());
    // Each list breaks the name and value pairing in its own way: an odd count, a number as the
    // value, and an empty Variant as the name.
    for (const auto& pairs : std::vector<std::vector<Variant>>{
             {"a", "b", "c"}, {"file", Variant(std::int32_t{1})}, {Variant(), "x"}})
        ExpectLibraryError([&] { FormatTemplate("{file}", pairs); }, 1, "modMain",
                           "An unexpected error has occured.");
}

TEST(ModuleRoutines, CloseFileNumberClosesAndAlwaysResets) {
    int none = 0;
    EXPECT_TRUE(CloseFileNumber(none));
    EXPECT_EQ(none, 0);

    int file = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Zero stands for no file here, so the descriptor must be above it for the reset to show.
    ASSERT_GT(file, 0);
    // The number is saved because CloseFileNumber sets its argument to 0.
    const int was = file;
    EXPECT_TRUE(CloseFileNumber(file));
    EXPECT_EQ(file, 0);
    EXPECT_EQ(fcntl(was, F_GETFD), -1); // really closed

    int stale = was; // closing it again fails, and still resets
    EXPECT_FALSE(CloseFileNumber(stale));
    EXPECT_EQ(stale, 0);
}

TEST(ModuleRoutines, PadLeftUsesTheFirstFillCharacter) {
    EXPECT_EQ(PadLeft("FF", "0", 8), "000000FF");
    // A longer fill text is not cycled, so "xy" gives "xxFF"; text already wider than asked is
    // returned whole.
    EXPECT_EQ(PadLeft("FF", "xy", 4), "xxFF");
    EXPECT_EQ(PadLeft("123456789", "0", 8), "123456789");
    EXPECT_EQ(PadLeft("", "0", 2), "00");
    EXPECT_EQ(RaisedError([] { PadLeft("F", "", 2); }).Number(),
              platform::runtime::InvalidProcedureCall);
}

TEST(ErrorRecord, RaiseHonoursTheRecordAndRaiseRuntime) {
    Error record;
    EXPECT_NO_THROW(record.Raise(false));
    EXPECT_NO_THROW(record.Raise(true));

    record.SetOccured(true);
    ExpectLibraryError([&] { record.Raise(true); }, 27, "Error", "A custom error has occured.");
    record.SetDescription("Stream is closed.");
    ExpectLibraryError([&] { record.Raise(); }, 27, "Error", "Stream is closed.");

    // The argument has to agree with the record's RaiseRuntime: once that is false, Raise(true)
    // passes silently although an error is recorded, and Raise(false) throws it.
    record.SetRaiseRuntime(false);
    EXPECT_NO_THROW(record.Raise(true));
    ExpectLibraryError([&] { record.Raise(false); }, 27, "Error", "Stream is closed.");

    // Clear drops the occurrence and the text but leaves RaiseRuntime at the false set above.
    record.Clear();
    EXPECT_FALSE(record.Occured());
    EXPECT_EQ(record.Description(), "");
    EXPECT_FALSE(record.RaiseRuntime());
}

TEST(ErrorRecord, ResultClearKeepsItsRecordAndRaiseRuntime) {
    FileStreamResult result;
    const auto record = result.Error();
    EXPECT_TRUE(result.Succeeded());
    result.SetValue("data");
    record->SetOccured(true);
    record->SetDescription("failed");
    record->SetRaiseRuntime(false);
    EXPECT_FALSE(result.Succeeded());
    result.Clear();
    EXPECT_EQ(result.Value(), "");
    EXPECT_TRUE(result.Succeeded());
    // Clear empties the same record instead of replacing it, so a pointer taken earlier still
    // speaks for this result.
    EXPECT_EQ(result.Error(), record);
    EXPECT_EQ(record->Description(), "");
    EXPECT_FALSE(record->RaiseRuntime());
}

TEST(GlobalItems, UnsignedLong) {
    EXPECT_EQ(Global::UnsignedLong(0), Variant(std::int32_t{0}));
    EXPECT_EQ(Global::UnsignedLong(2147483647), Variant(std::int32_t{2147483647}));
    // A negative value is read as unsigned by adding 4294967296, so -1 becomes 4294967295. That
    // exceeds a signed 32-bit number, hence the Double; values from 0 up stay integers.
    EXPECT_EQ(Global::UnsignedLong(-1), Variant(4294967295.0));
    EXPECT_EQ(Global::UnsignedLong(INT32_MIN), Variant(2147483648.0));
}

TEST(GlobalItems, AboutFileSystemShowsThisLibrarysBoxModally) {
    QStringList shown;
    // The inspector is set before the call because the box is reached while AboutFileSystem runs.
    // It copies the label texts, which are compared after the box is done.
    about::testing::InspectNextAboutBox([&shown](about::frmAbout& box) {
        shown << box.lblProgramName->text() << box.lblCompanyName->text() << box.lblVersion->text();
    });
    Global::AboutFileSystem();
    EXPECT_EQ(shown, (QStringList{"File System", "By Quorvane", "Version 1.0.8"}));
}

} // namespace
} // namespace QvFileSystem::tests
