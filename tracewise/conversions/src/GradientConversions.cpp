/*
 * Replaces gradient paints of host art by flat colours, or a gradient fill by a group of stroked
 * lines. The flat route reads the path style, computes a colour for the fill and the stroke as
 * asked, and writes the style back once; the colour comes from one stop, from a mean over the
 * stops, or from the pixels of a rasterized duplicate in which the other paints carry a key
 * colour. The line route maps the gradient's axis into art space and draws one line per stop
 * across it. Both take stop colours from the same function, and a document colour model of 1
 * selects RGB while other values select CMYK. Functions answer false when nothing was converted,
 * and a paint passed by reference is then left as it was.
 */
#include "tracewise/conversions/GradientConversions.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <numbers>

#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "tracewise/gradient_from_art/ColorStamp.h"
#include "tracewise/gradients/GradientHost.h"
#include "tracewise/shell/ImportTable.h"

namespace tracewise {

namespace {

constexpr double kPi = std::numbers::pi;
double radians(double degrees) { return degrees * kPi / 180; }

// The colour the duplicate's other paints take, so that their pixels can be told apart: RGB
// (253, 0, 255) or CMYK (1, 253, 1, 1) in 8-bit steps, as no artwork is likely to hold.
constexpr uint8_t kKeyRgb[3] = {253, 0, 255};
constexpr uint8_t kKeyCmyk[4] = {1, 253, 1, 1};

// Divides the key bytes by 255 for the host's 0 to 1 components, so 253 becomes about 0.992. The
// painted key and the bytes that meanRasterColor compares with come from the same tables and must
// stay in step.
HostColor keyColor(int32_t documentColorModel) {
  HostColor c{};
  if (documentColorModel == 1) {
    c.kind = colorkind::kThree;
    c.c.three = {kKeyRgb[0] / 255.0, kKeyRgb[1] / 255.0, kKeyRgb[2] / 255.0};
  } else {
    c.kind = colorkind::kFour;
    c.c.four = {kKeyCmyk[0] / 255.0, kKeyCmyk[1] / 255.0, kKeyCmyk[2] / 255.0, kKeyCmyk[3] / 255.0};
  }
  return c;
}

// Assigns the advanced flag on success alone, so callers have to test the result before they look
// at it.
bool readStyle(HostArtHandle art, HostPathStyle& style, bool& advanced) {
  HostBool adv = 0;
  if (art == nullptr || sAIPathStyle == nullptr ||
      sAIPathStyle->GetPathStyle(art, &style, &adv) != 0)
    return false;
  advanced = adv != 0;
  return true;
}

// The position of the style's focus fill (stroke) among its paint fields; 0 when there is
// none or the style does not parse.
int32_t focusFieldIndex(HostArtHandle art, bool stroke) {
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!parsed.parsed()) return 0;
  HostParserPaintField focus = nullptr;
  const HostErr e = stroke ? sAIArtStyleParser->GetFocusStroke(parsed.parser(), &focus)
                           : sAIArtStyleParser->GetFocusFill(parsed.parser(), &focus);
  if (e != 0 || focus == nullptr) return 0;
  // The parser gives the focus field as a handle without a position, so the fields are walked
  // until one has the same handle.
  const int32_t n = sAIArtStyleParser->CountPaintFields(parsed.parser());
  for (int32_t i = 0; i < n; ++i) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parsed.parser(), i, &field) == 0 && field == focus)
      return i;
  }
  return 0;
}

// The duplicate's style with only the converted paint field painting in its own colour:
// the other fields of its kind removed, those of the other kind in the key colour.
void keyDuplicateStyle(HostArtHandle duplicate, int32_t index, bool stroke, const HostColor& key) {
  qxshared::ParsedStyle parsed(duplicate, qxshared::ParsedStyle::Of::ArtOnly);
  if (!parsed.parsed()) return;
  HostStyleParser p = parsed.parser();
  // Runs from the last field down: removing a field shifts those above it, which have been visited
  // already, so i and index keep meaning the original positions. With three fills and index 1,
  // fills 2 and 0 go and fill 1 stays.
  for (int32_t i = sAIArtStyleParser->CountPaintFields(p) - 1; i >= 0; --i) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(p, i, &field) != 0) break;
    const bool isFill = sAIArtStyleParser->IsFill(field) != 0;
    const bool isStroke = sAIArtStyleParser->IsStroke(field) != 0;
    HostErr e = 0;
    if ((stroke ? isStroke : isFill) && i != index) {
      e = sAIArtStyleParser->RemovePaintField(p, field, 1);
    } else if (stroke && isFill) {
      // The fill is read, given the key colour and written back, so that its other members keep
      // their values. The stroke branch below does the same.
      HostFillStyle fill{};
      e = sAIArtStyleParser->GetFill(field, &fill, nullptr);
      if (e == 0) fill.color = key, e = sAIArtStyleParser->SetFill(field, &fill);
    } else if (!stroke && isStroke) {
      HostStrokeStyle s{};
      e = sAIArtStyleParser->GetStroke(field, &s, nullptr);
      if (e == 0) s.color = key, e = sAIArtStyleParser->SetStroke(field, &s);
    }
    if (e != 0) break;
  }
  // Also reached after an early break, in which case the edits made up to that point are the ones
  // applied.
  parsed.apply();
}

// Maps a point with a and b as the x column and c and d as the y column. A matrix of {1, 0, 0, 1,
// 5, 7} takes (2, 3) to (7, 10).
HostRealPoint apply(const HostRealMatrix& m, double x, double y) {
  return {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
}

}  // namespace

// Marks the stops that take part in an average. Of several stops at 0 the last counts, of several
// at 1000 the first, and within a run at an inner point the first and last. Ramp points 0, 0, 500,
// 500, 500, 1000, 1000 give false, true, true, false, true, true, false. It compares neighbours,
// so the stops have to be in ramp order.
std::vector<bool> countingStops(const GradientModel& model) {
  const size_t n = model.stops.size();
  std::vector<bool> counts(n, true);
  const auto at = [&](size_t i) { return model.stops[i].rampPoint; };
  for (size_t i = 0; i < n; ++i) {
    if (i + 1 < n && at(i) == 0 && at(i + 1) == 0) counts[i] = false;
    if (i > 0 && i + 1 < n && at(i) == at(i - 1) && at(i) == at(i + 1)) counts[i] = false;
    if (i > 0 && at(i) == 1000 && at(i - 1) == 1000) counts[i] = false;
  }
  return counts;
}

HostColor stopPaintColor(const GradientStop& stop, int32_t documentColorModel) {
  HostColor out{};
  // A plain gray stop stays gray whatever the document's model is; a gray that comes from a custom
  // colour goes through the conversion below.
  if (stop.color.kind == colorkind::kGray && !stop.color.hasCustomColor()) {
    out.kind = colorkind::kGray;
    out.c.gray = stop.color.component(0);
    return out;
  }
  pluginbase::ColorEnvironment& env = pluginbase::colorEnvironment();
  // The colour environment is a shared object, so its model is saved, set for this one conversion
  // and put back afterwards for its other users.
  const int32_t before = env.documentColorModel;
  env.documentColorModel = documentColorModel == 1 ? 1 : 2;
  stop.color.toAIColor(out, false);
  env.documentColorModel = before;
  return out;
}

// Overwrites the paint as the last step, after the new colour is complete. A paint that is no
// gradient, a null gradient handle and a gradient without stops are refused.
bool flattenGradientColor(HostColor& paint, int32_t method, int32_t stopIndex,
                          int32_t documentColorModel) {
  if (paint.kind != colorkind::kGradient || paint.c.gradient.gradient == nullptr) return false;
  GradientModel model;
  readFromGradient(model, paint.c.gradient.gradient);
  if (model.stops.empty()) return false;
  if (method == gtfcmethod::kSingleStop) {
    // The clamp works in signed 64 bits, so a negative index is compared correctly with the stop
    // count. With three stops, index 99 picks stop 2 and index -4 picks stop 0. The list is known
    // not to be empty here, which keeps the upper bound at 0 or more.
    const size_t k = static_cast<size_t>(
        std::clamp<int64_t>(stopIndex, 0, static_cast<int64_t>(model.stops.size()) - 1));
    paint = stopPaintColor(model.stops[k], documentColorModel);
    return true;
  }
  // Methods other than the single stop end up here; convertArtGradients sends the pixel average
  // elsewhere before calling.
  const std::vector<bool> counts = countingStops(model);
  double sums[4] = {0, 0, 0, 0};
  size_t used = 0;
  for (size_t i = 0; i < model.stops.size(); ++i) {
    if (!counts[i]) continue;
    const GradientStop& s = model.stops[i];
    const double o = s.opacity;
    if (documentColorModel == 1) {
      for (int c = 0; c < 3; ++c) {
        const double v = s.displayColor[c];
        // Display colours run from 0 to 65535 and are blended over white by the stop's opacity: a
        // value of 0 at opacity 0.5 adds 32767.5. A fully opaque stop skips the arithmetic and
        // adds its value unchanged.
        sums[c] += o == 1 ? v : (65535 - v) * (1 - o) + v;
      }
    } else {
      double cmyk[4] = {0, 0, 0, 0};
      // Plain four-channel stops use their own components. The others, custom colours included,
      // are converted from their RGB display colour.
      if (s.color.kind == colorkind::kFour && !s.color.hasCustomColor()) {
        for (int c = 0; c < 4; ++c) cmyk[c] = s.color.component(c);
      } else {
        const double rgb[3] = {s.displayColor[0] / 65535.0, s.displayColor[1] / 65535.0,
                               s.displayColor[2] / 65535.0};
        // A stop whose conversion fails is left out of both the sums and the count, so the mean
        // covers just the stops that did convert.
        if (pluginbase::convertColorSpace(hostcolor::kRGB, rgb, hostcolor::kCMYK, cmyk,
                                          hostcolor::kPurposeExport, nullptr) != 0)
          continue;
      }
      // Ink is scaled by opacity, as bare paper has none: a component of 0.8 at opacity 0.5 adds
      // 0.4.
      for (int c = 0; c < 4; ++c) sums[c] += cmyk[c] * o;
    }
    ++used;
  }
  // Can happen when no stop converted to CMYK; it also keeps the divisions below from dividing by
  // zero.
  if (used == 0) return false;
  HostColor out{};
  const double n = static_cast<double>(used);
  if (documentColorModel == 1) {
    out.kind = colorkind::kThree;
    out.c.three = {sums[0] / n / 65535, sums[1] / n / 65535, sums[2] / n / 65535};
  } else {
    out.kind = colorkind::kFour;
    out.c.four = {sums[0] / n, sums[1] / n, sums[2] / n, sums[3] / n};
  }
  paint = out;
  return true;
}

namespace {

// Opaque pixels add whole bytes (exact in integers); translucent ones their blended value.
template <int kChannels>
size_t sumRasterPixels(const uint8_t* pixels, size_t pixelCount, const uint8_t* keyColor,
                       uint64_t whole[4], double blended[4]) {
  // A pixel is its alpha byte followed by the colour bytes, and pixels are addressed by k *
  // kStride alone, so the buffer must hold its rows without padding.
  constexpr size_t kStride = kChannels + 1;
  // Blocks small enough for 32-bit sums of bytes; within one the common path has no branch
  // (a pixel counts unless empty or in the key colour; an opaque one adds its bytes), and
  // the sums stay in locals that the pixel bytes cannot alias.
  constexpr size_t kBlock = size_t{1} << 24;
  uint8_t keyBytes[kChannels];
  for (int c = 0; c < kChannels; ++c) keyBytes[c] = keyColor[c];
  size_t count = 0;
  for (size_t start = 0; start < pixelCount; start += kBlock) {
    const size_t end = std::min(pixelCount, start + kBlock);
    // A full block of 2^24 pixels adds at most 16777216 * 255 = 4278190080 to a channel, which
    // still fits below 2^32. A block twice that size could overflow.
    uint32_t sums[kChannels] = {};
    uint32_t counted = 0, translucent = 0;
    if constexpr (kChannels == 3) {
      // Four bytes a pixel read as one word (alpha in the low byte): the key test is one
      // comparison of the colour's three bytes.
      const uint32_t key = static_cast<uint32_t>(keyBytes[0]) |
                           static_cast<uint32_t>(keyBytes[1]) << 8 |
                           static_cast<uint32_t>(keyBytes[2]) << 16;
      for (size_t k = start; k < end; ++k) {
        uint32_t w = 0;
        // The copy reads exactly the four bytes of one pixel and needs no alignment. The unpacking
        // relies on little-endian order, which puts the first byte in memory, the alpha, into the
        // low eight bits.
        std::memcpy(&w, pixels + k * kStride, sizeof w);
        const uint32_t b0 = static_cast<uint8_t>(w), b1 = static_cast<uint8_t>(w >> 8),
                       b2 = static_cast<uint8_t>(w >> 16), b3 = w >> 24;
        // Packs the colour in the same layout as the key above, first channel lowest, so one
        // comparison covers the three channels.
        const uint32_t colour = b1 | b2 << 8 | b3 << 16;
        const uint32_t counts =
            static_cast<uint32_t>(b0 != 0) & static_cast<uint32_t>(colour != key);
        const uint32_t opaque = counts & static_cast<uint32_t>(b0 == 255);
        counted += counts;
        // An opaque pixel is by definition a counted one, so the exclusive or leaves 1 just for
        // counted pixels with alpha 1 to 254.
        translucent += counts ^ opaque;
        // Turns the flag into a mask: 0 - 1 wraps to all one bits and lets the bytes through, 0 -
        // 0 masks them to zero.
        const uint32_t keep = 0u - opaque;
        sums[0] += b1 & keep;
        sums[1] += b2 & keep;
        sums[2] += b3 & keep;
      }
    } else {
      for (size_t k = start; k < end; ++k) {
        const uint8_t* p = pixels + k * kStride;
        const uint32_t a = p[0];
        // Stays 1 only if the four channels match the key; a single differing channel clears it,
        // and the pixel then counts if its alpha is not 0.
        uint32_t isKey = 1;
        for (int c = 0; c < kChannels; ++c) isKey &= static_cast<uint32_t>(p[1 + c] == keyBytes[c]);
        const uint32_t counts = static_cast<uint32_t>(a != 0) & (isKey ^ 1u);
        const uint32_t opaque = counts & static_cast<uint32_t>(a == 255);
        counted += counts;
        translucent += counts ^ opaque;
        const uint32_t keep = 0u - opaque;
        for (int c = 0; c < kChannels; ++c) sums[c] += p[1 + c] & keep;
      }
    }
    for (int c = 0; c < kChannels; ++c) whole[c] += sums[c];
    count += counted;
    // The second, branching pass is needed just for blocks that hold translucent pixels. Those
    // were counted in the first pass, but their bytes were not added yet.
    if (translucent == 0) continue;
    for (size_t k = start; k < end; ++k) {
      const uint8_t* p = pixels + k * kStride;
      const uint8_t a = p[0];
      // Has to exclude the same pixels as the first pass; otherwise the sums and the count would
      // describe different sets.
      if (a == 0 || a == 255 || std::equal(p + 1, p + 1 + kChannels, keyBytes)) continue;
      for (int c = 0; c < kChannels; ++c) {
        const double v = p[1 + c];
        // RGB is blended over white and CMYK ink is scaled by alpha, as for stops. With alpha 51,
        // one fifth, an RGB byte of 0 adds 204 and a CMYK byte of 200 adds 40.
        if constexpr (kChannels == 3) blended[c] += (255 - v) * (1 - a / 255.0) + v;
        else blended[c] += v * a / 255.0;
      }
    }
  }
  return count;
}

}  // namespace

// Gives the mean as components from 0 to 1: opaque red bytes of 255 and 0 yield 255 / (2 * 255) =
// 0.5. Channels must be 3 or 4, and entries of the mean beyond that number are not written. It
// answers false when every pixel was empty or in the key colour.
bool meanRasterColor(const uint8_t* pixels, size_t pixelCount, int channels,
                     const uint8_t* keyColor, double mean[4]) {
  uint64_t whole[4] = {0, 0, 0, 0};
  double blended[4] = {0, 0, 0, 0};
  const size_t count = channels == 3
                           ? sumRasterPixels<3>(pixels, pixelCount, keyColor, whole, blended)
                           : sumRasterPixels<4>(pixels, pixelCount, keyColor, whole, blended);
  if (count == 0) return false;
  for (int c = 0; c < channels; ++c)
    mean[c] = (static_cast<double>(whole[c]) + blended[c]) / (static_cast<double>(count) * 255);
  return true;
}

bool meanVisiblePixelColor(HostArtHandle art, int32_t fieldIndex, bool stroke, HostColor& paint,
                           int32_t documentColorModel) {
  // The suites are checked before anything is created, so this early return leaves the document
  // untouched.
  const auto* rasterize = static_cast<const HostRasterizeSuite*>(gHeldSuites[kRasterizeSlot]);
  if (rasterize == nullptr || sAIRaster == nullptr) return false;
  HostArtHandle duplicate = nullptr;
  if (sAIArt->DuplicateArt(art, hostart::kPlaceAbove, art, &duplicate) != 0 || duplicate == nullptr)
    return false;
  // A mask on the duplicate is deleted before rasterizing. The reference that GetMask handed out
  // is released separately from that deletion.
  if (const auto* mask = static_cast<const HostMaskSuite*>(gHeldSuites[kMaskSlot])) {
    HostMaskRef ref = nullptr;
    if (mask->GetMask(duplicate, &ref) == 0 && ref != nullptr) {
      (void)mask->DeleteMask(duplicate);
      mask->Release(ref);
    }
  }
  const bool rgb = documentColorModel == 1;
  keyDuplicateStyle(duplicate, fieldIndex, stroke, keyColor(documentColorModel));
  HostArtSet set = nullptr;
  HostArtHandle raster = nullptr;
  // From here on, failures are gathered in one flag instead of returning, so that the art set, the
  // raster and the duplicate are disposed of on every path.
  bool made = sAIArtSet->NewArtSet(&set) == 0 && sAIArtSet->AddArtToArtSet(set, duplicate) == 0;
  HostRealRect bounds{};
  HostRasterizeSettings settings{};
  settings.type = rgb ? hostraster::kRasterizeAlphaRGB : hostraster::kRasterizeAlphaCMYK;
  settings.resolution = 72;
  // Antialiased edges could mix the key colour with the paint, and such a pixel would no longer
  // equal the key and would slip into the mean.
  settings.antialiasing = 0;
  settings.options = hostraster::kRasterizeOffGrid;
  made = made && rasterize->ComputeArtBounds(set, &bounds) == 0 &&
         rasterize->Rasterize(set, &settings, &bounds, hostart::kPlaceAbove, duplicate, &raster,
                              nullptr) == 0 &&
         raster != nullptr;
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  SamplingRaster pixels;
  // The pixels have to be read before the raster art is disposed of on the next line.
  made = made && readRasterArt(raster, settings.resolution, pixels);
  if (raster != nullptr) (void)sAIArt->DisposeArt(raster);
  (void)sAIArt->DisposeArt(duplicate);
  const int channels = rgb ? 3 : 4;
  // The averaging steps through the buffer by channels + 1 bytes, so a raster that came back in
  // another layout is refused rather than misread.
  if (!made || pixels.bytesPerPixel != channels + 1) return false;
  double mean[4] = {0, 0, 0, 0};
  if (!meanRasterColor(pixels.pixels.data(),
                       static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height),
                       channels, rgb ? kKeyRgb : kKeyCmyk, mean))
    return false;
  HostColor out{};
  if (rgb) {
    out.kind = colorkind::kThree;
    out.c.three = {mean[0], mean[1], mean[2]};
  } else {
    out.kind = colorkind::kFour;
    out.c.four = {mean[0], mean[1], mean[2], mean[3]};
  }
  paint = out;
  return true;
}

bool convertArtGradients(HostArtHandle art, int32_t method, int32_t stopIndex, bool affectFills,
                         bool affectStrokes, int32_t documentColorModel) {
  HostPathStyle style{};
  bool advanced = false;
  if (!readStyle(art, style, advanced)) return false;
  // For an advanced style the fill is left alone, so with strokes not asked for there is nothing
  // to do.
  if (advanced && !affectStrokes) return false;
  const auto convert = [&](HostColor& paint, bool stroke) {
    // The field index is taken from the original's style; the duplicate made later starts with
    // that same style, so the index fits it too.
    if (method == gtfcmethod::kAveragePixels)
      return meanVisiblePixelColor(art, focusFieldIndex(art, stroke), stroke, paint,
                                   documentColorModel);
    return flattenGradientColor(paint, method, stopIndex, documentColorModel);
  };
  // The |= below does not short-circuit: the stroke is still converted after the fill has
  // succeeded.
  bool changed = false;
  if (affectFills && !advanced && style.fillPaint && style.fill.color.kind == colorkind::kGradient)
    changed |= convert(style.fill.color, false);
  if (affectStrokes && style.strokePaint && style.stroke.color.kind == colorkind::kGradient)
    changed |= convert(style.stroke.color, true);
  if (!changed) return false;
  // Written once, after both conversions. When pixels are averaged, the duplicate made for the
  // stroke therefore still has the original fill.
  return sAIPathStyle->SetPathStyle(art, &style) == 0;
}

// Centres a line on the point at rampPoint thousandths of the way from p0 to p1. For p0 (0, 0), p1
// (100, 0), ramp point 250, psi 90 and half length 10, it runs from (25, -10) to (25, 10).
StopLine stopLine(HostRealPoint p0, HostRealPoint p1, double psiDegrees, double halfLength,
                  double rampPoint, int share, int shared) {
  const HostRealPoint x{p0.h + (p1.h - p0.h) * rampPoint / 1000,
                        p0.v + (p1.v - p0.v) * rampPoint / 1000};
  const double psi = radians(psiDegrees);
  const HostRealPoint first{x.h + halfLength * std::cos(psi + kPi),
                            x.v + halfLength * std::sin(psi + kPi)};
  const HostRealPoint second{x.h + halfLength * std::cos(psi), x.v + halfLength * std::sin(psi)};
  // Stops at the same ramp point divide the line end to end instead of covering one another. In
  // the example above, two stops get (25, -10) to (25, 0) and (25, 0) to (25, 10).
  if (shared <= 1) return {first, second};
  const auto along = [&](double f) {
    return HostRealPoint{first.h + (second.h - first.h) * f, first.v + (second.v - first.v) * f};
  };
  return {along(static_cast<double>(share) / shared),
          along(static_cast<double>(share + 1) / shared)};
}

bool gradientFillToLines(HostArtHandle art, bool keepObject, int32_t documentColorModel) {
  HostPathStyle style{};
  bool advanced = false;
  if (!readStyle(art, style, advanced) || advanced || !style.fillPaint ||
      style.fill.color.kind != colorkind::kGradient)
    return false;
  HostArtStyleHandle artStyle = nullptr;
  if (sAIArtStyle == nullptr || sAIArtStyle->GetArtStyle(art, &artStyle) != 0 ||
      artStyle == nullptr)
    return false;
  // The aspect value the host reports beside the fill; 1 when it gives none.
  HostArtStylePaintData data{};
  HostPathStyle parsedStyle{};
  // The value divides the matrix below, so it is accepted only when finite, positive and under
  // 1e300.
  double r = 1;
  if (sAIArtStyle->GetPaintAttributes(artStyle, &parsedStyle, nullptr, &data) == 0 &&
      std::isfinite(data.fill[3]) && data.fill[3] > 0 && data.fill[3] < 1e300)
    r = data.fill[3];

  const HostGradientStyle& g = style.fill.color.c.gradient;
  HostRealMatrix m = g.matrix;
  // Dividing the y column by r is matched by the factor r in the distance across. At gradient
  // angle 0 the two cancel, and the side points lie half a gradient length from the origin in the
  // unscaled matrix.
  m.c /= r;
  m.d /= r;
  const double a = radians(g.angle);
  const HostRealPoint p0 = apply(m, g.origin.h, g.origin.v);
  const HostRealPoint p1 =
      apply(m, g.origin.h + g.length * std::cos(a), g.origin.v + g.length * std::sin(a));
  const double across = g.length / 2 * r;
  // The two side points are mapped through the matrix before the direction is measured, so the
  // lines follow a skewed gradient rather than being set square to the mapped axis.
  const HostRealPoint q1 = apply(m, g.origin.h + across * std::cos(a + kPi / 2),
                                 g.origin.v + across * std::sin(a + kPi / 2));
  const HostRealPoint q2 = apply(m, g.origin.h + across * std::cos(a - kPi / 2),
                                 g.origin.v + across * std::sin(a - kPi / 2));
  double phi = std::atan2(q2.v - q1.v, q2.h - q1.h) * 180 / kPi;
  if (phi < 0) phi += 360;
  // With an identity matrix, origin (0, 0) and angle 0, q1 lies above and q2 below, so phi is -90
  // + 360 = 270, psi is 450, which is 90, and gamma is 360, which is 0: lines upright, axis along
  // x.
  const double psi = phi + 180, gamma = phi + 90;

  // The object's extent along the lines: its bounds in a frame turned by -gamma, where the
  // gradient's direction is the x axis and the lines run along y.
  const double t = -radians(gamma);
  const HostRealMatrix turn{std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 0, 0};
  HostRealRect bounds{};
  if (sAIArt->GetArtTransformBounds(art, &turn, 6, &bounds) != 0) return false;
  // Half of the turned height serves as the half length of the lines.
  const double h = (bounds.top - bounds.bottom) / 2;

  GradientModel model;
  readFromGradient(model, g.gradient);
  if (model.stops.empty()) return false;
  // The ends of the ramp get lines of their own, in the colour of the nearest stop: stops at 200
  // and 800 become 0, 200, 800, 1000. The stop is copied first because insert may move the
  // vector's storage.
  if (model.stops.front().rampPoint != 0) {
    GradientStop copy = model.stops.front();
    copy.rampPoint = 0;
    model.stops.insert(model.stops.begin(), copy);
  }
  if (model.stops.back().rampPoint != 1000) {
    GradientStop copy = model.stops.back();
    copy.rampPoint = 1000;
    model.stops.push_back(copy);
  }

  // The line width comes from the object's own stroke, then from the host's initial style if that
  // has a stroke, and is 1 otherwise.
  double weight = 1;
  if (style.strokePaint) weight = style.stroke.width;
  else if (HostPathStyle initial{};
           sAIPathStyle->GetInitialPathStyle(&initial) == 0 && initial.strokePaint)
    weight = initial.stroke.width;

  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, art, &group) != 0 || group == nullptr)
    return false;
  size_t made = 0;
  for (size_t i = 0; i < model.stops.size(); ++i) {
    const double at = model.stops[i].rampPoint;
    int shared = 0, share = 0;
    // Counts the stops at this same ramp point and how many precede this one. For the second of
    // three stops at 500, share is 1 and shared is 3.
    for (size_t j = 0; j < model.stops.size(); ++j) {
      if (model.stops[j].rampPoint != at) continue;
      if (j < i) ++share;
      ++shared;
    }
    const StopLine line = stopLine(p0, p1, psi, h, at, share, shared);
    HostArtHandle path = nullptr;
    if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &path) != 0 ||
        path == nullptr)
      continue;
    HostPathSegment ends[2]{};
    // The anchor and both of its handles coincide, which makes the segment straight.
    ends[0] = {line.from, line.from, line.from, 1};
    ends[1] = {line.to, line.to, line.to, 1};
    HostPathStyle s{};
    s.fillPaint = 0;
    s.fill.color.kind = colorkind::kNone;
    s.strokePaint = 1;
    s.stroke.color = stopPaintColor(model.stops[i], documentColorModel);
    s.stroke.width = weight;
    s.stroke.cap = 0;
    s.stroke.join = 0;
    s.stroke.miterLimit = 10;
    s.resolution = 800;
    // A path that could not be set up completely is removed, so that no half-made line stays in
    // the group; the remaining stops are still tried.
    if (sAIPath->SetPathSegmentCount(path, 2) != 0 ||
        sAIPath->SetPathSegments(path, 0, 2, ends) != 0 || sAIPath->SetPathClosed(path, 0) != 0 ||
        sAIPathStyle->SetPathStyle(path, &s) != 0) {
      (void)sAIArt->DisposeArt(path);
      continue;
    }
    (void)sAIArt->SetArtUserAttr(path, hostart::kSelected, hostart::kSelected);
    ++made;
  }
  if (made == 0) {
    // No line replaces the object: it stays, and the empty group goes.
    (void)sAIArt->DisposeArt(group);
    return false;
  }
  (void)sAIArt->SetArtUserAttr(group, hostart::kSelected, hostart::kSelected);
  // A kept object is deselected, which leaves the selection on the new lines. Disposal comes last,
  // as the art was needed to place the group and take the bounds.
  if (keepObject) (void)sAIArt->SetArtUserAttr(art, hostart::kSelected, 0);
  else (void)sAIArt->DisposeArt(art);
  return true;
}

}  // namespace tracewise
