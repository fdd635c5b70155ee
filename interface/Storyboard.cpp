/*
 * Builds a list out of child windows: each added item is a new control filled from a hidden
 * template through a property bag, placed under the item before it, and wired so that its events
 * come out as the list's own with the item as argument. InitNew and Load set state through the
 * public setters, which also send the change notices. Slots and elements are numbered together:
 * slot n is flagged at n - 1, but its control sits at element n.
 */
#include "interface/Storyboard.h"

#include <QScrollBar>

#include "interface/Accessibility.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/ui/StdFont.h"
#include "platform/ui/Twips.h"

namespace QvInterface {

using platform::Variant;
using namespace platform::ui;

namespace {

constexpr const char* ClassName = "Storyboard";
constexpr float DefaultItemHeight = 1000;
constexpr std::int32_t MaxIndex = 32767; // element indices and the scroll range are 16-bit
constexpr int ItemMargin = 2;            // pixels between the border and the items

} // namespace

Storyboard::Storyboard(QWidget* parent)
    : StoryboardWindow(parent, OLEMISC_CONTROLBASE), mItems(std::make_shared<StoryboardItems>()) {
    InstallAccessibility();
    SetWindowBackColor(StoryboardDefaultBackColor);
    // Design places and sizes, in twips.
    SetSizeTwips(11160, 5820);

    auto* templateItem = new ctlStoryboardItem(this);
    templateItem->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(6135),
                              TwipsToPixels(1695));
    templateItem->hide();
    templateItem->SetFont(std::make_shared<StdFont>("MS Sans Serif", 8.25));
    templateItem->SetTitleFont(std::make_shared<StdFont>("MS Sans Serif", 8.25));
    // The template must go in first: CreateElement copies from the front element, and real items
    // are numbered from 1.
    mElements.push_back(templateItem);

    mScroll = new QScrollBar(Qt::Vertical, this);
    mScroll->setGeometry(TwipsToPixels(10680), TwipsToPixels(120), TwipsToPixels(255),
                         TwipsToPixels(5535));
}

void Storyboard::SetForeColor(OLE_COLOR value) {
    mForeColor = value;
    DrawBorder(true);
    PropertyChanged(DISPID_ForeColor, "ForeColor");
}

void Storyboard::SetBackColor(OLE_COLOR value) {
    // The colour is stored before drawing because DrawBorder clears with whatever BackColor()
    // returns.
    SetWindowBackColor(value);
    DrawBorder(true);
    PropertyChanged(DISPID_BackColor, "BackColor");
}

void Storyboard::SetBorderStyle(QvStoryboardItemBorderStyleConstants value) {
    // Checked before anything is stored, so a refused style leaves the current border in place and
    // sends no notice.
    CheckStoryboardBorderStyle(value, ClassName);
    mBorderStyle = value;
    DrawBorder(true);
    PropertyChanged(DISPID_BorderStyle, "BorderStyle");
}

void Storyboard::SetItemHeight(float NewItemHeight) {
    mItemHeight = NewItemHeight;
    PropertyChanged(DISPID_ItemHeight, "ItemHeight");
}

StoryboardItem* Storyboard::AddItemControl(const std::string&) {
    std::int32_t slot = 0;
    for (std::int32_t n = 1; n <= mItemCount; ++n) {
        if (!mItemSlots[n - 1]) {
            slot = n;
            break;
        }
    }
    if (slot == 0) {
        ++mItemCount;
        mItemSlots.resize(mItemCount, false);
        slot = mItemCount;
    }
    mItemSlots[slot - 1] = true;

    ctlStoryboardItem* item = CreateElement(slot);
    // Slot 1 has no predecessor, since element 0 is the template and takes up no room. The first
    // item sits at y = 2; if it is 113 pixels high, the second goes to 2 + 113 = 115.
    const ctlStoryboardItem* previous = slot == 1 ? nullptr : mElements.at(slot - 1);
    item->move(ItemMargin, previous ? previous->y() + previous->height() : ItemMargin);
    item->show();

    // The range runs from 1 to the item count, so three items give 1 to 3. Each added item also
    // puts the bar back to its first position.
    mScroll->setMinimum(1);
    mScroll->setValue(1);
    if (mItemCount > MaxIndex)
        platform::runtime::Raise(platform::runtime::Overflow, ClassName);
    mScroll->setMaximum(mItemCount);
    return item;
}

void Storyboard::RemoveItem(const Variant&) {}

// Refuses an index above 32767 before creating a control. The item stays hidden on return; the
// caller places it and then shows it.
ctlStoryboardItem* Storyboard::CreateElement(std::int32_t index) {
    if (index > MaxIndex)
        platform::runtime::Raise(platform::runtime::Overflow, ClassName);
    // A new element starts as a copy of the template's properties and size, hidden.
    const ctlStoryboardItem* templateItem = mElements.front();
    PropertyBag properties;
    templateItem->Save(properties);
    auto* item = new ctlStoryboardItem(this);
    item->hide();
    item->resize(templateItem->size());
    item->Load(properties);
    // Grows the vector so that the index is valid, filling any gap with null: index 1 takes it
    // from one element to two.
    if (mElements.size() <= static_cast<std::size_t>(index))
        mElements.resize(index + 1, nullptr);
    mElements[index] = item;

    item->Click.Connect([this, item] { ItemClick.Raise(item); });
    item->DblClick.Connect([this, item] { ItemDblClick.Raise(item); });
    // The handler drops the button, shift and position arguments; only which item the mouse is
    // over matters here.
    item->MouseMove.Connect(
        [this, item](std::int16_t, std::int16_t, float, float) { ItemMouseMove(item); });
    return item;
}

void Storyboard::ItemMouseMove(ctlStoryboardItem* item) {
    StoryboardItem* entered = item;
    if (entered == mLastItem)
        return;
    // Raised before mLastItem changes, so the handler receives both items: going from A to B
    // raises (B, A). Nothing resets mLastItem when the mouse leaves, so coming straight back to B
    // raises nothing.
    ItemEnter.Raise(entered, mLastItem);
    mLastItem = entered;
}

void Storyboard::InitNew() {
    SetForeColor(StoryboardDefaultForeColor);
    SetBackColor(StoryboardDefaultBackColor);
    SetBorderStyle(qvhsStoryboardItemBorderStyleSlimSunken);
    SetItemHeight(DefaultItemHeight);
}

void Storyboard::Load(const PropertyBag& bag) {
    SetForeColor(ReadColorProperty(bag, "ForeColor", StoryboardDefaultForeColor));
    SetBackColor(ReadColorProperty(bag, "BackColor", StoryboardDefaultBackColor));
    // A stored style outside 0 to 5 raises error 3 here, after both colours are applied and before
    // the item height is read.
    SetBorderStyle(static_cast<QvStoryboardItemBorderStyleConstants>(
        bag.ReadProperty("BorderStyle",
                         Variant(std::int32_t{qvhsStoryboardItemBorderStyleSlimSunken}))
            .ToLong()));
    SetItemHeight(static_cast<float>(
        bag.ReadProperty("ItemHeight", Variant(double{DefaultItemHeight})).ToDouble()));
}

// Each default given here must equal the one Load uses, or a value left out of the bag as default
// would read back differently.
void Storyboard::Save(PropertyBag& bag) const {
    WriteColorProperty(bag, "ForeColor", mForeColor, StoryboardDefaultForeColor);
    WriteColorProperty(bag, "BackColor", BackColor(), StoryboardDefaultBackColor);
    bag.WriteProperty("BorderStyle", Variant(std::int32_t{mBorderStyle}),
                      Variant(std::int32_t{qvhsStoryboardItemBorderStyleSlimSunken}));
    bag.WriteProperty("ItemHeight", Variant(double{mItemHeight}),
                      Variant(double{DefaultItemHeight}));
}

void Storyboard::DrawBorder(bool ClearFirst) {
    Surface& surface = DrawingSurface();
    // Style 0 draws nothing, so without clearing, a switch to it would leave the old border
    // visible.
    if (ClearFirst)
        surface.Clear(BackColor());
    DrawStoryboardBorder(surface, mBorderStyle, ClassName);
}

// At height 3 the bar's height would be 3 - 4 = -1, which the lower bound turns into 0.
void Storyboard::Resized() {
    // The scroll bar follows the right edge; a control too small for it still gets its border.
    mScroll->setGeometry(width() - mScroll->width() - ItemMargin, ItemMargin, mScroll->width(),
                         std::max(0, height() - 2 * ItemMargin));
    DrawBorder(true);
}

} // namespace QvInterface
