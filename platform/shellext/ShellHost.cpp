/*
 * Plays the shell for one menu choice: looks up class ids in the registry, loads a library per
 * class and lets its object add items to a shared menu. Handlers are tried one after another, and
 * the first to offer the chosen text is invoked, which ends the search. A running next id keeps
 * their command ranges apart. A handler that cannot be loaded or reports failure is passed over,
 * so it does not keep later ones from their turn.
 */
#include "platform/shellext/ShellHost.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/registry/RegistryStore.h"
#include "platform/shellext/ShellExtension.h"

namespace platform::shellext {

namespace {

constexpr std::uint32_t FirstCommandId = 1;
// Staying within 16 bits lets any command offset fit MakeIntResource.
constexpr std::uint32_t LastCommandId = 0x7FFF;

// Closes a key handle on every path out of a routine.
struct KeyHandle {
    // Not copyable, because two holders of one key would close it twice. A holder is meant for one
    // opening: another would overwrite the key without closing it.
    reg::HKEY Key = 0;
    KeyHandle() = default;
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    ~KeyHandle() {
        if (Key)
            reg::RegCloseKey(Key);
    }
    bool Open(const std::string& path) {
        return reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, path.c_str(), &Key) == reg::ERROR_SUCCESS;
    }
};

// The key's default value as text: a REG_SZ without its NUL, else empty.
std::string DefaultText(reg::HKEY key) {
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // The first query passes no buffer and learns just type and size; the second reads into a
    // buffer of that size.
    if (reg::RegQueryValueEx(key, "", &type, nullptr, &size) != reg::ERROR_SUCCESS ||
        type != reg::REG_SZ || size == 0)
        return {};
    std::string value(size, '\0');
    if (reg::RegQueryValueEx(key, "", nullptr, reinterpret_cast<std::uint8_t*>(value.data()),
                             &size) != reg::ERROR_SUCCESS)
        return {};
    // Cuts at the first NUL: 4 bytes "abc\0" become "abc". Without a NUL, find gives npos and the
    // minimum keeps the whole size.
    value.resize(std::min<std::size_t>(size, value.find('\0')));
    return value;
}

std::vector<std::string> SubkeyNames(reg::HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (std::uint32_t index = 0;; ++index) {
        // The call takes the buffer's capacity and returns the name's length in the same variable,
        // so it is set anew on each turn.
        std::uint32_t size = sizeof name;
        const reg::LONG result = reg::RegEnumKeyEx(key, index, name, &size);
        if (result == reg::ERROR_MORE_DATA)
            continue; // no registered name is that long
        if (result != reg::ERROR_SUCCESS)
            break;
        names.emplace_back(name, size);
    }
    return names;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as one; a path that cannot be
    // examined counts as a file.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One handler object with its library: the object goes before the library is unloaded.
class LoadedHandler {
public:
    LoadedHandler(const LoadedHandler&) = delete;
    LoadedHandler& operator=(const LoadedHandler&) = delete;
    ~LoadedHandler() {
        // The object's destructor is code inside the library, so unloading first would leave the
        // delete jumping into unmapped memory.
        delete mObject;
        if (mLibrary)
            dlclose(mLibrary);
    }

    static std::unique_ptr<LoadedHandler> Load(const std::string& classId) {
        const std::string library = InprocServer(classId);
        if (library.empty())
            return nullptr;
        // From here on, an early return destroys the handler, which closes whatever was opened so
        // far.
        std::unique_ptr<LoadedHandler> handler(new LoadedHandler);
        // RTLD_NOW makes a library with unresolved functions fail here and not in the middle of a
        // later call; RTLD_LOCAL keeps the equally named exports of different handlers apart.
        handler->mLibrary = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handler->mLibrary)
            return nullptr;
        auto create = reinterpret_cast<DllGetClassObjectFunction>(
            dlsym(handler->mLibrary, DllGetClassObjectName));
        if (!create || !Succeeded(create(classId.c_str(), &handler->mObject)) || !handler->mObject)
            return nullptr;
        return handler;
    }

    IShellExtension& Object() { return *mObject; }

private:
    LoadedHandler() = default;
    void* mLibrary = nullptr;
    IShellExtension* mObject = nullptr;
};

// Lets one handler fill the menu; true when it offered the chosen item and was invoked.
bool OfferAndInvoke(IShellExtension& handler, const MenuChoice& choice, Menu& menu,
                    std::uint32_t& nextId) {
    // Lives until this function returns, so the handler may use the pointer it gets during these
    // calls but not afterwards.
    DataObject selection(choice.Paths);
    if (!Succeeded(handler.Initialize(nullptr, &selection, 0)))
        return false;
    const std::uint32_t first = nextId;
    const HRESULT added = handler.QueryContextMenu(
        &menu, static_cast<std::uint32_t>(menu.Items().size()), first, LastCommandId, CMF_NORMAL);
    if (!Succeeded(added))
        return false;
    // A handler that starts at 1 and reports 3 ids owns 1 to 3, and the next one starts at 4. The
    // ids stay used even when no text matches.
    nextId = first + ResultCode(added);
    for (const MenuItem& item : menu.Items()) {
        // The id range leaves out items of earlier handlers, which this one could not carry out.
        if (item.Id >= first && item.Id < nextId && item.Text == choice.ItemText) {
            CMINVOKECOMMANDINFO info;
            // The handler expects an offset into its own range: with first at 4, item 6 is sent as
            // 2.
            info.lpVerb = MakeIntResource(static_cast<std::uint16_t>(item.Id - first));
            info.lpDirectory = choice.Folder.c_str();
            // The result is not looked at, so true means that the call was made, not that the
            // command succeeded.
            handler.InvokeCommand(&info);
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> RegisteredHandlers(bool folders) {
    KeyHandle handlers;
    if (!handlers.Open(std::string(folders ? "Folder" : "*") + "\\ShellEx\\ContextMenuHandlers"))
        return {};
    std::vector<std::string> classIds;
    for (const std::string& name : SubkeyNames(handlers.Key)) {
        KeyHandle entry;
        if (reg::RegOpenKeyEx(handlers.Key, name.c_str(), &entry.Key) != reg::ERROR_SUCCESS)
            continue;
        std::string classId = DefaultText(entry.Key);
        if (classId.empty())
            classId = name;
        // A linear search keeps the order of the keys, which decides who is offered the menu
        // first.
        if (std::find(classIds.begin(), classIds.end(), classId) == classIds.end())
            classIds.push_back(classId);
    }
    return classIds;
}

std::string InprocServer(const std::string& classId) {
    KeyHandle server;
    // A backslash would make the id span several key levels and lead to some other key, so such an
    // id counts as unregistered.
    if (classId.find('\\') != std::string::npos ||
        !server.Open("CLSID\\" + classId + "\\InprocServer32"))
        return {};
    return DefaultText(server.Key);
}

MenuOutcome RunContextMenu(const MenuChoice& choice) {
    if (choice.Paths.empty())
        return MenuOutcome::NoSelection;
    Menu menu;
    std::uint32_t nextId = FirstCommandId;
    for (const std::string& classId : RegisteredHandlers(IsFolder(choice.Paths.front()))) {
        // The handler lives for one turn, so its library is closed before the next is loaded,
        // while the menu and the next id carry over.
        auto handler = LoadedHandler::Load(classId);
        if (handler && OfferAndInvoke(handler->Object(), choice, menu, nextId))
            return MenuOutcome::Invoked;
    }
    return MenuOutcome::NotOffered;
}

} // namespace platform::shellext
