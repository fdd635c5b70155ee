// What the storyboard list and its items share as windows: a click is a left-button release
// inside the window that took the press (a double click clicks once, on its first release), and
// neither event lets an error out of the window's event handler.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Control.h"

namespace QvInterface {

class StoryboardWindow : public platform::ui::Control {
public:
    using Control::Control;

    platform::Event<> Click;
    platform::Event<> DblClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool mDoubleClickPress = false; // the press in progress is a double click's second
};

} // namespace QvInterface
