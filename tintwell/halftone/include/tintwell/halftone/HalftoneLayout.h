// Where Halftone's dots go and what shape they take, on one channel of a raster of the art:
// the cells of a Grid or Radial screen (turned by the screen angle, measured by how much
// of each pixel a cell covers), the pixels of an FM screen (a 16 x 16 ordered dither or
// error diffusion), and the outlines of circle, square, line and pseudo-Euclidean dots.
// Everything here is plain geometry on byte planes; placing the art is the generator's.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace tintwell {

struct HalftonePoint {
  double x = 0, y = 0;
  bool operator==(const HalftonePoint&) const = default;
};

// A raster's bounds in document units (top above bottom).
struct HalftoneBounds {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The cell matrix: cell coordinates scaled by (cellSize, -cellSize), turned by -angle
// (degrees; none for FM), moved to the origin.
struct CellMatrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static CellMatrix make(double cellSize, double angleDegrees, HalftonePoint origin);
  HalftonePoint apply(double x, double y) const;
  HalftonePoint invert(HalftonePoint p) const;
};

// The cells whose centres can fall on the raster: floor of the smallest and ceiling of
// the largest cell coordinate of its four corners.
struct CellRange {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
};
CellRange cellIndexRange(const HalftoneBounds& bounds, const CellMatrix& m);

// Grid cell centres row by row; method 1 (Alternating) moves odd rows half a cell along.
std::vector<HalftonePoint> gridCellCentres(const CellRange& range, int method, const CellMatrix& m);

// A corner inside the square of `side` around `centre` turned by `angle` (radians).
bool cornerInRotatedSquare(HalftonePoint p, HalftonePoint centre, double side, double angle);
// The share (0..1) of pixel (column, row) of pixel size `pixel` inside the shape: 0 or 1
// when no corner or all four are inside, else 100 samples on a 10 x 10 lattice.
double squarePixelCoverage(int column, int row, const HalftoneBounds& bounds, double pixel,
                           HalftonePoint centre, double side, double angle);
double circlePixelCoverage(int column, int row, const HalftoneBounds& bounds, double pixel,
                           HalftonePoint centre, double radius);

// One plane of tones (0 no ink, 255 full), row by row from the top.
struct TonePlane {
  const uint8_t* bytes = nullptr;
  int width = 0, height = 0;
  uint8_t at(int column, int row) const {
    return bytes[static_cast<size_t>(row) * static_cast<size_t>(width) +
                 static_cast<size_t>(column)];
  }
  bool inside(int column, int row) const {
    return column >= 0 && row >= 0 && column < width && row < height;
  }
};

// The colour planes of a Sampled run (the same size as the tone plane): an alpha plane
// and up to four colour planes, whose weighted mean gives a dot its colour where the
// alpha is not clear.
struct SampledPlanes {
  const TonePlane* alpha = nullptr;
  const TonePlane* colors = nullptr;
  int count = 0;
};

// The tone under a cell: pixels weighted by their coverage, pixels outside the raster as
// no ink; `touched` tells whether any weighted pixel lay inside the raster; the colour
// bytes the mean of the sampled planes (0 where no pixel had alpha).
struct CellTone {
  uint8_t tone = 0;
  bool touched = false;
  std::array<uint8_t, 4> colors{};
};
CellTone measureSquareCell(const TonePlane& plane, const HalftoneBounds& bounds,
                           HalftonePoint centre, double cellSize, double angle,
                           const SampledPlanes& sampled = {});
CellTone measureRoundCell(const TonePlane& plane, const HalftoneBounds& bounds,
                          HalftonePoint centre, double cellSize, const SampledPlanes& sampled = {});

// The 16 x 16 ordered-dither thresholds: a pixel gets a dot when its tone exceeds them.
uint8_t bayerThreshold(int row, int column);
// FM: the pixels (column, row) that get a dot, row by row from the top. Method 1 is the
// ordered dither, 0 error diffusion (Floyd-Steinberg with arithmetic shifts, each pixel's
// error taken from its own tone).
std::vector<HalftonePoint> fmDotPixels(const TonePlane& plane, int method);

// Radial: dots on ring L (L = 0 holds one). Method is the growth per ring.
int radialRingCount(int method, int ring);
// The dots of the rings around the origin in cell coordinates with their angle θ, ring by
// ring, up to the ring whose radius passes the farthest raster corner by a cell (rings
// that cannot reach the raster hold no dot).
struct RadialDot {
  HalftonePoint cell;
  double theta = 0;
  int ring = 0;
};
std::vector<RadialDot> radialDots(int method, const HalftoneBounds& bounds, const CellMatrix& m,
                                  double cellSize);

// A dot outline: points with their handles (a corner point has both at its anchor).
struct DotPoint {
  HalftonePoint anchor, in, out;
  bool corner = true;
};
struct DotShape {
  std::vector<DotPoint> points;
  bool closed = true;
};

// The pseudo-Euclidean radius and handle length of tones 1..127 in hundredths of a cell.
double pseudoEuclideanRadius(int tone);
double pseudoEuclideanHandle(int tone);
// The shape of tone 1..255 in a cell of `cellSize` centred on the origin.
DotShape pseudoEuclideanShape(int tone, double cellSize);

// The random numbers of a run: words of the 32-bit Mersenne Twister scaled to [0, 1).
class HalftoneRandom {
 public:
  explicit HalftoneRandom(uint32_t seed = 5489u) : engine_(seed) {}
  void seed(uint32_t s) { engine_.seed(s); }
  double uniform() { return static_cast<double>(engine_()) / 4294967296.0; }
  uint32_t word() { return static_cast<uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

// Circle (full size covers the cell: radius half its diagonal), square and line dots.
// A circle with roundness below 100 gets N = 4, 8, 16 or 32 points (detail 0..3) with
// radii roughened by the run's random numbers.
DotShape circleDotShape(double cellSize, int roundness, int detail, HalftoneRandom& random);
DotShape squareDotShape(double cellSize);
DotShape lineDotShape(double cellSize);

// The dot's scale for tone b: the tint adjustment's bits 1 (width) and 2 (height), or
// both on an edge run with except edges on.
struct DotScale {
  double x = 1, y = 1;
};
DotScale dotScaleForTone(int tone, double scaleWidth, double scaleHeight, int tintAdjustment,
                         bool edgeRun, bool exceptEdges);

}  // namespace tintwell
