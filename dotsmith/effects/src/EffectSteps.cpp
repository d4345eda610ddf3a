#include "EffectSteps_p.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dotsmith/shell/ModuleSuites.h"
#include "dotsmith/stipple/WorkFactor.h"
#include "host/RasterSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace dotsmith::detail {

namespace {

using pluginbase::HostString;

bool paintsNothing(HostArtHandle art);

}  // namespace

bool HostProgress::cancelled() { return sAIUser && sAIUser->Cancel(); }
void HostProgress::update(int64_t done, int64_t total) {
  if (sAIUser)
    sAIUser->UpdateProgress(static_cast<int32_t>(std::min<int64_t>(done, INT32_MAX)),
                            static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
}

void setProgressText(const std::string& text) {
  if (!sAIUser) return;
  HostString s = HostString::fromPlatform(text.c_str());
  sAIUser->SetProgressText(s.get());
}

// One raster's channels, row by row from the top, one byte a pixel each.
std::vector<std::vector<uint8_t>> readChannels(HostArtHandle raster, int32_t w, int32_t h,
                                               int channels) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * channels);
  HostSlice slice{0, 0, h, w, 0, channels};
  HostTile tile{pixels.data(), slice, w * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
  std::vector<std::vector<uint8_t>> out;
  if (sAIRaster->GetRasterTile(raster, &slice, &tile, &slice) != 0) return out;
  out.assign(channels, std::vector<uint8_t>(static_cast<size_t>(w) * h));
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
    for (int c = 0; c < channels; ++c) out[c][i] = pixels[i * channels + c];
  return out;
}

HostArtHandle rasterize(HostArtSet set, const HostRealRect& bounds, HostArtHandle art, int32_t type,
                        double resolution, int32_t antialiasing) {
  const HostRasterizeSettings settings{type, resolution, antialiasing, kRasterOptions, 0};
  HostArtHandle raster = nullptr;
  if (sAIRasterize->Rasterize(set, &settings, &bounds, hostart::kPlaceAbove, art, &raster,
                              nullptr) != 0)
    raster = nullptr;
  return raster;
}

bool isWhiteInk(const HostColor& c) {
  return c.kind == colorkind::kFour && c.c.four.cyan == 0 && c.c.four.magenta == 0 &&
         c.c.four.yellow == 0 && c.c.four.black == 0;
}

// The paths and compound paths of a tree (a compound path counts as one).
void collectArtLeavesForHalftone(HostArtHandle art, std::vector<HostArtHandle>& out) {
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return;
  if (type == hostart::kPath || type == hostart::kCompoundPath) {
    out.push_back(art);
    return;
  }
  if (type != hostart::kGroup) return;
  HostArtHandle child = nullptr;
  for (sAIArt->GetArtFirstChild(art, &child); child; sAIArt->GetArtSibling(child, &child))
    collectArtLeavesForHalftone(child, out);
}

ToneRaster InputRasters::density() const {
  return {haveColours ? colours[0].data() : tone.data(),
          width,
          height,
          bounds.left,
          bounds.top,
          bounds.right - bounds.left,
          bounds.top - bounds.bottom};
}

HostFillStyle InputRasters::colourAt(size_t at, const HostFillStyle& base) const {
  HostFillStyle fill = base;
  if (model == kRGBDocument) {
    fill.color.kind = colorkind::kThree;
    fill.color.c.three = {colours[1][at] / 255.0, colours[2][at] / 255.0, colours[3][at] / 255.0};
  } else {
    fill.color.kind = colorkind::kFour;
    fill.color.c.four = {colours[1][at] / 255.0, colours[2][at] / 255.0, colours[3][at] / 255.0,
                         colours[4][at] / 255.0};
  }
  return fill;
}

void InputRasters::drop() {
  if (grey) sAIArt->DisposeArt(grey);
  if (colour) sAIArt->DisposeArt(colour);
  grey = colour = nullptr;
}

namespace {

// The rasters of one run (grey, colour and the copies read from them, about ten bytes a
// pixel) stay within a few hundred megabytes: above this many pixels the resolution is
// lowered until the art's bounds hold no more.
constexpr double kMostRasterPixels = 25.0e6;

double boundedResolution(const HostRealRect& area, double resolution) {
  const double inches =
      std::abs(area.right - area.left) / 72 * std::abs(area.top - area.bottom) / 72;
  if (!(inches > 0) || inches * resolution * resolution <= kMostRasterPixels) return resolution;
  return std::sqrt(kMostRasterPixels / inches);
}

}  // namespace

void reportTooLarge(const char* effect, int64_t count, double cost) {
  std::fprintf(stderr,
               "Dotsmith: %s of %lld dots is too large to draw (estimate %.0f, at most %.0f); "
               "the art is left unchanged: raise the dot size or lower the density or quality\n",
               effect, static_cast<long long>(count), cost, kMostStippleCost);
}

bool rasterizeInput(HostArtHandle input, double resolution, bool sampleColours, bool binarise,
                    InputRasters& out) {
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return false;
  sAIArtSet->AddArtToArtSet(set, input);
  HostRealRect area{};
  if (sAIRasterize->ComputeArtBounds(set, &area) == 0) {
    resolution = boundedResolution(area, resolution);
    out.grey = rasterize(set, area, input, kGreyRaster, resolution);
    if (out.grey && sampleColours) {
      sAIDocument->GetDocumentColorModel(&out.model);
      out.colour =
          rasterize(set, area, input,
                    out.model == kRGBDocument ? kRGBAlphaRaster : kCMYKAlphaRaster, resolution);
    }
  }
  sAIArtSet->DisposeArtSet(&set);
  if (!out.grey) return false;
  HostRasterRecord info{};
  if (sAIArt->GetArtBounds(out.grey, &out.bounds) != 0 ||
      sAIRaster->GetRasterInfo(out.grey, &info) != 0 || info.bounds.right <= 0 ||
      info.bounds.bottom <= 0) {
    out.drop();
    return false;
  }
  out.width = info.bounds.right;
  out.height = info.bounds.bottom;
  std::vector<std::vector<uint8_t>> greyBytes = readChannels(out.grey, out.width, out.height, 1);
  if (greyBytes.empty()) {
    out.drop();
    return false;
  }
  // The tone runs from 0 for white to 255 for black, which is how this host's grey pixels
  // hold their ink already (platform/host/COLOR.md): no inversion.
  out.tone = std::move(greyBytes[0]);
  if (binarise) out.sizeTone = splitSizeTone(out.tone);
  const int colourChannels = out.model == kRGBDocument ? 3 : 4;
  if (out.colour) out.colours = readChannels(out.colour, out.width, out.height, 1 + colourChannels);
  out.haveColours = sampleColours && !out.colours.empty();
  return true;
}

namespace {

bool paintsNothing(HostArtHandle art) {
  HostArtStyleHandle style = nullptr;
  HostBool has = 1;
  if (sAIArtStyle->GetArtStyle(art, &style) != 0 || !style ||
      sAIArtStyle->ArtStyleHasAttributes(style, &has) != 0)
    return false;
  return !has;
}

}  // namespace

// The dots inside a clip group whose mask is the outline of what the input art paints. The
// result art: the clip group, or the dots alone when no outline could be made.
HostArtHandle clipToObject(const HostArtConverterSuite& converter, HostArtHandle input,
                           HostArtHandle dots) {
  HostArtHandle outline = nullptr;
  HostArtHandle work = nullptr, copy = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, input, &work) == 0 && work) {
    if (sAIArt->DuplicateArt(input, hostart::kPlaceInsideOnBottom, work, &copy) == 0 && copy) {
      std::vector<HostArtHandle> leaves;
      collectArtLeavesForHalftone(work, leaves);
      // Unpainted paths would only widen the outline; masks keep their shape.
      for (HostArtHandle leaf : leaves) {
        int32_t attr = 0;
        if (paintsNothing(leaf) && sAIArt->GetArtUserAttr(leaf, kClipMaskAttr, &attr) == 0 &&
            !(attr & kClipMaskAttr))
          sAIArt->DisposeArt(leaf);
      }
      // Placed as the host is asked to; where it cannot place it so, above the input.
      if (converter.ConvertToOutline(work, hostconvert::kPaintedArea, hostart::kPlaceInsideOnBottom,
                                     input, &outline) != 0 ||
          !outline) {
        outline = nullptr;
        if (converter.ConvertToOutline(work, hostconvert::kPaintedArea, hostart::kPlaceAbove, input,
                                       &outline) != 0)
          outline = nullptr;
      }
    }
    sAIArt->DisposeArt(work);
  }
  if (!outline) return dots;
  HostPathStyle none{};
  none.fill.color.kind = colorkind::kNone;
  none.stroke.color.kind = colorkind::kNone;
  none.resolution = 800;
  sAIPathStyle->SetPathStyle(outline, &none);
  HostArtHandle clip = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, input, &clip) != 0 || !clip) {
    sAIArt->DisposeArt(outline);
    return dots;
  }
  sAIArt->ReorderArt(dots, hostart::kPlaceInsideOnTop, clip);
  sAIArt->ReorderArt(outline, hostart::kPlaceInsideOnTop, clip);
  sAIGroup->SetGroupClipped(clip, 1);
  sAIArt->SetArtUserAttr(outline, kClipMaskAttr, kClipMaskAttr);
  return clip;
}

}  // namespace dotsmith::detail
