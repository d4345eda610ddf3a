/*
 * Works out the geometry of a halftone screen in plain numbers, without calling the host: where
 * the cells lie, how much ink each one holds and what outline a dot takes. A CellMatrix carries
 * cell numbers to document positions, and its inverse turns the raster's bounds into the range of
 * cells to visit; the centres found there can go to the measuring functions, which average the
 * raster under a square or a circle. Document y grows upwards while raster rows run downwards,
 * hence the negated steps throughout. Outlines are built round (0, 0), for the caller to place.
 * Nothing is kept between calls; only the random generator passed in for uneven circles changes.
 */
#include "tintwell/halftone/HalftoneLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tintwell {

namespace {

// Handle length for a quarter circle of radius 1, 4/3 (√2 - 1), with which one cubic curve comes
// very close to the true arc.
constexpr double kCircleHandle = 0.5522847498307935;

// Thresholds of the ordered screen, repeated every 16 pixels both ways. A pixel gets a dot only
// where its tone is strictly above its entry, so tone 0 never makes one.
constexpr std::array<std::array<uint8_t, 16>, 16> kBayer{{
    {1, 235, 59, 219, 15, 231, 55, 215, 2, 232, 56, 216, 12, 228, 52, 212},
    {129, 65, 187, 123, 143, 79, 183, 119, 130, 66, 184, 120, 140, 76, 180, 116},
    {33, 193, 17, 251, 47, 207, 31, 247, 34, 194, 18, 248, 44, 204, 28, 244},
    {161, 97, 145, 81, 175, 111, 159, 95, 162, 98, 146, 82, 172, 108, 156, 92},
    {9, 225, 49, 209, 5, 239, 63, 223, 10, 226, 50, 210, 6, 236, 60, 220},
    {137, 73, 177, 113, 133, 69, 191, 127, 138, 74, 178, 114, 134, 70, 188, 124},
    {41, 201, 25, 241, 37, 197, 21, 255, 42, 202, 26, 242, 38, 198, 22, 252},
    {169, 105, 153, 89, 165, 101, 149, 85, 170, 106, 154, 90, 166, 102, 150, 86},
    {3, 233, 57, 217, 13, 229, 53, 213, 0, 234, 58, 218, 14, 230, 54, 214},
    {131, 67, 185, 121, 141, 77, 181, 117, 128, 64, 186, 122, 142, 78, 182, 118},
    {35, 195, 19, 249, 45, 205, 29, 245, 32, 192, 16, 250, 46, 206, 30, 246},
    {163, 99, 147, 83, 173, 109, 157, 93, 160, 96, 144, 80, 174, 110, 158, 94},
    {11, 227, 51, 211, 7, 237, 61, 221, 8, 224, 48, 208, 4, 238, 62, 222},
    {139, 75, 179, 115, 135, 71, 189, 125, 136, 72, 176, 112, 132, 68, 190, 126},
    {43, 203, 27, 243, 39, 199, 23, 253, 40, 200, 24, 240, 36, 196, 20, 254},
    {171, 107, 155, 91, 167, 103, 151, 87, 168, 104, 152, 88, 164, 100, 148, 84},
}};

// Radii of tones 102..127, where the round dot turns towards the diamond of tone 128.
constexpr std::array<double, 26> kLateRadii{
    35.878482, 36.265970, 36.662612, 37.066422, 37.480411, 37.902590, 38.334971,
    38.777566, 39.230384, 39.694436, 40.170733, 40.660285, 41.162102, 41.677193,
    42.207568, 42.754235, 43.316205, 43.895486, 44.493086, 45.111014, 45.748279,
    46.408888, 47.091850, 47.800172, 48.534862, 49.298927};

// Both handles sit on the point itself, so the sides that meet here leave it without a curve.
DotPoint cornerPoint(double x, double y) {
  const HalftonePoint p{x, y};
  return {p, p, p, true};
}

DotPoint smoothPoint(HalftonePoint p, HalftonePoint in, HalftonePoint out) {
  return {p, in, out, false};
}

// The four-point round outline of radius r with handles of length k, starting at the top
// and running clockwise.
DotShape roundShape(double r, double k) {
  DotShape s;
  s.points = {smoothPoint({0, r}, {-k, r}, {k, r}), smoothPoint({r, 0}, {r, k}, {r, -k}),
              smoothPoint({0, -r}, {k, -r}, {-k, -r}), smoothPoint({-r, 0}, {-r, -k}, {-r, k})};
  return s;
}

// Share of a pixel, 0 to 1, that lies within a shape. The four corners settle most pixels cheaply;
// only one the outline cuts is sampled. Taking four corners inside as full cover holds because the
// shapes used here, a square and a circle, are convex. A new shape with a hollow would need
// another test.
template <class Inside>
double pixelCoverage(int column, int row, const HalftoneBounds& b, double p, const Inside& inside) {
  const double x0 = b.left + column * p, y0 = b.top - row * p;
  int corners = 0;
  for (const HalftonePoint c : {HalftonePoint{x0, y0}, HalftonePoint{x0 + p, y0},
                                HalftonePoint{x0, y0 - p}, HalftonePoint{x0 + p, y0 - p}})
    corners += inside(c) ? 1 : 0;
  if (corners == 0) return 0;
  if (corners == 4) return 1;
  // 100 samples at the middles of a 10 by 10 grid, the first p/20 in from the left and top; 37
  // hits give 0.37.
  int hits = 0;
  for (int a = 0; a < 10; ++a)
    for (int bb = 0; bb < 10; ++bb)
      hits += inside({x0 + p / 20 + a * p / 10, y0 - p / 20 - bb * p / 10}) ? 1 : 0;
  return hits / 100.0;
}

// Averages tone, and any sampled colours, over the pixels within `window` of the centre, each
// weighted by its coverage. The sampled planes must be as large as the tone plane, since only the
// latter's bounds are checked before all of them are read.
template <class Coverage>
CellTone measureCell(const TonePlane& plane, const HalftoneBounds& b, HalftonePoint centre,
                     int window, const SampledPlanes& sampled, const Coverage& coverage) {
  const double u = plane.width / (b.right - b.left);
  // Negative because rows count down from the top while y grows upwards.
  const double v = -plane.height / (b.top - b.bottom);
  const int column = static_cast<int>((centre.x - b.left) * u);
  const int row = static_cast<int>((centre.y - b.top) * v);
  double weight = 0, tone = 0, colorWeight = 0;
  std::array<double, 4> colors{};
  // The sums and the result have room for four colours; further channels are ignored.
  const int count = (std::min)(sampled.count, 4);
  CellTone out;
  for (int l = row - window; l <= row + window; ++l)
    for (int k = column - window; k <= column + window; ++k) {
      const double s = coverage(k, l);
      if (s == 0) continue;
      // Counted before the bounds test, so the part of a cell beyond the raster weighs in as no
      // ink. A cell half outside solid 255 averages 127.5 and comes out as 128.
      weight += s;
      if (plane.inside(k, l)) {
        tone += plane.at(k, l) * s;
        out.touched = true;
        // Pixels the art leaves empty stay out of the colour mean, which has a weight of its own.
        // A dot on the art's edge thus gets smaller or lighter through its tone but keeps the
        // art's full colour.
        if (count > 0 && (sampled.alpha == nullptr || sampled.alpha->at(k, l) != 0)) {
          for (int c = 0; c < count; ++c)
            colors[static_cast<size_t>(c)] += sampled.colors[c].at(k, l) * s;
          colorWeight += s;
        }
      }
    }
  const auto mean = [](double sum, double w) {
    return static_cast<uint8_t>((std::min)(255.0, std::floor(sum / w + 0.5)));
  };
  // A cell with no weight keeps the default tone, which also avoids a division by zero.
  if (weight > 0) out.tone = mean(tone, weight);
  if (colorWeight > 0)
    for (int c = 0; c < count; ++c)
      out.colors[static_cast<size_t>(c)] = mean(colors[static_cast<size_t>(c)], colorWeight);
  return out;
}

}  // namespace

// Integer cell numbers map to cell centres, and row numbers grow downwards. A positive angle turns
// the screen clockwise: with size 10 and angle 90, cell (1, 0) lies 10 below the origin.
CellMatrix CellMatrix::make(double cellSize, double angleDegrees, HalftonePoint origin) {
  const double t = -angleDegrees * std::numbers::pi / 180.0;
  const double cs = std::cos(t), sn = std::sin(t);
  // Scale by (cellSize, -cellSize), then rotate by t; X = a x + c y, Y = b x + d y.
  return {cellSize * cs, cellSize * sn, cellSize * sn, -cellSize * cs, origin.x, origin.y};
}

HalftonePoint CellMatrix::apply(double x, double y) const {
  return {a * x + c * y + tx, b * x + d * y + ty};
}

HalftonePoint CellMatrix::invert(HalftonePoint p) const {
  // Equals -cellSize² for a matrix from make, so the cell size must not be 0.
  const double det = a * d - b * c;
  const double dx = p.x - tx, dy = p.y - ty;
  return {(d * dx - c * dy) / det, (-b * dx + a * dy) / det};
}

// The map is affine, so the four corners give the extremes even for a turned screen. Both ends are
// inclusive and rounded outwards: -0.3 to 3.2 becomes -1 to 4. When the screen is turned, the
// range also takes in cells that miss the bounds altogether.
CellRange cellIndexRange(const HalftoneBounds& bounds, const CellMatrix& m) {
  double lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
  for (const HalftonePoint c :
       {HalftonePoint{bounds.left, bounds.top}, HalftonePoint{bounds.right, bounds.top},
        HalftonePoint{bounds.left, bounds.bottom}, HalftonePoint{bounds.right, bounds.bottom}}) {
    const HalftonePoint q = m.invert(c);
    lowX = (std::min)(lowX, q.x);
    highX = (std::max)(highX, q.x);
    lowY = (std::min)(lowY, q.y);
    highY = (std::max)(highY, q.y);
  }
  return {static_cast<int>(std::floor(lowX)), static_cast<int>(std::ceil(highX)),
          static_cast<int>(std::floor(lowY)), static_cast<int>(std::ceil(highY))};
}

std::vector<HalftonePoint> gridCellCentres(const CellRange& range, int method,
                                           const CellMatrix& m) {
  std::vector<HalftonePoint> centres;
  for (int i = range.minY; i <= range.maxY; ++i) {
    // Method 1 staggers the rows like bricks. The bit test also picks out negative odd rows, where
    // i % 2 == 1 would fail.
    const double shift = method == 1 && (i & 1) != 0 ? 0.5 : 0.0;
    for (int j = range.minX; j <= range.maxX; ++j) centres.push_back(m.apply(j + shift, i));
  }
  return centres;
}

// Turns the offset into the square's own axes and compares it with half the side. The angle is in
// radians here, unlike the degrees of CellMatrix::make, but turns the same way. A point exactly on
// the border is outside.
bool cornerInRotatedSquare(HalftonePoint p, HalftonePoint centre, double side, double angle) {
  const double dx = p.x - centre.x, dy = p.y - centre.y;
  const double cs = std::cos(angle), sn = std::sin(angle);
  return std::fabs(cs * dx - sn * dy) < side / 2 && std::fabs(cs * dy + sn * dx) < side / 2;
}

double squarePixelCoverage(int column, int row, const HalftoneBounds& bounds, double pixel,
                           HalftonePoint centre, double side, double angle) {
  // The same test as cornerInRotatedSquare, its sine and cosine taken once for the pixel.
  const double cs = std::cos(angle), sn = std::sin(angle), half = side / 2;
  return pixelCoverage(column, row, bounds, pixel, [&](HalftonePoint q) {
    const double dx = q.x - centre.x, dy = q.y - centre.y;
    return std::fabs(cs * dx - sn * dy) < half && std::fabs(cs * dy + sn * dx) < half;
  });
}

double circlePixelCoverage(int column, int row, const HalftoneBounds& bounds, double pixel,
                           HalftonePoint centre, double radius) {
  return pixelCoverage(column, row, bounds, pixel, [&](HalftonePoint q) {
    return std::hypot(q.x - centre.x, q.y - centre.y) < radius;
  });
}

CellTone measureSquareCell(const TonePlane& plane, const HalftoneBounds& bounds,
                           HalftonePoint centre, double cellSize, double angle,
                           const SampledPlanes& sampled) {
  const double p = (bounds.right - bounds.left) / plane.width;
  // Half the cell's diagonal in pixels, rounded up, so the cell fits at any angle: a cell of 10
  // over pixels of 1 gives 7.07, thus 8.
  const int window = static_cast<int>(std::ceil(std::sqrt(2.0) * (cellSize / 2) / p));
  return measureCell(plane, bounds, centre, window, sampled, [&](int k, int l) {
    return squarePixelCoverage(k, l, bounds, p, centre, cellSize, angle);
  });
}

CellTone measureRoundCell(const TonePlane& plane, const HalftoneBounds& bounds,
                          HalftonePoint centre, double cellSize, const SampledPlanes& sampled) {
  const double p = (bounds.right - bounds.left) / plane.width;
  // A circle reaches no further than its radius at any angle, so the diagonal is not needed.
  const int window = static_cast<int>(std::ceil((cellSize / 2) / p));
  return measureCell(plane, bounds, centre, window, sampled, [&](int k, int l) {
    return circlePixelCoverage(k, l, bounds, p, centre, cellSize / 2);
  });
}

uint8_t bayerThreshold(int row, int column) {
  // Masking with 15 repeats the table and keeps negative indices within it too.
  return kBayer[static_cast<size_t>(row & 15)][static_cast<size_t>(column & 15)];
}

// Gives pixel columns and rows, not document positions, in raster order. Method 1 compares each
// pixel with the threshold table; any other method passes differences on to neighbouring pixels,
// so there the order of the scan affects the result.
std::vector<HalftonePoint> fmDotPixels(const TonePlane& plane, int method) {
  std::vector<HalftonePoint> dots;
  if (method == 1) {
    for (int y = 0; y < plane.height; ++y)
      for (int x = 0; x < plane.width; ++x)
        if (plane.at(x, y) > bayerThreshold(y, x)) dots.push_back({double(x), double(y)});
    return dots;
  }
  // Rows of width + 2 entries used from offset 1, so that the left and right neighbours
  // of the edge pixels stay inside them.
  const size_t span = static_cast<size_t>(plane.width) + 2;
  std::vector<int32_t> current(span, 0), next(span, 0);
  for (int y = 0; y < plane.height; ++y) {
    for (int x = 0; x < plane.width; ++x) {
      const size_t i = static_cast<size_t>(x) + 1;
      const int32_t t = plane.at(x, y);
      const int32_t out = t + current[i] < 128 ? 0 : 255;
      if (out == 255) dots.push_back({double(x), double(y)});
      const int32_t d = t - out;
      // Sixteenths go right, lower left, below and lower right. The shift rounds down, also for
      // negative values: d = 100 hands on 43, 18, 31 and 6.
      current[i + 1] += (7 * d) >> 4;
      next[i - 1] += (3 * d) >> 4;
      next[i] += (5 * d) >> 4;
      next[i + 1] += d >> 4;
      current[i] = 0;
    }
    std::swap(current, next);
    // After the swap this row still holds what spilled past the right edge, and must be empty
    // before it collects for the row after.
    std::fill(next.begin(), next.end(), 0);
  }
  return dots;
}

// Dots in a ring: one at the centre, then `method` more with each ring, the centre's own dot not
// carried on. Method 6 gives 1, 6, 12, 18.
int radialRingCount(int method, int ring) {
  int n = 1;
  for (int l = 0; l < ring; ++l) n = (n == 1 ? 0 : n) + method;
  return n;
}

// Positions are in cells round the origin, with the matrix read only for its translation; the
// caller still has to map them. Dots are not tested against the bounds one by one.
std::vector<RadialDot> radialDots(int method, const HalftoneBounds& bounds, const CellMatrix& m,
                                  double cellSize) {
  // The origin's nearest and farthest distances to the raster, in cells.
  const HalftonePoint o{m.tx, m.ty};
  // Clamping the origin into the bounds gives their nearest point, so the distance is 0 when the
  // origin lies inside.
  const double nx = std::clamp(o.x, bounds.left, bounds.right);
  const double ny = std::clamp(o.y, bounds.bottom, bounds.top);
  const double nearest = std::hypot(o.x - nx, o.y - ny) / cellSize;
  double farthest = 0;
  for (const HalftonePoint c :
       {HalftonePoint{bounds.left, bounds.top}, HalftonePoint{bounds.right, bounds.top},
        HalftonePoint{bounds.left, bounds.bottom}, HalftonePoint{bounds.right, bounds.bottom}})
    farthest = (std::max)(farthest, std::hypot(c.x - o.x, c.y - o.y) / cellSize);
  std::vector<RadialDot> dots;
  int count = 1;
  for (int ring = 0; ring <= farthest + 1; ++ring) {
    // Rings too far inside to reach the raster are skipped, yet the count still advances, or later
    // rings would get the wrong number of dots. With the nearest point 5.4 cells away, ring 5 is
    // the first kept.
    if (ring + 1 < nearest) {
      count = (count == 1 ? 0 : count) + method;
      continue;
    }
    const int n = count;
    count = (count == 1 ? 0 : count) + method;
    for (int i = 0; i < n; ++i) {
      const double theta = i * 2 * std::numbers::pi / n;
      dots.push_back({{ring * std::cos(theta), ring * std::sin(theta)}, theta, ring});
    }
  }
  return dots;
}

// Radius in hundredths of the cell's side. Up to 101 the circle's area matches the tone: 51 is a
// fifth of 255, and radius 25.23 covers about 2000 of the cell's 10000. Tones above 127 use the
// last table entry.
double pseudoEuclideanRadius(int tone) {
  if (tone <= 101) return 100 * std::sqrt(tone / (255 * std::numbers::pi));
  return kLateRadii[static_cast<size_t>((std::min)(tone, 127) - 102)];
}

double pseudoEuclideanHandle(int tone) {
  const double k = 0.5522847498 * pseudoEuclideanRadius(tone);
  // Past tone 101 the handles shrink in even steps towards none at 128, which straightens the
  // round sides into those of the diamond.
  return tone <= 101 ? k : k * (128 - tone) / 27;
}

DotShape pseudoEuclideanShape(int tone, double cellSize) {
  const double h = cellSize / 2, e = cellSize / 100;
  DotShape s;
  if (tone >= 255) {
    s.points = {cornerPoint(-h, h), cornerPoint(h, h), cornerPoint(h, -h), cornerPoint(-h, -h)};
  } else if (tone == 128) {
    // The diamond reaches the middle of each side and covers exactly half the cell, so it touches
    // its neighbours at single points.
    s.points = {cornerPoint(0, h), cornerPoint(h, 0), cornerPoint(0, -h), cornerPoint(-h, 0)};
  } else if (tone < 128) {
    s = roundShape(e * pseudoEuclideanRadius(tone), e * pseudoEuclideanHandle(tone));
  } else {
    // The cell less four quarter holes shaped like the dot of tone 255 - b.
    const double r = e * pseudoEuclideanRadius(255 - tone),
                 g = e * pseudoEuclideanHandle(255 - tone);
    // Clockwise from the top left, in pairs: a straight run along a side of the cell, then a curve
    // round the hole at the next corner. Tone 204 takes the radius of tone 51, so the four quarter
    // holes remove a fifth and leave 80%.
    s.points = {{{-h + r, h}, {-h + r, h - g}, {-h + r, h}, false},
                {{h - r, h}, {h - r, h}, {h - r, h - g}, false},
                {{h, h - r}, {h - g, h - r}, {h, h - r}, false},
                {{h, -h + r}, {h, -h + r}, {h - g, -h + r}, false},
                {{h - r, -h}, {h - r, -h + g}, {h - r, -h}, false},
                {{-h + r, -h}, {-h + r, -h}, {-h + r, -h + g}, false},
                {{-h, -h + r}, {-h + g, -h + r}, {-h, -h + r}, false},
                {{-h, h - r}, {-h, h - r}, {-h + g, h - r}, false}};
  }
  return s;
}

DotShape circleDotShape(double cellSize, int roundness, int detail, HalftoneRandom& random) {
  // Half the diagonal: the circle runs through the cell's corners, so at full scale it leaves no
  // gaps and overlaps its neighbours.
  const double c = cellSize / 2 * std::sqrt(2.0);
  if (roundness >= 100) return roundShape(c, c * kCircleHandle);
  const int n = detail == 1 ? 8 : detail == 2 ? 16 : detail == 3 ? 32 : 4;
  const double m = std::clamp(1 - roundness / 100.0, 0.0, 1.0);
  // The handle for an arc of 1/n of a circle, 4/3 tan(π/2n) times the radius; for n = 4 it equals
  // kCircleHandle.
  const double t =
      (1 - std::cos(std::numbers::pi / n)) / std::sin(std::numbers::pi / n) * c * 4 / 3;
  DotShape s;
  for (int k = 0; k < n; ++k) {
    const double alpha = k * 2 * std::numbers::pi / n;
    // One draw a point, none at all for a full circle above, so roundness and detail also shift
    // the numbers later dots receive. With draws from 0 to 1, roundness 60 varies the radius by up
    // to 5% either way.
    const double radius = c + (random.uniform() - 0.5) * c * 0.25 * m;
    const HalftonePoint p{radius * std::sin(alpha), radius * std::cos(alpha)};
    const HalftonePoint d{t * std::cos(alpha), -t * std::sin(alpha)};
    s.points.push_back(smoothPoint(p, {p.x - d.x, p.y - d.y}, {p.x + d.x, p.y + d.y}));
  }
  return s;
}

DotShape squareDotShape(double cellSize) {
  const double h = cellSize / 2;
  DotShape s;
  s.points = {cornerPoint(-h, -h), cornerPoint(h, -h), cornerPoint(h, h), cornerPoint(-h, h)};
  return s;
}

// An upright stroke as tall as the cell, left open because two points enclose no area.
DotShape lineDotShape(double cellSize) {
  const double h = cellSize / 2;
  DotShape s;
  s.points = {cornerPoint(0, -h), cornerPoint(0, h)};
  s.closed = false;
  return s;
}

// Bit 1 of the adjustment scales the width by the tone and bit 2 the height; an edge run with
// `exceptEdges` scales both, whatever the bits. Tone 51 with bit 1 alone gives a fifth of the
// width at full height; with both bits the area falls to 4%. With neither, tone leaves the size
// alone.
DotScale dotScaleForTone(int tone, double scaleWidth, double scaleHeight, int tintAdjustment,
                         bool edgeRun, bool exceptEdges) {
  const double f = tone / 255.0;
  const bool edge = edgeRun && exceptEdges;
  DotScale s{scaleWidth, scaleHeight};
  if ((tintAdjustment & 1) != 0 || edge) s.x *= f;
  if ((tintAdjustment & 2) != 0 || edge) s.y *= f;
  return s;
}

}  // namespace tintwell
