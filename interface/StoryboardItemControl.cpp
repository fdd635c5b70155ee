/*
 * Keeps the properties of one storyboard item and draws them on the window's surface. Each setter
 * stores its value and then calls Changed, which redraws the whole item before it reports the
 * property. InitNew and Load fill the item through these same setters, so defaults and stored
 * values meet the same checks as an assignment. DrawItem places the icon and the block of title
 * and text lines separately through VerticalPlace, and PrintLines carries one running height from
 * the title on to the text.
 */
#include "interface/StoryboardItemControl.h"

#include <exception>

#include <QMouseEvent>

#include "interface/Accessibility.h"
#include "platform/core/Variant.h"
#include "platform/ui/Twips.h"

namespace QvInterface {

using platform::Variant;
using namespace platform::ui;

namespace {

constexpr const char* ClassName = "ctlStoryboardItem";
// At 15 twips a pixel, 4380 by 1245 twips is 292 by 83 pixels.
constexpr int DesignWidthTwips = 4380;
constexpr int DesignHeightTwips = 1245;
constexpr double Margin = 3;     // pixels between the border and the content
constexpr double IconMargin = 6; // pixels left of the text beside an icon, on both of its sides

// An item without a font object is drawn in the default QFont, so the callers need no null check.
QFont DrawingFont(const std::shared_ptr<StdFont>& font) {
    return font ? font->ToQFont() : QFont();
}

Variant EnumValue(std::int32_t value) {
    return Variant(value);
}

// A line's extent; a measurement that fails counts as nothing.
QSizeF MeasureLine(const Surface& surface, const std::string& line, const QFont& font) {
    try {
        return surface.TextExtent(line, font);
    } catch (const std::exception&) {
        // A zero height leaves y in PrintLines where it was, so the next line lands at the same
        // height and the rest of the item is still drawn.
        return {0, 0};
    }
}

void CheckAlignment(std::int32_t value) {
    // The unsigned cast lets one comparison refuse both ends: -1 turns into 4294967295, which is
    // above 2 just as 3 is.
    if (static_cast<std::uint32_t>(value) > 2)
        RaiseStoryboardUnexpected(ClassName);
}

} // namespace

std::vector<std::string> SplitStoryboardLines(const std::string& text) {
    std::vector<std::string> lines;
    // Without this return the push after the loop would give the empty text one empty line.
    if (text.empty())
        return lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // Skips the LF of a CR LF pair, which would otherwise end a second, empty line. LF
        // followed by CR is no pair and counts as two breaks.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        // A moved-from string holds an unspecified value, so it is emptied before the next line is
        // gathered in it.
        line.clear();
    }
    // The last line has no break after it and is added here: "a\r\nb\n" gives "a", "b" and "".
    lines.push_back(std::move(line));
    return lines;
}

// The values are separate bits, so held buttons add up: left and right together give 3.
std::int16_t MouseButtonMask(Qt::MouseButtons buttons) {
    return static_cast<std::int16_t>(((buttons & Qt::LeftButton) ? 1 : 0) |
                                     ((buttons & Qt::RightButton) ? 2 : 0) |
                                     ((buttons & Qt::MiddleButton) ? 4 : 0));
}

std::int16_t ShiftMask(Qt::KeyboardModifiers modifiers) {
    return static_cast<std::int16_t>(((modifiers & Qt::ShiftModifier) ? 1 : 0) |
                                     ((modifiers & Qt::ControlModifier) ? 2 : 0) |
                                     ((modifiers & Qt::AltModifier) ? 4 : 0));
}

// Both font holders get a callback that redraws the whole item whichever font property is named,
// because a new font can change line heights and so move everything below.
ctlStoryboardItem::ctlStoryboardItem(QWidget* parent)
    : StoryboardWindow(parent, OLEMISC_CONTROLBASE),
      mFont([this](const std::string&) { DrawItem(true); }),
      mTitleFont([this](const std::string&) { DrawItem(true); }) {
    InstallAccessibility();
    // Sets the window's colour directly, since SetBackColor would also draw and report a property
    // change during construction.
    SetWindowBackColor(StoryboardDefaultBackColor);
    SetSizeTwips(DesignWidthTwips, DesignHeightTwips);
    // Without tracking, Qt sends move events only while a button is held, and MouseMove would stay
    // silent for a plain hover.
    setMouseTracking(true);
}

// The setters must store their value before they call this, because the redraw reads the fields.
// Nothing compares old and new, so assigning the same value again also redraws and reports.
void ctlStoryboardItem::Changed(std::int32_t memberId, const std::string& name) {
    DrawItem(true);
    PropertyChanged(memberId, name);
}

void ctlStoryboardItem::SetForeColor(OLE_COLOR value) {
    mForeColor = value;
    Changed(DISPID_ForeColor, "ForeColor");
}

void ctlStoryboardItem::SetBackColor(OLE_COLOR value) {
    // The window holds this colour and the item has no field of its own for it; Save and DrawItem
    // read it back through BackColor().
    SetWindowBackColor(value);
    Changed(DISPID_BackColor, "BackColor");
}

void ctlStoryboardItem::SetBorderStyle(QvStoryboardItemBorderStyleConstants value) {
    // Checked before the store, so a style the check raises on leaves the old one in place.
    CheckStoryboardBorderStyle(value, ClassName);
    mBorderStyle = value;
    Changed(DISPID_BorderStyle, "BorderStyle");
}

void ctlStoryboardItem::SetText(const std::string& value) {
    mText = value;
    Changed(DISPID_Text, "Text");
}

void ctlStoryboardItem::SetFont(std::shared_ptr<StdFont> value) {
    mFont.Set(std::move(value));
    Changed(DISPID_Font, "Font");
}

void ctlStoryboardItem::SetIcon(std::shared_ptr<StdPicture> value) {
    mIcon = std::move(value);
    Changed(DISPID_Icon, "Icon");
}

void ctlStoryboardItem::SetTitle(const std::string& value) {
    mTitle = value;
    Changed(DISPID_Title, "Title");
}

void ctlStoryboardItem::SetTitleFont(std::shared_ptr<StdFont> value) {
    mTitleFont.Set(std::move(value));
    Changed(DISPID_TitleFont, "TitleFont");
}

void ctlStoryboardItem::SetTitleColor(OLE_COLOR value) {
    mTitleColor = value;
    Changed(DISPID_TitleColor, "TitleColor");
}

void ctlStoryboardItem::SetVerticalTextAlignment(
    QvStoryboardItemVerticalTextAlignmentConstants NewVerticalTextAlignment) {
    // Checked before the store, so a refused value changes neither the field nor the drawing.
    CheckAlignment(NewVerticalTextAlignment);
    mVerticalTextAlignment = NewVerticalTextAlignment;
    Changed(DISPID_VerticalTextAlignment, "VerticalTextAlignment");
}

void ctlStoryboardItem::SetHorizontalTextAlignment(
    QvStoryboardItemHorizontalTextAlignmentConstants NewHorizontalTextAlignment) {
    CheckAlignment(NewHorizontalTextAlignment);
    mHorizontalTextAlignment = NewHorizontalTextAlignment;
    Changed(DISPID_HorizontalTextAlignment, "HorizontalTextAlignment");
}

void ctlStoryboardItem::SetHorizontalTitleAlignment(
    QvStoryboardItemHorizontalTextAlignmentConstants NewHorizontalTitleAlignment) {
    CheckAlignment(NewHorizontalTitleAlignment);
    mHorizontalTitleAlignment = NewHorizontalTitleAlignment;
    Changed(DISPID_HorizontalTitleAlignment, "HorizontalTitleAlignment");
}

void ctlStoryboardItem::InitNew() {
    const auto ambientFont = Ambient().Font;
    SetForeColor(StoryboardDefaultForeColor);
    SetBackColor(StoryboardDefaultBackColor);
    SetBorderStyle(qvhsStoryboardItemBorderStyleSlimRaised);
    SetText("");
    SetFont(ambientFont);
    SetIcon(nullptr);
    SetTitle("");
    SetTitleColor(StoryboardDefaultForeColor);
    SetTitleFont(ambientFont);
    SetHorizontalTextAlignment(qviStoryboardItemHorizontalTextAlignmentLeft);
    SetHorizontalTitleAlignment(qviStoryboardItemHorizontalTextAlignmentLeft);
    SetVerticalTextAlignment(qviStoryboardItemVerticalTextAlignmentTop);
}

void ctlStoryboardItem::Load(const PropertyBag& bag) {
    const Variant ambientFont = Variant(Ambient().Font);
    SetForeColor(ReadColorProperty(bag, "ForeColor", StoryboardDefaultForeColor));
    SetBackColor(ReadColorProperty(bag, "BackColor", StoryboardDefaultBackColor));
    // The cast only changes the type; the setter checks the range. A stored number it refuses ends
    // Load there, with the properties read before it already set.
    SetBorderStyle(static_cast<QvStoryboardItemBorderStyleConstants>(
        bag.ReadProperty("BorderStyle", EnumValue(qvhsStoryboardItemBorderStyleSlimRaised))
            .ToLong()));
    SetText(bag.ReadProperty("Text", "").ToString());
    SetFont(bag.ReadProperty("Font", ambientFont).ToObjectAs<StdFont>());
    // A bag without an icon yields Null, which is no object, and the item then gets no picture.
    const Variant icon = bag.ReadProperty("Icon", Variant::Null());
    SetIcon(icon.IsObject() ? icon.ToObjectAs<StdPicture>() : nullptr);
    SetTitle(bag.ReadProperty("Title", "").ToString());
    SetTitleFont(bag.ReadProperty("TitleFont", ambientFont).ToObjectAs<StdFont>());
    SetTitleColor(ReadColorProperty(bag, "TitleColor", StoryboardDefaultForeColor));
    SetVerticalTextAlignment(static_cast<QvStoryboardItemVerticalTextAlignmentConstants>(
        bag.ReadProperty("VerticalTextAlignment", EnumValue(0)).ToLong()));
    SetHorizontalTextAlignment(static_cast<QvStoryboardItemHorizontalTextAlignmentConstants>(
        bag.ReadProperty("HorizontalTextAlignment", EnumValue(0)).ToLong()));
    SetHorizontalTitleAlignment(static_cast<QvStoryboardItemHorizontalTextAlignmentConstants>(
        bag.ReadProperty("HorizontalTitleAlignment", EnumValue(0)).ToLong()));
}

// The default passed with each value has to stay the same as the one Load passes for that name, or
// a value left out for being the default would come back as another one.
void ctlStoryboardItem::Save(PropertyBag& bag) const {
    const Variant ambientFont = Variant(Ambient().Font);
    WriteColorProperty(bag, "ForeColor", mForeColor, StoryboardDefaultForeColor);
    WriteColorProperty(bag, "BackColor", BackColor(), StoryboardDefaultBackColor);
    bag.WriteProperty("BorderStyle", EnumValue(mBorderStyle),
                      EnumValue(qvhsStoryboardItemBorderStyleSlimRaised));
    bag.WriteProperty("Text", mText, "");
    bag.WriteProperty("Font", Variant(Font()), ambientFont);
    bag.WriteProperty("Icon", mIcon ? Variant(mIcon) : Variant::Null(), Variant::Null());
    bag.WriteProperty("Title", mTitle, "");
    bag.WriteProperty("TitleFont", Variant(TitleFont()), ambientFont);
    WriteColorProperty(bag, "TitleColor", mTitleColor, StoryboardDefaultForeColor);
    bag.WriteProperty("VerticalTextAlignment", EnumValue(mVerticalTextAlignment), EnumValue(0));
    bag.WriteProperty("HorizontalTextAlignment", EnumValue(mHorizontalTextAlignment), EnumValue(0));
    bag.WriteProperty("HorizontalTitleAlignment", EnumValue(mHorizontalTitleAlignment),
                      EnumValue(0));
}

// A block 26 high in a height of 83 starts at 3, 28.5 or 54 for top, center and bottom. Nothing is
// clamped: a block 100 high starts at -8.5 when centred and is cut off at both ends.
double ctlStoryboardItem::VerticalPlace(double height, double innerHeight) const {
    switch (mVerticalTextAlignment) {
    case qviStoryboardItemVerticalTextAlignmentTop:
        return Margin;
    case qviStoryboardItemVerticalTextAlignmentCenter:
        return (innerHeight - height) / 2;
    case qviStoryboardItemVerticalTextAlignmentBottom:
        return innerHeight - height - Margin;
    }
    RaiseStoryboardUnexpected(ClassName);
}

// Icon, title, text and border are drawn in this order, later ones over earlier ones. Paint passes
// false for clearFirst; property changes, font changes and resizes pass true.
void ctlStoryboardItem::DrawItem(bool clearFirst) {
    Surface& surface = DrawingSurface();
    if (clearFirst)
        surface.Clear(BackColor());
    const double height = surface.Size().height();

    // A picture object of type none counts as no icon, so the text then starts at the plain
    // margin.
    const bool hasIcon = mIcon && mIcon->Type() != vbPicTypeNone;
    double iconWidth = 0;
    if (hasIcon) {
        // Pictures paint at whole pixels, so their size counts in whole pixels too.
        iconWidth = platform::RoundHalfEven(HiMetricToPixels(mIcon->Width()));
        const double iconHeight = platform::RoundHalfEven(HiMetricToPixels(mIcon->Height()));
        // Halves go to the even pixel: in a height of 83, a centred icon 32 high moves from 25.5
        // to 26, and one 34 high from 24.5 to 24.
        const double top = platform::RoundHalfEven(VerticalPlace(iconHeight, height));
        // A picture that fails to draw is left out, but iconWidth keeps its value and the text
        // stays where it would be beside it.
        IgnoreFailure([&] {
            surface.DrawPicture(*mIcon,
                                QRect(static_cast<int>(Margin), static_cast<int>(top),
                                      static_cast<int>(iconWidth), static_cast<int>(iconHeight)));
        });
    }

    const auto titleLines = SplitStoryboardLines(mTitle);
    const auto textLines = SplitStoryboardLines(mText);
    const QFont titleFont = DrawingFont(TitleFont());
    const QFont textFont = DrawingFont(Font());
    // Title and text are measured as one block, so the vertical alignment moves them together.
    double blockHeight = 0;
    for (const auto& line : titleLines)
        blockHeight += MeasureLine(surface, line, titleFont).height();
    for (const auto& line : textLines)
        blockHeight += MeasureLine(surface, line, textFont).height();

    // PrintLines takes y by reference, so the title must be printed first. With one title line and
    // two text lines, each 13 high, the block of 39 centred in 83 starts at 22, and the text
    // follows at 35 and 48.
    double y = VerticalPlace(blockHeight, height);
    // An icon 32 wide covers x 3 to 35, and left-aligned text then starts at 38.
    const double textLeft = hasIcon ? IconMargin + iconWidth : Margin;
    PrintLines(titleLines, titleFont, mTitleColor, mHorizontalTitleAlignment, textLeft, iconWidth,
               y);
    PrintLines(textLines, textFont, mForeColor, mHorizontalTextAlignment, textLeft, iconWidth, y);

    // Drawn last, so that an icon or line reaching the edge does not cover the border.
    DrawStoryboardBorder(surface, mBorderStyle, ClassName);
}

void ctlStoryboardItem::PrintLines(const std::vector<std::string>& lines, const QFont& font,
                                   OLE_COLOR color, std::int32_t alignment, double textLeft,
                                   double iconWidth, double& y) {
    Surface& surface = DrawingSurface();
    const double width = surface.Size().width();
    for (const auto& line : lines) {
        const QSizeF extent = MeasureLine(surface, line, font);
        double x = 0;
        switch (alignment) {
        case qviStoryboardItemHorizontalTextAlignmentLeft:
            x = textLeft;
            break;
        case qviStoryboardItemHorizontalTextAlignmentCenter:
            // Centred between the icon's right edge and the right edge, without margins.
            x = iconWidth + (width - iconWidth - extent.width()) / 2;
            break;
        case qviStoryboardItemHorizontalTextAlignmentRight:
            x = width - extent.width() - Margin;
            break;
        default:
            RaiseStoryboardUnexpected(ClassName);
        }
        IgnoreFailure([&] { surface.DrawText(x, y, line, font, color); });
        // Moves on even when the line failed to draw, which keeps the lines within the block
        // height DrawItem measured.
        y += extent.height();
    }
}

void ctlStoryboardItem::mouseMoveEvent(QMouseEvent* event) {
    // Qt gives the position in pixels within the widget, the event reports twips: at 15 twips a
    // pixel, (10, 4) becomes (150, 60).
    const QPointF at = event->position() * TwipsPerPixel;
    IgnoreFailure([&] {
        // buttons() holds the buttons that are down during the move; button() is always NoButton
        // for a move event.
        MouseMove.Raise(MouseButtonMask(event->buttons()), ShiftMask(event->modifiers()),
                        static_cast<float>(at.x()), static_cast<float>(at.y()));
    });
}

} // namespace QvInterface
