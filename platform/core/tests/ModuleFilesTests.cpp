// Where the running program and its libraries lie.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/LibraryLoader.h"
#include "platform/core/ModuleFiles.h"

namespace {

void CodeOfThisProgram() {}

TEST(ModuleFiles, TheProgramAndItsFolderAreFoundWhereTheyLie) {
    const std::string program = platform::ProgramPath();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.front(), '/');
    EXPECT_TRUE(program.ends_with("/PlatformCoreTests")) << program;
    // The same folder, though perhaps reached through another link.
    const std::string folder =
        platform::ModuleFolder(reinterpret_cast<const void*>(&CodeOfThisProgram));
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::equivalent(folder, program.substr(0, program.rfind('/'))))
        << folder;
    // A library's own folder: the core library beside the other libraries of the build.
    const std::string library =
        platform::ModuleFolder(reinterpret_cast<const void*>(&platform::OpenLibraryBeside));
    ASSERT_FALSE(library.empty());
    EXPECT_EQ(library.front(), '/');
    EXPECT_EQ(library.back(), '/');
    EXPECT_EQ(platform::ModuleFolder(nullptr), "");
}

} // namespace
