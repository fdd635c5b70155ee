// Writes into the registry store from a process of its own, for the store's tests.
//   RegistryStoreWriter write <key path> <name prefix> <count>
//       stores <count> REG_SZ values "<prefix><i>" = "<prefix><i>" under HKEY_CURRENT_USER
//   RegistryStoreWriter churn <key path> <name> <size>
//       rewrites one REG_BINARY value of <size> bytes, all 'A' then all 'B', until killed
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/registry/RegistryStore.h"

using namespace platform::reg;

namespace {

LONG Write(HKEY key, const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
        std::string name = prefix + std::to_string(i);
        auto* data = reinterpret_cast<const std::uint8_t*>(name.c_str());
        if (LONG rc = RegSetValueEx(key, name.c_str(), REG_SZ, data,
                                    static_cast<std::uint32_t>(name.size() + 1)))
            return rc;
    }
    return ERROR_SUCCESS;
}

LONG Churn(HKEY key, const std::string& name, std::size_t size) {
    std::vector<std::uint8_t> data(size);
    for (char fill = 'A';; fill = fill == 'A' ? 'B' : 'A') {
        std::memset(data.data(), fill, data.size());
        if (LONG rc = RegSetValueEx(key, name.c_str(), REG_BINARY, data.data(),
                                    static_cast<std::uint32_t>(data.size())))
            return rc;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    std::string mode = argv[1];
    HKEY key = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, argv[2], &key) != ERROR_SUCCESS)
        return 3;
    LONG rc = mode == "write"   ? Write(key, argv[3], std::atoi(argv[4]))
              : mode == "churn" ? Churn(key, argv[3], std::strtoul(argv[4], nullptr, 10))
                                : ERROR_INVALID_PARAMETER;
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? 0 : 1;
}
