/*
 * Moves the effect's parameters between a `CurvatureVisualizerParams` record and the host's
 * dictionaries, and finds the targeted art that carries the effect. Three key tables pair each
 * dictionary key with its field, and the reader, the writer and the comparison all walk them; the
 * colour scheme is the one field handled apart, as a binary entry. The panel state is the fallback
 * for whatever a dictionary lacks. The edit handler ties this together: it reads the dictionary
 * into the panel state, looks for the matching instance, then writes the panel state back.
 */
#include "vestora/curvature/effect/CurvatureVisualizerParameters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin_base/ArtQueries.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/curvature/effect/CurvatureVisualizerNames.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

using Params = CurvatureVisualizerParams;

HostDictKey key(const char* name) { return sAIDictionary->Key(name); }
bool has(HostDictionaryRef d, const char* name) {
  return sAIDictionary->IsKnown(d, key(name)) != 0;
}

// The keys by type, with the range a value read from a dictionary is clamped to.
struct RealKey {
  const char* key;
  double Params::*field;
  double low, high;
};
// A key added here is read, clamped, written and compared with no other change in this file. The
// panel repeats the key names as literals when it writes a single value, so a renamed key has to
// change there too.
constexpr RealKey kRealKeys[] = {
    {"scale", &Params::scale, 1, 10000},
    {"limitlengthval", &Params::limitLengthVal, 1, 1000},
    {"colorabsoluteval", &Params::colorAbsoluteVal, 1, 10000},
    {"opacity", &Params::opacity, 0, 1},
};
struct IntegerKey {
  const char* key;
  int32_t Params::*field;
  int32_t low, high;
};
constexpr IntegerKey kIntegerKeys[] = {
    {"quality", &Params::quality, 1, 10},
    {"positioning", &Params::positioning, 0, 2},
    {"grouping", &Params::grouping, 0, 1},
};
struct FlagKey {
  const char* key;
  int32_t Params::*field;
};
constexpr FlagKey kFlagKeys[] = {
    {"limitlength", &Params::limitLength},
    {"colorabsolute", &Params::colorAbsolute},
};
constexpr const char* kSchemeKey = "colorscheme";

// Fills `out` in every case, with the stored ramp or a default one. The first call passes no
// buffer and only asks for the entry's size, so the second never copies an entry that does not fit
// `stored`.
void readScheme(HostDictionaryRef d, GradientRamp& out) {
  size_t size = sizeof(GradientRamp);
  GradientRamp stored;
  // An entry of another size is not a ramp of this layout: the default ramp stands in.
  if (sAIDictionary->GetBinaryEntry(d, key(kSchemeKey), nullptr, &size) != 0 ||
      size != sizeof(GradientRamp) ||
      sAIDictionary->GetBinaryEntry(d, key(kSchemeKey), &stored, &size) != 0) {
    out = GradientRamp();
    return;
  }
  prepareStoredScheme(stored);
  out = stored;
}

}  // namespace

// `normalize` comes first because the loop goes by the count it leaves. Each stop with a custom
// colour loses its old handle before the search by name, so a search that finds nothing, or
// missing suites, cannot leave a handle from another session in place.
void prepareStoredScheme(GradientRamp& ramp) {
  ramp.normalize();
  // The custom colours' handles belong to the session that stored them: each is found
  // again by its name (and stays unresolved when the document has none of that name).
  for (int i = 0; i < ramp.count; ++i) {
    ParamColor& stop = ramp.stops[i];
    if (!stop.hasCustomColor()) continue;
    stop.customColor = pluginbase::kUnresolvedCustomColor;
    if (sAICustomColor && sAIUnicodeString) stop.findMatchingSwatch();
  }
}

// Sets every field of `out`: a missing key, or one the host fails to read, takes the panel's
// value. Numbers that are read are clamped, so an opacity of 1.5 becomes 1 and a quality of 0
// becomes 1.
void readCurvatureVisualizerParameters(const CurvatureVisualizerState& state, Params& out,
                                       HostDictionaryRef d) {
  const Params& panel = state.panel;
  for (const RealKey& k : kRealKeys) {
    double value = panel.*k.field;
    // NaN is tested apart because `std::clamp` would hand it back unchanged. The else branch
    // assigns the panel's value again, since a failed read may already have touched `value`.
    if (has(d, k.key) && sAIDictionary->GetRealEntry(d, key(k.key), &value) == 0)
      value = std::isnan(value) ? panel.*k.field : std::clamp(value, k.low, k.high);
    else value = panel.*k.field;
    out.*k.field = value;
  }
  for (const IntegerKey& k : kIntegerKeys) {
    int32_t value = panel.*k.field;
    if (has(d, k.key) && sAIDictionary->GetIntegerEntry(d, key(k.key), &value) == 0)
      value = std::clamp(value, k.low, k.high);
    else value = panel.*k.field;
    out.*k.field = value;
  }
  for (const FlagKey& k : kFlagKeys) {
    HostBool value = 0;
    out.*k.field = has(d, k.key) && sAIDictionary->GetBooleanEntry(d, key(k.key), &value) == 0
                       ? (value ? 1 : 0)
                       : panel.*k.field;
  }
  if (has(d, kSchemeKey)) readScheme(d, out.colorScheme);
  else out.colorScheme = panel.colorScheme;
}

void writeCurvatureVisualizerParameters(const Params& params, HostDictionaryRef d) {
  for (const RealKey& k : kRealKeys) sAIDictionary->SetRealEntry(d, key(k.key), params.*k.field);
  for (const IntegerKey& k : kIntegerKeys)
    sAIDictionary->SetIntegerEntry(d, key(k.key), params.*k.field);
  for (const FlagKey& k : kFlagKeys)
    sAIDictionary->SetBooleanEntry(d, key(k.key), params.*k.field ? 1 : 0);
  sAIDictionary->SetBinaryEntry(d, key(kSchemeKey), &params.colorScheme, sizeof(GradientRamp));
}

// Reals are compared exactly, with no tolerance, while flags are compared by truth, so 1 and 2
// count as the same.
bool curvatureVisualizerParamsEqual(const Params& a, const Params& b) {
  for (const RealKey& k : kRealKeys)
    if (a.*k.field != b.*k.field) return false;
  for (const IntegerKey& k : kIntegerKeys)
    if (a.*k.field != b.*k.field) return false;
  for (const FlagKey& k : kFlagKeys)
    if ((a.*k.field != 0) != (b.*k.field != 0)) return false;
  return !a.colorScheme.differs(b.colorScheme);
}

void readCurvatureVisualizerInstances(const CurvatureVisualizerState& state, HostArtHandle art,
                                      std::vector<Params>& records, int32_t index) {
  // Appends to `records` without clearing it, so a caller can gather several art objects in one
  // list. A negative `index` takes every instance; otherwise `n` counts only entries of this
  // effect and the one at `index` is taken.
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parsed()) return;
  int32_t n = 0;
  qxshared::forEachEffectInstance(style.parser(), false, [&](HostParserLiveEffect entry) {
    if (!qxshared::effectNamed(entry, kCurvatureVisualizerEffect)) return false;
    const bool wanted = index < 0 || n == index;
    ++n;
    if (!wanted) return false;
    HostDictionaryRef params = nullptr;
    Params record;
    // An instance whose parameters cannot be had still adds a default record. With a negative
    // index this keeps a record's position equal to its instance number, which the edit handler
    // relies on.
    if (sAIArtStyleParser->GetLiveEffectParams(entry, &params) == 0 && params) {
      readCurvatureVisualizerParameters(state, record, params);
      sAICountedObject->Release(params);
    }
    records.push_back(record);
    return index >= 0;
  });
}

bool collectCurvatureVisualizerTargets(CurvatureVisualizerState& state,
                                       std::vector<HostArtHandle>& targets) {
  // The result says whether anything is targeted, not whether `targets` has entries: true with an
  // empty list means targeted art without the effect. `largestInstanceCount` is renewed by each
  // call; art with one instance and art with three give 3.
  targets.clear();
  state.largestInstanceCount = 0;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArt(set, count);
  if (!set) return false;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    int32_t total = 0, pre = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    if (!qxshared::countEffectInstances(art, state.effect, total, pre)) continue;
    targets.push_back(art);
    state.largestInstanceCount = std::max(state.largestInstanceCount, total);
  }
  sAIArtSet->DisposeArtSet(&set);
  return count > 0;
}

HostErr editCurvatureVisualizerParameters(CurvatureVisualizerState& state,
                                          HostLiveEffectEditParamMessage& m) {
  // Read into a local record first, because the panel state is the fallback during the reading.
  Params read;
  readCurvatureVisualizerParameters(state, read, m.parameters);
  state.panel = read;
  if (state.showPanel) state.showPanel();
  if (!m.isNewInstance) {
    std::vector<HostArtHandle> targets;
    collectCurvatureVisualizerTargets(state, targets);
    if (!targets.empty() && state.largestInstanceCount > 1) {
      std::vector<Params> records;
      readCurvatureVisualizerInstances(state, targets.front(), records, -1);
      // The message does not say which instance is being edited, so the first target's records are
      // compared with the values just read. The first equal record gives the index, and identical
      // instances therefore resolve to the lowest one. Without a match the index stays as it was.
      const auto same = std::find_if(records.begin(), records.end(), [&](const Params& r) {
        return curvatureVisualizerParamsEqual(r, state.panel);
      });
      if (same != records.end()) state.instanceIndex = static_cast<int32_t>(same - records.begin());
    }
    if (state.updatePanelFromSelection) state.updatePanelFromSelection();
  }
  // The panel state goes back rather than `read`, since the loading from the selection may have
  // replaced it in between.
  writeCurvatureVisualizerParameters(state.panel, m.parameters);
  if (sAILiveEffect) sAILiveEffect->UpdateParameters(m.context);
  return 0;
}

}  // namespace vestora
