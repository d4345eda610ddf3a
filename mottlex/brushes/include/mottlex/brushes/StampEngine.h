// The brushes' rasteriser: soft elliptical dabs with optional per-pixel noise stamped into
// 8-bit one-channel buffers, and a finished stroke merged into a mask in paint or erase
// mode. Buffers start at 255 (untouched); stamping only lowers bytes. Large dabs are cut
// into tiles that the brushes' worker pool stamps at the same time.
#pragma once

#include <cstdint>
#include <vector>

#include "products/shared/Jkiss.h"

namespace mottlex {

class WorkerPool;

// An 8-bit buffer over an artwork rectangle (y up: top > bottom). One pixel is
// 72 / resolution points; the centre of pixel (i, j) is at
// (left + (i + 0.5) p, top - (j + 0.5) p). The pixels belong to whoever made the canvas.
struct RasterCanvas {
  double left = 0, top = 0, right = 0, bottom = 0;
  double resolution = 72;
  int32_t width = 0, height = 0;
  uint8_t* pixels = nullptr;
};

// A tile of a canvas, inclusive at both ends; empty when first > last.
struct PixelRange {
  int32_t firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;
  bool empty() const { return firstColumn > lastColumn || firstRow > lastRow; }
  int64_t columns() const { return empty() ? 0 : int64_t{lastColumn} - firstColumn + 1; }
  int64_t rows() const { return empty() ? 0 : int64_t{lastRow} - firstRow + 1; }
};

// One dab: centre (points), diameter (points, before the document scale), opacity 0..1,
// roundness (short axis over long axis; 1 is a circle) and the long axis' angle (radians).
struct BrushStamp {
  double x = 0, y = 0;
  double size = 1;
  double opacity = 1;
  double roundness = 1;
  double angle = 0;
  bool operator==(const BrushStamp&) const = default;
};

// The cubic polynomials of the hardness (0..100) that shape every dab: the core radius and
// the fall-off's variance per unit of diameter.
double coreRadiusFactor(double hardness);
double falloffVarianceFactor(double hardness);

// The radii of a dab of `diameter` pixels: full strength inside `core`, a Gaussian fall-off
// of `variance` (square pixels) outside it, nothing left beyond `outer`.
struct DabRadii {
  double core = 0, variance = 0, outer = 0;
};
DabRadii dabRadii(double diameter, double hardness);

// The least and most roundness a dab is stamped with: 0 would divide by zero.
inline constexpr double kMinDabRoundness = 0.1;

// Stamps the dab's part inside `range` with the given radii (canvas pixels), floor and
// noise amplitude (pixels). Columns outer, rows inner; a pixel at or below the floor is
// left alone and draws no noise; every other pixel draws one number when the amplitude is
// not 0. The numbers come from one generator a column: four draws of `noise` are the
// bases of the words x, y, z and c, column k's word w is the 32-bit finaliser of
// MurmurHash3 applied to base w + k x 2654435769 (a y of 0 becomes kJkissNonZeroY), and
// each pixel of the column above the floor, top row first, steps it once. (The work itself
// goes along the rows; large tiles look the fall-off up by distance: the bytes are the
// rule's.)
void stampTile(const PixelRange& range, const RasterCanvas& canvas, const BrushStamp& stamp,
               double core, double variance, double outer, uint8_t floor, double noiseAmplitude,
               qxshared::JkissState& noise);

// The column generators of the last noisy tile stamped on this thread, as that tile left
// them (for tests).
std::vector<qxshared::JkissState> columnGeneratorsOfLastNoisyTile();

// The widest lanes a noisy dab's distances are taken in (where the processor has them):
// 512 bits, 256 bits or none. Every choice gives the same bytes; tests set each.
enum class DabLanes { kWidest, k256Bits, kPlain };
void limitDabLanes(DabLanes lanes);
DabLanes dabLanes();

// The next n numbers of `noise` into out[0..n), and `noise` as after them: the same
// numbers and state as n calls of nextJkiss. Long runs are made in 512-bit lanes where the
// processor has them and the lanes are not limited, each lane a stretch of the run.
void fillNoiseDraws(qxshared::JkissState& noise, uint32_t* out, size_t n);
// The same for `columns` x `rows` numbers taken column by column, laid out by rows:
// out[r * stride + c] is column c's number r.
void fillNoiseDrawsByColumns(qxshared::JkissState& noise, uint32_t* out, size_t columns,
                             size_t rows, size_t stride);

// What a stamping call needs of the module: the document scale, the module's noise
// generator and the pool with the processor count that decides the tiles (tests pass their
// own). Without a pool the dab is stamped on the calling thread.
class SplitTimer;

struct StampContext {
  double documentScale = 1;
  qxshared::JkissState* noise = nullptr;
  WorkerPool* pool = nullptr;
  size_t processors = 1;
  // Who runs a split dab's tiles, the pool or the caller alone (null: the module's timer).
  SplitTimer* timer = nullptr;
};

// Stamps one dab of `hardness` (0..100) and `noise` (0..100) into the canvas; false (and
// nothing touched) when the dab's centre is farther than its outer radius from the canvas.
bool stampBrushStroke(const BrushStamp& stamp, double hardness, int32_t noise,
                      const RasterCanvas& canvas, StampContext& context);

// The tile grid of a dab over n processors: rows bands by column bands, rows x columns = n.
struct TileGrid {
  int32_t rows = 1, columns = 1;
};
TileGrid tileGridFor(size_t processors);
// Whether a rectangle is stamped in one call on the calling thread: one processor, a side
// of at most 15 pixels, or fewer than 15000 pixels.
bool stampsDirectly(const PixelRange& range, size_t processors);
// The tiles of `range`, row band by row band, column bands within each, top-left first;
// the first (rows mod R) row bands are one row higher, columns likewise.
std::vector<PixelRange> splitIntoTiles(const PixelRange& range, size_t processors);

// Merges a finished stroke buffer into a mask of the same size, in place: painting
// multiplies the mask by the stroke, erasing multiplies the mask's distance from 255.
// The merge goes through a table of every pair's result, made once from the single-precision
// formula of one pair (`mergeStrokeByte`); the formula run over a buffer is kept beside it.
void combineStrokeIntoMask(const uint8_t* stroke, uint8_t* mask, size_t count, bool erase);
void combineStrokeIntoMask(const RasterCanvas& stroke, RasterCanvas& mask, bool erase);
uint8_t mergeStrokeByte(uint8_t mask, uint8_t stroke, bool erase);
void combineStrokeIntoMaskByFormula(const uint8_t* stroke, uint8_t* mask, size_t count, bool erase);

}  // namespace mottlex
