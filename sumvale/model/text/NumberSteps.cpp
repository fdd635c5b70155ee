/*
 * Picks the smaller of two numbers and spaces values evenly between two ends.
 */
#include "sumvale/model/text/NumberSteps.h"

namespace Sumvale {

double MinValue(double A, double B) {
    return A < B ? A : B;
}

// From 0 to 100 in 5 steps, step 2 gives 25. Steps must not be 1, since the distance is divided by
// Steps - 1.
double Interpolate(double From, double To, double Step, double Steps) {
    return From + (To - From) / (Steps - 1) * (Step - 1);
}

} // namespace Sumvale
