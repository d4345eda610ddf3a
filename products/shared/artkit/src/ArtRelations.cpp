/*
 * Answers questions about a single art object by asking the host afresh on every call, so no
 * result is kept between calls. Style queries parse the art's own style and walk its paint fields
 * and effects, while tree queries climb from parent to parent. The rotation is written as it comes
 * and brought within one turn only when read back. A failed host call gives the same neutral
 * answer as a plain "no", so callers cannot tell the two apart.
 */
#include "products/shared/artkit/ArtRelations.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/ParsedStyle.h"

namespace qxartkit {
namespace {

constexpr double kTurn = 6.283185307179586;  // 2 pi
// The text of an angle: "%.15f" of any finite double fits (the C format's 309 integer
// digits only for values no rotation reaches; such a value is cut, never overrun).
constexpr size_t kAngleTextBytes = 255;
constexpr size_t kEffectNameChars = 64;

// The caller owns the reference it gets back and must release it once, as both rotation functions
// do on their way out.
HostDictionaryRef dictionaryOf(HostArtHandle art) {
  HostDictionaryRef d = nullptr;
  if (!art || sAIArt->GetDictionary(art, &d) != 0) return nullptr;
  return d;
}

// The entry starts zeroed, so an effect with a handle but no name string keeps an empty name; "M"
// marks only a handle that could not be had.
void appendEntry(std::vector<StyleEffectEntry>& list, HostParserLiveEffect e, int32_t place) {
  StyleEffectEntry entry{};
  entry.position = place;
  HostLiveEffectHandle effect = nullptr;
  if (sAIArtStyleParser->GetLiveEffectHandle(e, &effect) != 0 || effect == nullptr) {
    std::strcpy(entry.name, "M");
  } else if (const char* name = qxshared::effectNameOf(e)) {
    std::strncpy(entry.name, name, kEffectNameChars);
    // strncpy adds no terminator when the name has 64 characters or more, so a 70-character name
    // is cut to its first 64 and ended here.
    entry.name[kEffectNameChars] = 0;
  }
  list.push_back(entry);
}

}  // namespace

int32_t countStrokePaintFields(HostArtHandle art) {
  if (!art) return 0;
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parsed()) return 0;
  const auto& s = *sAIArtStyleParser;
  int32_t strokes = 0;
  const int32_t fields = s.CountPaintFields(style.parser());
  for (int32_t i = 0; i < fields; ++i) {
    HostParserPaintField field = nullptr;
    if (s.GetNthPaintField(style.parser(), i, &field) == 0 && field && s.IsStroke(field)) ++strokes;
  }
  return strokes;
}

void collectArtLiveEffects(HostArtHandle art, std::vector<StyleEffectEntry>& list) {
  list.clear();
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.hasEffects()) return;
  const auto& s = *sAIArtStyleParser;
  HostStyleParser p = style.parser();
  for (int32_t i = 0, n = s.CountPreEffects(p); i < n; ++i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPreEffect(p, i, &e) == 0 && e) appendEntry(list, e, kPreEffect);
  }
  // Paint fields keep the parser's order, so the list is not sorted by position: a fill field
  // ahead of a stroke field, with one effect each, gives 2 and then 1.
  for (int32_t j = 0, fields = s.CountPaintFields(p); j < fields; ++j) {
    HostParserPaintField field = nullptr;
    if (s.GetNthPaintField(p, j, &field) != 0 || !field) continue;
    const int32_t place = s.IsStroke(field) ? kStrokeEffect : kFillEffect;
    for (int32_t i = 0, n = s.CountEffectsOfPaintField(field); i < n; ++i) {
      HostParserLiveEffect e = nullptr;
      if (s.GetNthEffectOfPaintField(field, i, &e) == 0 && e) appendEntry(list, e, place);
    }
  }
  for (int32_t i = 0, n = s.CountPostEffects(p); i < n; ++i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPostEffect(p, i, &e) == 0 && e) appendEntry(list, e, kPostEffect);
  }
}

HostArtHandle findTopLevelAncestor(HostArtHandle art) {
  HostArtHandle current = art;
  for (;;) {
    HostArtHandle parent = pluginbase::artParent(current);
    HostBool layer = false;
    // A failed layer test ends the climb just as a layer does. For a path in group B in group A on
    // a layer, the climb passes B and returns A.
    if (!parent || sAIArt->IsArtLayerGroup(parent, &layer) != 0 || layer) return current;
    current = parent;
  }
}

bool hasParentGroupWithClip(HostArtHandle art) {
  for (HostArtHandle a = pluginbase::artParent(art); a; a = pluginbase::artParent(a))
    if (pluginbase::isClipGroup(a)) return true;
  return false;
}

bool isClippedByGroup(HostArtHandle art) {
  if (!hasParentGroupWithClip(art)) return false;
  HostArtHandle parent = pluginbase::artParent(art);
  // From here some ancestor clips. If it is not the parent, the art is clipped whatever its own
  // role; if a further one lies above a clipping parent, even the parent's clipping path is
  // clipped by that one. Only with the parent as the sole clipping group does the art's own
  // attribute decide.
  if (!pluginbase::isClipGroup(parent)) return true;
  if (hasParentGroupWithClip(parent)) return true;
  return !pluginbase::hasUserAttribute(art, hostart::kClipMask);
}

bool hasNextSibling(HostArtHandle art) {
  HostArtHandle a = art;
  return art && pluginbase::nextSibling(a);
}

void writeAccumRotation(HostArtHandle art, double radians) {
  HostDictionaryRef d = dictionaryOf(art);
  if (!d) return;
  char text[kAngleTextBytes];
  std::snprintf(text, sizeof text, "%.15f", radians);
  pluginbase::HostString value = pluginbase::HostString::fromPlatform(text);
  sAIDictionary->SetUnicodeStringEntry(d, sAIDictionary->Key(kAccumRotationKey), value.get());
  sAICountedObject->Release(d);
}

double reduceAccumRotation(double radians) {
  // A loop adding or taking away whole turns never ends for 1e300 and never leaves inf;
  // fmod is exact, so for angles within a turn it gives what the loop gives.
  if (!std::isfinite(radians)) return 0;
  double r = std::fmod(radians, kTurn);
  // fmod keeps the sign of its argument, so -1 arrives as -1 and becomes about 5.283.
  if (r < 0) r += kTurn;
  // A tiny negative such as -1e-20 plus a whole turn rounds to the turn itself, which lies outside
  // the half-open range, hence the 0.
  return r >= kTurn ? 0 : r;
}

bool readAccumRotation(HostArtHandle art, double& radians) {
  HostDictionaryRef d = dictionaryOf(art);
  if (!d) return false;
  const HostDictKey key = sAIDictionary->Key(kAccumRotationKey);
  bool found = false;
  if (sAIDictionary->IsKnown(d, key)) {
    pluginbase::HostString value = pluginbase::HostString::fromPlatform("");
    char text[kAngleTextBytes] = {};
    size_t length = 0;
    if (sAIDictionary->GetUnicodeStringEntry(d, key, value.get()) == 0) {
      sAIUnicodeString->GetPlatform(value.get(), text, sizeof text, &length);
      // strtod gives 0 for text that is no number and accepts "inf" and "nan", which the reduction
      // turns into 0; the entry still counts as found.
      radians = reduceAccumRotation(std::strtod(text, nullptr));
      found = true;
    }
  }
  sAICountedObject->Release(d);
  return found;
}

int32_t rasterKind(const HostRasterRecord& info) {
  struct Row {
    int16_t space;
    int32_t kind;
  };
  static constexpr Row kKinds[] = {
      {hostraster::kRGB, 2},
      {hostraster::kRGB | hostraster::kAlpha, 3},
      {hostraster::kCMYK, 4},
      {hostraster::kCMYK | hostraster::kAlpha, 5},
      {hostraster::kGrey | hostraster::kAlpha, 6},
  };
  // Bit depth matters only for plain grey; 1-bit grey with alpha still gets 6 from the table.
  if (info.colorSpace == hostraster::kGrey) return info.bitsPerPixel == 1 ? 0 : 1;
  for (const Row& r : kKinds)
    if (r.space == info.colorSpace) return r.kind;
  return 1;
}

bool isColorizedGrayRaster(HostArtHandle art, const HostRasterRecord& info, HostPathStyle* style,
                           HostCustomColor* custom) {
  // Raster record flags: the raster is a mask.
  constexpr uint16_t kMaskRaster = 0x4;
  // Custom colour flags: spot, registration.
  constexpr uint32_t kSpotOrRegistration = 0x3;
  const bool grey = info.colorSpace == hostraster::kGrey;
  const bool greyAlpha = info.colorSpace == (hostraster::kGrey | hostraster::kAlpha);
  if (!grey && !greyAlpha) return false;
  if (info.bitsPerPixel == 1 && (info.flags & kMaskRaster) == 0) return false;
  HostPathStyle s{};
  HostBool advanced = false;
  if (!sAIPathStyle || sAIPathStyle->GetPathStyle(art, &s, &advanced) != 0 || !s.fillPaint)
    return false;
  // Both outputs are filled before the verdict, so they may hold values even when the answer is
  // false.
  if (style) *style = s;
  const HostColor& fill = s.fill.color;
  if (fill.kind == colorkind::kCustom) {
    HostCustomColor definition{};
    if (!sAICustomColor || sAICustomColor->GetCustomColor(fill.c.custom.color, &definition) != 0)
      return false;
    if (custom) *custom = definition;
    if (definition.flags & kSpotOrRegistration) return true;
  } else if (fill.kind == colorkind::kGray && info.bitsPerPixel != 1) {
    return false;
  }
  // Process custom colours, non-grey fills and grey fills of 1-bit masks arrive here; alpha turns
  // them all down.
  return !greyAlpha;
}

// A trapezoid over the hue circle: up from m1 to m2 by 60, flat to 180, down to m1 at 240. With m1
// 0.2 and m2 0.8, hue 210 gives 0.5, and 400 wraps to 40 and gives 0.6.
double hueToChannel(double m1, double m2, double hue) {
  if (hue > 360) hue -= 360;
  else if (hue < 0) hue += 360;
  if (hue < 60) return m1 + (m2 - m1) * hue / 60;
  if (hue < 180) return m2;
  if (hue < 240) return m1 + (m2 - m1) * (240 - hue) / 60;
  return m1;
}

}  // namespace qxartkit
