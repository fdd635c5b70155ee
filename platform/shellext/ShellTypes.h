// The plain types and numbers that a shell and its context-menu handlers exchange: result codes,
// menu and query flags, the clipboard format of a file selection and the invoke-command record.
#pragma once

#include <cstdint>

namespace platform::shellext {

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);

inline constexpr bool Succeeded(HRESULT result) {
    return result >= 0;
}

// A success result whose code part carries a count (QueryContextMenu's ids used).
inline constexpr HRESULT SuccessWithCode(std::uint16_t code) {
    return static_cast<HRESULT>(code);
}

inline constexpr std::uint16_t ResultCode(HRESULT result) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(result) & 0xFFFFu);
}

// QueryContextMenu flags.
inline constexpr std::uint32_t CMF_NORMAL = 0x0;
inline constexpr std::uint32_t CMF_DEFAULTONLY = 0x1;
inline constexpr std::uint32_t CMF_VERBSONLY = 0x2;
inline constexpr std::uint32_t CMF_EXPLORE = 0x4;
inline constexpr std::uint32_t CMF_NOVERBS = 0x8;

// GetCommandString request kinds: the A forms in the system code page, the W forms in UTF-16.
inline constexpr std::uint32_t GCS_VERBA = 0;
inline constexpr std::uint32_t GCS_HELPTEXTA = 1;
inline constexpr std::uint32_t GCS_VALIDATEA = 2;
inline constexpr std::uint32_t GCS_VERBW = 4;
inline constexpr std::uint32_t GCS_HELPTEXTW = 5;
inline constexpr std::uint32_t GCS_VALIDATEW = 6;

// Menu insertion flags.
inline constexpr std::uint32_t MF_STRING = 0x0;
inline constexpr std::uint32_t MF_BYCOMMAND = 0x0;
inline constexpr std::uint32_t MF_USECHECKBITMAPS = 0x200;
inline constexpr std::uint32_t MF_BYPOSITION = 0x400;
inline constexpr std::uint32_t MF_SEPARATOR = 0x800;

// The selection as the shell hands it over: a list of dropped files in global memory.
inline constexpr std::uint16_t CF_HDROP = 15;
inline constexpr std::uint32_t DVASPECT_CONTENT = 1;
inline constexpr std::uint32_t TYMED_HGLOBAL = 1;

// Window states a started program is asked for.
inline constexpr int SW_SHOWNORMAL = 1;

struct DropFiles;
using HDROP = DropFiles*;

struct FORMATETC {
    std::uint16_t cfFormat = 0;
    const void* ptd = nullptr;
    std::uint32_t dwAspect = 0;
    std::int32_t lindex = -1;
    std::uint32_t tymed = 0;
};

struct STGMEDIUM {
    std::uint32_t tymed = 0;
    HDROP hGlobal = nullptr;
};

// An item-id list names a folder in the shell's namespace; handlers here never look into one.
struct ITEMIDLIST;

// lpVerb is either a text or a command offset in its low 16 bits (MakeIntResource).
struct CMINVOKECOMMANDINFO {
    std::uint32_t cbSize = sizeof(CMINVOKECOMMANDINFO);
    std::uint32_t fMask = 0;
    void* hwnd = nullptr;
    const char* lpVerb = nullptr;
    const char* lpParameters = nullptr;
    const char* lpDirectory = nullptr;
    int nShow = SW_SHOWNORMAL;
    std::uint32_t dwHotKey = 0;
    void* hIcon = nullptr;
};

inline const char* MakeIntResource(std::uint16_t id) {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id));
}

// True when the pointer carries a number, not a text.
inline bool IsIntResource(const char* value) {
    return (reinterpret_cast<std::uintptr_t>(value) >> 16) == 0;
}

inline std::uint16_t IntResourceValue(const char* value) {
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(value));
}

} // namespace platform::shellext
