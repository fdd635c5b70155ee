// The storyboard list: item controls stacked one below the other beside a vertical scroll bar,
// inside a border in one of six edge styles. Only adding items does anything yet: laying the
// items out again, scrolling, removing and the item height have no effect on them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interface/StoryboardItem.h"
#include "interface/StoryboardItemControl.h"
#include "interface/StoryboardItems.h"
#include "interface/StoryboardWindow.h"
#include "platform/core/Event.h"
#include "platform/core/Variant.h"

class QScrollBar;

namespace QvInterface {

class Storyboard : public StoryboardWindow {
public:
    static constexpr std::int32_t DISPID_ForeColor = -513;
    static constexpr std::int32_t DISPID_BackColor = -501;
    static constexpr std::int32_t DISPID_BorderStyle = -504;
    static constexpr std::int32_t DISPID_ItemHeight = 0x68030000;

    explicit Storyboard(QWidget* parent = nullptr);

    platform::ui::OLE_COLOR ForeColor() const { return mForeColor; }
    void SetForeColor(platform::ui::OLE_COLOR value);
    platform::ui::OLE_COLOR BackColor() const { return WindowBackColor(); }
    void SetBackColor(platform::ui::OLE_COLOR value);
    QvStoryboardItemBorderStyleConstants BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(QvStoryboardItemBorderStyleConstants value);
    const std::shared_ptr<StoryboardItems>& Items() const { return mItems; }
    float ItemWidth() const { return mItemWidth; }
    float ItemHeight() const { return mItemHeight; }
    void SetItemHeight(float NewItemHeight);

    // Click and DblClick: the free surface, not an item.
    platform::Event<StoryboardItem*> ItemClick;
    platform::Event<StoryboardItem*> ItemDblClick;
    // The mouse moved onto another item: the new one, and the one before (none the first time).
    platform::Event<StoryboardItem*, StoryboardItem*> ItemEnter;

    // --- Inside the library ---
    // Creates and shows a new item below the last one; the key is not used.
    StoryboardItem* AddItemControl(const std::string& Key);
    // Does nothing yet.
    void RemoveItem(const platform::Variant& Index);

    // Constituent controls: the item set (element 0 is the hidden template) and the scroll bar.
    ctlStoryboardItem* stybdiItems(std::size_t index) const { return mElements.at(index); }
    QScrollBar* vsbScroll() const { return mScroll; }

    void InitNew() override;
    void Load(const platform::ui::PropertyBag& bag) override;
    void Save(platform::ui::PropertyBag& bag) const override;

protected:
    void Paint() override { DrawBorder(false); }
    void Resized() override;

private:
    void DrawBorder(bool ClearFirst);
    ctlStoryboardItem* CreateElement(std::int32_t index);
    void ItemMouseMove(ctlStoryboardItem* item);

    platform::ui::OLE_COLOR mForeColor = 0x80000012;
    QvStoryboardItemBorderStyleConstants mBorderStyle = qvhsStoryboardItemBorderStyleSlimSunken;
    std::shared_ptr<StoryboardItems> mItems;
    float mItemHeight = 0;
    float mItemWidth = 0;
    std::vector<bool> mItemSlots; // slot n at [n - 1]
    std::int32_t mItemCount = 0;
    StoryboardItem* mLastItem = nullptr;
    std::vector<ctlStoryboardItem*> mElements; // children of this window
    QScrollBar* mScroll = nullptr;
};

} // namespace QvInterface
