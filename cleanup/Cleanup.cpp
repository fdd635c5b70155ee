#include "cleanup/Cleanup.h"

#include <dlfcn.h>
#include <unistd.h>

#include <memory>

#include "filesystem/FileSystemFunctions.h"
#include "platform/core/AsciiText.h"
#include "platform/core/QuotePath.h"
#include "platform/shellext/ShellExtension.h"
#include "registry/Registry.h"
#include "sumvale/desktop/CacheFiles.h"
#include "sumvale/desktop/ContextMenus.h"
#include "sumvale/desktop/DesktopFiles.h"
#include "sumvale/desktop/MimeApps.h"
#include "sumvale/desktop/RegistryKeys.h"

namespace Sumvale {

using platform::Variant;

namespace {

constexpr const char* ClassesRoot = "HKEY_CLASSES_ROOT\\";
constexpr const char* ExtensionKey = "HKEY_CLASSES_ROOT\\.md5";
constexpr const char* OpenCommandTail = "\\Shell\\Open\\Command";
constexpr const char* ContextLibrary = "libQvSumvaleContext.so";

// Deletes the key when it is there; false only when it is there and stays.
bool DeleteIfPresent(const std::string& path) {
    auto key = OpenRegistryKey(path, false);
    return !key || key->DeleteKey();
}

std::string DefaultText(QvRegistry::Registry& key) {
    return key.Value(Variant::Missing(), Variant("")).ToString();
}

bool NamesDocumentType(const std::string& value) {
    return platform::AsciiUpper(platform::TrimView(value)) == platform::AsciiUpper(Md5DocumentType);
}

void DeleteIfEmpty(const std::string& path) {
    auto key = OpenRegistryKey(path, false);
    if (key && key->ListKeyCount() == 0 && key->ListValueNameCount() == 0)
        key->DeleteKey();
}

// ".md5" is taken over with Overwrite, or when no other program's open command sits on it and
// its owner is nobody or already us. On the desktop, the program that the user's mimeapps.list
// names as the default for MD5 files owns them too, and one that cannot be read may name one.
bool TakesFileTypeOver(QvRegistry::Registry& extension, bool overwrite) {
    if (overwrite)
        return true;
    if (OpenRegistryKey(std::string(ExtensionKey) + OpenCommandTail, false))
        return false;
    const DefaultApplication desktop =
        CurrentDefaultApplication(DesktopPlaces::FromEnvironment().ConfigHome);
    if (desktop == DefaultApplication::Other || desktop == DefaultApplication::Unreadable)
        return false;
    const std::string owner = DefaultText(extension);
    return platform::TrimView(owner).empty() || NamesDocumentType(owner);
}

} // namespace

CleanupAction ParseCleanupArguments(const std::vector<std::string>& Arguments) {
    auto holds = [&Arguments](const char* name) {
        for (const std::string& argument : Arguments) {
            if (platform::SameKey(argument, name))
                return true;
        }
        return false;
    };
    if (holds("/install"))
        return holds("/overwrite") ? CleanupAction::InstallOverwrite : CleanupAction::Install;
    return holds("/uninstall") ? CleanupAction::Uninstall : CleanupAction::ShowMessage;
}

std::string ShortPathUpper(const std::string&, const std::string& Fallback) {
    return Fallback;
}

Cleanup::Cleanup(std::string ProgramFolder, std::string CacheFolder)
    : mProgramFolder(std::move(ProgramFolder)), mCacheFolder(std::move(CacheFolder)) {}

DesktopOutcome Cleanup::Install(bool Overwrite) {
    const std::string longPath =
        QvFileSystem::FileSystemFunctions::ABack(mProgramFolder) + "QvSumvale";
    const std::string exe = platform::QuotePath(ShortPathUpper(longPath, longPath));
    const std::string documentKey = std::string(ClassesRoot) + Md5DocumentType;
    // Every row is written whatever became of the others.
    bool done = WriteDefaultValue(documentKey + "\\DefaultIcon", exe + ",0");
    done = WriteDefaultValue(documentKey + "\\Shell\\Open", "Open") && done;
    done = WriteDefaultValue(documentKey + OpenCommandTail, exe + " \"%1\"") && done;
    done = RegisterContextMenus() && done;
    RegisterContextLibrary(true);
    if (auto extension = OpenRegistryKey(ExtensionKey, true)) {
        if (TakesFileTypeOver(*extension, Overwrite)) {
            done = DeleteIfPresent(std::string(ExtensionKey) + OpenCommandTail) && done;
            done = DeleteIfPresent(std::string(ExtensionKey) + "\\Shell\\Open") && done;
            done = WriteDefaultValue(*extension, Md5DocumentType) && done;
        }
    } else {
        done = false;
    }
    DesktopOutcome outcome = SyncDesktopFiles(mProgramFolder, Overwrite);
    outcome.Done = outcome.Done && done;
    return outcome;
}

void Cleanup::Uninstall() {
    if (auto root = OpenRegistryKey("HKEY_CLASSES_ROOT", false)) {
        for (const char* tail :
             {"\\DefaultIcon", "\\Shell\\Open\\Command", "\\Shell\\Open", "\\Shell", ""})
            root->DeleteKey(Variant(std::string(Md5DocumentType) + tail));
    }
    if (auto extension = OpenRegistryKey(ExtensionKey, false)) {
        if (NamesDocumentType(DefaultText(*extension))) {
            extension->SetValue(Variant::Missing(), Variant::Missing(), Variant(""));
            extension->DeleteValueName();
        }
    }
    RemoveContextMenus();
    RegisterContextLibrary(false);
    // The desktop's files go with the registrations, before the settings key that keeps the
    // record of the folders made for them.
    SyncDesktopFiles(mProgramFolder);
    DeleteRegistryKey("HKEY_CURRENT_USER\\Software\\Quorvane\\Sumvale\\CurrentVersion");
    DeleteRegistryKey("HKEY_CURRENT_USER\\Software\\Quorvane\\Sumvale");
    DeleteIfEmpty("HKEY_CURRENT_USER\\Software\\Quorvane");
    ClearCache();
}

void Cleanup::ClearCache() {
    const CacheListsResult lists = DeleteCacheLists(mCacheFolder);
    if (lists == CacheListsResult::ReadFailed)
        return;
    // Goes only when empty; a link that replaced the folder is not a folder and stays.
    ::rmdir(mCacheFolder.c_str());
    DeleteRegistryKey("HKEY_LOCAL_MACHINE\\Software\\Quorvane\\Sumvale\\CurrentVersion");
    DeleteRegistryKey("HKEY_LOCAL_MACHINE\\Software\\Quorvane\\Sumvale");
    DeleteIfEmpty("HKEY_LOCAL_MACHINE\\Software\\Quorvane");
}

void Cleanup::DeleteRegistryKey(const std::string& Path) {
    if (auto key = OpenRegistryKey(Path, false))
        key->DeleteKey();
}

// As an installer has a self-registering library register its class: a library that is not
// there is passed over.
void Cleanup::RegisterContextLibrary(bool Register) const {
    void* library = dlopen((mProgramFolder + ContextLibrary).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return;
    auto call = reinterpret_cast<platform::shellext::DllRegisterServerFunction>(
        dlsym(library, Register ? platform::shellext::DllRegisterServerName
                                : platform::shellext::DllUnregisterServerName));
    if (call)
        call();
    dlclose(library);
}

} // namespace Sumvale
