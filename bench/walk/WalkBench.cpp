// Walks the folder tree given on the command line and reads every entry's name and attributes,
// as a tree creation run does; prints the counts so that the work cannot be skipped.
#include <cstdint>
#include <cstdio>
#include <string>

#include "filesystem/PathRunner.h"
#include "platform/core/ComError.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    using namespace QvFileSystem;
    std::uint64_t files = 0, folders = 0, nameBytes = 0;
    auto runner = std::make_shared<PathRunner>();
    runner->ProcessFolder.Connect([&](const std::shared_ptr<PathListItems>& list,
                                      const std::string&, const std::string&, QvAttributeConstants,
                                      std::int32_t, QvPathRunnerContinuationConstants&) {
        ++folders;
        for (const auto& item : *list) {
            nameBytes += item->Name().size();
            if ((item->Attributes() & qvfsAttributeFolder) == 0)
                ++files;
        }
    });
    try {
        if (runner->Start(platform::Variant(std::string(argv[1]))) != qvfsPathRunnerResultOkay)
            return 1;
    } catch (const platform::ComError& error) {
        std::fprintf(stderr, "%s\n", error.Description().c_str());
        return 1;
    }
    std::printf("%llu folders, %llu files, %llu name bytes\n",
                static_cast<unsigned long long>(folders), static_cast<unsigned long long>(files),
                static_cast<unsigned long long>(nameBytes));
    return 0;
}
