// The owner-drawn push button: four drawing styles, hover events from polling the cursor, an
// access key from the caption, a disabled font and colour, the container's default frame and a
// focus rectangle. A plain window, not a Qt push button: it paints and clicks by its own rules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "interface/AccessKeyCaption.h"
#include "interface/ButtonConstants.h"
#include "platform/core/Event.h"
#include "platform/ui/Control.h"
#include "platform/ui/StdFont.h"
#include "platform/ui/Timer.h"

namespace QvInterface {

class Button : public platform::ui::Control {
public:
    // Member ids, as the container hears them in property-change notices.
    static constexpr std::int32_t DISPID_Style = 0x6803000B;
    static constexpr std::int32_t DISPID_BackColor = -501;
    static constexpr std::int32_t DISPID_ForeColor = -513;
    static constexpr std::int32_t DISPID_Caption = 0x68030009;
    static constexpr std::int32_t DISPID_Enabled = 0x68030004;
    static constexpr std::int32_t DISPID_DisabledFont = 0x68030003;
    static constexpr std::int32_t DISPID_Font = 0x68030002;
    static constexpr std::int32_t DISPID_DisabledForeColor = 0x68030001;
    static constexpr std::int32_t DISPID_FocusStyle = 0x68030000;

    // A new button paints nothing until its container runs InitNew or Load.
    explicit Button(QWidget* parent = nullptr);
    ~Button() override;

    // --- _Button, in slot order ---
    void AboutBox();
    QvButtonStyleConstants Style() const { return mStyle; }
    void SetStyle(QvButtonStyleConstants value);
    platform::ui::OLE_COLOR BackColor() const { return WindowBackColor(); }
    void SetBackColor(platform::ui::OLE_COLOR value);
    platform::ui::OLE_COLOR ForeColor() const { return mForeColor; }
    void SetForeColor(platform::ui::OLE_COLOR value);
    const std::string& Caption() const { return mCaption; }
    void SetCaption(const std::string& value);
    bool Enabled() const { return WindowEnabled(); }
    void SetEnabled(bool value);
    std::shared_ptr<platform::ui::StdFont> DisabledFont() const { return mDisabledFont.Get(); }
    void SetDisabledFont(std::shared_ptr<platform::ui::StdFont> value);
    std::shared_ptr<platform::ui::StdFont> Font() const { return mFont.Get(); }
    void SetFont(std::shared_ptr<platform::ui::StdFont> value);
    platform::ui::OLE_COLOR DisabledForeColor() const { return mDisabledForeColor; }
    void SetDisabledForeColor(platform::ui::OLE_COLOR value);
    QvButtonFocusStyleConstants FocusStyle() const { return mFocusStyle; }
    void SetFocusStyle(QvButtonFocusStyleConstants value);
    // Ends hover tracking and any press; call it before long work started from a click.
    void ReleaseButton();

    // --- __Button ---
    platform::Event<> Click;
    platform::Event<> DblClick;
    platform::Event<> MouseEnter;
    platform::Event<> MouseExit;

    // Polls the cursor every millisecond while the button is hovered or held.
    platform::ui::Timer timHover{1};

    // --- Container notifications ---
    void InitNew() override;
    void Load(const platform::ui::PropertyBag& bag) override;
    void Save(platform::ui::PropertyBag& bag) const override;
    void AmbientPropertyChanged(const std::string& name) override;
    void OnMnemonic(int key) override;
    std::string AccessKeys() const override { return mAccessKey; }

protected:
    // How a kind of button names itself in its errors and what it does with host errors.
    struct Variety {
        const char* ClassName;           // error source and default caption
        std::uint32_t InvalidValueError; // interface-error offset of an invalid value
        const char* UnexpectedText;      // text of the internal guards' error
        bool IgnoreClickHandlerErrors;   // Click and DblClick handlers' errors are ignored
        bool RaisesHoverEvents;          // MouseEnter and MouseExit are raised
    };
    Button(QWidget* parent, const Variety& variety);

    // The caption's runs; the access key is drawn underlined.
    virtual CaptionParts CaptionRuns() const { return SplitAccessKeyCaption(mCaption); }
    // Whether the border routine of the current style draws the focus rectangle.
    virtual bool FocusRectangleWanted(int flags) const;
    // The style's persisted form.
    virtual void LoadStyle(const platform::ui::PropertyBag& bag);
    virtual void SaveStyle(platform::ui::PropertyBag& bag) const;
    // Stores a style already validated, repaints; no change notice.
    void StoreStyle(QvButtonStyleConstants value);
    // Refuses an invalid property value: a message box in design mode, else an error.
    void InvalidPropertyValue() const;
    void DeliverClick();
    bool DesignMode() const;

    void Paint() override { Redraw(); }
    void Resized() override { Redraw(); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class ButtonAccessible;

    enum PressKind { EitherPress = 0, ClickPendingPress = 1, MouseHeldPress = 2 };
    enum RectKind { WholeRect = 0, FocusRect = 1 };

    class SuspendRedraw;

    void Redraw();
    void SetHover(bool value);
    void SetHasFocus(bool value);
    bool PressState(int kind) const;
    void SetPressState(int kind, bool value);
    platform::Variant DefaultPropertyValue(const std::string& name) const;
    platform::ui::Rect GetDrawRect(int kind);
    int VisualState() const;
    int DrawingFlags() const;
    void DrawStandard(int state, int flags);
    void DrawFlat(int state, int flags);
    void DrawSlim(int state, int flags);
    void DrawClean(int state, int flags);
    // The default frame when flag 2 is set; returns the rectangle left inside it.
    platform::ui::Rect DrawDefaultFrame(int flags);
    void DrawFocusWhen(int flags);
    void DrawCaption(int state);
    void RaiseHostEvent(const platform::Event<>& event);
    void HoverTick();
    [[noreturn]] void Unexpected() const;

    Variety mVariety;

    QvButtonStyleConstants mStyle = qviButtonStyleStandard;
    platform::ui::OLE_COLOR mForeColor = 0x80000012;
    std::string mCaption;
    platform::ui::OLE_COLOR mDisabledForeColor = 0x80000011;
    QvButtonFocusStyleConstants mFocusStyle = qviButtonFocusStyleRectangle;
    platform::ui::FontHolder mFont;
    platform::ui::FontHolder mDisabledFont;
    std::string mAccessKey;
    bool mRedrawSuspended = true;
    bool mHover = false;
    bool mMouseHeld = false;
    bool mClickPending = false;
    bool mHasFocus = false;
};

} // namespace QvInterface
