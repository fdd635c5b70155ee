// An etched line that separates groups of controls: horizontal when the control is at least as
// wide as it is high, vertical otherwise. It takes no focus and keeps no properties.
#pragma once

#include "platform/ui/Control.h"

namespace QvInterface {

class Separator : public platform::ui::Control {
public:
    explicit Separator(QWidget* parent = nullptr);

    // --- _Separator ---
    void AboutBox();

protected:
    void Paint() override { DrawSeparator(); }
    void Resized() override { DrawSeparator(); }

private:
    // Draws the line over what the surface shows, without clearing first.
    void DrawSeparator();
};

} // namespace QvInterface
