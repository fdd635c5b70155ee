/*
 * Checks the Registry object from two sides: by what its members return, raise or record, and by
 * the raw bytes and keys that the fixture finds in the store. Failures of operations come from a
 * table that is run once with raising on and once with it off, while misuse of arguments has a
 * table of its own because it is raised in either mode. Other tests follow single behaviours such
 * as opening, defaults, listing and deletion. Refused calls and a concurrent writer are simulated
 * through the store's fault hook, which has to be cleared before the next case runs.
 */
#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "registry/BinaryData.h"
#include "registry/Registry.h"
#include "registry/RegistryErrors.h"
#include "registry/tests/RegistryFixture.h"

using namespace QvRegistry;
using platform::Variant;
namespace reg = platform::reg;
using namespace std::string_literals;

namespace {

// Stands for an argument that was left out. It is not the same as Null or Empty: as the default of
// a read, Missing is accepted, while the other two are raised as an invalid data type.
const Variant Missing = Variant::Missing();

std::string Text(std::int32_t number) {
    return RecordedErrorText(number);
}

// Makes a new object at every call, so two results with equal bytes still differ as pointers. The
// tests that check for copies depend on this.
std::shared_ptr<BinaryData> Binary(const std::string& text) {
    return std::make_shared<BinaryData>(text);
}

// A value of the wrong kind yields a marker text instead of a null dereference, so the mistake
// shows up as an ordinary failed comparison.
std::string BinaryText(const Variant& value) {
    auto data = value.IsObject() ? value.ToObjectAs<BinaryData>() : nullptr;
    return data ? data->Value().ToString() : "<not binary>";
}

// The fault hook fails one kind of store call.
void FailCall(reg::Call failing, reg::LONG result) {
    // The lambda copies both arguments because it outlives this call. It stays in force until
    // another hook is set or an empty one clears it; the calls it isn't meant to fail get
    // ERROR_SUCCESS and go on as usual.
    reg::testhooks::SetFaultHook(
        [=](reg::Call call, reg::HKEY) { return call == failing ? result : reg::ERROR_SUCCESS; });
}

// A failure of a registry operation: what the member returns when the record does not raise,
// and the number it records either way.
struct RecordedCase {
    const char* Name;
    bool Open; // the case runs on an object with HKCU\Test open
    std::function<Variant(Registry&)> Call;
    QvRegistyErrorConstants Number;
    // For members without a result this is Returned, which shows that the call came back normally.
    Variant FailureValue;
};

// A marker that no member of the tables returns itself, so a match can only come from Nothing.
const Variant Returned("<returned>");

// Lets members without a result share the table's signature. If the call throws, the marker is not
// returned.
Variant Nothing(const std::function<void()>& call) {
    call();
    return Returned;
}

// Variants hold signed 32-bit numbers here, so the handle's bits are reinterpreted: 0x80000001
// would become -2147483647. The cases expect only 0, which is the same in both forms.
Variant Handle(std::uint32_t handle) {
    return Variant(static_cast<std::int32_t>(handle));
}

const std::vector<RecordedCase>& RecordedCases() {
    // Built on the first call and then shared. The lambdas run later, against a Registry that the
    // test has just made, so a setting or hook that a case needs is made inside its own lambda.
    static const std::vector<RecordedCase> cases = {
        // With no key open every member but IsOpened and Error reports the key not open.
        {"CloseKey", false, [](Registry& r) { return Nothing([&] { r.CloseKey(); }); },
         qvregErrorKeyNotOpen, Returned},
        {"FlushKey", false, [](Registry& r) { return Variant(r.FlushKey()); }, qvregErrorKeyNotOpen,
         false},
        {"Value get", false,
         [](Registry& r) {
             // With defaults allowed, a closed object would answer 7 and record nothing. Switched
             // off, the same read fails and gives Empty, even though a default was passed.
             r.Error()->SetAllowDefaults(false);
             return r.Value("x", std::int32_t(7));
         },
         qvregErrorKeyNotOpen, Variant()},
        {"Value let", false,
         [](Registry& r) { return Nothing([&] { r.SetValue("x", Missing, std::int32_t(1)); }); },
         qvregErrorKeyNotOpen, Returned},
        {"Value let of a wrong kind", false,
         [](Registry& r) { return Nothing([&] { r.SetValue(1.5, Missing, true); }); },
         qvregErrorKeyNotOpen, Returned},
        {"ValueType", false, [](Registry& r) { return Variant(std::int32_t(r.ValueType("x"))); },
         qvregErrorKeyNotOpen, std::int32_t(0)},
        {"hRemoteKey", false, [](Registry& r) { return Handle(r.hRemoteKey()); },
         qvregErrorKeyNotOpen, std::int32_t(0)},
        {"hBaseKey", false, [](Registry& r) { return Handle(r.hBaseKey()); }, qvregErrorKeyNotOpen,
         std::int32_t(0)},
        {"hKey", false, [](Registry& r) { return Handle(r.hKey()); }, qvregErrorKeyNotOpen,
         std::int32_t(0)},
        {"SubKey", false, [](Registry& r) { return Variant(r.SubKey()); }, qvregErrorKeyNotOpen,
         ""},
        {"IsRemote", false, [](Registry& r) { return Variant(r.IsRemote()); }, qvregErrorKeyNotOpen,
         false},
        {"DeleteValueName", false, [](Registry& r) { return Variant(r.DeleteValueName("x")); },
         qvregErrorKeyNotOpen, false},
        {"DeleteKey", false, [](Registry& r) { return Variant(r.DeleteKey()); },
         qvregErrorKeyNotOpen, false},
        {"ListKeys", false, [](Registry& r) { return Variant(r.ListKeys(1)); },
         qvregErrorKeyNotOpen, ""},
        {"ListValueNames", false, [](Registry& r) { return Variant(r.ListValueNames(1)); },
         qvregErrorKeyNotOpen, ""},
        {"ListKeyCount", false, [](Registry& r) { return Variant(r.ListKeyCount()); },
         qvregErrorKeyNotOpen, std::int32_t(0)},
        {"ListValueNameCount", false, [](Registry& r) { return Variant(r.ListValueNameCount()); },
         qvregErrorKeyNotOpen, std::int32_t(0)},
        // Refresh stops at the missing key instead of listing nothing and calling that a listing.
        {"Refresh", false, [](Registry& r) { return Nothing([&] { r.Refresh(); }); },
         qvregErrorKeyNotOpen, Returned},
        // Failures of the operations themselves.
        {"OpenKey of a missing key", true,
         [](Registry& r) { return Variant(r.OpenKey(0x80000001u, "Test\\Missing", false)); },
         qvregErrorKeyCouldNotBeOpened, false},
        {"OpenKey that cannot create", true,
         [](Registry& r) { return Variant(r.OpenKey(0x80000004u, "Sub")); },
         qvregErrorKeyCouldNotBeOpened, false},
        {"OpenKey on another machine", true,
         [](Registry& r) {
             // The fourth argument names the machine. The key may be created here, so the refusal
             // is due to the machine and not to a missing key.
             return Variant(r.OpenKey(0x80000002u, "Software", true, "othermachine"));
         },
         qvregErrorKeyCouldNotBeOpened, false},
        {"OpenNamedKey with an unknown name", true,
         [](Registry& r) { return Variant(r.OpenNamedKey("HKEY_NOWHERE\\Software")); },
         qvregErrorNamedKeyNotFound, false},
        {"hRemoteKey of a local key", true, [](Registry& r) { return Handle(r.hRemoteKey()); },
         qvregErrorKeyNotOpen, std::int32_t(0)},
        {"Value get of a missing value", true,
         [](Registry& r) {
             r.Error()->SetAllowDefaults(false);
             return r.Value("Missing", std::int32_t(7));
         },
         qvregErrorValueCouldNotBeRetrieved, Variant()},
        {"Value get of another type", true,
         [](Registry& r) {
             // Text is stored as REG_SZ, but a number as default asks for a REG_DWORD. The
             // mismatch counts as a failure only because defaults are off; otherwise the read
             // would give 7.
             r.Error()->SetAllowDefaults(false);
             return r.Value("Text", std::int32_t(7));
         },
         qvregErrorValueCouldNotBeRetrieved, Variant()},
        {"DeleteValueName of a missing value", true,
         [](Registry& r) { return Variant(r.DeleteValueName("Missing")); },
         qvregErrorValueCouldNotBeDeleted, false},
        {"DeleteKey with subkeys", true, [](Registry& r) { return Variant(r.DeleteKey()); },
         qvregErrorKeyCouldNotBeDeleted, false},
        {"DeleteKey of a missing subkey", true,
         [](Registry& r) { return Variant(r.DeleteKey("Missing")); },
         qvregErrorKeyCouldNotBeDeleted, false},
        {"FlushKey refused", true,
         [](Registry& r) {
             // Set only now, after OpenTest has opened the key, so that nothing before the flush
             // can be affected.
             FailCall(reg::Call::Flush, reg::ERROR_REGISTRY_IO_FAILED);
             return Variant(r.FlushKey());
         },
         qvregErrorKeyCouldNotBeFlushed, false},
        {"Value let refused", true,
         [](Registry& r) {
             FailCall(reg::Call::Set, reg::ERROR_ACCESS_DENIED);
             return Nothing([&] { r.SetValue("Text", Missing, "new"); });
         },
         qvregErrorValueCouldNotBeSaved, Returned},
        // Writing the default removes the stored value; a removal that fails is the write's
        // failure.
        {"Value let of the default refused", true,
         [](Registry& r) {
             // The value equals the default, so SetValue takes the path of deletion. Refusing Set
             // calls would not touch this case; DeleteValue is the call that has to fail.
             FailCall(reg::Call::DeleteValue, reg::ERROR_ACCESS_DENIED);
             return Nothing([&] { r.SetValue("Text", "old", "old"); });
         },
         qvregErrorValueCouldNotBeSaved, Returned},
        {"Refresh stopped early", true,
         [](Registry& r) {
             FailCall(reg::Call::EnumValue, reg::ERROR_ACCESS_DENIED);
             return Nothing([&] { r.Refresh(); });
         },
         qvregErrorListingFailed, Returned},
    };
    return cases;
}

class RegistryTest : public RegistryFixture {
protected:
    void SetUp() override {
        // Must come first: it switches to the new folder, and the values stored below would
        // otherwise go to another store.
        RegistryFixture::SetUp();
        // The s suffix keeps the terminating NUL, so four bytes are stored. A plain literal would
        // lose it when turned into a std::string.
        StoreRaw("Test", "Text", reg::REG_SZ, "old\0"s);
        // Also creates the Child key, which is what makes deleting Test fail in the tests that
        // expect a refusal. The bytes are the number 1, lowest byte first.
        StoreRaw("Test\\Child", "Number", reg::REG_DWORD, "\1\0\0\0"s);
    }

    // An object with HKEY_CURRENT_USER\Test open.
    static std::unique_ptr<Registry> OpenTest() {
        auto registry = std::make_unique<Registry>();
        // An EXPECT, because ASSERT can only be used in functions that return void. The last
        // argument forbids creating the key, so this also checks that SetUp has stored it.
        EXPECT_TRUE(registry->OpenKey(0x80000001u, "Test", false));
        return registry;
    }
};

} // namespace

TEST_F(RegistryTest, ANewObjectHasAClearRecordThatRaisesAndAllowsDefaults) {
    Registry registry;
    // Many tests below rely on these starting settings: they switch raising or defaults off only
    // where they want to look at a failure, and count on a throw to reveal unexpected ones
    // elsewhere.
    auto error = registry.Error();
    EXPECT_EQ(error->Number(), qvregErrorNone);
    EXPECT_EQ(error->Description(), "No registry error occured.");
    EXPECT_TRUE(error->RaiseRuntime());
    EXPECT_TRUE(error->AllowDefaults());
    EXPECT_FALSE(registry.IsOpened());
    EXPECT_EQ(registry.Error(), error); // the same record for the object's whole life
}

TEST_F(RegistryTest, FailuresAreRaisedOrOnlyRecordedAsTheRecordSays) {
    for (const RecordedCase& c : RecordedCases()) {
        // All rounds share the store that SetUp filled once. A case must therefore leave Test, its
        // Text value and its Child key as it found them, or later rounds would start from
        // something else.
        for (bool raise : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (raise ? " (raised)" : " (recorded)"));
            // A new object for each round, since some cases switch defaults off and the record
            // would otherwise still hold the previous failure.
            auto registry = c.Open ? OpenTest() : std::make_unique<Registry>();
            registry->Error()->SetRaiseRuntime(raise);
            // The raised error carries the plain number of the record, without an offset, and the
            // same text that the record shows.
            if (raise)
                ExpectComError([&] { c.Call(*registry); }, static_cast<std::uint32_t>(c.Number),
                               "Registry", Text(c.Number));
            else
                EXPECT_EQ(c.Call(*registry), c.FailureValue);
            EXPECT_EQ(registry->Error()->Number(), c.Number);
            EXPECT_EQ(registry->Error()->Description(), Text(c.Number));
            EXPECT_EQ(registry->IsOpened(), c.Open); // a failure never closes the key
            // A refusal set up by one case, such as that of Set calls, would otherwise still be in
            // force in the next round.
            reg::testhooks::SetFaultHook({});
        }
    }
}

TEST_F(RegistryTest, MisuseIsRaisedAtOnceAndLeavesTheRecordAlone) {
    struct MisuseCase {
        const char* Name;
        std::function<void(Registry&)> Call;
        Misuse Expected;
    };
    // Only Missing counts as leaving Security out: an empty text, the number 0 and Null are all
    // refused as reserved. The case with both Security and Remote expects the reserved argument to
    // be reported, not the unreachable machine, so arguments are checked before anything is
    // opened.
    const MisuseCase cases[] = {
        {"OpenKey with a remote name that is no text",
         [](Registry& r) { r.OpenKey(0x80000001u, "Test", true, std::int32_t(1)); },
         Misuse::InvalidDataType},
        {"OpenKey with Security",
         [](Registry& r) { r.OpenKey(0x80000001u, "Test", true, Missing, ""); },
         Misuse::ReservedArgument},
        {"OpenKey with Security and Remote",
         [](Registry& r) { r.OpenKey(0x80000001u, "Test", true, "othermachine", std::int32_t(0)); },
         Misuse::ReservedArgument},
        {"OpenNamedKey with Security",
         [](Registry& r) {
             // Null is a value that was passed, so it isn't taken for an argument left out.
             r.OpenNamedKey("HKEY_CURRENT_USER\\Test", true, Missing, Variant::Null());
         },
         Misuse::ReservedArgument},
        {"OpenNamedKey with a remote name that is no text",
         [](Registry& r) { r.OpenNamedKey("HKEY_CURRENT_USER", true, 1.0); },
         Misuse::InvalidDataType},
        {"Value get with a name that is no text", [](Registry& r) { r.Value(std::int32_t(1)); },
         Misuse::InvalidDataType},
        {"Value get with a 16-bit default", [](Registry& r) { r.Value("Text", std::int16_t(7)); },
         Misuse::InvalidDataType},
        {"Value get with a Null default", [](Registry& r) { r.Value("Text", Variant::Null()); },
         Misuse::InvalidDataType},
        {"Value get with an Empty default", [](Registry& r) { r.Value("Text", Variant()); },
         Misuse::InvalidDataType},
        {"Value let of a flag", [](Registry& r) { r.SetValue("Text", Missing, true); },
         Misuse::InvalidDataType},
        {"Value let of a double", [](Registry& r) { r.SetValue("Text", Missing, 1.0); },
         Misuse::InvalidDataType},
        {"Value let of another object",
         [](Registry& r) { r.SetValue("Text", Missing, std::make_shared<platform::Object>()); },
         Misuse::InvalidDataType},
        {"Value let of nothing", [](Registry& r) { r.SetValue("Text", Missing, Missing); },
         Misuse::InvalidDataType},
        {"Value let with a name that is no text",
         [](Registry& r) { r.SetValue(std::int32_t(1), Missing, "x"); }, Misuse::InvalidDataType},
        {"Value let of text with a number default",
         [](Registry& r) { r.SetValue("Text", std::int32_t(1), "x"); },
         Misuse::DefaultTypeMismatch},
        {"Value let of a number with a binary default",
         [](Registry& r) { r.SetValue("Text", Binary("x"), std::int32_t(1)); },
         Misuse::DefaultTypeMismatch},
        {"ValueType with a name that is no text", [](Registry& r) { r.ValueType(true); },
         Misuse::InvalidDataType},
        {"DeleteValueName with a name that is no text",
         [](Registry& r) { r.DeleteValueName(std::int32_t(0)); }, Misuse::InvalidDataType},
        {"DeleteKey with a key that is no text", [](Registry& r) { r.DeleteKey(std::int32_t(0)); },
         Misuse::InvalidDataType},
        {"ListKeys before the first", [](Registry& r) { r.ListKeys(0); }, Misuse::IndexOutOfBounds},
        {"ListKeys after the last", [](Registry& r) { r.ListKeys(r.ListKeyCount() + 1); },
         Misuse::IndexOutOfBounds},
        {"ListValueNames after the last",
         [](Registry& r) { r.ListValueNames(r.ListValueNameCount() + 1); },
         Misuse::IndexOutOfBounds},
    };
    // Kept as literals here, unlike the texts of recorded failures, which the tests take from
    // RecordedErrorText. A changed wording therefore has to be changed here as well.
    const std::map<Misuse, std::string> texts = {
        {Misuse::InvalidDataType, "Invalid data type specified."},
        {Misuse::ReservedArgument, "Argument is reserved for future use and cannot be used yet."},
        {Misuse::DefaultTypeMismatch, "Default data type not like the value type specified."},
        {Misuse::IndexOutOfBounds, "Index is out of bounds or otherwise invalid."},
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto registry = OpenTest();
        // Raising is off to show that misuse is thrown in spite of it: the setting governs only
        // failures of operations.
        registry->Error()->SetRaiseRuntime(false);
        // The number raised is the Misuse value added to 0x80040000, whereas a recorded failure is
        // raised under its own number.
        ExpectComError([&] { c.Call(*registry); },
                       0x80040000u + static_cast<std::uint32_t>(c.Expected), "Registry",
                       texts.at(c.Expected));
        // OpenTest records nothing when it succeeds, so a number other than qvregErrorNone could
        // only come from the misuse.
        EXPECT_EQ(registry->Error()->Number(), qvregErrorNone);
        EXPECT_EQ(ReadRaw("Test", "Text"), "old\0"s); // nothing was written
        EXPECT_EQ(registry->SubKey(), "Test");        // nor another key opened
    }
}

TEST_F(RegistryTest, TheRecordKeepsTheLastFailureUntilCleared) {
    Registry registry;
    registry.Error()->SetRaiseRuntime(false);
    // Closing with nothing open is itself a failure, used here as the simplest way to fill the
    // record.
    registry.CloseKey();
    EXPECT_EQ(registry.Error()->Number(), qvregErrorKeyNotOpen);
    EXPECT_TRUE(registry.OpenKey(0x80000001u, "Test"));
    // The successful OpenKey has not reset the number. Callers who want to judge a single
    // operation by the record must clear it beforehand.
    EXPECT_EQ(registry.Error()->Number(), qvregErrorKeyNotOpen);
    registry.Error()->Clear();
    EXPECT_EQ(registry.Error()->Number(), qvregErrorNone);
}

TEST_F(RegistryTest, OpenKeyCreatesThePathAndDescribesTheOpenKey) {
    Registry registry;
    // The create argument is left at its default, which allows the whole path to be made, parents
    // included.
    ASSERT_TRUE(registry.OpenKey(0x80000002u, "Software\\Quorvane\\Sumvale"));
    // Written in lower case on purpose: the store finds keys without regard to case, while SubKey
    // below gives the path as it was passed.
    EXPECT_TRUE(KeyExists(reg::HKEY_LOCAL_MACHINE, "software\\quorvane\\sumvale"));
    EXPECT_TRUE(registry.IsOpened());
    EXPECT_EQ(registry.hBaseKey(), 0x80000002u);
    EXPECT_EQ(registry.SubKey(), "Software\\Quorvane\\Sumvale");
    EXPECT_FALSE(registry.IsRemote());
    std::uint32_t first = registry.hKey();
    EXPECT_NE(first, 0u);

    // A failed open leaves the open key as it was; a successful one closes it first.
    registry.Error()->SetRaiseRuntime(false);
    // The last argument forbids creation, so the missing key is a failure and not a new key.
    EXPECT_FALSE(registry.OpenKey(0x80000002u, "Software\\Missing", false));
    EXPECT_EQ(registry.hKey(), first);
    EXPECT_EQ(registry.SubKey(), "Software\\Quorvane\\Sumvale");
    // The root is the very key that this call replaces. Child has to be opened relative to it
    // before it is closed; in the opposite order the root handle would already be invalid.
    ASSERT_TRUE(registry.OpenKey(first, "Child")); // any open key serves as the root
    // Reports the handle passed as root, although that handle has been closed by now, as the next
    // query shows.
    EXPECT_EQ(registry.hBaseKey(), first);
    std::uint32_t size = 0;
    EXPECT_EQ(reg::RegQueryValueEx(first, "", nullptr, nullptr, &size), reg::ERROR_INVALID_HANDLE);
    EXPECT_TRUE(KeyExists(reg::HKEY_LOCAL_MACHINE, "Software\\Quorvane\\Sumvale\\Child"));

    std::uint32_t second = registry.hKey();
    registry.CloseKey();
    EXPECT_FALSE(registry.IsOpened());
    // Still the number of the failed open further up: neither the later successful open nor
    // CloseKey has cleared it.
    EXPECT_EQ(registry.Error()->Number(), qvregErrorKeyCouldNotBeOpened);
    EXPECT_EQ(reg::RegQueryValueEx(second, "", nullptr, nullptr, &size), reg::ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, ReleasingTheObjectClosesItsKey) {
    std::uint32_t handle = 0;
    std::uint32_t size = 0;
    {
        // The inner block ends the object's life while the test keeps the bare handle number, so
        // the handle can be tried again afterwards.
        auto registry = OpenTest();
        handle = registry->hKey();
        // The library and its callers share one store and one table of handles.
        EXPECT_EQ(reg::RegQueryValueEx(handle, "Text", nullptr, nullptr, &size),
                  reg::ERROR_SUCCESS);
    }
    // The same call that succeeded inside the block now finds no such handle, so the destructor
    // closed it without a call to CloseKey.
    EXPECT_EQ(reg::RegQueryValueEx(handle, "Text", nullptr, nullptr, &size),
              reg::ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, OpenNamedKeyResolvesTheFirstPartWithoutRegardToCase) {
    struct Case {
        const char* Path;
        std::uint32_t Root;
        const char* SubKey;
    };
    // The part after the first backslash becomes the subkey with its letter case and further
    // backslashes unchanged. A name without a backslash and one that ends in it both give an empty
    // subkey and open the root itself. That works for HKEY_PERFORMANCE_DATA too, although creating
    // a subkey there fails in the table of recorded cases.
    const Case cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software", 0x80000002u, "Software"},
        {"hkey_local_machine\\Software", 0x80000002u, "Software"},
        {"HKEY_CURRENT_USER", 0x80000001u, ""},
        {"HKEY_CURRENT_USER\\", 0x80000001u, ""},
        {"HKEY_CLASSES_ROOT\\.md5\\shellex", 0x80000000u, ".md5\\shellex"},
        {"Hkey_Users\\.DEFAULT", 0x80000003u, ".DEFAULT"},
        {"HKEY_CURRENT_CONFIG\\Software", 0x80000005u, "Software"},
        {"HKEY_DYN_DATA", 0x80000006u, ""},
        {"HKEY_PERFORMANCE_DATA", 0x80000004u, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        Registry registry;
        ASSERT_TRUE(registry.OpenNamedKey(c.Path));
        EXPECT_EQ(registry.hBaseKey(), c.Root);
        EXPECT_EQ(registry.SubKey(), c.SubKey);
    }
    Registry writer;
    Registry reader;
    ASSERT_TRUE(writer.OpenNamedKey("HKEY_LOCAL_MACHINE\\Software"));
    // May not create, so success proves that the other spelling leads to the existing key.
    ASSERT_TRUE(reader.OpenNamedKey("hkey_local_machine\\SOFTWARE", false));
    writer.SetValue("Use Cache", Missing, std::int32_t(1));
    // The reader opened its key before the write and still sees the value: reads go to the store
    // and not to a copy made at opening. The value's name is matched without regard to case as
    // well.
    EXPECT_EQ(reader.Value("use cache"), Variant(std::int32_t(1)));
}

TEST_F(RegistryTest, ValuesKeepTheirKindAndStoredForm) {
    struct Case {
        const char* Name;
        Variant Value;
        std::uint32_t Type;
        std::string Stored;
        QvRegistryValueTypeConstants Kind;
    };
    // Text is stored as its UTF-8 bytes with a NUL added, so an empty text takes one byte. Numbers
    // take four bytes, lowest first: 0x12345678 becomes 78 56 34 12, and -2 becomes FE FF FF FF.
    // Binary data is stored unchanged, including a NUL at its start. The empty name is the key's
    // default value.
    const Case cases[] = {
        {"Text", "h\xC3\xA9llo", reg::REG_SZ, "h\xC3\xA9llo\0"s, qvregValueString},
        {"Empty", "", reg::REG_SZ, "\0"s, qvregValueString},
        {"Number", std::int32_t(0x12345678), reg::REG_DWORD, "\x78\x56\x34\x12", qvregValueLong},
        {"Negative", std::int32_t(-2), reg::REG_DWORD, "\xFE\xFF\xFF\xFF", qvregValueLong},
        {"Binary", Binary("\0\xFF\x80z"s), reg::REG_BINARY, "\0\xFF\x80z"s, qvregValueBinary},
        {"", "default value", reg::REG_SZ, "default value\0"s, qvregValueString},
    };
    auto registry = OpenTest();
    // All values are written before the first is read back, so a write that spoiled another value
    // would be noticed.
    for (const Case& c : cases)
        registry->SetValue(c.Name, Missing, c.Value);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::uint32_t type = 0;
        EXPECT_EQ(ReadRaw("Test", c.Name, &type), c.Stored);
        EXPECT_EQ(type, c.Type);
        EXPECT_EQ(registry->ValueType(c.Name), c.Kind);
        Variant read = registry->Value(c.Name);
        if (c.Type == reg::REG_BINARY) {
            EXPECT_EQ(BinaryText(read), BinaryText(c.Value));
            // A read builds a new BinaryData, so changing the result cannot change the object that
            // was written. That is why the line above compares texts and not objects.
            EXPECT_NE(read.ToObject(), c.Value.ToObject());
        } else {
            EXPECT_EQ(read, c.Value);
        }
    }
    EXPECT_EQ(registry->Value(), Variant("default value")); // no name: the default value
    EXPECT_EQ(registry->ValueType(), qvregValueString);
}

TEST_F(RegistryTest, ReadsFallBackToTheDefaultOnlyWhereTheyCannotRead) {
    // Written as raw bytes because SetValue would not produce these forms: a type it doesn't use,
    // text without its NUL or without data, and numbers of three or eight bytes.
    StoreRaw("Test", "Expand", reg::REG_EXPAND_SZ, "%HOME%\0"s);
    StoreRaw("Test", "NoNul", reg::REG_SZ, "abc");
    StoreRaw("Test", "NoData", reg::REG_SZ, "");
    StoreRaw("Test", "Short", reg::REG_DWORD, "\1\0\0"s);
    StoreRaw("Test", "Long", reg::REG_DWORD, "\1\0\0\0\0\0\0\0"s);
    StoreRaw("Test", "Bytes", reg::REG_BINARY, "xyz");
    auto registry = OpenTest();
    // Kept in a variable so that its address can be compared with that of the object a read gives
    // back.
    auto binaryDefault = Binary("dflt");
    struct Case {
        const char* Name;
        Variant Default;
        Variant Expected; // a BinaryData is compared by its text
    };
    // The default also says which type is wanted. Bytes with a text default gives the default
    // although data is there, while without a default the stored type decides. If nothing usable
    // is found and no default was given, the result is Null.
    const Case cases[] = {
        {"Text", Missing, "old"},
        {"Text", "dflt", "old"},
        {"Text", std::int32_t(7), std::int32_t(7)}, // stored as text, asked for a number
        {"Missing", std::int32_t(7), std::int32_t(7)},
        {"Missing", Missing, Variant::Null()},
        {"Missing", binaryDefault, Binary("dflt")},
        {"Bytes", Missing, Binary("xyz")},
        {"Bytes", "dflt", "dflt"},
        {"Expand", Missing, Variant::Null()},
        // Only a terminating NUL is dropped; a number must be four bytes long.
        {"NoNul", Missing, "abc"},
        {"NoData", Missing, ""},
        {"Short", Missing, Variant::Null()},
        {"Short", std::int32_t(9), std::int32_t(9)},
        {"Long", std::int32_t(9), std::int32_t(9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) +
                     (c.Default.IsMissing() ? " without default" : " with default"));
        Variant read = registry->Value(c.Name, c.Default);
        if (c.Expected.IsObject()) {
            EXPECT_EQ(BinaryText(read), BinaryText(c.Expected));
            // Matters most for the missing value with a binary default: the caller gets a copy
            // with equal bytes, which it can change without altering its own default.
            EXPECT_NE(read.ToObject(), binaryDefault); // never the caller's own object
        } else {
            EXPECT_EQ(read, c.Expected);
        }
    }
    // ValueType tells apart what a read without a default does not: both names read as Null, but
    // one has a value of an unsupported type and the other has none.
    EXPECT_EQ(registry->ValueType("Expand"), qvregValueUnknown);
    EXPECT_EQ(registry->ValueType("Missing"), qvregValueEmpty);
    // Falling back to a default is not a failure, so none of the reads above left a trace. Raising
    // was on as well, and would have ended the test.
    EXPECT_EQ(registry->Error()->Number(), qvregErrorNone);

    registry->Error()->SetAllowDefaults(false);
    registry->Error()->SetRaiseRuntime(false);
    for (const char* name : {"Short", "Long", "Expand"}) {
        // Needed in each round because the record keeps its last failure: without it, the second
        // and third names would pass on the number left by the first.
        registry->Error()->Clear();
        // With defaults off an unreadable value gives Empty, where it gave Null before.
        EXPECT_EQ(registry->Value(name), Variant()) << name;
        EXPECT_EQ(registry->Error()->Number(), qvregErrorValueCouldNotBeRetrieved) << name;
    }

    // A new object allows defaults, so even a read with no key open is answered and not reported.
    Registry closed;
    EXPECT_EQ(closed.Value("x", std::int32_t(7)), Variant(std::int32_t(7)));
    EXPECT_EQ(closed.Value("x"), Variant::Null());
    EXPECT_EQ(closed.Error()->Number(), qvregErrorNone);
}

// Another process may rewrite a value between the query of its size and the read of its data:
// the read gives the value as it then is, never a failure for a value that is there.
TEST_F(RegistryTest, AValueRewrittenBetweenItsTwoQueriesReadsAsItThenIs) {
    struct Case {
        const char* Name;
        std::uint32_t Type;
        std::string Before;
        std::string After;
        Variant Expected; // a BinaryData is compared by its text
    };
    // In the last case two of four bytes remain at the second query. That is no longer a number,
    // so the read falls back to the default -1 and doesn't make a number from a partly filled
    // buffer.
    const Case cases[] = {
        {"Shorter text", reg::REG_SZ, "a longer text\0"s, "short\0"s, "short"},
        {"Shorter binary", reg::REG_BINARY, "abcdef", "ab", Binary("ab")},
        {"Number", reg::REG_DWORD, "\1\0\0\0"s, "\2\0\0\0"s, std::int32_t(2)},
        {"Number cut short", reg::REG_DWORD, "\1\0\0\0"s, "\2\0"s, std::int32_t(-1)},
    };
    for (const Case& c : cases)
        StoreRaw("Test", c.Name, c.Type, c.Before);
    auto registry = OpenTest();
    sqlite3* other = nullptr;
    // A second SQLite connection to the fixture's own file plays the other process. It goes around
    // the store's functions, so its writes neither run through the hook nor add to the count of
    // queries.
    ASSERT_EQ(sqlite3_open((mFolder + "/Quorvane/registry.sqlite3").c_str(), &other), SQLITE_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int queries = 0;
        // Captures by reference, so it must be removed before queries and the current case go out
        // of scope.
        reg::testhooks::SetFaultHook([&](reg::Call call, reg::HKEY) {
            // Value asks first for type and size and then for the data. The update runs inside the
            // hook of the second query, so the size is already known while the data is still to be
            // read.
            if (call == reg::Call::Query && ++queries == 2) {
                sqlite3_stmt* update = nullptr;
                sqlite3_prepare_v2(other, "UPDATE vals SET data = ?1 WHERE name = ?2", -1, &update,
                                   nullptr);
                // SQLITE_STATIC makes no copy of the bytes. This is allowed because the case
                // outlives the statement, which is finalized before the hook returns.
                sqlite3_bind_blob(update, 1, c.After.data(), static_cast<int>(c.After.size()),
                                  SQLITE_STATIC);
                // Bound as a blob because SQLite does not treat a blob and a text as equal, even
                // with the same bytes. The condition has no key in it, so the Number under
                // Test\Child can be changed too; this test doesn't read that one.
                sqlite3_bind_blob(update, 2, c.Name, static_cast<int>(std::strlen(c.Name)),
                                  SQLITE_STATIC);
                // SQLITE_DONE is also the result when no row matched. It is the comparison of the
                // value read that shows the update took effect.
                EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
                sqlite3_finalize(update);
            }
            return reg::ERROR_SUCCESS;
        });
        // Numbers get -1 as default, which neither the old nor the new data contains, so a
        // fallback can be told from a real read. The others get none, so a failed read would show
        // as Null.
        Variant read =
            registry->Value(c.Name, c.Type == reg::REG_DWORD ? Variant(std::int32_t(-1)) : Missing);
        reg::testhooks::SetFaultHook({});
        // Guards the setup: with fewer queries the rewrite would not have happened, and with more
        // the read would have started over.
        EXPECT_EQ(queries, 2);
        if (c.Expected.IsObject())
            EXPECT_EQ(BinaryText(read), BinaryText(c.Expected));
        else
            EXPECT_EQ(read, c.Expected);
    }
    sqlite3_close(other);
}

TEST_F(RegistryTest, WritingTheDefaultDeletesTheValue) {
    auto registry = OpenTest();
    // The second argument is the default and the third the new value. With the default left out, 5
    // is stored in any case, which gives the next call something to delete.
    registry->SetValue("Number", Missing, std::int32_t(5));
    registry->SetValue("Number", std::int32_t(5), std::int32_t(5));
    EXPECT_EQ(ReadRaw("Test", "Number"), "<missing>");
    // Raising is on here, so a complaint about the absent value would also end the test with an
    // exception.
    registry->SetValue("Number", std::int32_t(5), std::int32_t(5)); // nothing there: nothing said
    EXPECT_EQ(registry->Error()->Number(), qvregErrorNone);

    // OLD and old count as different, so the value is written and not deleted. Names, in contrast,
    // are matched without regard to case.
    registry->SetValue("Text", "OLD", "old"); // letter case counts
    EXPECT_EQ(ReadRaw("Test", "Text"), "old\0"s);
    registry->SetValue("Text", "old", "old");
    EXPECT_EQ(ReadRaw("Test", "Text"), "<missing>");

    registry->SetValue("Bytes", Missing, Binary("ab"));
    // Two separate objects with the same bytes count as equal: the comparison is by content.
    registry->SetValue("Bytes", Binary("ab"), Binary("ab"));
    EXPECT_EQ(ReadRaw("Test", "Bytes"), "<missing>");
    // 6 differs from the default 5, so it is stored, and the value deleted above exists again.
    registry->SetValue("Number", std::int32_t(5), std::int32_t(6));
    EXPECT_EQ(ReadRaw("Test", "Number"), "\6\0\0\0"s);
}

TEST_F(RegistryTest, ListsHoldSubkeysByNameAndValuesByCreationUntilRefreshed) {
    // Created in an order unlike the expected one: Child comes from SetUp, then beta, then Alpha.
    // Sorting ignores case; by plain bytes Child would come before beta.
    StoreRaw("Test\\beta", "v", reg::REG_SZ, "\0"s);
    StoreRaw("Test\\Alpha", "v", reg::REG_SZ, "\0"s);
    StoreRaw("Test", "Zulu", reg::REG_SZ, "\0"s);
    StoreRaw("Test", "alpha", reg::REG_SZ, "\0"s);
    auto registry = OpenTest();
    ASSERT_EQ(registry->ListKeyCount(), 3);
    EXPECT_EQ(registry->ListKeys(1), "Alpha");
    EXPECT_EQ(registry->ListKeys(2), "beta");
    EXPECT_EQ(registry->ListKeys(3), "Child");
    ASSERT_EQ(registry->ListValueNameCount(), 3);
    // Text was stored in SetUp and so comes first. Zulu before alpha shows that values are not
    // sorted by name.
    EXPECT_EQ(registry->ListValueNames(1), "Text");
    EXPECT_EQ(registry->ListValueNames(2), "Zulu");
    EXPECT_EQ(registry->ListValueNames(3), "alpha");

    registry->SetValue("Later", Missing, "x");
    // The count comes from the list made earlier and not from the store, where a fourth value now
    // exists. An index checked against the count therefore stays valid until the list is renewed.
    EXPECT_EQ(registry->ListValueNameCount(), 3);
    registry->Refresh();
    EXPECT_EQ(registry->ListValueNameCount(), 4);
    EXPECT_EQ(registry->ListValueNames(4), "Later");

    // A name too long for the listing's buffer ends that listing where it stands.
    const std::string longName(600, 'n');
    StoreRaw("Test", longName.c_str(), reg::REG_SZ, "\0"s);
    // Created after the long name, so the listing has already stopped when it would come to this
    // one. The count below stays at 4: Text, Zulu, alpha and Later.
    StoreRaw("Test", "After", reg::REG_SZ, "\0"s);
    registry->Error()->SetRaiseRuntime(false);
    registry->Refresh();
    EXPECT_EQ(registry->Error()->Number(), qvregErrorListingFailed);
    EXPECT_EQ(registry->ListValueNameCount(), 4);
    // The broken listing of values does not cost the object its list of subkeys.
    EXPECT_EQ(registry->ListKeyCount(), 3);

    // Opening another key must not show the lists of the old one: Child has no subkeys and just
    // the Number from SetUp.
    registry->CloseKey();
    EXPECT_TRUE(registry->OpenKey(0x80000001u, "Test\\Child", false));
    EXPECT_EQ(registry->ListKeyCount(), 0);
    EXPECT_EQ(registry->ListValueNameCount(), 1);
}

TEST_F(RegistryTest, DeletingValuesAndKeys) {
    auto registry = OpenTest();
    // A name left out means the default value, for writing as for deleting; the raw check below
    // finds it under the empty name.
    registry->SetValue(Missing, Missing, "default");
    EXPECT_TRUE(registry->DeleteValueName()); // no name: the default value
    EXPECT_EQ(ReadRaw("Test", ""), "<missing>");
    EXPECT_TRUE(registry->DeleteValueName("TEXT"));
    EXPECT_EQ(ReadRaw("Test", "Text"), "<missing>");

    registry->Error()->SetRaiseRuntime(false);
    // Without an argument DeleteKey is aimed at the open key itself. After the refusal the key
    // must stay open, because the next deletion is relative to it.
    EXPECT_FALSE(registry->DeleteKey()); // it has a subkey
    EXPECT_TRUE(registry->IsOpened());
    EXPECT_TRUE(registry->DeleteKey("child"));
    EXPECT_FALSE(KeyExists(reg::HKEY_CURRENT_USER, "Test\\Child"));
    // Succeeds now that Child is gone, although Test may still hold values: only subkeys stand in
    // the way. Success also closes the object, since its key no longer exists.
    EXPECT_TRUE(registry->DeleteKey());
    EXPECT_FALSE(registry->IsOpened());
    EXPECT_FALSE(KeyExists(reg::HKEY_CURRENT_USER, "Test"));

    // Another object's key deleted underneath it fails cleanly.
    Registry first;
    Registry second;
    ASSERT_TRUE(first.OpenNamedKey("HKEY_CURRENT_USER\\Gone"));
    // Gives a second handle to the key that the first object has just created. Deleting through
    // the first leaves this object still believing that its key is open.
    ASSERT_TRUE(second.OpenNamedKey("HKEY_CURRENT_USER\\Gone"));
    ASSERT_TRUE(first.DeleteKey());
    second.Error()->SetRaiseRuntime(false);
    second.Error()->SetAllowDefaults(false);
    // The write has to fail and must not bring the key back, which the last check of this test
    // confirms.
    second.SetValue("v", Missing, "x");
    EXPECT_EQ(second.Error()->Number(), qvregErrorValueCouldNotBeSaved);
    EXPECT_EQ(second.Value("v"), Variant());
    EXPECT_EQ(second.Error()->Number(), qvregErrorValueCouldNotBeRetrieved);
    EXPECT_FALSE(KeyExists(reg::HKEY_CURRENT_USER, "Gone"));
}

TEST_F(RegistryTest, OnlyThisMachineCanBeReachedAsARemoteOne) {
    Registry registry;
    registry.Error()->SetRaiseRuntime(false);
    ASSERT_TRUE(registry.OpenKey(0x80000001u, "Test"));
    // Creation is allowed, so a machine name that was ignored would make Software in the local
    // store. The check of HKEY_LOCAL_MACHINE below rules that out.
    EXPECT_FALSE(registry.OpenNamedKey("HKEY_LOCAL_MACHINE\\Software", true, "othermachine"));
    EXPECT_EQ(registry.Error()->Number(), qvregErrorKeyCouldNotBeOpened);
    EXPECT_EQ(registry.SubKey(), "Test");
    EXPECT_FALSE(KeyExists(reg::HKEY_LOCAL_MACHINE, "Software"));

    // An empty machine name is this machine, reached through a root of its own.
    ASSERT_TRUE(registry.OpenKey(0x80000001u, "Remote\\Key", true, ""));
    EXPECT_TRUE(registry.IsRemote());
    // The connection has a handle of its own, different from the predefined root, while hBaseKey
    // goes on giving the root that the caller asked for.
    std::uint32_t remoteRoot = registry.hRemoteKey();
    EXPECT_NE(remoteRoot, 0u);
    EXPECT_NE(remoteRoot, 0x80000001u);
    EXPECT_EQ(registry.hBaseKey(), 0x80000001u);
    // Removes only the last part of the path. Remote was created along with Key and stays behind.
    EXPECT_TRUE(registry.DeleteKey());
    EXPECT_FALSE(KeyExists(reg::HKEY_CURRENT_USER, "Remote\\Key"));
    EXPECT_TRUE(KeyExists(reg::HKEY_CURRENT_USER, "Remote"));
    std::uint32_t size = 0;
    // Deleting the key has closed the connection's root as well, not just the key below it.
    EXPECT_EQ(reg::RegQueryValueEx(remoteRoot, "", nullptr, nullptr, &size),
              reg::ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, FlushSucceedsOnAnOpenKey) {
    auto registry = OpenTest();
    registry->SetValue("Text", Missing, "new");
    // Flushes a key with a fresh write; the refusal of the same call is covered by the table of
    // recorded cases.
    EXPECT_TRUE(registry->FlushKey());
    EXPECT_EQ(registry->Error()->Number(), qvregErrorNone);
}
