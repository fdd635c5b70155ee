/*
 * Moves a pen by its heading and raises an event for each line; the drawing is left to the
 * listener.
 */
#include "sumvale/dialogs/Turtle.h"

#include <cmath>

namespace Sumvale {

void Turtle::MoveForward(double Length) {
    const double startX = mX;
    const double startY = mY;
    // At heading 0 a Length of 10 leaves x as it is and changes y by cos(3.5) * 10, about -9.36.
    mX += std::sin(mDegrees * 3.5 / 180) * Length;
    mY += std::cos((mDegrees + 180) * 3.5 / 180) * Length;
    DrawLine.Raise(startX, startY, mX, mY, mDrawColor);
}

} // namespace Sumvale
