#include "tintwell/adjusters/DuotoneCurve.h"

#include <algorithm>

namespace tintwell {

std::vector<int32_t> duotoneCurveTable(const DuotoneCurve& curve, int32_t count) {
  std::vector<double> p, y;
  for (size_t k = 0; k < curve.size(); ++k)
    if (curve[k] >= 0) {
      p.push_back(kDuotoneCurvePositions[k] / 100.0);
      y.push_back(curve[k] / 1000.0);
    }
  // Both ends are needed: missing ones take the nearest defined value.
  const double first = y.empty() ? 0.0 : y.front(), last = y.empty() ? 0.0 : y.back();
  if (p.empty() || p.front() > 0) {
    p.insert(p.begin(), 0.0);
    y.insert(y.begin(), first);
  }
  if (p.back() < 1) {
    p.push_back(1.0);
    y.push_back(last);
  }
  const size_t n = p.size();
  std::vector<double> h(n - 1), b(n - 1), z(n, 0.0), u(n, 0.0), v(n, 0.0);
  for (size_t i = 0; i + 1 < n; ++i) {
    h[i] = p[i + 1] - p[i];
    b[i] = (y[i + 1] - y[i]) / h[i];
  }
  // With two points z stays 0 (the straight line): the system needs a third.
  if (n >= 3) {
    u[1] = 2 * (h[0] + h[1]);
    v[1] = 6 * (b[1] - b[0]);
    for (size_t i = 2; i + 1 < n; ++i) {
      u[i] = 2 * (h[i - 1] + h[i]) - h[i - 1] * h[i - 1] / u[i - 1];
      v[i] = 6 * (b[i] - b[i - 1]) - h[i - 1] * v[i - 1] / u[i - 1];
    }
    for (size_t i = n - 2; i >= 1; --i) z[i] = (v[i] - h[i] * z[i + 1]) / u[i];
  }
  std::vector<int32_t> table(static_cast<size_t>((std::max)(count, 0)) + 1);
  for (int32_t j = 0; j <= count; ++j) {
    const double x = count > 0 ? static_cast<double>(j) / count : 0.0;
    // The last segment starting at or below x, never past the last segment (x = 1).
    size_t i = 0;
    while (i + 2 < n && p[i + 1] <= x) ++i;
    const double d = x - p[i];
    const double s = y[i] + d * (b[i] - h[i] * (z[i + 1] + 2 * z[i]) / 6 +
                                 d * (z[i] / 2 + d * (z[i + 1] - z[i]) / (6 * h[i])));
    table[static_cast<size_t>(j)] =
        std::clamp(static_cast<int32_t>(s * count + 0.5), int32_t{0}, count);
  }
  return table;
}

}  // namespace tintwell
