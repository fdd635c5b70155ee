// The library's global object of general file, folder and checksum functions. Its members are
// static: calls need no object, and the disk-space figures are shared by every caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Variant.h"

namespace QvFileSystem {

class FileStatus;

class FileSystemFunctions {
public:
    // --- Path and file functions (in interface order; ABack ... PathDetectProtocol) ---

    // --- PathCRC sits between PathDetectProtocol and PathAttributes in the interface ---
    static platform::Variant PathCRC(const std::string& Path,
                                     const std::shared_ptr<FileStatus>& Status = nullptr,
                                     const platform::Variant& Options = platform::Variant::Missing());

    // --- PathAttributes (read, write) ---

    // --- Checksum members ---
    static platform::Variant PathMD5(const std::string& Path,
                                     const std::shared_ptr<FileStatus>& Status = nullptr,
                                     const platform::Variant& Options = platform::Variant::Missing());
    static platform::ByteArray MD5StringToBytes(const std::string& Value, bool IgnoreExtra = false);
    static bool MD5Compare(const platform::ByteArray& First, const platform::ByteArray& Second,
                           bool IgnoreExtra = false);
    static std::string MD5BytesToString(const platform::ByteArray& Value, bool IgnoreExtra = false);
    static std::string CRCLongToString(std::int32_t Value);
    static std::int32_t CRCStringToLong(const std::string& Value, bool IgnoreExtra = false);
};

} // namespace QvFileSystem
