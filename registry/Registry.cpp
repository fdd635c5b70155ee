/*
 * Wraps one open registry key, local or remote, with its values, subkeys and cached lists of
 * names. OpenKey or OpenNamedKey must succeed first; most other methods begin with RequireOpen,
 * and Close returns the object to its empty state. Failures of the registry go through
 * ReportError, which stores the number in mError and throws only if RaiseRuntime() is set, so each
 * method also returns a fallback value. Wrong arguments go through RaiseMisuse instead, whatever
 * that setting is. Values are sorted by KindOf, written by Encode and read back by ReadValue.
 */
#include "registry/Registry.h"

#include <optional>
#include <utility>

#include "platform/core/ComError.h"
#include "platform/registry/RegistryStore.h"
#include "registry/BinaryData.h"
#include "registry/RegistryErrors.h"
#include "registry/RegistryFunctions.h"
#include "registry/RegistryModule.h"

namespace QvRegistry {

namespace reg = platform::reg;
using platform::Variant;

namespace {

constexpr const char* Source = "Registry";
constexpr std::uint32_t NameBufferSize = 501; // 500 characters and the NUL

// The kinds a value or a default may take; None is an omitted default.
enum class Kind { None, Text, Number, Binary };

// An optional text argument: omitted is "", any other kind than text is refused.
std::string TextArgument(const Variant& argument) {
    if (argument.IsMissing())
        return {};
    if (!argument.IsText())
        RaiseMisuse(Misuse::InvalidDataType, Source);
    return argument.ToString();
}

// Only a text, a 32-bit integer and a BinaryData are values; an omitted one is None.
Kind KindOf(const Variant& value) {
    if (value.IsMissing())
        return Kind::None;
    if (value.IsText())
        return Kind::Text;
    if (value.Type() == platform::VariantType::Long)
        return Kind::Number;
    if (value.IsObject() && value.ToObjectAs<BinaryData>())
        return Kind::Binary;
    RaiseMisuse(Misuse::InvalidDataType, Source);
}

// What a value of a known kind carries, as text: equal values give equal texts.
std::string DataOf(const Variant& value, Kind kind) {
    // KindOf gives Binary only for a BinaryData object, so its text is present here.
    return kind == Kind::Binary ? *BinaryDataText(value) : value.ToString();
}

// The stored type and bytes of a value: text with its NUL, a number as four little-endian
// bytes, binary data as it is.
std::pair<std::uint32_t, std::string> Encode(const Variant& value, Kind kind) {
    if (kind == Kind::Text)
        return {reg::REG_SZ, value.ToString() + '\0'};
    if (kind == Kind::Binary)
        return {reg::REG_BINARY, DataOf(value, kind)};
    // The unsigned form makes the shifts well defined for negative numbers too. 258 is 0x102 and
    // gives the bytes 02 01 00 00; -1 gives four times FF.
    auto number = static_cast<std::uint32_t>(value.ToLong());
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return {reg::REG_DWORD, bytes};
}

// Reverses the byte order of Encode. It reads four bytes unchecked, so the caller must have
// checked the size.
std::int32_t DecodeNumber(const std::string& bytes) {
    std::uint32_t number = 0;
    // Going through unsigned char matters: a negative char such as FF would be sign-extended and
    // set the higher bytes as well.
    for (int i = 0; i < 4; ++i)
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return static_cast<std::int32_t>(number);
}

// An omitted default lets each of the three types through; a given one lets only its own type
// through.
bool Accepts(Kind defaultKind, Kind stored) {
    return defaultKind == Kind::None || defaultKind == stored;
}

// Reads a value of one of the three types when the default's kind allows it; nothing for a
// missing value, another type, data of the wrong shape or a failed read.
std::optional<Variant> ReadValue(std::uint32_t key, const std::string& name, Kind defaultKind) {
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // The first call passes no buffer and only asks for type and size; the second fetches the
    // data.
    if (reg::RegQueryValueEx(key, name.c_str(), &type, nullptr, &size) != reg::ERROR_SUCCESS)
        return std::nullopt;
    bool wanted = (type == reg::REG_SZ && Accepts(defaultKind, Kind::Text)) ||
                  (type == reg::REG_BINARY && Accepts(defaultKind, Kind::Binary)) ||
                  (type == reg::REG_DWORD && Accepts(defaultKind, Kind::Number));
    if (!wanted)
        return std::nullopt;
    std::string data(size, '\0');
    std::uint32_t readType = 0;
    // The type is asked for again, because the value may have been replaced between the two calls;
    // a different type counts as a failed read.
    if (reg::RegQueryValueEx(key, name.c_str(), &readType,
                             reinterpret_cast<std::uint8_t*>(data.data()),
                             &size) != reg::ERROR_SUCCESS ||
        readType != type)
        return std::nullopt;
    data.resize(size); // another process may have shortened the value since it was measured
    if (type == reg::REG_DWORD)
        return size == 4 ? std::optional(Variant(DecodeNumber(data))) : std::nullopt;
    if (type == reg::REG_BINARY) {
        RegistryFunctions functions;
        return Variant(functions.CBinaryData(Variant(std::move(data))));
    }
    // Only a terminating NUL is dropped: text stored without one keeps its last character.
    if (!data.empty() && data.back() == '\0')
        data.pop_back();
    return Variant(std::move(data));
}

} // namespace

Registry::Registry() : mError(new RegistryError()) {}

// Calls Close directly rather than CloseKey, whose check could report an error and throw from a
// destructor.
Registry::~Registry() {
    if (mOpen)
        Close();
}

// The new key is opened before the old one is closed, so a failed call leaves the object on the
// key it had. Arguments are checked first, before there is a handle that an error could leave
// open.
bool Registry::OpenKey(std::uint32_t Handle, const std::string& SubKey, bool Create,
                       const Variant& Remote, const Variant& Security) {
    std::string machine = TextArgument(Remote);
    if (!Security.IsMissing())
        RaiseMisuse(Misuse::ReservedArgument, Source);
    std::uint32_t remoteRoot = 0;
    if (!Remote.IsMissing() &&
        reg::RegConnectRegistry(machine.c_str(), Handle, &remoteRoot) != reg::ERROR_SUCCESS) {
        ReportError(qvregErrorKeyCouldNotBeOpened);
        return false;
    }
    std::uint32_t root = Remote.IsMissing() ? Handle : remoteRoot;
    std::uint32_t key = 0;
    reg::LONG rc = Create ? reg::RegCreateKeyEx(root, SubKey.c_str(), &key)
                          : reg::RegOpenKeyEx(root, SubKey.c_str(), &key);
    if (rc != reg::ERROR_SUCCESS) {
        // Must come before ReportError, which may throw and would leave the remote root open.
        if (remoteRoot)
            reg::RegCloseKey(remoteRoot);
        ReportError(qvregErrorKeyCouldNotBeOpened); // a failed create too
        return false;
    }
    if (mOpen)
        Close();
    mKey = key;
    mRemoteRoot = remoteRoot;
    // This is the root as the caller passed it, also for a remote key; the connected root is kept
    // in mRemoteRoot.
    mBaseRoot = Handle;
    mSubKey = SubKey;
    mRemote = !Remote.IsMissing();
    mOpen = true;
    return true;
}

bool Registry::OpenNamedKey(const std::string& NamedKey, bool Create, const Variant& Remote,
                            const Variant& Security) {
    std::string machine = TextArgument(Remote);
    if (!Security.IsMissing())
        RaiseMisuse(Misuse::ReservedArgument, Source);
    RegistryFunctions functions; // the thread's table exists for the lookup
    auto target = ResolveKeyPath(NamedKey);
    if (!target) {
        ReportError(qvregErrorNamedKeyNotFound);
        return false;
    }
    // An omitted Remote has to stay omitted: TextArgument turned it into an empty text, which
    // OpenKey would take as a machine to connect to. Security was refused above if given, so it is
    // not passed on.
    return OpenKey(target->Handle, target->SubKey, Create,
                   Remote.IsMissing() ? Variant::Missing() : Variant(machine));
}

void Registry::CloseKey() {
    if (RequireOpen())
        Close();
}

bool Registry::FlushKey() {
    if (!RequireOpen())
        return false;
    if (reg::RegFlushKey(mKey) == reg::ERROR_SUCCESS)
        return true;
    ReportError(qvregErrorKeyCouldNotBeFlushed);
    return false;
}

// With AllowDefaults() a closed key, a missing value or one of another type leads to the default
// without an error. If the value holds the text "5" and the default is the number 7, the result is
// 7. Without AllowDefaults() the same cases report an error and return an empty Variant.
Variant Registry::Value(const Variant& Name, const Variant& Default) {
    if (!mError->AllowDefaults() && !RequireOpen())
        return Variant();
    std::string name = TextArgument(Name);
    Kind defaultKind = KindOf(Default);
    if (mOpen)
        if (auto value = ReadValue(mKey, name, defaultKind))
            return *value;
    if (!mError->AllowDefaults()) {
        ReportError(qvregErrorValueCouldNotBeRetrieved);
        return Variant();
    }
    // Null tells "not found and no default given" apart from the empty Variant returned after an
    // error.
    if (defaultKind == Kind::None)
        return Variant::Null();
    if (defaultKind == Kind::Binary) // a copy: the caller's object stays its own
        return Variant(std::make_shared<BinaryData>(DataOf(Default, defaultKind)));
    return Default;
}

void Registry::SetValue(const Variant& Name, const Variant& Default, const Variant& NewValue) {
    if (!RequireOpen())
        return;
    std::string name = TextArgument(Name);
    Kind kind = KindOf(NewValue);
    if (kind == Kind::None)
        RaiseMisuse(Misuse::InvalidDataType, Source);
    if (!Default.IsMissing()) {
        // The kinds must match before the data is compared, because DataOf gives text: the number
        // 5 and the text "5" would look equal.
        if (KindOf(Default) != kind)
            RaiseMisuse(Misuse::DefaultTypeMismatch, Source);
        // Setting 5 with a default of 5 removes the stored value; a later read with the same
        // default and AllowDefaults() still gives 5.
        if (DataOf(Default, kind) == DataOf(NewValue, kind)) {
            // The default needs no storing. A value that is not there is no failure; any
            // other failure to remove the old one is this write's failure.
            reg::LONG rc = reg::RegDeleteValue(mKey, name.c_str());
            if (rc != reg::ERROR_SUCCESS && rc != reg::ERROR_FILE_NOT_FOUND)
                ReportError(qvregErrorValueCouldNotBeSaved);
            return;
        }
    }
    auto [type, data] = Encode(NewValue, kind);
    if (reg::RegSetValueEx(mKey, name.c_str(), type,
                           reinterpret_cast<const std::uint8_t*>(data.data()),
                           static_cast<std::uint32_t>(data.size())) != reg::ERROR_SUCCESS)
        ReportError(qvregErrorValueCouldNotBeSaved);
}

QvRegistryValueTypeConstants Registry::ValueType(const Variant& Name) {
    if (!RequireOpen())
        return qvregValueEmpty;
    std::string name = TextArgument(Name);
    std::uint32_t type = 0;
    // Only the type is asked for, so neither buffer nor size is passed. A missing value gives
    // qvregValueEmpty, while an existing one of another type gives qvregValueUnknown.
    if (reg::RegQueryValueEx(mKey, name.c_str(), &type, nullptr, nullptr) != reg::ERROR_SUCCESS)
        return qvregValueEmpty;
    switch (type) {
    case reg::REG_SZ:
        return qvregValueString;
    case reg::REG_DWORD:
        return qvregValueLong;
    case reg::REG_BINARY:
        return qvregValueBinary;
    default:
        return qvregValueUnknown;
    }
}

std::uint32_t Registry::hRemoteKey() {
    // This also covers a closed key, because Close resets mRemote.
    if (!mRemote) { // a local key has no remote root
        ReportError(qvregErrorKeyNotOpen);
        return 0;
    }
    return mRemoteRoot;
}

std::uint32_t Registry::hBaseKey() {
    return RequireOpen() ? mBaseRoot : 0;
}

std::uint32_t Registry::hKey() {
    return RequireOpen() ? mKey : 0;
}

std::string Registry::SubKey() {
    return RequireOpen() ? mSubKey : std::string();
}

bool Registry::IsRemote() {
    return RequireOpen() && mRemote;
}

// Unlike SetValue with a default, this treats a value that is not there as a failure.
bool Registry::DeleteValueName(const Variant& Name) {
    if (!RequireOpen())
        return false;
    std::string name = TextArgument(Name);
    if (reg::RegDeleteValue(mKey, name.c_str()) == reg::ERROR_SUCCESS)
        return true;
    ReportError(qvregErrorValueCouldNotBeDeleted);
    return false;
}

bool Registry::DeleteKey(const Variant& Key) {
    if (!RequireOpen())
        return false;
    if (Key.IsMissing()) {
        // Without an argument the open key itself is deleted, which needs its path from the root
        // it was opened under. The handle then refers to a deleted key, so the object closes.
        if (reg::RegDeleteKey(mRemote ? mRemoteRoot : mBaseRoot, mSubKey.c_str()) ==
            reg::ERROR_SUCCESS) {
            Close();
            return true;
        }
    } else {
        // A given name is relative to the open key, which stays open.
        std::string key = TextArgument(Key);
        if (reg::RegDeleteKey(mKey, key.c_str()) == reg::ERROR_SUCCESS)
            return true;
    }
    ReportError(qvregErrorKeyCouldNotBeDeleted);
    return false;
}

// The list is passed by reference, so ListItem sees the names that EnsureLists may only now fill
// in.
std::string Registry::ListKeys(std::int32_t Index) {
    return ListItem(mKeyNames, Index);
}

std::string Registry::ListValueNames(std::int32_t Index) {
    return ListItem(mValueNames, Index);
}

std::int32_t Registry::ListKeyCount() {
    return ListCount(mKeyNames);
}

std::int32_t Registry::ListValueNameCount() {
    return ListCount(mValueNames);
}

void Registry::Refresh() {
    if (!RequireOpen())
        return; // nothing to list: the lists stay as they are, not built
    mKeyNames.clear();
    mValueNames.clear();
    char name[NameBufferSize];
    reg::LONG keysEnd = reg::ERROR_SUCCESS;
    for (std::uint32_t i = 0; keysEnd == reg::ERROR_SUCCESS; ++i) {
        // Reset for each call, because the call replaces it with the length of the name it found.
        std::uint32_t size = NameBufferSize;
        keysEnd = reg::RegEnumKeyEx(mKey, i, name, &size);
        if (keysEnd == reg::ERROR_SUCCESS)
            mKeyNames.push_back(TrimAtNull(std::string(name, size)));
    }
    reg::LONG valuesEnd = reg::ERROR_SUCCESS;
    for (std::uint32_t i = 0; valuesEnd == reg::ERROR_SUCCESS; ++i) {
        std::uint32_t size = NameBufferSize;
        valuesEnd = reg::RegEnumValue(mKey, i, name, &size);
        if (valuesEnd == reg::ERROR_SUCCESS)
            mValueNames.push_back(TrimAtNull(std::string(name, size)));
    }
    // Set before the error is reported, which may throw. After a failed listing the names found so
    // far are kept, and EnsureLists does not try again by itself.
    mListsBuilt = true;
    // Running out of items is the normal end of both loops; another code means that a list is
    // incomplete.
    if (keysEnd != reg::ERROR_NO_MORE_ITEMS || valuesEnd != reg::ERROR_NO_MORE_ITEMS)
        ReportError(qvregErrorListingFailed);
}

// The number is stored before the throw, so it can be read either way. If nothing is thrown the
// caller goes on and must return its own fallback.
void Registry::ReportError(QvRegistyErrorConstants number) {
    mError->SetNumber(number);
    if (mError->RaiseRuntime())
        throw platform::ComError(static_cast<std::uint32_t>(number), Source, mError->Description());
}

bool Registry::RequireOpen() {
    if (!mOpen)
        ReportError(qvregErrorKeyNotOpen);
    return mOpen;
}

// Expects an open key; callers check mOpen first. mRemote has to be tested before it is reset,
// since only a connected root belongs to this object. mBaseRoot came from the caller and is not
// closed.
void Registry::Close() {
    if (mRemote)
        reg::RegCloseKey(mRemoteRoot);
    reg::RegCloseKey(mKey);
    mRemote = false;
    mKey = mBaseRoot = mRemoteRoot = 0;
    mSubKey.clear();
    mKeyNames.clear();
    mValueNames.clear();
    mListsBuilt = false;
    mOpen = false;
}

// The lists are built on first use and then kept: later changes to the key show only after Refresh
// or after opening a key again.
void Registry::EnsureLists() {
    if (!mListsBuilt)
        Refresh();
}

std::int32_t Registry::ListCount(const std::vector<std::string>& names) {
    if (!RequireOpen())
        return 0;
    EnsureLists();
    return static_cast<std::int32_t>(names.size());
}

std::string Registry::ListItem(const std::vector<std::string>& names, std::int32_t index) {
    if (!RequireOpen())
        return {};
    EnsureLists();
    // Positions count from 1: with three names 1 to 3 are valid, and 3 reads names[2]. An empty
    // list refuses every index.
    if (index < 1 || index > static_cast<std::int32_t>(names.size()))
        RaiseMisuse(Misuse::IndexOutOfBounds, Source);
    return names[static_cast<std::size_t>(index - 1)];
}

} // namespace QvRegistry
