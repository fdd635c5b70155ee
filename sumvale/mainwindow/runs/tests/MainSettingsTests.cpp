/*
 * Checks how the user and machine settings are loaded, defaulted and written back. Each fixture
 * test starts with both settings keys removed, plants raw values through Store, calls the load and
 * save functions, and looks at the results or at the raw data through Stored. The button style
 * mapping touches no stored state, so its test does without the fixture.
 */
#include <gtest/gtest.h>

#include "platform/core/ComError.h"
#include "platform/registry/RegistryStore.h"
#include "registry/Registry.h"
#include "sumvale/mainwindow/runs/MainSettings.h"
#include "sumvale/mainwindow/runs/tests/FreshSettings.h"

namespace Sumvale::test {
namespace {

using platform::Variant;

class MainSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ForgetSettings(); }
    // A test that ends early by an exception would otherwise leave its fault hook to fail registry
    // calls in the tests after it.
    void TearDown() override { platform::reg::testhooks::SetFaultHook({}); }

    static void Store(const char* Key, const char* Name, const Variant& Value) {
        QvRegistry::Registry registry;
        // A failed assertion leaves only Store, not the test that called it, which goes on with
        // the value missing.
        ASSERT_TRUE(registry.OpenNamedKey(Key, true));
        registry.SetValue(Variant(Name), Variant::Missing(), Value);
    }
    // The stored value as "type:value", or "absent".
    static std::string Stored(const char* Key, const char* Name) {
        QvRegistry::Registry registry;
        registry.Error()->SetRaiseRuntime(false);
        if (!registry.OpenNamedKey(Key, false))
            return "no key";
        auto type = registry.ValueType(Variant(Name));
        if (type == QvRegistry::qvregValueEmpty || type == QvRegistry::qvregValueUnknown)
            return "absent";
        // The type is part of the text, so a number saved as a string would not pass: the 32-bit
        // integer 4 gives "2:4".
        return std::to_string(type) + ":" + registry.Value(Variant(Name)).ToString();
    }
};

TEST_F(MainSettingsTest, FreshStoreGivesCleanSoundsAndCache) {
    // Both start values differ from the expected defaults, so a load that left them untouched
    // would fail.
    std::int32_t style = 0;
    bool sounds = false;
    LoadUserSettings(style, sounds);
    EXPECT_EQ(style, 4);
    EXPECT_TRUE(sounds);
    EXPECT_TRUE(LoadUseCache());

    SaveUseCache(true);
    SaveUserSettings(style, sounds);
    EXPECT_EQ(Stored(UserSettingsKey, "Button Style"), "2:4");
    EXPECT_EQ(Stored(UserSettingsKey, "Sounds"), "2:1");
    EXPECT_EQ(Stored(MachineSettingsKey(), "Use Cache"), "absent");
}

TEST_F(MainSettingsTest, BadDataReadsAsTheDefaults) {
    struct Case {
        Variant Style;
        Variant Sounds;
        std::int32_t ExpectedStyle;
        bool ExpectedSounds;
    };
    // Only the numbers 1 to 4 count as a style; 0, 7, -3 and the text "2" give 4. Only a numeric 0
    // turns sounds off, so the text "0" leaves them on.
    const Case cases[] = {
        {Variant(std::int32_t(1)), Variant(std::int32_t(0)), 1, false},
        {Variant(std::int32_t(2)), Variant(std::int32_t(2)), 2, true},
        {Variant(std::int32_t(3)), Variant(std::int32_t(-1)), 3, true},
        {Variant(std::int32_t(4)), Variant("0"), 4, true},
        {Variant(std::int32_t(0)), Variant(std::int32_t(1)), 4, true},
        {Variant(std::int32_t(7)), Variant(std::int32_t(0)), 4, false},
        {Variant(std::int32_t(-3)), Variant(std::int32_t(1)), 4, true},
        {Variant("2"), Variant(std::int32_t(1)), 4, true},
    };
    for (const Case& c : cases) {
        Store(UserSettingsKey, "Button Style", c.Style);
        Store(UserSettingsKey, "Sounds", c.Sounds);
        std::int32_t style = 0;
        bool sounds = false;
        LoadUserSettings(style, sounds);
        EXPECT_EQ(style, c.ExpectedStyle) << c.Style.ToString();
        EXPECT_EQ(sounds, c.ExpectedSounds) << c.Sounds.ToString();
    }

    // "Sounds" stored as 2 is written back as 1.
    SaveUserSettings(2, true);
    EXPECT_EQ(Stored(UserSettingsKey, "Sounds"), "2:1");

    for (auto [value, expected] :
         {std::pair{Variant(std::int32_t(0)), false}, std::pair{Variant(std::int32_t(5)), true},
          std::pair{Variant("0"), true}}) {
        Store(MachineSettingsKey(), "Use Cache", value);
        EXPECT_EQ(LoadUseCache(), expected) << value.ToString();
    }
}

TEST_F(MainSettingsTest, CacheSwitchStoresOnlyItsOffState) {
    // On is kept as no value at all, so saving it has to remove the 0 stored here.
    SaveUseCache(false);
    EXPECT_EQ(Stored(MachineSettingsKey(), "Use Cache"), "2:0");
    EXPECT_FALSE(LoadUseCache());
    SaveUseCache(true);
    EXPECT_EQ(Stored(MachineSettingsKey(), "Use Cache"), "absent");
    EXPECT_TRUE(LoadUseCache());
}

TEST_F(MainSettingsTest, MachineKeyOutOfReachMeansCacheOnAndNothingStored) {
    // The stored 0 would load as off, so a true result below can only come from the default.
    Store(MachineSettingsKey(), "Use Cache", Variant(std::int32_t(0)));
    platform::reg::testhooks::SetFaultHook([](platform::reg::Call, platform::reg::HKEY key) {
        return key == platform::reg::HKEY_LOCAL_MACHINE ? platform::reg::ERROR_ACCESS_DENIED
                                                        : platform::reg::ERROR_SUCCESS;
    });
    EXPECT_TRUE(LoadUseCache());
    SaveUseCache(true);
    // Lifted first, since Stored has to reach the machine key to show that the 0 outlived the
    // save.
    platform::reg::testhooks::SetFaultHook({});
    EXPECT_EQ(Stored(MachineSettingsKey(), "Use Cache"), "2:0");
}

TEST(ButtonStyleTest, OtherButtonsTakeSlimForFlat) {
    // Only 2 changes, to 3; numbers outside 1 to 4 throw.
    EXPECT_EQ(MappedButtonStyle(1), 1);
    EXPECT_EQ(MappedButtonStyle(2), 3);
    EXPECT_EQ(MappedButtonStyle(3), 3);
    EXPECT_EQ(MappedButtonStyle(4), 4);
    EXPECT_THROW(MappedButtonStyle(0), platform::ComError);
    EXPECT_THROW(MappedButtonStyle(5), platform::ComError);
}

} // namespace
} // namespace Sumvale::test
