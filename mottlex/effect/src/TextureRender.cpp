/*
 * Renders a texture over vector, mesh, placed and raster art inside a host live effect, and tidies
 * the result once it is expanded. goTextureEffect picks the target elements, joins their bounds
 * into one effect rectangle and has buildElement work on each. That puts a clipped, optionally
 * masked texture raster above the element, or in knockout mode moves it into the element's own
 * opacity mask. The notes written on the group and the raster are the only link to later steps:
 * the target walk skips art by them and the clean-up after expansion finds art by them.
 */
#include "mottlex/effect/TextureRender.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "mottlex/effect/TexturePlacement.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/library/TextureImage.h"
#include "mottlex/library/TextureLibrary.h"
#include "mottlex/raster/Resample.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace mottlex {

namespace {

// The texture lies wholly beside the art (its centre or its scale far from the art's): the
// effect shows nothing of it, and the host's log says why.
void reportTextureOutOfReach(const TextureEffectParams& record) {
  // The name is read up to its terminating zero. The log gets plain ASCII, so each UTF-16 unit
  // from 0x80 up prints as one question mark, and a surrogate pair as two.
  std::u16string name(record.name.data());
  std::string text;
  for (char16_t u : name) text += u < 0x80 ? static_cast<char>(u) : '?';
  std::fprintf(stderr,
               "Mottlex: the texture \"%s\" lies wholly beside its art (centre %g, %g, scale %g): "
               "nothing of it shows; move its centre or change its scale\n",
               text.c_str(), record.centerX, record.centerY, record.scale);
}

// Art types the host's headers leave unnamed.
constexpr int16_t kMeshArt = 11, kForeignArt = 14;

// The effect's own mode, not passed on as a host blending mode: buildElement gives the group
// kNormal instead and then works on the element's opacity mask.
constexpr int32_t kKnockoutMode = 16;
constexpr int32_t kNormal = 0, kDarken = 8, kLighten = 9;

using pluginbase::artType;

// Document coordinates with v growing upwards, so top is the larger value and heights are top
// minus bottom.
struct Rect {
  double left, top, right, bottom;
};

// Returns false, with out untouched, when the host reports an error or the sides are reversed.
// Zero width passes here, so callers that need an area test for it. A matrix, when given, measures
// the art as transformed by it.
bool visibleBounds(HostArtHandle art, const HostRealMatrix* m, Rect& out) {
  HostRealRect r{};
  // Visible bounds: strokes counted as the document's preference says.
  constexpr int32_t kVisibleBounds = 0x8;
  if (sAIArt->GetArtTransformBounds(art, m, kVisibleBounds, &r) != 0 || r.right < r.left)
    return false;
  out = {r.left, r.top, r.right, r.bottom};
  return true;
}

// Sets the note or the name of the art. The two kinds of failure part here: a string that can't be
// created is thrown as a HostErr, while an error from setting it is returned, after the string has
// been disposed.
HostErr setText(HostArtHandle art, const char16_t* units, size_t length, bool note) {
  HostUnicodeString text = nullptr;
  if (HostErr e = sAIUnicodeString->NewFromUTF16(units, static_cast<int32_t>(length), &text))
    throw e;
  const HostErr e = note ? sAIArt->SetNote(art, text) : sAIArt->SetArtName(art, text);
  sAIUnicodeString->Dispose(text);
  return e;
}
HostErr setAscii(HostArtHandle art, const char* ascii, bool note) {
  std::u16string units(ascii, ascii + std::strlen(ascii));
  return setText(art, units.data(), units.size(), note);
}

// A plain fill or an advanced one counts as painted; a stroke alone does not. The style is handed
// out even when the answer is false, as long as the host could read it.
bool fillPainted(HostArtHandle art, HostPathStyle* style = nullptr) {
  HostPathStyle s{};
  HostBool advanced = 0;
  if (sAIPathStyle->GetPathStyle(art, &s, &advanced) != 0) return false;
  if (style) *style = s;
  return s.fillPaint != 0 || advanced != 0;
}

// Compares whole notes through a 64 byte buffer, so a wanted note has to fit in it together with
// its terminator.
bool noteIs(HostArtHandle art, const char* wanted) {
  if (!sAIArt->HasNote(art)) return false;
  HostUnicodeString text = nullptr;
  if (sAIUnicodeString->NewFromUTF16(nullptr, 0, &text) != 0) return false;
  char buffer[64] = {};
  size_t length = 0;
  const bool same = sAIArt->GetNote(art, text) == 0 &&
                    sAIUnicodeString->GetUTF8(text, buffer, sizeof buffer, &length) == 0 &&
                    std::strcmp(buffer, wanted) == 0;
  sAIUnicodeString->Dispose(text);
  return same;
}

// The texture's decoded pixels, kept in the entry so that the next render decodes nothing.
const std::vector<uint8_t>* texturePixels(TextureLibraryEntry& entry) {
  const size_t channels = entry.grey ? 2 : 4;
  const size_t want = static_cast<size_t>(entry.width) * entry.height * channels;
  // The byte count is the whole cache test: a 100 x 50 RGB entry wants 100 * 50 * 4 = 20000 bytes.
  // A zero-sized entry never counts as cached.
  if (want != 0 && entry.pixelCache.size() == want) return &entry.pixelCache;
  if (!entry.file) return nullptr;
  // Decoding goes into a scratch entry, so the library's entry keeps its recorded size and kind if
  // the file fails to load or no longer matches them. Only a full match is moved into the cache.
  TextureLibraryEntry scratch;
  std::vector<uint8_t> pixels;
  if (!loadTextureImage(entry.file->get(), scratch, false, false, pixels) ||
      scratch.width != entry.width || scratch.height != entry.height ||
      scratch.grey != entry.grey || pixels.size() != want)
    return nullptr;
  entry.pixelCache = std::move(pixels);
  // The pointer leads into the entry, so it holds only while the entry and its cache stay
  // unchanged.
  return &entry.pixelCache;
}

// Fills a raster object with tightly packed 8 bit rows: 1 channel is grey without alpha, 2 grey
// with alpha, 4 RGB with alpha. A 10 x 4 image of 4 channels has 40 bytes a row and 32 bits a
// pixel. The record must be set first, as it gives the raster the size and format the tile is
// written to.
HostErr writeRaster(HostArtHandle raster, int32_t width, int32_t height, int channels,
                    const uint8_t* data) {
  const HostRasterRecord record{0,
                                {0, 0, width, height},
                                width * channels,
                                static_cast<int16_t>((channels == 2   ? hostraster::kGrey
                                                      : channels == 4 ? hostraster::kRGB
                                                                      : hostraster::kGrey) |
                                                     (channels == 1 ? 0 : hostraster::kAlpha)),
                                static_cast<int16_t>(8 * channels),
                                -1};
  if (HostErr e = sAIRaster->SetRasterInfo(raster, &record)) return e;
  // The slice takes height before width, the record's bounds above width before height; swapping
  // them shows only on images that aren't square.
  const HostSlice slice{0, 0, height, width, 0, channels};
  HostTile tile{
      const_cast<uint8_t*>(data), slice, width * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
  return sAIRaster->SetRasterTile(raster, &slice, &tile, &slice);
}

// A closed path of four corner points.
HostErr fourPointPath(const HostRealPoint corners[4], int16_t order, HostArtHandle prep,
                      HostArtHandle& path) {
  if (HostErr e = sAIArt->NewArt(hostart::kPath, order, prep, &path)) return e;
  HostPathSegment s[4]{};
  // Both handles lie on the anchor, which makes the sides straight.
  for (int i = 0; i < 4; ++i) s[i] = {corners[i], corners[i], corners[i], 1};
  if (HostErr e = sAIPath->SetPathSegmentCount(path, 4)) return e;
  if (HostErr e = sAIPath->SetPathSegments(path, 0, 4, s)) return e;
  return sAIPath->SetPathClosed(path, 1);
}

// A mesh's clip path: its boundary edges chained into one closed outline, the edges' inner
// points as the handles; a chain that comes back to its start drops the repeated anchor
// and gives its incoming handle to the first.
HostErr meshOutlinePath(HostArtHandle mesh, int16_t order, HostArtHandle prep,
                        HostArtHandle& path) {
  std::vector<HostRealBezier> chain;
  qxartkit::meshBoundary(mesh, chain);
  if (chain.empty()) return hosterr::kBadParameter;
  std::vector<HostPathSegment> s;
  s.reserve(chain.size() + 1);
  // Carries the second handle of one curve over to the segment that starts the next. The first
  // segment has no curve before it and starts with its own anchor as incoming handle, which the
  // closing test below may replace.
  HostRealPoint in = chain.front().p0;
  for (const HostRealBezier& c : chain) {
    s.push_back({c.p0, in, c.p1, 1});
    in = c.p2;
  }
  const HostRealPoint last = chain.back().p3;
  // The comparison is exact, with no tolerance. Four edges that meet give four segments; if the
  // last end differs at all from the start, a fifth segment is added and the path's closing side
  // joins the two.
  if (last.h == s.front().p.h && last.v == s.front().p.v) s.front().in = in;
  else s.push_back({last, in, last, 1});
  // The host counts segments in 16 bits, so the size is tested before the cast and before any art
  // is made.
  if (s.size() > 32767) return hosterr::kBadParameter;
  if (HostErr e = sAIArt->NewArt(hostart::kPath, order, prep, &path)) return e;
  const int16_t n = static_cast<int16_t>(s.size());
  if (HostErr e = sAIPath->SetPathSegmentCount(path, n)) return e;
  if (HostErr e = sAIPath->SetPathSegments(path, 0, n, s.data())) return e;
  return sAIPath->SetPathClosed(path, 1);
}

// The part of the W x H mask grid under an element: the grid's indices of its sides (top
// and bottom zero or below) and the columns [x0, x1) and rows [y0, y1) they hold inside it.
struct MaskCut {
  int64_t li = 0, ri = 0, ti = 0, bi = 0;
  int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  int64_t width() const { return x1 - x0; }
  int64_t height() const { return y1 - y0; }
  bool empty() const { return width() <= 0 || height() <= 0; }
};

MaskCut maskCut(const Rect& element, const Rect& effect, double px, int32_t W, int32_t H) {
  // Indices far beyond the grid (a stray element) are held well inside 64 bits.
  auto index = [](double v) { return static_cast<int64_t>(std::clamp(v, -1e15, 1e15)); };
  MaskCut c;
  c.li = index(std::floor((element.left - effect.left) / px));
  c.ri = index(std::ceil((element.right - effect.left) / px));
  c.ti = index(std::ceil((element.top - effect.top) / px));
  c.bi = index(std::floor((element.bottom - effect.top) / px));
  // Rows count downwards while the indices grow upwards, hence the minus signs below. An element
  // beside the grid has both sides clamped to the same edge, so its cut is empty.
  c.x0 = std::clamp<int64_t>(c.li, 0, W);
  c.x1 = std::clamp<int64_t>(c.ri, 0, W);
  c.y0 = std::clamp<int64_t>(-c.ti, 0, H);
  c.y1 = std::clamp<int64_t>(-c.bi, 0, H);
  return c;
}

// What the elements of one run share. The message, the scratch block and the mask are borrowed and
// must outlive it; the record and the settings are copies. The effect bounds must be set before
// buildElement is called, as the mask grid and a relative texture centre are measured from them.
struct Build {
  HostLiveEffectGoMessage& m;
  TextureEffectParams record;
  TextureRenderSettings settings;
  Rect effect{};  // the effect bounds
  const TextureBrushMask* mask = nullptr;
  std::vector<uint8_t>& scratch;
};

// One block for all renders. Its content holds only from buildTexturePixels to the writeRaster
// that follows, since the next element overwrites it, so two renders must not use it at once.
std::vector<uint8_t>& scratchBlock() {
  static std::vector<uint8_t> block;  // grows, never shrinks
  return block;
}

// Builds the texture for one element. Does nothing when the texture isn't in the library or the
// element has no area. With standalone set, the element and its new parts are gathered in one
// group that becomes the message's art; otherwise they stay where the element is. A failure to
// name or note art is thrown as a HostErr.
void buildElement(Build& b, HostArtHandle element, bool standalone, bool hidden) {
  TextureLibraryState& library = textureLibrary();
  const int32_t index = findLibraryTexture(library, b.record.hash, b.record.name.data());
  if (index < 0) return;  // the document checks tell the user
  TextureLibraryEntry& entry = *library.entries[static_cast<size_t>(index)];
  Rect bounds{};
  if (!visibleBounds(element, nullptr, bounds) || bounds.left == bounds.right ||
      bounds.top == bounds.bottom)
    return;
  const bool knockout = b.record.mode == kKnockoutMode;
  const double documentScale = b.settings.documentScale > 0 ? b.settings.documentScale : 1;
  const int16_t type = artType(element);
  const bool pathLike = type == hostart::kPath || type == hostart::kCompoundPath;

  // Mask grid over the effect bounds.
  const double px =
      72 / ((b.mask && b.mask->resolution > 0 ? b.mask->resolution : b.settings.maskResolution) *
            documentScale);
  // The grid has at least one pixel and at most 16000 a side, and a size that isn't finite counts
  // as one. At 300 ppi and document scale 1, px is 72 / 300 = 0.24, so an extent of 100 gives
  // ceil(416.7) = 417 pixels.
  auto gridSide = [&](double extent) {
    const double n = std::ceil(extent / px);
    return static_cast<int32_t>(std::clamp(std::isfinite(n) ? n : 1.0, 1.0, 16000.0));
  };
  const int32_t W = gridSide(b.effect.right - b.effect.left);
  const int32_t H = gridSide(b.effect.top - b.effect.bottom);

  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, element, &group) != 0) return;
  if (hidden) sAIArt->SetArtUserAttr(group, hostart::kHidden, hostart::kHidden);
  if (HostErr e = setAscii(group, "Texture Group", false)) throw e;
  // This note is how isTextureGroup and the clean-up recognise the group; the name above is not
  // looked at.
  if (HostErr e = setAscii(group, kTextureGroupNote, true)) throw e;
  sMXBlendStyle->SetBlendingMode(group, knockout ? kNormal : b.record.mode);
  sMXBlendStyle->SetOpacity(group, b.record.opacity);

  // The element's cut of the mask grid: only its pixels are resampled from the stored mask,
  // the same bytes the whole grid would hold there.
  const MaskCut cut = b.mask != nullptr ? maskCut(bounds, b.effect, px, W, H) : MaskCut{};
  std::vector<uint8_t> cutPixels;
  HostArtHandle maskArt = nullptr;
  if (b.mask != nullptr) {
    // With an empty cut the group still gets its mask, but no raster is put into it.
    if (!cut.empty()) {
      cutPixels.resize(static_cast<size_t>(cut.width()) * static_cast<size_t>(cut.height()));
      resampleGrayWindow(cutPixels.data(), W, H, b.mask->pixels.data(), b.mask->width,
                         b.mask->height, static_cast<int32_t>(cut.x0), static_cast<int32_t>(cut.y0),
                         static_cast<int32_t>(cut.width()), static_cast<int32_t>(cut.height()));
    }
    HostMaskRef ref = nullptr;
    if (sMXMask->CreateMask(group) == 0 && sMXMask->GetMask(group, &ref) == 0 && ref) {
      maskArt = sMXMask->GetArt(ref);
      sMXMask->Release(ref);
    }
  }

  HostArtHandle clip = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, group, &clip) != 0) return;
  // The group is clipped first; its clip path follows further down, placed on top and flagged as
  // the mask.
  sAIGroup->SetGroupClipped(clip, 1);

  // The stroke goes above the texture, the fill stays below it.
  HostPathStyle style{};
  HostArtHandle copy = nullptr;
  if (pathLike && fillPainted(element, &style) && style.strokePaint) {
    // From the bottom up: the element with its fill, the texture group, the copy with the stroke.
    // The element loses its stroke only once the copy exists, so a failed duplication leaves its
    // look alone.
    if (sAIArt->DuplicateArt(element, hostart::kPlaceAbove, group, &copy) == 0 && copy) {
      HostPathStyle strokeOnly = style;
      strokeOnly.fillPaint = 0;
      sAIPathStyle->SetPathStyle(copy, &strokeOnly);
      HostPathStyle fillOnly = style;
      fillOnly.strokePaint = 0;
      sAIPathStyle->SetPathStyle(element, &fillOnly);
    }
  }

  HostArtHandle maskRaster = nullptr;
  if (maskArt != nullptr && !cut.empty() &&
      sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnBottom, maskArt, &maskRaster) == 0) {
    // The host keeps grey as ink; the mask's bytes are light (255 shows the texture).
    if (!knockout)
      for (uint8_t& v : cutPixels) v = static_cast<uint8_t>(255 - v);
    const int64_t mw = cut.width(), mh = cut.height();
    writeRaster(maskRaster, static_cast<int32_t>(mw), static_cast<int32_t>(mh), 1,
                cutPixels.data());
    // The centre comes from the signed indices, the size from the cut. In the example at maskCut,
    // cx is 30.5 * 0.5 = 15.25 and cy is -29.5 * 0.5 + 100 = 85.25; with 21 x 21 pixels the
    // raster's corner lands at 10, 90.5, which is column 20 and row 19 of the grid.
    const double cx = static_cast<double>(cut.li + cut.ri) / 2 * px + b.effect.left;
    const double cy = static_cast<double>(cut.ti + cut.bi) / 2 * px + b.effect.top;
    const HostRealMatrix mm{px,
                            0,
                            0,
                            px,
                            -static_cast<double>(mw) * px / 2 + cx,
                            static_cast<double>(mh) * px / 2 + cy};
    sAIRaster->SetRasterMatrix(maskRaster, &mm);
  }
  cutPixels = {};

  HostArtHandle raster = nullptr;
  // At the bottom of the clip group, so that the clip path can go above it.
  if (sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnBottom, clip, &raster) != 0) return;
  if (HostErr e = setAscii(raster, kTextureRasterNote, true)) throw e;

  // The texture centre P in document coordinates and its hard form.
  HostRealPoint P{}, hardCentre{};
  // An absolute centre is stored in hard coordinates and softened before use. A relative one is an
  // offset from the middle of the effect bounds: bounds from 0 to 100 and centerX 10 put P.h at
  // 60. All elements of a run thus share one centre and the texture continues across them.
  if (b.record.abspos) {
    hardCentre = {b.record.centerX, b.record.centerY};
    sMXHardSoft->SoftenPoint(&hardCentre, &P);
  } else {
    P = {(b.effect.left + b.effect.right) / 2 + b.record.centerX,
         (b.effect.top + b.effect.bottom) / 2 + b.record.centerY};
    sMXHardSoft->HardenPoint(&P, &hardCentre);
  }

  const std::vector<uint8_t>* pixels = texturePixels(entry);
  bool written = false;
  if (pixels != nullptr) {
    // The element in the texture's frame: turned by minus the rotation about P.
    const double c = std::cos(b.record.rotation), n = std::sin(b.record.rotation);
    // Moves P to the origin as well. At a quarter turn (c 0, n 1) a point 10 above P lands at 10,
    // 0. The bounds are measured anew through this matrix, because turning the upright bounds
    // would give a larger box than the art needs.
    const HostRealMatrix toFrame{c, -n, n, c, -(c * P.h + n * P.v), -(-n * P.h + c * P.v)};
    Rect inFrame{};
    if (visibleBounds(element, &toFrame, inFrame)) {
      // The padding is divided by the document scale and added on all four sides: 4 at scale 2
      // widens the extent by 2 each way.
      const double pad = b.settings.padding / documentScale;
      const TextureExtent extent{inFrame.left - pad, inFrame.top + pad, inFrame.right + pad,
                                 inFrame.bottom - pad};
      const TextureLayout layout = layoutTexture(extent, entry.width, entry.height, b.record.scale,
                                                 entry.repeating, b.settings.crop);
      if (layout.empty) reportTextureOutOfReach(b.record);
      if (!layout.empty) {
        const int channels = entry.grey ? 2 : 4;
        buildTexturePixels(pixels->data(), entry.width, entry.height, channels, layout,
                           {b.record.invert, knockout, b.record.opacity}, b.scratch);
        // The matrix and the name are set only if the host took the pixels; any other outcome
        // leaves written false and the raster is removed below.
        written = writeRaster(raster, static_cast<int32_t>(layout.width),
                              static_cast<int32_t>(layout.height), channels, b.scratch.data()) == 0;
        if (written) {
          const HostRealMatrix matrix = textureRasterMatrix(layout, entry.width, entry.height,
                                                            b.record.scale, b.record.rotation, P);
          sAIRaster->SetRasterMatrix(raster, &matrix);
          std::u16string name(b.record.name.data());
          if (b.record.invert) name += u" [inverted]";
          if (HostErr e = setText(raster, name.data(), name.size(), false)) throw e;
        }
      }
    }
  }
  // The handle is cleared as well as the art disposed, because the knockout step tests it and
  // would otherwise move art that is gone.
  if (!written) {
    sAIArt->DisposeArt(raster);
    raster = nullptr;
  }

  // The clip path: the element's outline, or the corners of placed and raster art.
  HostArtHandle clipPath = nullptr;
  if (pathLike) {
    // The clip path itself is never hidden; for a hidden element the flag on the surrounding group
    // does that.
    if (sAIArt->DuplicateArt(element, hostart::kPlaceInsideOnTop, clip, &clipPath) == 0 && clipPath)
      sAIArt->SetArtUserAttr(clipPath, hostart::kHidden, 0);
  } else if (type == kMeshArt) {
    meshOutlinePath(element, hostart::kPlaceInsideOnTop, clip, clipPath);
  } else {
    // Placed and raster art by their image's corners; foreign art by its visible bounds.
    HostRealPoint corners[4];
    // The lambda is a fallback inside the condition: it fills the corners from the visible bounds
    // and returns true, so the path is made either way. It runs for foreign art and when the host
    // gives no image corners. Both sources feed fourPointPath, which joins the corners in array
    // order.
    if ((type != kForeignArt && pluginbase::getPlacedOrRasterCorners(element, corners)) || [&] {
          corners[0] = {bounds.left, bounds.top};
          corners[1] = {bounds.right, bounds.top};
          corners[2] = {bounds.right, bounds.bottom};
          corners[3] = {bounds.left, bounds.bottom};
          return true;
        }())
      fourPointPath(corners, hostart::kPlaceInsideOnTop, clip, clipPath);
  }
  if (clipPath != nullptr) {
    // The paint is taken off before the path is flagged as the mask, or the copied fill and stroke
    // would come along with it.
    HostPathStyle none{};
    pluginbase::initNoPaintPathStyle(none);
    sAIPathStyle->SetPathStyle(clipPath, &none);
    sAIArt->SetArtUserAttr(clipPath, hostart::kClipMask, hostart::kClipMask);
  }

  // Knockout works on the element's own opacity mask. A darken group on top of what the mask holds
  // contains, from the top, the brush mask, the texture and a white backing. White under darken
  // changes nothing, so only the darker parts of the texture take away from the element.
  if (knockout && raster != nullptr) {
    HostMaskRef ref = nullptr;
    // A mask the element already has is kept and added to; a new one is made only if there is
    // none.
    if (sMXMask->GetMask(element, &ref) != 0 || ref == nullptr) {
      sMXMask->CreateMask(element);
      sMXMask->GetMask(element, &ref);
    }
    HostArtHandle own = ref ? sMXMask->GetArt(ref) : nullptr;
    if (ref) sMXMask->Release(ref);
    HostArtHandle darken = nullptr;
    if (own && sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, own, &darken) == 0) {
      sMXBlendStyle->SetBlendingMode(darken, kDarken);
      sAIArt->ReorderArt(raster, hostart::kPlaceInsideOnBottom, darken);
      if (maskRaster) {
        sAIArt->ReorderArt(maskRaster, hostart::kPlaceInsideOnTop, darken);
        // The mask bytes were not inverted for knockout. Byte 0 is no ink, so white: lighten turns
        // the texture white there and the element stays whole. Byte 255 is full ink, so black, and
        // lets the texture through unchanged.
        sMXBlendStyle->SetBlendingMode(maskRaster, kLighten);
      }
      HostRealPoint corners[4];
      HostArtHandle white = nullptr;
      // The backing goes to the bottom last, under the texture and with the same corners, so that
      // transparent texture pixels show white.
      if (pluginbase::getPlacedOrRasterCorners(raster, corners) &&
          fourPointPath(corners, hostart::kPlaceInsideOnBottom, darken, white) == 0) {
        HostPathStyle fill{};
        pluginbase::initNoPaintPathStyle(fill);
        fill.fillPaint = 1;
        fill.fill.color.kind = colorkind::kGray;
        fill.fill.color.c.gray = 0;  // no ink: white
        sAIPathStyle->SetPathStyle(white, &fill);
      }
    }
    // The rasters have to be moved out before this, since disposing the group takes its content
    // along. The handle is cleared for the standalone step, which then leaves the group out.
    sAIArt->DisposeArt(group);
    group = nullptr;
  }

  if (standalone) {
    HostArtHandle out = nullptr;
    if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, element, &out) != 0) return;
    // Each part goes on top of the one before, so the order of these moves is the stacking:
    // element, texture group, stroke copy.
    sAIArt->ReorderArt(element, hostart::kPlaceInsideOnTop, out);
    if (group) sAIArt->ReorderArt(group, hostart::kPlaceInsideOnTop, out);
    if (copy) sAIArt->ReorderArt(copy, hostart::kPlaceInsideOnTop, out);
    b.m.art = out;
  }
}

// Recognises buildElement's own groups by type and note, so that the target walk doesn't put a
// texture on a texture.
bool isTextureGroup(HostArtHandle art) {
  return artType(art) == hostart::kGroup && noteIs(art, kTextureGroupNote);
}

// Compound paths split into an unpainted group, a painted group of one style and another
// unpainted group (as text outlines come): the painted ones merged into the first of them,
// which gets the texture once. Null when the group is not of that shape.
HostArtHandle mergeThreeGroups(HostArtHandle input) {
  const std::vector<HostArtHandle> groups = pluginbase::artChildren(input);
  if (groups.size() != 3) return nullptr;
  // Every test is done before the first change, so a null return leaves the art as it was.
  std::vector<HostArtHandle> members[3];
  for (size_t i = 0; i < 3; ++i) {
    if (artType(groups[i]) != hostart::kGroup) return nullptr;
    members[i] = pluginbase::artChildren(groups[i]);
    if (members[i].empty()) return nullptr;
    for (HostArtHandle m : members[i]) {
      if (artType(m) != hostart::kCompoundPath) return nullptr;
      const pluginbase::ArtPaint paint = pluginbase::artPaint(m);
      // The outer groups must have no paint at all; each member of the middle one needs a fill,
      // plain or advanced.
      if (i != 1 && paint.any()) return nullptr;
      if (i == 1 && !paint.fill && !paint.advanced) return nullptr;
    }
  }
  // One style for all the painted ones: the host's styles are values, one handle each.
  HostArtStyleHandle first = nullptr;
  for (HostArtHandle m : members[1]) {
    HostArtStyleHandle style = nullptr;
    if (pluginbase::artStyleQuery(m, style) != 0 || style == nullptr) return nullptr;
    if (first == nullptr) first = style;
    if (style != first) return nullptr;
  }
  HostArtHandle merged = members[1][0];
  // The parts are moved out before their emptied compound path is disposed, or they would go with
  // it. Three compound paths of two parts each end as one with six.
  for (size_t i = 1; i < members[1].size(); ++i) {
    for (HostArtHandle part : pluginbase::artChildren(members[1][i]))
      sAIArt->ReorderArt(part, hostart::kPlaceInsideOnTop, merged);
    sAIArt->DisposeArt(members[1][i]);
  }
  return merged;
}

}  // namespace

// Reads a stored brush mask of one byte a pixel. False means there is no usable mask; the pixels
// may have been resized by then, so the caller must not use the struct.
bool readTextureBrushMask(HostDictionaryRef d, TextureBrushMask& mask) {
  const HostDictKey w = sAIDictionary->Key("maskwidth"), h = sAIDictionary->Key("maskheight");
  const HostDictKey data = sAIDictionary->Key("maskdata");
  if (!sAIDictionary->IsKnown(d, w) || !sAIDictionary->IsKnown(d, h) ||
      !sAIDictionary->IsKnown(d, data))
    return false;
  int32_t width = 0, height = 0;
  size_t size = 0;
  // The call with a null buffer asks only for the size, which has to equal width times height
  // before anything is allocated: 200 x 100 needs exactly 20000 bytes.
  if (sAIDictionary->GetIntegerEntry(d, w, &width) != 0 ||
      sAIDictionary->GetIntegerEntry(d, h, &height) != 0 ||
      sAIDictionary->GetBinaryEntry(d, data, nullptr, &size) != 0)
    return false;
  // Sizes from a document: each side within the grid's limit, their product in 64 bits.
  if (width < 1 || height < 1 || width > 16000 || height > 16000 ||
      static_cast<int64_t>(width) * height != static_cast<int64_t>(size))
    return false;
  mask.pixels.resize(size);
  if (sAIDictionary->GetBinaryEntry(d, data, mask.pixels.data(), &size) != 0) return false;
  mask.width = width;
  mask.height = height;
  // The resolution the brush's preferences allow (1 to 2400 ppi); no number: the
  // preference's own (0 here).
  double resolution = 0;
  // With 0 here, buildElement takes the resolution from the render settings.
  mask.resolution =
      sAIDictionary->GetRealEntry(d, sAIDictionary->Key("maskresolution"), &resolution) == 0 &&
              std::isfinite(resolution)
          ? std::clamp(resolution, kLeastMaskResolution, kMostMaskResolution)
          : 0;
  return true;
}

// Runs the effect on the message's art. Every return gives 0, also when there is nothing to
// texture; failures to name or note art leave as a thrown HostErr, which the caller has to catch.
// A lone path is handled alone, a group through its targets, and other types are left unchanged.
HostErr goTextureEffect(HostLiveEffectGoMessage& m, const TextureEffectParams& record,
                        const TextureRenderSettings& settings) {
  HostArtHandle input = m.art;
  if (input == nullptr) return 0;
  TextureBrushMask stored;
  const bool hasMask = m.parameters != nullptr && readTextureBrushMask(m.parameters, stored);
  Build b{m, record, settings, {}, hasMask ? &stored : nullptr, scratchBlock()};
  int32_t attr = 0;
  sAIArt->GetArtUserAttr(input, hostart::kHidden, &attr);
  const int16_t type = artType(input);
  if (type == hostart::kPath || type == hostart::kCompoundPath) {
    HostPathStyle style{};
    // A path without a fill is left as it is, even if it has a stroke. Its own visible bounds are
    // the effect bounds.
    if (!fillPainted(input, &style) || !visibleBounds(input, nullptr, b.effect)) return 0;
    buildElement(b, input, true, attr != 0);
    return 0;
  }
  if (type != hostart::kGroup) return 0;

  // The targets: a depth-first walk that passes over texture groups.
  std::vector<HostArtHandle> targets, stack{input};
  std::unordered_set<HostArtHandle> recorded;
  auto keep = [&](HostArtHandle a) {
    // A leaf is offered twice, once by its parent and once when it is popped; the set drops the
    // second. Without it the element would be textured twice.
    if (recorded.insert(a).second) targets.push_back(a);
  };
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    if (isTextureGroup(a)) continue;
    const std::vector<HostArtHandle> children = pluginbase::artChildren(a);
    // A compound path is a target as a whole, so its parts are not walked.
    if (!children.empty() && artType(a) != hostart::kCompoundPath) {
      for (HostArtHandle child : children) {
        stack.push_back(child);
        if (artType(child) != hostart::kGroup && !isTextureGroup(child)) keep(child);
      }
    } else if (a != input) {
      keep(a);
    }
  }
  bool any = false;
  for (HostArtHandle t : targets) {
    Rect r{};
    if (!visibleBounds(t, nullptr, r)) continue;
    // The first bounds seed the union. Starting from the zero rectangle would pull the origin in:
    // art from 50 to 80 would measure 0 to 80. Targets that turn out unpaintable below still count
    // towards the bounds.
    if (!any) b.effect = r;
    b.effect = {(std::min)(b.effect.left, r.left), (std::max)(b.effect.top, r.top),
                (std::max)(b.effect.right, r.right), (std::min)(b.effect.bottom, r.bottom)};
    any = true;
  }
  if (!any) return 0;
  // The bounds were measured before the merge. Merging disposes some of the targets, so their list
  // must not be used afterwards and the function returns here.
  if (HostArtHandle merged = mergeThreeGroups(input)) {
    buildElement(b, merged, false, false);
    return 0;
  }
  for (HostArtHandle t : targets) {
    const int16_t kind = artType(t);
    // A path within a compound path is left to its compound. Empty groups, which the walk also
    // records, drop out here.
    const bool paintable = ((kind == hostart::kPath || kind == hostart::kCompoundPath) &&
                            !pluginbase::isPathInCompound(t) && fillPainted(t)) ||
                           kind == hostart::kPlaced || kind == hostart::kRaster ||
                           kind == kMeshArt || kind == kForeignArt;
    if (!paintable) continue;
    int32_t hidden = 0;
    sAIArt->GetArtUserAttr(t, hostart::kHidden, &hidden);
    buildElement(b, t, false, hidden != 0);
  }
  return 0;
}

// Replaces a raster by a coarser one. True means the raster passed in has been disposed and its
// handle must not be used again; false means it is still there.
bool downsampleRasterArt(HostArtHandle raster, int32_t ppi) {
  if (raster == nullptr || ppi <= 0 || sAIRaster == nullptr || sMXRasterize == nullptr ||
      sAIArtSet == nullptr)
    return false;
  HostRealMatrix m{};
  HostRasterRecord info{};
  if (sAIRaster->GetRasterMatrix(raster, &m) != 0 || sAIRaster->GetRasterInfo(raster, &info) != 0)
    return false;
  // The length of the matrix's first column is the size of a pixel in points, whatever the
  // rotation: 0.24 gives 72 / 0.24 = 300 ppi. A target of 150 goes on, one of 300 or more returns,
  // so the raster is never enlarged.
  const double column = std::sqrt(m.a * m.a + m.b * m.b);
  // Written as a negation so that a column that is not a number fails as well.
  if (!(column > 0) || !std::isfinite(column)) return false;
  const double resolution = 72 / column;
  if (ppi >= resolution) return false;
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0 || set == nullptr) return false;
  HostArtHandle made = nullptr;
  HostRealRect bounds{0, 0, 0, 0};
  // The alpha bit is masked off for the comparison; colour spaces other than grey are rasterized
  // as RGB.
  const bool grey = (info.colorSpace & ~hostraster::kAlpha) == hostraster::kGrey;
  const HostRasterizeSettings settings{grey ? hostraster::kRasterizeAlphaGrey
                                            : hostraster::kRasterizeAlphaRGB,
                                       static_cast<double>(ppi), 3, 0, 0};
  // The chain stops at the first failure, and the set is disposed after it in either case. The
  // original goes only when a new raster really exists.
  const bool done = sAIArtSet->AddArtToArtSet(set, raster) == 0 &&
                    sMXRasterize->ComputeArtBounds(set, &bounds) == 0 &&
                    sMXRasterize->Rasterize(set, &settings, &bounds, hostart::kPlaceAbove, raster,
                                            &made, nullptr) == 0 &&
                    made != nullptr;
  sAIArtSet->DisposeArtSet(&set);
  if (!done) return false;
  std::u16string name;
  HostUnicodeString text = nullptr;
  if (sAIUnicodeString->NewFromUTF16(nullptr, 0, &text) == 0) {
    HostBool isDefault = 0;
    // The name has to be read before the original is disposed. If it can't be read, the new raster
    // is named by the suffix alone.
    if (sAIArt->GetArtName(raster, text, &isDefault) == 0) {
      const char16_t* units = nullptr;
      int32_t length = 0;
      if (sAIUnicodeString->GetUTF16(text, &units, &length) == 0 && units != nullptr)
        name.assign(units, static_cast<size_t>(length));
    }
    sAIUnicodeString->Dispose(text);
  }
  name += u" (downsampled)";
  sAIArt->DisposeArt(raster);
  setText(made, name.data(), name.size(), false);
  return true;
}

// Turns expanded effect art into ordinary art by removing the notes that mark it, whether or not
// downsampling is asked for. After that the art is no longer recognised as a texture, so a second
// call finds nothing to do.
void cleanUpExpandedTextureArt(bool downsample, int32_t ppi) {
  std::vector<HostArtHandle> rasters;
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet)) {
    const int16_t type = artType(art);
    if (type == hostart::kGroup && noteIs(art, kTextureGroupNote)) {
      sAIArt->DeleteNote(art);
    } else if (type == hostart::kRaster && noteIs(art, kTextureRasterNote)) {
      sAIArt->DeleteNote(art);
      // Collected first and downsampled after the loop, because downsampling disposes rasters that
      // the list being walked still holds.
      rasters.push_back(art);
    }
  }
  if (downsample)
    for (HostArtHandle raster : rasters) downsampleRasterArt(raster, ppi);
}

}  // namespace mottlex
