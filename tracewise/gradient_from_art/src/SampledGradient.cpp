/*
 * Builds a gradient's stops by sampling a raster under a polyline and then thinning the samples.
 * sampleGradientFromArt clears the model and either makes white default stops, reads one stop per
 * line node, or takes evenly spaced samples along the line. Only the last path goes on through the
 * optional crop and reduceSampledStops, which smooths, removes flat runs and drops stops that a
 * blend between their neighbours reproduces closely enough. stopListColorAt evaluates a stop list
 * at a ramp position and is the yardstick for that fitting. Ramp points run from 0 to 1000 and
 * must ascend.
 */
#include "tracewise/gradient_from_art/SampledGradient.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/PaintRecords.h"
#include "tracewise/gradients/ColorOps.h"

namespace tracewise {

namespace {

// This makes 400 equal steps. The literal 400.0 in pointAlong and sampleGradientFromArt is this
// count less one, so the three must change together.
constexpr int kContinuousSamples = 401;
// A flat run this long keeps the first stop after it, which the fitting may otherwise drop.
constexpr int kProtectedRunLength = 40;

int recordComponentCount(int32_t kind) {
  if (kind == colorkind::kGray) return 1;
  return kind == colorkind::kThree ? 3 : 4;
}

// Must run after a stop's colour changes, because displayColor is derived from it and isSolid
// reads displayColor. A failed conversion leaves black.
void refreshStopCaches(GradientStop& stop) {
  stop.color.markNotComputed();
  stop.color.updateCachedEquivalents();
  if (!pluginbase::colorToRGB16(stop.color, stop.displayColor))
    stop.displayColor[0] = stop.displayColor[1] = stop.displayColor[2] = 0;
}

GradientStop stopOf(const SampleColor& colour, double alpha, double rampPoint,
                    const SamplingSettings& settings) {
  GradientStop stop;
  setStopColorFromSample(stop, colour, settings.documentColorModel);
  stop.opacity = alpha;
  stop.rampPoint = rampPoint;
  stop.midPoint = 500;
  return stop;
}

// The position of node k of n on the ramp; a single node sits at the start.
double nodeRampPoint(size_t k, size_t n) {
  // Five nodes land on 0, 250, 500, 750 and 1000.
  return n > 1 ? static_cast<double>(k) * 1000 / static_cast<double>(n - 1) : 0;
}

void makeDefaultStops(GradientModel& model, const std::vector<LinePoint>& line,
                      const SamplingSettings& settings) {
  SampleColor white;
  if (settings.forceGrayscale) {
    white.kind = colorkind::kGray;
  } else if (settings.documentColorModel == 1) {
    white.kind = colorkind::kThree;
    white.components[0] = white.components[1] = white.components[2] = 1;
  } else {
    white.kind = colorkind::kFour;
  }
  const double alpha = settings.allowTransparency ? 0 : 1;
  // Node sampling keeps one stop per node here too, so the stop count still matches the line. Two
  // nodes would land on 0 and 1000 anyway, which is what the other branch writes.
  if (settings.nodeOnlySampling && line.size() != 2) {
    for (size_t k = 0; k < line.size(); ++k)
      model.stops.push_back(stopOf(white, alpha, nodeRampPoint(k, line.size()), settings));
  } else {
    model.stops.push_back(stopOf(white, alpha, 0, settings));
    model.stops.push_back(stopOf(white, alpha, 1000, settings));
  }
}

void averageAroundNode(const SamplingRaster& raster, double x, double y,
                       const SamplingSettings& settings, SampleColor& colour, double& alpha) {
  SampleColor sum;
  double alphaSum = 0;
  bool first = true;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      // Neighbours beyond an edge are pulled back just inside the raster, since readRasterSample
      // would answer blank paper for them. Edge pixels then count more than once and the divisor
      // stays 9.
      const double px = std::clamp(x + dx, 0.0, raster.width - 0.00001);
      const double py = std::clamp(y + dy, 0.0, raster.height - 0.00001);
      SampleColor s;
      double a = 0;
      readRasterSample(raster.pixels.data(), settings.allowTransparency, settings.forceGrayscale,
                       raster.width, raster.height, raster.bytesPerPixel, px, py, s, a);
      // The raster and settings are the same for all nine reads, so the first kind holds for the
      // rest.
      if (first) sum.kind = s.kind, first = false;
      for (int i = 0; i < 4; ++i) sum.components[i] += s.components[i];
      alphaSum += a;
    }
  colour = SampleColor{};
  colour.kind = sum.kind;
  for (int i = 0; i < sampleComponentCount(sum.kind); ++i)
    colour.components[i] = std::clamp(sum.components[i] / 9, 0.0, 1.0);
  alpha = alphaSum / 9;
  if (std::abs(alpha - 1) < 0.0001) alpha = 1;
}

void sampleNodes(GradientModel& model, const SamplingRaster& raster,
                 const std::vector<LinePoint>& line, const SamplingSettings& settings) {
  for (size_t k = 0; k < line.size(); ++k) {
    const double x = (line[k].x - raster.left) / raster.pointsPerPixel;
    // Document y grows upwards while raster rows count down from the top, hence the swapped
    // subtraction.
    const double y = (raster.top - line[k].y) / raster.pointsPerPixel;
    SampleColor colour;
    double alpha = 1;
    // Only nodes on the raster are averaged. The clamping in averageAroundNode would give an
    // outside node the colour of the nearest edge, whereas sampleAt gives it blank paper.
    const bool inside = x >= 0 && x < raster.width && y >= 0 && y < raster.height;
    if (inside && settings.nodeAveraging) averageAroundNode(raster, x, y, settings, colour, alpha);
    else raster.sampleAt(line[k].x, line[k].y, settings, colour, alpha);
    model.stops.push_back(stopOf(colour, alpha, nodeRampPoint(k, line.size()), settings));
  }
  model.clearStopSelection();
  model.layoutStopRows();
}

LinePoint pointAlong(const std::vector<LinePoint>& line, const std::vector<double>& lengths,
                     int k) {
  // The lengths are cumulative, so the last one is the whole line. A line of zero length answers
  // its first point for each sample, which also avoids dividing by zero below.
  const double total = lengths.back();
  if (k == 0 || total == 0) return line.front();
  // The last sample takes the end node itself, free of interpolation rounding.
  if (k == kContinuousSamples - 1) return line.back();
  const double d = (k / 400.0) * total;
  // Finds the first node at or beyond distance d. The node before it lies short of d, so the
  // segment has a length above zero and repeated nodes cannot cause a division by zero. With
  // lengths 0, 30 and 100, k = 200 gives d = 50, j = 2 and f = 20 / 70.
  size_t j = 1;
  while (j + 1 < lengths.size() && lengths[j] < d) ++j;
  const double f = (d - lengths[j - 1]) / (lengths[j] - lengths[j - 1]);
  return {line[j - 1].x + (line[j].x - line[j - 1].x) * f,
          line[j - 1].y + (line[j].y - line[j - 1].y) * f};
}

bool isSolid(const GradientStop& s) {
  // A stop counts as white only if all three display channels are at least 65533, so one darker
  // channel is enough to keep it. Opacity must be exactly 1.
  return s.opacity == 1.0 &&
         (s.displayColor[0] < 65533 || s.displayColor[1] < 65533 || s.displayColor[2] < 65533);
}

// Trims white or not fully opaque samples off both ends and stretches what is left over the
// whole ramp.
void autoCrop(std::vector<GradientStop>& stops) {
  int first = -1, last = -1;
  for (size_t i = 0; i < stops.size(); ++i)
    if (isSolid(stops[i])) {
      if (first < 0) first = static_cast<int>(i);
      last = static_cast<int>(i);
    }
  // Nothing changes when there is no solid stop, only one, or solid stops at both ends. White
  // stops between the first and last solid ones are kept.
  if (first < 0 || first == last || (first == 0 && last == static_cast<int>(stops.size()) - 1))
    return;
  // The selection flag serves as a keep mark here, so the stops must arrive unselected;
  // reduceSampledStops clears it again.
  for (int i = first; i <= last; ++i) stops[i].selected = true;
  // These are copied out first because the loop below overwrites ramp points and erases stops.
  const double firstPoint = stops[first].rampPoint, lastPoint = stops[last].rampPoint;
  const double span = lastPoint - firstPoint;
  int countdown = last - first;
  const int m = countdown;
  // Going backwards means an erase shifts only stops that were already handled.
  for (int i = static_cast<int>(stops.size()) - 1; i >= 0; --i) {
    GradientStop& s = stops[i];
    if (!s.selected) {
      stops.erase(stops.begin() + i);
      continue;
    }
    // Without a span to scale by, the kept stops are spread evenly, counting down from 1000 at the
    // last to 0 at the first. Otherwise, with ends at 200 and 700, a stop at 450 moves to 250 *
    // 1000 / 500 = 500.
    if (span == 0) s.rampPoint = static_cast<double>(countdown--) * 1000 / m;
    else if (s.rampPoint == lastPoint) s.rampPoint = 1000;
    else s.rampPoint = (s.rampPoint - firstPoint) * 1000 / span;
  }
}

// Gaussian smoothing over a stops on either side, with a standard deviation of a / 2. The caller
// ensures a is at least 1, as 0 would divide by zero. For a = 2 the normalised weights are about
// 0.054, 0.244, 0.403, 0.244 and 0.054.
void smoothStops(std::vector<GradientStop>& stops, int a) {
  const int taps = 2 * a + 1;
  std::vector<double> weights(taps);
  double total = 0;
  for (int j = 0; j < taps; ++j) {
    const double z = (j - a) / (a / 2.0);
    weights[j] = std::exp(-0.5 * z * z);
    total += weights[j];
  }
  for (double& w : weights) w /= total;
  const int n = static_cast<int>(stops.size());
  // Results go into a copy so that each average reads unsmoothed neighbours. The copy also carries
  // over ramp points and the other fields.
  std::vector<GradientStop> smoothed(stops);
  for (int i = 0; i < n; ++i) {
    GradientStop& out = smoothed[i];
    const int count = recordComponentCount(stops[i].color.kind);
    double sums[4] = {0, 0, 0, 0}, opacity = 0;
    for (int j = 0; j < taps; ++j) {
      // Past either end the end stop is repeated, so the weights still add up to 1.
      const GradientStop& s = stops[std::clamp(i - a + j, 0, n - 1)];
      for (int c = 0; c < count; ++c) sums[c] += weights[j] * s.color.component(c);
      opacity += weights[j] * s.opacity;
    }
    for (int c = 0; c < count; ++c) out.color.setComponent(c, std::clamp(sums[c], 0.0, 1.0));
    out.opacity = opacity;
  }
  stops = std::move(smoothed);
}

// The stop that a flat run is measured against. Comparing with a fixed reference instead of the
// previous stop exposes slow drift: opacity falling by 0.003 a step differs at the second step, at
// 0.006.
struct Reference {
  ColorRecord colour;
  double opacity = 1;
  bool same(const GradientStop& s) const {
    return colorsEqual(colour, s.color) && std::abs(opacity - s.opacity) < 0.005;
  }
  void take(const GradientStop& s) { colour = s.color, opacity = s.opacity; }
};

// Deletes the inner stops of every flat run; answers the first stop after each long run.
std::vector<GradientStop> removeFlatRuns(std::vector<GradientStop>& stops) {
  // Holds copies, because the stops themselves may be erased later by fitSegments.
  std::vector<GradientStop> isProtected;
  const size_t n = stops.size();
  std::vector<char> remove(n, 0);
  Reference ref;
  ref.take(stops[0]);
  int removed = 0;
  size_t j = 1;
  // The first and last stops are never candidates for removal. The caller passes at least three
  // stops, so n - 1 does not wrap.
  while (j < n - 1) {
    if (!ref.same(stops[j])) {
      ref.take(stops[j]);
      j += 1;
    } else if (ref.same(stops[j + 1])) {
      // A stop goes only if its successor matches as well, so the last stop of a flat run survives
      // and marks where the run ends.
      remove[j] = 1;
      ++removed;
      j += 1;
    } else {
      // Here j is the last flat stop and j + 1 the first different one. That one becomes the new
      // reference, which is why j then steps over both.
      if (removed >= kProtectedRunLength) isProtected.push_back(stops[j + 1]);
      ref.take(stops[j + 1]);
      removed = 0;
      j += 2;
    }
  }
  std::vector<GradientStop> kept;
  kept.reserve(n);
  for (size_t i = 0; i < n; ++i)
    if (!remove[i]) kept.push_back(stops[i]);
  stops = std::move(kept);
  return isProtected;
}

double colourDifference(const ColorRecord& reference, const ColorRecord& c) {
  const int count = recordComponentCount(reference.kind);
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += std::abs(reference.component(i) - c.component(i));
  return sum / count;
}

void fitSegments(std::vector<GradientStop>& stops, const SamplingSettings& settings) {
  const size_t n = stops.size();
  // The curve is recorded at every whole ramp position before any stop is dropped, so each trial
  // is measured against the same shape. Prefilling gives an entry a usable value even if
  // stopListColorAt answers false.
  std::vector<ColorRecord> curve(1001, stops.front().color);
  std::vector<double> curveOpacity(1001, stops.front().opacity);
  for (int p = 0; p <= 1000; ++p) stopListColorAt(stops, p, curve[p], curveOpacity[p]);
  // Higher fidelity means a tighter fit: 10 allows a mean component error of 1/255, 5 allows
  // 6/255.
  const double tolerance = (11 - settings.fidelity) / 255.0;

  // Tells whether a plain blend from stop e to stop m can replace the stops between them. It is
  // tested at each inner stop and halfway between neighbours, and one miss in colour or opacity
  // rejects it.
  auto passes = [&](size_t e, size_t m) {
    const std::vector<GradientStop> two = {stops[e], stops[m]};
    auto test = [&](double x) {
      ColorRecord c = stops[e].color;
      double o = stops[e].opacity;
      stopListColorAt(two, x, c, o);
      const int q = std::clamp(static_cast<int>(x), 0, 1000);
      return std::abs(curveOpacity[q] - o) <= 0.01 && colourDifference(curve[q], c) <= tolerance;
    };
    for (size_t h = e + 1; h <= m; ++h) {
      if (!test((stops[h - 1].rampPoint + stops[h].rampPoint) / 2)) return false;
      if (h != m && !test(stops[h].rampPoint)) return false;
    }
    return true;
  };

  // Greedy search: m starts at the last stop and moves back until the blend passes, so each
  // accepted segment is the longest one tried from e. When even the shortest span, with one inner
  // stop, fails, that inner stop is kept and becomes the new e.
  size_t e = 0, m = n - 1;
  while (m - e >= 2 && m > e) {
    if (passes(e, m)) {
      for (size_t i = e + 1; i < m; ++i) stops[i].marked = true;
      e = m;
      m = n - 1;
    } else if (m - e == 2) {
      e += 1;
      m = n - 1;
    } else {
      m -= 1;
    }
  }
  // Erasing backwards keeps the remaining indices valid. The unsigned counter needs n of at least
  // 3, which reduceSampledStops checks.
  for (size_t i = n - 2; i >= 1; --i)
    if (stops[i].marked) stops.erase(stops.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

void SamplingRaster::sampleAt(double docX, double docY, const SamplingSettings& settings,
                              SampleColor& colour, double& alpha) const {
  // An empty buffer is passed as null, which readRasterSample treats as off the raster.
  readRasterSample(pixels.empty() ? nullptr : pixels.data(), settings.allowTransparency,
                   settings.forceGrayscale, width, height, bytesPerPixel,
                   (docX - left) / pointsPerPixel, (top - docY) / pointsPerPixel, colour, alpha);
}

void setStopColorFromSample(GradientStop& stop, const SampleColor& colour,
                            int32_t documentColorModel) {
  stop.color = ColorRecord();
  stop.color.kind = colour.kind;
  for (int i = 0; i < sampleComponentCount(colour.kind); ++i)
    stop.color.setComponent(i, colour.components[i]);
  stop.color.markNotComputed();
  // Three- and four-colour samples are converted to match the document's model; grey ones stay
  // grey in either.
  if (colour.kind == colorkind::kThree && documentColorModel != 1) stop.color.toCMYK();
  else if (colour.kind == colorkind::kFour && documentColorModel == 1) stop.color.toRGB();
  stop.color.updateLabel();
  refreshStopCaches(stop);
}

void sampleGradientFromArt(GradientModel& model, const SamplingRaster& raster,
                           const std::vector<LinePoint>& line, const SamplingSettings& settings) {
  model.stops.clear();
  model.type = 0;
  if (raster.empty() || line.empty()) {
    makeDefaultStops(model, line, settings);
    return;
  }
  if (settings.nodeOnlySampling) {
    sampleNodes(model, raster, line, settings);
    return;
  }
  std::vector<double> lengths(line.size(), 0);
  // Running distances from the first node, so samples can be spaced by length and not by node.
  for (size_t j = 1; j < line.size(); ++j)
    lengths[j] = lengths[j - 1] + std::hypot(line[j].x - line[j - 1].x, line[j].y - line[j - 1].y);
  std::vector<GradientStop> stops;
  stops.reserve(kContinuousSamples);
  for (int k = 0; k < kContinuousSamples; ++k) {
    const LinePoint p = pointAlong(line, lengths, k);
    SampleColor colour;
    double alpha = 1;
    raster.sampleAt(p.x, p.y, settings, colour, alpha);
    stops.push_back(stopOf(colour, alpha, (k / 400.0) * 1000, settings));
  }
  // Cropping has to come before the reduction: it judges the raw samples, and smoothing would
  // first blend white into the ends.
  if (settings.autoCrop) autoCrop(stops);
  reduceSampledStops(stops, settings);
  model.stops = std::move(stops);
  model.clearStopSelection();
  model.layoutStopRows();
}

void reduceSampledStops(std::vector<GradientStop>& stops, const SamplingSettings& settings) {
  if (stops.size() <= 2) return;
  if (settings.smoothness >= 1) smoothStops(stops, settings.smoothness);
  std::vector<GradientStop> isProtected = removeFlatRuns(stops);
  // A fully transparent stop takes the colour of a visible neighbour, so a fade changes opacity
  // without drifting towards the invisible colour. Between two visible stops it ends up with the
  // right one's colour, as the next pass overwrites the left one's.
  for (size_t j = 0; j + 1 < stops.size(); ++j) {
    GradientStop &a = stops[j], &b = stops[j + 1];
    if (a.opacity == 0 && b.opacity != 0) a.color = b.color;
    else if (a.opacity != 0 && b.opacity == 0) b.color = a.color;
  }
  if (stops.size() > 2) fitSegments(stops, settings);
  bool appended = false;
  // Puts back stops after long flat runs that the fitting dropped, recognised by ramp point. They
  // are appended at the end, so the order must be restored.
  for (const GradientStop& p : isProtected) {
    const bool present = std::any_of(stops.begin(), stops.end(), [&](const GradientStop& s) {
      return s.rampPoint == p.rampPoint;
    });
    if (!present) stops.push_back(p), appended = true;
  }
  if (appended)
    std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& a, const GradientStop& b) {
      return a.rampPoint < b.rampPoint;
    });
  // The flags were scratch marks for the steps above, and smoothing and colour copying left the
  // display colours stale.
  for (GradientStop& s : stops) {
    s.marked = false;
    s.selected = false;
    refreshStopCaches(s);
  }
}

bool stopListColorAt(const std::vector<GradientStop>& stops, double position, ColorRecord& colour,
                     double& opacity) {
  // On a false return, here or for a position past the last stop but below 1000, colour and
  // opacity keep the caller's values.
  if (stops.size() < 2) return false;
  if (position <= 0 || position >= 1000) {
    const GradientStop& s = position <= 0 ? stops.front() : stops.back();
    colour = s.color;
    opacity = s.opacity;
    return true;
  }
  // Stops at the first ramp point that reaches the position. An exact hit returns that stop, so
  // the blend below has a right end strictly beyond the position.
  size_t i = 1;
  while (i < stops.size() && position > stops[i].rampPoint) ++i;
  if (i == stops.size()) return false;
  if (position == stops[i].rampPoint) {
    colour = stops[i].color;
    opacity = stops[i].opacity;
    return true;
  }
  const GradientStop &a = stops[i - 1], &b = stops[i];
  // Between stops at 200 and 600, position 300 gives u = 0.25; a midPoint of 500 is passed on as
  // 0.5.
  const double u = (position - a.rampPoint) / (b.rampPoint - a.rampPoint);
  const double f = easeMidpoint(u, a.midPoint / 1000);
  // The left stop sets the kind and the right one's components are read by the same index, so both
  // should be of one kind.
  const int32_t kind = a.color.kind == colorkind::kGray || a.color.kind == colorkind::kThree
                           ? a.color.kind
                           : colorkind::kFour;
  colour.kind = kind;
  for (int c = 0; c < recordComponentCount(kind); ++c)
    colour.setComponent(c,
                        a.color.component(c) + f * (b.color.component(c) - a.color.component(c)));
  opacity = std::clamp(a.opacity + f * (b.opacity - a.opacity), 0.0, 1.0);
  return true;
}

}  // namespace tracewise
