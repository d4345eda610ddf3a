// Duotone's two colour functors: the grey copy of the art, and the tone curve over it.
#include <algorithm>
#include <vector>

#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/RasterArt.h"
#include "products/shared/adjust/RasterTiles.h"
#include "products/shared/artkit/ArtRelations.h"
#include "tintwell/adjusters/Duotone.h"

namespace tintwell {

namespace {

constexpr int16_t kTextFrameArt = 12;

// The host's grey ink of a process colour (0 white); none when it cannot be converted.
bool toGray(HostColor& color) {
  if (color.kind == colorkind::kGray) return true;
  if (color.kind != colorkind::kFour && color.kind != colorkind::kThree) return false;
  // The colour is overwritten only after the conversion has succeeded, so a false return leaves it
  // as it was.
  const auto ink = grayInkOf(color, false);
  if (!ink) return false;
  color = HostColor{colorkind::kGray, {}};
  color.c.gray = std::clamp(*ink, 0.0, 1.0);
  return true;
}

// A new raster of `art` placed above it, copying its attributes, at full opacity, in its
// place.
bool replaceByRaster(HostArtHandle& art, const HostRasterizeSettings& settings) {
  AutoRasterizeSettings s;
  s.settings = settings;
  s.padding = 0;
  HostArtHandle raster = nullptr;
  if (rasterizeArts(s, {art}, hostart::kPlaceAbove, art, raster) != 0 || raster == nullptr)
    return false;
  // Opacity is set after the transfer, so the raster ends at 1.0 whatever the attributes brought
  // along. The old art is disposed of last, being the source of both steps before; from then on
  // only the updated handle is valid.
  sAIArt->TransferAttributes(art, raster, ~uint64_t{0});
  if (sAdjustBlendStyle != nullptr) sAdjustBlendStyle->SetOpacity(raster, 1.0);
  sAIArt->DisposeArt(art);
  art = raster;
  return true;
}

bool isHidden(HostArtHandle art) {
  int32_t attr = 0;
  return sAIArt->GetArtUserAttr(art, hostart::kHidden, &attr) == 0 && (attr & hostart::kHidden);
}

}  // namespace

// ---- The grey copy

bool SDuotoneBaseAdjuster::adjustPaint(HostColor* color, bool& overprint, void* extra) {
  const bool wasOn = overprint;
  // Overprint is cleared even without a colour, and clearing it counts as a change: a grey paint
  // that had it on returns true though its colour stays the same.
  overprint = false;
  if (color == nullptr) return wasOn;
  return adjustColor(*color, &overprint, extra) || wasOn;
}

bool SDuotoneBaseAdjuster::adjustColor(HostColor& color, void* first, void* second) {
  switch (color.kind) {
    case colorkind::kGray: return false;
    case colorkind::kFour:
    case colorkind::kThree: return toGray(color);
    default: return adjustPatternOrGradient(color, first, second);
  }
}

bool SDuotoneBaseAdjuster::adjustSpotColor(HostColor& color, const HostCustomColor& definition) {
  const auto process = processColorAtStrength(definition, color.c.custom.tint);
  if (!process) return false;
  // Works on a copy, so a spot colour that cannot be converted keeps its definition and tint. On
  // success the paint is a plain process grey, with the tint already worked in.
  HostColor grey = *process;
  if (!toGray(grey)) return false;
  color = grey;
  return true;
}

bool SDuotoneBaseAdjuster::adjustArt(HostArtHandle& art) {
  bool expanded = false;
  if (expandStyles && sAdjustExpand != nullptr && sAIArtStyle != nullptr) {
    // The appearance, expanded in a group that takes the art's place.
    HostArtStyleHandle style = nullptr;
    HostBool effects = 0;
    HostArtHandle group = nullptr;
    if (sAIArtStyle->GetArtStyle(art, &style) == 0 && style != nullptr &&
        sAIArtStyle->ArtStyleHasEffects(style, &effects) == 0 && effects &&
        sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, art, &group) == 0 &&
        group != nullptr) {
      // The art must be inside the group before it is expanded, so that the pieces stay together
      // and one handle can stand for them all.
      if (sAIArt->ReorderArt(art, hostart::kPlaceInsideOnTop, group) == 0 &&
          sAdjustExpand->Expand(art, 0, 0) == 0) {
        art = group;
        expanded = true;
      } else {
        // The art moves out before the group goes, as disposing of a group takes its contents
        // along.
        sAIArt->ReorderArt(art, hostart::kPlaceAbove, group);
        sAIArt->DisposeArt(group);
      }
    }
  }
  // The paint call stands first so that it runs for expanded art too. Expansion alone also returns
  // true, since the handle now names the group.
  return adjustArtPaint(art) || expanded;
}

bool SDuotoneBaseAdjuster::adjustPluginArt(HostArtHandle art) {
  if (sAdjustExpand == nullptr) return false;
  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, art, &group) != 0 || group == nullptr)
    return false;
  if (sAIArt->ReorderArt(art, hostart::kPlaceInsideOnTop, group) != 0) {
    sAIArt->DisposeArt(group);
    return false;
  }
  // Returns true even when the expansion fails, because the art has by then moved into the new
  // group; only expanded art is turned grey.
  if (sAdjustExpand->Expand(art, 0, 0) == 0) adjustArt(group);
  return true;
}

bool SDuotoneBaseAdjuster::adjustMesh(HostArtHandle art) {
  // Rasterizing with alpha keeps the surroundings of the mesh transparent. The handle comes by
  // value, so after a true result the caller's copy names art that is gone.
  const HostRasterizeSettings grey{hostraster::kRasterizeAlphaGrey, meshResolution, 4, 0, 0};
  return replaceByRaster(art, grey);
}

bool SDuotoneBaseAdjuster::adjustSymbol(HostArtHandle& art) {
  HostArtHandle plain = nullptr;
  if (sAdjustSymbol == nullptr || sAdjustSymbol->BreakLinkToSymbol(art, &plain) != 0 ||
      plain == nullptr)
    return false;
  // The instance no longer exists once the link is broken, so the caller gets the plain art's
  // handle and a true result, whether or not any paint in it changes.
  art = plain;
  adjustArt(art);
  return true;
}

bool SDuotoneBaseAdjuster::adjustRaster(HostArtHandle& raster, HostRasterRecord& record) {
  const bool oneBit = record.bitsPerPixel == 1;
  // Plain 8-bit grey without a colour applied is already what this step produces, so it is left
  // alone.
  if (record.colorSpace == hostraster::kGrey && record.bitsPerPixel == 8 &&
      !qxartkit::isColorizedGrayRaster(raster, record, nullptr, nullptr))
    return false;
  const bool alpha = (record.colorSpace & hostraster::kAlpha) != 0 ||
                     (oneBit && (record.flags & hostraster::kClearBitsTransparent) != 0);
  // On its own pixel grid: the identity matrix at 72 pixels an inch, then the matrix back.
  HostRealMatrix matrix{};
  if (sAIRaster->GetRasterMatrix(raster, &matrix) != 0) return false;
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  // With the identity matrix one pixel covers one point, so 72 pixels an inch gives one new pixel
  // for each old one: 300 by 200 stays 300 by 200, without resampling to the size on the page.
  if (sAIRaster->SetRasterMatrix(raster, &identity) != 0) return false;
  const HostRasterizeSettings grey{
      alpha ? hostraster::kRasterizeAlphaGrey : hostraster::kRasterizeGrey, 72.0, 0, 0, 0};
  const bool replaced = replaceByRaster(raster, grey);
  // Runs on both outcomes: after success the handle names the new raster, which takes over the old
  // placement, and after failure the original, which gets its own matrix back.
  sAIRaster->SetRasterMatrix(raster, &matrix);
  return replaced;
}

// ---- The tone curve

std::array<uint8_t, 256> duotoneMaskTable(const DuotoneCurve& curve) {
  const std::vector<int32_t> t = duotoneCurveTable(curve, 255);
  std::array<uint8_t, 256> table{};
  // The curve table is indexed by ink and this one by light, so index and value are both inverted.
  // If t[155] is 200, table[100] becomes 55.
  for (size_t i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(255 - t[255 - i]);
  return table;
}

double SDuotoneMapAdjuster::mapGray(double ink) const {
  const double light = 1 - ink;
  // The two ends return early, which also keeps e + 1 within the table below.
  if (light <= 0) return 1 - table[0] / 255.0;
  if (light >= 1) return 1 - table[255] / 255.0;
  const auto e = static_cast<int>(255 * light);
  const double next = table[static_cast<size_t>(e) + 1], at = table[static_cast<size_t>(e)];
  // Interpolates between neighbouring entries and turns light back into ink. For ink 0.5, 255 *
  // light is 127.5; with table[127] at 100 and table[128] at 102 the light is 101, so the ink is
  // about 0.604.
  return 1 - ((next - at) * (255 * light - e) + at) / 255;
}

bool SDuotoneMapAdjuster::adjustColor(HostColor& color, void* first, void* second) {
  if (color.kind != colorkind::kGray && color.kind != colorkind::kFour &&
      color.kind != colorkind::kThree)
    return adjustPatternOrGradient(color, first, second);
  const HostColor before = color;
  if (!toGray(color)) return false;
  color.c.gray = mapGray(color.c.gray);
  // A converted process colour always counts as changed; a grey one only if the curve moved its
  // value.
  return before.kind != colorkind::kGray || before.c.gray != color.c.gray;
}

bool SDuotoneMapAdjuster::adjustArt(HostArtHandle& art) {
  // Returning before the walk leaves a hidden group's contents alone as well.
  if (isHidden(art)) return false;
  if (useTable) return adjustArtPaint(art);
  // Without a table only text is removed: groups are walked to reach it.
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0 || (type != hostart::kGroup && type != kTextFrameArt))
    return false;
  const uint32_t saved = flags;
  // Styles are left out of this walk. The flags are put back afterwards, since the adjuster keeps
  // them for later art; a nested call saves and restores the already reduced set.
  flags &= ~adjusterflag::kArtStyle;
  const bool changed = adjustArtPaint(art);
  flags = saved;
  return changed;
}

bool SDuotoneMapAdjuster::adjustTextFrame(HostArtHandle frame) {
  if (!removeText) return SAdjuster::adjustTextFrame(frame);
  // After true the frame no longer exists, so its handle must not be used again.
  return sAIArt->DisposeArt(frame) == 0;
}

bool SDuotoneMapAdjuster::adjustRaster(HostArtHandle& raster, HostRasterRecord& record) {
  const bool alpha = record.colorSpace == (hostraster::kGrey | hostraster::kAlpha);
  if (!(record.colorSpace == hostraster::kGrey && record.bitsPerPixel == 8) &&
      !(alpha && record.bitsPerPixel == 16))
    return false;
  const int32_t width = record.bounds.right - record.bounds.left;
  const int32_t height = record.bounds.bottom - record.bounds.top;
  if (width <= 0 || height <= 0) return false;
  // The host keeps grey as ink: light 255 - v goes through the table.
  std::array<uint8_t, 256> ink{};
  // For a table from duotoneMaskTable the two inversions cancel out, and ink[v] is the curve's own
  // value at v.
  for (size_t v = 0; v < 256; ++v) ink[v] = static_cast<uint8_t>(255 - table[255 - v]);
  const int32_t bytes = alpha ? 2 : 1;
  const qxadjust::TileSize size = qxadjust::rasterTileSize(width, height);
  // One buffer of the full tile size serves every tile; smaller tiles at the edges pack their rows
  // more tightly at its start.
  std::vector<uint8_t> data(static_cast<size_t>(size.rows) * size.columns * bytes);
  bool changed = false;
  qxadjust::forEachRasterTile(width, height, [&](const qxadjust::RasterTile& t) {
    // The slice is the tile's place in the raster, while work is the same area counted from zero
    // in the buffer.
    const HostSlice slice{t.top, t.left, t.bottom, t.right, 0, bytes};
    const HostSlice work{0, 0, t.height(), t.width(), 0, bytes};
    HostTile tile{data.data(), work, t.width() * bytes, bytes, {0, 1, 2, 3, 4, 5, 6, 7}};
    // Leaves just this tile, not the whole method: an unreadable tile keeps its pixels and the
    // others are still mapped. One tile written back is enough for a true result.
    if (sAIRaster->GetRasterTile(raster, &slice, &tile, &work) != 0) return;
    const auto count = static_cast<size_t>(t.pixels());
    for (size_t i = 0; i < count; ++i) {
      uint8_t& v = data[i * bytes + (alpha ? 1 : 0)];
      v = ink[v];
    }
    if (sAIRaster->SetRasterTile(raster, &slice, &tile, &work) == 0) changed = true;
  });
  return changed;
}

}  // namespace tintwell
