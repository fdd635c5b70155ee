// Counts and sizes in the window follow the user's locale: grouped with "," in the United
// States and with "." in Germany. scripts/setup.sh generates both locales.
#include <clocale>

#include "sumvale/dialogs/frmCheckComplete.h"
#include "sumvale/mainwindow/tests/MainWindowFixture.h"
#include "sumvale/model/text/RegionalFormats.h"

namespace Sumvale::test {
namespace {

// The process runs in the locale while it lives, as the program does when the user's
// environment names it.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* Name) : mSaved(std::setlocale(LC_ALL, nullptr)) {
        SetRegionalFormats(nullptr);
        mSet = std::setlocale(LC_ALL, Name) != nullptr;
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, mSaved.c_str()); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;
    bool Set() const { return mSet; }

private:
    std::string mSaved;
    bool mSet = false;
};

struct LocaleCase {
    const char* Locale;
    const char* Entries;       // 1001 in that locale
    const char* Missing;       // 1000
    const char* BigFile;       // 1234567
    const char* SplitReadBack; // the read-back of 15 MB
};

const LocaleCase Cases[] = {
    {"en_US.UTF-8", "1,001", "1,000", "1,234,567", "(15,000,000 byte(s).)"},
    {"de_DE.UTF-8", "1.001", "1.000", "1.234.567", "(15.000.000 byte(s).)"},
};

class LocaleWindowTest : public MainWindowTest {};

TEST_F(LocaleWindowTest, CountsAndSizesFollowTheUsersLocale) {
    // One file of 1,234,567 bytes, found corrupt, and 1,000 that are missing.
    WriteFile("big.bin", std::string(1234567, 'x'));
    std::string listing = "00000000000000000000000000000000  big.bin\r\n";
    for (int i = 1; i <= 1000; ++i)
        listing += "00000000000000000000000000000000  gone" + std::to_string(i) + ".bin\r\n";
    const std::string list = WriteFile("list.md5", listing);
    WriteFile("movie.avi");
    for (const LocaleCase& c : Cases) {
        SCOPED_TRACE(c.Locale);
        const ProcessLocale locale(c.Locale);
        ASSERT_TRUE(locale.Set()) << c.Locale << " is missing: scripts/setup.sh generates it";

        Window.reset(); // one window at a time, as the program has
        ASSERT_TRUE(Start({list}));
        EXPECT_EQ(Window->lblFileNote->text().toStdString(),
                  std::string("Total of ") + c.Entries + " file(s) referenced in the MD5 file.");
        std::string missing;
        WhenModalShows([&missing](QWidget* Modal) {
            if (auto* summary = dynamic_cast<frmCheckComplete*>(Modal))
                missing = summary->lblMissing->text().toStdString();
            Modal->close();
        });
        Press(Window->cmdNext);
        EXPECT_EQ(missing, std::string(c.Missing) + " missing files.");
        EXPECT_EQ(Window->Result(0).Size, c.BigFile);

        Window.reset();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Window->SetSourceFolder(mFolder));
        Window->optActionSplit->click();
        Press(Window->cmdNext);
        Window->SetSourceItemSelected(1, true);
        Press(Window->cmdNext);
        std::filesystem::create_directories(PathOf("Split Files"));
        Press(Window->cmdNext);
        ASSERT_EQ(Step(), "splitsettings");
        Window->cboSplitSettingsSize->setEditText(QStringLiteral("15 MB"));
        EXPECT_EQ(Window->lblSplitSettingsSizeTrailing->text().toStdString(), c.SplitReadBack);
    }
}

} // namespace
} // namespace Sumvale::test
