#include "dotsmith/params/DotSizeCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dotsmith/shell/ModuleSuites.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith {

namespace {

// The grid's top value: x and y of the points and the entries of the table.
constexpr int kGridTop = 255;
// The dictionary array: the count, then x and y of every slot.
constexpr int kStoredEntries = 1 + 2 * DotSizeCurve::kMaxPoints;

uint8_t toByte(double value) {
  const double scaled = std::trunc(value * 255 + 0.5);
  return static_cast<uint8_t>(std::clamp(scaled, 0.0, 255.0));
}

}  // namespace

void DotSizeCurve::setLinear() {
  min = 0;
  max = 1;
  count = 2;
  points = {};
  points[1] = {kGridTop, kGridTop};
}

void DotSizeCurve::setLegacy() {
  min = 1.0;
  max = 1.16;
  count = 3;
  points = {};
  points[1] = {200, 0};
  points[2] = {kGridTop, kGridTop};
}

void DotSizeCurve::normalize() {
  // The stored scales are bounded far beyond what the dialogs offer, so that a stray
  // value cannot make a dot of astronomical size.
  constexpr double kMaxStoredScale = 1000;
  min = std::clamp(min, 0.0, kMaxStoredScale);
  max = std::clamp(max, 0.0, kMaxStoredScale);
  if (count <= 1) {
    count = 2;
    points[0] = {0, 0};
    points[1] = {kGridTop, kGridTop};
    return;
  }
  count = std::min<int16_t>(count, kMaxPoints);
  // Room for the points after each one, kMinGap apart, up to x = 255.
  auto roomUpTo = [this](int i) { return kGridTop + kMinGap - kMinGap * (count - i); };
  points[0].x = static_cast<int16_t>(std::clamp<int>(points[0].x, 0, roomUpTo(0)));
  for (int i = 1; i < count; ++i) {
    const int low = points[i - 1].x + kMinGap;
    if (points[i].x < low) points[i].x = static_cast<int16_t>(low);
    else if (points[i].x > roomUpTo(i)) points[i].x = static_cast<int16_t>(roomUpTo(i));
  }
}

bool DotSizeCurve::isPointShown(int index) const {
  return index == 0 || points[index].x != 0 || points[index].y != 0;
}

void DotSizeCurve::evaluate(DotSizeTable& table) const {
  const int n0 = count > 0 ? count : 1;
  const CurvePoint first = points[0];
  const CurvePoint last = points[n0 - 1];
  for (int i = 0; i < std::clamp<int>(first.x, 0, 256); ++i) table[i] = toByte(first.y / 255.0);

  std::vector<double> xs, ys;
  for (int i = 0; i < n0; ++i) {
    if (!isPointShown(i)) continue;
    xs.push_back(points[i].x / 255.0);
    ys.push_back(points[i].y / 255.0);
  }
  const size_t n = xs.size();
  // Natural cubic spline: second derivatives zero at both ends, the inner ones from the
  // tridiagonal system solved by forward elimination and back substitution. A segment of
  // zero width (two points at one x, possible right after an insertion) has no slope: it
  // contributes nothing to the system and is never the segment a column falls in.
  std::vector<double> h(n > 1 ? n - 1 : 0), s(h.size()), m(n, 0.0);
  for (size_t k = 0; k + 1 < n; ++k) {
    h[k] = xs[k + 1] - xs[k];
    s[k] = h[k] > 0 ? (ys[k + 1] - ys[k]) / h[k] : 0;
  }
  if (n > 2) {
    const size_t inner = n - 2;
    std::vector<double> diag(inner), upper(inner), rhs(inner);
    for (size_t r = 0; r < inner; ++r) {
      const size_t k = r + 1;
      diag[r] = 2 * (h[k - 1] + h[k]);
      upper[r] = h[k];
      rhs[r] = 6 * (s[k] - s[k - 1]);
    }
    for (size_t r = 1; r < inner; ++r) {
      if (diag[r - 1] == 0) continue;
      const double f = h[r] / diag[r - 1];  // lower off-diagonal of row r is h[r]
      diag[r] -= f * upper[r - 1];
      rhs[r] -= f * rhs[r - 1];
    }
    for (size_t r = inner; r-- > 0;) {
      const double next = r + 1 < inner ? m[r + 2] : 0;
      m[r + 1] = diag[r] != 0 ? (rhs[r] - upper[r] * next) / diag[r] : 0;
    }
  }
  for (int i = std::max<int>(first.x, 0); i < std::min<int>(last.x, 256); ++i) {
    const double u = i / 255.0;
    size_t k = 0;
    for (size_t j = 0; j + 1 < n; ++j)
      if (xs[j] <= u && h[j] > 0) k = j;
    if (n < 2) {
      table[i] = toByte(ys.empty() ? 0 : ys[0]);
      continue;
    }
    const double t = u - xs[k];
    const double value = ys[k] + t * (s[k] - h[k] * (2 * m[k] + m[k + 1]) / 6) + t * t * m[k] / 2 +
                         t * t * t * (m[k + 1] - m[k]) / (6 * h[k]);
    table[i] = toByte(value);
  }
  for (int i = std::max<int>(last.x, 0); i < 256; ++i) table[i] = toByte(last.y / 255.0);
  for (int i = 0; i < n0; ++i)
    if (isPointShown(i) && points[i].x >= 0 && points[i].x <= kGridTop)
      table[points[i].x] = static_cast<uint8_t>(std::clamp<int>(points[i].y, 0, kGridTop));
}

int DotSizeCurve::hidePoint(int index) {
  points[index] = {0, 0};
  return index;
}

int DotSizeCurve::insertPoint(int x, int y) {
  int at = 1;
  while (at < count && points[at].x < x) ++at;
  for (int i = count; i > at; --i) points[i] = points[i - 1];
  points[at] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  ++count;
  return at;
}

bool DotSizeCurve::movePoint(int index, int x, int y) {
  const int lastIndex = count - 1;
  if (index > 0 && index < lastIndex) {
    if (y < 0 || y > kGridTop || x > points[index + 1].x - kMinGap ||
        x < points[index - 1].x + kMinGap)
      return false;
    points[index] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    return true;
  }
  y = std::clamp(y, 0, kGridTop);
  if (index == 0) {
    x = x < 0 ? 0 : std::min(x, points[1].x - kMinGap);
  } else {
    const int low = points[index - 1].x + kMinGap;
    x = x < low ? low : std::min(x, kGridTop);
  }
  points[index] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  return true;
}

bool DotSizeCurve::removeHiddenPoints(int32_t& selected) {
  bool selectionRemoved = false;
  for (int i = count - 2; i >= 1; --i) {
    if (isPointShown(i)) continue;
    for (int j = i; j + 1 < count; ++j) points[j] = points[j + 1];
    points[count - 1] = {0, 0};
    --count;
    if (i == selected) {
      selected = -1;
      selectionRemoved = true;
    } else if (i < selected) {
      --selected;
    }
  }
  return selectionRemoved;
}

void DotSizeCurve::writeToDictionary(HostDictionaryRef dictionary) const {
  sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("dotsizecurvemin"), min);
  sAIDictionary->SetRealEntry(dictionary, sAIDictionary->Key("dotsizecurvemax"), max);
  HostArrayRef array = nullptr;
  if (!sAIArray || sAIArray->CreateArray(&array) != 0 || !array) return;
  auto append = [array](int32_t value) {
    if (HostEntryRef e = sAIEntry->FromInteger(value)) {
      sAIArray->AppendEntry(array, e);
      sAIEntry->Release(e);
    }
  };
  append(count);
  for (const CurvePoint& p : points) {
    append(p.x);
    append(p.y);
  }
  static_assert(kStoredEntries == 33);
  sAIDictionary->SetArrayEntry(dictionary, sAIDictionary->Key("dotsizecurvepts"), array);
  if (sAICountedObject) sAICountedObject->Release(array);
}

}  // namespace dotsmith
