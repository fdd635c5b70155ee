// The main program's own button, kept for its animated about box and information window: the
// Button's behaviour with an Appearance (0 draws like Standard, 1 like Flat) in place of Style,
// the caption drawn whole with no access key, Enter and Escape as its only keys from the form,
// no hover events, and the host's Click and DblClick errors passed on to the caller.
#pragma once

#include "interface/Button.h"

namespace QvInterface {

class IButton : public Button {
public:
    static constexpr std::int32_t DISPID_Appearance = DISPID_Style;

    explicit IButton(QWidget* parent = nullptr);

    std::int32_t Appearance() const { return Style() == qviButtonStyleFlat ? 1 : 0; }
    void SetAppearance(std::int32_t value);

    // Clicks for Enter (13) and Escape (27) only.
    void OnMnemonic(int key) override;
    std::string AccessKeys() const override { return {}; }

protected:
    CaptionParts CaptionRuns() const override { return {Caption(), "", ""}; }
    bool FocusRectangleWanted(int flags) const override;
    void LoadStyle(const platform::ui::PropertyBag& bag) override;
    void SaveStyle(platform::ui::PropertyBag& bag) const override;
};

} // namespace QvInterface
