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
// Estimates above this are never run, whether the warning is shown, silenced for the
// instance or turned off: five times the warning's figure, some tens of seconds of
// relaxation here. A stored instance cannot hold the host for longer than that.
inline constexpr double kMostStippleCost = 1000;

// Whether a run of that estimate may start at all.
inline bool stippleCostAllowed(double cost) { return cost <= kMostStippleCost; }

}  // namespace dotsmith
