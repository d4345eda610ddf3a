#include "vestora/helpers/Contour.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin_base/PMemory.h"
#include "plugin_base/QXFile.h"

namespace vestora {

namespace {

constexpr int16_t kCurvesVersion = 4;

void identityMap(uint8_t map[256]) {
  for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i);
}

bool hidden(const ContourPoint16& p) { return p.input == 0 && p.output == 0; }

// Clamps a point count read from a file to what the record holds.
int16_t clampedCount(int16_t count) {
  return static_cast<int16_t>(std::clamp<int>(count, 0, ContourCurve::kMaxPoints));
}

}  // namespace

void setDefaultCurve(ContourCurve& curve) {
  curve = {};
  curve.pointCount = 2;
  curve.points[1] = {255, 255};
}

Contour::Contour() {
  setDefaultCurve(curve);
  identityMap(map);
}

bool isIdentityCurve(const ContourCurve& c) {
  return c.pointCount == 2 && c.points[0].input == 0 && c.points[0].output == 0 &&
         c.points[1].input == 255 && c.points[1].output == 255;
}

bool isIdentityMap(const uint8_t map[256]) {
  for (int i = 0; i < 256; ++i)
    if (map[i] != i) return false;
  return true;
}

bool Contour::isIdentity() const {
  return usesPoints ? isIdentityCurve(curve) : isIdentityMap(map);
}

void buildContourMap(const ContourCurve& curve, uint8_t map[256]) {
  int count = std::clamp<int>(curve.pointCount, 1, ContourCurve::kMaxPoints);
  const ContourPoint16& first = curve.points[0];
  const ContourPoint16& last = curve.points[count - 1];
  for (int i = 0; i < std::clamp<int>(first.input, 0, 256); ++i)
    map[i] = static_cast<uint8_t>(std::clamp<int>(first.output, 0, 255));

  double X[ContourCurve::kMaxPoints], Y[ContourCurve::kMaxPoints];
  int m = 0;
  for (int k = 0; k < count; ++k) {
    if (k > 0 && hidden(curve.points[k])) continue;
    X[m] = curve.points[k].input / 255.0;
    Y[m] = curve.points[k].output / 255.0;
    ++m;
  }
  // Second derivatives of the natural spline (zero at both ends).
  double z[ContourCurve::kMaxPoints] = {}, h[ContourCurve::kMaxPoints] = {},
         s[ContourCurve::kMaxPoints] = {};
  for (int j = 0; j + 1 < m; ++j) {
    h[j] = X[j + 1] - X[j];
    s[j] = h[j] != 0 ? (Y[j + 1] - Y[j]) / h[j] : 0;
  }
  if (m > 2) {
    double u[ContourCurve::kMaxPoints] = {}, v[ContourCurve::kMaxPoints] = {};
    u[1] = 2 * (h[0] + h[1]);
    v[1] = 6 * (s[1] - s[0]);
    for (int j = 2; j <= m - 2; ++j) {
      u[j] = 2 * (h[j - 1] + h[j]) - h[j - 1] * h[j - 1] / u[j - 1];
      v[j] = 6 * (s[j] - s[j - 1]) - h[j - 1] * v[j - 1] / u[j - 1];
    }
    for (int j = m - 2; j >= 1; --j) z[j] = (v[j] - h[j] * z[j + 1]) / u[j];
    // Points out of order or on one input (a damaged curve) leave the system singular:
    // such a curve is drawn with straight pieces instead.
    if (!std::all_of(z, z + m, [](double d) { return std::isfinite(d); })) std::fill(z, z + m, 0.0);
  }
  int from = std::clamp<int>(first.input, 0, 256), to = std::clamp<int>(last.input, 0, 256);
  for (int i = from; i < to && m >= 2; ++i) {
    double uu = i / 255.0;
    int k = 0;
    while (k < m - 2 && X[k + 1] <= uu) ++k;
    double t = uu - X[k];
    double hk = h[k] != 0 ? h[k] : 1;
    double S = Y[k] + t * ((Y[k + 1] - Y[k]) / hk - hk * (2 * z[k] + z[k + 1]) / 6 +
                           t * (z[k] / 2 + t * (z[k + 1] - z[k]) / (6 * hk)));
    // Clamped before the conversion: points far outside 0..255 overshoot any integer.
    const double level = std::trunc(S * 255 + 0.5);
    map[i] = level > 0 ? static_cast<uint8_t>(std::min(level, 255.0)) : 0;
  }
  for (int i = std::max(to, 0); i < 256; ++i)
    map[i] = static_cast<uint8_t>(std::clamp<int>(last.output, 0, 255));
  for (int k = 0; k < count; ++k) {
    const ContourPoint16& p = curve.points[k];
    if (k > 0 && hidden(p)) continue;
    if (p.input >= 0 && p.input <= 255)
      map[p.input] = static_cast<uint8_t>(std::clamp<int>(p.output, 0, 255));
  }
}

bool setContourPoint(ContourCurve& c, int n, int input, int output) {
  int last = c.pointCount - 1;
  if (n < 0 || n > last) return false;
  if (n > 0 && n < last) {
    if (output < 0 || output > 255 || input > c.points[n + 1].input - 4 ||
        input < c.points[n - 1].input + 4)
      return false;
    c.points[n] = {static_cast<int16_t>(input), static_cast<int16_t>(output)};
    return true;
  }
  output = std::clamp(output, 0, 255);
  if (n == 0) {
    input = input < 0 ? 0 : (last > 0 ? std::min(input, c.points[1].input - 4) : input);
  } else {
    input = std::min(std::max(input, c.points[n - 1].input + 4), 255);
  }
  c.points[n] = {static_cast<int16_t>(input), static_cast<int16_t>(output)};
  return true;
}

bool removeHiddenContourPoints(ContourCurve& c, int& selected) {
  if (c.pointCount < 3) return false;
  bool removedSelected = false;
  for (int i = 1; i < c.pointCount - 1;) {
    if (!hidden(c.points[i])) {
      ++i;
      continue;
    }
    std::copy(c.points + i + 1, c.points + c.pointCount, c.points + i);
    --c.pointCount;
    c.points[c.pointCount] = {0, 0};
    if (selected == i) {
      selected = -1;
      removedSelected = true;
    } else if (selected > i) {
      --selected;
    }
  }
  return removedSelected;
}

void clampContourCurve(ContourCurve& c) {
  if (c.pointCount < 2) {
    setDefaultCurve(c);
    return;
  }
  c.pointCount = clampedCount(c.pointCount);
  const int n = c.pointCount;
  c.points[0].input = static_cast<int16_t>(std::clamp<int>(c.points[0].input, 0, 259 - 4 * n));
  for (int i = 1; i < n; ++i) {
    const int low = c.points[i - 1].input + 4;
    const int high = 259 + 4 * (i - n);
    int input = c.points[i].input;
    if (input < low) input = low;
    else if (input > high) input = high;
    c.points[i].input = static_cast<int16_t>(input);
  }
  for (int i = n; i < ContourCurve::kMaxPoints; ++i) c.points[i] = {0, 0};
}

bool writeCurvesBlock(const ContourCurve* curves, PMemory& m, int count) {
  m.writeInt16BE(kCurvesVersion);
  m.writeInt16BE(static_cast<int16_t>(count));
  for (int c = 0; c < count; ++c) {
    int16_t n = clampedCount(curves[c].pointCount);
    m.writeInt16BE(n);
    for (int k = 0; k < n; ++k) {
      m.writeInt16BE(curves[c].points[k].output);
      m.writeInt16BE(curves[c].points[k].input);
    }
  }
  return m.isGood();
}

bool readContourCurveFromMemory(PMemory& m, ContourCurve& curve) {
  int16_t version = 0, curveCount = 0;
  if (!m.readInt16BE(version) || !m.readInt16BE(curveCount)) return false;
  if (curveCount <= 0) return true;  // no curve: the points stay as they were
  int16_t n = 0;
  if (!m.readInt16BE(n)) return false;
  n = clampedCount(n);
  ContourCurve read{};
  read.pointCount = n;
  for (int k = 0; k < n; ++k)
    if (!m.readInt16BE(read.points[k].output) || !m.readInt16BE(read.points[k].input)) return false;
  curve = read;
  return true;
}

bool writeContourCurve(const ContourCurve& curve, QXFile& f) {
  f.writeInt16BE(kCurvesVersion);
  f.writeInt16BE(1);
  int16_t n = clampedCount(curve.pointCount);
  f.writeInt16BE(n);
  for (int k = 0; k < n; ++k) {
    f.writeInt16BE(curve.points[k].output);
    f.writeInt16BE(curve.points[k].input);
  }
  return f.isGood();
}

bool readContourCurve(QXFile& f, ContourCurve& curve) {
  int16_t version = 0, curveCount = 0, n = 0;
  if (!f.readInt16BE(version) || !f.readInt16BE(curveCount) || curveCount < 1) return false;
  if (!f.readInt16BE(n)) return false;
  ContourCurve read{};
  read.pointCount = clampedCount(n);
  for (int k = 0; k < read.pointCount; ++k)
    if (!f.readInt16BE(read.points[k].output) || !f.readInt16BE(read.points[k].input)) return false;
  // Only the first curve is the contour: the others of a longer block are passed over.
  for (int c = 1; c < curveCount; ++c) {
    int16_t more = 0;
    if (!f.readInt16BE(more) || (more > 0 && !f.skip(4 * static_cast<size_t>(more)))) return false;
  }
  curve = read;
  return true;
}

bool writeContourMap(const uint8_t map[256], QXFile& f) {
  f.write(map, 256);
  return f.isGood();
}

bool readContourMap(QXFile& f, uint8_t map[256]) { return f.readExact(map, 256); }

bool writeContourPreset(const Contour& contour, QXFile& f) {
  if (!f.isGood()) return false;
  f.writeInt16(1);
  f.writeInt16(contour.usesPoints ? 1 : 0);
  if (contour.usesPoints) return writeContourCurve(contour.curve, f);
  return writeContourMap(contour.map, f);
}

bool readContourPreset(QXFile& f, Contour& contour) {
  int16_t version = 0, mode = 0;
  if (!f.readInt16(version) || !f.readInt16(mode) || (mode != 0 && mode != 1)) return false;
  Contour read = contour;
  read.usesPoints = static_cast<uint8_t>(mode);
  if (mode == 1) {
    if (!readContourCurve(f, read.curve)) return false;
    clampContourCurve(read.curve);
    buildContourMap(read.curve, read.map);
  } else if (!readContourMap(f, read.map)) {
    return false;
  }
  contour = read;
  return true;
}

ContourSetting::ContourSetting() {
  setDefaultCurve(curve);
  identityMap(map);
}

bool writeContourSetting(const ContourSetting& s, QXFile& f) {
  f.writeInt16(s.enabled ? 1 : 0);
  writeContourCurve(s.curve, f);
  writeContourMap(s.map, f);
  return f.isGood();
}

bool readContourSetting(QXFile& f, ContourSetting& s) {
  if (!f.isGood()) return false;
  int16_t enabled = 0;
  if (!f.readInt16(enabled)) return false;
  if (!readContourCurve(f, s.curve)) return false;
  if (!readContourMap(f, s.map)) return false;
  s.enabled = enabled != 0;
  clampContourCurve(s.curve);
  if (s.enabled) buildContourMap(s.curve, s.map);
  return true;
}

}  // namespace vestora
