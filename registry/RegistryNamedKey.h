// One named key: a name that stands for a root handle and a path below it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Variant.h"
#include "registry/RegistryConstants.h"

namespace QvRegistry {

class RegistryNamedKey : public platform::Object {
public:
    const std::string& Name() const { return mName; }
    // Refuses an empty name, one with a backslash, and one another entry of the thread's table
    // has without regard to case.
    void SetName(const std::string& value);
    const std::string& SubKey() const { return mSubKey; }
    void SetSubKey(const std::string& value) { mSubKey = value; }
    std::uint32_t Handle() const { return mHandle; }
    void SetHandle(std::uint32_t value) { mHandle = value; }
    // Takes the handle and path that a key path names; the name stays.
    void SetNamedKey(const std::string& value);

private:
    friend class RegistryNamedKeys; // entries are made only by their list
    RegistryNamedKey() = default;

    std::string mName;
    std::string mSubKey;
    std::uint32_t mHandle = qvregCurrentUser;
};

} // namespace QvRegistry
