// A temporary registry store for each test case, and helpers to look into it directly.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/registry/RegistryStore.h"
#include "platform/testing/RaisedError.h"
#include "platform/testing/TemporaryFolder.h"

// Gives a test a registry store of its own in a temporary folder, and ways to read and write that
// store without the class under test. SetUp points the configuration folder there and resets the
// store, and TearDown removes fault hooks and resets it again. The helpers open a key, do one
// thing with it and close it, so they leave no open handles behind when their calls succeed.
class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the reset, so that a store opened afterwards is looked for in this case's
        // folder.
        setenv("XDG_CONFIG_HOME", mFolder.c_str(), 1);
        platform::reg::ResetStore();
    }
    void TearDown() override {
        // A hook may refer to locals of the test body, which are gone by now.
        platform::reg::testhooks::SetFaultHook({});
        platform::reg::ResetStore();
    }

    // Stores raw bytes under HKEY_CURRENT_USER\path, as another program might have.
    static void StoreRaw(const char* path, const char* name, std::uint32_t type,
                         const std::string& data) {
        platform::reg::HKEY key = 0;
        ASSERT_EQ(platform::reg::RegCreateKeyEx(platform::reg::HKEY_CURRENT_USER, path, &key), 0);
        ASSERT_EQ(platform::reg::RegSetValueEx(key, name, type,
                                               reinterpret_cast<const std::uint8_t*>(data.data()),
                                               static_cast<std::uint32_t>(data.size())),
                  0);
        platform::reg::RegCloseKey(key);
    }

    // The raw bytes of a value under HKEY_CURRENT_USER\path, or "<missing>".
    static std::string ReadRaw(const char* path, const char* name, std::uint32_t* type = nullptr) {
        platform::reg::HKEY key = 0;
        if (platform::reg::RegOpenKeyEx(platform::reg::HKEY_CURRENT_USER, path, &key) != 0)
            return "<missing>";
        std::uint32_t size = 0;
        std::string data = "<missing>";
        if (platform::reg::RegQueryValueEx(key, name, type, nullptr, &size) == 0) {
            // The first query gave only the size; the buffer must have that length before the
            // second fills it.
            data.assign(size, '\0');
            platform::reg::RegQueryValueEx(key, name, type,
                                           reinterpret_cast<std::uint8_t*>(data.data()), &size);
        }
        platform::reg::RegCloseKey(key);
        return data;
    }

    static bool KeyExists(platform::reg::HKEY root, const char* path) {
        platform::reg::HKEY key = 0;
        if (platform::reg::RegOpenKeyEx(root, path, &key) != 0)
            return false;
        platform::reg::RegCloseKey(key);
        return true;
    }

    // The folder of the store: this case's own.
    platform::testing::TemporaryFolder mTemporary;
    // Must stay below mTemporary: members are initialised in the order of declaration.
    const std::string mFolder = mTemporary.Path();
};

using platform::testing::ExpectComError;
