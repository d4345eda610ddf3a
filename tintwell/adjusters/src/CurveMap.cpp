#include "tintwell/adjusters/CurveMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tintwell {

namespace {

constexpr double kGrid = 255.0;

uint8_t toEntry(double value) {
  // Rounded by adding a half and truncating toward zero, then clamped.
  const double v = std::trunc(value * kGrid + 0.5);
  // Points that are not in increasing order (unvalidated data) can leave no number.
  if (std::isnan(v)) return 0;
  return static_cast<uint8_t>(std::clamp(v, 0.0, kGrid));
}

}  // namespace

void buildCurveMap(const CurveRecord& curve, CurveMap& map, bool linear) {
  const int stored = std::clamp<int>(curve.count, 1, CurveRecord::kMaxPoints);
  std::vector<double> x, y;
  std::vector<int> input, output;
  for (int p = 0; p < stored; ++p) {
    const auto& pt = curve.points[p];
    if (p > 0 && pt[0] == 0 && pt[1] == 0) continue;  // deleted
    x.push_back(pt[0] / kGrid);
    y.push_back(pt[1] / kGrid);
    input.push_back(pt[0]);
    output.push_back(pt[1]);
  }
  const size_t n = x.size();
  const int first = std::clamp(input.front(), 0, 255);
  // The last valid point ends the curve (a deleted point stored last does not).
  const int last = std::clamp(input.back(), 0, 255);
  const auto clampOut = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  for (int i = 0; i < first; ++i) map[i] = clampOut(output.front());

  std::vector<double> h(n > 1 ? n - 1 : 0), s(h.size());
  for (size_t k = 0; k + 1 < n; ++k) {
    h[k] = x[k + 1] - x[k];
    s[k] = h[k] != 0 ? (y[k + 1] - y[k]) / h[k] : 0.0;
  }
  // Second derivatives of the natural spline (0 at both ends); with fewer than three
  // points there is nothing to solve and the spline is the straight line.
  std::vector<double> m(n, 0.0);
  if (!linear && n >= 3) {
    std::vector<double> diag(n, 0.0), rhs(n, 0.0);
    diag[1] = 2 * (h[0] + h[1]);
    rhs[1] = 6 * (s[1] - s[0]);
    for (size_t k = 2; k + 1 < n; ++k) {
      diag[k] = 2 * (h[k - 1] + h[k]) - h[k - 1] * h[k - 1] / diag[k - 1];
      rhs[k] = 6 * (s[k] - s[k - 1]) - h[k - 1] * rhs[k - 1] / diag[k - 1];
    }
    for (size_t k = n - 2; k >= 1; --k) {
      m[k] = (rhs[k] - h[k] * m[k + 1]) / diag[k];
      if (k == 1) break;
    }
  }
  for (int i = first; i < last && n > 1; ++i) {
    const double t = i / kGrid;
    size_t k = n - 2;
    while (k > 0 && x[k] > t) --k;
    const double u = t - x[k];
    double v = 0;
    if (linear || n < 3) {
      v = y[k] + u * s[k];
    } else {
      v = y[k] + u * (s[k] - h[k] * (2 * m[k] + m[k + 1]) / 6 +
                      u * (m[k] / 2 + u * (m[k + 1] - m[k]) / (6 * h[k])));
    }
    map[i] = toEntry(v);
  }
  for (int i = last; i < 256; ++i) map[i] = clampOut(output.back());
  for (size_t p = 0; p < n; ++p)
    if (input[p] >= 0 && input[p] <= 255) map[input[p]] = clampOut(output[p]);
}

CurveRecord curveFromMap(const CurveMap& map) {
  if (isIdentityMap(map)) return CurveRecord::identity();
  CurveRecord c;
  c.count = 9;
  for (int p = 0; p < 8; ++p) c.points[p] = {static_cast<int16_t>(32 * p), map[32 * p]};
  c.points[8] = {255, map[255]};
  return c;
}

double sampleMap(const CurveMap& map, double value) {
  if (!(value > 0)) return map[0] / kGrid;
  if (value >= 1) return map[255] / kGrid;
  const double at = value * kGrid;
  const int k = static_cast<int>(std::floor(at));
  return (map[k] + (map[k + 1] - map[k]) * (at - k)) / kGrid;
}

bool isIdentityMap(const CurveMap& map) {
  for (int i = 0; i < 256; ++i)
    if (map[i] != i) return false;
  return true;
}

CurveMap identityMap() {
  CurveMap map{};
  for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i);
  return map;
}

}  // namespace tintwell
