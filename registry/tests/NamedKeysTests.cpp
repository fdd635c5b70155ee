/*
 * Exercises the named-key tables, path resolution, BinaryData creation and the about box. Most
 * cases hold a RegistryFunctions object for their whole body, since the thread's table exists only
 * while one is alive. Expected errors are checked by number, source and text, and usually followed
 * by a check that the refused call changed nothing.
 */
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "about/AboutBox.h"
#include "about/AboutTesting.h"
#include "platform/testing/ShellRecorders.h"
#include "platform/ui/Twips.h"
#include "registry/BinaryData.h"
#include "registry/Global.h"
#include "registry/Registry.h"
#include "registry/RegistryFunctions.h"
#include "registry/RegistryModule.h"
#include "registry/tests/RegistryFixture.h"

using namespace QvRegistry;
using platform::Variant;

namespace {

// Lists the names in table order, so that one comparison covers both content and order.
std::vector<std::string> Names(const std::shared_ptr<RegistryNamedKeys>& table) {
    std::vector<std::string> names;
    for (const auto& entry : table->NewEnum())
        names.push_back(entry->Name());
    return names;
}

// In the order in which a new table adds them; the comparison with Names depends on it.
const std::vector<std::string> Roots = {
    "HKEY_LOCAL_MACHINE",  "HKEY_CLASSES_ROOT", "HKEY_USERS",           "HKEY_CURRENT_USER",
    "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",     "HKEY_PERFORMANCE_DATA"};

class NamedKeys : public RegistryFixture {};

} // namespace

TEST(RegistryModule, TrimAtNullAndAddBackslash) {
    // The explicit length keeps the NUL and what follows it; built from the bare literal, the
    // string would already end at "ab".
    EXPECT_EQ(TrimAtNull(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(TrimAtNull("abc"), "abc");
    EXPECT_EQ(TrimAtNull(std::string("\0", 1)), "");
    EXPECT_EQ(AddBackslash(""), "");
    EXPECT_EQ(AddBackslash("Software\\"), "Software\\");
    EXPECT_EQ(AddBackslash("Software"), "Software\\");
}

TEST_F(NamedKeys, ANewTableHoldsTheSevenRootsAndLivesWhileAFunctionsObjectDoes) {
    // The count must start at 0 here, or the table would not be a new one.
    EXPECT_EQ(NamedKeysUseCount(), 0);
    EXPECT_EQ(ThreadNamedKeys(), nullptr);
    {
        RegistryFunctions functions;
        auto table = functions.RegistryNamedKeys();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Count(), 7);
        EXPECT_EQ(Names(table), Roots);
        // Listed in the same order as Roots, so entry i + 1 of the table pairs with handles[i].
        const std::uint32_t handles[] = {0x80000002u, 0x80000000u, 0x80000003u, 0x80000001u,
                                         0x80000005u, 0x80000006u, 0x80000004u};
        for (int i = 0; i < 7; ++i) {
            auto entry = table->ItemByIndex(std::int32_t(i + 1));
            EXPECT_EQ(entry->Handle(), handles[i]);
            EXPECT_EQ(entry->SubKey(), "");
        }
        {
            RegistryFunctions second;
            // The second object only raises the count to 2; both hand out the same table, and its
            // destruction leaves the first one's table in place.
            EXPECT_EQ(NamedKeysUseCount(), 2);
            EXPECT_EQ(second.RegistryNamedKeys(), table);
        }
        table->Add("Mine", 0x80000002u, "Software");
        EXPECT_EQ(functions.RegistryNamedKeys()->Count(), 8);
    }
    // Released with the last functions object: the next table starts again.
    EXPECT_EQ(ThreadNamedKeys(), nullptr);
    // Takes the count from 0 to 1 again, which builds a fresh table with the seven roots and
    // without "Mine".
    RegistryFunctions again;
    EXPECT_EQ(again.RegistryNamedKeys()->FindByName("Mine"), nullptr);
    EXPECT_EQ(again.RegistryNamedKeys()->Count(), 7);
}

TEST_F(NamedKeys, NamesAreCheckedWhenTheyAreSet) {
    RegistryFunctions functions;
    auto table = functions.RegistryNamedKeys();
    struct Case {
        const char* Name;
        std::uint32_t Number;
        const char* Text;
    };
    // The numbers are 0x80040000 plus the misuse value: 11 gives 0x8004000B and 12 gives
    // 0x8004000C.
    const Case refused[] = {
        {"HKEY_USERS", 0x8004000Bu, "Name has already been used."},
        {"hkey_users", 0x8004000Bu, "Name has already been used."},
        {"A\\B", 0x8004000Cu, "An invalid name was specified."},
        {"", 0x8004000Cu, "An invalid name was specified."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Name);
        // The source is RegistryNamedKey although the call is to the table, because Add leaves the
        // check to the entry's SetName.
        ExpectComError([&] { table->Add(c.Name); }, c.Number, "RegistryNamedKey", c.Text);
        EXPECT_EQ(table->Count(), 7);
    }
    auto users = table->Item("hkey_users");
    EXPECT_EQ(users->Name(), "HKEY_USERS");
    // Allowed because the clash check skips the entry being renamed.
    users->SetName("Hkey_Users"); // its own name in another case
    EXPECT_EQ(users->Name(), "Hkey_Users");
    ExpectComError([&] { users->SetName("HKEY_CURRENT_USER"); }, 0x8004000Bu, "RegistryNamedKey",
                   "Name has already been used.");
    EXPECT_EQ(users->Name(), "Hkey_Users");

    // Here the table itself raises the error, so the source is RegistryNamedKeys; 13 gives
    // 0x8004000D.
    ExpectComError([&] { table->Item("Settings"); }, 0x8004000Du, "RegistryNamedKeys",
                   "Item could not be found.");
    auto created = table->Item("Settings", true);
    EXPECT_EQ(table->Count(), 8);
    // An entry made by Item gets Add's defaults: the current-user root and an empty path.
    EXPECT_EQ(created->Handle(), 0x80000001u);
    EXPECT_EQ(created->SubKey(), "");
    EXPECT_EQ(table->Item("SETTINGS"), created);
}

TEST_F(NamedKeys, AddedNamesServeAsTheFirstPartOfAPath) {
    RegistryFunctions functions;
    auto table = functions.RegistryNamedKeys();
    auto settings = table->Add("Settings", 0x80000002u, "Software\\Quorvane");

    Registry registry;
    // "settings" matches "Settings" without regard to case, and the rest is joined to the entry's
    // path: "Software\Quorvane" and "Sumvale". Create is true by default, so the key exists
    // afterwards.
    ASSERT_TRUE(registry.OpenNamedKey("settings\\Sumvale"));
    EXPECT_EQ(registry.hBaseKey(), 0x80000002u);
    EXPECT_EQ(registry.SubKey(), "Software\\Quorvane\\Sumvale");
    EXPECT_TRUE(KeyExists(platform::reg::HKEY_LOCAL_MACHINE, "Software\\Quorvane\\Sumvale"));
    // A bare name opens the entry's own path, with no trailing backslash.
    ASSERT_TRUE(registry.OpenNamedKey("Settings"));
    EXPECT_EQ(registry.SubKey(), "Software\\Quorvane");

    auto other = table->Add("Other");
    // Copies the handle and path found at that moment; the name "Other" is kept.
    other->SetNamedKey("SETTINGS");
    EXPECT_EQ(other->Handle(), 0x80000002u);
    EXPECT_EQ(other->SubKey(), "Software\\Quorvane");
    other->SetNamedKey("Settings\\Sumvale\\CurrentVersion");
    EXPECT_EQ(other->SubKey(), "Software\\Quorvane\\Sumvale\\CurrentVersion");
    EXPECT_EQ(other->Name(), "Other");
    other->SetNamedKey("HKEY_CLASSES_ROOT");
    EXPECT_EQ(other->Handle(), 0x80000000u);
    EXPECT_EQ(other->SubKey(), "");

    // A distinct path makes it visible if the failing call below overwrites anything.
    other->SetSubKey("Kept");
    // SetNamedKey raises before it assigns, so the handle and path both keep their earlier values.
    ExpectComError([&] { other->SetNamedKey("Nowhere\\Software"); }, 0x800403F2u,
                   "RegistryNamedKey", "A named key could not be found.");
    EXPECT_EQ(other->Handle(), 0x80000000u);
    EXPECT_EQ(other->SubKey(), "Kept");
}

TEST_F(NamedKeys, EntriesAreAddressedAndRemovedByPositionOnly) {
    RegistryFunctions functions;
    auto table = functions.RegistryNamedKeys();
    EXPECT_EQ(table->ItemByIndex(std::int32_t(7))->Name(), "HKEY_PERFORMANCE_DATA");
    // A whole number held as a double is accepted as a position.
    EXPECT_EQ(table->ItemByIndex(2.0)->Name(), "HKEY_CLASSES_ROOT");
    // Just below and just above the range 1 to 7, then two texts: a numeric one and the name of an
    // existing entry.
    for (const Variant& bad : {Variant(std::int32_t(0)), Variant(std::int32_t(8)), Variant("1"),
                               Variant("HKEY_USERS")}) {
        EXPECT_THROW(table->ItemByIndex(bad), platform::ComError);
        EXPECT_THROW(table->Remove(bad), platform::ComError);
    }
    EXPECT_EQ(table->Count(), 7);

    // Removing the first entry moves HKEY_CLASSES_ROOT from position 2 to 1.
    table->Remove(std::int32_t(1));
    EXPECT_EQ(table->Count(), 6);
    EXPECT_EQ(table->ItemByIndex(std::int32_t(1))->Name(), "HKEY_CLASSES_ROOT");
    Registry registry;
    // With raising off, the failed open returns false and leaves its number in the error record to
    // be checked.
    registry.Error()->SetRaiseRuntime(false);
    // Roots are ordinary entries: once removed, a name no longer resolves, even for a predefined
    // key.
    EXPECT_FALSE(registry.OpenNamedKey("HKEY_LOCAL_MACHINE\\Software"));
    EXPECT_EQ(registry.Error()->Number(), qvregErrorNamedKeyNotFound);
}

TEST_F(NamedKeys, EachThreadHasItsOwnTable) {
    RegistryFunctions functions;
    functions.RegistryNamedKeys()->Add("MainOnly");
    // Starts at the failing value, so the test cannot pass unless the thread has run its lookup.
    bool seen = true;
    std::int32_t count = 0;
    std::thread other([&] {
        RegistryFunctions local;
        seen = local.RegistryNamedKeys()->FindByName("MainOnly") != nullptr;
        count = local.RegistryNamedKeys()->Count();
    });
    // Joining first makes the thread's writes to seen and count visible here.
    other.join();
    EXPECT_FALSE(seen);
    EXPECT_EQ(count, 7);
}

TEST_F(NamedKeys, TheImplicitGlobalObjectKeepsItsThreadsTable) {
    std::int32_t countWhileRunning = 0;
    std::thread other([&] {
        // Instance creates the thread's global object, which counts as one user until the thread
        // ends.
        RegistryFunctions::Instance().RegistryNamedKeys()->Add("Kept");
        { RegistryFunctions passing; }
        countWhileRunning = NamedKeysUseCount();
        // Checked inside the thread, because ThreadNamedKeys on the main thread would look at
        // another table.
        EXPECT_NE(ThreadNamedKeys()->FindByName("Kept"), nullptr);
    });
    other.join();
    EXPECT_EQ(countWhileRunning, 1);
}

TEST_F(NamedKeys, BinaryDataTakesTextOrAnotherBinaryData) {
    RegistryFunctions functions;
    EXPECT_EQ(functions.CBinaryData()->Value(), Variant(""));
    // Three characters with a NUL in the middle: the data must not be cut at it.
    auto source = functions.CBinaryData(std::string("a\0b", 3));
    EXPECT_EQ(source->Value(), Variant(std::string("a\0b", 3)));
    auto copy = functions.CBinaryData(source);
    EXPECT_NE(copy, source);
    // Changing the source afterwards shows that copy holds its own data.
    source->SetValue("changed");
    EXPECT_EQ(copy->Value(), Variant(std::string("a\0b", 3)));
    copy->SetValue(source);
    EXPECT_EQ(copy->Value(), Variant("changed"));

    const std::string invalid = "Invalid data type specified.";
    // A number, an empty Variant, Null and a Boolean are all refused; only an omitted argument
    // stands for "".
    for (const Variant& bad :
         {Variant(std::int32_t(1)), Variant(), Variant::Null(), Variant(true)}) {
        ExpectComError([&] { functions.CBinaryData(bad); }, 0x80040002u, "RegistryFunctions",
                       invalid);
        ExpectComError([&] { copy->SetValue(bad); }, 0x80040002u, "BinaryData", invalid);
    }
    // None of the refused SetValue calls replaced the data.
    EXPECT_EQ(copy->Value(), Variant("changed"));
}

TEST(RegistryAbout, ShowsTheRegistryBoxWithItsOwnHomepage) {
    platform::testing::ShellOpenRecorder opener;
    const auto& opened = opener.Opened();
    QString title, version, notice;
    // No real position, so a callback that never ran fails the check of okTop.
    int okTop = -1;
    bool cursorAtEnd = false;
    // Handed over before the box is opened below; it copies what it needs into locals, which are
    // checked after AboutRegistry returns.
    about::testing::InspectNextAboutBox([&](about::frmAbout& box) {
        title = box.lblProgramName->text();
        version = box.lblVersion->text();
        notice = box.txtDisclaimer->toPlainText();
        okTop = box.cmdOK->y();
        cursorAtEnd = box.txtDisclaimer->textCursor().atEnd();
        // The click on the web address goes to the recorder, whose list must then hold exactly the
        // homepage.
        QTest::mouseClick(box.lblWebAddress, Qt::LeftButton);
    });
    Global::AboutRegistry();
    EXPECT_EQ(title, "Registry");
    EXPECT_EQ(version, "Version 1.0.1");
    EXPECT_EQ(okTop, platform::ui::TwipsToPixels(240));
    EXPECT_TRUE(notice.contains("To have a copy"));
    EXPECT_FALSE(notice.contains("obtain"));
    EXPECT_TRUE(cursorAtEnd);
    EXPECT_EQ(opened, std::vector<std::string>{QV_REGISTRY_HOMEPAGE});
}
