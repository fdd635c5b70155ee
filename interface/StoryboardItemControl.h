// The control that shows one storyboard item: an icon, title lines and text lines, each block
// aligned by its own settings, inside a border in one of six edge styles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interface/StoryboardItem.h"
#include "interface/StoryboardWindow.h"
#include "platform/core/Event.h"

namespace QvInterface {

class ctlStoryboardItem : public StoryboardWindow, public StoryboardItem {
public:
    // The members the item interface does not carry; the others keep the interface's ids.
    static constexpr std::int32_t DISPID_ForeColor = -513;
    static constexpr std::int32_t DISPID_Font = -512;
    static constexpr std::int32_t DISPID_VerticalTextAlignment = 0x6803000B;
    static constexpr std::int32_t DISPID_HorizontalTextAlignment = 0x6803000C;
    static constexpr std::int32_t DISPID_HorizontalTitleAlignment = 0x6803000D;

    explicit ctlStoryboardItem(QWidget* parent = nullptr);

    platform::ui::OLE_COLOR ForeColor() const { return mForeColor; }
    void SetForeColor(platform::ui::OLE_COLOR value);
    platform::ui::OLE_COLOR BackColor() const override { return WindowBackColor(); }
    void SetBackColor(platform::ui::OLE_COLOR value) override;
    QvStoryboardItemBorderStyleConstants BorderStyle() const override { return mBorderStyle; }
    void SetBorderStyle(QvStoryboardItemBorderStyleConstants value) override;
    std::string Text() const override { return mText; }
    void SetText(const std::string& value) override;
    std::shared_ptr<platform::ui::StdFont> Font() const { return mFont.Get(); }
    void SetFont(std::shared_ptr<platform::ui::StdFont> value);
    std::shared_ptr<platform::ui::StdPicture> Icon() const override { return mIcon; }
    void SetIcon(std::shared_ptr<platform::ui::StdPicture> value) override;
    std::string Title() const override { return mTitle; }
    void SetTitle(const std::string& value) override;
    std::shared_ptr<platform::ui::StdFont> TitleFont() const override { return mTitleFont.Get(); }
    void SetTitleFont(std::shared_ptr<platform::ui::StdFont> value) override;
    platform::ui::OLE_COLOR TitleColor() const override { return mTitleColor; }
    void SetTitleColor(platform::ui::OLE_COLOR value) override;
    QvStoryboardItemVerticalTextAlignmentConstants VerticalTextAlignment() const {
        return mVerticalTextAlignment;
    }
    void SetVerticalTextAlignment(
        QvStoryboardItemVerticalTextAlignmentConstants NewVerticalTextAlignment);
    QvStoryboardItemHorizontalTextAlignmentConstants HorizontalTextAlignment() const {
        return mHorizontalTextAlignment;
    }
    void SetHorizontalTextAlignment(
        QvStoryboardItemHorizontalTextAlignmentConstants NewHorizontalTextAlignment);
    QvStoryboardItemHorizontalTextAlignmentConstants HorizontalTitleAlignment() const {
        return mHorizontalTitleAlignment;
    }
    void SetHorizontalTitleAlignment(
        QvStoryboardItemHorizontalTextAlignmentConstants NewHorizontalTitleAlignment);

    // Click and DblClick come from StoryboardWindow.
    // Button mask, shift mask, x and y in twips.
    platform::Event<std::int16_t, std::int16_t, float, float> MouseMove;

    void InitNew() override;
    void Load(const platform::ui::PropertyBag& bag) override;
    void Save(platform::ui::PropertyBag& bag) const override;

protected:
    void Paint() override { DrawItem(false); }
    void Resized() override { DrawItem(true); }
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Changed(std::int32_t memberId, const std::string& name);
    void DrawItem(bool clearFirst);
    // The top of a block `height` high by VerticalTextAlignment.
    double VerticalPlace(double height, double innerHeight) const;
    // Prints lines one below the other from `y` on, moving it down by each line's height.
    void PrintLines(const std::vector<std::string>& lines, const QFont& font,
                    platform::ui::OLE_COLOR color, std::int32_t alignment, double textLeft,
                    double iconWidth, double& y);

    platform::ui::OLE_COLOR mForeColor = 0x80000012;
    QvStoryboardItemBorderStyleConstants mBorderStyle = qvhsStoryboardItemBorderStyleSlimRaised;
    std::string mText;
    platform::ui::FontHolder mFont;
    std::shared_ptr<platform::ui::StdPicture> mIcon;
    std::string mTitle;
    platform::ui::FontHolder mTitleFont;
    platform::ui::OLE_COLOR mTitleColor = 0x80000012;
    QvStoryboardItemVerticalTextAlignmentConstants mVerticalTextAlignment =
        qviStoryboardItemVerticalTextAlignmentTop;
    QvStoryboardItemHorizontalTextAlignmentConstants mHorizontalTextAlignment =
        qviStoryboardItemHorizontalTextAlignmentLeft;
    QvStoryboardItemHorizontalTextAlignmentConstants mHorizontalTitleAlignment =
        qviStoryboardItemHorizontalTextAlignmentLeft;
};

// The lines of an item's title or text: CR LF, a lone LF and a lone CR each end a line; the
// empty text has none, and a text ending in a line break has an empty last line.
std::vector<std::string> SplitStoryboardLines(const std::string& text);

// A mouse event's buttons and modifier keys as the control's events give them (left 1, right 2,
// middle 4; shift 1, control 2, alt 4).
std::int16_t MouseButtonMask(Qt::MouseButtons buttons);
std::int16_t ShiftMask(Qt::KeyboardModifiers modifiers);

} // namespace QvInterface
