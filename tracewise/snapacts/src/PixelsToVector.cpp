/*
 * Redraws selected raster images as groups of small filled paths, one four-cornered path to a
 * pixel. pixelsToVector gathers the images, asks for confirmation when there are many pixels, and
 * allocates one buffer large enough for the biggest image. convert then reuses that buffer for
 * each image in turn, building a group above it from the colour and corner helpers. An image is
 * removed only after its conversion succeeded and when the caller does not keep images.
 */
#include "tracewise/snapacts/PixelsToVector.h"

#include <algorithm>
#include <vector>

#include "host/StyleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/ArtRelations.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/ArtStyles.h"

namespace tracewise::snapacts {

namespace {

constexpr int32_t kBlendStyleSlot = 11;
// Four inks and an alpha byte, the longest pixel that pixelPaint reads.
constexpr int32_t kMaxComponents = 5;
// The host's flag of a 1-bit image whose clear bits show what lies below.
constexpr uint16_t kMaskImage = 0x2;

// The cast trusts the slot number, so the two must change together. The result can be null, and
// callers test it before use.
const HostBlendStyleSuite* blendStyles() {
  return static_cast<const HostBlendStyleSuite*>(gHeldSuites[kBlendStyleSlot]);
}

HostColor grey(double ink) {
  HostColor c{};
  c.kind = colorkind::kGray;
  c.c.gray = ink;
  return c;
}

struct Source {
  HostArtHandle art;
  HostRasterRecord record;
};

// Anchor and both handles of each segment coincide, which makes the sides straight. A path that
// cannot be completed is disposed of, so no partial one stays in the group.
HostArtHandle pixelPath(HostArtHandle group, const HostRealPoint quad[4]) {
  HostArtHandle path = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &path) != 0 ||
      path == nullptr)
    return nullptr;
  HostPathSegment s[4];
  for (int k = 0; k < 4; ++k) s[k] = {quad[k], quad[k], quad[k], 1};
  if (sAIPath->SetPathSegmentCount(path, 4) != 0 || sAIPath->SetPathSegments(path, 0, 4, s) != 0 ||
      sAIPath->SetPathClosed(path, 1) != 0) {
    sAIArt->DisposeArt(path);
    return nullptr;
  }
  return path;
}

// Returning false tells pixelsToVector to leave the image in place. Single pixels whose path fails
// are passed over, and the result is still true.
bool convert(const Source& src, uint8_t* buffer, uint64_t bufferBytes) {
  const HostRasterRecord& r = src.record;
  const int32_t width = r.bounds.right, height = r.bounds.bottom;
  HostRealPoint corners[4];
  if (width <= 0 || height <= 0 || !pluginbase::getPlacedOrRasterCorners(src.art, corners))
    return false;
  const PlacedCorners c{corners[0], corners[1], corners[2], corners[3]};
  const bool bitmap = r.colorSpace == hostraster::kGrey && r.bitsPerPixel == 1;
  const int32_t components = componentsOf(r);
  // The host's row length wins when it is longer than the packed one. Ten pixels need (10 + 7) / 8
  // = 2 bytes as a bitmap and 30 bytes with three components.
  const int64_t rowBytes =
      std::max<int64_t>(r.byteWidth, bitmap ? (width + 7) / 8 : int64_t{width} * components);
  if (static_cast<uint64_t>(rowBytes) * static_cast<uint64_t>(height) > bufferBytes) return false;
  if (!bitmap) {
    // Spaces this command does not read make no paths.
    std::vector<uint8_t> probe(static_cast<size_t>(components), 0);
    // The answer depends on the space alone, so one zeroed pixel speaks for the whole image, and a
    // refusal comes before any art is made.
    if (!pixelPaint(r.colorSpace, probe.data())) return false;
  }
  HostSlice slice{0, 0, height, width, 0, bitmap ? 1 : components};
  HostTile tile{};
  tile.data = buffer;
  tile.bounds = slice;
  tile.rowBytes = static_cast<int32_t>(rowBytes);
  tile.colBytes = bitmap ? 1 : components;
  // Channel k sits at byte k of its pixel and the unused entries are 0: three components give 0,
  // 1, 2, 0, 0, 0, 0, 0.
  for (int16_t k = 0; k < 8; ++k) tile.channelInterleave[k] = k < tile.colBytes ? k : 0;
  if (sAIRaster->GetRasterTile(src.art, &slice, &tile, &slice) != 0) return false;

  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, src.art, &group) != 0 ||
      group == nullptr)
    return false;
  HostPathStyle imageStyle{};
  HostBool advanced = 0;
  const bool styled = sAIPathStyle->GetPathStyle(src.art, &imageStyle, &advanced) == 0;
  const bool overprint = styled && imageStyle.fill.overprint != 0;
  // A colorized grey image shows its ink in its own fill colour (with alpha only a custom
  // colour); a fill that is no plain colour leaves the greys as they are.
  std::optional<HostColor> colorization;
  HostBool colorized = 0;
  // The last test tries colorizedInk once. It refuses by colour kind only, so the dereferences in
  // the pixel loop, which do not check, find a value whatever the ink.
  if ((r.colorSpace & ~hostraster::kAlpha) == hostraster::kGrey && styled &&
      imageStyle.fillPaint != 0 && sAIRaster->IsColorized(src.art, &colorized) == 0 &&
      colorized != 0 &&
      ((r.colorSpace & hostraster::kAlpha) == 0 ||
       imageStyle.fill.color.kind == colorkind::kCustom) &&
      colorizedInk(imageStyle.fill.color, 1))
    colorization = imageStyle.fill.color;
  double rotation = 0;
  if (!qxartkit::readAccumRotation(src.art, rotation)) rotation = 0;

  // One style serves all the paths; only its fill colour changes from pixel to pixel.
  HostPathStyle style{};
  style.fillPaint = 1;
  style.fill.overprint = overprint ? 1 : 0;
  style.strokePaint = 0;
  style.stroke.color.kind = colorkind::kNone;
  style.stroke.width = 1;
  style.evenOdd = 0;
  style.resolution = 800;
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* line = buffer + static_cast<size_t>(row) * static_cast<size_t>(rowBytes);
    for (int32_t column = 0; column < width; ++column) {
      PixelPaint paint{};
      if (bitmap) {
        // The highest bit is the leftmost pixel: column 10 is in byte 1, shifted right by 7 - 2 =
        // 5. Without the mask flag a clear bit becomes a white path.
        const bool ink = (line[column / 8] >> (7 - column % 8)) & 1;
        if (!ink && (r.flags & kMaskImage) != 0) continue;
        paint = {ink ? (colorization ? *colorizedInk(*colorization, 1) : grey(1)) : grey(0), 1};
      } else {
        std::optional<PixelPaint> p =
            pixelPaint(r.colorSpace, line + static_cast<size_t>(column) * components);
        if (!p) continue;
        paint = *p;
        // The grey member is valid here because colorization is set for grey images alone. The
        // pixel's alpha is kept.
        if (colorization) paint.color = *colorizedInk(*colorization, paint.color.c.gray);
      }
      HostRealPoint quad[4];
      pixelQuad(c, column, row, width, height, quad);
      HostArtHandle path = pixelPath(group, quad);
      if (path == nullptr) continue;
      style.fill.color = paint.color;
      sAIPathStyle->SetPathStyle(path, &style);
      // Alpha becomes the opacity of the single path. A pixel with alpha 0 still gets a path, at
      // opacity 0.
      if (paint.alpha < 1 && blendStyles() != nullptr) blendStyles()->SetOpacity(path, paint.alpha);
      // The corners already follow the placed image, so the path's shape needs no turning; only
      // the angle is passed on.
      if (rotation != 0) setBBAccumRotation(path, rotation);
      sAIArt->SetArtUserAttr(path, hostart::kSelected, hostart::kSelected);
    }
  }
  // The image's own opacity goes on the group, where it acts on top of the alpha of each path.
  if (const HostBlendStyleSuite* b = blendStyles()) {
    b->SetOpacity(group, b->GetOpacity(src.art));
    b->SetBlendingMode(group, b->GetBlendingMode(src.art));
  }
  pluginbase::HostString name = pluginbase::HostString::fromPlatform("");
  HostBool isDefault = 0;
  // A default name is not copied, so the group keeps its own default.
  if (sAIArt->GetArtName(src.art, name.get(), &isDefault) == 0 && !isDefault)
    sAIArt->SetArtName(group, name.get());
  sAIArt->SetArtUserAttr(group, hostart::kSelected, hostart::kSelected);
  return true;
}

}  // namespace

// 24 bits give 3. A 1-bit image would give 0 and is raised to 1, and 64 bits would give 8 and is
// lowered to 5.
int32_t componentsOf(const HostRasterRecord& r) {
  return std::clamp<int32_t>(r.bitsPerPixel / 8, 1, kMaxComponents);
}

// Negative sizes count as 0, since as unsigned values they would turn huge. A bitmap is reckoned
// at a full byte per pixel, at least what convert needs for its rows. For 10 by 4 pixels of three
// components and a byteWidth of 32, the result is 4 * 32 = 128.
uint64_t pixelBufferBytes(const HostRasterRecord& r) {
  const uint64_t width = static_cast<uint64_t>(std::max(0, r.bounds.right));
  const uint64_t height = static_cast<uint64_t>(std::max(0, r.bounds.bottom));
  const uint64_t packed = width * static_cast<uint64_t>(componentsOf(r));
  return height * std::max<uint64_t>(static_cast<uint64_t>(std::max(0, r.byteWidth)), packed);
}

// Goes down the left and right edges by w, then across between those two points by u, so turned
// and skewed images work too. With u and w both 0.5 the result is the mean of the four corners.
HostRealPoint cornerPoint(const PlacedCorners& c, double u, double w) {
  const double left_h = (1 - w) * c.tl.h + w * c.bl.h, left_v = (1 - w) * c.tl.v + w * c.bl.v;
  const double right_h = (1 - w) * c.tr.h + w * c.br.h, right_v = (1 - w) * c.tr.v + w * c.br.v;
  return {(1 - u) * left_h + u * right_h, (1 - u) * left_v + u * right_v};
}

// Corners run top left, top right, bottom right, bottom left. A pixel's right edge uses the same
// fraction as its neighbour's left edge, so the two share corners exactly: in a width of 4, column
// 1 spans 0.25 to 0.5.
void pixelQuad(const PlacedCorners& c, int32_t column, int32_t row, int32_t width, int32_t height,
               HostRealPoint out[4]) {
  const double cl = static_cast<double>(column) / width,
               cr = static_cast<double>(column + 1) / width;
  const double rt = static_cast<double>(row) / height, rb = static_cast<double>(row + 1) / height;
  out[0] = cornerPoint(c, cl, rt);
  out[1] = cornerPoint(c, cr, rt);
  out[2] = cornerPoint(c, cr, rb);
  out[3] = cornerPoint(c, cl, rb);
}

// The alpha byte comes first when there is one, so b must hold 1, 3 or 4 bytes and one more for
// alpha. Bytes 51, 255, 0, 0 in RGB with alpha give pure red at alpha 0.2.
std::optional<PixelPaint> pixelPaint(int16_t space, const uint8_t* b) {
  const bool alpha = (space & hostraster::kAlpha) != 0;
  const double a = alpha ? b[0] / 255.0 : 1;
  const uint8_t* v = b + (alpha ? 1 : 0);
  HostColor c{};
  switch (space & ~hostraster::kAlpha) {
    // This host's grey pixels are ink (0 white, 255 black), as its grey colours are.
    case hostraster::kGrey: c = grey(v[0] / 255.0); break;
    case hostraster::kRGB:
      c.kind = colorkind::kThree;
      c.c.three = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0};
      break;
    case hostraster::kCMYK:
      c.kind = colorkind::kFour;
      c.c.four = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
      break;
    default: return std::nullopt;
  }
  return PixelPaint{c, a};
}

// Ink 1 gives the full colour and ink 0 none of it. Tint counts the other way, so ink 1 is tint 0.
// RGB moves towards white: red 0.2 at ink 0.5 is 1 - 0.8 * 0.5 = 0.6. CMYK and grey simply shrink:
// 0.8 becomes 0.4.
std::optional<HostColor> colorizedInk(const HostColor& colour, double ink) {
  HostColor c = colour;
  switch (colour.kind) {
    case colorkind::kCustom: c.c.custom.tint = 1 - ink; break;
    case colorkind::kThree:
      for (double* v : {&c.c.three.red, &c.c.three.green, &c.c.three.blue}) *v = 1 - (1 - *v) * ink;
      break;
    case colorkind::kFour:
      for (double* v : {&c.c.four.cyan, &c.c.four.magenta, &c.c.four.yellow, &c.c.four.black})
        *v *= ink;
      break;
    case colorkind::kGray: c.c.gray *= ink; break;
    default: return std::nullopt;
  }
  return c;
}

// False means that confirmation was refused or the buffer could not be had; no image has been
// touched by then. Above the threshold a null confirm counts as a refusal. An empty selection
// returns true.
bool pixelsToVector(bool keepImages, bool (*confirm)(uint64_t, void*), void* context) {
  std::vector<Source> sources;
  uint64_t total = 0, largest = 0;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(set, count,
                                 {{hostart::kRaster, hostart::kSelected, hostart::kSelected}});
  for (size_t i = 0; i < count; ++i) {
    Source s{};
    if (sAIArtSet->IndexArtSet(set, i, &s.art) != 0 || s.art == nullptr ||
        sAIRaster->GetRasterInfo(s.art, &s.record) != 0)
      continue;
    const uint64_t pixels = static_cast<uint64_t>(std::max(0, s.record.bounds.right)) *
                            static_cast<uint64_t>(std::max(0, s.record.bounds.bottom));
    // The total counts pixels, for the warning; largest counts bytes, for the buffer.
    total += pixels;
    largest = std::max(largest, pixelBufferBytes(s.record));
    sources.push_back(s);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  if (total > kPixelWarningThreshold && (confirm == nullptr || !confirm(total, context)))
    return false;
  void* block = nullptr;
  if (!sources.empty()) {
    if (largest > SIZE_MAX || sAIBlock->AllocateBlock(static_cast<size_t>(largest), &block) != 0 ||
        block == nullptr)
      return false;
  }
  for (const Source& s : sources) {
    // convert stands first in the condition so that it runs even when images are kept.
    if (convert(s, static_cast<uint8_t*>(block), largest) && !keepImages) sAIArt->DisposeArt(s.art);
  }
  if (block != nullptr) sAIBlock->DisposeBlock(block);
  pluginbase::setUndoRedoNames("Pixels To Vector");
  return true;
}

}  // namespace tracewise::snapacts
