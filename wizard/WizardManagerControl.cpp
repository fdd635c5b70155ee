/*
 * Draws the hosted face of a wizard manager: a name centred inside a raised edge, in the
 * container's font. A paint draws over what is there, while a resize or a change of ambient name
 * or font first clears to the window colour. The font is kept between draws, but the display name
 * is asked for again at each one.
 */
#include "wizard/WizardManagerControl.h"

#include "wizard/Accessibility.h"
#include "wizard/WizardManager.h"

namespace QvWizard {

namespace {

const int InitialWidthTwips = 1785;
const int InitialHeightTwips = 465;

} // namespace

WizardManagerControl::WizardManagerControl(QWidget* parent)
    : Control(parent, platform::ui::OLEMISC_CONTROLBASE), mManager(WizardManager::Create()) {
    InstallAccessibility();
    SetWindowBackColor(platform::ui::SystemColor(platform::ui::COLOR_WINDOW));
    SetSizeTwips(InitialWidthTwips, InitialHeightTwips);
}

void WizardManagerControl::AmbientPropertyChanged(const std::string& name) {
    // The font must be taken before the redraw below, or the face would be redrawn in the old one.
    if (name == "Font")
        TakeAmbientFont();
    if (name == "Font" || name == "DisplayName")
        Redraw();
}

// Without a container's answer the face keeps the font it has.
void WizardManagerControl::TakeAmbientFont() {
    if (auto font = Ambient().Font)
        mFont = std::move(font);
}

// The name centred in the control, then a raised inner edge round it; nothing is cleared.
void WizardManagerControl::DrawFace() {
    auto& surface = DrawingSurface();
    const auto displayName = Ambient().DisplayName.value_or("");
    // A missing name was turned into an empty one above, so both cases end up here.
    const std::string text = displayName.empty() ? "WizardManager" : displayName;
    const QFont font = mFont->ToQFont();
    const QSize size = surface.Size();
    const QSizeF extent = surface.TextExtent(text, font);
    surface.DrawText((size.width() - extent.width()) / 2, (size.height() - extent.height()) / 2,
                     text, font, platform::ui::SystemColor(platform::ui::COLOR_BTNTEXT));
    surface.DrawEdge({0, 0, size.width(), size.height()}, platform::ui::BDR_RAISEDINNER,
                     platform::ui::BF_RECT);
}

void WizardManagerControl::Redraw() {
    DrawingSurface().Clear(WindowBackColor());
    DrawFace();
}

} // namespace QvWizard
