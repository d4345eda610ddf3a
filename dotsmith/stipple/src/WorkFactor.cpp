#include "dotsmith/stipple/WorkFactor.h"

#include <cmath>

namespace dotsmith {

namespace {

// The cost curve over the quality: straight pieces between whole qualities
// and an exponential beyond quality 7: {lowest quality of the piece, slope, value there}.
struct Piece {
  double from, slope, base;
};
constexpr Piece kPieces[] = {
    {6, 0.97, 1.38}, {5, 0.38, 1}, {4, 0.35, 0.65}, {3, 0.15, 0.5}, {2, 0.125, 0.375},
};
constexpr double kExpRate = 0.65463;
constexpr double kExpScale = 0.0224268;
constexpr double kExpFrom = 7;

}  // namespace

double stippleWorkFactor(double x) {
  const double a = std::log(x) / std::log(2.0);
  if (a > kExpFrom) return std::exp(kExpRate * a) * kExpScale;
  for (const Piece& p : kPieces)
    if (a > p.from) return (a - p.from) * p.slope + p.base;
  return (a - 1) * 0.125 + 0.25;
}

double stippleCost(double samplesPerDot, double dotCount) {
  return stippleWorkFactor(samplesPerDot) * std::pow(dotCount / 100, 1.5) / 15;
}

}  // namespace dotsmith
