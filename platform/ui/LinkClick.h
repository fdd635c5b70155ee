// Labels that act as links: a left click, released over the label as a label's Click comes,
// runs the action; a press dragged off the label is given up and other buttons do nothing.
#pragma once

#include <functional>

class QWidget;

namespace platform::ui {

// The action lives as long as the label.
void OnLinkClick(QWidget* label, std::function<void()> action);

} // namespace platform::ui
