// A drawing turtle: a pen at a position with a heading that moves forward drawing a line and
// turns. One unit of heading is 3.5/180 radian, and the sine and cosine take different angles
// (see MoveForward): the About box's figure depends on exactly these formulas.
#pragma once

#include <cstdint>

#include "platform/core/Event.h"

namespace Sumvale {

class Turtle {
public:
    double x() const { return mX; }
    void Setx(double value) { mX = value; }
    double y() const { return mY; }
    void Sety(double value) { mY = value; }
    double Degrees() const { return mDegrees; }
    void SetDegrees(double value) { mDegrees = value; }
    // The colour of the next line, as 0x00BBGGRR.
    std::uint32_t DrawColor() const { return mDrawColor; }
    void SetDrawColor(std::uint32_t value) { mDrawColor = value; }

    // Moves the pen Length units along the heading and raises DrawLine for the way it went.
    void MoveForward(double Length);
    void RotateRight(double Degrees) { mDegrees += Degrees; }
    void RotateLeft(double Degrees) { mDegrees -= Degrees; }

    // Start x, start y, end x, end y and the colour of a line the pen drew.
    platform::Event<double, double, double, double, std::uint32_t> DrawLine;

private:
    double mX = 0;
    double mY = 0;
    double mDegrees = 0;
    std::uint32_t mDrawColor = 0;
};

} // namespace Sumvale
