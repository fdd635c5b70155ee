// The command file the context menu writes: any readable file opens; the command is trimmed
// and upper-cased; there is at most one file entry per line.
#include "fuzz/FuzzSupport.h"
#include "sumvale/model/program/ContextCommandFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::Text(data, size);
    Sumvale::ContextCommandFile file;
    fuzz::Check(file.OpenPath(fuzz::WriteScratchFile("command.tmp", bytes)),
                "a readable file opens");
    const std::string& command = file.Command();
    for (const char c : command)
        fuzz::Check(c < 'a' || c > 'z', "the command is upper-cased");
    fuzz::Check(command.empty() || (command.front() != ' ' && command.back() != ' '),
                "the command is trimmed");
    fuzz::Check(file.Files().size() <= fuzz::MostLines(bytes), "at most one file per line");
    return 0;
}
