// The library's global object of general file, folder and checksum functions. Its members are
// static: calls need no object, and the disk-space figures are shared by every caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Variant.h"

namespace QvFileSystem {

class FileStatus;

// A path's attribute bits; a path's value is their sum.
enum QvAttributeConstants : std::int32_t {
    qvfsAttributeNormal = 0,
    qvfsAttributeFolder = 16,
    qvfsAttributeArchive = 32,
    qvfsAttributeHidden = 2,
    qvfsAttributeReadOnly = 1,
    qvfsAttributeSystem = 4,
    qvfsAttributeTemporary = 256,
};

enum QvDiskSpaceInformationConstants : std::int32_t {
    qvfsDiskSpaceFreeBytesAvailableToCaller = 0,
    qvfsDiskSpaceTotalFreeBytes = 1,
    qvfsDiskSpaceTotalBytes = 2,
};

enum QvPathDateTimeInformationConstants : std::int32_t {
    qvfsPathDateTimeAll = 0,
    qvfsPathDateTimeCreated = 1,
    qvfsPathDateTimeAccessed = 2,
    qvfsPathDateTimeModified = 3,
};

enum QvProtocolTypeConstants : std::int32_t {
    qvfsProtocolTypeUnknown = 1,
    qvfsProtocolTypeLocal = 2,
    qvfsProtocolTypeHTTP = 4,
    qvfsProtocolTypeHTTPS = 8,
    qvfsProtocolTypeUNC = 16,
    qvfsProtocolTypeFTP = 32,
};

class FileSystemFunctions {
public:
    // Appends "/" unless the path is empty or already ends in one.
    static std::string ABack(const std::string& Path);
    // True only for a regular file (after following symbolic links).
    static bool FileExists(const std::string& Path);
    // True only for a directory (after following symbolic links).
    static bool FolderExists(const std::string& Path);
    static bool IsWildCard(const std::string& Path);
    // Completes a path by text against the current folder; the path need not exist.
    static std::string PathFullName(const std::string& Path);
    // Dates are automation dates in local time, to the whole second.
    static double PathDateTime(QvPathDateTimeInformationConstants Information,
                               const platform::Variant& Path = platform::Variant::Missing());
    static void SetPathDateTime(QvPathDateTimeInformationConstants Information,
                                const platform::Variant& Path, double NewValue);
    // Without a path, answers from the figures of the last successful query.
    static platform::Variant
    PathDiskSpace(QvDiskSpaceInformationConstants Information,
                  const platform::Variant& Path = platform::Variant::Missing());
    static QvProtocolTypeConstants PathDetectProtocol(const std::string& Path);

    // --- PathCRC sits between PathDetectProtocol and PathAttributes in the interface ---
    static platform::Variant
    PathCRC(const std::string& Path, const std::shared_ptr<FileStatus>& Status = nullptr,
            const platform::Variant& Options = platform::Variant::Missing());

    static QvAttributeConstants
    PathAttributes(const std::string& Path,
                   const platform::Variant& Default = platform::Variant::Missing());
    static void SetPathAttributes(const std::string& Path, const platform::Variant& Default,
                                  QvAttributeConstants NewValue);

    // --- Checksum members ---
    static platform::Variant
    PathMD5(const std::string& Path, const std::shared_ptr<FileStatus>& Status = nullptr,
            const platform::Variant& Options = platform::Variant::Missing());
    static platform::ByteArray MD5StringToBytes(const std::string& Value, bool IgnoreExtra = false);
    static bool MD5Compare(const platform::ByteArray& First, const platform::ByteArray& Second,
                           bool IgnoreExtra = false);
    static std::string MD5BytesToString(const platform::ByteArray& Value, bool IgnoreExtra = false);
    static std::string CRCLongToString(std::int32_t Value);
    static std::int32_t CRCStringToLong(const std::string& Value, bool IgnoreExtra = false);
};

} // namespace QvFileSystem
