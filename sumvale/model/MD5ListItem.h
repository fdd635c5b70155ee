// One entry of a checksum list: the listed name, the checksum text as read, and the size that
// the combine run fills in.
#pragma once

#include <cstdint>
#include <string>

namespace Sumvale {

class MD5ListItem {
public:
    const std::string& Name() const { return mName; }
    void SetName(const std::string& Value) { mName = Value; }
    const std::string& MD5() const { return mMD5; }
    void SetMD5(const std::string& Value) { mMD5 = Value; }
    std::int64_t Size() const { return mSize; }
    void SetSize(std::int64_t Value) { mSize = Value; }

private:
    std::string mName;
    std::string mMD5;
    std::int64_t mSize = 0;
};

} // namespace Sumvale
