/*
 * Draws a push button by hand and turns mouse, keyboard and access-key input into Click, DblClick,
 * MouseEnter and MouseExit. Property setters store a value, redraw and then report the change;
 * InitNew and Load run them under a hold so that nothing paints in between. Input changes the
 * hover, held and click-pending flags, from which VisualState picks one of four looks. Redraw
 * paints in a fixed order: background, frame and edges, focus rectangle, caption. A timer started
 * by a mouse move finds out when the pointer has left.
 */
#include "interface/Button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "interface/AccessKeyCaption.h"
#include "interface/ButtonAccessibility.h"
#include "interface/CursorOverWindow.h"
#include "interface/Global.h"
#include "interface/QvInterfaceVersion.h"
#include "platform/core/ComError.h"
#include "platform/core/RuntimeErrors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Surface.h"

namespace QvInterface {

using namespace platform::ui;
using platform::Variant;

namespace {

// Load and Save pass these same values as defaults, so changing one also changes how a stored
// button without that property looks.
constexpr OLE_COLOR DefaultForeColor = 0x80000012;
constexpr OLE_COLOR DefaultBackColor = 0x8000000F;
constexpr OLE_COLOR DefaultDisabledForeColor = 0x80000011;
constexpr OLE_COLOR Black = RGB(0, 0, 0);

// Colours travel as signed 32-bit numbers: 0x80000012 is stored as -2147483630, and the cast in
// ToColor brings the same bits back.
Variant ColorValue(OLE_COLOR color) {
    return Variant(static_cast<std::int32_t>(color));
}
OLE_COLOR ToColor(const Variant& value) {
    return static_cast<OLE_COLOR>(value.ToLong());
}

} // namespace

// Holds the redraw off for a scope and clears the hold on every path, so that a failure in
// the middle never leaves the button unable to paint.
class Button::SuspendRedraw {
public:
    explicit SuspendRedraw(Button& button) : mButton(button) { mButton.mRedrawSuspended = true; }
    // The hold is a flag and not a count, so two scopes on one button must not overlap: the end of
    // the inner one would lift the hold of the outer.
    ~SuspendRedraw() { mButton.mRedrawSuspended = false; }
    SuspendRedraw(const SuspendRedraw&) = delete;
    SuspendRedraw& operator=(const SuspendRedraw&) = delete;

private:
    Button& mButton;
};

Button::Button(QWidget* parent)
    : Button(parent, {"Button", 2, "An unexpected error has occured.", true, true}) {}

// The variety holds what differs between kinds of button: the name, number and text of their
// errors, whether hover events are raised, and whether errors of click handlers are swallowed.
Button::Button(QWidget* parent, const Variety& variety)
    : Control(parent, OLEMISC_CONTROLBASE | OLEMISC_ACTSLIKEBUTTON), mVariety(variety),
      mFont([this](const std::string&) { Redraw(); }),
      mDisabledFont([this](const std::string&) { Redraw(); }) {
    InstallButtonAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a mouse button is down, and mouseMoveEvent
    // could not start the hover timer.
    setMouseTracking(true);
    SetSizeTwips(1215, 480);
    timHover.Tick.Connect([this] { HoverTick(); });
}

// The font callbacks hold `this` and call Redraw; with the hold set, one that fires during
// destruction does not draw.
Button::~Button() {
    mRedrawSuspended = true;
}

// --- Properties -------------------------------------------------------------------------------

void Button::AboutBox() {
    Global::AboutInterface();
}

void Button::SetStyle(QvButtonStyleConstants value) {
    if (value < qviButtonStyleStandard || value > qviButtonStyleClean)
        return InvalidPropertyValue();
    StoreStyle(value);
    PropertyChanged(DISPID_Style, "Style");
}

// Neither checks the range nor reports the change; a caller must pass one of the four styles, as
// Redraw raises on any other.
void Button::StoreStyle(QvButtonStyleConstants value) {
    mStyle = value;
    Redraw();
}

void Button::SetBackColor(OLE_COLOR value) {
    SetWindowBackColor(value);
    Redraw();
    PropertyChanged(DISPID_BackColor, "BackColor");
}

void Button::SetForeColor(OLE_COLOR value) {
    mForeColor = value;
    Redraw();
    PropertyChanged(DISPID_ForeColor, "ForeColor");
}

void Button::SetCaption(const std::string& value) {
    mCaption = value;
    // The key is taken from the new caption before AccessKeysChanged, so that it is already
    // current when the change is announced.
    mAccessKey = CaptionRuns().AccessKey;
    AccessKeysChanged();
    Redraw();
    PropertyChanged(DISPID_Caption, "Caption");
}

void Button::SetEnabled(bool value) {
    setEnabled(value);
    Redraw();
    PropertyChanged(DISPID_Enabled, "Enabled");
}

void Button::SetDisabledFont(std::shared_ptr<StdFont> value) {
    mDisabledFont.Set(std::move(value));
    Redraw();
    PropertyChanged(DISPID_DisabledFont, "DisabledFont");
}

void Button::SetFont(std::shared_ptr<StdFont> value) {
    mFont.Set(std::move(value));
    Redraw();
    PropertyChanged(DISPID_Font, "Font");
}

void Button::SetDisabledForeColor(OLE_COLOR value) {
    mDisabledForeColor = value;
    Redraw();
    PropertyChanged(DISPID_DisabledForeColor, "DisabledForeColor");
}

void Button::SetFocusStyle(QvButtonFocusStyleConstants value) {
    if (value != qviButtonFocusStyleNone && value != qviButtonFocusStyleRectangle)
        return InvalidPropertyValue();
    mFocusStyle = value;
    Redraw();
    PropertyChanged(DISPID_FocusStyle, "FocusStyle");
}

// Ends hover tracking and any press without waiting for a mouse event. The timer runs only once a
// move has started it, so MouseExit is raised only then; a second call finds it off and just
// clears the press.
void Button::ReleaseButton() {
    if (timHover.Enabled()) {
        timHover.SetEnabled(false);
        if (mVariety.RaisesHoverEvents)
            MouseExit.Raise();
    }
    SetPressState(EitherPress, false);
}

// A host that does not tell its mode counts as running.
bool Button::DesignMode() const {
    return !Ambient().UserMode.value_or(true);
}

// In design mode this shows a message and returns, so the setter ends normally with the old value
// kept; at run time it raises to the caller.
void Button::InvalidPropertyValue() const {
    if (DesignMode()) {
        MsgBox("Invalid property value.", vbOKOnly | vbCritical, version::Info.Title);
        return;
    }
    platform::RaiseComError(mVariety.InvalidValueError, mVariety.ClassName,
                            "Invalid property value.");
}

// Must not return: PressState, GetDrawRect and DefaultPropertyValue end in this call without a
// value to give back.
void Button::Unexpected() const {
    platform::RaiseComError(1, mVariety.ClassName, mVariety.UnexpectedText);
}

// --- Persistence ------------------------------------------------------------------------------

Variant Button::DefaultPropertyValue(const std::string& name) const {
    if (name == "Caption") {
        // A host without a name for the control, or with an empty one, gets the class name as
        // caption.
        const std::string displayName = Ambient().DisplayName.value_or("");
        return Variant(displayName.empty() ? std::string(mVariety.ClassName) : displayName);
    }
    if (name == "Font" || name == "DisabledFont") {
        auto font = Ambient().Font;
        return font ? Variant(font) : Variant(std::make_shared<StdFont>());
    }
    Unexpected();
}

void Button::InitNew() {
    // Each setter redraws, so without the hold a half-initialised button would be painted after
    // every step.
    SuspendRedraw suspended(*this);
    SetStyle(qviButtonStyleStandard);
    SetForeColor(DefaultForeColor);
    SetBackColor(DefaultBackColor);
    SetEnabled(true);
    SetCaption(DefaultPropertyValue("Caption").ToString());
    SetFont(DefaultPropertyValue("Font").ToObjectAs<StdFont>());
    SetDisabledFont(DefaultPropertyValue("DisabledFont").ToObjectAs<StdFont>());
    SetDisabledForeColor(DefaultDisabledForeColor);
    SetFocusStyle(qviButtonFocusStyleRectangle);
    SetSizeTwips(1200, 495);
}

// Values pass through the setters and so through their checks. A stored style out of range raises
// at run time and ends the load; properties set before it stay set, and the hold is lifted all the
// same.
void Button::Load(const PropertyBag& bag) {
    SuspendRedraw suspended(*this);
    LoadStyle(bag);
    SetForeColor(ToColor(bag.ReadProperty("ForeColor", ColorValue(DefaultForeColor))));
    SetBackColor(ToColor(bag.ReadProperty("BackColor", ColorValue(DefaultBackColor))));
    SetCaption(bag.ReadProperty("Caption", DefaultPropertyValue("Caption")).ToString());
    SetEnabled(bag.ReadProperty("Enabled", Variant(true)).ToBoolean());
    SetFont(bag.ReadProperty("Font", DefaultPropertyValue("Font")).ToObjectAs<StdFont>());
    SetDisabledFont(bag.ReadProperty("DisabledFont", DefaultPropertyValue("DisabledFont"))
                        .ToObjectAs<StdFont>());
    SetDisabledForeColor(
        ToColor(bag.ReadProperty("DisabledForeColor", ColorValue(DefaultDisabledForeColor))));
    SetFocusStyle(static_cast<QvButtonFocusStyleConstants>(
        bag.ReadProperty("FocusStyle", Variant(std::int32_t{qviButtonFocusStyleRectangle}))
            .ToLong()));
}

void Button::LoadStyle(const PropertyBag& bag) {
    SetStyle(static_cast<QvButtonStyleConstants>(
        bag.ReadProperty("Style", Variant(std::int32_t{qviButtonStyleStandard})).ToLong()));
}

void Button::SaveStyle(PropertyBag& bag) const {
    bag.WriteProperty("Style", Variant(std::int32_t{mStyle}),
                      Variant(std::int32_t{qviButtonStyleStandard}));
}

// Each default matches the one Load reads with, so a property left out of the bag because it has
// its default comes back with the same value.
void Button::Save(PropertyBag& bag) const {
    SaveStyle(bag);
    bag.WriteProperty("ForeColor", ColorValue(mForeColor), ColorValue(DefaultForeColor));
    bag.WriteProperty("BackColor", ColorValue(BackColor()), ColorValue(DefaultBackColor));
    bag.WriteProperty("Caption", Variant(mCaption), DefaultPropertyValue("Caption"));
    bag.WriteProperty("Enabled", Variant(Enabled()), Variant(true));
    bag.WriteProperty("Font", Variant(Font()), DefaultPropertyValue("Font"));
    bag.WriteProperty("DisabledFont", Variant(DisabledFont()),
                      DefaultPropertyValue("DisabledFont"));
    bag.WriteProperty("DisabledForeColor", ColorValue(mDisabledForeColor),
                      ColorValue(DefaultDisabledForeColor));
    bag.WriteProperty("FocusStyle", Variant(std::int32_t{mFocusStyle}),
                      Variant(std::int32_t{qviButtonFocusStyleRectangle}));
}

void Button::AmbientPropertyChanged(const std::string& name) {
    // This property decides flag 2 of DrawingFlags, so the picture has to follow it.
    if (name == "DisplayAsDefault")
        Redraw();
}

// --- State ------------------------------------------------------------------------------------

void Button::SetHover(bool value) {
    // HoverTick calls this on each tick; without the test the button would repaint as long as the
    // pointer rests on it.
    if (mHover == value)
        return;
    mHover = value;
    Redraw();
}

void Button::SetHasFocus(bool value) {
    if (mHasFocus == value)
        return;
    mHasFocus = value;
    Redraw();
}

// Two kinds of press are kept apart: a click being delivered, which needs no mouse, and the left
// button held down. EitherPress reads them as one, and in SetPressState writes both.
bool Button::PressState(int kind) const {
    switch (kind) {
    case EitherPress:
        return mClickPending || mMouseHeld;
    case ClickPendingPress:
        return mClickPending;
    case MouseHeldPress:
        return mMouseHeld;
    default:
        Unexpected();
    }
}

void Button::SetPressState(int kind, bool value) {
    switch (kind) {
    case EitherPress:
        mClickPending = value;
        mMouseHeld = value;
        break;
    case ClickPendingPress:
        mClickPending = value;
        break;
    case MouseHeldPress:
        mMouseHeld = value;
        break;
    default:
        Unexpected();
    }
    Redraw();
}

// The looks are 0 at rest, 1 hovered, 2 held with the pointer elsewhere and 3 pressed. Holding the
// mouse over the button gives 3; dragging off gives 2 after the next tick, and coming back gives 3
// again. A pending click is 3 wherever the pointer is, so a click by key shows as well.
int Button::VisualState() const {
    if (PressState(ClickPendingPress))
        return 3;
    if (PressState(MouseHeldPress))
        return mHover ? 3 : 2;
    return mHover ? 1 : 0;
}

// Bits that can be combined: 1 for design mode, 2 for the default button, 4 for focus. A focused
// default button at run time has 6.
int Button::DrawingFlags() const {
    const AmbientProperties ambient = Ambient();
    int flags = 0;
    if (!ambient.UserMode.value_or(true))
        flags |= 1;
    if (ambient.DisplayAsDefault.value_or(false))
        flags |= 2;
    if (mHasFocus)
        flags |= 4;
    return flags;
}

// --- Drawing ----------------------------------------------------------------------------------

Rect Button::GetDrawRect(int kind) {
    const QSize size = DrawingSurface().Size();
    switch (kind) {
    case WholeRect:
        return {0, 0, size.width(), size.height()};
    case FocusRect:
        // The last two numbers are the right and bottom edges, not a size: a surface of 80 by 32
        // gives 4, 4, 76, 28.
        return {4, 4, size.width() - 4, size.height() - 4};
    default:
        Unexpected();
    }
}

void Button::Redraw() {
    if (mRedrawSuspended)
        return;
    int state = 0;
    int flags = 0;
    // A surface that cannot be cleared ends the redraw quietly. Errors from the style's drawing
    // below do reach the caller.
    try {
        DrawingSurface().Clear(BackColor());
        state = VisualState();
        flags = DrawingFlags();
    } catch (...) {
        return;
    }
    switch (mStyle) {
    case qviButtonStyleStandard:
        DrawStandard(state, flags);
        break;
    case qviButtonStyleFlat:
        DrawFlat(state, flags);
        break;
    case qviButtonStyleSlim:
        DrawSlim(state, flags);
        break;
    case qviButtonStyleClean:
        DrawClean(state, flags);
        break;
    default:
        Unexpected();
    }
    // The caption comes last so that it lies over the edges and the focus rectangle.
    try {
        DrawCaption(state);
    } catch (...) {
        // A missing font or a failed measure: the button stays as drawn so far.
    }
}

// Returns the area left for the style's own edges: inside the black line for a default button,
// otherwise the whole surface.
Rect Button::DrawDefaultFrame(int flags) {
    const Rect whole = GetDrawRect(WholeRect);
    if (!(flags & 2))
        return whole;
    DrawingSurface().FrameRect(whole, Black);
    return whole.Deflated(1);
}

bool Button::FocusRectangleWanted(int flags) const {
    if (mFocusStyle != qviButtonFocusStyleRectangle)
        return false;
    // The flat style draws no default frame; its rectangle appears for the default button too, but
    // not while disabled. Flags of 2 alone therefore show it here and in no other style.
    if (mStyle == qviButtonStyleFlat)
        return Enabled() && (flags & (2 | 4));
    return flags & 4;
}

void Button::DrawFocusWhen(int flags) {
    if (FocusRectangleWanted(flags))
        DrawingSurface().DrawFocusRect(GetDrawRect(FocusRect));
}

void Button::DrawStandard(int state, int flags) {
    if (state < 0 || state > 3)
        Unexpected();
    const Rect rect = DrawDefaultFrame(flags);
    DrawingSurface().DrawEdge(rect, state == 3 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    DrawFocusWhen(flags);
}

void Button::DrawFlat(int state, int flags) {
    if (state < 0 || state > 3)
        Unexpected();
    if (mFocusStyle != qviButtonFocusStyleNone && mFocusStyle != qviButtonFocusStyleRectangle)
        Unexpected();
    const Rect rect = GetDrawRect(WholeRect);
    // At run time a flat button at rest has no edge at all; in design mode it keeps a raised one
    // in every state.
    if (flags & 1)
        DrawingSurface().DrawEdge(rect, BDR_RAISEDINNER, BF_RECT);
    else if (state == 1 || state == 2)
        DrawingSurface().DrawEdge(rect, BDR_RAISEDINNER, BF_RECT);
    else if (state == 3)
        DrawingSurface().DrawEdge(rect, BDR_SUNKENOUTER, BF_RECT);
    DrawFocusWhen(flags);
}

void Button::DrawSlim(int state, int flags) {
    if (state < 0 || state > 3)
        Unexpected();
    const Rect rect = DrawDefaultFrame(flags);
    // At rest the edge is a single raised line; hover, or a hold with the pointer away, gives the
    // full raised edge, and a press the full sunken one.
    const int edge = state == 0 ? BDR_RAISEDINNER : state == 3 ? EDGE_SUNKEN : EDGE_RAISED;
    DrawingSurface().DrawEdge(rect, edge, BF_RECT);
    DrawFocusWhen(flags);
}

void Button::DrawClean(int state, int flags) {
    if (state < 0 || state > 3)
        Unexpected();
    const Rect rect = DrawDefaultFrame(flags);
    // At rest the border has the disabled text colour; hover or a press changes it to the normal
    // one.
    DrawingSurface().FrameRect(GetDrawRect(WholeRect),
                               state == 0 ? mDisabledForeColor : mForeColor);
    if (state == 3)
        DrawingSurface().DrawEdge(rect.Deflated(1), BDR_SUNKENOUTER, BF_RECT);
    DrawFocusWhen(flags);
}

void Button::DrawCaption(int state) {
    const bool enabled = Enabled();
    const std::shared_ptr<StdFont> chosen = enabled ? Font() : DisabledFont();
    // Redraw catches this, so a button without a font still shows its frame.
    if (!chosen)
        platform::runtime::Raise(platform::runtime::ObjectVariableNotSet, mVariety.ClassName);
    const OLE_COLOR color = enabled ? mForeColor : mDisabledForeColor;
    const CaptionParts parts = CaptionRuns();
    Surface& surface = DrawingSurface();
    // The host's font object is never touched: the underlined access key is drawn with a copy.
    const QFont font = chosen->ToQFont();
    QFont keyFont = font;
    if (enabled)
        keyFont.setUnderline(true);
    // The whole text is measured at once to centre the three runs as one line. A text 50 wide on a
    // surface of 80 starts at 15, or at 16 when pressed; one 100 wide starts at -10 and loses both
    // ends.
    const QSizeF extent = surface.TextExtent(parts.Before + parts.AccessKey + parts.After, font);
    double x = (surface.Size().width() - extent.width()) / 2;
    double y = (surface.Size().height() - extent.height()) / 2;
    if (state == 3) {
        x += 1;
        y += 1;
    }
    // A redraw asked for while the runs are drawn returns at once, so this one is not entered
    // again from within.
    SuspendRedraw suspended(*this);
    const std::pair<const std::string*, const QFont*> runs[] = {
        {&parts.Before, &font}, {&parts.AccessKey, &keyFont}, {&parts.After, &font}};
    for (const auto& [text, runFont] : runs) {
        if (text->empty())
            continue;
        surface.DrawText(x, y, *text, *runFont, color);
        x += surface.TextExtent(*text, *runFont).width();
    }
}

// --- Input ------------------------------------------------------------------------------------

// Raises Click or DblClick; where the handlers' errors reach the caller, the button is
// released first all the same.
void Button::RaiseHostEvent(const platform::Event<>& event) {
    // A handler may delete the button; the guarded pointer is then null and the release is
    // skipped.
    const QPointer<Button> alive(this);
    try {
        event.Raise();
    } catch (...) {
        if (mVariety.IgnoreClickHandlerErrors)
            return;
        if (alive)
            SetPressState(EitherPress, false);
        throw;
    }
}

// The press is set before the event so that the button looks pressed while the handler runs.
// Afterwards both flags are cleared, as a mouse click leaves the held one set too. When
// RaiseHostEvent throws, it has already released the button.
void Button::DeliverClick() {
    const QPointer<Button> alive(this);
    SetPressState(ClickPendingPress, true);
    RaiseHostEvent(Click);
    if (!alive)
        return;
    SetPressState(EitherPress, false);
}

void Button::OnMnemonic(int) {
    DeliverClick();
}

void Button::HoverTick() {
    try {
        if (IsCursorOverWindow(this)) {
            SetHover(true);
            return;
        }
        // During a press the timer goes on, so that dragging back onto the button is noticed.
        // Otherwise it stops before MouseExit is raised, and a failing handler cannot keep it
        // ticking.
        if (!PressState(ClickPendingPress) && !PressState(MouseHeldPress))
            timHover.SetEnabled(false);
        SetHover(false);
        if (mVariety.RaisesHoverEvents)
            MouseExit.Raise();
    } catch (...) {
        // The host's MouseExit handler failed; a timer tick has nobody to report to.
    }
}

// Exceptions must not travel through Qt's event loop, so this and the event handlers below swallow
// what a redraw or a host's handler raises.
void Button::focusInEvent(QFocusEvent*) {
    try {
        SetHasFocus(true);
    } catch (...) {
    }
}

void Button::focusOutEvent(QFocusEvent*) {
    try {
        SetHasFocus(false);
    } catch (...) {
    }
}

void Button::mousePressEvent(QMouseEvent* event) {
    try {
        if (event->button() == Qt::LeftButton)
            SetPressState(MouseHeldPress, true);
    } catch (...) {
    }
}

void Button::mouseMoveEvent(QMouseEvent*) {
    try {
        // A running timer means that the pointer is already being tracked, so further moves raise
        // no second MouseEnter. It is started before the event, so a handler that fails is not
        // called again by the next move.
        if (!timHover.Enabled()) {
            timHover.SetEnabled(true);
            if (mVariety.RaisesHoverEvents)
                MouseEnter.Raise();
        }
    } catch (...) {
    }
}

// Hover is what the last tick found, not the position in this event. A press dragged off the
// button and let go there ends without a Click.
void Button::mouseReleaseEvent(QMouseEvent* event) {
    try {
        // Only a left release over the button clicks; either way the press ends.
        if (mHover && event->button() == Qt::LeftButton)
            DeliverClick();
        else
            SetPressState(EitherPress, false);
    } catch (...) {
    }
}

void Button::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click is only the container's notice: no press, no Click.
    try {
        RaiseHostEvent(DblClick);
    } catch (...) {
    }
}

void Button::keyPressEvent(QKeyEvent* event) {
    // Shift is not among the excluded modifiers, so Shift with the space bar clicks as well.
    const bool plain =
        !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
    if (plain && event->text() == " ") {
        try {
            DeliverClick();
        } catch (...) {
        }
        // Returning without ignore() leaves the event accepted, so the space does not go on to the
        // parent.
        return;
    }
    // Enter, Escape and access keys go on to the form.
    event->ignore();
}

} // namespace QvInterface
