// Stands in for QvSumvale in the host's end-to-end test: records its arguments, one a line, in
// the file that QV_STANDIN_RECORD names (written whole, then renamed into place).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("QV_STANDIN_RECORD");
    if (!record)
        return 2;
    const std::string part = std::string(record) + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
    }
    return std::rename(part.c_str(), record) == 0 ? 0 : 1;
}
