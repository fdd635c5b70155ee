// The Combine run on a split checksum file, a save name and the user's answers taken from the
// input (the four parted by NUL bytes: the checksum file, the save name, one answer per byte,
// and two bytes of flags: join beside the pieces, and Close pressed after so many message
// passes). A scratch folder holds the pieces, a good second set, a folder outside with a link
// to it beside the pieces, and an older file in the destination. Whatever the input:
// - nothing outside the source and destination folders changes;
// - no piece and no checksum file is ever replaced, moved or removed;
// - a file appears in the destination, or an older one changes, only under the name of a set
//   that was joined and matched or that the user chose to keep, and an older file only where
//   the user agreed to replace it; no temporary file is left behind.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "filesystem/FileSystemFunctions.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/testing/FolderListing.h"
#include "sumvale/mainwindow/runs/RunControls.h"
#include "sumvale/mainwindow/runs/Runs.h"
#include "sumvale/mainwindow/runs/tests/NoRunView.h"
#include "sumvale/model/checksums/MD5ListItems.h"
#include "sumvale/model/text/TextHelpers.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::FolderListing;
using namespace Sumvale;

const char* const Overwrite = " already exists. Do you want to overwrite it?";

// A window that answers from the input and remembers what the user agreed to.
class ScriptedView : public test::NoView {
public:
    std::string Folder;
    std::string Destination;
    std::vector<SourceItem> Items;
    std::string Answers; // one byte each: Yes, No or Cancel
    std::string SaveName;
    std::set<std::string> Agreed; // paths the user agreed to replace
    std::vector<ResultRow> Rows;
    int CancelAfter = 0; // message passes before Close is pressed; 0: never
    bool* Cancel = nullptr;

    std::int32_t ResultCount() const override { return static_cast<std::int32_t>(Rows.size()); }
    void SetResultRow(std::int32_t Index, const ResultRow& Row) override {
        const auto row = static_cast<std::size_t>(Index);
        Rows.resize(std::max(Rows.size(), row + 1));
        Rows[row] = Row;
    }
    ResultRow Result(std::int32_t Index) const override {
        return Rows.at(static_cast<std::size_t>(Index));
    }
    void SetProgressValue(ProgressBar, std::int32_t Value) override {
        fuzz::Check(Value >= 0 && Value <= 100, "a bar stays within 0 to 100");
    }
    std::string Text(TextControl Control) const override {
        return Control == Controls::txtFile ? Destination : std::string();
    }
    std::string SourceFolder() const override { return Folder; }
    std::vector<SourceItem> SourceItems() const override { return Items; }
    void DoEvents() override {
        if (CancelAfter > 0 && --CancelAfter == 0)
            *Cancel = true;
    }
    int ShowMessage(const std::string& Prompt, int) override {
        const int answer = NextAnswer();
        const std::string overwrite = Overwrite;
        if (answer == platform::vbYes && Prompt.size() > overwrite.size() &&
            Prompt.compare(Prompt.size() - overwrite.size(), overwrite.size(), overwrite) == 0)
            Agreed.insert(Unquoted(Prompt.substr(0, Prompt.size() - overwrite.size())));
        return answer;
    }
    // The prompt asks its own question before a name is taken, so a name given is agreed.
    SaveNameReply AskSaveName(const SaveNameRequest& Request) override {
        SaveNameReply reply;
        reply.SkipCurrent = SaveName == "\x01";
        reply.SkipAll = SaveName == "\x02";
        reply.Cancelled = SaveName.empty();
        reply.SaveName = SaveName;
        if (!reply.SkipCurrent && !reply.SkipAll && !reply.Cancelled)
            Agreed.insert(QvFileSystem::FileSystemFunctions::ABack(Request.DestinationFolder) +
                          std::string(TrimView(SaveName)));
        return reply;
    }

private:
    static std::string Unquoted(const std::string& Text) {
        return Text.size() > 1 && Text.front() == '"' && Text.back() == '"'
                   ? Text.substr(1, Text.size() - 2)
                   : Text;
    }
    int NextAnswer() {
        if (Answers.empty())
            return platform::vbNo;
        const auto byte = static_cast<unsigned char>(Answers.front());
        Answers.erase(0, 1);
        const int answers[] = {platform::vbYes, platform::vbNo, platform::vbCancel};
        return answers[byte % 3];
    }
};

void Write(const fs::path& Path, const std::string& Bytes) {
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// The pieces p.000 to p.002 of the fuzzed set, the good set good.md5 of one piece, and the link
// to the folder outside.
void MakeWorld(const fs::path& World, const std::string& ChecksumFile) {
    fs::remove_all(World);
    fs::create_directories(World / "source");
    fs::create_directories(World / "destination");
    fs::create_directories(World / "outside");
    Write(World / "outside" / "victim.txt", "outside");
    std::string piece(40000, '\0');
    for (std::size_t i = 0; i < piece.size(); ++i)
        piece[i] = static_cast<char>((i * 7 + 1) % 256);
    Write(World / "source" / "p.000", piece);
    Write(World / "source" / "p.001", "x");
    Write(World / "source" / "p.002", "");
    Write(World / "source" / "g.000", "good");
    Write(World / "source" / "good.md5", "; File that was split by Sumvale: good.bin\r\n"
                                         "g.000 755F85C2723BB39381C7379A604160D8\r\n");
    Write(World / "source" / "set.md5", ChecksumFile);
    fs::create_directory_symlink("../outside", World / "source" / "link");
    Write(World / "destination" / "older.bin", "older");
}

bool KeptOrComplete(const std::string& Status) {
    return Status == "Complete" || Status == "Complete (MD5 mismatch)" ||
           Status == "Complete (MD5 files contains an invalid checksum)";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Split(fuzz::Text(data, size), '\0');
    const std::string flags = parts.size() > 3 ? parts[3] : std::string();
    const fs::path world = fs::path(fuzz::Scratch()) / "combine";
    MakeWorld(world, parts[0]);
    const bool beside = !flags.empty() && (flags[0] & 1) != 0;
    const std::string source = (world / "source").string();
    const std::string destination = beside ? source : (world / "destination").string();

    WindowState state;
    ScriptedView view;
    view.Folder = source;
    view.Destination = destination;
    view.SaveName = parts.size() > 1 ? parts[1] : std::string();
    view.Answers = parts.size() > 2 ? parts[2] : std::string();
    view.CancelAfter = flags.size() > 1 ? static_cast<unsigned char>(flags[1]) : 0;
    view.Cancel = &state.mblnCancel;
    MD5ListItems list;
    list.OpenFile(source + "/set.md5");
    const std::string named = list.SplitFileName();
    view.Items = {{named.empty() ? "set.md5" : named, named.empty() ? "" : "set.md5", true},
                  {"good.bin", "good.md5", true}};

    const auto sourceBefore = FolderListing(source);
    const auto destinationBefore = FolderListing(destination);
    const auto outsideBefore = FolderListing((world / "outside").string());
    RunContext context{state, view};
    UpdateProgressCombine(context);

    fuzz::Check(!state.Busy, "the run ends");
    fuzz::Check(FolderListing((world / "outside").string()) == outsideBefore,
                "nothing outside the folders changes");
    for (const auto& entry : fs::directory_iterator(world))
        fuzz::Check(entry.path().filename() == "source" ||
                        entry.path().filename() == "destination" ||
                        entry.path().filename() == "outside",
                    "nothing appears beside the folders");
    const auto sourceAfter = FolderListing(source);
    for (const auto& [name, entry] : sourceBefore)
        fuzz::Check(entry.rfind("file", 0) != 0 ||
                        (sourceAfter.count(name) != 0 && sourceAfter.at(name) == entry),
                    "no piece or checksum file is replaced or removed");
    std::set<std::string> joined; // the output names of sets joined and matched, or kept
    for (const ResultRow& row : view.Rows)
        if (KeptOrComplete(row.Status))
            joined.insert(row.File);
    for (const auto& [name, entry] : FolderListing(destination)) {
        const auto before = destinationBefore.find(name);
        if (before != destinationBefore.end() && before->second == entry)
            continue;
        fuzz::Check(joined.count(name) != 0,
                    "a file appears only for a set joined and matched, or kept");
        fuzz::Check(before == destinationBefore.end() ||
                        view.Agreed.count(destination + "/" + name) != 0,
                    "an older file is replaced only where the user agreed");
    }
    for (const auto& [name, entry] : destinationBefore)
        fuzz::Check(fs::exists(fs::symlink_status(destination + "/" + name)),
                    "no older file of the destination goes");
    return 0;
}
