// A fresh per-user world for each test: data, configuration and home folders of its own, an
// empty registry store, and no display, so that messages go to the standard error.
#pragma once

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/registry/RegistryStore.h"
#include "platform/testing/TemporaryFolder.h"

using platform::testing::ReadWholeFile;

// The registrations as the store holds them: the handler's class, and its keys for all files and
// for folders.
inline constexpr const char* ClassId = "{1A9E286E-EE36-48CE-A1B0-1C4A5C4308B0}";
inline const std::string FilesKey = "*\\ShellEx\\ContextMenuHandlers\\Quorvane.Sumvale.1.0.0.md5";
inline const std::string FoldersKey =
    "Folder\\ShellEx\\ContextMenuHandlers\\Quorvane.Sumvale.1.0.0.md5";

class DesktopFixture : public platform::testing::TemporaryFolderTest {
protected:
    void SetUp() override {
        for (const char* name : {"data", "config", "home"})
            std::filesystem::create_directories(PathOf(name));
        setenv("XDG_DATA_HOME", PathOf("data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", PathOf("config").c_str(), 1);
        setenv("HOME", PathOf("home").c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        platform::reg::ResetStore();
    }
    void TearDown() override { platform::reg::ResetStore(); }

    static bool Exists(const std::string& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0;
    }

    // Everything below the folder, by path relative to it: "folder", "link to <target>" or the
    // bytes of a file. Paths starting with leftOut are not listed.
    static std::map<std::string, std::string> Listing(const std::string& folder,
                                                      const std::string& leftOut = "\n") {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> listing;
        if (!fs::exists(folder))
            return listing;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string path = fs::relative(entry.path(), folder).string();
            if (path.starts_with(leftOut))
                continue;
            listing[path] = entry.is_symlink()     ? "link to " + fs::read_symlink(entry).string()
                            : entry.is_directory() ? "folder"
                                                   : ReadWholeFile(entry.path().string());
        }
        return listing;
    }

    // The command files in the per-user data folder.
    std::vector<std::string> CommandFiles() const {
        std::vector<std::string> found;
        const std::string folder = PathOf("data/Sumvale");
        if (!std::filesystem::exists(folder))
            return found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("SumvaleCommand"))
                found.push_back(entry.path().string());
        }
        return found;
    }

    static void SetDefault(platform::reg::HKEY root, const std::string& path,
                           const std::string& value) {
        platform::reg::HKEY key = 0;
        ASSERT_EQ(platform::reg::RegCreateKeyEx(root, path.c_str(), &key), 0) << path;
        ASSERT_EQ(platform::reg::RegSetValueEx(key, "", platform::reg::REG_SZ,
                                               reinterpret_cast<const std::uint8_t*>(value.c_str()),
                                               static_cast<std::uint32_t>(value.size() + 1)),
                  0);
        platform::reg::RegCloseKey(key);
    }

    // The default value as text, "<no key>" or "<no value>".
    static std::string DefaultOf(platform::reg::HKEY root, const std::string& path) {
        platform::reg::HKEY key = 0;
        if (platform::reg::RegOpenKeyEx(root, path.c_str(), &key) != 0)
            return "<no key>";
        std::uint32_t size = 0;
        std::string data = "<no value>";
        if (platform::reg::RegQueryValueEx(key, "", nullptr, nullptr, &size) == 0) {
            data.assign(size, '\0');
            platform::reg::RegQueryValueEx(key, "", nullptr,
                                           reinterpret_cast<std::uint8_t*>(data.data()), &size);
            data.resize(data.find('\0') == std::string::npos ? data.size() : data.find('\0'));
        }
        platform::reg::RegCloseKey(key);
        return data;
    }

    static bool KeyExists(platform::reg::HKEY root, const std::string& path) {
        return DefaultOf(root, path) != "<no key>";
    }
};
