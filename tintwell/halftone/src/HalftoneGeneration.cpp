// The Halftone generator on one art tree, step by step: the art held in a group, the
// tone art (a black silhouette for "Except Edges"), unpainted paths dropped, the clip to
// the object, the run's key and the dots estimated before any is made, the pattern's
// origin, the dots of a Monochrome or Sampled run or of each separation, then the result
// put together with its undercoat in the art's place.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/halftone/Halftone.h"
#include "tintwell/adjusters/SymbolVariants.h"
#include "tintwell/halftone/SetColorAdjuster.h"
#include "HalftoneRun.h"

namespace tintwell {

namespace {

using namespace halftone;
using halftoneart::collectMembers;
using halftoneart::opaqueUnlessHidden;

// FNV-1a over the bytes, folded into a seed.
uint32_t hashBytes(const void* data, size_t n, uint32_t h = 2166136261u) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

HostArtSet artSetOf(HostArtHandle art) {
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return nullptr;
  if (sAIArtSet->AddArtToArtSet(set, art) != 0) {
    sAIArtSet->DisposeArtSet(&set);
    return nullptr;
  }
  return set;
}

// The raster's channels as planes of one byte a pixel, channel by channel.
bool readPlanes(HostArtHandle raster, std::vector<uint8_t>& planes, int& width, int& height,
                int& channels) {
  HostRasterRecord r{};
  if (sAIRaster == nullptr || sAIRaster->GetRasterInfo(raster, &r) != 0) return false;
  width = r.bounds.right - r.bounds.left;
  height = r.bounds.bottom - r.bounds.top;
  channels = r.bitsPerPixel / 8;
  if (width <= 0 || height <= 0 || channels <= 0 || channels > 8) return false;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
  const HostSlice slice{0, 0, height, width, 0, channels};
  HostTile tile{pixels.data(), slice, width * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
  if (sAIRaster->GetRasterTile(raster, &slice, &tile, &slice) != 0) return false;
  const size_t area = static_cast<size_t>(width) * height;
  planes.assign(area * channels, 0);
  for (size_t i = 0; i < area; ++i)
    for (int c = 0; c < channels; ++c) planes[c * area + i] = pixels[i * channels + c];
  return true;
}

// A path whose style neither fills, strokes nor carries an effect paints nothing.
bool paintsNothing(HostArtHandle path) {
  HostArtStyleHandle style = nullptr;
  HostBool has = 1;
  return sAIArtStyle != nullptr && sAIArtStyle->GetArtStyleHandle(path, &style) == 0 &&
         style != nullptr && sAIArtStyle->ArtStyleHasAttributes(style, &has) == 0 && has == 0;
}

// The ink of each colour channel of a separations raster, in channel order: 1..4 the
// process inks by name ("Cyan", "Red", "Gray" 1; "Magenta", "Green" 2; "Yellow", "Blue" 3;
// "Black" 4), a spot ink the document's custom colour of its name (0 when it has none).
// Without the raster's colour space the document's process inks.
std::vector<uint64_t> colorantInks(HostArtHandle raster, bool rgb) {
  std::vector<uint64_t> inks;
  HostColorSpaceRef space = nullptr;
  int32_t count = 0;
  if (sAdjustColorSpace == nullptr || sAIRaster->GetRasterColorSpace(raster, &space) != 0 ||
      space == nullptr || sAdjustColorSpace->CountColorants(space, &count) != 0 || count <= 0) {
    for (uint64_t i = 1; i <= (rgb ? 3u : 4u); ++i) inks.push_back(i);
    return inks;
  }
  static constexpr std::pair<std::u16string_view, uint64_t> kProcess[] = {
      {u"Cyan", 1},  {u"Red", 1},    {u"Gray", 1}, {u"Magenta", 2},
      {u"Green", 2}, {u"Yellow", 3}, {u"Blue", 3}, {u"Black", 4}};
  for (int32_t n = 0; n < count; ++n) {
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    const char16_t* units = nullptr;
    int32_t length = 0;
    uint64_t ink = 0;
    if (sAdjustColorSpace->GetNthColorantName(space, n, name.get()) == 0 &&
        sAIUnicodeString->GetUTF16(name.get(), &units, &length) == 0) {
      const std::u16string_view text(units, static_cast<size_t>((std::max)(length, 0)));
      for (const auto& [known, process] : kProcess)
        if (text == known) ink = process;
      HostCustomColorHandle custom = nullptr;
      if (ink == 0 && sAICustomColor != nullptr &&
          sAICustomColor->GetCustomColorByName(name.get(), &custom) == 0 && custom != nullptr)
        ink = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(custom));
    }
    inks.push_back(ink);
  }
  return inks;
}

HostColor processInk(int ink, DocumentColorModel model) {
  HostColor c{};
  if (model == DocumentColorModel::Rgb) {
    c.kind = colorkind::kThree;
    double v[3] = {0, 0, 0};
    v[ink] = 1;
    c.c.three = {v[0], v[1], v[2]};
  } else {
    c.kind = colorkind::kFour;
    double v[4] = {0, 0, 0, 0};
    v[ink] = 1;
    c.c.four = {v[0], v[1], v[2], v[3]};
  }
  return c;
}


// Copies the `channel`th plane of `planes` (each `area` bytes); in RGB over its alpha (the
// first plane), so that only what the art covers is screened.
std::vector<uint8_t> separationPlane(const std::vector<uint8_t>& planes, size_t channel,
                                     size_t area, bool rgb) {
  std::vector<uint8_t> plane(planes.begin() + static_cast<ptrdiff_t>(channel * area),
                             planes.begin() + static_cast<ptrdiff_t>((channel + 1) * area));
  if (rgb)
    for (size_t i = 0; i < area; ++i) plane[i] = static_cast<uint8_t>(plane[i] * planes[i] / 255);
  return plane;
}

HostColor paintOf(const AdjustmentColorRecord& record) {
  HostColor paint = record.color;
  if (record.customColor != nullptr) {
    paint.kind = colorkind::kCustom;
    paint.c.custom = {record.customColor, 0};
  }
  return paint;
}

}  // namespace

bool SHalftone::holdInGroup(HostArtHandle& art) {
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return false;
  if (type == hostart::kGroup) return true;
  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, art, &group) != 0) return false;
  if (sAIArt->ReorderArt(art, hostart::kPlaceInsideOnBottom, group) != 0) {
    sAIArt->DisposeArt(group);
    return false;
  }
  art = group;
  return true;
}

HostArtHandle SHalftone::edgeSilhouette(HostArtHandle art) {
  HostArtHandle silhouette = nullptr;
  if (params.newAlgorithm == 0 || (params.type != kMonochrome && params.type != kSampled) ||
      params.dotTintAdjustment != 0 || params.pattern == kFM || params.exceptEdges == 0 ||
      sAIArt->DuplicateArt(art, hostart::kPlaceAbove, art, &silhouette) != 0 ||
      silhouette == nullptr)
    return nullptr;
  HostColor black{};
  if (model() == DocumentColorModel::Rgb) {
    black.kind = colorkind::kThree;
    black.c.three = {0, 0, 0};
  } else {
    black.kind = colorkind::kFour;
    black.c.four = {0, 0, 0, 1};
  }
  expandToNativeArt(silhouette);
  if (opaqueUnlessHidden(silhouette))
    static_cast<void>(SSetColorAdjuster(context(), black, false).adjustArt(silhouette));
  return silhouette;
}

void SHalftone::startRun() {
  cancelled = false;
  progressShown = false;
  dotsMade = 0;
  tooManyDots = false;
  dotArtPrototypes.clear();
  characterGlyphs.clear();
  glyphGroup_ = nullptr;
}

void SHalftone::dropUnpaintedPaths(HostArtHandle art) {
  std::vector<HostArtHandle> paths;
  collectArtLeavesForHalftone(art, paths);
  for (HostArtHandle p : paths)
    if (!sAIArt->IsArtClipping(p) && paintsNothing(p)) sAIArt->DisposeArt(p);
}

HostArtHandle SHalftone::clipToObject(HostArtHandle art, HostArtHandle output) {
  HostArtHandle clipPath = nullptr;
  if (params.clipToObject == 0 || sAdjustArtConverter == nullptr || sAIGroup == nullptr ||
      sAdjustArtConverter->ConvertToOutline(
          art, hostconvert::kPaintedArea, hostart::kPlaceInsideOnBottom, output, &clipPath) != 0 ||
      clipPath == nullptr)
    return nullptr;
  // Neither fill nor stroke, on the outline and each of its members.
  std::vector<HostArtHandle> members{clipPath};
  collectMembers(clipPath, members);
  for (HostArtHandle m : members) {
    HostPathStyle none{};
    HostBool advanced = 0;
    sAIPathStyle->GetPathStyle(m, &none, &advanced);
    none.fillPaint = 0;
    none.strokePaint = 0;
    sAIPathStyle->SetPathStyle(m, &none);
  }
  if (sAIGroup->SetGroupClipped(output, 1) != 0 ||
      sAIArt->SetArtUserAttr(clipPath, hostart::kClipMask, hostart::kClipMask) != 0) {
    sAIGroup->SetGroupClipped(output, 0);
    sAIArt->DisposeArt(clipPath);
    return nullptr;
  }
  return clipPath;
}

uint32_t SHalftone::runKeyOf(const HostRealRect& bounds) {
  qxartkit::PMemory count;
  count.attach(nullptr, UINT64_MAX);
  std::vector<uint8_t> text;
  static_cast<void>(writeHalftoneSettings(params, count));
  text.resize(static_cast<size_t>(count.position()));
  qxartkit::PMemory out;
  out.attach(text.data(), text.size());
  static_cast<void>(writeHalftoneSettings(params, out));
  return hashBytes(&bounds, sizeof bounds, hashBytes(text.data(), text.size()));
}

HalftonePoint SHalftone::patternOrigin(const HostRealRect& bounds) {
  HostRealRect reference = bounds;
  if (params.relative == 0) static_cast<void>(referencePage(reference));
  HalftonePoint origin{params.alignmentH < 0   ? reference.left
                       : params.alignmentH > 0 ? reference.right
                                               : (reference.left + reference.right) / 2,
                       params.alignmentV < 0   ? reference.top
                       : params.alignmentV > 0 ? reference.bottom
                                               : (reference.top + reference.bottom) / 2};
  origin.x += params.globalOriginX / documentScale;
  origin.y += params.globalOriginY / documentScale;
  return origin;
}

void SHalftone::dropPreparedDotArt() {
  for (HostArtHandle a : dotArtPrototypes) sAIArt->DisposeArt(a);
  dotArtPrototypes.clear();
  for (auto& bucket : variantBuckets) bucket.clear();
  if (glyphGroup_ != nullptr) sAIArt->DisposeArt(glyphGroup_);
  glyphGroup_ = nullptr;
  characterGlyphs.clear();
}

bool SHalftone::generate(HostArtHandle& art) {
  if (art == nullptr || sAIArt == nullptr || sAIArtSet == nullptr) return false;
  // 1. A group holds the art.
  if (!holdInGroup(art)) return false;
  // "Except Edges": the tones come from a black silhouette of the art, so that only the
  // cells its edge cuts get smaller dots.
  HostArtHandle silhouette = edgeSilhouette(art);
  HostArtSet toneSet = artSetOf(silhouette != nullptr ? silhouette : art);
  HostArtSet colorSet = artSetOf(art);
  const auto release = [&] {
    if (toneSet != nullptr) sAIArtSet->DisposeArtSet(&toneSet);
    if (colorSet != nullptr) sAIArtSet->DisposeArtSet(&colorSet);
    if (silhouette != nullptr) sAIArt->DisposeArt(silhouette);
  };
  HostArtHandle output = nullptr;
  if (toneSet == nullptr || colorSet == nullptr ||
      sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, art, &output) != 0) {
    release();
    return false;
  }
  const auto abandon = [&] {
    sAIArt->DisposeArt(output);
    release();
    return true;
  };
  startRun();
  // Paths that paint nothing go (a clipping path stays: it still clips).
  dropUnpaintedPaths(art);
  // Clipped to the object: the outline of what the art paints clips the result.
  HostArtHandle clipPath = clipToObject(art, output);
  HostRealRect bounds{};
  if (sAdjustRasterize == nullptr || sAdjustRasterize->ComputeArtBounds(toneSet, &bounds) != 0)
    return abandon();
  // The run's key: its settings text and the art's bounds. Dots estimated before any is
  // made: a run over the host's limit, or one the user does not want to wait for, makes
  // none.
  const uint32_t runKey = runKeyOf(bounds);
  if (!mayMakeDots(bounds, runKey)) return abandon();
  // The pattern origin by its alignment over the art's bounds, or over the page when the
  // screen is fixed to the artboard.
  const HalftonePoint origin = patternOrigin(bounds);
  // Dots drawn from a generator seeded by the parameters and the bounds: an unchanged
  // effect renders the same dots each time.
  random.seed(seed != 0 ? seed : runKey);
  const bool fine = params.newAlgorithm != 0 && params.pattern != kFM;
  HostRasterizeSettings settings{hostraster::kRasterizeGrey,
                                 params.dpi * documentScale * (fine ? 4 : 1), fine ? 3 : 0,
                                 hostraster::kRasterizeOffGrid, 0};
  // Characters and symbols as prepared art; an unusable symbol abandons the run.
  if (params.dotType == kCharacter && !prepareCharacters(output)) return abandon();
  if (params.dotType == kSymbol && !prepareSymbols(output)) return abandon();
  const RunArt run{toneSet, colorSet, bounds, output, origin};
  std::vector<HostArtHandle> rasters;
  bool made = false;
  if (params.type == kMonochrome || params.type == kSampled) {
    const std::optional<bool> screened = screenTones(run, settings, silhouette != nullptr, rasters);
    if (!screened) return abandon();
    made = *screened;
  } else if (params.type == kSeparations) {
    made = screenSeparations(run, settings, rasters);
  }
  if (progressShown && sAIUser != nullptr) sAIUser->CloseProgress();
  progressShown = false;
  dropPreparedDotArt();
  for (HostArtHandle r : rasters) sAIArt->DisposeArt(r);
  release();
  // More dots than the estimate foresaw (the edges of a turned or radial screen): none stay.
  if (tooManyDots) {
    warnTooManyDots(runKey);
    sAIArt->DisposeArt(output);
    return true;
  }
  placeResult(art, output, clipPath, made);
  return true;
}

std::optional<bool> SHalftone::screenTones(const RunArt& run, const HostRasterizeSettings& settings,
                                           bool edgeRun, std::vector<HostArtHandle>& rasters) {
  HostArtHandle raster = nullptr;
  if (sAdjustRasterize->Rasterize(run.toneSet, &settings, &run.bounds,
                                  hostart::kPlaceInsideOnBottom, run.output, &raster,
                                  nullptr) != 0 ||
      raster == nullptr)
    return std::nullopt;
  rasters.push_back(raster);
  std::vector<uint8_t> planes;
  int w = 0, h = 0, channels = 0;
  HostRealRect rb{};
  HostArtHandle dots = nullptr;
  if (!readPlanes(raster, planes, w, h, channels) || sAIArt->GetArtBounds(raster, &rb) != 0 ||
      sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnBottom, run.output, &dots) != 0)
    return false;
  // The host's grey pixels hold ink already (255 full ink).
  planes.resize(static_cast<size_t>(w) * h);
  if (dotGainActive)
    for (uint8_t& p : planes) p = dotGainTable[p];
  Channel ch{{planes.data(), w, h},
             {rb.left, rb.top, rb.right, rb.bottom},
             run.origin,
             {0, 0},
             params.globalAngle,
             paintOf(params.dotColor),
             dots,
             edgeRun,
             {}};
  // Sampled: the art again in the document's model (with alpha for the fine placement),
  // its channels giving each dot its colour.
  std::vector<uint8_t> colorBytes;
  std::vector<TonePlane> colorPlanes;
  TonePlane alpha;
  if (params.type == kSampled) {
    const bool fine = settings.antialiasing != 0;
    const bool rgb = model() == DocumentColorModel::Rgb;
    ch.paint = processInk(0, model());
    HostRasterizeSettings colorSettings = settings;
    colorSettings.type =
        fine ? (rgb ? hostraster::kRasterizeAlphaRGB : hostraster::kRasterizeAlphaCMYK)
             : (rgb ? hostraster::kRasterizeRGB : hostraster::kRasterizeCMYK);
    if (fine) colorSettings.antialiasing = 0;
    HostArtHandle colorRaster = nullptr;
    int cw = 0, ch2 = 0, count = 0;
    if (sAdjustRasterize->Rasterize(run.colorSet, &colorSettings, &run.bounds,
                                    hostart::kPlaceInsideOnBottom, run.output, &colorRaster,
                                    nullptr) == 0 &&
        colorRaster != nullptr) {
      rasters.push_back(colorRaster);
      if (readPlanes(colorRaster, colorBytes, cw, ch2, count) && cw == w && ch2 == h) {
        const size_t area = static_cast<size_t>(w) * h;
        for (int c = fine ? 1 : 0; c < count; ++c)
          colorPlanes.push_back({colorBytes.data() + c * area, w, h});
        if (fine) alpha = {colorBytes.data(), w, h};
        ch.sampled = {fine ? &alpha : nullptr, colorPlanes.data(),
                      static_cast<int>(colorPlanes.size())};
      }
    }
  }
  if (params.type == kMonochrome || ch.sampled.count > 0) {
    startProgress(ch.bounds);
    layOut(ch);
  }
  HostArtHandle first = nullptr;
  const bool made = sAIArt->GetArtFirstChild(dots, &first) == 0 && first != nullptr;
  if (!made) sAIArt->DisposeArt(dots);
  return made;
}

HostArtHandle SHalftone::rasterizeSeparations(const RunArt& run, HostRasterizeSettings settings) {
  const bool rgb = model() == DocumentColorModel::Rgb;
  settings.type = rgb ? hostraster::kRasterizeAlphaRGB : hostraster::kRasterizeCMYK;
  // Every spot colour of the art gets a channel of its own. A raster holds at most eight
  // channels: an RGB one with more spot colours than fit is made without them (their
  // colours then come through the red, green and blue screens).
  settings.options |= hostraster::kRasterizeSpotPlates;
  HostArtHandle raster = nullptr;
  const auto rasterize = [&] {
    return sAdjustRasterize->Rasterize(run.toneSet, &settings, &run.bounds,
                                       hostart::kPlaceInsideOnBottom, run.output, &raster,
                                       nullptr) == 0 &&
           raster != nullptr;
  };
  if (rasterize()) return raster;
  if (!rgb) return nullptr;
  settings.options &= ~hostraster::kRasterizeSpotPlates;
  return rasterize() ? raster : nullptr;
}

HostArtHandle SHalftone::separationGroup(const RunArt& run, std::vector<HostArtHandle>& groups,
                                         std::optional<size_t> listed) {
  HostArtHandle group = nullptr;
  if (!listed) {
    // A spot ink the list lacks: at the bottom.
    return sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnBottom, run.output, &group) == 0
               ? group
               : nullptr;
  }
  // The groups stack in list order, the first on top.
  HostArtHandle above = nullptr;
  for (size_t j = *listed; j-- > 0;)
    if (groups[j] != nullptr) {
      above = groups[j];
      break;
    }
  if ((above != nullptr
           ? sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, above, &group)
           : sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, run.output, &group)) != 0)
    return nullptr;
  groups[*listed] = group;
  return group;
}

bool SHalftone::screenSeparations(const RunArt& run, const HostRasterizeSettings& settings,
                                  std::vector<HostArtHandle>& rasters) {
  HostArtHandle raster = rasterizeSeparations(run, settings);
  if (raster == nullptr) return false;
  rasters.push_back(raster);
  std::vector<uint8_t> planes;
  int w = 0, h = 0, channels = 0;
  HostRealRect rb{};
  if (!readPlanes(raster, planes, w, h, channels) || sAIArt->GetArtBounds(raster, &rb) != 0)
    return false;
  const bool rgb = model() == DocumentColorModel::Rgb;
  const size_t area = static_cast<size_t>(w) * h;
  const int firstColor = rgb ? 1 : 0;
  const std::vector<uint64_t> inks = colorantInks(raster, rgb);
  std::vector<HostArtHandle> groups(params.separations.size(), nullptr);
  startProgress({rb.left, rb.top, rb.right, rb.bottom});
  bool made = false;
  for (size_t c = 0; c < inks.size() && firstColor + static_cast<int>(c) < channels; ++c) {
    const uint64_t ink = inks[c];
    if (ink == 0) continue;  // a colorant without a colour of its name
    const bool spot = ink > 4;
    const auto found = std::find_if(params.separations.begin(), params.separations.end(),
                                    [&](const HalftoneSeparation& s) { return s.ink == ink; });
    // A spot ink the list lacks gets a screen of its own at angle 0.
    HalftoneSeparation fallback;
    fallback.ink = ink;
    fallback.flags = kSeparationActive;
    const bool listed = found != params.separations.end();
    if (!listed && !spot) continue;
    const HalftoneSeparation& sep = listed ? *found : fallback;
    if (!sep.active()) continue;
    std::vector<uint8_t> plane =
        separationPlane(planes, static_cast<size_t>(firstColor) + c, area, rgb);
    if (dotGainActive)
      for (uint8_t& p : plane) p = dotGainTable[p];
    HostColor paint{};
    if (spot) {
      paint.kind = colorkind::kCustom;
      paint.c.custom = {reinterpret_cast<HostCustomColorHandle>(static_cast<uintptr_t>(ink)), 0};
    } else {
      paint = processInk(static_cast<int>(ink) - 1, model());
    }
    const std::optional<size_t> index =
        listed ? std::optional<size_t>(static_cast<size_t>(found - params.separations.begin()))
               : std::nullopt;
    HostArtHandle group = separationGroup(run, groups, index);
    if (group == nullptr) break;
    const HalftonePoint o{sep.originX / documentScale + run.origin.x,
                          sep.originY / documentScale + run.origin.y};
    Channel ch{{plane.data(), w, h},
               {rb.left, rb.top, rb.right, rb.bottom},
               o,
               {sep.offsetX, sep.offsetY},
               sep.angle + params.globalAngle,
               paint,
               group,
               false,
               {}};
    layOut(ch);
    HostArtHandle first = nullptr;
    if (sAIArt->GetArtFirstChild(group, &first) == 0 && first != nullptr) made = true;
  }
  return made;
}

void SHalftone::placeResult(HostArtHandle& art, HostArtHandle output, HostArtHandle clipPath,
                            bool made) {
  // The undercoat: the art itself, as plain art, at the bottom of the result, painted in
  // its colour.
  bool undercoated = false;
  const bool undercoat = params.undercoat != 0 && params.undercoatColor.isPaintable();
  if (undercoat) expandToNativeArt(art);
  if (undercoat && sAIArt->ReorderArt(art, hostart::kPlaceInsideOnBottom, output) == 0) {
    HostArtHandle under = art;
    if (opaqueUnlessHidden(under))
      static_cast<void>(
          SSetColorAdjuster(context(), paintOf(params.undercoatColor), false).adjustArt(under));
    undercoated = true;
  }
  if (clipPath != nullptr) sAIArt->ReorderArt(clipPath, hostart::kPlaceInsideOnTop, output);
  // Screened separations light one another up inside the result, whatever lies under it.
  if (made && clipPath == nullptr && params.type == kSeparations &&
      params.dotBlend == kBlendTransparency && model() == DocumentColorModel::Rgb)
    static_cast<void>(isolateResult(output));
  // A run that made neither a dot nor an undercoat keeps its source art where it was.
  if (!made && !undercoated) {
    sAIArt->DisposeArt(output);
    return;
  }
  if (!undercoated) {
    if (hideSourceArt) sAIArt->SetArtUserAttr(art, hostart::kHidden, hostart::kHidden);
    else sAIArt->DisposeArt(art);
  }
  art = output;
}

}  // namespace tintwell
