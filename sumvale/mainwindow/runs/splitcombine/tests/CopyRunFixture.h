// What the tests of the Split and Combine runs share: a source folder and a destination folder,
// the window's state and a recording view, files of known bytes, and the runs themselves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "filesystem/FileAccess.h"
#include "filesystem/FileSystemFunctions.h"
#include "filesystem/MD5Generator.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/tests/RecordingRunView.h"
#include "sumvale/mainwindow/runs/tests/TempFolder.h"
#include "sumvale/model/files/FileNumbers.h"
#include "sumvale/model/files/WholeFileWriter.h"

namespace Sumvale::test {

// Bytes of every value in a pattern that repeats only after 251 bytes, so that a piece joined
// in the wrong place or order shows.
inline std::string PatternBytes(std::size_t Length, unsigned Seed = 0) {
    std::string bytes(Length, '\0');
    for (std::size_t i = 0; i < Length; ++i)
        bytes[i] = static_cast<char>((i * 7 + Seed + i / 251) % 256);
    return bytes;
}

inline std::string MD5Of(const std::string& Bytes) {
    QvFileSystem::MD5Generator md5;
    md5.ProcessBytes(reinterpret_cast<const unsigned char*>(Bytes.data()), Bytes.size());
    return QvFileSystem::FileSystemFunctions::MD5BytesToString(md5.Value().ToByteArray());
}

class CopyRunTest : public TempFolderTest {
protected:
    void SetUp() override {
        MakeFolder("source");
        MakeFolder("destination");
        View.Folder = Source();
        View.SetText(Controls::txtFile, Destination());
    }
    void TearDown() override {
        QvFileSystem::testhooks::ClearOpenFaults();
        testhooks::ClearFileFaults();
        testhooks::ClearWholeFileFaults();
    }

    // A fresh start within one test: an empty folder, a new view and window state, no faults.
    void Restart() {
        TearDown();
        for (const auto& entry : std::filesystem::directory_iterator(mFolder))
            std::filesystem::remove_all(entry.path());
        View = RecordingRunView();
        State = WindowState();
        SetUp();
    }

    std::string Source() const { return PathOf("source"); }
    std::string Destination() const { return PathOf("destination"); }
    std::string InSource(const std::string& Name) const { return Source() + "/" + Name; }
    std::string InDestination(const std::string& Name) const { return Destination() + "/" + Name; }

    static void Write(const std::string& Path, const std::string& Bytes) {
        std::ofstream(Path, std::ios::binary) << Bytes;
    }
    static std::string Read(const std::string& Path) {
        EXPECT_TRUE(std::filesystem::is_regular_file(Path)) << "missing " << Path;
        return ReadWholeFile(Path);
    }
    static bool Exists(const std::string& Path) { return std::filesystem::exists(Path); }
    // The two files are equal byte for byte, as cmp finds them.
    static bool SameBytes(const std::string& First, const std::string& Second) {
        const std::string command = "cmp -s '" + First + "' '" + Second + "'";
        return std::system(command.c_str()) == 0;
    }

    // The source list shows these items, all selected.
    void Select(const std::vector<std::string>& Texts, const std::vector<std::string>& Tags = {}) {
        View.Items.clear();
        for (std::size_t i = 0; i < Texts.size(); ++i)
            View.Items.push_back({Texts[i], i < Tags.size() ? Tags[i] : "", true});
    }

    void RunSplit() { UpdateProgressSplit(Context); }
    void RunCombine() { UpdateProgressCombine(Context); }

    // The run ended as every run ends: Close's caption back, "Complete.", Back and Close
    // enabled, not busy, both bars full.
    void ExpectRunFinished() const {
        ExpectEndSteps(State, View);
        EXPECT_TRUE(View.Enabled(Controls::cmdClose));
    }

    WindowState State;
    RecordingRunView View;
    RunContext Context{State, View};
};

} // namespace Sumvale::test
