/*
 * Holds the helpers the list and its items share, so that both store colours, refuse styles and
 * draw borders alike. Errors carry the source name passed by the caller, which tells which control
 * raised them.
 */
#include "interface/StoryboardItem.h"

#include "platform/core/ComError.h"
#include "platform/ui/Edge.h"

namespace QvInterface {

using namespace platform::ui;

OLE_COLOR ReadColorProperty(const PropertyBag& bag, const std::string& name,
                            OLE_COLOR defaultValue) {
    // System colours have the top bit set, so they are negative in the bag: 0x8000000F is stored
    // as -2147483633, and the cast back restores the same bits.
    const auto stored = bag.ReadProperty(name, static_cast<std::int32_t>(defaultValue));
    return static_cast<OLE_COLOR>(stored.ToLong());
}

void WriteColorProperty(PropertyBag& bag, const std::string& name, OLE_COLOR value,
                        OLE_COLOR defaultValue) {
    bag.WriteProperty(name, static_cast<std::int32_t>(value),
                      static_cast<std::int32_t>(defaultValue));
}

void RaiseStoryboardUnexpected(const char* source) {
    platform::RaiseComError(1, source, "An unexpected error has occured.");
}

void CheckStoryboardBorderStyle(std::int32_t style, const char* source) {
    // The unsigned cast lets one comparison catch both ends: -1 becomes 4294967295, which is above
    // 5.
    if (static_cast<std::uint32_t>(style) > qvhsStoryboardItemBorderStyleSlimRaised)
        platform::RaiseComError(3, source, "An invalid enumeration value was specified.");
}

void DrawStoryboardBorder(Surface& surface, std::int32_t style, const char* source) {
    int edge = 0;
    switch (style) {
    case qvhsStoryboardItemBorderStyleNone:
        return;
    case qvhsStoryboardItemBorderStyleEtched:
        edge = EDGE_ETCHED;
        break;
    case qvhsStoryboardItemBorderStyleSunken:
        edge = EDGE_SUNKEN;
        break;
    case qvhsStoryboardItemBorderStyleRaised:
        edge = EDGE_RAISED;
        break;
    case qvhsStoryboardItemBorderStyleSlimSunken:
        // The slim styles use a single edge line, where the full ones combine an outer and an
        // inner line.
        edge = BDR_SUNKENOUTER;
        break;
    case qvhsStoryboardItemBorderStyleSlimRaised:
        edge = BDR_RAISEDINNER;
        break;
    default:
        // Does not return, so DrawEdge is never reached with edge still 0.
        RaiseStoryboardUnexpected(source);
    }
    const QSize size = surface.Size();
    surface.DrawEdge(Rect{0, 0, size.width(), size.height()}, edge, BF_RECT);
}

} // namespace QvInterface
