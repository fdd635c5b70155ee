// A MIME database that install built is removed at uninstall by the names its own "types" file
// lists: a name that leads through a link, or up with "..", removes nothing outside the database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "context/tests/DesktopFixture.h"
#include "sumvale/desktop/DesktopCaches.h"
#include "sumvale/desktop/MadePaths.h"

namespace {

class DesktopCachesTest : public DesktopFixture {};

TEST_F(DesktopCachesTest, RemovingABuiltDatabaseTouchesNothingOutsideIt) {
    namespace fs = std::filesystem;
    const std::string data = PathOf("data");
    const std::string mime = CacheFolder(Sumvale::DesktopCache::MimeDatabase, data);
    fs::create_directories(mime + "/application");
    fs::create_directories(PathOf("outside/text"));
    WriteFile("outside/text/x-md5.xml", "another's type");
    WriteFile("outside/x-up.xml", "another's file");
    fs::create_symlink(PathOf("outside/text"), mime + "/text");
    WriteFile("data/mime/application/x-own.xml", "ours");
    WriteFile("data/mime/types",
              "text/x-md5\napplication/x-own\napplication/../../../outside/x-up\n");
    WriteFile("data/mime/mime.cache", "cache");
    const auto outside = Listing(PathOf("outside"));
    Sumvale::MadePaths made;
    made.Note(mime + "/mime.cache", Sumvale::MadeKind::Cache);

    Sumvale::RefreshCache(Sumvale::DesktopCache::MimeDatabase, data, false, made);

    EXPECT_EQ(Listing(PathOf("outside")), outside);
    EXPECT_FALSE(Exists(mime + "/application")); // ours, and its folder once empty
    EXPECT_FALSE(Exists(mime + "/mime.cache"));
    EXPECT_FALSE(Exists(mime + "/types"));
    EXPECT_TRUE(Exists(mime + "/text")); // the link itself is no generated file
}

} // namespace
