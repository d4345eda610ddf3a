// The dot-size curve of both stipple effects: up to 16 control points on a 256 x 256 grid
// and the scales at the bottom and top of the grid. The generators read it through its
// 256-byte table: tone t scales a dot by min + (max - min) * table[t] / 255.
//
// An inner point at (0, 0) is hidden (it keeps its slot but does not count); only a point
// dragged out of its allowed range is hidden, and it is removed when the drag ends.
#pragma once

#include <array>
#include <cstdint>

#include "host/DictionarySuites.h"

namespace dotsmith {

using DotSizeTable = std::array<uint8_t, 256>;

struct CurvePoint {
  int16_t x = 0, y = 0;
  bool operator==(const CurvePoint&) const = default;
};

struct DotSizeCurve {
  static constexpr int kMaxPoints = 16;
  // Neighbouring points stay this many grid units apart after normalisation and while
  // a point is dragged, so that every segment of the spline has a width.
  static constexpr int kMinGap = 4;

  double min = 0;
  double max = 1;
  int16_t count = 2;
  std::array<CurvePoint, kMaxPoints> points{};

  DotSizeCurve() { setLinear(); }

  void setLinear();
  // The fixed slight enlargement of dark dots of parameter sets of the older form.
  void setLegacy();
  void normalize();
  void evaluate(DotSizeTable& table) const;
  // "dotsizecurvemin", "dotsizecurvemax" and the 33 integers of "dotsizecurvepts".
  void writeToDictionary(HostDictionaryRef dictionary) const;

  bool isPointShown(int index) const;
  int hidePoint(int index);
  int insertPoint(int x, int y);
  bool movePoint(int index, int x, int y);
  // Removes the hidden inner points; `selected` follows its point (or becomes -1, and
  // then the answer is true).
  bool removeHiddenPoints(int32_t& selected);

  bool operator==(const DotSizeCurve&) const = default;
};

// The scale a tone gives through a table and its curve's scales.
inline double dotScale(const DotSizeCurve& curve, const DotSizeTable& table, uint8_t tone) {
  return table[tone] / 255.0 * (curve.max - curve.min) + curve.min;
}

}  // namespace dotsmith
