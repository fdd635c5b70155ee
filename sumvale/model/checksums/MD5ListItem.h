// One entry of a checksum list: the listed name, the checksum text as read, and the size that
// the combine run fills in. The list keeps its entries compactly and hands each out as this
// small handle, which reads and changes the entry in the list: "->" works on it as it did on
// the list's shared items. A handle is good until the list is changed by Remove, Clear or
// OpenFile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Sumvale {

class MD5ListItems;

class MD5ListItem {
public:
    std::string Name() const;
    void SetName(const std::string& Value) const;
    std::string MD5() const;
    void SetMD5(const std::string& Value) const;
    std::int64_t Size() const;
    void SetSize(std::int64_t Value) const;

    const MD5ListItem* operator->() const { return this; }

private:
    friend class MD5ListItems;
    MD5ListItem(const MD5ListItems& List, std::size_t Position)
        : mList(&List), mPosition(Position) {}

    const MD5ListItems* mList;
    std::size_t mPosition;
};

} // namespace Sumvale
