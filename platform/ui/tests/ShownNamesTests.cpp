/*
 * Checks that a path shown as text can be turned back into the bytes of its name on disk, even if
 * they are not valid UTF-8. The tests create real files in a scratch folder, pass their paths
 * through ShownName and expect NameFromShown to find the original bytes there. A name without a
 * single match in the folder stays as shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QTemporaryDir>

#include "platform/ui/ShownNames.h"

using namespace platform::ui;

namespace {

class ShownNameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mScratch.isValid()); }
    // Qt's own removal passes over names that are no text.
    void TearDown() override { std::filesystem::remove_all(Folder()); }

    std::string Folder() const { return mScratch.path().toStdString(); }

    std::string Make(const std::string& Name) {
        const std::string path = Folder() + "/" + Name;
        std::ofstream(path) << "x";
        return path;
    }

    QTemporaryDir mScratch;
};

} // namespace

TEST_F(ShownNameTest, ANameThatIsNoTextGetsItsBytesBackFromTheFolder) {
    // The byte E9 alone is not valid UTF-8, so it is shown as the replacement character.
    const std::string path = Make("caf\xe9.md5");
    const QString shown = ShownName(path);
    ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(NameFromShown(shown), path);

    // Also in a folder whose own name is no text, and below it.
    const std::string folder = Folder() + "/d\xfc";
    std::filesystem::create_directory(folder);
    const std::string inner = folder + "/n\xe4me";
    std::ofstream(inner) << "x";
    EXPECT_EQ(NameFromShown(ShownName(inner)), inner);
    // The file does not exist, but the folder does: its byte FC is still recovered.
    EXPECT_EQ(NameFromShown(ShownName(folder + "/new.md5")), folder + "/new.md5");
}

TEST_F(ShownNameTest, TextNamesAndNamesThatCannotBeToldApartStayAsShown) {
    const std::string plain = Make("caf\xc3\xa9 plain.md5"); // valid UTF-8
    EXPECT_EQ(NameFromShown(ShownName(plain)), plain);
    Make("x\xe9.md5");
    Make("x\xe8.md5"); // shows the same as the one before
    const QString shown = QString::fromStdString(Folder()) + QStringLiteral("/x\ufffd.md5");
    // Two files fit the shown name, so neither is chosen; the replacement character stays, as its
    // UTF-8 bytes EF BF BD.
    EXPECT_EQ(NameFromShown(shown), Folder() + "/x\xef\xbf\xbd.md5");
    const QString missing = QString::fromStdString(Folder()) + QStringLiteral("/gone\ufffd.md5");
    EXPECT_EQ(NameFromShown(missing), Folder() + "/gone\xef\xbf\xbd.md5");
}
