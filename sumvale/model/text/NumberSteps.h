// Steps between two values, for colours and figures drawn in stages.
#pragma once

namespace Sumvale {

// The smaller of the two.
double MinValue(double A, double B);
// The value at Step (1 to Steps) on an even way from From (step 1) to To (step Steps).
double Interpolate(double From, double To, double Step, double Steps);

} // namespace Sumvale
