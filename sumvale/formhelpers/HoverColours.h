// The back colours of the main program's buttons under the mouse: lighter than the button face
// for the Clean style, the plain button face for the others.
#pragma once

namespace QvInterface {
class Button;
}

namespace Sumvale {

// Called from a button's MouseEnter.
void ApplyHoverColour(QvInterface::Button& button);

// Called from a button's MouseExit: back to the button face.
void ClearHoverColour(QvInterface::Button& button);

} // namespace Sumvale
