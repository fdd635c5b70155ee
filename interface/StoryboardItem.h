// The storyboard's item interface, the enumerations of the item settings, and what the list and
// its items share: the border by style and the errors they raise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/OleColor.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/StdFont.h"
#include "platform/ui/StdPicture.h"
#include "platform/ui/Surface.h"

namespace QvInterface {

enum QvStoryboardItemBorderStyleConstants : std::int32_t {
    qvhsStoryboardItemBorderStyleNone = 0,
    qvhsStoryboardItemBorderStyleEtched = 1,
    qvhsStoryboardItemBorderStyleSunken = 2,
    qvhsStoryboardItemBorderStyleRaised = 3,
    qvhsStoryboardItemBorderStyleSlimSunken = 4,
    qvhsStoryboardItemBorderStyleSlimRaised = 5,
};

enum QvStoryboardItemHorizontalTextAlignmentConstants : std::int32_t {
    qviStoryboardItemHorizontalTextAlignmentLeft = 0,
    qviStoryboardItemHorizontalTextAlignmentCenter = 1,
    qviStoryboardItemHorizontalTextAlignmentRight = 2,
};

enum QvStoryboardItemVerticalTextAlignmentConstants : std::int32_t {
    qviStoryboardItemVerticalTextAlignmentTop = 0,
    qviStoryboardItemVerticalTextAlignmentCenter = 1,
    qviStoryboardItemVerticalTextAlignmentBottom = 2,
};

// An item of the storyboard list as its users see it. On its own it holds nothing: every read
// answers the empty value and every write is accepted without effect; item controls give the
// members their meaning.
class StoryboardItem {
public:
    static constexpr std::int32_t DISPID_Title = 0x6803000A;
    static constexpr std::int32_t DISPID_Text = 0x68030009;
    static constexpr std::int32_t DISPID_BorderStyle = 0x68030008;
    static constexpr std::int32_t DISPID_TitleColor = 0x68030007;
    static constexpr std::int32_t DISPID_Icon = 0x68030006;
    static constexpr std::int32_t DISPID_TitleFont = 0x68030005;
    static constexpr std::int32_t DISPID_BackColor = 0x68030004;

    virtual ~StoryboardItem() = default;

    virtual std::string Title() const { return {}; }
    virtual void SetTitle(const std::string&) {}
    virtual std::string Text() const { return {}; }
    virtual void SetText(const std::string&) {}
    virtual QvStoryboardItemBorderStyleConstants BorderStyle() const {
        return qvhsStoryboardItemBorderStyleNone;
    }
    virtual void SetBorderStyle(QvStoryboardItemBorderStyleConstants) {}
    virtual platform::ui::OLE_COLOR TitleColor() const { return 0; }
    virtual void SetTitleColor(platform::ui::OLE_COLOR) {}
    virtual std::shared_ptr<platform::ui::StdPicture> Icon() const { return nullptr; }
    virtual void SetIcon(std::shared_ptr<platform::ui::StdPicture>) {}
    virtual std::shared_ptr<platform::ui::StdFont> TitleFont() const { return nullptr; }
    virtual void SetTitleFont(std::shared_ptr<platform::ui::StdFont>) {}
    virtual platform::ui::OLE_COLOR BackColor() const { return 0; }
    virtual void SetBackColor(platform::ui::OLE_COLOR) {}
};

// The colours a new list or item starts with: button text on the button face.
inline constexpr platform::ui::OLE_COLOR StoryboardDefaultForeColor = 0x80000012;
inline constexpr platform::ui::OLE_COLOR StoryboardDefaultBackColor = 0x8000000F;

// OLE colours in a property bag, as 32-bit integers.
platform::ui::OLE_COLOR ReadColorProperty(const platform::ui::PropertyBag& bag,
                                          const std::string& name,
                                          platform::ui::OLE_COLOR defaultValue);
void WriteColorProperty(platform::ui::PropertyBag& bag, const std::string& name,
                        platform::ui::OLE_COLOR value, platform::ui::OLE_COLOR defaultValue);

// Runs one step whose failure is skipped: drawing goes on with the next step, and no error
// crosses a window's event handler.
template <typename Step> void IgnoreFailure(Step step) {
    try {
        step();
    } catch (...) {
    }
}

// Raises error 1 ("An unexpected error has occured.") for `source`.
[[noreturn]] void RaiseStoryboardUnexpected(const char* source);

// Refuses a border style outside 0 to 5 (negative values included) with error 3.
void CheckStoryboardBorderStyle(std::int32_t style, const char* source);

// Draws the border of `style` around the whole surface; a style outside 0 to 5 raises error 1.
void DrawStoryboardBorder(platform::ui::Surface& surface, std::int32_t style, const char* source);

} // namespace QvInterface
