#include "tracewise/snapacts/ScaleStrokes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/DictionarySuites.h"
#include "host/MeshSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/shell/Preferences.h"
#include "tracewise/toolbase/ArtStyles.h"
#include "tracewise/toolbase/Units.h"

namespace tracewise::snapacts {

namespace {

// Weights never grow past this many points.
constexpr double kWeightCap = 1000;
// What the thinnest-weight search answers when it found nothing.
constexpr double kNoWeight = 99999;
constexpr int32_t kBeautifulStrokesSlot = 16;

bool isGroupNotFullySelected(HostArtHandle art) {
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0 || type != hostart::kGroup) return false;
  int32_t attrs = 0;
  sAIArt->GetArtUserAttr(art, hostart::kFullySelected, &attrs);
  return (attrs & hostart::kFullySelected) == 0;
}

struct FieldKind {
  bool effect = false, params = false, brushed = false, variableWidth = false;
};

FieldKind strokeFieldKind(HostParserPaintField field) {
  FieldKind k;
  HostBool present = 0;
  HostParserLiveEffect effect = nullptr;
  HostDictionaryRef params = nullptr;
  if (sAIArtStyleParser->GetStrokeEffect(field, &present, &effect, &params) != 0 || !present)
    return k;
  k.effect = true;
  if (params == nullptr) return k;
  k.params = true;
  const char* name = nullptr;
  int32_t major = 0, minor = 0;
  if (sAIArtStyleParser->GetLiveEffectNameAndVersion(effect, &name, &major, &minor) == 0)
    k.brushed = isBrushEffectName(name);
  HostDictionaryRef widths = nullptr;
  if (sAIDictionary->GetDictionaryEntry(params, sAIDictionary->Key(kHostStrokeParamsKey),
                                        &widths) == 0 &&
      widths != nullptr) {
    int32_t source = hoststroke::kConstantWidth;
    const auto* strokes =
        static_cast<const HostBeautifulStrokesSuite*>(gHeldSuites[kBeautifulStrokesSlot]);
    if (strokes != nullptr) strokes->GetWidthSource(widths, &source);
    else sAIDictionary->GetIntegerEntry(widths, sAIDictionary->Key("WidthSource"), &source);
    k.variableWidth = source == hoststroke::kWidthProfile;
    sAICountedObject->Release(widths);
  }
  sAICountedObject->Release(params);
  return k;
}

// A field with an effect but no parameters is scaled whatever the two switches say.
bool fieldIncluded(const FieldKind& k, const ScaleStrokesSettings& s) {
  if (k.effect && !k.params) return true;
  return !(k.brushed && !s.includeBrushed) && !(k.variableWidth && !s.includeVariableWidth);
}

template <typename Visit>
void forEachStrokeField(const qxshared::ParsedStyle& parsed, Visit visit) {
  const int32_t n = sAIArtStyleParser->CountPaintFields(parsed.parser());
  for (int32_t i = 0; i < n; ++i) {
    HostParserPaintField field = nullptr;
    if (sAIArtStyleParser->GetNthPaintField(parsed.parser(), i, &field) != 0 || field == nullptr ||
        !sAIArtStyleParser->IsStroke(field))
      continue;
    HostStrokeStyle stroke{};
    if (sAIArtStyleParser->GetStroke(field, &stroke, nullptr) != 0 ||
        stroke.color.kind == colorkind::kNone)
      continue;
    visit(field, stroke);
  }
}

}  // namespace

bool ScaleStrokesSettings::neutral() const {
  if (roundWeight) return false;
  return method == 0 ? absoluteAmount == 0 : relativeAmount == 100;
}

void ScaleStrokesSettings::clamp() {
  method = std::clamp(method, 0, 1);
  absoluteAmount = std::isnan(absoluteAmount) ? -1000 : std::clamp(absoluteAmount, -1000.0, 1000.0);
  relativeAmount = std::isnan(relativeAmount) ? 0.01 : std::clamp(relativeAmount, 0.01, 10000.0);
  minimum = std::isnan(minimum) ? 0.001 : std::clamp(minimum, 0.001, 500.0);
  precision = std::clamp(precision, 0, 5);
}

ScaleStrokesSettings settingsFromPreferences(const TracewisePreferences& p) {
  ScaleStrokesSettings s;
  s.method = p.UTSSMethod;
  s.absoluteAmount = p.UTSSAbsoluteAmount;
  s.relativeAmount = p.UTSSRRelativeAmount;
  s.useMinimum = p.UTSSUseMinimum;
  s.minimum = p.UTSSMinimumVal;
  s.roundWeight = p.UTSSRoundWeight;
  s.precision = std::clamp(p.UTSSRoundWeightPrecision, 0, 5);
  s.includeBrushed = p.UTSSIncludeBrushed;
  s.includeVariableWidth = p.UTSSIncludeVariableWidth;
  s.scaleDashes = p.UTSSScaleDashes;
  return s;
}

void storeSettings(const ScaleStrokesSettings& s, TracewisePreferences& p) {
  p.UTSSMethod = s.method;
  p.UTSSAbsoluteAmount = s.absoluteAmount;
  p.UTSSRRelativeAmount = s.relativeAmount;
  p.UTSSUseMinimum = s.useMinimum;
  p.UTSSMinimumVal = s.minimum;
  p.UTSSRoundWeight = s.roundWeight;
  p.UTSSRoundWeightPrecision = s.precision;
  p.UTSSIncludeBrushed = s.includeBrushed;
  p.UTSSIncludeVariableWidth = s.includeVariableWidth;
  p.UTSSScaleDashes = s.scaleDashes;
}

double roundStrokeWeight(double x, const ScaleStrokesSettings& s, int32_t unit) {
  if (!s.roundWeight || x == 0) return x;
  // The shell's display factor is 1: the step is the stroke unit's.
  const double step = kRoundingSteps[std::clamp(s.precision, 0, 5)];
  const double r = unitsToPoints(std::floor(pointsToUnits(x, unit) / step + 0.5) * step, unit);
  if (r == 0 || (s.useMinimum && r < s.minimum)) return r + unitsToPoints(step, unit);
  return r;
}

double scaledStrokeWeight(double w, const ScaleStrokesSettings& s, int32_t unit) {
  const double candidate = s.method == 0 ? w + s.absoluteAmount : s.relativeAmount / 100 * w;
  const double floor = s.useMinimum ? std::min(w, s.minimum) : 0;
  double weight = candidate;
  if (candidate < floor) weight = floor;
  else if (candidate > kWeightCap) weight = kWeightCap;
  return roundStrokeWeight(weight, s, unit);
}

bool isBrushEffectName(const char* name) {
  static constexpr const char* kBrushes[] = {
      "Adobe Calligraphic Brush Tool", "Adobe Scatter Brush Tool", "Adobe ArtOnPath Brush Tool",
      "Adobe dBrush Brush Tool", "Adobe PatternOnPath Brush Tool"};
  if (name == nullptr) return false;
  for (const char* b : kBrushes)
    if (std::strcmp(b, name) == 0) return true;
  return false;
}

std::vector<HostArtHandle> collectScaleStrokesTargets() {
  std::vector<HostArtHandle> targets;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    if (isGroupNotFullySelected(art)) continue;
    if (artStyleHasStroke(art)) targets.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  return targets;
}

double minTargetStrokeWeight(const std::vector<HostArtHandle>& targets,
                             const ScaleStrokesSettings& s) {
  double thinnest = kNoWeight;
  for (HostArtHandle art : targets) {
    qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!parsed.parsed()) continue;
    forEachStrokeField(parsed, [&](HostParserPaintField field, const HostStrokeStyle& stroke) {
      if (fieldIncluded(strokeFieldKind(field), s)) thinnest = std::min(thinnest, stroke.width);
    });
  }
  return thinnest;
}

bool applyScaleStrokes(const std::vector<HostArtHandle>& targets, const ScaleStrokesSettings& s,
                       int32_t strokeUnit) {
  if (s.neutral()) return false;
  bool changed = false;
  for (HostArtHandle art : targets) {
    qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!parsed.parsed()) continue;
    bool fieldChanged = false;
    forEachStrokeField(parsed, [&](HostParserPaintField field, HostStrokeStyle stroke) {
      if (!fieldIncluded(strokeFieldKind(field), s)) return;
      const double w = stroke.width;
      const double weight = scaledStrokeWeight(w, s, strokeUnit);
      if (weight != 0) {
        stroke.width = weight;
        if (s.scaleDashes && stroke.dash.length > 0 && w != 0)
          for (int16_t k = 0; k < stroke.dash.length && k < kHostDashCount; ++k)
            stroke.dash.array[k] *= weight / w;
      } else {
        // The stroke is no longer painted; its weight stays.
        stroke.color.kind = colorkind::kNone;
      }
      if (sAIArtStyleParser->SetStroke(field, &stroke) == 0) fieldChanged = true;
    });
    if (fieldChanged && parsed.apply()) changed = true;
  }
  return changed;
}

}  // namespace tracewise::snapacts
