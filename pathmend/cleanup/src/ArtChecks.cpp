// Single-object tests of the clean-ups.
#include "pathmend/cleanup/ArtChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"

namespace pathmend {

namespace {

constexpr double kSame = 1e-6;

bool same(double a, double b) { return std::fabs(a - b) < kSame; }

bool layerHasSelection(HostLayerHandle layer) {
  HostBool selected = 0;
  return layer != nullptr && sAILayer->LayerHasSelectedArt(layer, &selected) == 0 && selected != 0;
}


bool readSegments(HostArtHandle path, int16_t wanted, HostPathSegment* segments) {
  int16_t n = 0;
  if (sAIPath == nullptr || pluginbase::artType(path) != hostart::kPath ||
      sAIPath->GetPathSegmentCount(path, &n) != 0 || n != wanted)
    return false;
  return sAIPath->GetPathSegments(path, 0, n, segments) == 0;
}

bool handlesOnAnchor(const HostPathSegment& s) {
  return s.in.h == s.p.h && s.in.v == s.p.v && s.out.h == s.p.h && s.out.v == s.p.v;
}

bool gradientHoldsColor(HostGradientHandle gradient, const HostColor& color) {
  int16_t stops = 0;
  if (sAIGradient == nullptr || sAIGradient->GetGradientStopCount(gradient, &stops) != 0)
    return false;
  for (int16_t i = 0; i < stops; ++i) {
    HostGradientStop stop{};
    if (sAIGradient->GetNthGradientStop(gradient, i, &stop) == 0 && colorsEqual(stop.color, color))
      return true;
  }
  return false;
}

// The live effects of the maker's products, by registered name. The maker's products
// outside this suite are not known here, so only these are recognised.
constexpr std::string_view kMakerLiveEffects[] = {
    "Huefinder Swap Channels",
    "Tintwell CS Brightness Contrast",
    "Tintwell CS Curves",
    "Tintwell CS Desaturate",
    "Tintwell CS Duotone",
    "Tintwell CS Exposure",
    "Tintwell CS Halftone",
    "Tintwell CS Hue Saturation",
    "Tintwell CS Invert",
    "Tintwell CS Levels",
    "Tintwell CS Prepress Correct",
    "Tintwell CS Color Shift",
    "Tintwell CS Temperature Tint",
    "BRVGPerturb",
    "BRVGStipple",
    "BRVGSymbolStipple",
    "BRVGQXOffset",
    "BRVGQXLongShadow",
    "BRVGQXArchitect",
    "BRVGQXSplatter",
    "BRVGTexture",
    "BRVGQXCurvatureVisualizer",
    "BRVGColorRandomizer",
    "BRVGOpacityRandomizer",
};

bool isClipPath(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  return (type == hostart::kPath || type == hostart::kCompoundPath) &&
         pluginbase::hasUserAttribute(art, hostart::kClipMask);
}

}  // namespace

std::u16string artNote(HostArtHandle art) {
  std::u16string out;
  if (sAIUnicodeString == nullptr) return out;
  HostUnicodeString note = nullptr;
  if (sAIUnicodeString->NewFromUTF8("", 0, &note) != 0) return out;
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (sAIArt->GetNote(art, note) == 0 && sAIUnicodeString->GetUTF16(note, &text, &length) == 0 &&
      text != nullptr && length > 0)
    out.assign(text, static_cast<size_t>(length));
  sAIUnicodeString->Dispose(note);
  return out;
}

void getTextFonts(HostArtHandle frame, std::vector<HostFontKey>& keys) {
  const auto* ranges =
      static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>);
  const auto* runs = static_cast<const HostATETextRunsIteratorSuite*>(
      gTextEngineSuite<HostATETextRunsIteratorSuite>);
  const auto* features =
      static_cast<const HostATECharFeaturesSuite*>(gTextEngineSuite<HostATECharFeaturesSuite>);
  if (qxartkit::sAITextFrame == nullptr || ranges == nullptr || runs == nullptr ||
      features == nullptr)
    return;
  HostATETextRangeRef range = nullptr;
  if (qxartkit::sAITextFrame->GetATETextRange(frame, &range) != 0 || range == nullptr) return;
  HostATETextRunsIteratorRef it = nullptr;
  if (ranges->GetTextRuns(range, &it) == 0 && it != nullptr) {
    for (HostBool done = 0; runs->IsDone(it, &done) == 0 && !done;) {
      HostATETextRangeRef run = nullptr;
      if (runs->Item(it, &run) != 0 || run == nullptr) break;
      HostATECharFeaturesRef f = nullptr;
      if (ranges->GetUniqueCharFeatures(run, &f) == 0 && f != nullptr) {
        HostBool assigned = 0;
        HostFontKey font = nullptr;
        if (features->GetFont(f, &assigned, &font) == 0 && assigned != 0 && font != nullptr)
          keys.push_back(font);
        features->Release(f);
      }
      ranges->Release(run);
      if (runs->Next(it) != 0) break;
    }
    runs->Release(it);
  }
  ranges->Release(range);
}

HostArtHandle findEnclosingCompoundPath(HostArtHandle art) {
  for (HostArtHandle at = art; at != nullptr;) {
    if (pluginbase::artType(at) == hostart::kCompoundPath) return at;
    const std::vector<HostArtHandle> children = pluginbase::artChildren(at);
    if (children.empty()) return at;
    at = children.back();
  }
  return art;
}

bool isInsideClipGroup(HostArtHandle art) {
  for (HostArtHandle up = pluginbase::artParent(art); up != nullptr; up = pluginbase::artParent(up))
    if (pluginbase::isClipGroup(up)) return true;
  return false;
}

bool groupHoldsOnlyClippingPaths(HostArtHandle art) {
  if (pluginbase::artType(art) != hostart::kGroup) return false;
  const std::vector<HostArtHandle> children = pluginbase::artChildren(art);
  return std::all_of(children.begin(), children.end(), isClipPath);
}

bool isMakerPluginArt(HostArtHandle art) {
  const char* name = nullptr;
  if (sAIPluginGroup == nullptr || pluginbase::artType(art) != hostart::kPluginGroup ||
      sAIPluginGroup->GetPluginArtName(art, &name) != 0 || name == nullptr)
    return false;
  return std::strcmp(name, "BrivelTMPUG") == 0 || std::strcmp(name, "BrivelGPPUG") == 0 ||
         std::strcmp(name, "Reshapia Text") == 0;
}

bool hasMakerLiveEffect(HostArtHandle art) {
  const qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.hasEffects()) return false;
  bool found = false;
  qxshared::forEachEffectInstance(style.parser(), false, [&found](HostParserLiveEffect e) {
    const char* name = qxshared::effectNameOf(e);
    found = name != nullptr && std::find(std::begin(kMakerLiveEffects), std::end(kMakerLiveEffects),
                                         std::string_view(name)) != std::end(kMakerLiveEffects);
    return found;
  });
  return found;
}

bool isLayerGroup(HostArtHandle art) {
  HostBool layerGroup = 0;
  return art != nullptr && sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup != 0;
}

bool artHasAppearanceToKeep(HostArtHandle art) {
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle != nullptr && sAIArtStyle->GetArtStyle(art, &style) == 0 &&
      sAIArtStyle->IsDefaultArtStyle(style) == 0)
    return true;
  HostMaskRef mask = nullptr;
  if (sAIMask != nullptr && sAIMask->GetMask(art, &mask) == 0 && mask != nullptr) {
    sAIMask->Release(mask);
    return true;
  }
  if (sAIBlendStyle == nullptr) return false;
  return sAIBlendStyle->GetKnockout(art) == hostblend::kKnockoutOn ||
         sAIBlendStyle->GetBlendingMode(art) != hostblend::kNormal;
}

bool documentHasSelectedArt() {
  if (sAILayer == nullptr) return false;
  HostLayerHandle current = nullptr;
  if (sAILayer->GetCurrentLayer(&current) == 0 && layerHasSelection(current)) return true;
  int32_t count = 0;
  if (sAILayer->CountLayers(&count) != 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    HostLayerHandle layer = nullptr;
    if (sAILayer->GetNthLayer(i, &layer) == 0 && layerHasSelection(layer)) return true;
  }
  return false;
}

bool isMakerTransformArt(HostArtHandle art) {
  if (pluginbase::artType(art) != hostart::kPath) return false;
  const std::u16string note = artNote(art);
  if (note.find(u"QXTransformStartEndPath") == std::u16string::npos &&
      note.find(u"QXTransformRotatePath") == std::u16string::npos &&
      note.find(u"QXTransformScalePath") == std::u16string::npos)
    return false;
  for (HostArtHandle up = pluginbase::artParent(art); up != nullptr; up = pluginbase::artParent(up))
    if (pluginbase::artType(up) == hostart::kGroup && !isLayerGroup(up)) return true;
  return false;
}

bool isStraightTwoPointPath(HostArtHandle path, bool& horizontal) {
  HostPathSegment s[2]{};
  if (!readSegments(path, 2, s) || !handlesOnAnchor(s[0]) || !handlesOnAnchor(s[1])) return false;
  horizontal = same(s[0].p.v, s[1].p.v);
  return same(s[0].p.h, s[1].p.h) || horizontal;
}

bool isAxisAlignedRectangle(HostArtHandle path) {
  HostPathSegment s[4]{};
  if (!readSegments(path, 4, s)) return false;
  const HostRealPoint p0 = s[0].p, p1 = s[1].p, p2 = s[2].p, p3 = s[3].p;
  return (same(p0.h, p1.h) && same(p2.h, p3.h) && same(p0.v, p3.v) && same(p1.v, p2.v)) ||
         (same(p0.h, p3.h) && same(p1.h, p2.h) && same(p0.v, p1.v) && same(p3.v, p2.v));
}

bool colorsEqual(const HostColor& a, const HostColor& b) {
  // A custom colour is the same colour in any tint.
  if (a.kind == colorkind::kCustom && b.kind == colorkind::kCustom)
    return a.c.custom.color == b.c.custom.color;
  return qxshared::hostColorsEqual(a, b);
}

namespace {
// Whether a gradient of the art's fill fields (or of its stroke fields) holds the colour.
bool paintFieldGradientUsesColor(HostArtHandle art, const HostColor& color, bool strokes) {
  const int16_t type = pluginbase::artType(art);
  if (type != hostart::kPath && type != hostart::kCompoundPath) return false;
  const qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parsed()) return false;
  const int32_t fields = sAIArtStyleParser->CountPaintFields(style.parser());
  for (int32_t i = 0; i < fields; ++i) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(style.parser(), i, &field) != 0 ||
        (strokes ? sAIArtStyleParser->IsStroke(field) : sAIArtStyleParser->IsFill(field)) == 0)
      continue;
    HostColor paint{};
    if (strokes) {
      HostStrokeStyle stroke{};
      if (sAIArtStyleParser->GetStroke(field, &stroke, nullptr) != 0) continue;
      paint = stroke.color;
    } else {
      HostFillStyle fill{};
      if (sAIArtStyleParser->GetFill(field, &fill, nullptr) != 0) continue;
      paint = fill.color;
    }
    if (paint.kind == colorkind::kGradient && gradientHoldsColor(paint.c.gradient.gradient, color))
      return true;
  }
  return false;
}
}  // namespace

bool artGradientUsesColor(HostArtHandle art, const HostColor& color) {
  return paintFieldGradientUsesColor(art, color, false);
}

bool collectUsedColors(HostArtHandle art, const HostColor& color) {
  return paintFieldGradientUsesColor(art, color, true);
}

}  // namespace pathmend
