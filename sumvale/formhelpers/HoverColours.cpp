/*
 * Works out the hover colour from the current system colours at each call and writes to the button
 * only when its back colour differs.
 */
#include "sumvale/formhelpers/HoverColours.h"

#include "interface/Button.h"
#include "platform/ui/OleColor.h"
#include "sumvale/model/text/NumberSteps.h"

namespace Sumvale {

namespace {

using namespace platform::ui;

constexpr OLE_COLOR ButtonFace = SystemColor(COLOR_BTNFACE);

// One channel of a plain colour, 25 lighter and at most 255.
int Lighter(std::uint32_t colour, int shift) {
    // The shift 0, 8 or 16 picks the channel. A channel of 200 becomes 225, while 240 would become
    // 265 and is held at 255.
    return static_cast<int>(MinValue(static_cast<double>(((colour >> shift) & 0xFF) + 25), 255));
}

void SetBackColourIfOther(QvInterface::Button& button, OLE_COLOR colour) {
    if (button.BackColor() != colour)
        button.SetBackColor(colour);
}

} // namespace

void ApplyHoverColour(QvInterface::Button& button) {
    OLE_COLOR colour = ButtonFace;
    if (button.Style() == QvInterface::qviButtonStyleClean) {
        // ButtonFace only refers to a system colour, so the actual channel values must be fetched
        // before they can be lightened.
        const std::uint32_t face = GetSysColor(COLOR_BTNFACE);
        colour = RGB(Lighter(face, 0), Lighter(face, 8), Lighter(face, 16));
    }
    SetBackColourIfOther(button, colour);
}

void ClearHoverColour(QvInterface::Button& button) {
    SetBackColourIfOther(button, ButtonFace);
}

} // namespace Sumvale
