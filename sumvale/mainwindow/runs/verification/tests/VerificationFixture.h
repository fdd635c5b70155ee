// A verification driven whole with a recording view and no display: a fresh folder for the
// checksum file and the listed files, a perfect-file cache of its own, and the run's state.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/FileStatus.h"
#include "filesystem/FileSystemFunctions.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/tests/RecordingRunView.h"
#include "sumvale/mainwindow/runs/tests/TempFolder.h"
#include "sumvale/model/cache/SmartCache.h"
#include "sumvale/model/files/FileHelpers.h"
#include "sumvale/model/files/FileNumbers.h"

namespace Sumvale::test {

class VerificationTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        State.mstrAction = "open";
        View.Values[Controls::chkIgnoreCache] = false;
        View.Values[Controls::chkSpecifyBasePath] = false;
        View.Captions[Controls::lblFileNote] = "";
        State.Settings.UseCache = true;
        State.mobjSmartCache = std::make_shared<SmartCache>();
        ASSERT_TRUE(State.mobjSmartCache->OpenDatabase(mCacheFolder));
    }
    void TearDown() override {
        State.mobjSmartCache.reset();
        QvFileSystem::testhooks::ClearOpenFaults();
        testhooks::ClearFileFaults();
        TempFolderTest::TearDown();
    }

    // Runs the verification of the checksum file, as the progress step does.
    void Verify(const std::string& ChecksumFile) {
        View.Texts[Controls::txtFile] = ChecksumFile;
        State.mdblDoneBytes = 0;
        State.mdblTotalBytes = 0;
        View.ClearResults();
        StartRun("open", Context);
    }

    // The digest of the bytes as lower-case hexadecimal digits.
    std::string DigestOf(const std::string& Bytes) {
        const std::string path = WriteFile(".digest", Bytes);
        std::string digest = QvFileSystem::FileSystemFunctions::MD5BytesToString(
            QvFileSystem::FileSystemFunctions::PathMD5(path).ToByteArray());
        std::filesystem::remove(path);
        for (char& c : digest)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return digest;
    }

    // Writes the file and gives its md5sum line ("digest  name").
    std::string Listed(const std::string& Name, const std::string& Bytes) {
        WriteFile(Name, Bytes);
        return DigestOf(Bytes) + "  " + Name;
    }

    // The file as it is now, found perfect against the digest of its contents.
    static PerfectFile FactsOf(const std::string& Path) {
        PerfectFile file;
        EXPECT_TRUE(TryGetFileStamp(Path, file.Stamp)) << Path;
        const auto bytes = QvFileSystem::FileSystemFunctions::PathMD5(Path).ToByteArray().Bytes;
        std::copy(bytes.begin(), bytes.end(), file.Digest.begin());
        return file;
    }

    // Whether a cache opened afresh on the same folder holds the file as it is now.
    bool InCache(const std::string& Path) {
        State.mobjSmartCache->FlushList();
        SmartCache cache;
        return cache.OpenDatabase(mCacheFolder) && cache.IsCached(Path, FactsOf(Path));
    }

    void MarkCached(const std::string& Path) {
        State.mobjSmartCache->SetIsCached(Path, true, FactsOf(Path));
        State.mobjSmartCache->FlushList();
    }

    std::vector<std::string> Names() const { return State.mastrNames; }

    // The cache's own folder; it outlives the state that holds the cache.
    platform::testing::TemporaryFolder mCache;
    const std::string mCacheFolder = mCache.Path();
    WindowState State;
    RecordingRunView View;
    RunContext Context{State, View};
};

} // namespace Sumvale::test
