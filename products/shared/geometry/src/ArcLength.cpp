/*
 * Converts between a segment's curve parameter and the fraction of a whole path's length.
 * buildArchitectPathInfo prepares lengths, running totals and one table per segment; the two query
 * functions read them in opposite directions and must get an info whose vectors still match by
 * segment index.
 */
#include "qxgeom/ArcLength.h"

#include <cmath>

namespace qxgeom {

SegmentArcTable buildSegmentArcTable(const CubicBezier& s) {
  SegmentArcTable table;
  double x[101], y[101];
  s.sampleCoordinates(x, y, table.t);
  double c[101];
  c[0] = 0;
  // Adds up straight chords between the 101 samples, so c never decreases and can serve as
  // ascending lookup keys.
  for (int k = 1; k <= 100; ++k)
    c[k] = c[k - 1] +
           std::sqrt((x[k] - x[k - 1]) * (x[k] - x[k - 1]) + (y[k] - y[k - 1]) * (y[k] - y[k - 1]));
  // A segment of zero sampled length gets a uniform table instead of 0/0.
  for (int k = 0; k <= 100; ++k) table.s[k] = c[100] > 0 ? c[k] / c[100] : k / 100.0;
  table.count = 101;
  return table;
}

ArchitectPathInfo buildArchitectPathInfo(const BezierSubpath& s) {
  ArchitectPathInfo info;
  info.subpath = s;
  const std::size_t m = s.segmentCount();
  info.segmentLengths.reserve(m);
  info.cumulativeLengths.reserve(m);
  info.tables.reserve(m);
  for (std::size_t i = 0; i < m; ++i) {
    CubicBezier seg = s.segment(i);
    double len = seg.approximateLength();
    // Lengths come from approximateLength while the tables hold only fractions, so the two
    // estimates need not agree. Lengths 2 and 3 give running totals 2 and 5.
    info.segmentLengths.push_back(len);
    info.cumulativeLengths.push_back(i == 0 ? len : len + info.cumulativeLengths[i - 1]);
    info.tables.push_back(buildSegmentArcTable(seg));
  }
  info.totalLength = m == 0 ? 0 : info.cumulativeLengths.back();
  return info;
}

namespace {
// The value at x of a table of ascending keys: exact(k) where key k is x,
// else interpolated between the keys around x (the lower value when they
// nearly coincide).
template <class Exact>
double tableLookup(const double* keys, const double* values, int count, double x, Exact exact) {
  // Needs two entries or more. An x outside the keys is extrapolated from the first or last
  // interval, not clamped.
  int lo = 0, hi = count - 1;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (keys[mid] == x) return exact(mid);
    if (keys[mid] < x) lo = mid;
    else hi = mid;
  }
  if (keys[lo] == x) return exact(lo);
  if (keys[hi] == x) return exact(hi);
  if (keys[hi] - keys[lo] > kTiny)
    return values[lo] + (values[hi] - values[lo]) * (x - keys[lo]) / (keys[hi] - keys[lo]);
  return values[lo];
}
}  // namespace

// Requires i to be a valid segment index unless the total length is zero. With lengths 2 and 3,
// halfway along segment 1 gives (2 + 0.5 * 3) / 5 = 0.7.
double pathLengthFractionAt(const ArchitectPathInfo& info, int i, double t) {
  if (info.totalLength == 0) return 0;
  const SegmentArcTable& tb = info.tables[static_cast<std::size_t>(i)];
  const double f = tableLookup(tb.t, tb.s, tb.count, t, [&](int k) { return tb.s[k]; });
  double c = i == 0 ? 0 : info.cumulativeLengths[static_cast<std::size_t>(i) - 1];
  return (c + f * info.segmentLengths[static_cast<std::size_t>(i)]) / info.totalLength;
}

// Either output pointer may be null, in which case that result is not written.
void segmentParameterAtLengthFraction(const ArchitectPathInfo& info, double x, int* segment,
                                      double* parameter) {
  const int m = static_cast<int>(info.segmentLengths.size());
  if (x <= 0) {
    if (segment) *segment = 0;
    if (parameter) *parameter = 0;
    return;
  }
  if (x >= 1) {
    if (segment) *segment = m - 1;
    if (parameter) *parameter = 1;
    return;
  }
  if (m == 0 || info.totalLength == 0) {
    if (segment) *segment = 0;
    if (parameter) *parameter = 0;
    return;
  }
  for (int i = 0; i < m; ++i) {
    // The strict comparison puts a fraction on a boundary at the start of the next segment and
    // passes over segments of zero length.
    if (!(info.cumulativeLengths[static_cast<std::size_t>(i)] / info.totalLength > x)) continue;
    double start =
        i == 0 ? 0 : info.cumulativeLengths[static_cast<std::size_t>(i) - 1] / info.totalLength;
    double len = info.segmentLengths[static_cast<std::size_t>(i)];
    // Turns the path fraction into a fraction of this segment: for lengths 2 and 3 and x = 0.7,
    // (0.7 - 0.4) * 5 / 3 = 0.5.
    double f = (x - start) * info.totalLength;
    if (len != 0) f /= len;
    const SegmentArcTable& tb = info.tables[static_cast<std::size_t>(i)];
    // The same table with keys and values swapped. An exact hit on entry k returns k / 100
    // directly, relying on the samples being evenly spaced in t.
    const double t = tableLookup(tb.s, tb.t, tb.count, f,
                                 [&](int k) { return static_cast<double>(k) / (tb.count - 1); });
    if (segment) *segment = i;
    if (parameter) *parameter = t;
    return;
  }
  // Beyond every cumulative fraction (rounding only): outputs left unchanged.
}

}  // namespace qxgeom
