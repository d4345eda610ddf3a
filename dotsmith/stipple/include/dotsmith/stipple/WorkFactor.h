// The relative cost of relaxing dots with a number of samples each: the slow-processing
// estimate of both effects and the size of the relaxation's progress bar.
#pragma once

namespace dotsmith {

// x is the number of samples a dot (2 to the power of the quality); 2^5 costs 1.
double stippleWorkFactor(double x);

// The estimate the warning is shown above: the work factor times (dots / 100)^1.5 / 15.
double stippleCost(double samplesPerDot, double dotCount);
// Estimates above this are slow enough to ask the user first (about a minute's work on
// the machines the figure was chosen for).
inline constexpr double kSlowStippleCost = 200;

}  // namespace dotsmith
