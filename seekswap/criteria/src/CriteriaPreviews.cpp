// The geometry chip's drawing and the raster copy of the previews.
#include "seekswap/criteria/CriteriaPreviews.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "host/RasterSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/ProductSuites.h"
#include "seekswap/SeekswapSuites.h"

namespace seekswap {

namespace {

// The longer side of the drawing in pixels; what remains of the chip's side becomes the margin.
constexpr double kChipSpan = 93;
// Measured in pixels, because segments are mapped to the chip before they are flattened.
constexpr double kFlatnessPixels = 0.5;
constexpr int32_t kFlattenDepth = 10;
// Pixels hold alpha in the top byte, then red, green and blue.
constexpr uint32_t kOpaqueBlack = 0xFF000000;

HostRealPoint at(const PreviewCubic& b, double t) {
  const double u = 1 - t;
  const double a0 = u * u * u, a1 = 3 * u * u * t, a2 = 3 * u * t * t, a3 = t * t * t;
  return {a0 * b[0].h + a1 * b[1].h + a2 * b[2].h + a3 * b[3].h,
          a0 * b[0].v + a1 * b[1].v + a2 * b[2].v + a3 * b[3].v};
}

// The piece of the segment between t0 and t1 as a cubic of its own.
PreviewCubic piece(const PreviewCubic& b, double t0, double t1) {
  const auto derivative = [&b](double t) {
    const double u = 1 - t;
    return HostRealPoint{
        3 * (u * u * (b[1].h - b[0].h) + 2 * u * t * (b[2].h - b[1].h) + t * t * (b[3].h - b[2].h)),
        3 * (u * u * (b[1].v - b[0].v) + 2 * u * t * (b[2].v - b[1].v) +
             t * t * (b[3].v - b[2].v))};
  };
  const HostRealPoint p0 = at(b, t0), p3 = at(b, t1), d0 = derivative(t0), d1 = derivative(t1);
  // A cubic's inner control points lie a third of the parameter range along the end tangents, so
  // the piece is exact and not an approximation. For the whole range k is 1/3, and the second
  // point becomes b[0] + (b[1] - b[0]), which is b[1] again.
  const double k = (t1 - t0) / 3;
  return {p0, HostRealPoint{p0.h + k * d0.h, p0.v + k * d0.v},
          HostRealPoint{p3.h - k * d1.h, p3.v - k * d1.v}, p3};
}

// Each inner control point is held to the tolerance on its own, measured as horizontal plus
// vertical distance from its third of the chord. A straight segment with uneven handles can
// therefore fail too.
bool flat(const PreviewCubic& q, double tolerance) {
  const HostRealPoint third{q[0].h + (q[3].h - q[0].h) / 3, q[0].v + (q[3].v - q[0].v) / 3};
  const HostRealPoint twoThirds{q[0].h + 2 * (q[3].h - q[0].h) / 3,
                                q[0].v + 2 * (q[3].v - q[0].v) / 3};
  const double d1 = std::fabs(q[1].h - third.h) + std::fabs(q[1].v - third.v);
  const double d2 = std::fabs(q[2].h - twoThirds.h) + std::fabs(q[2].v - twoThirds.v);
  return d1 <= tolerance && d2 <= tolerance;
}

void setPixel(PanelImage& image, int32_t x, int32_t y, uint32_t value) {
  // Lines may run over the edge: pixels outside the image are dropped here, so callers need not
  // clip.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  image.pixels[static_cast<size_t>(y * image.width + x)] = value;
}

// Every pixel of the line, both ends included.
void bresenham(PanelImage& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // With dy kept negative, one error term serves all directions. A line from (0,0) to (4,2) starts
  // with an error of 4 - 2 = 2 and sets (0,0), (1,1), (2,1), (3,2) and (4,2).
  const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int32_t error = dx + dy;
  for (;;) {
    setPixel(image, x0, y0, kOpaqueBlack);
    if (x0 == x1 && y0 == y1) return;
    // Taken once before either step, so that both tests judge the same error even when the first
    // one changes it.
    const int32_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

// Resizes to a square and discards earlier content; zero is a fully transparent pixel.
void clearImage(PanelImage& image, int32_t side) {
  image.width = side;
  image.height = side;
  image.pixels.assign(static_cast<size_t>(side * side), 0);
}

bool samePoint(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }

}  // namespace

// Works on parameter ranges of the unchanged whole cubic. Only the end of each accepted range is
// appended, left half first, so the list ascends and the caller must put the start in beforehand.
// At depth zero a range is accepted however curved it is.
void flattenBezierSegment(const PreviewCubic& b, double t0, double t1, int32_t depth,
                          std::vector<double>& out, double tolerance) {
  if (depth <= 0 || flat(piece(b, t0, t1), tolerance)) {
    out.push_back(t1);
    return;
  }
  const double middle = (t0 + t1) / 2;
  flattenBezierSegment(b, t0, middle, depth - 1, out, tolerance);
  flattenBezierSegment(b, middle, t1, depth - 1, out, tolerance);
}

// Gives the tight box of the curve itself, not of its control points. It starts from the two ends
// and widens to the turning points found between them.
HostRealRect cubicBounds(const PreviewCubic& b) {
  // The parentheses around min and max keep macros of those names, as Windows headers define them,
  // from being expanded.
  HostRealRect r{(std::min)(b[0].h, b[3].h), (std::max)(b[0].v, b[3].v), (std::max)(b[0].h, b[3].h),
                 (std::min)(b[0].v, b[3].v)};
  // Where the derivative of each coordinate vanishes inside the segment.
  const auto extremes = [&b, &r](bool horizontal) {
    const auto c = [&](int i) {
      return horizontal ? b[static_cast<size_t>(i)].h : b[static_cast<size_t>(i)].v;
    };
    // These are the coefficients of the derivative divided by three, which has the same roots. For
    // coordinates 0, 4, 4, 0 they are 0, -8 and 4, so the root is 0.5 and the curve reaches 3
    // there, not the 4 of its control points.
    const double a = -c(0) + 3 * c(1) - 3 * c(2) + c(3);
    const double bb = 2 * (c(0) - 2 * c(1) + c(2));
    const double cc = c(1) - c(0);
    std::vector<double> roots;
    // Without a square term the quadratic formula would divide by nearly zero, so the linear
    // equation is solved instead. If that term vanishes too, the coordinate has no turning point
    // to add.
    if (std::fabs(a) < 1e-12) {
      if (std::fabs(bb) > 1e-12) roots.push_back(-cc / bb);
    } else {
      const double disc = bb * bb - 4 * a * cc;
      // A negative discriminant means that the coordinate never turns back, and the ends already
      // bound it.
      if (disc >= 0) {
        roots.push_back((-bb + std::sqrt(disc)) / (2 * a));
        roots.push_back((-bb - std::sqrt(disc)) / (2 * a));
      }
    }
    for (double t : roots) {
      // Roots at the ends add nothing new, and roots beyond them lie off the segment.
      if (t <= 0 || t >= 1) continue;
      const HostRealPoint p = at(b, t);
      if (horizontal) {
        r.left = (std::min)(r.left, p.h);
        r.right = (std::max)(r.right, p.h);
      } else {
        r.top = (std::max)(r.top, p.v);
        r.bottom = (std::min)(r.bottom, p.v);
      }
    }
  };
  extremes(true);
  extremes(false);
  return r;
}

void renderGeometryPreview(const std::vector<std::vector<PreviewCubic>>& geometry,
                           PanelImage& forWhite, PanelImage& forDark) {
  clearImage(forWhite, kGeometryChipSide);
  clearImage(forDark, kGeometryChipSide);
  // Both images have been cleared by now, so an empty geometry, or one whose first subpath is
  // empty, gives two transparent chips.
  if (geometry.empty() || geometry.front().empty()) return;
  bool any = false;
  HostRealRect u{};
  for (const auto& subpath : geometry)
    for (const PreviewCubic& b : subpath) {
      const HostRealRect r = cubicBounds(b);
      // The first box replaces the zeroed start value; otherwise the origin would be drawn into
      // the bounds.
      if (!any) u = r;
      u.left = (std::min)(u.left, r.left);
      u.right = (std::max)(u.right, r.right);
      u.top = (std::max)(u.top, r.top);
      u.bottom = (std::min)(u.bottom, r.bottom);
      any = true;
    }
  const double w = u.right - u.left, h = u.top - u.bottom;
  // Geometry shrunk to one point has no size to scale by. A purely horizontal or vertical line
  // passes, as its longer side is not zero.
  if (w == 0 && h == 0) return;
  // One scale serves both directions, so proportions are kept: a shape of 186 by 62 gets 0.5 and
  // is drawn 93 by 31.
  const double s = kChipSpan / (std::max)(w, h);
  const double side = kGeometryChipSide;
  // Centres the drawing in both directions and turns it over, since art coordinates grow upwards
  // and pixel rows downwards.
  const auto map = [&](const HostRealPoint& p) {
    return HostRealPoint{s * (p.h - u.left) + (side - s * w) / 2,
                         s * (u.top - p.v) + (side - s * h) / 2};
  };
  for (const auto& subpath : geometry)
    for (const PreviewCubic& b : subpath) {
      const PreviewCubic m{map(b[0]), map(b[1]), map(b[2]), map(b[3])};
      std::vector<double> ts{0};
      // Retracted handles make a straight line that one stroke draws exactly, though flat() would
      // reject it at any visible length.
      if (samePoint(b[1], b[0]) && samePoint(b[2], b[3])) ts.push_back(1);
      else flattenBezierSegment(m, 0, 1, kFlattenDepth, ts, kFlatnessPixels);
      for (size_t i = 1; i < ts.size(); ++i) {
        const HostRealPoint p = at(m, ts[i - 1]), q = at(m, ts[i]);
        bresenham(forWhite, static_cast<int32_t>(p.h), static_cast<int32_t>(p.v),
                  static_cast<int32_t>(q.h), static_cast<int32_t>(q.v));
      }
    }
  // White lines on transparency: colour bytes turned over, alpha kept.
  for (size_t i = 0; i < forWhite.pixels.size(); ++i) {
    // An opaque black pixel, FF000000, becomes FFFFFFFF. An empty pixel becomes 00FFFFFF, which is
    // still fully transparent.
    const uint32_t px = forWhite.pixels[i];
    forDark.pixels[i] = (px & 0xFF000000) | (~px & 0x00FFFFFF);
  }
}

// Copies the pixels centred into a square image and tells whether those copied are all nearly
// white or fully transparent. An image with no visible pixel thus counts as nearly white.
bool copyPixelsToPreview(const uint8_t* pixels, int32_t width, int32_t height, int32_t rowBytes,
                         PanelImage& image, int32_t edge) {
  clearImage(image, edge);
  // Smaller pictures are centred: a height of 40 in an edge of 100 starts at row 30. Larger ones
  // start at zero and lose what runs past the right and bottom, without scaling.
  const int32_t top = (std::max)((edge - height) / 2, 0);
  const int32_t left = (std::max)((edge - width) / 2, 0);
  bool nearWhite = true;
  for (int32_t y = 0; y < height && top + y < edge; ++y)
    for (int32_t x = 0; x < width && left + x < edge; ++x) {
      // The row start goes by rowBytes and not by the width, so padded rows are read correctly.
      const uint8_t* p = pixels + static_cast<size_t>(y) * static_cast<size_t>(rowBytes) +
                         static_cast<size_t>(x) * 4;
      const uint32_t a = p[0], r = p[1], g = p[2], b = p[3];
      // The limit is three times 252, so 252 in each channel still passes as nearly white. Colour
      // under zero alpha is ignored.
      if (a != 0 && r + g + b < 756) nearWhite = false;
      image.pixels[static_cast<size_t>((top + y) * edge + left + x)] =
          (a << 24) | (r << 16) | (g << 8) | b;
    }
  return nearWhite;
}

// Each early exit returns true with the image already cleared, the same answer that a fully
// transparent raster gives.
bool copyRasterToPreview(HostArtHandle raster, PanelImage& image, int32_t edge) {
  clearImage(image, edge);
  HostRasterRecord info{};
  if (raster == nullptr || sAIRaster == nullptr || sAIRaster->GetRasterInfo(raster, &info) != 0)
    return true;
  const int32_t width = info.bounds.right - info.bounds.left;
  const int32_t height = info.bounds.bottom - info.bounds.top;
  // Only four bytes a pixel are copied; a raster of another depth leaves the image clear.
  if (info.bitsPerPixel != 32 || width <= 0 || height <= 0) return true;
  std::vector<uint8_t> block(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  HostTile tile{};
  tile.data = block.data();
  // The tile covers the same area as the slice passed for both source and target below, so the
  // pixels arrive unscaled and tightly packed.
  tile.bounds = {0, 0, height, width, 0, 4};
  tile.rowBytes = width * 4;
  tile.colBytes = 4;
  // Channel k lands in byte k, the order in which copyPixelsToPreview reads alpha, red, green and
  // blue.
  for (int16_t k = 0; k < 4; ++k) tile.channelInterleave[k] = k;
  const HostSlice slice{0, 0, height, width, 0, 4};
  if (sAIRaster->GetRasterTile(raster, &slice, &tile, &slice) != 0) return true;
  return copyPixelsToPreview(block.data(), width, height, width * 4, image, edge);
}

namespace {

// While a swatch renders: the current layer unlocked and shown, undo recording silent, and
// on every way out the layer's lock and visibility and the document's modified state as
// they were.
class SwatchScope {
 public:
  SwatchScope() {
    // The modified state is read before anything is touched, so that the value put back is the one
    // from before the preview.
    if (sAIDocument != nullptr) sAIDocument->GetDocumentModified(&modified_);
    if (sAIUndo != nullptr) sAIUndo->SetSilent(true);
    if (sAILayer == nullptr || sAILayer->GetCurrentLayer(&layer_) != 0 || layer_ == nullptr) {
      // A null handle tells the destructor that there is no layer to restore.
      layer_ = nullptr;
      return;
    }
    sAILayer->GetLayerEditable(layer_, &editable_);
    sAILayer->GetLayerVisible(layer_, &visible_);
    // Only a state that stands in the way is changed, and the destructor undoes just that by
    // testing the same remembered values.
    if (!editable_) sAILayer->SetLayerEditable(layer_, true);
    if (!visible_) sAILayer->SetLayerVisible(layer_, true);
  }
  ~SwatchScope() {
    if (layer_ != nullptr) {
      if (!editable_) sAILayer->SetLayerEditable(layer_, false);
      if (!visible_) sAILayer->SetLayerVisible(layer_, false);
    }
    // Comes after the layer is restored, so that those changes cannot leave the document marked as
    // modified.
    if (sAIDocument != nullptr) sAIDocument->SetDocumentModified(modified_);
  }
  // A copy would restore the layer and the document a second time, at the wrong moment.
  SwatchScope(const SwatchScope&) = delete;
  SwatchScope& operator=(const SwatchScope&) = delete;

 private:
  HostLayerHandle layer_ = nullptr;
  // Both start as true, so a state the host does not fill in causes no change to the layer.
  HostBool editable_ = true;
  HostBool visible_ = true;
  HostBool modified_ = false;
};

// Makes a closed, filled square without a stroke, centred on the origin with sides of 2b. The
// caller must dispose of it. On failure the half-made art is removed and null comes back, so
// nothing is left in the document.
HostArtHandle newSwatchSquare(double b, int16_t paintOrder, HostArtHandle prep,
                              const HostColor& fill) {
  HostArtHandle square = nullptr;
  if (sAIArt->NewArt(hostart::kPath, paintOrder, prep, &square) != 0 || square == nullptr)
    return nullptr;
  const HostRealPoint corners[4] = {{-b, b}, {b, b}, {b, -b}, {-b, -b}};
  HostPathSegment segments[4];
  // Both handles rest on the anchor, which makes the sides straight.
  for (int k = 0; k < 4; ++k) segments[k] = {corners[k], corners[k], corners[k], 1};
  HostPathStyle style{};
  HostBool advanced = false;
  if (sAIPath->SetPathSegmentCount(square, 4) != 0 ||
      sAIPath->SetPathSegments(square, 0, 4, segments) != 0 ||
      sAIPath->SetPathClosed(square, true) != 0 ||
      sAIPathStyle->GetPathStyle(square, &style, &advanced) != 0) {
    sAIArt->DisposeArt(square);
    return nullptr;
  }
  // The style was read from the new path first, so fields not set here keep the values the host
  // gave them.
  style.fillPaint = true;
  style.strokePaint = false;
  style.fill.color = fill;
  if (sAIPathStyle->SetPathStyle(square, &style) != 0) {
    sAIArt->DisposeArt(square);
    return nullptr;
  }
  return square;
}

}  // namespace

// Half the side of the preview square in points: 54 unless a pattern's tile asks for more. A tile
// 150 by 60 gives 75, one of 80 by 80 would give 40 and is raised to 54, and one of 300 is held at
// 108.
double swatchHalfSize(const HostColor& colour) {
  double b = 54;
  HostRealRect tile{};
  if (colour.kind == colorkind::kPattern && colour.c.pattern.pattern != nullptr &&
      sAIPattern != nullptr &&
      sAIPattern->GetPatternTileBounds(colour.c.pattern.pattern, &tile) == 0) {
    const double larger =
        (std::max)(std::fabs(tile.right - tile.left), std::fabs(tile.top - tile.bottom));
    b = std::clamp(larger / 2, 54.0, 108.0);
  }
  return b;
}

void renderSwatchPreview(const HostColor& colour, PanelImage& image, const HostColor& background) {
  const bool gradient = colour.kind == colorkind::kGradient;
  if ((gradient && colour.c.gradient.gradient == nullptr) ||
      (colour.kind == colorkind::kPattern && colour.c.pattern.pattern == nullptr)) {
    clearImage(image, kSwatchPreviewSide);
    return;
  }
  // With a suite missing, the image is left as the caller passed it.
  if (sAIArt == nullptr || sAIArtSet == nullptr || sAIPath == nullptr || sAIPathStyle == nullptr ||
      sAIRasterize == nullptr)
    return;
  // Must exist before the first art is made and outlive the last disposal, so that the layer stays
  // unlocked throughout.
  SwatchScope scope;
  const double b = swatchHalfSize(colour);
  HostColor fill = colour;
  // The gradient's own placement is replaced, so that its whole run fits the square. With b at 54
  // a linear one starts at the left edge and runs 108 points to the right edge, while a radial one
  // starts at the centre with a length of 54.
  if (gradient) {
    int16_t type = hostpaint::kLinearGradient;
    if (sAIGradient != nullptr) sAIGradient->GetGradientType(colour.c.gradient.gradient, &type);
    HostGradientStyle& g = fill.c.gradient;
    g.matrix = {1, 0, 0, 1, 0, 0};
    g.angle = 0;
    g.hiliteAngle = 0;
    g.hiliteLength = 0;
    if (type == hostpaint::kRadialGradient) {
      g.origin = {0, 0};
      g.length = b;
    } else {
      g.origin = {-b, b};
      g.length = 2 * b;
    }
  }
  HostArtHandle square = newSwatchSquare(b, hostart::kPlaceAboveAll, nullptr, fill);
  if (square == nullptr) return;
  // The background square lies beneath the swatch and shows through where a pattern leaves gaps.
  // Gradients are rendered without one.
  HostArtHandle under =
      gradient ? nullptr : newSwatchSquare(b, hostart::kPlaceBelow, square, background);
  HostArtSet set = nullptr;
  HostArtHandle raster = nullptr;
  if (sAIArtSet->NewArtSet(&set) == 0) {
    sAIArtSet->AddArtToArtSet(set, square);
    if (under != nullptr) sAIArtSet->AddArtToArtSet(set, under);
    HostRasterizeSettings settings{};
    settings.type = hostraster::kRasterizeAlphaRGB;
    // At 72 points to the inch, this turns the 2b points of the square into kSwatchPreviewSide
    // pixels. With b at 54 the square is 1.5 inches wide, so the resolution is the side divided by
    // 1.5.
    settings.resolution = kSwatchPreviewSide / (2 * b) * 72;
    settings.antialiasing = 2;
    settings.options = 0;
    settings.colorConvert = 1;
    const HostRealRect bounds{-b, b, b, -b};
    if (sAIRasterize->Rasterize(set, &settings, &bounds, hostart::kPlaceAboveAll, nullptr, &raster,
                                nullptr) != 0)
      raster = nullptr;
    sAIArtSet->DisposeArtSet(&set);
  }
  // The squares are removed only after rasterizing, which needs them, and whether or not it
  // worked.
  sAIArt->DisposeArt(square);
  if (under != nullptr) sAIArt->DisposeArt(under);
  // The raster is itself temporary art in the document and is removed once its pixels are copied.
  // If rasterizing failed, the image is not written.
  if (raster != nullptr) {
    copyRasterToPreview(raster, image, kSwatchPreviewSide);
    sAIArt->DisposeArt(raster);
  }
}

}  // namespace seekswap
